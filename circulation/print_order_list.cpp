#include "circulation/print_order_list.h"

#include "circulation/print_order_common.h"
#include "common/codes.h"
#include "common/report_columns.h"

namespace circulation {

namespace {

using Col = PrintOrderListReport::Col;
constexpr int kLastCol = Col::Total;
using C = common::Column<Col>;
/// A figure: summed into its route's "Total" and the "Grand Total".
constexpr C figure(Col c, const char* heading, int width)
{
    return C(c, heading, width).totals(common::Adds::Every).subTotal(c);
}
constexpr common::ColumnTable<Col> kColumns{{
    C(Col::Code, "Code", 1800),
    C(Col::Name, "Agent Name", 6600),
    figure(Col::Sales, "Sales", 2000),
    figure(Col::Free, "Free", 1750),
    figure(Col::Scheme, "Scheme", 1750),
    figure(Col::Bonus, "Bonus", 1750),
    figure(Col::BillableFree, "Billable Free", 3750),
    figure(Col::Total, "Total", 1750),
}};

// The rows' kinds name their looks alone: the sheet has no kind column.
const QString& kRoute = common::kinds::kName;
const QString& kAgent = common::kinds::kDetail;
const QString& kRouteTotal = common::kinds::kSubTotal;
const QString& kGrandTotal = common::kinds::kGrandTotal;

/// The products whose schemes have columns in this list; every other product fills none.
std::optional<SchemeRoles> listedRoles(const QString& product)
{
    if (product == codes::kDaily || product == codes::kWeekly || product == codes::kVesper)
        return schemeRoles(product);
    return std::nullopt;
}

} // namespace

void PrintOrderListReport::setup(plat::SheetModel& s, const Params& p)
{
    s.setLastRow(plat::SheetModel::kDefaultLastRow);  // a fill cuts the sheet below its Grand Total
    setupTitleRows(s, p.scope, kLastCol, QStringLiteral("Print Order List"));
    setupHeadings(s, kColumns);
    s.setHAlign({4, Col::Sales, 4, Col::Bonus}, plat::HAlign::Right);
}

int PrintOrderListReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress)
{
    // A route belongs to one unit: the route's unit is the agent's, so that a route code
    // of another unit never lists an agent twice.
    const plat::Rows records = db.query(
        QStringLiteral("SELECT d.agent_code, m.agent_name, d.agent_scheme_code, d.agent_current_copy, d.agent_route, "
                       "e.edition_name, d.agent_bonus FROM circ_agentdetails d "
                       "JOIN circ_agentmaster m ON m.agent_serialno = d.agent_serialno "
                       "JOIN circ_edition e ON e.edition_code = d.agent_route AND e.edition_product_code = ? "
                       "AND e.edition_master_edition = d.unit_code "
                       "WHERE d.agent_product_code = ? AND d.unit_code = ? AND d.agent_current_copy > 0 "
                       "AND d.agent_disabled = 0 AND d.agent_use_flag = 0 "
                       // A route starts at a change of its code: two routes of one name are
                       // kept apart by their codes, so that no route comes in two runs.
                       "ORDER BY e.edition_name, d.agent_route COLLATE utf8mb4_nopad_bin, d.agent_code, "
                       "d.agent_scheme_code"),
        {p.scope.productCode, p.scope.productCode, p.scope.unitCode});

    const std::optional<SchemeRoles> roles = listedRoles(p.scope.productCode);
    const BonusRule bonus = replayBonusRule(p.scope.productCode);
    auto columnOf = [&](const QString& scheme) -> int {
        if (!roles || scheme.isEmpty()) return 0;
        if (scheme == roles->sale) return Col::Sales;
        if (scheme == roles->free) return Col::Free;
        if (scheme == roles->scheme) return Col::Scheme;
        if (scheme == roles->billableFree) return Col::BillableFree;
        return 0;
    };

    common::RowWriter<Col> out(s, body(), kColumns,
                               {{kRoute, rowLook(kLastCol, looks::arial8(true, looks::kRed))},
                                {kAgent, rowLook(kLastCol, looks::arial8())},
                                {kRouteTotal, rowLook(kLastCol, looks::arial8(true))},
                                {kGrandTotal, rowLook(kLastCol, looks::arial8(true, looks::kRed))}});
    out.withoutKinds();
    const QString total = QStringLiteral("Total");
    QString lastRoute, lastAgent;
    bool first = true;
    // The open agent's copies, its row's Total once the agent's records are read.
    std::optional<long long> agentTotal;
    auto closeAgent = [&] {
        if (agentTotal) out.set(Col::Total, plat::Decimal(*agentTotal));
        agentTotal.reset();
    };
    progress.setRange(0, int(records.size()));
    int read = 0;
    for (const plat::Row& r : records) {
        progress.setValue(++read);
        const QString routeCode = r.text(QStringLiteral("agent_route"));
        const QString code = r.text(QStringLiteral("agent_code"));
        bool newRoute = false;
        if (first || routeCode != lastRoute) {
            closeAgent();
            if (!out.empty()) {
                out.blank(kAgent);
                out.subTotal(kRouteTotal, Col::Code, total);
            }
            out.next(kRoute);
            out.set(Col::Code, r.text(QStringLiteral("edition_name")));
            lastRoute = routeCode;
            newRoute = true;
            first = false;
        }
        if (newRoute || code != lastAgent) {
            closeAgent();
            out.next(kAgent);
            out.set(Col::Code, code);
            out.set(Col::Name, r.text(QStringLiteral("agent_name")));
            agentTotal = 0;
            lastAgent = code;
        }
        const QString scheme = r.text(QStringLiteral("agent_scheme_code"));
        if (const int col = columnOf(scheme)) {
            const long long copies = r.toLong(QStringLiteral("agent_current_copy"));
            out.set(Col(col), plat::Decimal(copies));
            *agentTotal += copies;
            const QString bonusBox = QStringLiteral("agent_bonus");
            const bool bonusZero = !r.isNull(bonusBox) && r.toLong(bonusBox) == 0;  // a missing value is not 0
            if (scheme == bonus.saleScheme && bonus.earns(copies, bonusZero)) {
                out.set(Col::Bonus, plat::Decimal(1));
                ++*agentTotal;
            }
        }
        progress.breathe();
    }
    closeAgent();

    s.setLastRow(out.row() + 5);
    out.subTotal(kRouteTotal, Col::Code, total);
    out.blank(kAgent);
    const int row = out.total(kGrandTotal, Col::Code, QStringLiteral("Grand Total"));
    progress.setActiveCell(s, row, Col::Total);
    return row;
}

} // namespace circulation
