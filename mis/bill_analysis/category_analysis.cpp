/*
 * Builds the category sheet for one billing period in two steps: setup lays the title, lead
 * columns and row captions, and fill adds a column per member and the total. In fill, the member
 * list is read first and fixes the column order; the analysis rows are then fetched for that list
 * and held in a hash, and each member looks up its own row by unit and code. Both steps derive the
 * category from the request's position, so they agree on whether the unit or the member layout
 * applies.
 */
#include "mis/bill_analysis/category_analysis.h"

#include "billing/bill_analysis.h"
#include "common/report_names.h"
#include "common/sheet_looks.h"
#include "common/unit_access.h"
#include "mis/bill_analysis/analysis_sheet.h"
#include "platform/text.h"

namespace mis {
namespace {


// One column of the sheet. For the unit category all three fields hold the unit code.
struct Member {
    QString code;
    QString heading;
    QString unit;  ///< the unit whose row is read
};

/// How the member layout of a category orders and heads its members' columns.
struct MemberLooks {
    bool byName;  ///< ordered by name (else by code), then code
    int width;
    const char* allUnitsTag;  ///< the title's tag when no unit is named
};

// The default branch returns the route looks for the unit category too, so callers deal with units
// before asking.
const MemberLooks& looksOf(common::AgentCategory c)
{
    static const MemberLooks inspector{false, 3500, " - [FIELD INSPECTOR]"};
    static const MemberLooks promoter{false, 3500, " - [FIELD PROMOTER]"};
    static const MemberLooks bureau{true, 4000, " - [BUREAU]"};
    static const MemberLooks route{true, 3000, " - [ROUTE]"};
    switch (c) {
    case common::AgentCategory::Inspector: return inspector;
    case common::AgentCategory::Promoter: return promoter;
    case common::AgentCategory::Bureau: return bureau;
    default: return route;
    }
}

// The order of the returned list is the order of the columns. Units come as the user's unit list
// gives them; the other categories are sorted by the query.
QList<Member> members(const plat::Db& db, const CategoryAnalysisParams& p, common::AgentCategory c)
{
    QList<Member> out;
    if (c == common::AgentCategory::Unit) {
        for (const common::UserUnit& u : common::UserUnits(db, p.scope.userId)) out.append({u.code, u.code, u.code});
        return out;
    }
    const common::CategoryTable& t = common::TableOf(c);
    const QString m = QStringLiteral("m.");
    plat::Where w;
    // Only category tables that have a product column are narrowed to the current product.
    if (!t.product.isEmpty()) w.equal(m + t.product, p.scope.productCode);
    if (CategoryAnalysisReport::namesUnit(p.unit)) {
        w.equal(m + t.unit, p.unit.trimmed());
    } else {
        // Every unit of the user's, none of the others.
        QVariantList unitBinds;
        const QString units = common::UserUnitCondition(m + t.unit, p.scope.userId, unitBinds);
        w.add(units, unitBinds);
    }
    // The code as second sort key gives members with the same name a fixed order.
    const QString sql = QStringLiteral("SELECT m.%1, m.%2, m.%3 FROM %4 m WHERE %5 ORDER BY m.%6, m.%1")
                            .arg(t.code, t.name, t.unit, t.table, w.sql(), looksOf(c).byName ? t.name : t.code);
    for (const plat::Row& r : db.query(sql, w.binds())) {
        const QString heading = c == common::AgentCategory::Route ? CategoryAnalysisReport::routeHeading(r.text(1))
                                                                  : r.text(1);
        out.append({r.text(0), heading, r.text(2)});
    }
    return out;
}

/// A member's analysis row by unit and member code, as the server matches them.
QString rowKey(const QString& unit, const QString& code)
{
    // The separator keeps pairs apart that would otherwise join to the same text, such as "A" with
    // "BC" and "AB" with "C".
    return plat::matchKey(unit) + u'\x1f' + plat::matchKey(code);
}

/// The analysis rows of the period for `members`, by unit and member code; the unit
/// table is keyed by unit alone.
QHash<QString, plat::Row> analysisRows(const plat::Db& db, const CategoryAnalysisParams& p, common::AgentCategory c,
                                       const QList<Member>& list)
{
    QHash<QString, plat::Row> out;
    // Without members the OR group below would be empty and the condition malformed.
    if (list.isEmpty()) return out;
    const QString member = billing::AnalysisMemberColumn(c);
    // The unit table by the units; the others by each unit's members.
    QStringList units;
    QHash<QString, QStringList> codesByUnit;
    // Units are kept in order of first appearance, each once, with their member codes gathered
    // beside them.
    for (const Member& m : list) {
        if (!codesByUnit.contains(m.unit)) units << m.unit;
        codesByUnit[m.unit] << m.code;
    }
    plat::Where w;
    w.equal(QStringLiteral("a.bill_period"), p.period);
    QVariantList values;
    QStringList eachUnit;
    if (member.isEmpty()) {
        eachUnit << QStringLiteral("a.unit_code IN (") + plat::bindList(units, values) + u')';
    } else {
        // Each unit is paired with its own codes. With members 1 and 2 in U1 and 3 in U2 this asks
        // for (U1 and 1, 2) or (U2 and 3); two separate IN lists would also bring in U1's rows for
        // 3. The binds are appended in the order of the clauses so that values and placeholders
        // line up.
        for (const QString& unit : units) {
            plat::Where u;
            u.equal(QStringLiteral("a.unit_code"), unit).in(QStringLiteral("a.") + member, codesByUnit.value(unit));
            eachUnit << u'(' + u.sql() + u')';
            values += u.binds();
        }
    }
    // The outer parentheses hold the OR branches together, so the period condition applies to
    // every one of them.
    w.add(u'(' + eachUnit.join(QStringLiteral(" OR ")) + u')', values);
    for (const plat::Row& r :
         db.query(QStringLiteral("SELECT a.* FROM %1 a WHERE %2").arg(billing::AnalysisTable(p.scope.productCode, c), w.sql()),
                  w.binds()))
        out.insert(rowKey(r.text("unit_code"), member.isEmpty() ? QString() : r.text(member)), r);
    return out;
}

// Must build the same key as analysisRows stores: the member part is empty for units, whose table
// has no member column.
QString keyOf(const Member& m, common::AgentCategory c)
{
    return rowKey(m.unit, c == common::AgentCategory::Unit ? QString() : m.code);
}

} // namespace

bool CategoryAnalysisReport::namesUnit(const QString& unit)
{
    // The comparison is case-sensitive after trimming: " ALL " means every unit, while "all"
    // counts as a unit's name.
    const QString u = unit.trimmed();
    return !u.isEmpty() && u != QLatin1String("ALL");
}

QString CategoryAnalysisReport::routeHeading(const QString& name)
{
    // "12 - North" has the mark at index 3, so the heading starts at index 5: "North". Only the
    // first mark counts, so "A - B - C" gives "B - C"; "North-East" has no blank after its dash
    // and stays whole.
    const qsizetype at = name.indexOf(QStringLiteral("- "), 0, Qt::CaseInsensitive);
    return at < 0 ? name : name.mid(at + 2);
}

QString CategoryAnalysisReport::title(const Params& p)
{
    const QString head = QStringLiteral("Category Wise Bill Analysis - ");
    const std::optional<common::AgentCategory> c = AnalysisCategoryAt(p.category);
    if (!c) return {};
    if (*c == common::AgentCategory::Unit)
        return namesUnit(p.unit) ? head + p.unit + u' ' + p.period : head + p.period;
    if (namesUnit(p.unit)) return head + p.unit + QStringLiteral("   ") + p.period;
    return head + QStringLiteral("All Units") + QLatin1String(looksOf(*c).allUnitsTag) + QStringLiteral("   ") +
           p.period;
}

void CategoryAnalysisReport::setup(plat::SheetModel& s, const Params& p)
{
    s.reset();
    // A position outside the category list yields no category, which compares unequal to Unit, so
    // the sheet gets the member layout.
    const bool units = AnalysisCategoryAt(p.category) == common::AgentCategory::Unit;
    setupTitleRows(s, p.scope, 3, title(p), common::TitleUnit::Corporate);
    s.setLastRow(units ? 50 : 60);
    s.freeze(4, 2);
    LayAnalysisLeadColumns(s, !units);
    WriteAnalysisRowCaptions(s);
}

int CategoryAnalysisReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s,
                                 common::ProgressSink& progress)
{
    // Refuses before any member or figure is read. The unit is trimmed here as it is in members(),
    // so the unit checked is the unit queried.
    if (namesUnit(p.unit) && !common::MayWorkIn(db, p.scope.userId, p.unit.trimmed()))
        throw common::ReportRefused(common::kUnitNotAllowed, common::fields::kUnit);
    const std::optional<common::AgentCategory> category = AnalysisCategoryAt(p.category);
    if (!category) {
        // The measure rows' serials and captions alone (the data rows were emptied after the layout).
        WriteAnalysisRowCaptions(s);
        return firstDataRow() - 1;
    }
    const bool units = *category == common::AgentCategory::Unit;

    const QList<Member> list = members(db, p, *category);
    const QHash<QString, plat::Row> rows = analysisRows(db, p, *category, list);

    // A column a member, then the total column.
    common::ColumnList<AnalysisColumn> columns = AnalysisColumns(!units);
    const common::Column<AnalysisColumn> memberLine = AnalysisFigureLine(units ? 2500 : looksOf(*category).width);
    for (const Member& m : list) columns.add(memberLine, m.heading);
    // Added last, so the column count is also the total's column number, even when there are no
    // members.
    columns.add(AnalysisFigureLine(units ? 2750 : 3500), units ? QStringLiteral("Total") : QStringLiteral("TOTAL"));
    const int totalCol = columns.count();
    columns.layHeadings(s, kAnalysisHeadingRow, {}, kAnalysisFirstMemberCol);
    s.setLastCol(totalCol);

    // The figures member by member; the promoters', bureaus' and routes' billing days
    // row holds the last found member's days in every column.
    const bool daysAcross = *category == common::AgentCategory::Promoter ||
                            *category == common::AgentCategory::Bureau || *category == common::AgentCategory::Route;
    // One entry per member, empty where no row was found, so that figures stay in step with the
    // member columns.
    QList<std::optional<AnalysisFigures>> figures;
    std::optional<plat::Decimal> days;
    progress.setRange(0, int(list.size()));
    for (const Member& m : list) {
        const auto found = rows.constFind(keyOf(m, *category));
        figures << (found != rows.constEnd() ? std::optional(FiguresOf(*found)) : std::nullopt);
        // Each found row overwrites the value and a missing one leaves it: days of 30, none and 31
        // end as 31 for the whole row. For units and inspectors it stays unset.
        if (daysAcross && figures.last()) days = *figures.last()->first();
        progress.setValue(int(figures.size()));
        progress.breathe();
    }
    WriteAnalysisRows(s, columns, figures, days);

    common::looks::headings(s, {kAnalysisHeadingRow, kAnalysisSerialCol, kAnalysisHeadingRow, totalCol});
    // The two lead headings lie inside the range just styled, so their own alignment is set after
    // it.
    s.setAlignment(plat::Range::cell(kAnalysisHeadingRow, kAnalysisSerialCol), units ? plat::HAlign::Left : plat::HAlign::Right,
                   plat::VAlign::Centre, false);
    s.setAlignment(plat::Range::cell(kAnalysisHeadingRow, kAnalysisCaptionCol), plat::HAlign::Left, plat::VAlign::Centre, false);
    FormatAnalysisColumns(s, columns, {.serialsBold = !units});
    // Runs once the member figures are in the sheet.
    TotalAnalysisSheet(s, totalCol);
    progress.setActiveCell(s, kAnalysisLastRow, totalCol);
    return kAnalysisLastRow;
}

QString CategoryAnalysisReport::exportFileName(const QString& caption, const Params& p) const
{
    // Uses the login unit rather than the requested one, so requests for different units propose
    // the same name under one caption.
    return caption + u' ' + p.scope.unitCode;
}

} // namespace mis
