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
// Everything reads and writes the current unit's rows only. Nothing here opens a
// transaction or shows a message: the callers save inside their own transaction
// (holding the agent lock), and database errors are thrown (plat::DbError).
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "platform/db.h"
#include "platform/decimal.h"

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
};

struct OpenDebits {
    std::vector<OpenDebit> items;
    int highestPriority = 0;  ///< the largest product priority (0 when none has one)
};

/// The open debits of an agent of the current unit, with their unsettled amounts, in a
/// fixed order (bill lines by date and id, then journals by date and code). With
/// `lockRows` (inside a saving transaction) the debits are locked until it ends.
OpenDebits LoadOpenDebits(const plat::Db& db, const QString& agentCode, bool lockRows = false);

/// Gives `amount` over the list (see the header) and returns what stays unallocated.
/// Every remit is emptied first; a security deposit or an amount of zero or less gives
/// none and leaves the whole amount unallocated.
plat::Decimal AllocateReceipt(OpenDebits& debits, const plat::Decimal& amount, bool security);

/// Inside the saving transaction: the adjustments of every remitted item, named 'R'
/// and `creditNo`, numbered from the unit's "ADJUST_" series, and the settled flags.
/// Returns how many adjustments were written.
int WriteAdjustments(const plat::Db& db, const OpenDebits& debits, const QString& agentCode,
                     const QString& creditNo);

/// Inside the cancelling transaction: cancels the adjustments that name credit
/// `creditNo` on either side and reopens the debits they named.
void UndoCreditAdjustments(const plat::Db& db, const QString& creditNo);

/// The receipt's own settled flag: 0 with no open debit listed, else 1 once nothing
/// stays unallocated.
int ReceiptUtilFlag(const OpenDebits& debits, const plat::Decimal& unallocated);

} // namespace receipts
