// The daily's monthly bill run on a generated unit of 5,000 agents with a month of
// amendments, receipts and journals (unit_generator.h), beside a plain read of the same
// inputs and the plain agent-by-agent run (billing/daily_reference.h). Run through
// bench/run, which starts a database server of its own. The run is meant to stay within
// three times the plain read and to be at least ten times faster than the plain run.
//
// Each run works inside a transaction that is rolled back afterwards, so all of them
// bill the same untouched month; the times are the runs' own, without the rollback.
#include <algorithm>
#include <cstdio>
#include <functional>

#include "bench/timing.h"
#include "bench/unit_generator.h"
#include "billing/codes.h"
#include "billing/daily_reference.h"
#include "billing/daily_run.h"
#include "billing/period.h"
#include "platform/text.h"
#include "tests/support/test_env.h"

namespace {

using bench::bestOf;
using bench::timeMs;

class DailyBillBench : public testenv::DbTest {};

TEST_F(DailyBillBench, BillsAMonthOfAUnitWithFiveThousandAgents)
{
    const plat::Db db = this->db();
    bench::UnitSize size;
    size.monthStart = QDate(2026, 6, 1);
    bench::GeneratedUnit unit;
    const double made = timeMs([&] {
        unit = bench::generateUnit(db, size);
        bench::generateBillingMonth(db, unit, size);
    });
    db.execRaw(QStringLiteral("ANALYZE TABLE amendment, circ_agentdetails, circ_agentmaster, circ_receipt, "
                              "circ_journalentry, circ_trialbalance, circ_dlybilldetails"));
    auto count = [&](const char* table) {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))).toInt();
    };
    std::printf("unit %s: %d agents, %d scheme rows, %d amendments, %d receipts, %d journals (written in %.0f ms)\n\n",
                qPrintable(unit.unitCode), unit.agents, count("circ_agentdetails"), count("amendment"),
                count("circ_receipt"), count("circ_journalentry"), made);

    billing::GenerationParams p;
    p.unitCode = unit.unitCode;
    p.productCode = QStringLiteral("DLY");
    p.schemeCode = billing::kDailySale;
    p.userId = 1;
    p.from = size.monthStart;
    p.to = unit.lastDay;
    p.periodText = billing::PeriodText(p.from, p.to);
    p.interestOnSecurity = true;
    p.startedAt = QDateTime::currentDateTime();

    // One run inside a transaction that is rolled back afterwards: every run bills the
    // same month. The time is the run's own; the count of its lines and the rollback
    // (which undoes every row one by one, where a real run's commit costs next to
    // nothing) stand outside it.
    int lines = 0;
    auto billed = [&](const std::function<void(common::BatchProgress&)>& run) {
        plat::Transaction tx(db);
        common::BatchProgress progress;
        const double ms = timeMs([&] { run(progress); });
        lines = db.scalar(QStringLiteral("SELECT COUNT(*) FROM circ_dlybilldetails WHERE bill_date >= ?"),
                          {plat::dbDate(p.from)})
                    .toInt();
        return ms;
    };

    // The rows and columns the run reads, read plainly, without grouping: the agents'
    // rows of the five schemes it bills, the amendments it counts back through, the
    // period's receipts and journals (the month's bonus windows lie within it), the
    // previous month's trial balance and its daily ledger lines (the security held).
    const QDate dayBefore = p.from.addDays(-1), previousMonth(dayBefore.year(), dayBefore.month(), 1);
    const QVariantList period{unit.unitCode, plat::dbDate(p.from), plat::dbDate(p.to)};
    long long scanned = 0;
    auto scan = [&] {
        scanned = db.query(QStringLiteral("SELECT d.agent_code, d.agent_serialno, d.agent_product_code, "
                                          "d.agent_scheme_code, d.agent_current_copy, d.agent_ch_per, d.agent_salary, "
                                          "d.agent_margin, d.agent_commission, d.agent_sec_deposit, d.agent_bill_bonus "
                                          "FROM circ_agentdetails d JOIN circ_agentmaster m "
                                          "ON m.agent_serialno = d.agent_serialno WHERE m.unit_code = ? AND "
                                          "(d.agent_product_code, d.agent_scheme_code) IN ((?, ?), (?, ?), (?, ?), (?, ?), (?, ?))"),
                           {unit.unitCode, billing::kDaily, billing::kDailySale, billing::kDaily,
                            billing::kDailyBillableFree, billing::kDaily, billing::kDailySchemeCopies,
                            billing::kWeeklyProduct, billing::kWeeklySale, billing::kCalendar, billing::kCalendarSale})
                      .size();
        scanned += db.query(QStringLiteral("SELECT amendment_agent_code, amendment_scheme_code, amendment_product_code, "
                                           "amendment_date, amendment_plus, amendment_minus FROM amendment "
                                           "WHERE unit_code = ? AND ((amendment_scheme_code IN (?, ?, ?) AND amendment_date > ?) "
                                           "OR (amendment_scheme_code = ? AND amendment_product_code = ? "
                                           "AND amendment_date > ?))"),
                            {unit.unitCode, billing::kDailySale, billing::kDailyBillableFree, billing::kWeeklySale,
                             plat::dbDate(p.from), billing::kDailySchemeCopies, billing::kDaily, plat::dbDate(p.to)})
                       .size();
        scanned += db.query(QStringLiteral("SELECT rec_agent_code, rec_agent_serialno, rec_product_code, "
                                           "rec_sales_security, rec_date, rec_total, rec_no, rec_chq_no, rec_pay_type, "
                                           "x_rec_no FROM circ_receipt WHERE unit_code = ? AND rec_date BETWEEN ? AND ? "
                                           "AND rec_cancel_flag = 0"),
                            period)
                       .size();
        scanned += db.query(QStringLiteral("SELECT je_agent_code, je_agent_serialno, je_product_code, je_journal_code, "
                                           "je_code, je_date, je_debit_amt, je_credit_amt, je_voucher_no "
                                           "FROM circ_journalentry WHERE unit_code = ? AND je_date BETWEEN ? AND ? "
                                           "AND je_cancel_flag = 0"),
                            period)
                       .size();
        scanned += db.query(QStringLiteral("SELECT tb_agent_code, tb_product_code, tb_debit_amount, tb_credit_amount "
                                           "FROM circ_trialbalance WHERE tb_from_date = ? AND tb_to_date = ? "
                                           "AND unit_code = ?"),
                            {plat::dbDate(previousMonth), plat::dbDate(dayBefore), unit.unitCode})
                       .size();
        scanned += db.query(QStringLiteral("SELECT bill_agent_code, bill_ac_code, bill_rec_no, bill_debit_amount, "
                                           "bill_credit_amount FROM circ_dlybilldetails WHERE unit_code = ? "
                                           "AND product_code = ? AND bill_date BETWEEN ? AND ?"),
                            {unit.unitCode, billing::kDaily, plat::dbDate(previousMonth), plat::dbDate(dayBefore)})
                       .size();
    };
    const double plain = bestOf(3, scan);
    double run = 1e18;
    for (int i = 0; i < 3; ++i)
        run = std::min(run, billed([&](common::BatchProgress& progress) { billing::DailyBillRun{}.run(db, p, progress); }));
    const int runLines = lines;

    // What storing the run's rows costs the server by itself: the same rows, kept aside
    // from a run, stored again with INSERT ... SELECT (no statement text to parse, no
    // client work), best of three. No bill run that writes these rows can be faster.
    auto seriesValue = [&](const QString& id) {
        return db.scalar(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = ?"), {id + unit.unitCode})
            .toString();
    };
    const struct {
        QString table, key, first;
    } written[] = {{QStringLiteral("circ_dlybill"), QStringLiteral("bill_no"), seriesValue(QStringLiteral("DBILL_"))},
                   {QStringLiteral("circ_dlybilldetails"), QStringLiteral("bill_trans_id"),
                    seriesValue(QStringLiteral("BTRANS_"))},
                   {QStringLiteral("circ_calbilldetails"), QStringLiteral("bill_trans_id"),
                    seriesValue(QStringLiteral("BTRANS_"))},
                   {QStringLiteral("circ_journalentry"), QStringLiteral("je_code"), seriesValue(QStringLiteral("DJOUR_"))}};
    long long kept = 0;
    billed([&](common::BatchProgress& progress) {
        billing::DailyBillRun{}.run(db, p, progress);
        // Outside InnoDB, so that the rollback leaves them.
        for (const auto& w : written) {
            db.exec(QStringLiteral("CREATE TEMPORARY TABLE bench_%1 ENGINE=MyISAM AS SELECT * FROM %1 "
                                   "WHERE unit_code = ? AND %2 >= ? AND %2 LIKE ? ORDER BY %2")
                        .arg(w.table, w.key),
                    {unit.unitCode, w.first, w.first.chopped(8) + QString(8, u'_')});  // the series' head and 8 digits
            kept += db.scalar(QStringLiteral("SELECT COUNT(*) FROM bench_%1").arg(w.table)).toLongLong();
        }
    });
    double stored = 1e18;
    for (int i = 0; i < 3; ++i) {
        plat::Transaction tx(db);
        stored = std::min(stored, timeMs([&] {
                              for (const auto& w : written)
                                  db.execRaw(QStringLiteral("INSERT INTO %1 SELECT * FROM bench_%1 ORDER BY %2")
                                                 .arg(w.table, w.key));
                          }));
    }
    for (const auto& w : written) db.execRaw(QStringLiteral("DROP TEMPORARY TABLE bench_%1").arg(w.table));
    const double reference =
        billed([&](common::BatchProgress& progress) { billing::DailyBillReference{}.run(db, p, progress); });

    std::printf("%-44s %10.1f ms   (%lld rows)\n", "plain read of the run's inputs", plain, scanned);
    std::printf("%-44s %10.1f ms   (%d bill lines)   %.2f x the plain read\n", "the bill run (grouped reads, batched)",
                run, runLines, run / plain);
    std::printf("%-44s %10.1f ms   (%lld rows)   %.2f x the plain read\n", "the server storing the run's rows alone",
                stored, kept, stored / plain);
    std::printf("%-44s %10.1f ms   (%d bill lines)   %.1f x the bill run\n", "the plain run, agent by agent", reference,
                lines, reference / run);
    std::printf("\n(best of three for the plain read and the run, one plain run; every run rolled back, "
                "outside its time)\n");
    EXPECT_EQ(runLines, lines);
}

} // namespace
