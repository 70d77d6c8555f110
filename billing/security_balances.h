#pragma once
// An agent's security deposit as at a date: positive when the department holds a
// deposit for the agent.
//
// A deposit starts from the agent's opening security (agent_sec_op_bal) and grows by
// the contributions charged with the bills, security receipts (receipts with
// rec_sales_security 1), interest on security and transfers to security; transfers
// from security reduce it; journals that affect the security (je_aff_sec 1) add their
// debit and deduct their credit. Each product keeps it its own way:
//   - the daily carries it on its monthly bill lines (GetSecurityTotal);
//   - the second daily carries contributions and security receipts on its weekly bill
//     lines (GetBillSecurityBalance);
//   - the Vesper paper keeps no security lines: GetSecurityBalance works the deposit
//     out from the copies billed, GetOutstandingSecurity carries it over from the
//     unit's last outstanding, and the period procedures give its movements.
//
// They only read; a database error reaches the caller; a missing row, an empty sum and
// a null value count as 0. Cancelled receipts and journals never count. Each comes
// per agent and set-wise over every agent of the unit, with the same figures
// (billing/agent_values.h). Every read keeps to the scope's unit.
#include <QDate>
#include <QString>

#include "billing/agent_values.h"
#include "platform/db.h"

namespace billing {

/// The daily's security at the end of a period (the bill run passes the previous
/// month): over the agent's daily bill lines of the unit dated from `from` to `to`
/// (both included), debit plus credit of the security opening, contribution, security
/// receipt and interest lines and of the transfers to security (head "JE00005"), less
/// the transfers from security; rounded to two decimals.
plat::Decimal GetSecurityTotal(const QString& agentCode, const QDate& from, const QDate& to,
                               const Scope& scope, const plat::Db& db);
AgentAmounts SecurityTotals(const QDate& from, const QDate& to, const Scope& scope,
                            const plat::Db& db);

/// The second daily's security before `date`: debit plus credit of every earlier
/// contribution ("SC") and security receipt ("SRCPT") line of the agent in the unit.
/// The bills' own security opening lines are not read.
plat::Decimal GetBillSecurityBalance(const QString& agentCode, const QDate& date, const Scope& scope,
                                     const plat::Db& db);
AgentAmounts BillSecurityBalances(const QDate& date, const Scope& scope, const plat::Db& db);

/// The Vesper paper's security as its bills show it (callers pass the period's first
/// day as `billDate`, its last day as `journalDate` and the agent's agent_sec_deposit
/// as `percentage`), unrounded; the sum of
///   1. the opening security of the agent's row of the scope's scheme;
///   2. the opening security of its first row of another scheme of the product (in
///      scheme code order);
///   3. percentage x 2 x the copies of the sale lines of its Vesper bills before
///      `billDate` / 100 (every copy counts at 2.00, whatever its rate);
///   4. its security receipts of the product before `billDate`;
///   5. debits less credits of its security journals of the product up to and
///      including `journalDate`.
plat::Decimal GetSecurityBalance(const QString& agentCode, const QDate& billDate, const QDate& journalDate,
                                 const plat::Decimal& percentage, const Scope& scope,
                                 const plat::Db& db);
/// The same for every agent; each agent's percentage comes from `percentages` (an
/// agent missing there counts 0 for step 3).
AgentAmounts SecurityBalances(const QDate& billDate, const QDate& journalDate, const AgentAmounts& percentages,
                              const Scope& scope, const plat::Db& db);
/// agent_sec_deposit of every agent row of the scope's scheme (the percentages the
/// Vesper bills pass to GetSecurityBalance).
AgentAmounts SecurityPercentages(const Scope& scope, const plat::Db& db);

/// The Vesper paper's security carried over from the unit's latest outstanding that
/// starts before `date` (the greatest from and to dates of any of the unit's rows):
/// the agent's os_sec_bal there (its row of the scope's scheme first, else of the
/// lowest scheme code; 0 without a row). When the unit has no outstanding before the
/// date: the agent's opening security (its row of the product and scheme) plus debits
/// less credits of its security journals of the product before the date.
plat::Decimal GetOutstandingSecurity(const QString& agentCode, const QDate& date, const Scope& scope,
                                     const plat::Db& db);
AgentAmounts OutstandingSecurities(const QDate& date, const Scope& scope, const plat::Db& db);
/// (Finds the unit's latest outstanding period at once; the tables read the rest.)
AgentTables OutstandingSecurityTables(const QDate& date, const Scope& scope, const plat::Db& db);

/// Security receipts plus security journal debits of the product from `from` to `to`.
plat::Decimal GetSecurityReceipts(const QString& agentCode, const QDate& from, const QDate& to,
                                  const Scope& scope, const plat::Db& db);
AgentAmounts SecurityReceipts(const QDate& from, const QDate& to, const Scope& scope,
                              const plat::Db& db);

/// Security journal credits of the product from `from` to `to`.
plat::Decimal GetSecurityDeductions(const QString& agentCode, const QDate& from, const QDate& to,
                                    const Scope& scope, const plat::Db& db);
AgentTable SecurityDeductionsTable(const QDate& from, const QDate& to, const Scope& scope);
AgentAmounts SecurityDeductions(const QDate& from, const QDate& to, const Scope& scope,
                                const plat::Db& db);

/// Security receipts of the product and the scope's scheme from `from` to `to`.
plat::Decimal GetSchemeSecurityReceipts(const QString& agentCode, const QDate& from, const QDate& to,
                                        const Scope& scope, const plat::Db& db);
AgentTable SchemeSecurityReceiptsTable(const QDate& from, const QDate& to, const Scope& scope);
AgentAmounts SchemeSecurityReceipts(const QDate& from, const QDate& to, const Scope& scope,
                                    const plat::Db& db);

/// The interest on security credited on one daily bill of the unit: the credit of its
/// first "INSEC" line; 0 when it has none.
plat::Decimal GetInsuranceSecurityCredit(const QString& billNo, const Scope& scope,
                                         const plat::Db& db);
/// The same for every daily bill of the unit dated from `from` to `to`, looked up by
/// bill number (AgentAmounts matches it as it matches an agent code).
AgentAmounts InsuranceSecurityCredits(const QDate& from, const QDate& to, const Scope& scope,
                                                       const plat::Db& db);

} // namespace billing
