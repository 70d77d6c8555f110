#pragma once
// Closed days: the table circ_finalize, shared by every kind of entry that is closed
// day by day (amendments, receipts, journals, post-dated cheques) and by bill
// generation, which records each billed period there and closes the other kinds at
// the period's last day.
//
// Model. One row per closed day of a unit, a product and an entry type; the key
// (unit_code, product_code, entry_type, entry_date) makes a day closed at most once,
// also when two workstations close it at the same moment. A row means that the
// entries of its type are closed up to and including entry_date: the greatest
// entry_date of a type is the last closed day, and the day after it (skipping the days
// on which that kind of entry is not made) is the day open for entries. Rows are only
// ever added. created_date holds the day closed (not the day the row was written) and
// created_by the writer's user id as a number; "BILL" rows alone carry entry_period,
// the billing period as "dd-MMM-yyyy To dd-MMM-yyyy".
//
// Use.
//   - the day open for entries:  NextOpenDay(db, scope, type, step, noEntriesOn)
//   - the day after a closing:   DayAfter(closedDay, step, noEntriesOn)
//   - closing a day:             CloseDay(db, closing) inside the caller's transaction;
//                                false means the day was closed already (nothing is
//                                written), which the screen reports in its own words;
//   - refusing a document dated in a closed day or a billed period:
//                                ClosedBy(db, scope, {types}, day, ...).
// Nothing here shows a message or opens a transaction; database errors are thrown
// (plat::DbError).
#include <QDate>
#include <QTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/db.h"

namespace mdlSotrava {

/// The entry types of circ_finalize.
inline const QString kClosedAmendments = QStringLiteral("AMEND");
inline const QString kClosedReceipts = QStringLiteral("RCPT");
inline const QString kClosedJournals = QStringLiteral("JOUR");
inline const QString kClosedCheques = QStringLiteral("PDC");
inline const QString kBilledPeriod = QStringLiteral("BILL");

/// Whose days: a unit and a product.
struct ClosingScope {
    QString unitCode;
    QString productCode;
};
/// The current unit and product of the login context.
ClosingScope CurrentClosingScope();

/// Days on which no entry of the kind is made (holidays); empty: every day takes entries.
using NoEntriesOn = std::function<bool(const QDate&)>;

/// The last closed day of an entry type (the greatest entry_date); invalid when none.
QDate LastClosedDay(const plat::Db& db, const ClosingScope& scope, const QString& entryType);

/// The day open after `closed`: `stepDays` later, then one day at a time while no
/// entries are made on it.
QDate DayAfter(const QDate& closed, int stepDays, const NoEntriesOn& noEntriesOn = {});

/// The day open for entries of a type: DayAfter() of the last closed day, or of today
/// when none is closed.
QDate NextOpenDay(const plat::Db& db, const ClosingScope& scope, const QString& entryType, int stepDays,
                  const NoEntriesOn& noEntriesOn = {});

/// One day to close.
struct DayClosing {
    ClosingScope scope;
    QString entryType;
    QDate day;          ///< the day closed (a billing period's last day on "BILL" rows)
    QString period;     ///< "BILL" rows only: "dd-MMM-yyyy To dd-MMM-yyyy"; "" : not written
    QString userId;     ///< written as a number into created_by
    QTime time;         ///< created_time; invalid: the time of writing
};

/// Writes the closing row of a day, inside the caller's transaction. False when the
/// day is closed already, by an earlier closing or by another workstation meanwhile:
/// nothing is written then and the caller's transaction stays usable. It reads nothing
/// before it writes, so a run that closes days before it reads anything (bill
/// generation) reads after its closings are in place: a document being saved in one of
/// those days either commits first (the insert waits for its share lock, ClosedBy) and
/// is read by the run, or waits for the run and is refused.
bool CloseDay(const plat::Db& db, const DayClosing& closing);

/// What closed a day: the entry type and the closing day of the row found.
struct ClosedDay {
    QString entryType;
    QDate closedUpTo;
};

/// The product whose bill run also reads the entries of `entryType` of `productCode`
/// ("DLY" for the calendar's receipts and journals and the weekly's amendments, which
/// the daily's bill carries); "" for every other entry.
QString BilledBy(const QString& productCode, const QString& entryType);

/// Whether `day` lies within what is closed for any of `entryTypes` (a row of the
/// scope of one of them dated on or after `day`, or a billed period of the product
/// whose bill carries those entries, BilledBy), naming the latest such row. With
/// `holdOpen` (inside a transaction) the rows looked at are share-locked, so a closing
/// of that day by another workstation waits until the caller's transaction ends.
std::optional<ClosedDay> ClosedBy(const plat::Db& db, const ClosingScope& scope, const QStringList& entryTypes,
                                  const QDate& day, bool holdOpen = false);

} // namespace mdlSotrava
