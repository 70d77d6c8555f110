#pragma once
// The lower bounds of a unit and product's first billing period (its upper bound is the
// period Generate Bill proposes, period.h). A first period may start no earlier than
// the first month holding an entry of the unit and product, and no earlier than twelve
// months before the period proposed, entries or none: a mistyped year (1990 for 2026,
// or one post-dated cheque typed 1995) would bill every agent in months nobody worked
// in, and bind the unit to billing every month since, one period after another.
#include <QDate>
#include <QString>

#include "platform/db.h"

namespace billing {

/// The earliest day the first generation of a unit and product may start on: the first
/// day of the first month holding an entry of theirs (a receipt, an amendment, a
/// journal or a post-dated cheque; cancelled ones left out), or `proposed` (the first
/// day NextBillingPeriod proposes) when that is earlier. An invalid date when the unit
/// and product have no entry at all (no lower bound then).
QDate EarliestFirstPeriod(const plat::Db& db, const QString& unitCode, const QString& productCode,
                          const QDate& proposed);

/// The refusal of a first run starting before EarliestFirstPeriod(), naming that day.
QString FirstPeriodTooEarlyText(const QDate& earliest);

/// How many months before the period Generate Bill proposes a first period may start.
inline constexpr int kFirstPeriodMonthsBack = 12;

/// The refusal of a first run starting more than kFirstPeriodMonthsBack months before
/// the period proposed, naming the earliest day.
QString FirstPeriodTooFarBackText(const QDate& earliest);

} // namespace billing
