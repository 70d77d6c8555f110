#include "mis/bill_analysis/category_analysis.h"

#include "common/report_names.h"
#include "common/sheet_looks.h"
#include "common/unit_access.h"
#include "mis/bill_analysis/analysis_sheet.h"
#include "platform/text.h"

namespace mis {
namespace {

constexpr int kSerialWidth = 1200;

struct Member {
    QString code;
    QString heading;
    QString unit;  ///< the unit whose row is read
};

/// How the member layout of a category lists and heads its members.
struct MemberList {
    const char* table;
    const char* code;
    const char* name;
    const char* unitColumn;
    const char* productColumn;  ///< "" : no product condition
    const char* order;
    int width;
    const char* allUnitsTag;  ///< the title's tag when no unit is named
};

const MemberList& memberList(AnalysisCategory c)
{
    static const MemberList inspector{"fieldinspector", "ins_code", "ins_name", "unit_code", "ins_product_code",
                                      "ins_code", 3500, " - [FIELD INSPECTOR]"};
    static const MemberList promoter{"fieldpromoter", "promoter_code", "promoter_name", "unit_code",
                                     "promoter_product_code", "promoter_code", 3500, " - [FIELD PROMOTER]"};
    static const MemberList bureau{"bureaumaster", "bureau_code", "bureau_name", "unit_code", "", "bureau_name",
                                   4000, " - [BUREAU]"};
    static const MemberList route{"circ_edition", "edition_code", "edition_name", "edition_master_edition",
                                  "edition_product_code", "edition_name", 3000, " - [ROUTE]"};
    switch (c) {
    case AnalysisCategory::Inspector: return inspector;
    case AnalysisCategory::Promoter: return promoter;
    case AnalysisCategory::Bureau: return bureau;
    case AnalysisCategory::Route:
    case AnalysisCategory::Unit: break;
    }
    return route;
}

QList<Member> members(const plat::Db& db, const CategoryAnalysisParams& p, AnalysisCategory c)
{
    QList<Member> out;
    if (c == AnalysisCategory::Unit) {
        for (const common::UserUnit& u : common::UserUnits(db, p.scope.userId)) out.append({u.code, u.code, u.code});
        return out;
    }
    const MemberList& l = memberList(c);
    QString sql = QStringLiteral("SELECT m.%1, m.%2, m.%3 FROM %4 m WHERE 1 = 1")
                      .arg(QLatin1String(l.code), QLatin1String(l.name), QLatin1String(l.unitColumn),
                           QLatin1String(l.table));
    QVariantList values;
    if (*l.productColumn) {
        sql += QStringLiteral(" AND m.%1 = ?").arg(QLatin1String(l.productColumn));
        values << p.scope.productCode;
    }
    if (CategoryAnalysisReport::namesUnit(p.unit)) {
        sql += QStringLiteral(" AND m.%1 = ?").arg(QLatin1String(l.unitColumn));
        values << p.unit.trimmed();
    } else {
        // Every unit of the user's, none of the others.
        sql += QStringLiteral(" AND ") +
               common::UserUnitCondition(QStringLiteral("m.") + QLatin1String(l.unitColumn), p.scope.userId, values);
    }
    sql += QStringLiteral(" ORDER BY m.%1, m.%2").arg(QLatin1String(l.order), QLatin1String(l.code));
    for (const plat::Row& r : db.query(sql, values)) {
        const QString heading = c == AnalysisCategory::Route ? CategoryAnalysisReport::routeHeading(r.text(1))
                                                             : r.text(1);
        out.append({r.text(0), heading, r.text(2)});
    }
    return out;
}

/// A member's analysis row by unit and member code, as the server matches them.
QString rowKey(const QString& unit, const QString& code)
{
    return plat::matchKey(unit) + u'\x1f' + plat::matchKey(code);
}

/// The analysis rows of the period for `members`, by unit and member code; the unit
/// table is keyed by unit alone.
QHash<QString, plat::Row> analysisRows(const plat::Db& db, const CategoryAnalysisParams& p, AnalysisCategory c,
                                       const QList<Member>& list)
{
    QHash<QString, plat::Row> out;
    const QString table = AnalysisTable(c, p.scope.productCode);
    if (table.isEmpty() || list.isEmpty()) return out;
    const QString member = AnalysisMemberColumn(c);
    QString sql = QStringLiteral("SELECT a.* FROM ") + table + QStringLiteral(" a WHERE a.bill_period = ? AND (");
    QVariantList values{p.period};
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i) sql += QStringLiteral(" OR ");
        if (member.isEmpty()) {
            sql += QStringLiteral("a.unit_code = ?");
            values << list[i].unit;
        } else {
            sql += QStringLiteral("(a.unit_code = ? AND a.") + member + QStringLiteral(" = ?)");
            values << list[i].unit << list[i].code;
        }
    }
    sql += u')';
    for (const plat::Row& r : db.query(sql, values))
        out.insert(rowKey(r.text("unit_code"), member.isEmpty() ? QString() : r.text(member)), r);
    return out;
}

QString keyOf(const Member& m, AnalysisCategory c)
{
    return rowKey(m.unit, c == AnalysisCategory::Unit ? QString() : m.code);
}

} // namespace

bool CategoryAnalysisReport::namesUnit(const QString& unit)
{
    const QString u = unit.trimmed();
    return !u.isEmpty() && u != QLatin1String("ALL");
}

QString CategoryAnalysisReport::routeHeading(const QString& name)
{
    const qsizetype at = name.indexOf(QStringLiteral("- "), 0, Qt::CaseInsensitive);
    return at < 0 ? name : name.mid(at + 2);
}

QString CategoryAnalysisReport::title(const Params& p)
{
    const QString head = QStringLiteral("Category Wise Bill Analysis - ");
    const std::optional<AnalysisCategory> c = AnalysisCategoryAt(p.category);
    if (!c) return {};
    if (*c == AnalysisCategory::Unit)
        return namesUnit(p.unit) ? head + p.unit + u' ' + p.period : head + p.period;
    if (namesUnit(p.unit)) return head + p.unit + QStringLiteral("   ") + p.period;
    return head + QStringLiteral("All Units") + QLatin1String(memberList(*c).allUnitsTag) + QStringLiteral("   ") +
           p.period;
}

void CategoryAnalysisReport::setup(plat::SheetModel& s, const Params& p)
{
    s.reset();
    const bool units = p.category == int(AnalysisCategory::Unit);
    setupTitleRows(s, p.scope, 3, title(p), common::TitleUnit::Corporate);
    s.setLastRow(units ? 50 : 60);
    s.freeze(4, 2);
    s.setColWidth(kAnalysisSerialCol, kSerialWidth);
    s.setColWidth(kAnalysisCaptionCol, units ? 7500 : 6500);
    s.setText(kAnalysisHeadingRow, kAnalysisSerialCol, QStringLiteral("Sl No"));
    s.setText(kAnalysisHeadingRow, kAnalysisCaptionCol, QStringLiteral("DESCRIPTION"));
    WriteAnalysisRowCaptions(s);
}

int CategoryAnalysisReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s,
                                 common::ProgressSink& progress)
{
    if (namesUnit(p.unit) && !common::MayWorkIn(db, p.scope.userId, p.unit.trimmed()))
        throw common::ReportRefused(common::kUnitNotAllowed, common::fields::kUnit);
    // The measure rows' serials and captions (the data rows were emptied after the layout).
    WriteAnalysisRowCaptions(s);
    const std::optional<AnalysisCategory> category = AnalysisCategoryAt(p.category);
    if (!category) return firstDataRow() - 1;
    const bool units = *category == AnalysisCategory::Unit;

    const QList<Member> list = members(db, p, *category);
    const QHash<QString, plat::Row> rows = analysisRows(db, p, *category, list);

    // The headings, then the total column, then the figures member by member.
    const int memberWidth = units ? 2500 : memberList(*category).width;
    int col = kAnalysisCaptionCol;
    for (const Member& m : list) {
        ++col;
        s.setColWidth(col, memberWidth);
        s.setText(kAnalysisHeadingRow, col, m.heading);
    }
    const int totalCol = col + 1;
    s.setLastCol(totalCol);
    s.setColWidth(totalCol, units ? 2750 : 3500);
    s.setText(kAnalysisHeadingRow, totalCol, units ? QStringLiteral("Total") : QStringLiteral("TOTAL"));

    const bool daysAcross = *category == AnalysisCategory::Promoter || *category == AnalysisCategory::Bureau ||
                            *category == AnalysisCategory::Route;
    progress.setRange(0, int(list.size()));
    col = kAnalysisCaptionCol;
    for (const Member& m : list) {
        ++col;
        const auto found = rows.constFind(keyOf(m, *category));
        if (found != rows.constEnd()) {
            if (daysAcross) WriteAnalysisDays(s, kAnalysisFirstMemberCol, totalCol, *found);
            WriteAnalysisColumn(s, col, *found);
        }
        progress.setValue(col - 2);
        progress.breathe();
    }

    common::looks::headings(s, {kAnalysisHeadingRow, kAnalysisSerialCol, kAnalysisHeadingRow, totalCol});
    s.setAlignment(plat::Range::cell(kAnalysisHeadingRow, kAnalysisSerialCol), units ? plat::HAlign::Left : plat::HAlign::Right,
                   plat::VAlign::Centre, false);
    s.setAlignment(plat::Range::cell(kAnalysisHeadingRow, kAnalysisCaptionCol), plat::HAlign::Left, plat::VAlign::Centre, false);
    FormatAnalysisColumns(s, totalCol, {.serialsBold = !units});
    TotalAnalysisSheet(s, totalCol);
    progress.setActiveCell(s, kAnalysisLastRow, totalCol);
    return kAnalysisLastRow;
}

QString CategoryAnalysisReport::exportFileName(const QString& caption, const Params& p) const
{
    return caption + u' ' + p.scope.unitCode;
}

} // namespace mis
