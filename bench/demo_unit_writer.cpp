/*
 * Fills a new unit in one transaction: the generated agents first, then the field staff, bureaus,
 * areas, rates and account set-up, then the daily's assignments, the activity, and last the weekly
 * products' own staff. The order matters because each step reads rows or number series left by an
 * earlier one, and the later staff assignments overwrite the earlier. Rows shared between units
 * are added only where the database lacks them, while codes of the unit's own carry its code or
 * come from its series. The command line parser and the default name of the unit stand at the end
 * and touch no database.
 */
#include "bench/demo_unit.h"

#include <stdexcept>
#include <vector>

#include "common/numbers.h"
#include "masters/seed_fixed.h"
#include "platform/text.h"
#include "reports/bonus_reports.h"

namespace bench {
namespace {

// Pads with zeros on the left but does not cut: num(7, 3) gives "007" and num(123, 2) gives "123".
QString num(int n, int width) { return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')); }

struct Named {
    QString code, name, parent;  ///< parent: the promoter's inspector, the area's bureau
};

/// A rate where the database has none: the combination's rate, or a settings key.
void rateWhereNone(const plat::Db& db, const QString& comb, const QString& rate)
{
    // An update alone, so a combination that is absent stays absent without an error; the
    // combinations must be seeded before this runs. A NULL rate needs its own test, since NULL = 0
    // is not true in SQL.
    db.exec(QStringLiteral("UPDATE schemecombination SET comb_rate = ? WHERE comb_code = ? "
                           "AND (comb_rate IS NULL OR comb_rate = 0)"),
            {rate, comb});
}

// Writes the setting when its row is missing or its value reads as zero, so "0.00" counts as none
// while a figure already set by another unit stays.
void settingWhereNone(const plat::Db& db, const QString& key, const QString& value)
{
    // FOR UPDATE holds the row until the caller's transaction ends, so no other session can set a
    // rate between this look and the REPLACE below. It has that effect only inside a transaction.
    const plat::Rows r = db.query(QStringLiteral("SELECT set_val FROM settings WHERE set_key = ? FOR UPDATE"), {key});
    if (!r.empty() && !plat::leadingNumber(r[0].text(0)).isZero()) return;
    // REPLACE covers both the missing row and the zero one, provided set_key is a unique key;
    // without one it would add a second row.
    db.exec(QStringLiteral("REPLACE INTO settings (set_key, set_val) VALUES (?, ?)"), {key, value});
}

/// The masters every agent names, the unit's own codes from its series where the
/// master screens take them from one.
struct Masters {
    // The count of agent types in the whole database, not only those added here; assignMasters
    // takes agent numbers modulo it.
    int types = 0;
    std::vector<Named> promoters, areas;
    std::vector<QString> subAreas;
};

/// Field inspectors of a product, each with two promoters, their codes from the unit's
/// series; `first` picks the names, so that each product's staff have their own.
std::vector<Named> writeFieldStaff(const plat::Db& db, const QString& unit, const QString& product, int first)
{
    const QStringList people = {QStringLiteral("Joseph"), QStringLiteral("Mathew"),  QStringLiteral("Thomas"),
                                QStringLiteral("Jacob"),  QStringLiteral("Philip"),  QStringLiteral("George"),
                                QStringLiteral("Varghese"), QStringLiteral("Abraham"), QStringLiteral("Kurian"),
                                QStringLiteral("Antony"), QStringLiteral("Paul"),    QStringLiteral("Simon")};
    std::vector<Named> promoters;
    // Both counts are taken before the inserts and over all products of the unit, so the short
    // codes run on from one product to the next: the first product gets FI01 to FI03, the second
    // starts at FI04.
    const int shortFrom = db.scalar(QStringLiteral("SELECT COUNT(*) FROM fieldinspector WHERE unit_code = ?"), {unit}).toInt();
    const int promotersFrom = db.scalar(QStringLiteral("SELECT COUNT(*) FROM fieldpromoter WHERE unit_code = ?"), {unit}).toInt();
    for (int i = 0; i < 3; ++i) {
        // The inspector's code comes from the unit's series, which must have been started by then.
        // The promoters' codes below are built from the count instead.
        const QString inspector = mdlSotrava::TakeNextNumber(db, QStringLiteral("INSP_") + unit);
        db.exec(QStringLiteral("INSERT INTO fieldinspector (unit_code, ins_code, ins_short_code, ins_name, ins_unit_code, "
                               "ins_product_code) VALUES (?, ?, ?, ?, ?, ?)"),
                {unit, inspector, QStringLiteral("FI") + num(shortFrom + i + 1, 2),
                 people[(first + i) % people.size()], unit, product});
        for (int j = 0; j < 2; ++j) {
            // Numbers the promoters on across products. For the second product promotersFrom is 6,
            // so i = 1, j = 0 gives n = 9: the code ends in PR009 and the name in the letter I.
            // The letter keeps two promoters apart when the list of first names wraps round.
            const int n = promotersFrom + 2 * i + j + 1;
            const Named p{unit + QStringLiteral("PR") + num(n, 3),
                          people[(first + 3 + 2 * i + j) % people.size()] + QStringLiteral(" ") + QString(QChar(u'A' + (n - 1) % 26)),
                          inspector};
            db.exec(QStringLiteral("INSERT INTO fieldpromoter (unit_code, promoter_code, promoter_short_code, "
                                   "promoter_name, promoter_ins_code, promoter_product_code) VALUES (?, ?, ?, ?, ?, ?)"),
                    {unit, p.code, QStringLiteral("FP") + num(n, 2), p.name, p.parent, product});
            promoters.push_back(p);
        }
    }
    return promoters;
}

/// The routes of a weekly product, and its rows of the unit spread over them and over
/// the product's promoters (each with its inspector).
void staffWeeklyProduct(const plat::Db& db, const QString& unit, const QString& product, int first)
{
    // The weekly rows must already exist in circ_agentdetails, as the loop below only updates
    // them; with none, the staff and routes are still written and nothing is assigned.
    const std::vector<Named> promoters = writeFieldStaff(db, unit, product, first);
    QStringList routes;
    for (int r = 1; r <= 4; ++r) {
        routes << unit + product + QStringLiteral("R") + num(r, 2);
        db.exec(QStringLiteral("INSERT INTO circ_edition (edition_code, edition_name, edition_master_edition, "
                               "edition_product_code) VALUES (?, ?, ?, ?)"),
                {routes.last(), product + QStringLiteral(" Route ") + num(r, 2), unit, product});
    }
    // Six promoters and four routes are dealt out by the same counter, so row 6 gets promoter 0
    // again but route 2, and a pairing comes back only after 12 rows. The ORDER BY makes the
    // spread the same for the same rows.
    int i = 0;
    for (const plat::Row& r : db.query(QStringLiteral("SELECT agent_serialno, agent_scheme_code FROM circ_agentdetails "
                                                      "WHERE unit_code = ? AND agent_product_code = ? "
                                                      "ORDER BY agent_serialno, agent_scheme_code"),
                                       {unit, product})) {
        const Named& p = promoters[size_t(i % int(promoters.size()))];
        db.exec(QStringLiteral("UPDATE circ_agentdetails SET agent_promoter_code = ?, agent_inspector_code = ?, "
                               "agent_route = ? WHERE unit_code = ? AND agent_serialno = ? AND agent_product_code = ? "
                               "AND agent_scheme_code = ?"),
                {p.code, p.parent, routes[i % routes.size()], unit, r.text(0), product, r.text(1)});
        ++i;
    }
}

Masters writeMasters(const plat::Db& db, const QString& unit, const QString& product)
{
    Masters m;
    // Shared by every unit: added only to a database that has none.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM agenttypemaster")).toInt() == 0) {
        int n = 0;
        for (const char* type : {"Retail", "Wholesale", "Sub Agent", "Stall"})
            db.exec(QStringLiteral("INSERT INTO agenttypemaster (type_code, type_name) VALUES (?, ?)"),
                    {QString::number(++n), QString::fromLatin1(type)});
    }
    // Counted again after the insert, so it holds both for a database just filled and for one that
    // had types of its own.
    m.types = db.scalar(QStringLiteral("SELECT COUNT(*) FROM agenttypemaster")).toInt();
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM bankmaster")).toInt() == 0) {
        for (const auto& [bank, place] : {std::pair{"State Bank", "Kottayam"}, std::pair{"Canara Bank", "Pala"},
                                          std::pair{"Federal Bank", "Vaikom"}})
            db.exec(QStringLiteral("INSERT INTO bankmaster (bank_code, bank_name, bank_location) VALUES (?, ?, ?)"),
                    {mdlSotrava::TakeNextNumber(db, QStringLiteral("bank_no")), QString::fromLatin1(bank),
                     QString::fromLatin1(place)});
    }

    m.promoters = writeFieldStaff(db, unit, product, 0);

    // Bureaus with their areas, and the unit's sub-areas.
    const QStringList bureaus = {QStringLiteral("Town Bureau"), QStringLiteral("Rural Bureau")};
    // Two areas for each bureau, in order: the first two belong to the first bureau. Another
    // bureau needs two more names here, or the index n below runs past the end.
    const QStringList areas = {QStringLiteral("Market"), QStringLiteral("Railway Station"), QStringLiteral("Hill Side"),
                               QStringLiteral("Lake Side")};
    for (int b = 0; b < int(bureaus.size()); ++b) {
        const QString bureau = unit + QStringLiteral("BU") + num(b + 1, 2);
        db.exec(QStringLiteral("INSERT INTO bureaumaster (unit_code, bureau_code, bureau_name) VALUES (?, ?, ?)"),
                {unit, bureau, bureaus[b]});
        for (int a = 0; a < 2; ++a) {
            // For the second bureau (b = 1) and its first area, n = 2, which gives the third name
            // and a code ending in AR003. The row has no unit column, so the unit's code at the
            // front is what keeps it apart from other units' areas.
            const int n = 2 * b + a;
            const Named area{unit + QStringLiteral("AR") + num(n + 1, 3), areas[n], bureau};
            db.exec(QStringLiteral("INSERT INTO areamaster (area_code, area_name, area_bureau_code) VALUES (?, ?, ?)"),
                    {area.code, area.name, area.parent});
            m.areas.push_back(area);
        }
    }
    for (const char* name : {"North", "South", "East", "West"}) {
        const QString code = mdlSotrava::TakeNextNumber(db, QStringLiteral("SA_") + unit);
        db.exec(QStringLiteral("INSERT INTO area_master (unit_code, area_code, area_name, area_product_code) "
                               "VALUES (?, ?, ?, ?)"),
                {unit, code, QString::fromLatin1(name), product});
        m.subAreas.push_back(code);
    }
    return m;
}

/// Each agent gets a type, a bureau and area, and on every scheme row a promoter with
/// that promoter's inspector and a sub-area, spread evenly over the masters.
void assignMasters(const plat::Db& db, const QString& unit, const Masters& m)
{
    // The assignments are gathered in a temporary table so that two joined updates set all the
    // agents, instead of two statements for each. In MySQL creating a temporary table does not
    // commit the open transaction, as creating an ordinary one would.
    db.execRaw(QStringLiteral("CREATE TEMPORARY TABLE tmp_demo_staff (agent_serialno VARCHAR(20) PRIMARY KEY, "
                              "agent_type INT, bureau VARCHAR(20), area VARCHAR(20), promoter VARCHAR(20), "
                              "inspector VARCHAR(20), sub_area VARCHAR(20))"));
    QList<QVariantList> rows;
    int i = 0;
    for (const plat::Row& r : db.query(QStringLiteral("SELECT agent_serialno FROM circ_agentmaster WHERE unit_code = ? "
                                                      "ORDER BY agent_serialno"),
                                       {unit})) {
        const Named& promoter = m.promoters[size_t(i % int(m.promoters.size()))];
        const Named& area = m.areas[size_t(i % int(m.areas.size()))];
        // Agent 7 of six promoters and four areas gets promoter 1 and area 3. The bureau and the
        // inspector are read from the chosen area and promoter, so the pairs always agree. With no
        // agent types the type is 0, which avoids a division by zero.
        rows << QVariantList{r.text(0), m.types > 0 ? i % m.types : 0, area.parent, area.code, promoter.code,
                             promoter.parent, m.subAreas[size_t(i % int(m.subAreas.size()))]};
        ++i;
    }
    db.insertRows(QStringLiteral("tmp_demo_staff"),
                  {QStringLiteral("agent_serialno"), QStringLiteral("agent_type"), QStringLiteral("bureau"),
                   QStringLiteral("area"), QStringLiteral("promoter"), QStringLiteral("inspector"),
                   QStringLiteral("sub_area")},
                  rows);
    db.exec(QStringLiteral("UPDATE circ_agentmaster a JOIN tmp_demo_staff t ON t.agent_serialno = a.agent_serialno "
                           "SET a.agent_type = t.agent_type, a.agent_bureau_code = t.bureau, a.agent_area_code = t.area "
                           "WHERE a.unit_code = ?"),
            {unit});
    // Reaches every scheme row of the unit, whatever its product, so it has to run before the
    // weekly products are given their own promoters.
    db.exec(QStringLiteral("UPDATE circ_agentdetails d JOIN tmp_demo_staff t ON t.agent_serialno = d.agent_serialno "
                           "SET d.agent_promoter_code = t.promoter, d.agent_inspector_code = t.inspector, "
                           "d.agent_area = t.sub_area WHERE d.unit_code = ?"),
            {unit});
    // The word TEMPORARY is needed: a plain DROP TABLE commits the transaction implicitly in
    // MySQL, and a later failure could then no longer undo the unit.
    db.execRaw(QStringLiteral("DROP TEMPORARY TABLE tmp_demo_staff"));
}

} // namespace

QDate demoHistoryStart(const QDate& monthStart)
{
    // Given the first of a month, this passes the day after that month. The program prints its
    // bonus year from the same argument, so the two agree.
    const reports::onam::BonusYear year = reports::onam::lastEndedYear(monthStart.addMonths(1));
    return year.billsFrom();
}

GeneratedUnit writeDemoUnit(const plat::Db& db, const UnitSize& size, const QString& from)
{
    const QString unit = size.unitCode;
    // Both checks come before the transaction and before any write, so a wrong unit code leaves
    // the database as it was.
    if (!db.query(QStringLiteral("SELECT 1 FROM unitmaster WHERE unit_code = ?"), {unit}).empty())
        throw std::runtime_error("the unit " + unit.toStdString() + " exists already");
    if (db.query(QStringLiteral("SELECT 1 FROM unitmaster WHERE unit_code = ?"), {from}).empty())
        throw std::runtime_error("there is no unit " + from.toStdString() + " to copy the set-up from");
    const QString product = QStringLiteral("DLY");

    plat::Transaction tx(db);
    // The combinations the agents take, where the database lacks them, before any
    // series is started (the series then start after their codes).
    mdlSotrava::SeedFixedCombinations(db);
    GeneratedUnit out = generateUnit(db, size);
    // Comes after generateUnit, so that the unit's codes are there for the series to start from,
    // and before the masters and the activity, which take numbers from them.
    mdlSotrava::SeedNumberSeries(db, unit);
    // The opening amendments stand before the history's first month: the copies the
    // agents take from then on, until the month's changes.
    const QDate opening = demoHistoryStart(size.monthStart).addDays(-1);
    // Finds the opening amendments by the first day generateUnit gave, so out.firstDay may change
    // only after this statement. With a history from 1 August they move to 31 July.
    db.exec(QStringLiteral("UPDATE amendment SET amendment_date = ?, created_date = ? WHERE unit_code = ? "
                           "AND amendment_date = ?"),
            {plat::dbDate(opening), plat::dbDate(opening), unit, plat::dbDate(out.firstDay)});
    out.firstDay = opening;

    // Its users and its days without issue are those of the unit it is made from.
    db.exec(QStringLiteral("INSERT IGNORE INTO unitaccess (user_id, unit_code) SELECT user_id, ? FROM unitaccess "
                           "WHERE unit_code = ?"),
            {unit, from});
    db.exec(QStringLiteral("INSERT IGNORE INTO holiday_master (unit_code, product_code, holiday_date, holiday_aff_rec) "
                           "SELECT ?, product_code, holiday_date, holiday_aff_rec FROM holiday_master WHERE unit_code = ?"),
            {unit, from});

    rateWhereNone(db, QStringLiteral("CMB00004"), kDemoSaleRate);
    rateWhereNone(db, QStringLiteral("CMB00016"), kDemoSaleRate);
    settingWhereNone(db, QStringLiteral("SUNDAYDAILY"), kDemoSundayRate);

    // The masters are written first, as the argument, and then spread over the agents. This
    // precedes writeDemoActivity and the weekly staffing, because its update would otherwise
    // replace the weekly promoters with the daily's.
    assignMasters(db, unit, writeMasters(db, unit, product));
    mdlSotrava::SeedFixedAccountHeads(db);
    mdlSotrava::SeedFixedPaymentTypes(db);
    writeDemoActivity(db, out, size);
    // Runs after writeDemoActivity, which writes the weekly rows staffed here. The starts 6 and 9,
    // after 0 for the daily, give each product three inspectors' names that no other product's
    // inspectors have.
    staffWeeklyProduct(db, unit, QStringLiteral("VSP"), 6);
    staffWeeklyProduct(db, unit, QStringLiteral("VDLY"), 9);
    // Filed under the unit's code, not its name; an entry already there is kept.
    db.exec(QStringLiteral("INSERT IGNORE INTO Dictionary_Master (dict_eng_Name, dict_mal_Name) VALUES (?, ?)"),
            {unit, kDemoMalayalamName});
    // A failure before this point leaves nothing written. The billing works in transactions of its
    // own afterwards and needs the unit committed.
    tx.commit();
    return out;
}

QString demoUnitName(const QString& code)
{
    const QString name = QStringLiteral("Demonstration Unit");
    // The comparison is exact, so "dem" gets "Demonstration Unit dem".
    return code == QLatin1String("DEM") ? name : name + QLatin1Char(' ') + code;
}

std::optional<DemoUnitOptions> parseDemoUnitOptions(const QStringList& args, const QDate& today, QString* error)
{
    DemoUnitOptions o;
    o.connection.user = QStringLiteral("root");
    o.connection.database = QStringLiteral("sotrava");
    o.size.unitCode = QStringLiteral("DEM");
    o.size.agents = 300;
    o.size.routes = 8;
    o.size.vehicles = 4;
    o.size.changesPerDay = 15;
    // Goes to the first of the month before stepping back: 9 December 2026 gives 1 November 2026,
    // and a day in January gives December of the year before.
    o.size.monthStart = QDate(today.year(), today.month(), 1).addMonths(-1);
    std::optional<QString> name;
    QStringList rest = args;
    // The only option without a value, so it is taken out first, wherever it stands; what remains
    // must be pairs of option and value, and an odd count gives the usage.
    if (rest.removeAll(QStringLiteral("--no-bill")) > 0) o.bill = false;
    const QString usage =
        QStringLiteral("usage: sotrava-demo-unit --socket PATH [--database NAME] [--unit CODE (at most 10)] "
                       "[--name NAME] [--from HQO] [--agents N] [--month yyyy-MM] [--no-bill]");
    if (rest.size() % 2 != 0) {
        if (error) *error = usage;
        return std::nullopt;
    }
    // An option given twice keeps its last value. A number of agents that is zero, negative or not
    // a number becomes 1, and a month such as 2026-13 becomes an invalid date, refused by the
    // check after the loop.
    for (int i = 0; i + 1 < rest.size(); i += 2) {
        const QString& key = rest[i];
        const QString& value = rest[i + 1];
        if (key == QLatin1String("--socket")) o.connection.socket = value;
        else if (key == QLatin1String("--database")) o.connection.database = value;
        else if (key == QLatin1String("--unit")) o.size.unitCode = value;
        else if (key == QLatin1String("--name")) name = value;
        else if (key == QLatin1String("--from")) o.from = value;
        else if (key == QLatin1String("--agents")) o.size.agents = std::max(1, value.toInt());
        else if (key == QLatin1String("--month"))
            o.size.monthStart = QDate::fromString(value + QStringLiteral("-01"), Qt::ISODate);
        else {
            if (error) *error = QStringLiteral("unknown option ") + key;
            return std::nullopt;
        }
    }
    // Settled after the loop because --unit may follow --name on the line. A blank name counts as
    // none given.
    o.size.unitName = name && !name->trimmed().isEmpty() ? name->trimmed() : demoUnitName(o.size.unitCode);
    // The limit of 100 applies to the trimmed name and can only be met through --name: the default
    // is at most 29 characters with a code of 10.
    if (o.connection.socket.isEmpty() || !o.size.monthStart.isValid() || o.size.unitCode.isEmpty() ||
        o.size.unitCode.size() > 10 || o.size.unitName.size() > 100) {
        if (error) *error = usage;
        return std::nullopt;
    }
    return o;
}

} // namespace bench
