#pragma once
// Calendar questions every subsystem asks: the days of a month, the last day of a
// month, and whether a date is a publishing or an office (receipt) holiday of the
// current product in a unit.
#include <QDate>
#include <QString>

namespace plat {
class Db;
}

namespace mdlSotrava {

/// "28", "29", "30" or "31". February has 29 days in every year divisible by 4
/// (the dates the system works with lie between 1901 and 2099).
QString DaysInMonth(const QDate& date);
/// The last day of the date's month.
QDate LastDateOfMonth(const QDate& date);

/// True when `productCode` is not published on `date` in `unitCode`, read on `db`:
/// "DLY" on its publishing holidays, "VSP" on any holiday row of its own and on
/// Sundays, "VDLY" on any holiday row of its own; the other products are published
/// every day. A report passes its own scope and the connection its fill was given.
bool IsPublishingHoliday(const plat::Db& db, const QDate& date, const QString& unitCode, const QString& productCode);
/// The same for the current product, in `unitCode` ("" means the current unit).
bool IsPublishingHoliday(const plat::Db& db, const QDate& date, const QString& unitCode = {});
/// True when no receipt may be dated on `date` in `unitCode` ("" means the current
/// unit): an office holiday of the current product, and Sundays for "VSP".
bool IsReceiptHoliday(const QDate& date, const QString& unitCode = {});
/// The same for a unit and product named by the caller, read on `db`.
bool IsReceiptHoliday(const plat::Db& db, const QDate& date, const QString& unitCode, const QString& productCode);

} // namespace mdlSotrava
