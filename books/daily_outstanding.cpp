// The daily's outstanding of a month.
#include "books/book_detail.h"
#include "books/phase_frames.h"
#include "common/codes.h"

namespace books {
namespace frames::daily_outstanding {
using namespace detail;

const QStringList kColumns = {QStringLiteral("unit_code"),    QStringLiteral("os_agent_code"),
                              QStringLiteral("os_short_amt"), QStringLiteral("os_sec_bal"),
                              QStringLiteral("os_ledger_bal"), QStringLiteral("os_bill_amt"),
                              QStringLiteral("os_copy"),      QStringLiteral("os_from_date"),
                              QStringLiteral("os_to_date"),   QStringLiteral("os_bill_contr"),
                              QStringLiteral("os_prev_bill_contr")};

// The contributions the collection target sets against the ledger balance: the bills of
// the month and of the month before, each the bill amount of its outstanding row (the
// month's sale lines of every product, security contributions and transfers to
// security, net). The month before's is read from its row, as a month's opening balance
// is from the trial balance before it: the row of the period that ends the day before
// this one begins (of two such, the longer); 0 for an agent without one.
QDate previousTo(const GenerationParams& p) { return p.from.addDays(-1); }

namespace {
/// Each agent's bill of the period before, from its outstanding row (agent, amount).
const QString kBillBefore = QStringLiteral(
    "SELECT os_agent_code, os_bill_amt FROM (SELECT os_agent_code, os_bill_amt, ROW_NUMBER() OVER "
    "(PARTITION BY os_agent_code ORDER BY os_from_date) AS n FROM circ_dlyoutstanding WHERE unit_code = ? AND "
    "os_to_date = ?) b WHERE n = 1");
} // namespace

bool start(const plat::Db& db, const GenerationParams& p, BatchProgress& progress)
{
    if (p.periodText.trimmed().isEmpty()) {
        progress.note(billing::kSelectBillingPeriod);
        return false;
    }
    QVariantList b{p.unitCode, plat::dbDate(p.from), plat::dbDate(p.to)};
    const QString one = OneAgent(p, QStringLiteral("os_agent_code"), b);
    db.exec(QStringLiteral("DELETE FROM circ_dlyoutstanding WHERE unit_code = ? AND os_from_date >= ? AND "
                           "os_to_date <= ?") + one,
            b);
    const int count = CountAgents(db, p, kDailySale);
    if (count == 0) {
        progress.note(billing::kNoRecordsFound);
        return false;
    }
    progress.start(count);
    return true;
}

QString caption(const QString& agent, int n, int total)
{
    return QStringLiteral("Generating Outstanding of   [%1]      [%2/%3]").arg(agent).arg(n).arg(total);
}

// The security's own lines, the opening balance, receipts and journals.
const QStringList& outsideBill()
{
    static const QStringList kinds{codes::kLineSecurityOpening, codes::kLineOpening, codes::kLineInterest,
                                   codes::kLineSecurityReceipt, codes::kLineReceipt, codes::kLineJournal,
                                   codes::kLineFromSecurity};
    return kinds;
}
} // namespace frames::daily_outstanding

namespace {
using namespace detail;
using namespace frames::daily_outstanding;

// Each kind of line's part: of the bill amount, of the security balance; its copies.
SqlPart billPart()
{
    SqlPart part;
    part.sql = QStringLiteral("CASE WHEN d.bill_ac_code IN (%1) THEN 0 "
                              "ELSE COALESCE(d.bill_debit_amount, 0) - COALESCE(d.bill_credit_amount, 0) END")
                   .arg(plat::bindList(outsideBill(), part.binds));
    return part;
}
SqlPart securityPart()
{
    return {QStringLiteral("CASE WHEN d.bill_ac_code = ? THEN COALESCE(d.bill_debit_amount, 0) + "
                           "COALESCE(d.bill_credit_amount, 0) WHEN d.bill_ac_code = ? THEN "
                           "COALESCE(d.bill_debit_amount, 0) - COALESCE(d.bill_credit_amount, 0) ELSE 0 END"),
            {codes::kLineSecurityOpening, codes::kLineContribution}};
}
SqlPart copiesPart()
{
    return {QStringLiteral("CASE WHEN d.bill_ac_code = ? AND d.bill_pdt_code IN (?, ?) THEN COALESCE(d.bill_copies, 0) "
                           "ELSE 0 END"),
            {codes::kLineSale, codes::kDaily, codes::kSunday}};
}
} // namespace

void DailyOutstanding::run(const plat::Db& db, const GenerationParams& p, BatchProgress& progress) const
{
    if (!start(db, p, progress)) return;
    const AgentList agents = Agents(p, kDailySale, false);
    // short = ledger - bill, rounded to cents, then to a whole number halves to even
    const QString diff = QStringLiteral("ROUND(COALESCE(l.balance, 0) - COALESCE(l.bill, 0), 2)");
    const QString shortAmount =
        QStringLiteral("CASE WHEN ABS(%1 - TRUNCATE(%1, 0)) = 0.5 THEN 2 * ROUND(%1 / 2, 0) ELSE ROUND(%1, 0) END")
            .arg(diff);
    // One pass over the period's lines gives each agent's bill, security, copies and
    // ledger balance (the ledger counts only lines under a bill header of their unit);
    // the outstanding of the period before its bill then.
    const SqlPart bill = billPart(), security = securityPart(), copies = copiesPart(), ledger = LedgerLineBalance();
    QVariantList b{p.unitCode, plat::dbDate(p.from), plat::dbDate(p.to)};
    b += agents.binds;
    b += bill.binds + security.binds + copies.binds + ledger.binds;
    b << p.unitCode << plat::dbDate(p.from) << plat::dbDate(p.to);
    b << p.unitCode << plat::dbDate(p.from) << plat::dbDate(p.to);
    b << p.unitCode << plat::dbDate(previousTo(p));
    db.exec(QStringLiteral(
                "INSERT INTO circ_dlyoutstanding (%1) SELECT ?, a.agent_code, %2, "
                "COALESCE(l.security, 0) + COALESCE(j.security, 0), COALESCE(l.balance, 0), COALESCE(l.bill, 0), "
                "COALESCE(l.copies, 0), ?, ?, COALESCE(l.bill, 0), COALESCE(v.os_bill_amt, 0) FROM (%3) a "
                "LEFT JOIN (SELECT d.bill_agent_code, SUM(%4) AS bill, SUM(%5) AS security, SUM(%6) AS copies, "
                "  ROUND(SUM(CASE WHEN h.bill_no IS NULL THEN 0 ELSE %7 END), 2) AS balance "
                "  FROM circ_dlybilldetails d LEFT JOIN circ_dlybill h ON h.unit_code = d.unit_code "
                "  AND h.bill_no = d.bill_no WHERE d.unit_code = ? AND d.bill_date BETWEEN ? AND ? "
                "  GROUP BY d.bill_agent_code) l ON l.bill_agent_code = a.agent_code "
                "LEFT JOIN (SELECT je_agent_code, COALESCE(SUM(je_debit_amt), 0) - COALESCE(SUM(je_credit_amt), 0) "
                "  AS security FROM circ_journalentry WHERE unit_code = ? AND je_date BETWEEN ? AND ? AND "
                "  je_aff_sec = 1 AND je_cancel_flag = 0 GROUP BY je_agent_code) j ON j.je_agent_code = a.agent_code "
                "LEFT JOIN (%8) v ON v.os_agent_code = a.agent_code")
                .arg(kColumns.join(u','), shortAmount, agents.sql, bill.sql, security.sql, copies.sql, ledger.sql,
                     kBillBefore),
            b);
    const QString last =
        db.scalar(QStringLiteral("SELECT MAX(agent_code) FROM (%1) a").arg(agents.sql), agents.binds).toString();
    progress.caption(caption(last, progress.total(), progress.total()));
    progress.step(progress.total());
}

} // namespace books
