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
//     issues them.
// The same seed gives the same unit. Rows go in with multi-row inserts in one
// transaction, so a unit of 5,000 agents takes a few seconds.
#include <QDate>
#include <QString>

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

} // namespace bench
