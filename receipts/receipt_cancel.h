#pragma once
// Cancelling a receipt (the receipt list's Delete, by user 1): the receipt's cancel flag
// set and every adjustment it took part in undone, the debits they settled reopened
// (receipts/allocation.h), in one transaction. A receipt transferred from a post-dated
// cheque carries the cheque's adjustments, which still name the cheque: they go with it.
// A receipt of a closed (finalised or billed) day is never cancelled.
//
// Beside a save on another workstation, the cancellation takes the unit's adjustments
// first (LockAdjustments), as every save that writes them does: the two run one after
// the other, whatever the timing. The receipt's day is looked at before that, under a
// share lock of its closing rows, so that a day being closed meanwhile (a finalisation,
// a bill run) is waited for and then refuses.
#include <QString>

#include "platform/db.h"
#include "receipts/money_scope.h"

namespace receipts {

/// Cancels receipt `recNo` (its own number) of the scope's unit and product. Returns
/// "" on success, else what to show: a refusal (no such receipt, already cancelled, a
/// closed day) or the database's error text; nothing is written then. A cancellation
/// broken off over another workstation's locks runs once more.
QString CancelReceipt(const plat::Db& db, const MoneyScope& scope, const QString& recNo);

} // namespace receipts
