#pragma once
// Closed receipt days: the "RCPT" rows of circ_finalize. A row means the receipts of
// its unit and product are closed up to and including its entry_date; bill generation
// writes one at the last day of every period it bills, so a billed day counts as
// closed too. The key of circ_finalize makes closing a day twice impossible.
//
// The receipts' words for the shared closed days (common/finalize.h).
#include <QDate>
#include <QString>

#include "platform/db.h"

namespace receipts {

/// The last closed receipt day of a unit and product (invalid when none is closed).
QDate LastClosedDay(const plat::Db& db, const QString& unitCode, const QString& productCode);

/// Whether `day` lies in a closed (finalised or billed) receipt day of the unit and
/// product: the receipts of a product are closed by its own closings, and the calendar
/// receipts ("CLNDR") by the daily's billed periods too, since the daily's bill carries
/// them. Every save and cancellation of a receipt asks it inside its transaction,
/// before it locks anything else: the closing rows looked at are share-locked, so a
/// closing of that day by another workstation (a finalisation, a bill run) waits until
/// the caller is done, and a closing already made refuses.
bool IsClosedDay(const plat::Db& db, const QString& unitCode, const QString& productCode, const QDate& day);

/// Writes the closing row of a receipt day inside the caller's transaction (the day
/// itself in created_date, the user id as a number). False when the day is closed
/// already: nothing is written then.
bool CloseDay(const plat::Db& db, const QString& unitCode, const QString& productCode, const QDate& day,
              const QString& userId);

} // namespace receipts
