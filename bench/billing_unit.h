#pragma once
// Synthetic bills' sources and bills at realistic size, for the benchmarks of the weekly
// bill runs and the period-end books (beside the unit of bench/unit_generator.h):
//   - generateWeeklyUnit: the agents of a weekly billed product ("VSP" or "VDLY") with
//     a mix of commission terms, and a week of amendments, returns, receipts (sales and
//     security, a few cancelled), journals and a holiday, with the series and rates the
//     runs need;
//   - generateDailyMonth: the daily's agents and one month of their bills as the daily
//     bill run writes them (opening, daily, Sunday, weekly and other sale lines,
//     contributions, receipts, journals, transfers, interest, security lines, the bonus
//     credit), with the month's receipts and journals.
// The same seed gives the same rows; everything goes in with multi-row inserts.
#include <QDate>
#include <QString>

#include "platform/db.h"

namespace bench {

struct WeeklyUnit {
    QString unitCode = QStringLiteral("BNW");
    QString product = QStringLiteral("VSP");  ///< or "VDLY"
    int agents = 5000;
    QDate from = QDate(2024, 3, 4);           ///< a Monday; the week runs seven days
    quint32 seed = 7;
};

/// Writes the week's sources; returns the rows written.
int generateWeeklyUnit(const plat::Db& db, const WeeklyUnit& unit);

struct DailyMonth {
    QString unitCode = QStringLiteral("BND");
    int agents = 5000;
    QDate month = QDate(2024, 3, 1);  ///< the month's first day
    quint32 seed = 11;
};

/// Writes the month's agents, bills, receipts and journals; returns the bill lines written.
int generateDailyMonth(const plat::Db& db, const DailyMonth& month);

/// The unit's daily bills once more, a month later (headers and lines, under new numbers
/// and ids): a second billed month to read beside the first.
void repeatDailyBillsAMonthLater(const plat::Db& db, const QString& unitCode);

} // namespace bench
