#include "circulation/print_order_list.h"

#include "circulation/print_order_common.h"
#include "common/codes.h"
#include "common/report_columns.h"

namespace circulation {

namespace {

using Col = PrintOrderListReport::Col;
constexpr int kLastCol = Col::Total;
using C = common::Column<Col>;
constexpr common::ColumnTable<Col, Col::Total> kColumns{{
    C(Col::Code, "Code", 1800),
    C(Col::Name, "Agent Name", 6600),
    C(Col::Sales, "Sales", 2000),
    C(Col::Free, "Free", 1750),
    C(Col::Scheme, "Scheme", 1750),
    C(Col::Bonus, "Bonus", 1750),
    C(Col::BillableFree, "Billable Free", 3750),
    C(Col::Total, "Total", 1750),
}};

/// The products whose schemes have columns in this list; every other product fills none.
std::optional<SchemeRoles> listedRoles(const QString& product)
{
    if (product == codes::kDaily || product == codes::kWeekly || product == codes::kVesper)
        return schemeRoles(product);
    return std::nullopt;
}

/// The five sums of a route or of the whole list.
struct Sums {
    long long col[5] = {0, 0, 0, 0, 0};  // Sales, Free, Scheme, Bonus, Billable Free
    long long& at(int column) { return col[column - Col::Sales]; }
    long long total() const { return col[0] + col[1] + col[2] + col[3] + col[4]; }
};

/// A "Total" or "Grand Total" row: its label, the five sums and their sum.
void writeTotal(plat::SheetModel& s, int row, const QString& label, const Sums& sums, const QColor& colour)
{
    s.setText(row, Col::Code, label);
    for (int c = Col::Sales; c <= Col::BillableFree; ++c) s.setNumber(row, c, sums.col[c - Col::Sales]);
    s.setNumber(row, Col::Total, sums.total());
    s.setFont({row, Col::Code, row, kLastCol}, looks::arial8(true, colour));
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

    int row = firstDataRow() - 1;
    QString lastRoute, lastAgent;
    bool first = true;
    long long rowTotal = 0;
    Sums route, grand;
    progress.setRange(0, int(records.size()));
    int read = 0;
    for (const plat::Row& r : records) {
        progress.setValue(++read);
        const QString routeCode = r.text(QStringLiteral("agent_route"));
        const QString code = r.text(QStringLiteral("agent_code"));
        bool newRoute = false;
        if (first || routeCode != lastRoute) {
            if (row != firstDataRow() - 1) {
                row += 2;
                writeTotal(s, row, QStringLiteral("Total"), route, Qt::black);
                route = Sums();
            }
            ++row;
            s.setText(row, Col::Code, r.text(QStringLiteral("edition_name")));
            s.setFont({row, Code, row, kLastCol}, looks::arial8(true, looks::kRed));
            lastRoute = routeCode;
            newRoute = true;
            first = false;
        }
        if (newRoute || code != lastAgent) {
            ++row;
            s.setText(row, Col::Code, code);
            s.setText(row, Col::Name, r.text(QStringLiteral("agent_name")));
            rowTotal = 0;
            lastAgent = code;
        }
        const QString scheme = r.text(QStringLiteral("agent_scheme_code"));
        if (const int col = columnOf(scheme)) {
            const long long copies = r.toLong(QStringLiteral("agent_current_copy"));
            s.setNumber(row, col, copies);
            route.at(col) += copies;
            grand.at(col) += copies;
            rowTotal += copies;
            const QString bonusBox = QStringLiteral("agent_bonus");
            const bool bonusZero = !r.isNull(bonusBox) && r.toLong(bonusBox) == 0;  // a missing value is not 0
            if (scheme == bonus.saleScheme && bonus.earns(copies, bonusZero)) {
                s.setNumber(row, Col::Bonus, 1);
                ++route.at(Col::Bonus);
                ++grand.at(Col::Bonus);
                ++rowTotal;
            }
        }
        s.setNumber(row, Col::Total, rowTotal);
        s.setFont({row, Code, row, kLastCol}, looks::arial8());
        progress.breathe();
    }

    s.setLastRow(row + 5);
    ++row;
    writeTotal(s, row, QStringLiteral("Total"), route, Qt::black);
    row += 2;
    writeTotal(s, row, QStringLiteral("Grand Total"), grand, looks::kRed);
    progress.setActiveCell(s, row, Col::Total);
    return row;
}

} // namespace circulation
