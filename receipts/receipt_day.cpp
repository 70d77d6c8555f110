/*
 * Both day searches start from the closing rows read on the caller's connection, and the shared
 * calendar code then steps over the holidays.
 */
#include "receipts/receipt_day.h"

#include "common/calendar.h"
#include "common/day_finalize_frame.h"
#include "common/finalize.h"
#include "receipts/closed_days.h"

namespace receipts {

QDate SkipReceiptHolidays(QDate day) { return common::SkipReceiptHolidays(day); }

QDate NextReceiptDay(const QString& unitCode, const QString& productCode, const plat::Db& db, const QDate& today)
{
    // The search starts one day on: last closed the 10th, or none closed and today the 10th, it
    // begins at the 11th.
    const QDate last = LastClosedDay(db, unitCode, productCode);
    // The holidays of the unit and product asked about, not of the login context's.
    return mdlSotrava::DayAfter((last.isValid() ? last : today).addDays(1), 0, [&](const QDate& day) {
        return mdlSotrava::IsReceiptHoliday(db, day, unitCode, productCode);
    });
}

QDate DayToFinalize(const QString& unitCode, const QString& productCode, const plat::Db& db, const QDate& today)
{
    return common::DayToFinalize(db, {unitCode, productCode}, mdlSotrava::kClosedReceipts, true, today);
}

} // namespace receipts
