// The Onam bonus over a 5,000-agent unit billed for the whole bonus year (the thirteen
// generated months of the daily, August 2006 to August 2007, every agent taking part,
// a July 2007 trial balance, the dishonoured-cheque head on some journals), beside a
// plain read of the rows it reads. Prints the times, best of three.
#include <cstdio>

#include "bench/billing_unit.h"
#include "bench/timing.h"
#include "platform/text.h"
#include "reports/bonus_reports.h"
#include "tests/support/test_env.h"

namespace {

using bench::bestOf;

class BonusReportsBench : public testenv::DbTest {};

TEST_F(BonusReportsBench, OnamBonusOverTheBonusYear)
{
    const plat::Db db = this->db();
    const QString unit = QStringLiteral("BND");
    // Each month is generated as a unit of its own (its numbers then never meet those
    // of another month), and its bills, receipts and journals moved into the unit of
    // the first month.
    int lines = 0;
    for (int k = 0; k < 13; ++k) {
        bench::DailyMonth m;
        m.unitCode = k == 0 ? unit : QStringLiteral("M%1").arg(k, 2, 10, QLatin1Char('0'));
        m.month = QDate(2006, 8, 1).addMonths(k);
        m.seed = 11 + k;
        lines += bench::generateDailyMonth(db, m);
        if (k == 0) continue;
        const QVariantList both{unit, m.unitCode};
        db.exec(QStringLiteral("DELETE FROM circ_agentdetails WHERE unit_code = ?"), {m.unitCode});
        db.exec(QStringLiteral("DELETE FROM circ_agentmaster WHERE unit_code = ?"), {m.unitCode});
        db.exec(QStringLiteral("DELETE FROM circ_dlybill WHERE unit_code = ?"), {m.unitCode});
        db.exec(QStringLiteral("UPDATE circ_dlybilldetails SET unit_code = ? WHERE unit_code = ?"), both);
        db.exec(QStringLiteral("UPDATE circ_receipt SET rec_no = CONCAT(unit_code, rec_no), unit_code = ? "
                               "WHERE unit_code = ?"),
                both);
        db.exec(QStringLiteral("UPDATE circ_journalentry SET je_code = CONCAT(unit_code, je_code), unit_code = ? "
                               "WHERE unit_code = ?"),
                both);
    }
    db.exec(QStringLiteral("UPDATE circ_agentdetails SET agent_onam_bonus = 1 WHERE unit_code = ?"), {unit});
    db.exec(QStringLiteral("UPDATE circ_journalentry SET je_journal_code = 'JE00011' "
                           "WHERE unit_code = ? AND je_journal_code = 'JE00005'"),
            {unit});
    db.exec(QStringLiteral("INSERT INTO circ_trialbalance (unit_code, tb_product_code, tb_agent_serialno, tb_agent_code, "
                           "tb_debit_amount, tb_credit_amount, tb_from_date, tb_to_date) "
                           "SELECT unit_code, 'DLY', agent_serialno, agent_code, MOD(CRC32(agent_code), 3000), 0, "
                           "'2007-07-01', '2007-07-31' FROM circ_agentdetails WHERE unit_code = ?"),
            {unit});

    reports::AnnualBonusParams p;
    p.scope.unitCode = unit;
    p.scope.unitName = QStringLiteral("Bench Unit");
    p.scope.productCode = QStringLiteral("DLY");
    p.scope.schemeCode = QStringLiteral("CMB00004");
    p.scope.userId = QStringLiteral("1");
    p.roundOff = QStringLiteral("0.00");

    int read = 0;
    const double plainRead = bestOf(3, [&] {
        read = db.query(QStringLiteral("SELECT bill_agent_code, bill_date, bill_debit_amount FROM circ_dlybilldetails "
                                       "WHERE unit_code = ? AND bill_ac_code = 'BILL' AND bill_date >= '2006-08-01' "
                                       "AND bill_date <= '2007-08-01'"),
                        {unit})
                   .size() +
               db.query(QStringLiteral("SELECT rec_agent_code, rec_date, rec_total FROM circ_receipt WHERE unit_code = ? "
                                       "AND rec_product_code = 'DLY' AND rec_date >= '2006-08-01' "
                                       "AND rec_date <= '2007-08-31'"),
                        {unit})
                   .size();
    });
    int last = 0;
    const double fill = bestOf(3, [&] {
        plat::SheetModel sheet;
        common::QuietProgress progress;
        reports::AnnualBonusReport report;
        last = report.run(db, p, sheet, progress);
    });
    EXPECT_GT(last, 7);
    std::printf("Onam bonus, 5000 agents over 13 months (%d bill lines), %d agents listed:\n"
                "  %-40s %9.0f ms (%d rows)\n  %-40s %9.0f ms\n",
                lines, last - 7, "plain read of its bill lines and receipts", plainRead, read,
                "the fill (five grouped queries)", fill);
}

} // namespace
