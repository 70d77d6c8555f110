#pragma once
// The billing period: the days one generation bills, and the texts and rules around it.
//
// A unit bills each product period after period. The daily ("DLY") is billed by the
// month, the Vesper paper ("VSP") and the second daily ("VDLY") by the week; every
// billed period of a unit and product has its "BILL" row in circ_finalize (its last
// day in entry_date, its text in entry_period), and the next period starts the day
// after the last of them. The unit's first generation of a weekly product starts
// tomorrow; the daily's first starts on the first of the month that tomorrow falls in,
// so that every later month runs from a first to a last day, as the trial balance and
// the opening balances that follow it expect.
#include <QDate>
#include <QString>

#include "platform/db.h"

namespace billing {

struct BillingPeriod {
    QDate from;
    QDate to;
    /// "01-Jan-2026 To 31-Jan-2026": the text stored with the period's rows.
    QString text() const;
    bool operator==(const BillingPeriod&) const = default;
};

/// The period text of two days: each as "dd-MMM-yyyy", joined by " To ".
QString PeriodText(const QDate& from, const QDate& to);
/// The first day a period text names (its first eleven characters); invalid when they
/// are no date.
QDate PeriodFirstDay(const QString& periodText);

/// The last day a period text names (the date after " To "); invalid when it is no date.
QDate PeriodLastDay(const QString& periodText);
/// The Till Date a period ending on `lastDay` proposes on `today`: today while it is
/// before the same day of the month after the period's month end, else the last day of
/// that next month.
QDate ProposedTillDate(const QDate& lastDay, const QDate& today);

/// The last day of a period that starts on `from`: six days later for the weekly
/// billed products; for every other product one calendar month later less a day (the
/// month's day kept, or the last day of a shorter month: 31 January gives 27 February).
QDate PeriodEnd(const QString& productCode, const QDate& from);

/// The last billed day of a unit and product: the greatest entry_date of its "BILL"
/// rows; an invalid date when nothing was billed yet.
QDate LastBilledDay(const plat::Db& db, const QString& unitCode, const QString& productCode);

/// The period proposed to bill next: from the day after the last billed day (the first
/// generation: as the header says, from `today`), to PeriodEnd().
BillingPeriod NextBillingPeriod(const plat::Db& db, const QString& unitCode, const QString& productCode,
                                const QDate& today);

/// True when both days fall in June or both in December: the daily's periods that
/// offer interest on security.
bool InterestOnSecurityPeriod(const QDate& from, const QDate& to);

} // namespace billing
