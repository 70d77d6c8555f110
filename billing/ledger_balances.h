#pragma once
// An agent's ledger balance (the bill account: what the agent owes for copies, less what
// it paid) as at a date: debits minus credits, positive when the agent owes.
//
//   - the Vesper paper ("VSP") and the second daily ("VDLY") work the balance before a
//     date out of the agent's opening balance and the lines of its earlier weekly bills
//     (GetOpeningBalance);
//   - the daily ("DLY") keeps each month's closing balance in the trial balance, which
//     gives the next month its opening (GetTrialBalanceAmount);
//   - the calendar lines of the daily's bills make an account of their own
//     (GetCalendarBalance).
//
// They only read: nothing is written, shown or kept. A database error reaches the
// caller. A missing row, an empty sum and a null value count as 0. Each comes per agent
// and set-wise over every agent of the unit (billing/agent_values.h), with the same
// figures.
#include <QDate>
#include <QHash>
#include <QString>

#include "billing/agent_values.h"
#include "platform/db.h"

namespace billing {

/// The balance of a Vesper or second-daily agent before `date` (that day's lines left
/// out), unrounded:
///   "VSP": the agent's opening balances (agent_op_bal of its rows of the unit and
///          product, all schemes together) plus debits minus credits of every line of
///          its earlier Vesper bills of the unit and product;
///   "VDLY": debits minus credits of the lines of its earlier second-daily bills of the
///          unit and product, leaving out the bills' own opening, security opening and
///          security receipt lines; the agent's opening balance takes no part;
///   any other product: 0 (the daily reads its trial balance).
plat::Decimal GetOpeningBalance(const QString& agentCode, const QDate& date, const Scope& scope,
                                const plat::Db& db);
AgentAmounts OpeningBalances(const QDate& date, const Scope& scope, const plat::Db& db);
AgentTables OpeningBalanceTables(const QDate& date, const Scope& scope);

/// A daily agent's closing balance of one month as the trial balance of the unit keeps
/// it (the month's first and last day; the next month's opening): debit plus credit of
/// its row (a balance in credit stands negative in the credit column), rounded to two
/// decimals; 0 without a row. Only the unit is a condition; were there rows of two
/// products for one code, the daily's row counts first.
plat::Decimal GetTrialBalanceAmount(const QString& agentCode, const QDate& from, const QDate& to,
                                    const Scope& scope, const plat::Db& db);
AgentAmounts TrialBalanceAmounts(const QDate& from, const QDate& to, const Scope& scope,
                                 const plat::Db& db);

/// The balance of an agent's calendar lines ("CLNDR") of `unitCode` before `date`
/// (debits minus credits), unrounded. The unit is the one passed, not the current one
/// (the calendar outstanding reads a unit chosen on its screen).
plat::Decimal GetCalendarBalance(const QString& agentCode, const QDate& date, const QString& unitCode,
                                 const plat::Db& db);
AgentAmounts CalendarBalances(const QDate& date, const QString& unitCode, const plat::Db& db);

/// One agent's balance on the daily's sales ledger over the bill lines of `unitCode`
/// dated `first` to `last` (both included): debits less credits plus the security
/// contribution of the sale lines, positive when the agent owes; 0 without a line.
plat::Decimal GetAgentBalanceAsOn(const plat::Db& db, const QString& unitCode, const QString& agentCode,
                                  const QDate& first, const QDate& last);
/// The same figure for every agent of the unit with a line in the range (or for
/// `agentCode` alone when given), read in one query; keyed by plat::matchKey of the code.
QHash<QString, plat::Decimal> AgentBalancesAsOn(const plat::Db& db, const QString& unitCode, const QDate& first,
                                                const QDate& last, const QString& agentCode = {});

} // namespace billing
