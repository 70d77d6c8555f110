/*
 * Derives billing periods from dates and from what the database holds, and turns them into their
 * stored text and back. To propose a period, NextBillingPeriod asks LastBilledDay where billing
 * stopped, sets the first day from that and lets PeriodEnd find the last. The functions share no
 * state, and an invalid QDate stands for "no such day", so callers have to test for it.
 */
#include "billing/period.h"

#include "billing/codes.h"
#include "billing/first_period.h"
#include "common/finalize.h"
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
    // In "01-Jan-2026 To 31-Jan-2026" the separator is found at 11 and the second date starts at
    // 15. The 4 is the length of " To ", which must stay as PeriodText writes it.
    const int at = periodText.indexOf(QStringLiteral(" To "));
    return at < 0 ? QDate() : plat::parseShortDate(periodText.mid(at + 4).trimmed());
}

QDate ProposedTillDate(const QDate& lastDay, const QDate& today)
{
    const QDate monthEnd(lastDay.year(), lastDay.month(), lastDay.daysInMonth());
    const QDate next = monthEnd.addMonths(1);  // the same day, cut to the next month's length
    // A last day of 10 February 2026 makes `next` 28 March: on 27 March the result is that day,
    // from 28 March on it is 31 March.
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
                                                    "WHERE unit_code = ? AND product_code = ? AND entry_type = ?"),
                                     {unitCode, productCode, mdlSotrava::kBilledPeriod});
    // MAX over no matching rows still returns one row, holding null, so the null test is what
    // detects a product never billed.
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

QDate EarliestFirstPeriod(const plat::Db& db, const QString& unitCode, const QString& productCode,
                          const QDate& proposed)
{
    const plat::Rows rows = db.query(
        QStringLiteral("SELECT MIN(d) FROM ("
                       "SELECT MIN(rec_date) AS d FROM circ_receipt WHERE unit_code = ? AND rec_product_code = ? "
                       "AND rec_cancel_flag = 0 "
                       "UNION ALL SELECT MIN(amendment_date) FROM amendment WHERE unit_code = ? "
                       "AND amendment_product_code = ? "
                       "UNION ALL SELECT MIN(je_date) FROM circ_journalentry WHERE unit_code = ? AND je_product_code = ? "
                       "AND je_cancel_flag = 0 "
                       "UNION ALL SELECT MIN(pdc_date) FROM circ_pdc WHERE unit_code = ? AND pdc_product_code = ? "
                       "AND pdc_cancel_flag = 0) AS entries"),
        {unitCode, productCode, unitCode, productCode, unitCode, productCode, unitCode, productCode});
    // No entry at all: nothing to bound by (the run bills nothing but opening balances).
    if (rows.empty() || rows[0].isNull(0)) return {};
    const QDate first = rows[0].date(0);
    const QDate month(first.year(), first.month(), 1);
    // An earliest entry on 17 March and a proposal of 1 May give 1 March; a proposal of 20
    // February stays, as the result is never later than the proposal.
    return month < proposed ? month : proposed;
}

bool InterestOnSecurityPeriod(const QDate& from, const QDate& to)
{
    if (from.month() != to.month()) return false;
    return from.month() == 6 || from.month() == 12;
}

} // namespace billing
