#pragma once
// A synthetic unit at realistic size, for benchmarks: routes, vehicles, dropping points,
// agents of the daily with their scheme rows, and a month of amendments.
//
// Shape (the defaults: 5,000 agents):
//   - routes of the unit, each with its dropping points, and the unit's vehicles; every
//     agent stands on one route, one dropping point and that point's vehicle (a few on
//     no vehicle at all);
//   - every agent takes sale copies; about a third free copies, a fifth scheme copies,
//     one in twenty billable free copies; a few are disabled, a few hidden (use flag 1);
//   - each agent and scheme has an opening amendment on the day before the month, then
//     on each day of the month about one agent in twenty changes one scheme's copies,
//     some twice in a day; a few amendments are hidden (use flag 1);
//   - amendment codes come from one series in entry order, as the amendment screen
//     issues them; each scheme row's current copies are those of its latest amendment.
// The same seed gives the same unit. Rows go in with multi-row inserts in one
// transaction, so a unit of 5,000 agents takes a few seconds.
#include <QDate>
#include <QDateTime>
#include <QString>

#include "billing/generation.h"
#include "platform/db.h"

namespace bench {

struct UnitSize {
    QString unitCode = QStringLiteral("BNC");
    QString unitName = QStringLiteral("Bench Unit");
    int agents = 5000;
    int routes = 60;
    int vehicles = 25;
    int droppingPointsPerRoute = 4;
    QDate monthStart = QDate(2024, 3, 1);  ///< the month of amendments
    int changesPerDay = 250;               ///< amendments entered on each day of the month
    quint32 seed = 1;
};

/// What was written.
struct GeneratedUnit {
    QString unitCode;
    int agents = 0;
    int detailRows = 0;
    int amendments = 0;
    QDate firstDay;  ///< the opening amendments' day
    QDate lastDay;   ///< the month's last day
};

/// Writes the unit (with its unitmaster row and the daily's productmaster row when
/// missing) into the connection's database. The unit must not exist yet.
GeneratedUnit generateUnit(const plat::Db& db, const UnitSize& size = {});

/// What the daily's bill of the unit's month reads besides the agents and amendments.
struct BillingMonthSize {
    int receiptsPerAgent = 2;   ///< on average, over the month and a few days around it
    int journalsPer10Agents = 6;
    /// Every awkward row the bill must take as well: amendments on the period's edges
    /// and of other products, holidays on a Saturday and a Sunday, receipts and journals
    /// of other products, units and serial numbers, cancelled ones, null cheque numbers
    /// and vouchers, journals of every head and shape, receipts on the bonus dates.
    bool edgeCases = false;
    /// The month's bonus dates: "normal" (the 10th, 18th and 25th), "odd" (the first
    /// before the month, no second, the third after the month), "none" (no row).
    QString bonusDates = QStringLiteral("normal");
    /// The Sunday rate and the calendar rate left out (both count 0).
    bool missingRates = false;
    quint32 seed = 7;
};

/// Adds to a generated unit what the daily's bill of its month reads: the rates and the
/// Sunday rate, the month's holidays and bonus dates, the unit's bill, line and journal
/// series, commission terms on every agent's rows, weekly and calendar rows of some
/// agents with the weekly's Saturday amendments, the previous month's trial balance and
/// security lines, and the month's receipts and journals. The same seed gives the same rows.
void generateBillingMonth(const plat::Db& db, const GeneratedUnit& unit, const UnitSize& size,
                          const BillingMonthSize& month = {});

/// The Generate Bill run of the generated unit's month of the daily, over all agents, with
/// the interest on security ticked (the bill, the outstanding and every book).
billing::GenerationParams billingMonthParams(const GeneratedUnit& unit, const UnitSize& size);

/// The clock of a generation of a period that ended on `lastDay`: the next morning, as a
/// unit runs its period-end. A generated unit's first period then lies within the year
/// Generate Bill allows a first period, whatever day the benchmark runs on.
QDateTime generationClockAfter(const QDate& lastDay);

} // namespace bench
