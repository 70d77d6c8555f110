#pragma once
// A demonstration unit written into a workstation's database, to try the screens on a
// unit of realistic shape (the program sotrava-demo-unit; README, Layout).
//
// What a newcomer finds in it is consistent with what the screens themselves write:
//   - the generated unit (unit_generator.h): routes, vehicles, dropping points, agents
//     of the daily with their scheme rows and a month of amendments, each scheme row's
//     current copies those of its latest amendment;
//   - number series of its own ("<id>_<unit>" starting at the unit's own codes, as a
//     unit added on the unit master gets them), never another unit's;
//   - the masters an agent names, filled: agent types and banks (shared by every unit,
//     added only where the database has none), the unit's field inspectors and their
//     promoters, bureaus with their areas, and sub-areas; every agent carries a type,
//     a bureau and area, and on each scheme row a promoter with that promoter's
//     inspector and a sub-area;
//   - rates: the daily's sale and billable-free rates and the Sunday rate, each only
//     where the database has none (0 or missing), so another unit's figures never
//     change;
//   - the users of the unit it is made from may work in it (their unit access is
//     copied), and its days without issue are those of that unit.
// Everything is written in one transaction; the unit must not exist yet.
#include <QString>

#include "bench/unit_generator.h"
#include "platform/db.h"

namespace bench {

/// The sale rate and the Sunday rate written where the database has none.
inline const QString kDemoSaleRate = QStringLiteral("6.00");
inline const QString kDemoSundayRate = QStringLiteral("8.00");

/// Writes the demonstration unit `size.unitCode`, its set-up taken from unit `from`.
/// Throws plat::DbError (nothing written) on a database error, std::runtime_error
/// when the unit exists already or `from` does not.
GeneratedUnit writeDemoUnit(const plat::Db& db, const UnitSize& size, const QString& from);

} // namespace bench
