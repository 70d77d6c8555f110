#include "receipts/receipt_day.h"

#include "common/calendar.h"
#include "receipts/closed_days.h"

namespace receipts {

QDate SkipReceiptHolidays(QDate day)
{
    // A year of holidays in a row is a broken holiday table, not a calendar.
    for (int guard = 0; guard < 366 && mdlSotrava::IsReceiptHoliday(day); ++guard) day = day.addDays(1);
    return day;
}

QDate NextReceiptDay(const QString& unitCode, const QString& productCode, const plat::Db& db, const QDate& today)
{
    const QDate last = LastClosedDay(db, unitCode, productCode);
    return SkipReceiptHolidays((last.isValid() ? last : today).addDays(1));
}

QDate DayToFinalize(const QString& unitCode, const QString& productCode, const plat::Db& db, const QDate& today)
{
    const QDate last = LastClosedDay(db, unitCode, productCode);
    QDate day = last.isValid() ? last.addDays(1) : today.addDays(1);
    if (day > today) day = today;
    return SkipReceiptHolidays(day);
}

} // namespace receipts
