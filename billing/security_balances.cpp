/*
 * Works out the security held for agents from bill lines, opening amounts, receipts, journals and
 * stored outstanding rows. Small builders describe each source as an AgentSum or AgentFirst, and
 * the public functions run one or several of them and add the results. The variants for one agent,
 * for the whole unit and for tables use the same builders, so a rule changed there reaches them
 * together. In each builder the binds must stand in the order of the question marks in its
 * condition.
 */
#include "billing/security_balances.h"

#include "billing/agent_sums.h"
#include "billing/codes.h"
#include "platform/text.h"

namespace billing {
namespace {
using detail::AgentFirst;
using detail::AgentSum;

// Used on single lines inside the CASE below, so each column is coalesced by itself: a line with a
// null debit still counts its credit.
const QString kLineAmount = QStringLiteral("COALESCE(d.bill_debit_amount, 0) + COALESCE(d.bill_credit_amount, 0)");

// The daily's security lines of a period: each line's debit plus credit, counted in or
// out by its kind.
AgentSum dailySecurityLines(const QDate& from, const QDate& to, const Scope& s)
{
    // Lines of the first four codes count in; a kLineToSecurity line does so only when its
    // bill_rec_no is kHeadToSecurity; kLineFromSecurity lines count out, and other lines add 0. An
    // opening of 500, a contribution of 20 and 100 taken from security give 420. The codes are
    // written into the text, which leaves the binds to the condition alone. The product is kDaily
    // whatever the scope says.
    return {QStringLiteral("circ_dlybilldetails d"), QStringLiteral("d.bill_agent_code"),
            QStringLiteral("COALESCE(SUM(CASE WHEN d.bill_ac_code IN ('%1', '%2', '%3', '%4') "
                           "OR (d.bill_ac_code = '%5' AND d.bill_rec_no = '%6') THEN %8 "
                           "WHEN d.bill_ac_code = '%7' THEN -(%8) ELSE 0 END), 0)")
                .arg(kLineSecurityOpening, kLineContribution, kLineSecurityReceipt, kLineInterest, kLineToSecurity,
                     kHeadToSecurity, kLineFromSecurity, kLineAmount),
            QStringLiteral("d.unit_code = ? AND d.product_code = ? AND d.bill_date BETWEEN ? AND ?"),
            {s.unitCode, kDaily, plat::dbDate(from), plat::dbDate(to)}};
}

AgentSum vdlySecurityLines(const QDate& date, const Scope& s)
{
    // Debits and credits are added, not set off against each other, so a line raises the security
    // whichever column holds its amount. Lines dated `date` stay out.
    return {QStringLiteral("circ_vdlybilldetails d"), QStringLiteral("d.bill_agent_code"),
            QStringLiteral("COALESCE(SUM(d.bill_debit_amount), 0) + COALESCE(SUM(d.bill_credit_amount), 0)"),
            QStringLiteral("d.bill_ac_code IN (?, ?) AND d.unit_code = ? AND d.bill_date < ?"),
            {kLineContribution, kLineSecurityReceipt, s.unitCode, plat::dbDate(date)}};
}

// The opening security of the agent's row of the scope's scheme (one row per code).
AgentFirst openingSecurity(const Scope& s)
{
    return {QStringLiteral("circ_agentdetails"), QStringLiteral("agent_code"), QStringLiteral("agent_sec_op_bal"),
            QStringLiteral("unit_code = ? AND agent_product_code = ? AND agent_scheme_code = ?"),
            {s.unitCode, s.productCode, s.schemeCode}, QStringLiteral("agent_scheme_code"), {}};
}

// The opening security of the agent's first row of another scheme of the product.
AgentFirst otherSchemeOpeningSecurity(const Scope& s)
{
    // The scheme code orders the rows and one is taken per agent, so the lowest other scheme
    // counts. With schemes A, B and C and B in the scope, this reads A's amount.
    return {QStringLiteral("circ_agentdetails"), QStringLiteral("agent_code"), QStringLiteral("agent_sec_op_bal"),
            QStringLiteral("unit_code = ? AND agent_product_code = ? AND agent_scheme_code <> ?"),
            {s.unitCode, s.productCode, s.schemeCode}, QStringLiteral("agent_scheme_code"), {}};
}

// The copies of the sale lines of the agent's Vesper bills before a date, any scheme.
AgentSum billedCopies(const QDate& before, const Scope& s)
{
    return {QStringLiteral("circ_billdetails d JOIN circ_bill h ON h.bill_no = d.bill_no"),
            QStringLiteral("h.bill_agent_code"), QStringLiteral("COALESCE(SUM(d.bill_copies), 0)"),
            QStringLiteral("d.bill_ac_code = ? AND d.bill_date < ? AND h.unit_code = ? "
                           "AND h.bill_product_code = ?"),
            {kLineSale, plat::dbDate(before), s.unitCode, s.productCode}};
}

// Live security receipts of the product in the unit; `dates` is the date condition.
AgentSum securityReceipts(const QString& dates, const QVariantList& dateBinds, const Scope& s, bool ofScheme = false)
{
    // The date condition is appended to the fixed ones, so its binds must follow unit and product,
    // and the scheme's bind comes last. `dates` needs as many question marks as `dateBinds` has
    // entries.
    QString where = QStringLiteral("unit_code = ? AND rec_product_code = ? AND rec_sales_security = 1 "
                                   "AND rec_cancel_flag = 0 AND ") + dates;
    QVariantList binds{s.unitCode, s.productCode};
    binds += dateBinds;
    if (ofScheme) {
        where += QStringLiteral(" AND rec_scheme_code = ?");
        binds << s.schemeCode;
    }
    return {QStringLiteral("circ_receipt"), QStringLiteral("rec_agent_code"),
            QStringLiteral("COALESCE(SUM(rec_total), 0)"), where, binds};
}

// Live journals of the product in the unit that affect the security; `amount` sums
// their debits, credits or both.
AgentSum securityJournals(const QString& amount, const QString& dates, const QVariantList& dateBinds, const Scope& s)
{
    // The same bind order as in securityReceipts: unit and product first, then the dates, because
    // the caller's date condition ends the text.
    QVariantList binds{s.unitCode, s.productCode};
    binds += dateBinds;
    return {QStringLiteral("circ_journalentry"), QStringLiteral("je_agent_code"), amount,
            QStringLiteral("unit_code = ? AND je_product_code = ? AND je_aff_sec = 1 AND je_cancel_flag = 0 AND ") +
                dates,
            binds};
}

const QString kJournalDebits = QStringLiteral("COALESCE(SUM(je_debit_amt), 0)");
const QString kJournalCredits = QStringLiteral("COALESCE(SUM(je_credit_amt), 0)");
// Journal debits raise the security and credits lower it: debits of 200 and credits of 250 change
// it by -50. Each sum is coalesced by itself, so a missing side counts as 0 and does not make the
// difference null.
const QString kJournalNet = QStringLiteral("COALESCE(SUM(je_debit_amt), 0) - COALESCE(SUM(je_credit_amt), 0)");
// The column name replaces %1, and the two question marks take the binds of period(). BETWEEN
// includes both days.
const QString kBetween = QStringLiteral("%1 BETWEEN ? AND ?");

QVariantList period(const QDate& from, const QDate& to) { return {plat::dbDate(from), plat::dbDate(to)}; }

AgentSum receiptsBetween(const QDate& from, const QDate& to, const Scope& s, bool ofScheme = false)
{
    return securityReceipts(kBetween.arg(QStringLiteral("rec_date")), period(from, to), s, ofScheme);
}

AgentSum journalsBetween(const QString& amount, const QDate& from, const QDate& to, const Scope& s)
{
    return securityJournals(amount, kBetween.arg(QStringLiteral("je_date")), period(from, to), s);
}

AgentSum receiptsBefore(const QDate& date, const Scope& s)
{
    return securityReceipts(QStringLiteral("rec_date < ?"), {plat::dbDate(date)}, s);
}

plat::Decimal contribution(const plat::Decimal& percentage, const plat::Decimal& copies)
{
    // Five percent on 1000 copies gives 5 * 2 * 1000 / 100 = 100. The result is not rounded here.
    return percentage * 2 * copies / 100;
}

// The unit's latest outstanding period that starts before a date: its greatest from
// and to dates (of any agent and scheme); none when the unit has no such rows.
std::optional<std::pair<QDate, QDate>> latestOutstanding(const QDate& date, const Scope& s, const plat::Db& db)
{
    const plat::Rows rows = db.query(QStringLiteral("SELECT MAX(os_from_date), MAX(os_to_date) FROM circ_outstanding "
                                                    "WHERE os_from_date < ? AND unit_code = ?"),
                                     {plat::dbDate(date), s.unitCode});
    // The aggregates return one row even when nothing matches, holding nulls, so the null test is
    // what tells that the unit has no earlier period.
    if (rows.empty() || rows[0].isNull(0)) return std::nullopt;
    return std::make_pair(rows[0].date(0), rows[0].date(1));
}

AgentFirst outstandingRow(const std::pair<QDate, QDate>& dates, const Scope& s)
{
    // The scheme only orders the rows and is no condition: the row of the scope's scheme sorts
    // first because the comparison is false for it, and an agent without one is still found
    // through its lowest other scheme.
    return {QStringLiteral("circ_outstanding"), QStringLiteral("os_agent_code"), QStringLiteral("os_sec_bal"),
            QStringLiteral("os_from_date = ? AND os_to_date = ? AND unit_code = ?"),
            {plat::dbDate(dates.first), plat::dbDate(dates.second), s.unitCode},
            QStringLiteral("os_agent_scheme_code <> ?, os_agent_scheme_code"), {s.schemeCode}};
}

AgentSum journalsBefore(const QDate& date, const Scope& s)
{
    // Strictly before the date, for the outstanding security; journalsUpTo includes the day itself
    // and serves the Vesper balance. Swapping them would move one day's journals in or out.
    return securityJournals(kJournalNet, QStringLiteral("je_date < ?"), {plat::dbDate(date)}, s);
}

AgentSum journalsUpTo(const QDate& date, const Scope& s)
{
    return securityJournals(kJournalNet, QStringLiteral("je_date <= ?"), {plat::dbDate(date)}, s);
}

AgentFirst interestLine(const QDate& from, const QDate& to, const Scope& s)
{
    // The key is the bill number where the other builders put an agent code, so results are looked
    // up by bill. The header is joined for its bill_date, which decides the period, and the order
    // picks the line with the lowest bill_slno, then bill_trans_id.
    return {QStringLiteral("circ_dlybilldetails d "
                           "JOIN circ_dlybill h ON h.unit_code = d.unit_code AND h.bill_no = d.bill_no"),
            QStringLiteral("d.bill_no"), QStringLiteral("d.bill_credit_amount"),
            QStringLiteral("d.unit_code = ? AND d.bill_ac_code = ? AND h.bill_date BETWEEN ? AND ?"),
            {s.unitCode, kLineInterest, plat::dbDate(from), plat::dbDate(to)},
            QStringLiteral("d.bill_slno, d.bill_trans_id"), {}};
}
} // namespace

// ---- the daily

plat::Decimal GetSecurityTotal(const QString& agentCode, const QDate& from, const QDate& to, const Scope& scope,
                               const plat::Db& db)
{
    // The rounding comes after the whole sum, and SecurityTotals does the same for each agent, so
    // both give the same figure.
    return detail::sumForAgent(db, dailySecurityLines(from, to, scope), agentCode).round(2);
}

AgentAmounts SecurityTotals(const QDate& from, const QDate& to, const Scope& scope, const plat::Db& db)
{
    return detail::sumsByAgent(db, dailySecurityLines(from, to, scope)).mapped([](const plat::Decimal& d) {
        return d.round(2);
    });
}

// ---- the second daily

plat::Decimal GetBillSecurityBalance(const QString& agentCode, const QDate& date, const Scope& scope,
                                     const plat::Db& db)
{
    return detail::sumForAgent(db, vdlySecurityLines(date, scope), agentCode);
}

AgentAmounts BillSecurityBalances(const QDate& date, const Scope& scope, const plat::Db& db)
{
    return detail::sumsByAgent(db, vdlySecurityLines(date, scope));
}

// ---- the Vesper paper

plat::Decimal GetSecurityBalance(const QString& agentCode, const QDate& billDate, const QDate& journalDate,
                                 const plat::Decimal& percentage, const Scope& scope, const plat::Db& db)
{
    // Two dates apply: copies and receipts count before `billDate`, journals up to and including
    // `journalDate`. With 500 and 200 as opening amounts, 1000 copies at 5 percent, receipts of
    // 300 and net journals of -50, the balance is 500 + 200 + 100 + 300 - 50 = 1050.
    return detail::firstForAgent(db, openingSecurity(scope), agentCode).value_or(0) +
           detail::firstForAgent(db, otherSchemeOpeningSecurity(scope), agentCode).value_or(0) +
           contribution(percentage, detail::sumForAgent(db, billedCopies(billDate, scope), agentCode)) +
           detail::sumForAgent(db, receiptsBefore(billDate, scope), agentCode) +
           detail::sumForAgent(db, journalsUpTo(journalDate, scope), agentCode);
}

AgentAmounts SecurityBalances(const QDate& billDate, const QDate& journalDate, const AgentAmounts& percentages,
                              const Scope& scope, const plat::Db& db)
{
    AgentAmounts out = detail::firstByAgent(db, openingSecurity(scope));
    out += detail::firstByAgent(db, otherSchemeOpeningSecurity(scope));
    const AgentAmounts copies = detail::sumsByAgent(db, billedCopies(billDate, scope));
    // The contribution needs each agent's own percentage, so it is worked out agent by agent and
    // cannot be merged like the other sums. Agents without billed copies are not visited, as their
    // contribution would be 0.
    for (const QString& agent : copies.agents())
        out.add(agent, contribution(percentages.value(agent), copies.value(agent)));
    out += detail::sumsByAgent(db, receiptsBefore(billDate, scope));
    out += detail::sumsByAgent(db, journalsUpTo(journalDate, scope));
    return out;
}

AgentAmounts SecurityPercentages(const Scope& scope, const plat::Db& db)
{
    AgentFirst f = openingSecurity(scope);
    // Only the value column is swapped. Conditions and order stay, so the percentage comes from
    // the same agent row as the opening security.
    f.value = QStringLiteral("agent_sec_deposit");
    return detail::firstByAgent(db, f);
}

plat::Decimal GetOutstandingSecurity(const QString& agentCode, const QDate& date, const Scope& scope,
                                     const plat::Db& db)
{
    // Whether the unit has an earlier outstanding period decides the source for every agent. Once
    // there is one, an agent without a row in it gets 0 and does not fall back to the opening
    // security and journals.
    if (const auto latest = latestOutstanding(date, scope, db))
        return detail::firstForAgent(db, outstandingRow(*latest, scope), agentCode).value_or(0);
    return detail::firstForAgent(db, openingSecurity(scope), agentCode).value_or(0) +
           detail::sumForAgent(db, journalsBefore(date, scope), agentCode);
}

AgentAmounts OutstandingSecurities(const QDate& date, const Scope& scope, const plat::Db& db)
{
    if (const auto latest = latestOutstanding(date, scope, db))
        return detail::firstByAgent(db, outstandingRow(*latest, scope));
    AgentAmounts out = detail::firstByAgent(db, openingSecurity(scope));
    out += detail::sumsByAgent(db, journalsBefore(date, scope));
    return out;
}

AgentTables OutstandingSecurityTables(const QDate& date, const Scope& scope, const plat::Db& db)
{
    // The database is needed although only tables are returned, because the latest period must be
    // known before the source can be chosen. Without a period the figure is spread over two
    // tables, whose values have to be added.
    if (const auto latest = latestOutstanding(date, scope, db)) return {detail::firstTable(outstandingRow(*latest, scope))};
    return {detail::firstTable(openingSecurity(scope)), detail::sumsTable(journalsBefore(date, scope))};
}

plat::Decimal GetSecurityReceipts(const QString& agentCode, const QDate& from, const QDate& to, const Scope& scope,
                                  const plat::Db& db)
{
    // Journal debits count as money received, while the credits are left to GetSecurityDeductions.
    // Receipts of 300, debits of 50 and credits of 80 give 350 here and 80 there, a net change of
    // 270.
    return detail::sumForAgent(db, receiptsBetween(from, to, scope), agentCode) +
           detail::sumForAgent(db, journalsBetween(kJournalDebits, from, to, scope), agentCode);
}

AgentAmounts SecurityReceipts(const QDate& from, const QDate& to, const Scope& scope, const plat::Db& db)
{
    AgentAmounts out = detail::sumsByAgent(db, receiptsBetween(from, to, scope));
    out += detail::sumsByAgent(db, journalsBetween(kJournalDebits, from, to, scope));
    return out;
}

plat::Decimal GetSecurityDeductions(const QString& agentCode, const QDate& from, const QDate& to, const Scope& scope,
                                    const plat::Db& db)
{
    return detail::sumForAgent(db, journalsBetween(kJournalCredits, from, to, scope), agentCode);
}

AgentTable SecurityDeductionsTable(const QDate& from, const QDate& to, const Scope& scope)
{
    return detail::sumsTable(journalsBetween(kJournalCredits, from, to, scope));
}

AgentAmounts SecurityDeductions(const QDate& from, const QDate& to, const Scope& scope, const plat::Db& db)
{
    return detail::sumsByAgent(db, journalsBetween(kJournalCredits, from, to, scope));
}

plat::Decimal GetSchemeSecurityReceipts(const QString& agentCode, const QDate& from, const QDate& to,
                                        const Scope& scope, const plat::Db& db)
{
    // The last argument limits the receipts to the scope's scheme. Journals take no part here,
    // unlike in GetSecurityReceipts.
    return detail::sumForAgent(db, receiptsBetween(from, to, scope, true), agentCode);
}

AgentTable SchemeSecurityReceiptsTable(const QDate& from, const QDate& to, const Scope& scope)
{
    return detail::sumsTable(receiptsBetween(from, to, scope, true));
}

AgentAmounts SchemeSecurityReceipts(const QDate& from, const QDate& to, const Scope& scope, const plat::Db& db)
{
    return detail::sumsByAgent(db, receiptsBetween(from, to, scope, true));
}

// ---- interest on security of a daily bill

plat::Decimal GetInsuranceSecurityCredit(const QString& billNo, const Scope& scope, const plat::Db& db)
{
    // The builder is called for its key, value and order alone. Source, condition and binds are
    // then replaced together, which drops the empty dates and the header join that served them;
    // changing one of the three without the others would leave question marks and binds out of
    // step.
    AgentFirst f = interestLine({}, {}, scope);
    f.from = QStringLiteral("circ_dlybilldetails d");
    f.where = QStringLiteral("d.unit_code = ? AND d.bill_ac_code = ?");
    f.binds = {scope.unitCode, kLineInterest};
    return detail::firstForAgent(db, f, billNo).value_or(0);
}

AgentAmounts InsuranceSecurityCredits(const QDate& from, const QDate& to, const Scope& scope, const plat::Db& db)
{
    // The amounts are keyed by bill number, not by agent code, so a caller has to look them up by
    // bill.
    return detail::firstByAgent(db, interestLine(from, to, scope));
}

} // namespace billing
