#include "billing/period.h"

#include "billing/codes.h"
#include "platform/text.h"

namespace billing {

QString BillingPeriod::text() const { return PeriodText(from, to); }

QString PeriodText(const QDate& from, const QDate& to)
{
    return plat::shortDate(from) + QStringLiteral(" To ") + plat::shortDate(to);
}

QDate PeriodFirstDay(const QString& periodText) { return plat::parseShortDate(periodText.left(11)); }

QDate PeriodLastDay(const QString& periodText)
{
    const int at = periodText.indexOf(QStringLiteral(" To "));
    return at < 0 ? QDate() : plat::parseShortDate(periodText.mid(at + 4).trimmed());
}

QDate ProposedTillDate(const QDate& lastDay, const QDate& today)
{
    const QDate monthEnd(lastDay.year(), lastDay.month(), lastDay.daysInMonth());
    const QDate next = monthEnd.addMonths(1);  // the same day, cut to the next month's length
    if (today < next) return today;
    return {next.year(), next.month(), next.daysInMonth()};
}

QDate PeriodEnd(const QString& productCode, const QDate& from)
{
    if (IsWeeklyBilled(productCode)) return from.addDays(6);
    return from.addMonths(1).addDays(-1);
}

QDate LastBilledDay(const plat::Db& db, const QString& unitCode, const QString& productCode)
{
    const plat::Rows rows = db.query(QStringLiteral("SELECT MAX(entry_date) FROM circ_finalize "
                                                    "WHERE unit_code = ? AND product_code = ? AND entry_type = 'BILL'"),
                                     {unitCode, productCode});
    if (rows.empty() || rows[0].isNull(0)) return {};
    return rows[0].date(0);
}

BillingPeriod NextBillingPeriod(const plat::Db& db, const QString& unitCode, const QString& productCode,
                                const QDate& today)
{
    BillingPeriod p;
    const QDate last = LastBilledDay(db, unitCode, productCode);
    if (last.isValid()) {
        p.from = last.addDays(1);
    } else {
        p.from = today.addDays(1);
        if (productCode == kDaily) p.from = QDate(p.from.year(), p.from.month(), 1);
    }
    p.to = PeriodEnd(productCode, p.from);
    return p;
}

bool InterestOnSecurityPeriod(const QDate& from, const QDate& to)
{
    if (from.month() != to.month()) return false;
    return from.month() == 6 || from.month() == 12;
}

} // namespace billing
