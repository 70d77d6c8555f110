// The journal entry statement over a 5,000-agent unit's month of the daily (the
// generated month's journals, a voucher a day, their heads in the head master), beside
// a plain read of the journals it reads. Prints the times, best of three.
#include <cstdio>

#include "bench/billing_unit.h"
#include "bench/timing.h"
#include "platform/text.h"
#include "reports/control_reports.h"
#include "tests/support/test_env.h"

namespace {

using bench::bestOf;

// Prepares one generated month so that its journals have voucher numbers and account heads, then
// times a plain joined read of them against the statement's fill. Both use the same unit, product
// and date range, taken from the one parameter object. The number of journals from the plain read
// is also the yardstick for the fill's result, so that read has to come first.
class ControlReportsBench : public testenv::DbTest {};

TEST_F(ControlReportsBench, JournalStatementOverAMonth)
{
    const plat::Db db = this->db();
    bench::DailyMonth m;
    bench::generateDailyMonth(db, m);
    // Journals of one date share a voucher: all those of the 5th get V5.
    db.exec(QStringLiteral("UPDATE circ_journalentry SET je_voucher_no = CONCAT('V', DAY(je_date)) WHERE unit_code = ?"),
            {m.unitCode});
    // Makes one head for each journal code in use; IGNORE leaves a head that is already there as
    // it is. A code with debits of 100 and credits of 50 gets 0, and one with credits only gets 1.
    db.exec(QStringLiteral("INSERT IGNORE INTO accountheads (ac_code, ac_name, ac_dr_cr) SELECT je_journal_code, "
                           "CONCAT('Head ', je_journal_code), IF(SUM(je_debit_amt) > 0, 0, 1) FROM circ_journalentry "
                           "WHERE unit_code = ? GROUP BY je_journal_code"),
            {m.unitCode});
    reports::ControlParams p;
    p.scope.unitCode = m.unitCode;
    p.scope.unitName = QStringLiteral("Bench Unit");
    p.scope.productCode = QStringLiteral("DLY");
    p.scope.schemeCode = QStringLiteral("CMB00004");
    p.scope.userId = QStringLiteral("1");
    p.from = m.month;
    p.to = m.month.addMonths(1).addDays(-1);

    int journals = 0;
    const double plainRead = bestOf(3, [&] {
        // The left join keeps a journal whose agent has no master row in the unit. Journals with
        // either flag set are left out, and both end dates count.
        journals = db.query(QStringLiteral("SELECT j.je_date, j.je_journal_code, j.je_voucher_no, j.je_agent_code, "
                                           "m.agent_name, j.je_debit_amt, j.je_credit_amt FROM circ_journalentry j "
                                           "LEFT JOIN circ_agentmaster m ON m.agent_serialno = j.je_agent_serialno "
                                           "AND m.unit_code = j.unit_code WHERE j.unit_code = ? AND j.je_product_code = ? "
                                           "AND j.je_date >= ? AND j.je_date <= ? AND j.je_cancel_flag = 0 "
                                           "AND j.je_use_flag = 0"),
                            {m.unitCode, p.scope.productCode, plat::dbDate(p.from), plat::dbDate(p.to)})
                       .size();
    });
    int last = 0;
    const double fill = bestOf(3, [&] {
        plat::SheetModel sheet;
        common::QuietProgress progress;
        reports::JournalStatementReport report;
        last = report.run(db, p, sheet, progress);
    });
    // Strictly more rows than journals are expected, so a fill that returns the bare journal
    // count, or fewer, fails.
    EXPECT_GT(last, journals);
    std::printf("journal entry statement, %d agents, %d journals of the month, %d grid rows:\n"
                "  %-34s %9.0f ms\n  %-34s %9.0f ms\n",
                m.agents, journals, last, "plain read of its journals", plainRead, "the fill (two queries)", fill);
}

} // namespace
