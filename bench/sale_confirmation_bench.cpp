// The monthly sale confirmation (31 days) and the print order analysis chart on a
// generated unit of 5,000 agents (unit_generator.h, a month of amendments), beside a
// plain read of the rows they start from. Run through bench/run.
#include <cstdio>

#include "bench/timing.h"
#include "bench/unit_generator.h"
#include "circulation/monthly_sale.h"
#include "circulation/po_analysis.h"
#include "platform/text.h"
#include "tests/support/test_env.h"

namespace {

// Adds nothing to testenv::DbTest: the fixture gives the suite its name and the test its
// connection, through db().
class SaleConfirmationBench : public testenv::DbTest {};

TEST_F(SaleConfirmationBench, AMonthOfAUnitOfFiveThousandAgents)
{
    const plat::Db db = this->db();
    bench::UnitSize size;
    bench::GeneratedUnit unit = bench::generateUnit(db, size);
    // Twenty inspectors, the agents shared out among them.
    for (int i = 1; i <= 20; ++i)
        db.exec(QStringLiteral("INSERT INTO fieldinspector (unit_code, ins_code, ins_name, ins_product_code) "
                               "VALUES (?, ?, ?, 'DLY')"),
                {unit.unitCode, QStringLiteral("I%1").arg(i, 2, 10, QLatin1Char('0')),
                 QStringLiteral("Inspector %1").arg(i)});
    // CRC32(agent_code) % 20 gives 0 to 19, so with 1 added and the padding to two digits the
    // codes run from I01 to I20, the ones just inserted; a remainder of 6 makes I07. As it hangs
    // on the agent code alone, the share-out is the same on each run.
    db.exec(QStringLiteral("UPDATE circ_agentdetails SET agent_inspector_code = "
                           "CONCAT('I', LPAD(1 + CRC32(agent_code) % 20, 2, '0')) WHERE unit_code = ?"),
            {unit.unitCode});
    // Refreshes the optimizer's statistics after the bulk writes, so that the timed queries are
    // planned for the tables as they are now filled.
    db.execRaw(QStringLiteral("ANALYZE TABLE amendment, circ_agentdetails, circ_agentmaster, fieldinspector"));
    const QDate from = size.monthStart;
    const QDate to = from.addDays(from.daysInMonth() - 1);

    long long scanned = 0;
    const double plain = bench::bestOf(3, [&] {
        scanned = db.query(QStringLiteral("SELECT d.agent_code, d.agent_serialno, m.agent_name, m.agent_location "
                                          "FROM circ_agentdetails d JOIN circ_agentmaster m "
                                          "ON m.agent_serialno = d.agent_serialno AND m.unit_code = d.unit_code "
                                          "WHERE d.unit_code = ? AND d.agent_product_code = 'DLY'"),
                           {unit.unitCode})
                      .size();
        // Bounded only by the month's last day: the opening amendments, dated the day before the
        // month, belong to the read too. The first query sets scanned and this one adds to it, so
        // the count printed is that of one run and not the sum of three.
        scanned += db.query(QStringLiteral("SELECT amendment_agent_code, amendment_agent_serialno, amendment_scheme_code, "
                                           "amendment_code, amendment_date, amendment_total FROM amendment "
                                           "WHERE unit_code = ? AND amendment_product_code = 'DLY' AND amendment_date <= ?"),
                            {unit.unitCode, plat::dbDate(to)})
                       .size();
    });

    common::ReportScope scope;
    scope.unitCode = unit.unitCode;
    scope.unitName = QStringLiteral("Bench Unit");
    scope.productCode = QStringLiteral("DLY");
    scope.productName = QStringLiteral("Daily");
    scope.userId = QStringLiteral("1");
    scope.userType = true;
    db.exec(QStringLiteral("INSERT INTO unitaccess (user_id, unit_code) VALUES (1, ?)"), {unit.unitCode});

    circulation::MonthlySaleReport sale;
    plat::SheetModel saleSheet;
    common::QuietProgress progress;
    int saleRows = 0;
    // The three runs share one saleSheet, so the second and third start from a sheet that has been
    // filled before; saleRows holds the last run's result.
    const double saleFill =
        bench::bestOf(3, [&] { saleRows = sale.run(db, {scope, from, to}, saleSheet, progress); });

    circulation::PoAnalysisReport chart;
    plat::SheetModel chartSheet;
    int chartRows = 0;
    const double chartFill = bench::bestOf(3, [&] {
        chartRows = chart.run(db, {scope, unit.unitCode, from, to, circulation::CopiesGroup::Inspector, {}}, chartSheet,
                              progress);
    });

    std::printf("unit %s: %d agents, %d scheme rows, %d amendments\n", qPrintable(unit.unitCode), unit.agents,
                unit.detailRows, unit.amendments);
    std::printf("plain read of the agents and the month's amendments: %8.1f ms (%lld rows)\n", plain, scanned);
    std::printf("%-44s %6d rows   fill %8.1f ms\n", "Monthly sale confirmation, 31 days", saleRows, saleFill);
    std::printf("%-44s %6d rows   fill %8.1f ms\n", "Print order analysis chart, by inspector", chartRows, chartFill);
    // Checked after the printing and without stopping the test, so the times are shown even when a
    // report comes out all but empty and fails here.
    EXPECT_GT(saleRows, 4);
    EXPECT_GT(chartRows, 4);
}

} // namespace
