// The no-sales agents report over the generated 5,000-agent unit with its field staff,
// a quarter of its agents without sale copies: Display by promoter and by inspector,
// beside a plain read of the agents it lists. Prints the times, best of three.
#include <cstdio>

#include "bench/billing_unit.h"
#include "bench/field_staff.h"
#include "bench/month_after.h"
#include "bench/timing.h"
#include "bench/unit_generator.h"
#include "mis/monitors/arrear_monitor.h"
#include "mis/monitors/cheque_bounce.h"
#include "mis/monitors/new_stopped.h"
#include "mis/monitors/no_sales.h"
#include "platform/text.h"
#include "tests/support/test_env.h"

namespace {

using bench::bestOf;
using mis::Measure;

class NoSalesBench : public testenv::DbTest {};

TEST_F(NoSalesBench, TheFiveThousandAgentUnit)
{
    const plat::Db db = this->db();
    const bench::GeneratedUnit unit = bench::generateUnit(db, bench::UnitSize{});
    bench::giveFieldStaff(db, unit.unitCode, QStringLiteral("DLY"));
    db.exec(QStringLiteral("UPDATE circ_agentdetails SET agent_current_copy = 0 WHERE unit_code = ? "
                           "AND agent_scheme_code = 'CMB00004' AND MOD(CAST(RIGHT(agent_serialno, 4) AS UNSIGNED), 4) = 0"),
            {unit.unitCode});

    const double plainRead = bestOf(3, [&] {
        db.query(QStringLiteral("SELECT d.agent_serialno, d.agent_code, x.agent_scheme_code, x.agent_current_copy "
                                "FROM circ_agentdetails d JOIN circ_agentdetails x ON x.unit_code = d.unit_code "
                                " AND x.agent_serialno = d.agent_serialno "
                                "WHERE d.unit_code = ? AND d.agent_scheme_code = 'CMB00004' AND d.agent_current_copy = 0"),
                 {unit.unitCode});
    });
    mis::NoSalesReport report;
    plat::SheetModel sheet;
    int rows = 0;
    for (const bool byInspector : {false, true}) {
        mis::NoSalesParams p;
        p.unitCode = unit.unitCode;
        p.byInspector = byInspector;
        p.openedOn = QDate::currentDate();
        const double display = bestOf(3, [&] {
            common::QuietProgress progress;
            rows = report.run(db, p, sheet, progress);
        });
        std::printf("no-sales agents by %s: %d rows in %.0f ms (plain read of the agents and their lines %.0f ms)\n",
                    byInspector ? "inspector" : "promoter", rows, display, plainRead);
    }
    EXPECT_GT(rows, 1000);
}

// The daily month's unit with the seven months after it (their receipts, journals,
// outstanding rows and post-dated cheques), a quarter of its agents without sale copies.
TEST_F(NoSalesBench, TheSevenMonthUnit)
{
    const plat::Db db = this->db();
    bench::DailyMonth m;
    bench::generateDailyMonth(db, m);
    const int documents = bench::generateMonthsAfter(db, m, 7, true);
    bench::giveFieldStaff(db, m.unitCode, QStringLiteral("DLY"));
    db.exec(QStringLiteral("UPDATE circ_agentdetails SET agent_current_copy = 0 WHERE unit_code = ? "
                           "AND agent_scheme_code = 'CMB00004' AND MOD(CAST(RIGHT(agent_serialno, 4) AS UNSIGNED), 4) = 0"),
            {m.unitCode});
    const double plainRead = bestOf(3, [&] {
        db.query(QStringLiteral("SELECT d.agent_serialno, d.agent_code, x.agent_scheme_code, x.agent_current_copy "
                                "FROM circ_agentdetails d JOIN circ_agentdetails x ON x.unit_code = d.unit_code "
                                " AND x.agent_serialno = d.agent_serialno "
                                "WHERE d.unit_code = ? AND d.agent_scheme_code = 'CMB00004' AND d.agent_current_copy = 0"),
                 {m.unitCode});
    });
    mis::NoSalesReport report;
    plat::SheetModel sheet;
    mis::NoSalesParams p;
    p.unitCode = m.unitCode;
    p.openedOn = QDate::currentDate();
    int rows = 0;
    const double display = bestOf(3, [&] {
        common::QuietProgress progress;
        rows = report.run(db, p, sheet, progress);
    });
    std::printf("seven-month unit (%d documents after the month): no-sales agents by promoter, %d rows in %.0f ms "
                "(plain read %.0f ms)\n",
                documents, rows, display, plainRead);
    EXPECT_GT(rows, 100);

    // The cheque bounce monitor on the same unit, the seventh month after the billed one:
    // the agents with a dishonoured cheque in the six months up to its 20th.
    mis::ChequeBounceParams c;
    c.unitCode = m.unitCode;
    c.chosen = m.month.addMonths(7).addDays(19);
    const QVariantList window{m.unitCode, plat::dbDate(m.month.addMonths(2)), plat::dbDate(c.chosen)};
    const double bouncePlain = bestOf(3, [&] {
        db.query(QStringLiteral("SELECT je_agent_serialno, je_date, je_debit_amt FROM circ_journalentry "
                                "WHERE unit_code = ? AND je_journal_code = 'JE00011' AND je_date >= ? AND je_date <= ?"),
                 window);
        db.query(QStringLiteral("SELECT rec_agent_serialno, rec_pay_type, rec_total FROM circ_receipt "
                                "WHERE unit_code = ? AND rec_date >= ? AND rec_date <= ?"),
                 window);
    });
    mis::ChequeBounceReport bounce;
    const double bounceDisplay = bestOf(3, [&] {
        common::QuietProgress progress;
        rows = bounce.run(db, c, sheet, progress);
    });
    std::printf("seven-month unit: cheque bounce monitor by promoter, %d rows in %.0f ms "
                "(plain read of the window's dishonoured cheques and receipts %.0f ms)\n",
                rows, bounceDisplay, bouncePlain);
    EXPECT_GT(rows, 100);

    // The arrear monitoring chart on the same unit and date: every regular agent's monthly
    // figures over the seven months.
    mis::ArrearParams a;
    a.unitCode = m.unitCode;
    a.chosen = c.chosen;
    const QVariantList months{m.unitCode, plat::dbDate(m.month.addMonths(1)), plat::dbDate(c.chosen)};
    const double arrearPlain = bestOf(3, [&] {
        db.query(QStringLiteral("SELECT os_agent_code, os_to_date, os_ledger_bal, os_bill_amt, os_sec_bal, os_copy "
                                "FROM circ_dlyoutstanding WHERE unit_code = ? AND os_to_date >= ? AND os_to_date <= ?"),
                 months);
        db.query(QStringLiteral("SELECT je_agent_serialno, je_date, je_debit_amt, je_credit_amt FROM circ_journalentry "
                                "WHERE unit_code = ? AND je_date >= ? AND je_date <= ?"),
                 months);
        db.query(QStringLiteral("SELECT rec_agent_serialno, rec_date, rec_pay_type, rec_total FROM circ_receipt "
                                "WHERE unit_code = ? AND rec_date >= ? AND rec_date <= ?"),
                 months);
    });
    mis::ArrearMonitorReport arrear;
    const double arrearDisplay = bestOf(3, [&] {
        common::QuietProgress progress;
        rows = arrear.run(db, a, sheet, progress);
    });
    std::printf("seven-month unit: arrear monitoring chart by promoter, %d rows in %.0f ms "
                "(plain read of the months' outstanding rows, journals and receipts %.0f ms)\n",
                rows, arrearDisplay, arrearPlain);
    EXPECT_GT(rows, 1000);

    // New versus stopped agents on the same unit over six months, every agent having
    // joined within them: the default measures, by promoter.
    mis::NewStoppedParams n;
    n.unitCode = m.unitCode;
    n.from = m.month.addMonths(2);
    n.to = c.chosen;
    for (Measure measure : {Measure::Bill, Measure::Cheque, Measure::TotalColl, Measure::DisChq, Measure::ClosingBal,
                            Measure::Security, Measure::AvgSale})
        n.measures[size_t(measure)] = true;
    db.exec(QStringLiteral("UPDATE circ_agentdetails SET agent_doj = DATE_ADD(?, INTERVAL "
                           "MOD(CAST(RIGHT(agent_serialno, 4) AS UNSIGNED), 150) DAY) WHERE unit_code = ?"),
            {plat::dbDate(n.from), m.unitCode});
    const QVariantList range{m.unitCode, plat::dbDate(n.from), plat::dbDate(n.to.addMonths(1))};
    const double newStoppedPlain = bestOf(3, [&] {
        db.query(QStringLiteral("SELECT os_agent_code, os_to_date, os_ledger_bal, os_bill_amt, os_sec_bal, os_copy "
                                "FROM circ_dlyoutstanding WHERE unit_code = ? AND os_to_date >= ? AND os_to_date < ?"),
                 range);
        db.query(QStringLiteral("SELECT je_agent_serialno, je_date, je_debit_amt FROM circ_journalentry "
                                "WHERE unit_code = ? AND je_date >= ? AND je_date < ?"),
                 range);
        db.query(QStringLiteral("SELECT rec_agent_serialno, rec_date, rec_pay_type, rec_total FROM circ_receipt "
                                "WHERE unit_code = ? AND rec_date >= ? AND rec_date < ?"),
                 range);
    });
    mis::NewStoppedReport newStopped;
    const double newStoppedDisplay = bestOf(3, [&] {
        common::QuietProgress progress;
        rows = newStopped.run(db, n, sheet, progress);
    });
    std::printf("seven-month unit: new versus stopped agents by promoter over six months, %d rows in %.0f ms "
                "(plain read of the range's outstanding rows, journals and receipts %.0f ms)\n",
                rows, newStoppedDisplay, newStoppedPlain);
    EXPECT_GT(rows, 10000);
}

} // namespace
