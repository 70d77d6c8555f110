/*
 * Counts the rows that a daily bill run's queries return when read without aggregation, and times
 * how fast a run's new rows go back into their tables. The two read functions keep no state.
 * KeptRows needs a fixed order of calls: construct it before the run, call keepNew while the run's
 * transaction is open, roll back, then call storeAgain. Its steps hand rows on through temporary
 * tables, which exist only on the connection that made them, so the run must use that same
 * connection.
 */
#include "bench/yardsticks.h"

#include "bench/timing.h"
#include "billing/codes.h"
#include "billing/daily_run.h"
#include "platform/text.h"

namespace bench {

long long readDailyBillInputs(const plat::Db& db, const billing::GenerationParams& p)
{
    using namespace billing;
    // From the period's first day: for 1 March 2023 the day before is 28 February and
    // previousMonth 1 February. For a start on 15 March they are 14 March and 1 March.
    const QDate dayBefore = p.from.addDays(-1), previousMonth(dayBefore.year(), dayBefore.month(), 1);
    const QVariantList period{p.unitCode, plat::dbDate(p.from), plat::dbDate(p.to)};
    long long rows = db.query(QStringLiteral("SELECT d.agent_code, d.agent_serialno, d.agent_product_code, "
                                             "d.agent_scheme_code, d.agent_current_copy, d.agent_ch_per, d.agent_salary, "
                                             "d.agent_margin, d.agent_commission, d.agent_sec_deposit, d.agent_bill_bonus "
                                             "FROM circ_agentdetails d JOIN circ_agentmaster m "
                                             "ON m.agent_serialno = d.agent_serialno WHERE m.unit_code = ? AND "
                                             "(d.agent_product_code, d.agent_scheme_code) IN ((?, ?), (?, ?), (?, ?), (?, ?), (?, ?))"),
                              {p.unitCode, kDaily, kDailySale, kDaily, kDailyBillableFree, kDaily, kDailySchemeCopies,
                               kWeeklyProduct, kWeeklySale, kCalendar, kCalendarSale})
                         .size();
    // Two cut-offs: the three sale schemes need the amendments after the first day, the scheme
    // copies those after the last. Neither has an upper bound, because counting back starts from
    // today's copies. The scheme is bound before the product here, unlike in the pairs above.
    rows += db.query(QStringLiteral("SELECT amendment_agent_code, amendment_scheme_code, amendment_product_code, "
                                    "amendment_date, amendment_plus, amendment_minus FROM amendment "
                                    "WHERE unit_code = ? AND ((amendment_scheme_code IN (?, ?, ?) AND amendment_date > ?) "
                                    "OR (amendment_scheme_code = ? AND amendment_product_code = ? "
                                    "AND amendment_date > ?))"),
                     {p.unitCode, kDailySale, kDailyBillableFree, kWeeklySale, plat::dbDate(p.from), kDailySchemeCopies,
                      kDaily, plat::dbDate(p.to)})
                .size();
    rows += db.query(QStringLiteral("SELECT rec_agent_code, rec_agent_serialno, rec_product_code, "
                                    "rec_sales_security, rec_date, rec_total, rec_no, rec_chq_no, rec_pay_type, "
                                    "x_rec_no FROM circ_receipt WHERE unit_code = ? AND rec_date BETWEEN ? AND ? "
                                    "AND rec_cancel_flag = 0"),
                     period)
                .size();
    rows += db.query(QStringLiteral("SELECT je_agent_code, je_agent_serialno, je_product_code, je_journal_code, "
                                    "je_code, je_date, je_debit_amt, je_credit_amt, je_voucher_no "
                                    "FROM circ_journalentry WHERE unit_code = ? AND je_date BETWEEN ? AND ? "
                                    "AND je_cancel_flag = 0"),
                     period)
                .size();
    // Both dates are compared for equality, so a trial balance row counts only when it spans
    // exactly previousMonth to dayBefore.
    rows += db.query(QStringLiteral("SELECT tb_agent_code, tb_product_code, tb_debit_amount, tb_credit_amount "
                                    "FROM circ_trialbalance WHERE tb_from_date = ? AND tb_to_date = ? AND unit_code = ?"),
                     {plat::dbDate(previousMonth), plat::dbDate(dayBefore), p.unitCode})
                .size();
    rows += db.query(QStringLiteral("SELECT bill_agent_code, bill_ac_code, bill_rec_no, bill_debit_amount, "
                                    "bill_credit_amount FROM circ_dlybilldetails WHERE unit_code = ? "
                                    "AND product_code = ? AND bill_date BETWEEN ? AND ?"),
                     {p.unitCode, kDaily, plat::dbDate(previousMonth), plat::dbDate(dayBefore)})
                .size();
    return rows;
}

long long readDailyBillLines(const plat::Db& db, const billing::GenerationParams& p)
{
    // The size is the number of agent and kind groups, not of ledger lines.
    return db.query(QStringLiteral("SELECT bill_agent_code, bill_ac_code, SUM(bill_debit_amount), "
                                   "SUM(bill_credit_amount), SUM(bill_copies) FROM circ_dlybilldetails "
                                   "WHERE unit_code = ? AND bill_date BETWEEN ? AND ? "
                                   "GROUP BY bill_agent_code, bill_ac_code"),
                    {p.unitCode, plat::dbDate(p.from), plat::dbDate(p.to)})
        .size();
}

KeptRows::KeptRows(const plat::Db& db, QStringList tables) : db_(db), tables_(std::move(tables))
{
    // Outside InnoDB, so that the run's rollback leaves them.
    for (const QString& t : tables_)
        db_.execRaw(QStringLiteral("CREATE TEMPORARY TABLE bench_before_%1 ENGINE=MyISAM AS SELECT * FROM %1").arg(t));
}

KeptRows::~KeptRows()
{
    // IF EXISTS covers an object whose keepNew was never called.
    for (const QString& t : tables_)
        db_.execRaw(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS bench_before_%1, bench_kept_%1").arg(t));
}

long long KeptRows::keepNew()
{
    long long kept = 0;
    for (const QString& t : tables_) {
        // EXCEPT compares whole rows, so a row the run changed counts as new too, and identical
        // rows are kept once. TEMPORARY also keeps the run's transaction open, where a plain
        // CREATE TABLE would commit it. A second call on the same object fails, as the table name
        // is taken.
        db_.execRaw(QStringLiteral("CREATE TEMPORARY TABLE bench_kept_%1 ENGINE=MyISAM AS SELECT * FROM %1 "
                                   "EXCEPT SELECT * FROM bench_before_%1")
                        .arg(t));
        kept += db_.scalar(QStringLiteral("SELECT COUNT(*) FROM bench_kept_%1").arg(t)).toLongLong();
    }
    return kept;
}

double KeptRows::storeAgain() const
{
    QStringList statements;
    for (const QString& t : tables_) {
        // Gives the key columns as a comma-separated list in key order. Without a primary key
        // GROUP_CONCAT returns NULL, the text is empty and no ORDER BY is added.
        const QString key = db_.scalar(QStringLiteral("SELECT GROUP_CONCAT(column_name ORDER BY seq_in_index) "
                                                      "FROM information_schema.statistics WHERE table_schema = "
                                                      "DATABASE() AND table_name = ? AND index_name = 'PRIMARY'"),
                                       {t})
                                .toString();
        statements << QStringLiteral("INSERT INTO %1 SELECT * FROM bench_kept_%1").arg(t) +
                          (key.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + key);
    }
    // The statements are built beforehand so that the key lookups stay out of the time. The run's
    // rows must be gone by now, or their primary keys collide.
    return timeMs([&] {
        for (const QString& s : statements) db_.execRaw(s);
    });
}

} // namespace bench
