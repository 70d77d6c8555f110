/*
 * Works out month lengths by arithmetic and holidays from rows of holiday_master. The short
 * holiday forms fill in the current unit and product, then call the full forms, which decide by
 * product what counts. Both kinds of holiday share one existence query and differ in the
 * holiday_aff_rec value they ask for.
 */
#include "common/calendar.h"

#include "common/codes.h"
#include "common/context.h"
#include "platform/db.h"
#include "platform/text.h"

namespace mdlSotrava {
namespace {
// Only the short forms pass through here; the full forms bind the unit as given, so an empty one
// is not replaced.
QString unitOrCurrent(const QString& unitCode)
{
    return unitCode.isEmpty() ? ctx().CurrentUnitCode : unitCode;
}

/// A holiday row of the date, unit and product; affRec -1 takes either kind.
bool hasHoliday(const plat::Db& db, const QDate& date, const QString& unit, const QString& product, int affRec)
{
    QString sql = QStringLiteral("SELECT 1 FROM holiday_master WHERE holiday_date = ? AND unit_code = ? "
                                 "AND product_code = ?");
    QVariantList binds{plat::dbDate(date), unit, product};
    if (affRec >= 0) {
        sql += QStringLiteral(" AND holiday_aff_rec = ?");
        binds << affRec;
    }
    return !db.query(sql + QStringLiteral(" LIMIT 1"), binds).empty();
}
} // namespace

QString DaysInMonth(const QDate& date)
{
    // The 0 in February's place is never read, as that month returns on its own; an invalid date
    // has month 0 and gives an empty string.
    static const int days[] = {31, 0, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int m = date.month();
    if (m < 1 || m > 12) return {};
    if (m == 2) return date.year() % 4 == 0 ? QStringLiteral("29") : QStringLiteral("28");
    return QString::number(days[m - 1]);
}

QDate LastDateOfMonth(const QDate& date)
{
    if (!date.isValid()) return {};
    // For February 2100 the text is "29", which makes no valid date, so the fallback gives the
    // 28th.
    const QDate last(date.year(), date.month(), DaysInMonth(date).toInt());
    // Century years not divisible by 400 have no 29 February: take the month's real end.
    return last.isValid() ? last : QDate(date.year(), date.month(), date.daysInMonth());
}

bool IsPublishingHoliday(const plat::Db& db, const QDate& date, const QString& unitCode)
{
    return IsPublishingHoliday(db, date, unitOrCurrent(unitCode), ctx().CurrentProductCode);
}

bool IsPublishingHoliday(const plat::Db& db, const QDate& date, const QString& unit, const QString& product)
{
    // Only rows with holiday_aff_rec 0 count here: a row with 1 stops this product's receipts but
    // not its publishing.
    if (product == codes::kDaily) return hasHoliday(db, date, unit, product, 0);
    if (product == codes::kVesper)
        return hasHoliday(db, date, unit, product, -1) || date.dayOfWeek() == Qt::Sunday;
    if (product == codes::kSecondDaily) return hasHoliday(db, date, unit, product, -1);
    return false;
}

bool IsReceiptHoliday(const QDate& date, const QString& unitCode)
{
    return IsReceiptHoliday(plat::Db::shared(), date, unitOrCurrent(unitCode), ctx().CurrentProductCode);
}

bool IsReceiptHoliday(const plat::Db& db, const QDate& date, const QString& unit, const QString& product)
{
    if (hasHoliday(db, date, unit, product, 1)) return true;
    return product == codes::kVesper && date.dayOfWeek() == Qt::Sunday;
}

} // namespace mdlSotrava
