#pragma once
// The receipt day: the day on which new receipts of a product are entered in a unit,
// and the day the finalisation offers to close.
//
// Receipts are entered on the day after the last closed receipt day (closed_days.h),
// or after today when no day is closed yet, passing over the receipt holidays of the
// current product (an office holiday row, and Sundays for "VSP"). Holidays passed over
// get no closing row of their own: the next closing covers them.
#include <QDate>
#include <QString>

#include "platform/db.h"

namespace receipts {

/// The first day from `day` on that is not a receipt holiday of the current product
/// in the current unit.
QDate SkipReceiptHolidays(QDate day);

/// The receipt day of a unit and product (its own holidays passed over), read on `db`.
QDate NextReceiptDay(const QString& unitCode, const QString& productCode, const plat::Db& db = plat::Db::shared(),
                     const QDate& today = QDate::currentDate());

/// The day the finalisation offers when it opens: the day after the last closed one,
/// never later than today (today when none is closed), then passed over the receipt
/// holidays, which may carry it past today.
QDate DayToFinalize(const QString& unitCode, const QString& productCode, const plat::Db& db = plat::Db::shared(),
                    const QDate& today = QDate::currentDate());

} // namespace receipts
