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
//   - a history: the daily's months from the August that starts the last Onam bonus
//     year ended by the day after the month (demoHistoryStart) up to the month, each
//     with its receipts and journals (paid, most of them, against the balance the
//     month before left) and billed with its books through the Generate Bill driver
//     (billDemoUnit), so that the agents taking part in the Onam bonus have a bonus
//     year, the monitors months of arrears, and the bill, ledger, outstanding and book
//     screens figures at once; then the receipts and journals after the month (up to
//     yesterday at most), which the collection reports read;
//   - the Vesper paper and the second daily with field staff and routes of their own
//     and the month's last four weeks, each billed with its outstanding and bill
//     analyses; a few of their agents start or stop the product in one of the weeks,
//     some are salaried agents;
//   - every agent's character letters: L, N or H as users give them (all but one agent
//     in ten), and those of the character update (Tools > Update Bonus) run on the day
//     after the money;
//   - agents who joined and agents who stopped (disabled, their copies amended to
//     nothing) in the five months before the month, the others joined years before;
//   - the unit's Malayalam name in Dictionary_Master, where it has none;
//   - the month's work (writeDemoActivity).
// Everything but the months' money and the bills is written in one transaction; the
// unit must not exist yet.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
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

/// The name of the demonstration unit `code`: "Demonstration Unit" for "DEM", the one the
/// program writes unless told otherwise, and "Demonstration Unit " and the code for any
/// other, so that two demonstration units never share a name (Change Unit and the
/// consolidated reports tell units apart by it).
QString demoUnitName(const QString& code);

/// What the command line of sotrava-demo-unit asks for.
struct DemoUnitOptions {
    plat::ConnectionParams connection;
    UnitSize size;            ///< its code and name, agents, month and the rest
    QString from = QStringLiteral("HQO");
    bool bill = true;
};
/// The options of a command line (`args` without the program's name): --socket PATH
/// (required), --database NAME, --unit CODE (at most 10 characters), --name NAME (by
/// default demoUnitName of the code), --from UNIT, --agents N, --month yyyy-MM and
/// --no-bill; the month by default the one before `today`'s. Nothing when the line is
/// not understood: `error` then says what ("unknown option ..." or the usage).
std::optional<DemoUnitOptions> parseDemoUnitOptions(const QStringList& args, const QDate& today, QString* error);

/// The unit's Malayalam name written into Dictionary_Master where it has none.
inline const QString kDemoMalayalamName = QStringLiteral("ഡെമോ യൂണിറ്റ്");

/// The first month of the daily's history of a demonstration unit whose month starts
/// on `monthStart`: August of the last Onam bonus year whose windows ended by the day
/// after the month (the year the Onam bonus screen opens on in the month after).
QDate demoHistoryStart(const QDate& monthStart);

/// Writes the demonstration unit `size.unitCode`, its set-up taken from unit `from`.
/// Throws plat::DbError (nothing written) on a database error, std::runtime_error
/// when the unit exists already or `from` does not.
GeneratedUnit writeDemoUnit(const plat::Db& db, const UnitSize& size, const QString& from);

/// A billed period of a product.
struct DemoPeriod {
    QString product;
    QDate from, to;
};
/// The weeks of a weekly billed product ("VSP", "VDLY") the unit has figures of: the
/// month's last four, oldest first.
std::vector<DemoPeriod> demoWeeks(const GeneratedUnit& unit, const QString& product);

/// The work in the unit besides the months' money, as its screens would have written it
/// (writeDemoUnit writes it in its transaction): the daily's agents with their terms,
/// bill print on for all but every tenth, every fifth agent's name also in Malayalam,
/// one agent in three taking part in the Onam bonus, weekly rows (one agent in three)
/// and calendar rows (one in seven) from the history's start, the balances carried
/// into the history's first month, the character letter L, N or H of all but one agent
/// in ten; the Vesper paper (one agent in two) and the second daily (one in three) with
/// an opening amendment before their weeks (demoWeeks) and each week's changes, returns
/// and receipts, one of their agents in thirteen starting the product in one of the
/// weeks and another stopping it in one, one in ten salaried; eight insurance
/// enrolments; the weekly
/// and calendar rates and the purposes of general receipts where the database has
/// none. Every number comes from the unit's series.
void writeDemoActivity(const plat::Db& db, const GeneratedUnit& unit, const UnitSize& size);

/// The daily's receipts and journals of one month: most agents pay the balance the
/// month before left them (some a part, some nothing, some a little more), by cash,
/// cheque or draft, early or late in the month; a few cheques come back dishonoured, a
/// few security deposits and transfers. In the last month of an Onam bonus year the
/// agents taking part pay, nearly all of them, at least their July balance.
void writeDemoMonthMoney(const plat::Db& db, const GeneratedUnit& unit, const QDate& from, const QDate& to,
                         quint32 seed);

/// Closes the daily's receipt days and its journal days of `unit` day by day (a row per
/// day, as the finalisations write them, past the receipt holidays) from the day after
/// the last closed one up to the day before the last day its receipts (its journals)
/// are dated: the receipt list (the journal list), and a new entry, then open on that
/// last day, among its money.
void closeDemoMoneyDays(const plat::Db& db, const QString& unit);

/// Bills the demonstration unit through the Generate Bill driver, every step ticked:
/// the daily month by month from demoHistoryStart to the month (each month's money
/// written before its run; with `bill` false the month itself is left to Generate
/// Bill), then the weeks of the Vesper paper and of the second daily, then the daily's
/// receipts and journals of the month after up to yesterday. Each period in the
/// driver's transactions, after writeDemoUnit has committed; the days of that money
/// closed up to the day before their last one (closeDemoMoneyDays); last the character
/// update on the day after the money. Gives the periods billed, in order. Throws
/// std::runtime_error when a run fails.
std::vector<DemoPeriod> billDemoUnit(const plat::Db& db, const GeneratedUnit& unit, const UnitSize& size,
                                     bool bill = true);

} // namespace bench
