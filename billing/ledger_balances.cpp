#include "billing/ledger_balances.h"

#include "billing/agent_sums.h"
#include "billing/codes.h"
#include "platform/text.h"

namespace billing {
namespace {
using plat::Decimal;
using detail::AgentFirst;
using detail::AgentSum;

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
    return {QStringLiteral("circ_billdetails d JOIN circ_bill h ON h.bill_no = d.bill_no"),
            QStringLiteral("h.bill_agent_code"), kDebitsLessCredits,
            QStringLiteral("d.bill_date < ? AND h.unit_code = ? AND h.bill_product_code = ?"),
            {plat::dbDate(date), s.unitCode, s.productCode}};
}

// "VDLY": the lines of the agent's earlier second-daily bills but their balance lines.
AgentSum vdlyBills(const QDate& date, const Scope& s)
{
    return {QStringLiteral("circ_vdlybilldetails d JOIN circ_vdlybill h ON h.bill_no = d.bill_no"),
            QStringLiteral("h.bill_agent_code"), kDebitsLessCredits,
            QStringLiteral("d.bill_date < ? AND h.unit_code = ? AND h.bill_product_code = ? "
                           "AND d.bill_ac_code NOT IN ('SOPBAL', 'SRCPT', 'OPBAL')"),
            {plat::dbDate(date), s.unitCode, s.productCode}};
}

AgentFirst trialBalanceRow(const QDate& from, const QDate& to, const Scope& s)
{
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

} // namespace billing
