#include "circulation/print_order_cons.h"

#include "circulation/copies_on_date.h"
#include "common/calendar.h"
#include "common/codes.h"
#include "common/lookups.h"
#include "common/report_columns.h"
#include "common/unit_access.h"
#include "platform/text.h"

namespace circulation {

namespace {

const QString& kDate = common::kinds::kName;
const QString& kBlank = common::kinds::kBlank;
const QString& kLine = common::kinds::kGrandTotal;  // a unit's line and the day's Total print as total lines

using Col = PrintOrderConsReport::Col;
constexpr int kLastCol = Col::Last;
using C = common::Column<Col>;
/// The scheme column's heading is keyed (0) by the product: "Sponsored" on "VSP",
/// "Scheme" on the others. The bonus starts hidden; the last column is a narrow empty one.
constexpr common::ColumnTable<Col, Col::Last> kColumns{{
    C(Col::Label, "Unit Name", 12100),
    C(Col::Sales, "Sales", 3000),
    C(Col::Scheme, C::keyed(0), 2500),
    C(Col::Free, "Free", 2500),
    C(Col::Bonus, "", 0).hide(),
    C(Col::Total, "Total", 2500),
    C(Col::Kind, common::kUnwritten, 0).hide(),
    C(Col::Last, common::kUnwritten, 150),
}};

/// Copies by column for a unit or a day.
struct DayCopiesByColumn {
    long long sales = 0, scheme = 0, free = 0, bonus = 0;
    long long total() const { return sales + scheme + free + bonus; }
};

/// The products the consolidated print order puts into columns: "DLY" counts its
/// billable free copies as sales; the others have no billable free scheme.
std::optional<SchemeRoles> columnRoles(const QString& product)
{
    if (product == codes::kDaily || product == codes::kVesper || product == codes::kSecondDaily)
        return schemeRoles(product);
    return std::nullopt;
}

void writeLine(plat::SheetModel& s, int row, const QString& label, long long sales, long long scheme, long long free,
               long long total)
{
    s.setText(row, Col::Label, label);
    s.setNumber(row, Col::Sales, sales);
    s.setNumber(row, Col::Scheme, scheme);
    s.setNumber(row, Col::Free, free);
    s.setNumber(row, Col::Total, total);
}

} // namespace

void PrintOrderConsReport::setup(plat::SheetModel& s, const Params& p)
{
    setupTitleRows(s, p.scope, kLastCol, QStringLiteral("Consolidated Print Order"));
    s.setText(1, 1, QStringLiteral("Varnel Sotrava (P) Ltd."));
    s.setText(2, 1, QStringLiteral("ALL UNITS -") + QStringLiteral("CORPORATE"));
    const auto scheme = [&](int) {
        return p.scope.productCode == codes::kVesper ? QStringLiteral("Sponsored") : QStringLiteral("Scheme");
    };
    // The kind and the last column carry no heading.
    setupHeadings(s, kColumns, scheme);
    looks::alignRight(s, {4, Sales, 4, kLastCol});
}

int PrintOrderConsReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s,
                               common::ProgressSink& progress)
{
    int row = firstDataRow() - 1;
    const QString& product = p.scope.productCode;
    if (mdlSotrava::IsPublishingHoliday(db, p.from, p.scope.unitCode, product))
        throw common::ReportRefused(kHolidayMessage, QString());
    s.setText(3, 1, QStringLiteral("Consolidated Print Order on ") + plat::shortDate(p.from));

    // The units the user may work in, by priority.
    const QStringList units = common::AccessUnits(db, p.scope.userId);
    // Past row 17 the grid scrolls so that the newest rows stay in view.
    auto keepInView = [&] {
        if (row > 17) progress.setTopRow(s, row - 17);
    };
    // The end: the grid's last cell active, the newest rows in view.
    auto end = [&] {
        progress.setActiveCell(s, s.lastRow(), s.lastCol());
        keepInView();
        return row;
    };
    if (units.isEmpty() || p.to < p.from) return end();

    const std::optional<SchemeRoles> roles = columnRoles(product);
    const BonusRule bonus = viewBonusRule(product);
    const qint64 days = p.from.daysTo(p.to) + 1;
    progress.setRange(0, int(days));
    for (qint64 i = 0; i < days; ++i) {
        const QDate day = p.from.addDays(i);
        progress.setValue(int(i));
        // The holidays of the first unit of the list stand for every unit.
        if (mdlSotrava::IsPublishingHoliday(db, day, units.first(), product)) continue;

        if (row == firstDataRow() - 1) {
            row = firstDataRow();
        } else {
            setRowKind(s, ++row, kBlank);
            ++row;
        }
        s.setText(row, Label, plat::formatDate(day, QStringLiteral("dd-MMMM-yyyy")));
        s.setFont({row, Label, row, kLastCol}, looks::arial8(true, looks::kMaroon));
        setRowKind(s, row, kDate);

        DayCopiesByColumn dayTotal;
        for (const QString& unit : units) {
            CopiesOnDateQuery q;
            q.amendments = {unit, product, day, false, {}, {}};
            q.grouping = CopiesGrouping::Route;
            q.routeProduct = product;
            q.visibleAgentsOnly = !p.scope.userType;
            const SqlText copies = copiesOnDateTable(q);
            QVariantList binds{bonus.saleScheme, bonus.minimum};
            binds << copies.binds;
            const plat::Rows bySchemes = db.query(
                QStringLiteral("SELECT c.amendment_scheme_code, SUM(c.amendment_total) AS copies, "
                               "SUM(CASE WHEN c.amendment_scheme_code = ? AND c.agent_bonus = 0 "
                               "AND c.amendment_total >= ? THEN 1 ELSE 0 END) AS bonus "
                               "FROM %1 c GROUP BY c.amendment_scheme_code")
                    .arg(copies.sql),
                binds);
            if (bySchemes.empty()) continue;

            DayCopiesByColumn u;
            for (const plat::Row& r : bySchemes) {
                const QString scheme = r.text(QStringLiteral("amendment_scheme_code"));
                const long long n = r.toLong(QStringLiteral("copies"));
                u.bonus += r.toLong(QStringLiteral("bonus"));
                if (!roles) continue;
                if (scheme == roles->sale || (!roles->billableFree.isEmpty() && scheme == roles->billableFree))
                    u.sales += n;
                else if (scheme == roles->scheme)
                    u.scheme += n;
                else if (scheme == roles->free)
                    u.free += n;
            }
            const mdlSotrava::LookupResult name = mdlSotrava::GetUnitName(unit);
            if (!name.found()) progress.message(name.missing);
            ++row;
            writeLine(s, row, name.value, u.sales, u.scheme, u.free + u.bonus, u.total());
            setRowKind(s, row, kLine);
            s.setFont({row, Label, row, kLastCol}, looks::arial8());
            looks::alignRight(s, {row, Sales, row, kLastCol});
            dayTotal.sales += u.sales;
            dayTotal.scheme += u.scheme;
            dayTotal.free += u.free + u.bonus;
            keepInView();
            progress.breathe();
        }

        setRowKind(s, ++row, kBlank);
        ++row;
        writeLine(s, row, QStringLiteral("Total"), dayTotal.sales, dayTotal.scheme, dayTotal.free, dayTotal.total());
        setRowKind(s, row, kLine);
        s.setFont({row, Label, row, kLastCol}, looks::arial8(true, looks::kRed));
        looks::alignRight(s, {row, Sales, row, kLastCol});
    }
    progress.setValue(int(days));
    return end();
}

common::PrintPlan PrintOrderConsReport::printPlan(const plat::SheetModel&, const Params&) const
{
    using enum common::Align;
    using common::PrintLine;
    const QList<common::Field> line = QList<common::Field>{{Label, 30}} + common::columnFields(Sales, Total, 10);
    common::PrintPlan plan;
    plan.fileName = common::PrintFileName::fixed(QStringLiteral("odr.prn"));
    plan.page = kOnePage;
    plan.body = body();
    plan.header = common::pageHeader(common::titleLines(),
                                     {PrintLine::cells(QStringLiteral("\\D"), line, QStringLiteral("\\d")).onRow(4)});
    // A unit's line and the day's Total print as total lines; the date and the blank
    // rows as detail lines.
    plan.kinds = {{kLine, {{PrintLine::rule(), PrintLine::cells(QStringLiteral("\\D"), line, QStringLiteral("\\d"))}}}};
    plan.otherKinds = {{PrintLine::cells({}, line, {})}};
    return plan;
}

QString PrintOrderConsReport::exportFileName(const QString&, const Params& p) const
{
    return exportName(QStringLiteral("Print Order - "), p.scope.unitCode, p.from);
}

} // namespace circulation
