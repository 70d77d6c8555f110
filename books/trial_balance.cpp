// The agent ledger balance of the daily and the trial balance built from it.
#include "books/book_detail.h"
#include "books/phase_frames.h"

namespace books {
namespace {
using namespace detail;
using namespace frames::trial_balance;

void deleteRows(const plat::Db& db, const GenerationParams& p)
{
    QVariantList b{p.unitCode, p.productCode, plat::dbDate(p.from), plat::dbDate(p.to)};
    const QString one = OneAgent(p, QStringLiteral("tb_agent_code"), b);
    db.exec(QStringLiteral("DELETE FROM circ_trialbalance WHERE unit_code = ? AND tb_product_code = ? AND "
                           "tb_from_date >= ? AND tb_to_date <= ?") + one,
            b);
}

} // namespace

namespace frames::trial_balance {
bool start(const plat::Db& db, const GenerationParams& p, BatchProgress& progress)
{
    deleteRows(db, p);
    const int count = CountAgents(db, p, kDailySale, false);
    if (count == 0) {
        progress.note(billing::kNoRecordsFound);
        return false;
    }
    progress.start(count);
    return p.productCode == billing::kDaily;
}

QString caption(const QString& agent) { return QStringLiteral("Genarete Bill  [") + agent + u']'; }
} // namespace frames::trial_balance

// A line's part in the balance, signed (debits and contributions +, credits -), each
// amount rounded to two decimals but the bonus credits.
SqlPart LedgerLineBalance()
{
    return {QStringLiteral(
                "CASE "
                "WHEN d.bill_type = 0 AND d.bill_ac_code = ? AND COALESCE(d.bill_debit_amount, 0) > 0 "
                "  THEN ROUND(d.bill_debit_amount, 2) "
                "WHEN d.bill_type = 0 AND d.bill_ac_code = ? THEN ROUND(COALESCE(d.bill_credit_amount, 0), 2) "
                "WHEN d.bill_type = 1 AND d.bill_ac_code = ? AND d.bill_copies > 0 "
                "  THEN ROUND(COALESCE(d.bill_debit_amount, 0), 2) "
                "WHEN d.bill_type = 2 AND d.bill_ac_code = ? THEN -ROUND(COALESCE(d.bill_credit_amount, 0), 2) "
                "WHEN d.bill_type = 3 AND d.bill_ac_code IN (?, ?) AND COALESCE(d.bill_debit_amount, 0) > 0 "
                "  THEN ROUND(d.bill_debit_amount, 2) "
                "WHEN d.bill_type = 3 AND d.bill_ac_code IN (?, ?) THEN -ROUND(COALESCE(d.bill_credit_amount, 0), 2) "
                "WHEN d.bill_type = 5 AND d.bill_ac_code = ? THEN ROUND(COALESCE(d.bill_debit_amount, 0), 2) "
                "WHEN d.bill_type = 7 AND d.bill_ac_code = ? AND d.bill_credit_amount > 0 "
                "  THEN -ROUND(d.bill_credit_amount, 2) "
                "WHEN d.bill_type = 8 AND d.bill_ac_code = ? AND d.bill_credit_amount > 0 THEN -d.bill_credit_amount "
                "ELSE 0 END"),
            {codes::kLineOpening, codes::kLineOpening, codes::kLineSale, codes::kLineReceipt, codes::kLineJournal,
             codes::kLineToSecurity, codes::kLineJournal, codes::kLineToSecurity, codes::kLineContribution,
             codes::kLineFromSecurity, codes::kLineJournal}};
}

QString LedgerBalancesTable()
{
    // The unit's lines of the period that stand under a bill header of their unit, each
    // joined to its header (one at most: the header's key is the unit and the bill
    // number), read by the period's dates first and grouped by sorting them. Left to itself the server took every header of the unit,
    // of every period, and looked up their lines.
    return QStringLiteral("SELECT SQL_BIG_RESULT d.bill_agent_code AS agent, ROUND(SUM(%1), 2) AS balance "
                          "FROM circ_dlybilldetails d STRAIGHT_JOIN circ_dlybill h ON h.unit_code = d.unit_code "
                          "AND h.bill_no = d.bill_no WHERE d.unit_code = ? AND d.bill_date BETWEEN ? AND ? "
                          "GROUP BY d.bill_agent_code")
        .arg(LedgerLineBalance().sql);
}

QVariantList LedgerBalancesBinds(const GenerationParams& p)
{
    return LedgerLineBalance().binds + QVariantList{p.unitCode, plat::dbDate(p.from), plat::dbDate(p.to)};
}

void TrialBalance::run(const plat::Db& db, const GenerationParams& p, BatchProgress& progress) const
{
    if (!start(db, p, progress)) return;
    const AgentList agents = Agents(p, kDailySale, false);
    QVariantList b{p.unitCode, p.productCode, plat::dbDate(p.from), plat::dbDate(p.to)};
    b += LedgerBalancesBinds(p);
    b += agents.binds;
    db.exec(QStringLiteral("INSERT INTO circ_trialbalance (unit_code, tb_product_code, tb_agent_serialno, "
                           "tb_agent_code, tb_debit_amount, tb_credit_amount, tb_from_date, tb_to_date) "
                           "SELECT ?, ?, a.agent_serialno, a.agent_code, GREATEST(l.balance, 0), "
                           "LEAST(l.balance, 0), ?, ? FROM (%2) l JOIN (%1) a ON a.agent_code = l.agent "
                           "WHERE l.balance <> 0")
                .arg(agents.sql, LedgerBalancesTable()),
            b);
    const QString last = db.scalar(QStringLiteral("SELECT MAX(agent_code) FROM (%1) a").arg(agents.sql), agents.binds)
                             .toString();
    if (!last.isEmpty()) progress.caption(caption(last));
    progress.step(progress.total());
}

} // namespace books
