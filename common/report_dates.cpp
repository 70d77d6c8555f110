/*
 * Words dates for report titles and refuses a date range that runs backwards.
 */
#include "common/report_dates.h"

#include <QLocale>

#include "common/progress.h"
#include "platform/text.h"

namespace common {

QString dayText(const QDate& d) { return plat::shortDate(d); }

// English is fixed here, so the name does not follow the system's language.
QString monthName(const QDate& d) { return QLocale(QLocale::English).monthName(d.month(), QLocale::LongFormat); }

QString rangeTitle(const QString& title, const QDate& from, const QDate& to)
{
    return from == to ? title + QStringLiteral(" on ") + dayText(from)
                      : title + QStringLiteral(" from ") + dayText(from) + QStringLiteral(" to ") + dayText(to);
}

void refuseReversedDates(const QDate& from, const QDate& to, const QString& field)
{
    // Equal dates pass, so a one-day range is accepted.
    if (from > to) throw ReportRefused(kToBeforeFrom, field);
}

} // namespace common
