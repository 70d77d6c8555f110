/*
 * Works out what agents owe by describing each sum or row lookup once, as an AgentSum or
 * AgentFirst, and handing it to the helpers of billing/agent_sums.h. The functions for one agent,
 * for the whole unit and for tables share these descriptions, so a changed condition reaches them
 * together and their figures stay alike. The daily's balance over a date range takes another path:
 * its bill lines are read and LedgerWalk sorts their amounts into debits, credits and security by
 * line type. No state is kept between calls.
 */
#include "billing/ledger_balances.h"

#include <QHash>

#include "billing/agent_sums.h"
#include "billing/codes.h"
#include "platform/text.h"

namespace billing {
namespace {
using plat::Decimal;
using detail::AgentFirst;
using detail::AgentSum;

// Each SUM has its own COALESCE because SUM gives null over no rows or over nulls alone, and a
// null in either term would turn the whole difference null. Debits of 300 with every credit null
// thus give 300.
const QString kDebitsLessCredits =
    QStringLiteral("COALESCE(SUM(d.bill_debit_amount), 0) - COALESCE(SUM(d.bill_credit_amount), 0)");

// "VSP": the opening balances of the agent's rows of the unit and product.
AgentSum vesperOpening(const Scope& s)
{
    return {QStringLiteral("circ_agentdetails"), QStringLiteral("agent_code"),
            QStringLiteral("COALESCE(SUM(agent_op_bal), 0)"),
            QStringLiteral("unit_code = ? AND agent_product_code = ?"), {s.unitCode, s.productCode}};
}

// "VSP": every line of the agent's earlier Vesper bills (a line joins its header on the
// bill number alone, which is unique over all units).
AgentSum vesperBills(const QDate& date, const Scope& s)
{
    // The binds follow the question marks from left to right: date, unit, product. The date is
    // tested on the line d, the unit and product on the header h.
    return {QStringLiteral("circ_billdetails d JOIN circ_bill h ON h.bill_no = d.bill_no"),
            QStringLiteral("h.bill_agent_code"), kDebitsLessCredits,
            QStringLiteral("d.bill_date < ? AND h.unit_code = ? AND h.bill_product_code = ?"),
            {plat::dbDate(date), s.unitCode, s.productCode}};
}

// "VDLY": the lines of the agent's earlier second-daily bills but their balance lines.
AgentSum vdlyBills(const QDate& date, const Scope& s)
{
    // The three excluded codes fill the last three question marks, so the NOT IN list and the
    // binds must grow together if another code is to be left out.
    return {QStringLiteral("circ_vdlybilldetails d JOIN circ_vdlybill h ON h.bill_no = d.bill_no"),
            QStringLiteral("h.bill_agent_code"), kDebitsLessCredits,
            QStringLiteral("d.bill_date < ? AND h.unit_code = ? AND h.bill_product_code = ? "
                           "AND d.bill_ac_code NOT IN (?, ?, ?)"),
            {plat::dbDate(date), s.unitCode, s.productCode, kLineSecurityOpening, kLineSecurityReceipt, kLineOpening}};
}

AgentFirst trialBalanceRow(const QDate& from, const QDate& to, const Scope& s)
{
    // The order text starts with a comparison: it is false for the daily's row, and false sorts
    // before true, so that row comes first and the others follow by product code. The bind for the
    // order stands in a list of its own, after the condition's binds.
    return {QStringLiteral("circ_trialbalance"), QStringLiteral("tb_agent_code"),
            QStringLiteral("COALESCE(tb_debit_amount, 0) + COALESCE(tb_credit_amount, 0)"),
            QStringLiteral("tb_from_date = ? AND tb_to_date = ? AND unit_code = ?"),
            {plat::dbDate(from), plat::dbDate(to), s.unitCode},
            QStringLiteral("tb_product_code <> ?, tb_product_code"), {kDaily}};
}

AgentSum calendarLines(const QDate& date, const QString& unitCode)
{
    return {QStringLiteral("circ_calbilldetails d"), QStringLiteral("d.bill_agent_code"), kDebitsLessCredits,
            QStringLiteral("d.bill_date < ? AND d.unit_code = ? AND d.product_code = ?"),
            {plat::dbDate(date), unitCode, kCalendar}};
}
} // namespace

plat::Decimal GetOpeningBalance(const QString& agentCode, const QDate& date, const Scope& scope, const plat::Db& db)
{
    // The opening balance carries no date condition, so it counts in full whatever `date` is. An
    // opening of 500 and earlier lines with debits of 300 and credits of 450 give 350.
    if (scope.productCode == kVesper)
        return detail::sumForAgent(db, vesperOpening(scope), agentCode) +
               detail::sumForAgent(db, vesperBills(date, scope), agentCode);
    if (scope.productCode == kSecondDaily) return detail::sumForAgent(db, vdlyBills(date, scope), agentCode);
    return 0;
}

AgentAmounts OpeningBalances(const QDate& date, const Scope& scope, const plat::Db& db)
{
    if (scope.productCode == kVesper) {
        AgentAmounts out = detail::sumsByAgent(db, vesperOpening(scope));
        out += detail::sumsByAgent(db, vesperBills(date, scope));
        return out;
    }
    if (scope.productCode == kSecondDaily) return detail::sumsByAgent(db, vdlyBills(date, scope));
    return {};
}

AgentTables OpeningBalanceTables(const QDate& date, const Scope& scope)
{
    // No database is needed here, as the descriptions are only wrapped as tables. The Vesper
    // balance is spread over two of them, so an agent's values from both must be added to get the
    // figure of OpeningBalances.
    if (scope.productCode == kVesper)
        return {detail::sumsTable(vesperOpening(scope)), detail::sumsTable(vesperBills(date, scope))};
    if (scope.productCode == kSecondDaily) return {detail::sumsTable(vdlyBills(date, scope))};
    return {};
}

plat::Decimal GetTrialBalanceAmount(const QString& agentCode, const QDate& from, const QDate& to, const Scope& scope,
                                    const plat::Db& db)
{
    return detail::firstForAgent(db, trialBalanceRow(from, to, scope), agentCode).value_or(0).round(2);
}

AgentAmounts TrialBalanceAmounts(const QDate& from, const QDate& to, const Scope& scope, const plat::Db& db)
{
    return detail::firstByAgent(db, trialBalanceRow(from, to, scope)).mapped([](const Decimal& d) {
        return d.round(2);
    });
}

plat::Decimal GetCalendarBalance(const QString& agentCode, const QDate& date, const QString& unitCode,
                                 const plat::Db& db)
{
    return detail::sumForAgent(db, calendarLines(date, unitCode), agentCode);
}

AgentAmounts CalendarBalances(const QDate& date, const QString& unitCode, const plat::Db& db)
{
    return detail::sumsByAgent(db, calendarLines(date, unitCode));
}

namespace {

Decimal cents(const Decimal& d) { return d.round(2); }

/// The walk over one agent's daily bill lines, in date and line order.
class LedgerWalk {
public:
    // Amounts are rounded to cents before they are added. The line type alone picks the total an
    // amount goes to, and a line of an unlisted type changes nothing.
    void add(const plat::Row& r)
    {
        const int type = r.toInt(QStringLiteral("bill_type"));
        const Decimal debit = cents(r.dec(QStringLiteral("bill_debit_amount")));
        const Decimal credit = cents(r.dec(QStringLiteral("bill_credit_amount")));
        switch (type) {
        case 0:  // the opening balance; a credit balance is stored negative
            if (r.text(QStringLiteral("bill_ac_code")).compare(kLineOpening, Qt::CaseInsensitive) != 0) break;
            // Subtracting the negative credit makes credit_ grow: a stored credit of -50 raises
            // credit_ by 50 and so lowers the balance by 50.
            if (debit.sign() > 0)
                debit_ += debit;
            else
                credit_ -= credit;
            break;
        case 1:  // a day's sale and the security it carries
            // A sale line without copies adds neither its debit nor any security.
            if (r.toLong(QStringLiteral("bill_copies")) > 0) {
                debit_ += debit;
                // Rounding after every line keeps the total equal to a sum of cents: three lines
                // of 100.25 at 5 percent add 5.01 each, 15.03 in all, where rounding once at the
                // end would give 15.04.
                security_ = (security_ + debit * r.dec(QStringLiteral("bill_sec_per")) / Decimal(100)).round(2);
            }
            break;
        case 2:  // a receipt
            credit_ += credit;
            break;
        case 3:  // a journal or a transfer to security
            // The debit takes precedence: a line with both columns filled counts its debit only,
            // and the credit is read when the debit is zero or negative.
            if (debit.sign() > 0)
                debit_ += debit;
            else
                credit_ += credit;
            break;
        case 7:  // a transfer from security
            if (credit.sign() > 0) credit_ += credit;
            break;
        default:  // interest, security lines, security receipts, the bonus journal
            break;
        }
    }
    // Security is added to what the agent owes: debits of 1000, credits of 400 and security of 50
    // give 650.
    Decimal balance() const { return debit_.round(2) - credit_.round(2) + security_; }

private:
    Decimal debit_, credit_, security_;
};

const QString kLineColumns = QStringLiteral(
    "l.bill_agent_code, l.bill_type, l.bill_ac_code, l.bill_debit_amount, l.bill_credit_amount, l.bill_copies, "
    "l.bill_sec_per");

} // namespace

Decimal GetAgentBalanceAsOn(const plat::Db& db, const QString& unitCode, const QString& agentCode, const QDate& first,
                            const QDate& last)
{
    const plat::Rows lines = db.query(
        QStringLiteral("SELECT ") + kLineColumns +
            QStringLiteral(" FROM circ_dlybilldetails l JOIN circ_dlybill b ON b.bill_no = l.bill_no "
                           "WHERE l.bill_agent_code = ? AND l.bill_date >= ? AND l.bill_date <= ? AND l.unit_code = ? "
                           "ORDER BY l.bill_date, l.bill_slno"),
        {agentCode, plat::dbDate(first), plat::dbDate(last), unitCode});
    LedgerWalk walk;
    for (const plat::Row& r : lines) walk.add(r);
    return walk.balance();
}

QHash<QString, Decimal> AgentBalancesAsOn(const plat::Db& db, const QString& unitCode, const QDate& first,
                                          const QDate& last, const QString& agentCode)
{
    QString sql = QStringLiteral("SELECT ") + kLineColumns +
                  QStringLiteral(" FROM circ_dlybilldetails l JOIN circ_dlybill b ON b.bill_no = l.bill_no "
                                 "AND b.unit_code = l.unit_code "
                                 "WHERE l.unit_code = ? AND l.bill_date >= ? AND l.bill_date <= ?");
    // The binds must keep the order in which the conditions are written: unit, first day, last
    // day, then the agent code if one is given.
    QVariantList binds{unitCode, plat::dbDate(first), plat::dbDate(last)};
    if (!agentCode.isEmpty()) {
        sql += QStringLiteral(" AND l.bill_agent_code = ?");
        binds << agentCode;
    }
    const plat::Rows lines =
        db.query(sql + QStringLiteral(" ORDER BY l.bill_agent_code, l.bill_date, l.bill_slno"), binds);
    // Codes are compared as the database compares them.
    QHash<QString, LedgerWalk> walks;
    // The index operator starts an empty walk at the first line of a code, and spellings with the
    // same match key share one walk. An agent without lines gets no entry, where
    // GetAgentBalanceAsOn gives 0.
    for (const plat::Row& r : lines) walks[plat::matchKey(r.text(QStringLiteral("bill_agent_code")))].add(r);
    QHash<QString, Decimal> out;
    for (auto it = walks.cbegin(); it != walks.cend(); ++it) out.insert(it.key(), it.value().balance());
    return out;
}

} // namespace billing
