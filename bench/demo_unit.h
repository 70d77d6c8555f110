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
//     copied), and its days without issue are those of that unit;
//   - the month's work (writeDemoActivity) and, by sotrava-demo-unit unless told
//     --no-bill, its bills (billDemoUnit), so that the bill, ledger, outstanding and
//     book screens show figures at once.
// Everything but the bills is written in one transaction; the unit must not exist yet.
#include <QDate>
#include <QString>
#include <utility>
#include <vector>

#include "bench/unit_generator.h"
#include "platform/db.h"

namespace bench {

/// The sale rate and the Sunday rate written where the database has none.
inline const QString kDemoSaleRate = QStringLiteral("6.00");
inline const QString kDemoSundayRate = QStringLiteral("8.00");
/// The weekly's and the calendar's rates written where the database has none.
inline const QString kDemoWeeklyRate = QStringLiteral("8.00");
inline const QString kDemoCalendarRate = QStringLiteral("20.00");
/// The purposes of general receipts written into an empty circ_scheme.
inline const std::vector<std::pair<QString, QString>> kDemoGeneralReceiptSchemes = {
    {QStringLiteral("GS001"), QStringLiteral("Quiz Entry Fee")},
    {QStringLiteral("GS002"), QStringLiteral("Advertisement")},
    {QStringLiteral("GS003"), QStringLiteral("Exhibition Stall")},
    {QStringLiteral("GS004"), QStringLiteral("Sponsorship")},
};

/// Writes the demonstration unit `size.unitCode`, its set-up taken from unit `from`.
/// Throws plat::DbError (nothing written) on a database error, std::runtime_error
/// when the unit exists already or `from` does not.
GeneratedUnit writeDemoUnit(const plat::Db& db, const UnitSize& size, const QString& from);

/// The week of a weekly billed product ("VSP", "VDLY") the unit has figures of.
struct DemoWeek {
    QString product;
    QDate from, to;
};
DemoWeek demoWeek(const GeneratedUnit& unit, const QString& product);

/// The month's work in the unit, as its screens would have written it (writeDemoUnit
/// writes it in its transaction): the daily's agents with their terms, bill print on
/// for all but every tenth, every fifth agent's name also in Malayalam, weekly rows
/// (one agent in three) and calendar rows (one in seven), the balances carried into
/// the month, the month's receipts and journals; the Vesper paper (one agent in two)
/// and the second daily (one in three) with an opening amendment before the month's
/// last seven days and that week's changes, returns and receipts; eight insurance
/// enrolments; the weekly and calendar rates and the purposes of general receipts
/// where the database has none. Every number comes from the unit's series.
void writeDemoActivity(const plat::Db& db, const GeneratedUnit& unit, const UnitSize& size);

/// Bills the demonstration unit through the Generate Bill driver, every step ticked:
/// the daily's month, then the week of the Vesper paper and of the second daily; each
/// period in the driver's transactions, after writeDemoUnit has committed. Throws
/// std::runtime_error when a run fails.
void billDemoUnit(const plat::Db& db, const GeneratedUnit& unit, const UnitSize& size);

} // namespace bench
