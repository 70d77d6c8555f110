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
using enum common::Align;
/// A unit's figure: summed into the day's "Total"; printed right in 10.
constexpr C figure(Col c, common::ColumnHeading heading, int width)
{
    return C(c, heading, width).totals(common::Adds::Every).subTotal(c).prints(10, Right);
}
/// The scheme column's heading is keyed (0) by the product: "Sponsored" on "VSP",
/// "Scheme" on the others. The bonus starts hidden and stays empty (its field prints
/// blank); the last column is a narrow empty one.
constexpr common::ColumnTable<Col> kColumns{{
    C(Col::Label, "Unit Name", 12100).prints(30),
    figure(Col::Sales, "Sales", 3000),
    figure(Col::Scheme, C::keyed(0), 2500),
    figure(Col::Free, "Free", 2500),
    C(Col::Bonus, "", 0).hide().prints(10, Right),
    figure(Col::Total, "Total", 2500),
    C(Col::Kind, common::kUnwritten, 0).hide(),
    C(Col::Last, common::kUnwritten, 150),
}};

/// Copies by column for a unit.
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
    const QString& product = p.scope.productCode;
    if (mdlSotrava::IsPublishingHoliday(db, p.from, p.scope.unitCode, product))
        throw common::ReportRefused(kHolidayMessage, QString());
    s.setText(3, 1, QStringLiteral("Consolidated Print Order on ") + plat::shortDate(p.from));

    common::RowWriter<Col> out(s, body(), kColumns,
                               {{kDate, rowLook(kLastCol, looks::arial8(true, looks::kMaroon))},
                                {kLine, rowLook(kLastCol, looks::arial8(), Col::Sales)}});
    const common::RowLook dayTotal = rowLook(kLastCol, looks::arial8(true, looks::kRed), Col::Sales);
    // The units the user may work in, by priority.
    const QStringList units = common::AccessUnits(db, p.scope.userId);
    // Past row 17 the grid scrolls so that the newest rows stay in view.
    auto keepInView = [&] {
        if (out.row() > 17) progress.setTopRow(s, out.row() - 17);
    };
    // The end: the grid's last cell active, the newest rows in view.
    auto end = [&] {
        progress.setActiveCell(s, s.lastRow(), s.lastCol());
        keepInView();
        return out.row();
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

        if (!out.empty()) out.blank(kBlank);
        out.next(kDate);
        out.set(Col::Label, plat::formatDate(day, QStringLiteral("dd-MMMM-yyyy")));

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
            out.next(kLine);
            out.set(Col::Label, name.value);
            out.set(Col::Sales, plat::Decimal(u.sales));
            out.set(Col::Scheme, plat::Decimal(u.scheme));
            out.set(Col::Free, plat::Decimal(u.free + u.bonus));  // the bonus copies count as free
            out.set(Col::Total, plat::Decimal(u.total()));
            keepInView();
            progress.breathe();
        }

        out.blank(kBlank);
        out.subTotal(kLine, Col::Label, QStringLiteral("Total"), dayTotal);
    }
    progress.setValue(int(days));
    return end();
}

common::PrintPlan PrintOrderConsReport::printPlan(const plat::SheetModel&, const Params&) const
{
    using common::PrintLine;
    const QList<common::Field> line = kColumns.fields();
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
