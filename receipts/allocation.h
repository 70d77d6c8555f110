#pragma once
// Matching money paid against what an agent owes.
//
// Model. An agent's open debits are the lines of its daily bills (kind 'B', named by
// bill_trans_id) and its debit journals (kind 'D', named by je_code) that are not yet
// flagged settled. Each is listed with its unsettled amount: its amount less the live
// (uncancelled) adjustments that name it on either side of circ_adjustbill. Every
// debit carries the priority of its product; a product without a priority row is not
// listed, and a priority of 0 or above the highest is never served.
//
// Allocation gives a credit (a receipt, a post-dated cheque) over the list: priority 1
// first, within a priority in list order; an item that can take the whole rest takes
// it and ends the walk, any other takes its unsettled amount. A security deposit, and
// an amount of zero or less, is not allocated.
//
// Saving writes one adjustment per remitted item, naming the credit 'R' and its
// number on the entry side, and flags the debit settled when its remit equals its
// unsettled amount. Cancelling a credit cancels every adjustment naming it on either
// side and reopens the debits those adjustments named; their unsettled amounts are
// worked out again from the live rows the next time they are listed.
//
// Matching by hand (bill adjustment) pairs one item with items of the other side:
// the open debits as above but listed by their own rules (every product, whatever its
// priority; hidden rows for users whose user type is set), and the open credits:
// receipts of sales money (kind 'R', rec_no) and credit journals (kind 'C', je_code),
// of every product but "VSP", not yet flagged settled, with their unsettled amounts
// worked out the same way. Either side may stand on the entry side of its rows.
//
// Two workstations. Every save and cancellation that writes or undoes adjustments of a
// unit takes the unit's adjustment series row first (LockAdjustments), so that they
// run one after another in a unit and meet it before any other row: none can wait for
// another in the opposite order. A save then locks the rows it changes, on their own
// tables (the debits and credits it lists; the product and head names beside them are
// read without a lock), and reads the adjustments it works out the unsettled amounts
// from with locking reads, which see what was committed last, whatever the
// transaction read before. A cancellation locks the credit, then the adjustments that
// name it, then the debits it reopens.
//
// Everything reads and writes the rows of the scope's unit only (receipts/money_scope.h);
// nothing here reads the login context. Nothing here opens a transaction or shows a
// message: the callers save inside their own transaction (holding the agent lock), and
// database errors are thrown (plat::DbError).
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "platform/db.h"
#include "platform/decimal.h"
#include "receipts/money_scope.h"

namespace receipts {

struct OpenDebit {
    QChar kind;                     ///< 'B' bill line, 'D' debit journal
    QString id;                     ///< bill_trans_id or je_code
    QDate date;                     ///< bill_date or je_date
    QString product;                ///< the line's or journal's product
    QString description;            ///< the bill number, or the journal head's name
    plat::Decimal amount;           ///< the debit's own amount
    plat::Decimal unsettled;        ///< amount less its live adjustments
    int priority = 0;               ///< its product's priority
    std::optional<plat::Decimal> remit;  ///< what the allocation gives it (none: nothing)
    /// A receipt transferred from a post-dated cheque: the cheque's number, which the
    /// adjustments made when the cheque was entered still name ("" otherwise).
    QString chequeNo = {};
};

/// A credit of the matching lists has the same shape: kind 'R' or 'C', rec_no or
/// je_code, rec_date or je_date, the pay type's text ("Cash", "Cheque") or the head's
/// name, rec_total or je_credit_amt.
using OpenCredit = OpenDebit;

struct OpenDebits {
    std::vector<OpenDebit> items;
    int highestPriority = 0;  ///< the largest product priority (0 when none has one)
};

/// Whose rules a list of open items follows.
enum class OpenItemsFor {
    Allocation,        ///< a receipt's allocation: priced products only, flagged rows never
    ChequeAllocation,  ///< a post-dated cheque's: priced products only, flagged rows for users whose type is set
    Matching,          ///< bill adjustment: every product, flagged rows for users whose type is set
};

/// Inside a transaction that writes or undoes adjustments of a unit, before it locks or
/// reads anything they depend on: the unit's adjustment series row ("ADJUST_" and the
/// unit), locked until the transaction ends.
void LockAdjustments(const plat::Db& db, const QString& unitCode);

/// The open debits of an agent of the scope's unit, with their unsettled amounts, in a
/// fixed order (bill lines by date and id, then journals by date and code). With
/// `lockRows` (inside a saving transaction) the adjustments are locked first
/// (LockAdjustments), the debits are locked until the transaction ends and their
/// adjustments read under lock.
OpenDebits LoadOpenDebits(const plat::Db& db, const MoneyScope& scope, const QString& agentCode, bool lockRows = false,
                          OpenItemsFor use = OpenItemsFor::Allocation);

/// The open credits of an agent of the scope's unit for matching by hand, with their
/// unsettled amounts: receipts by date and number, then credit journals by date and
/// code. A receipt transferred from a post-dated cheque counts the cheque's
/// adjustments too. `lockRows` as for LoadOpenDebits().
std::vector<OpenCredit> LoadOpenCredits(const plat::Db& db, const MoneyScope& scope, const QString& agentCode,
                                        bool lockRows = false);

/// Gives `amount` over the list (see the header) and returns what stays unallocated.
/// Every remit is emptied first; a security deposit or an amount of zero or less gives
/// none and leaves the whole amount unallocated.
plat::Decimal AllocateReceipt(OpenDebits& debits, const plat::Decimal& amount, bool security);

/// Inside the saving transaction: the adjustments of every remitted item, named 'R'
/// and `creditNo`, numbered from the unit's "ADJUST_" series, and the settled flags.
/// Returns how many adjustments were written.
int WriteAdjustments(const plat::Db& db, const MoneyScope& scope, const OpenDebits& debits, const QString& agentCode,
                     const QString& creditNo);

/// Inside the saving transaction: one adjustment per remitted item of `items`, with
/// the item on the other side and `entryKind`/`entryId` on the entry side, numbered
/// from the unit's "ADJUST_" series in list order; an item whose remit is all that was
/// left of it is flagged settled. Returns how many adjustments were written.
int WriteMatches(const plat::Db& db, const MoneyScope& scope, QChar entryKind, const QString& entryId,
                 const std::vector<OpenDebit>& items, const QString& agentCode);

/// Flags an item settled in full: a bill line, a debit or credit journal, a receipt.
void MarkSettled(const plat::Db& db, const QString& unitCode, QChar kind, const QString& id, const QString& agentCode);

/// Inside the cancelling transaction, once the adjustments are locked
/// (LockAdjustments, taken before the credit's own row): cancels the adjustments that
/// name credit `creditNo` on either side and reopens the debits they named.
void UndoCreditAdjustments(const plat::Db& db, const QString& unitCode, const QString& creditNo);

/// The receipt's own settled flag: 0 with no open debit listed, else 1 once nothing
/// stays unallocated.
int ReceiptUtilFlag(const OpenDebits& debits, const plat::Decimal& unallocated);

} // namespace receipts
