// The print orders' fill times on a generated unit of 5,000 agents (unit_generator.h),
// each beside the time of a plain read of the rows it starts from, so that a slow join
// or a query per agent shows at once. Run through bench/run, which starts a database
// server of its own; each fill is meant to take about a second or less.
#include <QElapsedTimer>
#include <cstdio>
#include <functional>

#include "bench/timing.h"
#include "bench/unit_generator.h"
#include "circulation/copies_on_date.h"
#include "circulation/print_order.h"
#include "circulation/print_order_cons.h"
#include "circulation/print_order_speed.h"
#include "platform/text.h"
#include "tests/support/test_env.h"

namespace {

using bench::timeMs;
double bestOfThree(const std::function<void()>& work) { return bench::bestOf(3, work); }

void line(const char* what, long long rows, double plainMs, double fillMs)
{
    std::printf("%-48s %8lld rows   plain read %8.1f ms   fill %8.1f ms\n", what, rows, plainMs, fillMs);
}

class PrintOrdersBench : public testenv::DbTest {};

TEST_F(PrintOrdersBench, FillsOfAUnitWithFiveThousandAgents)
{
    const plat::Db db = this->db();
    bench::UnitSize size;
    bench::GeneratedUnit unit;
    const double made = timeMs([&] { unit = bench::generateUnit(db, size); });
    db.exec(QStringLiteral("INSERT INTO unitaccess (user_id, unit_code) VALUES (1, ?)"), {unit.unitCode});
    db.execRaw(QStringLiteral("ANALYZE TABLE amendment, circ_agentdetails, circ_agentmaster, circ_edition"));
    std::printf("unit %s: %d agents, %d scheme rows, %d amendments from %s to %s (written in %.0f ms)\n\n",
                qPrintable(unit.unitCode), unit.agents, unit.detailRows, unit.amendments,
                qPrintable(unit.firstDay.toString(Qt::ISODate)), qPrintable(unit.lastDay.toString(Qt::ISODate)), made);

    common::ReportScope scope;
    scope.unitCode = unit.unitCode;
    scope.unitName = QStringLiteral("Bench Unit");
    scope.productCode = QStringLiteral("DLY");
    scope.productName = QStringLiteral("Daily");
    scope.userId = QStringLiteral("1");
    const QDate day = size.monthStart.addDays(19);
    const QVariantList unitDay{unit.unitCode, scope.productCode, plat::dbDate(day)};

    // The rows every fill starts from: the unit's scheme rows with their agents, and
    // its amendments up to the date.
    long long scanned = 0;
    auto plainRead = [&] {
        scanned = db.query(QStringLiteral("SELECT d.*, m.agent_name, m.agent_location FROM circ_agentdetails d "
                                          "JOIN circ_agentmaster m ON m.agent_serialno = d.agent_serialno "
                                          "WHERE d.unit_code = ? AND d.agent_product_code = ?"),
                           {unit.unitCode, scope.productCode})
                      .size();
        scanned += db.query(QStringLiteral("SELECT * FROM amendment WHERE unit_code = ? AND amendment_product_code = ? "
                                           "AND amendment_date <= ?"),
                            unitDay)
                       .size();
    };
    const double plain = bestOfThree(plainRead);

    {
        circulation::PrintOrderReport report;
        circulation::PrintOrderParams params;
        params.scope = scope;
        params.date = day;
        plat::SheetModel sheet;
        common::QuietProgress progress;
        int rows = 0;
        const double fill = bestOfThree([&] { rows = report.run(db, params, sheet, progress); });
        line("Print Order I (replay, whole unit at once)", rows, plain, fill);

        // The same replay one agent and scheme at a time, as the look-ups go.
        const circulation::AmendmentScope amendScope{unit.unitCode, scope.productCode, false};
        const plat::Rows agentsRows = db.query(
            QStringLiteral("SELECT agent_code, agent_serialno, agent_scheme_code FROM circ_agentdetails "
                           "WHERE unit_code = ? AND agent_product_code = ?"),
            {unit.unitCode, scope.productCode});
        const double oneByOne = timeMs([&] {
            for (const plat::Row& r : agentsRows)
                circulation::ReplayCopies(db, amendScope, r.text(0), r.text(1), r.text(2), day);
        });
        line("  the same copies, one look-up pair per scheme row", agentsRows.size(), plain, oneByOne);
    }
    for (bool byVehicle : {false, true}) {
        circulation::PrintOrderSpeedReport report;
        circulation::PrintOrderSpeedParams params;
        params.scope = scope;
        params.date = day;
        params.byVehicle = byVehicle;
        plat::SheetModel sheet;
        common::QuietProgress progress;
        int rows = 0;
        const double fill = bestOfThree([&] { rows = report.run(db, params, sheet, progress); });
        line(byVehicle ? "Print Order III by vehicle (latest amendment)" : "Print Order III by route (latest amendment)",
             rows, plain, fill);
    }
    {
        circulation::PrintOrderConsReport report;
        circulation::PrintOrderConsParams params{scope, day.addDays(-6), day};
        plat::SheetModel sheet;
        common::QuietProgress progress;
        int rows = 0;
        const double fill = bestOfThree([&] { rows = report.run(db, params, sheet, progress); });
        line("Consolidated print order, 7 days", rows, 7 * plain, fill);
    }
    std::printf("\n(plain read: the unit's scheme rows with their agents and its amendments up to the date,\n"
                " %lld rows; best of three runs each)\n",
                scanned);
}

} // namespace
