/*
 * Fills a database with a made-up circulation unit and, when asked, with a month of billing input
 * for it. generateUnit comes first: it writes the masters, the agents with their scheme rows and a
 * month of amendments in one transaction, and returns the unit's code, dates and counts.
 * generateBillingMonth takes that result, reads the agents back and adds rates, holidays, terms,
 * receipts, journals and the previous month's figures in a second transaction; billingMonthParams
 * builds the matching run parameters from the same unit and size. Both generators draw from one
 * seeded sequence each, so adding, dropping or moving a draw changes all the data after it.
 */
#include "bench/unit_generator.h"

#include <QHash>
#include <QSet>
#include <QRandomGenerator>
#include <algorithm>

#include "billing/codes.h"
#include "billing/daily_run.h"
#include "billing/period.h"
#include "platform/text.h"

namespace bench {

namespace {

// Pads with zeros on the left but never cuts: num(7, 3) is 007 and num(1234, 3) is 1234, so codes
// keep one length only while the counts fit the width.
QString num(int n, int width) { return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')); }

// The running state of one scheme row while its amendments are made up. The row is remembered by
// its index, which stays good while the list of rows grows; a pointer into the list would not.
struct Held {
    int agent;        // 0-based
    QString scheme;
    int copies;
    qsizetype detail;  // its scheme row among the rows written
};

} // namespace

// Builds all rows in memory and writes them at the end, because the current copies of a scheme row
// are known only after its last amendment. It needs at least one route with a dropping point and
// at least one agent, since the draws below pick an index out of those lists.
GeneratedUnit generateUnit(const plat::Db& db, const UnitSize& size)
{
    QRandomGenerator rng(size.seed);
    const QString unit = size.unitCode;
    const QString product = QStringLiteral("DLY");
    GeneratedUnit out;
    out.unitCode = unit;
    // The day before the month, on which the opening amendments are dated. With a monthStart of 1
    // March 2024 the unit's days run from 29 February to 31 March.
    out.firstDay = size.monthStart.addDays(-1);
    out.lastDay = size.monthStart.addMonths(1).addDays(-1);

    plat::Transaction tx(db);
    // The product may be there already from another unit and is added only when absent. The unit
    // is inserted without such a check, so each call needs a unit code of its own.
    if (db.query(QStringLiteral("SELECT 1 FROM productmaster WHERE product_code = ?"), {product}).empty())
        db.exec(QStringLiteral("INSERT INTO productmaster (product_code, product_name) VALUES (?, ?)"),
                {product, QStringLiteral("Daily")});
    db.exec(QStringLiteral("INSERT INTO unitmaster (unit_code, unit_name) VALUES (?, ?)"), {unit, size.unitName});

    // Routes, vehicles and dropping points.
    QList<QVariantList> routes, vehicles, points;
    for (int r = 1; r <= size.routes; ++r)
        routes << QVariantList{unit + QStringLiteral("R") + num(r, 3), QStringLiteral("Route ") + num(r, 3), unit, product};
    for (int v = 1; v <= size.vehicles; ++v)
        vehicles << QVariantList{unit, unit + QStringLiteral("V") + num(v, 2), QStringLiteral("Van ") + num(v, 2), product};
    // A dropping point with its route and vehicle, kept so that an agent's scheme rows name the
    // same route as the point they are served from.
    struct Point {
        QString code, route, vehicle;
    };
    std::vector<Point> pointList;
    for (int r = 1; r <= size.routes; ++r) {
        for (int d = 1; d <= size.droppingPointsPerRoute; ++d) {
            // Counts through all routes, so point codes do not start again with each route; d
            // does, and becomes the priority within the route.
            const int n = int(pointList.size()) + 1;
            // Vehicles are dealt out in turn: with 12 of them point 12 gets V12 and point 13 gets
            // V01 again. The max keeps the remainder from dividing by zero when the size asks for
            // no vehicles.
            Point p{unit + QStringLiteral("D") + num(n, 4), unit + QStringLiteral("R") + num(r, 3),
                    unit + QStringLiteral("V") + num(1 + (n - 1) % std::max(1, size.vehicles), 2)};
            points << QVariantList{unit, p.code, QStringLiteral("Point ") + num(n, 4), p.vehicle, p.route, product, d};
            pointList.push_back(p);
        }
    }
    // Names and values pair up by position, here and in the inserts below: a column added to one
    // list has to be added at the same place in the other.
    db.insertRows(QStringLiteral("circ_edition"),
                  {QStringLiteral("edition_code"), QStringLiteral("edition_name"), QStringLiteral("edition_master_edition"),
                   QStringLiteral("edition_product_code")},
                  routes);
    db.insertRows(QStringLiteral("circ_vehiclemaster"),
                  {QStringLiteral("unit_code"), QStringLiteral("vehicle_code"), QStringLiteral("vehicle_name"),
                   QStringLiteral("vehicle_product_code")},
                  vehicles);
    db.insertRows(QStringLiteral("circ_droppingpoint"),
                  {QStringLiteral("unit_code"), QStringLiteral("drop_code"), QStringLiteral("drop_name"),
                   QStringLiteral("drop_vehicle"), QStringLiteral("drop_route"), QStringLiteral("drop_product_code"),
                   QStringLiteral("drop_priority")},
                  points);

    // Agents and their scheme rows; every scheme row gets its opening amendment.
    const QStringList places = {QStringLiteral("Kottayam"), QStringLiteral("Pala"), QStringLiteral("Ettumanoor"),
                                QStringLiteral("Vaikom"), QStringLiteral("Changanacherry")};
    QList<QVariantList> masters, details, amendments;
    std::vector<Held> held;
    std::vector<QString> agentCodes, serials;
    int code = 0;
    // Notes one amendment whose total is previous + plus - minus: 10 copies less 3 are set down as
    // 7. It looks the agent up by index, so the agent's code and serial must be in their lists
    // before, and it leaves h.copies alone: the caller moves that on. Codes are numbered in the
    // order of the calls.
    auto amend = [&](const Held& h, const QDate& date, const QTime& at, int previous, int plus, int minus, int useFlag) {
        amendments << QVariantList{unit,
                                   QStringLiteral("AM") + unit + num(++code, 7),
                                   product,
                                   agentCodes[size_t(h.agent)],
                                   serials[size_t(h.agent)],
                                   h.scheme,
                                   plat::dbDate(date),
                                   previous,
                                   plus,
                                   minus,
                                   previous + plus - minus,
                                   useFlag,
                                   plat::dbDate(date),
                                   plat::timeText(at)};
    };
    for (int a = 0; a < size.agents; ++a) {
        const QString serial = unit + num(a + 1, 6);
        // One sundry agent, as real units have.
        const QString agentCode = a == 0 ? QStringLiteral("SA001") : QStringLiteral("A") + num(a + 1, 5);
        serials.push_back(serial);
        agentCodes.push_back(agentCode);
        masters << QVariantList{unit, serial, QStringLiteral("Agent ") + num(a + 1, 5),
                                places[int(rng.bounded(places.size()))]};
        // Point, vehicle and flags are drawn once per agent, outside the scheme loop, so all
        // scheme rows of an agent agree on them. About one agent in fifty has a NULL vehicle
        // although its dropping point has one.
        const Point& p = pointList[size_t(rng.bounded(int(pointList.size())))];
        const QVariant vehicle = rng.bounded(50) == 0 ? QVariant() : QVariant(p.vehicle);
        const int bonus = rng.bounded(10) == 0 ? 1 : 0;
        const int disabled = rng.bounded(100) == 0 ? 1 : 0;
        const int useFlag = rng.bounded(200) == 0 ? 1 : 0;
        // A scheme, the percentage of agents that take it and the most copies they start with.
        struct Take {
            const char* scheme;
            int per100;
            int most;
        };
        // The first scheme stands at 100 in 100, so every agent has at least one row. The four
        // chances add up to 1.58 rows per agent, about 7,900 for 5,000 agents.
        for (const Take& t : {Take{"CMB00004", 100, 80}, Take{"CMB00005", 33, 4}, Take{"CMB00006", 20, 10},
                              Take{"CMB00016", 5, 6}}) {
            if (int(rng.bounded(100)) >= t.per100) continue;
            const QString scheme = QString::fromLatin1(t.scheme);
            const int base = 1 + int(rng.bounded(t.most));
            // The two base values are the base copy and the current copy. The second, at index 6,
            // is overwritten after the month's changes, so a column put in before it must move
            // that index too.
            details << QVariantList{unit, serial, agentCode, product, scheme, base, base, p.route, vehicle, p.code,
                                    bonus, disabled, useFlag};
            // Has to follow the append just above, as the index is taken from the list's new size.
            held.push_back({a, scheme, base, details.size() - 1});
            // The opening amendment changes nothing: previous and total are both the base copies,
            // so a total can be read for any day from the eve of the month on.
            amend(held.back(), out.firstDay, QTime(9, 0), base, 0, 0, 0);
        }
    }
    out.agents = size.agents;
    out.detailRows = int(details.size());

    // A month of changes, day by day in entry order.
    for (QDate day = size.monthStart; day <= out.lastDay; day = day.addDays(1)) {
        // The day's changes are drawn first, between 9:00:00 and 17:59:59, and then sorted by
        // time. Were they applied as drawn, amendment codes and previous copies would not follow
        // the clock. One scheme row can come up twice in a day; the second change then starts from
        // the first one's total.
        std::vector<std::pair<QTime, size_t>> today;
        for (int i = 0; i < size.changesPerDay; ++i)
            today.emplace_back(QTime(9 + int(rng.bounded(9)), int(rng.bounded(60)), int(rng.bounded(60))),
                               size_t(rng.bounded(int(held.size()))));
        std::sort(today.begin(), today.end());
        for (const auto& [at, index] : today) {
            // A reference, since the new count of copies has to stay for the row's next change.
            Held& h = held[index];
            // Zero in a third of the draws outright and in a sixth of the others, so about four
            // changes in nine are not increases.
            const int plus = rng.bounded(3) == 0 ? 0 : int(rng.bounded(6));
            // Copies go down only when they do not go up, and never below zero: with 2 copies left
            // and a draw of 4, minus is 2. A row at zero gets an amendment of no change.
            const int minus = plus > 0 ? 0 : std::min(h.copies, 1 + int(rng.bounded(4)));
            // Written before the copies move on, because the amendment needs the count from before
            // the change. One in forty carries the use flag, and the copies move on for those as
            // well.
            amend(h, day, at, h.copies, plus, minus, rng.bounded(40) == 0 ? 1 : 0);
            h.copies += plus - minus;
        }
    }
    // Takes in the opening amendments: one per scheme row plus changesPerDay for each day of the
    // month.
    out.amendments = int(amendments.size());
    // An agent's current copies are those of its latest amendment, as every amendment
    // save leaves them.
    for (const Held& h : held) details[h.detail][6] = h.copies;

    db.insertRows(QStringLiteral("circ_agentmaster"),
                  {QStringLiteral("unit_code"), QStringLiteral("agent_serialno"), QStringLiteral("agent_name"),
                   QStringLiteral("agent_location")},
                  masters);
    db.insertRows(QStringLiteral("circ_agentdetails"),
                  {QStringLiteral("unit_code"), QStringLiteral("agent_serialno"), QStringLiteral("agent_code"),
                   QStringLiteral("agent_product_code"), QStringLiteral("agent_scheme_code"),
                   QStringLiteral("agent_base_copy"), QStringLiteral("agent_current_copy"), QStringLiteral("agent_route"),
                   QStringLiteral("agent_vehicle_code"), QStringLiteral("agent_dropping_point"),
                   QStringLiteral("agent_bonus"), QStringLiteral("agent_disabled"), QStringLiteral("agent_use_flag")},
                  details);
    db.insertRows(QStringLiteral("amendment"),
                  {QStringLiteral("unit_code"), QStringLiteral("amendment_code"), QStringLiteral("amendment_product_code"),
                   QStringLiteral("amendment_agent_code"), QStringLiteral("amendment_agent_serialno"),
                   QStringLiteral("amendment_scheme_code"), QStringLiteral("amendment_date"),
                   QStringLiteral("amendment_previous_copies"), QStringLiteral("amendment_plus"),
                   QStringLiteral("amendment_minus"), QStringLiteral("amendment_total"),
                   QStringLiteral("amendment_use_flag"), QStringLiteral("created_date"), QStringLiteral("created_time")},
                  amendments);
    tx.commit();
    return out;
}

namespace {

// An agent as read back from the database, with the codes of its scheme rows in order.
struct BillAgent {
    QString code, serial;
    std::vector<QString> schemes;
};

// An amount from 0.00 up to one hundredth below most, with two decimals: money(rng, 3000) ends at
// 2999.99. It is drawn in whole hundredths, so most * 100 has to fit an int.
QString money(QRandomGenerator& rng, int most) { return QString::number(int(rng.bounded(most * 100)) / 100.0, 'f', 2); }

} // namespace

// Runs after generateUnit, with the same size, since the period starts from size and ends with
// unit.lastDay. The edge cases bring draws of their own, so a month with them is a different month
// and not the plain one with rows added.
void generateBillingMonth(const plat::Db& db, const GeneratedUnit& unit, const UnitSize& size,
                          const BillingMonthSize& month)
{
    QRandomGenerator rng(month.seed);
    const QString u = unit.unitCode;
    const QString dly = QStringLiteral("DLY");
    const QDate from = size.monthStart, to = unit.lastDay;
    // The last and the first day of the month before: for March 2024, 29 February and 1 February.
    const QDate before = from.addDays(-1), previousMonth = QDate(before.year(), before.month(), 1);
    const bool edges = month.edgeCases;
    auto pick = [&](int n) { return int(rng.bounded(n)); };
    // True in per100 of 100 draws. Behind "edges &&" the draw is not even taken when the edge
    // cases are off.
    auto chance = [&](int per100) { return pick(100) < per100; };

    plat::Transaction tx(db);

    // Rates, the Sunday rate, the month's days without issue and its bonus dates.
    auto rate = [&](const char* comb, const char* product, const QVariant& value) {
        // Rates are kept by scheme and product, not by unit, so a second unit in the same database
        // overwrites them instead of meeting a duplicate key.
        db.exec(QStringLiteral("INSERT INTO schemecombination (comb_code, comb_product_code, comb_rate) VALUES (?, ?, ?) "
                               "ON DUPLICATE KEY UPDATE comb_rate = VALUES(comb_rate)"),
                {QString::fromLatin1(comb), QString::fromLatin1(product), value});
    };
    rate("CMB00004", "DLY", QStringLiteral("3.50"));
    rate("CMB00008", "WKLY", QStringLiteral("8.00"));
    // With missingRates the calendar's rate is written as NULL, while the Sunday rate is merely
    // not written: a setting already in the table stays.
    rate("CMB00017", "CLNDR", month.missingRates ? QVariant() : QVariant(QStringLiteral("20.00")));
    if (!month.missingRates)
        db.exec(QStringLiteral("INSERT INTO settings (set_key, set_val) VALUES ('SUNDAYDAILY', '5.00') "
                               "ON DUPLICATE KEY UPDATE set_val = VALUES(set_val)"));
    // The first Sunday and Saturday on or after the month's first day, found in at most six steps
    // each: for March 2024 the 3rd and the 2nd.
    QDate firstSunday = from, firstSaturday = from;
    while (firstSunday.dayOfWeek() != Qt::Sunday) firstSunday = firstSunday.addDays(1);
    while (firstSaturday.dayOfWeek() != Qt::Saturday) firstSaturday = firstSaturday.addDays(1);
    QList<QVariantList> holidays;
    QSet<QString> holidayKeys;
    // Drops a day that is already noted for the unit and product, and the first entry's flag
    // stands. The rules below can meet: in a month that begins on a Wednesday the second Sunday is
    // also from + 11, as on 12 May 2024.
    auto holiday = [&](const QString& unitCode, const QString& product, const QDate& d, int affRec) {
        if (holidayKeys.contains(unitCode + product + plat::dbDate(d))) return;
        holidayKeys.insert(unitCode + product + plat::dbDate(d));
        holidays << QVariantList{unitCode, product, plat::dbDate(d), affRec};
    };
    holiday(u, dly, firstSunday.addDays(7), 0);        // a Sunday without issue
    holiday(u, dly, firstSaturday.addDays(14), 0);     // a Saturday without issue
    holiday(u, dly, from.addDays(11), 0);
    if (edges) {
        holiday(u, dly, from.addDays(3), 1);           // an office holiday: the paper is out
        holiday(u, dly, to.addDays(1), 0);             // after the month
        // One row of another product and one of another unit: a reader that leaves out either
        // condition takes a day too many as a holiday.
        holiday(u, QStringLiteral("VSP"), from.addDays(5), 0);
        holiday(QStringLiteral("OTH"), dly, from.addDays(6), 0);
    }
    db.insertRows(QStringLiteral("holiday_master"),
                  {QStringLiteral("unit_code"), QStringLiteral("product_code"), QStringLiteral("holiday_date"),
                   QStringLiteral("holiday_aff_rec")},
                  holidays);
    if (month.bonusDates != QStringLiteral("none")) {
        // Three cases: "none" writes no row; "odd" puts the first date three days before the
        // month, leaves the second NULL and puts the third four days after the month's end;
        // anything else gives the 10th, 18th and 25th.
        const bool odd = month.bonusDates == QStringLiteral("odd");
        db.exec(QStringLiteral("INSERT INTO circ_dlybonusdate (bonus_month, bonus_year, bonus_first_date, "
                               "bonus_second_date, bonus_third_date) VALUES (?, ?, ?, ?, ?) "
                               "ON DUPLICATE KEY UPDATE bonus_first_date = VALUES(bonus_first_date), "
                               "bonus_second_date = VALUES(bonus_second_date), "
                               "bonus_third_date = VALUES(bonus_third_date)"),  // one row a month for every unit
                {from.month(), from.year(), plat::dbDate(odd ? from.addDays(-3) : from.addDays(9)),
                 odd ? QVariant() : QVariant(plat::dbDate(from.addDays(17))),
                 plat::dbDate(odd ? to.addDays(4) : from.addDays(24))});
    }
    // The starting numbers of the unit's series. Journals start at 5000 because the ones made
    // below are numbered between 1 and 9998 and so fall on both sides of it.
    for (const auto& [id, value] : {std::pair{QStringLiteral("DBILL_"), QStringLiteral("DB00000001")},
                                    std::pair{QStringLiteral("BTRANS_"), QStringLiteral("DL00000001")},
                                    std::pair{QStringLiteral("DJOUR_"), QStringLiteral("DJ00005000")}})
        db.exec(QStringLiteral("INSERT INTO numbersetup (no_id, no_value) VALUES (?, ?)"), {id + u, u + value});

    // The agents as the generator made them.
    std::vector<BillAgent> agents;
    // Each serial's place in agents. It gathers an agent's scheme rows into one entry here and
    // later numbers its bill of the previous month.
    QHash<QString, size_t> bySerial;
    // The ORDER BY matters: the random terms and entries are dealt out in this order, so without
    // it the same seed could give them to other agents. Read before the weekly and calendar rows
    // go in, so schemes holds only what generateUnit made.
    for (const plat::Row& r : db.query(QStringLiteral("SELECT agent_serialno, agent_code, agent_scheme_code "
                                                      "FROM circ_agentdetails WHERE unit_code = ? "
                                                      "ORDER BY agent_serialno, agent_scheme_code"),
                                       {u})) {
        const QString serial = r.value(0).toString();
        if (!bySerial.contains(serial)) {
            bySerial.insert(serial, agents.size());
            agents.push_back({r.value(1).toString(), serial, {}});
        }
        agents[bySerial.value(serial)].schemes.push_back(r.value(2).toString());
    }

    // Commission terms, through a work table and one update.
    db.execRaw(QStringLiteral("CREATE TEMPORARY TABLE tmp_terms (agent_serialno VARCHAR(20) PRIMARY KEY, "
                              "ch_per TINYINT, salary TINYINT, margin INT, commission DECIMAL(18,6), "
                              "sec_deposit DECIMAL(18,6), bill_bonus TINYINT)"));
    QList<QVariantList> terms;
    const QStringList commissions = {QStringLiteral("0.80"), QStringLiteral("0.75"), QStringLiteral("0.333"),
                                     QStringLiteral("1.125"), QStringLiteral("0")};
    const QStringList percents = {QStringLiteral("20"), QStringLiteral("25"), QStringLiteral("17.5"),
                                  QStringLiteral("33.333")};
    const QStringList deposits = {QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("7.5")};
    for (const BillAgent& a : agents) {
        // 30 agents in 100 have a percentage; with the edge cases a fifth of those get 2 in place
        // of 1, that is 6 in 100 of all agents.
        const int chPer = chance(30) ? (edges && chance(20) ? 2 : 1) : 0;
        // A quarter get 1; with the edge cases 5 in 100 of the others get 2, and those go without
        // a margin.
        const int salary = chance(25) ? 1 : (edges && chance(5) ? 2 : 0);
        // 0, 300 or 600 plus 0 to 39, so 639 at most.
        const int margin = salary == 1 ? pick(3) * 300 + pick(40) : 0;
        // The list depends on chPer: any value but 0 takes a percentage, 0 takes an amount, which
        // may itself be zero.
        const QString commission = chPer ? percents[pick(int(percents.size()))] : commissions[pick(int(commissions.size()))];
        terms << QVariantList{a.serial, chPer, salary, margin, commission, deposits[pick(int(deposits.size()))],
                              chance(edges ? 10 : 5) ? 1 : 0};
    }
    db.insertRows(QStringLiteral("tmp_terms"),
                  {QStringLiteral("agent_serialno"), QStringLiteral("ch_per"), QStringLiteral("salary"),
                   QStringLiteral("margin"), QStringLiteral("commission"), QStringLiteral("sec_deposit"),
                   QStringLiteral("bill_bonus")},
                  terms);
    // Joined by serial, so all scheme rows of an agent get the same terms. It comes before the
    // weekly and calendar rows are inserted; run after them, it would replace the terms they bring
    // along.
    db.exec(QStringLiteral("UPDATE circ_agentdetails d JOIN tmp_terms t ON t.agent_serialno = d.agent_serialno "
                           "SET d.agent_ch_per = t.ch_per, d.agent_salary = t.salary, d.agent_margin = t.margin, "
                           "d.agent_commission = t.commission, d.agent_sec_deposit = t.sec_deposit, "
                           "d.agent_bill_bonus = t.bill_bonus WHERE d.unit_code = ?"),
            {u});
    // Dropped so that another call on this connection can create it again. With TEMPORARY the
    // statement does not commit the open transaction, as a plain DROP TABLE would.
    db.execRaw(QStringLiteral("DROP TEMPORARY TABLE tmp_terms"));

    // Weekly and calendar rows, amendments of the weekly on Saturdays, and (with the edge
    // cases) amendments of every scheme on the period's edges and of other products.
    QList<QVariantList> rows, amendments;
    int amendmentNo = 0;
    // Unlike generateUnit's, these amendments do not carry on a running count: previous is 0 and
    // the total is plus - minus, so 1 and 2 give -1. The BM in the code keeps them apart from the
    // opening and daily ones.
    auto amend = [&](const BillAgent& a, const QString& product, const QString& scheme, const QDate& d, int plus,
                     int minus) {
        amendments << QVariantList{u, u + QStringLiteral("BM") + num(++amendmentNo, 7), product, a.code, a.serial,
                                   scheme, plat::dbDate(d), 0, plus, minus, plus - minus,
                                   plat::dbDate(d), QStringLiteral("10:00:00")};
    };
    // The period's first two days, its first weekend, its last day, and three days beyond it at 1,
    // 2 and 9 days.
    const std::vector<QDate> edgesDays = {from, from.addDays(1), firstSaturday, firstSunday, to, to.addDays(1),
                                          to.addDays(2), to.addDays(9)};
    for (const BillAgent& a : agents) {
        const QString serial = a.serial;
        if (chance(30)) {
            rows << QVariantList{u, serial, a.code, QStringLiteral("WKLY"), QStringLiteral("CMB00008"),
                                 1 + pick(20), commissions[pick(3)], deposits[pick(4)]};
            // Runs a week past the month's end and so takes in the first Saturday after it: for
            // March 2024 the 2nd to the 30th and then 6 April. With the edge cases half of the
            // amendments move on to the Sunday.
            for (QDate d = firstSaturday; d <= to.addDays(7); d = d.addDays(7))
                if (chance(15)) amend(a, QStringLiteral("WKLY"), QStringLiteral("CMB00008"), d.addDays(edges ? pick(2) : 0), pick(4), pick(3));
        }
        // With the edge cases twice as many agents take the calendar, and one in ten of them holds
        // 0 copies.
        if (chance(edges ? 30 : 15))
            rows << QVariantList{u, serial, a.code, QStringLiteral("CLNDR"), QStringLiteral("CMB00017"),
                                 edges && chance(10) ? 0 : 1 + pick(60), commissions[pick(3)], deposits[pick(4)]};
        if (!edges) continue;
        for (const QString& scheme : a.schemes) {
            if (!chance(25)) continue;
            const QDate d = edgesDays[size_t(pick(int(edgesDays.size())))];
            // One in ten puts the weekly's product on a scheme of the daily, so that the scheme
            // alone does not tell whose amendment it is.
            amend(a, chance(10) ? QStringLiteral("WKLY") : dly, scheme, d, pick(5), pick(3));
        }
    }
    db.insertRows(QStringLiteral("circ_agentdetails"),
                  {QStringLiteral("unit_code"), QStringLiteral("agent_serialno"), QStringLiteral("agent_code"),
                   QStringLiteral("agent_product_code"), QStringLiteral("agent_scheme_code"),
                   QStringLiteral("agent_current_copy"), QStringLiteral("agent_commission"),
                   QStringLiteral("agent_sec_deposit")},
                  rows);
    db.insertRows(QStringLiteral("amendment"),
                  {QStringLiteral("unit_code"), QStringLiteral("amendment_code"), QStringLiteral("amendment_product_code"),
                   QStringLiteral("amendment_agent_code"), QStringLiteral("amendment_agent_serialno"),
                   QStringLiteral("amendment_scheme_code"), QStringLiteral("amendment_date"),
                   QStringLiteral("amendment_previous_copies"), QStringLiteral("amendment_plus"),
                   QStringLiteral("amendment_minus"), QStringLiteral("amendment_total"), QStringLiteral("created_date"),
                   QStringLiteral("created_time")},
                  amendments);

    // The previous month: its trial balance and its security lines.
    QList<QVariantList> balances, lines;
    int lineNo = 0;
    for (const BillAgent& a : agents) {
        // Leaves out the security lines as well: an agent without a previous balance has no
        // previous bill either.
        if (!chance(85)) continue;
        const QString amount = money(rng, 3000);
        const bool credit = chance(20);
        // A credit balance is a negative figure in the credit column with the debit at 0: 250.00
        // becomes 0 and -250.00.
        balances << QVariantList{u, dly, a.serial, a.code, credit ? QStringLiteral("0") : amount,
                                 credit ? QStringLiteral("-") + amount : QStringLiteral("0"), plat::dbDate(previousMonth),
                                 plat::dbDate(before)};
        const QString bill = u + QStringLiteral("PB") + num(int(bySerial.value(a.serial)) + 1, 6);
        // Each kind appears with a chance of 60 in 100, about four lines to a bill. TFS alone is
        // booked as a credit, the others as debits, and only TTS names a journal.
        for (const char* kind : {"SOPBAL", "SC", "SRCPT", "INSEC", "TTS", "TFS", "JOUR"}) {
            if (!chance(60)) continue;
            const bool tfs = QLatin1String(kind) == QLatin1String("TFS");
            // Dated in the last twenty days of the previous month, so the lines stay inside it
            // even in February.
            lines << QVariantList{u, dly, bill, plat::dbDate(before.addDays(-pick(20))), QString::fromLatin1(kind),
                                  tfs ? QStringLiteral("0") : money(rng, 800), tfs ? money(rng, 300) : QStringLiteral("0"),
                                  a.code, u + QStringLiteral("PT") + num(++lineNo, 8),
                                  QLatin1String(kind) == QLatin1String("TTS") ? QVariant(QStringLiteral("JE00005")) : QVariant()};
        }
    }
    db.insertRows(QStringLiteral("circ_trialbalance"),
                  {QStringLiteral("unit_code"), QStringLiteral("tb_product_code"), QStringLiteral("tb_agent_serialno"),
                   QStringLiteral("tb_agent_code"), QStringLiteral("tb_debit_amount"), QStringLiteral("tb_credit_amount"),
                   QStringLiteral("tb_from_date"), QStringLiteral("tb_to_date")},
                  balances);
    db.insertRows(QStringLiteral("circ_dlybilldetails"),
                  {QStringLiteral("unit_code"), QStringLiteral("product_code"), QStringLiteral("bill_no"),
                   QStringLiteral("bill_date"), QStringLiteral("bill_ac_code"), QStringLiteral("bill_debit_amount"),
                   QStringLiteral("bill_credit_amount"), QStringLiteral("bill_agent_code"),
                   QStringLiteral("bill_trans_id"), QStringLiteral("bill_rec_no")},
                  lines);

    // The month's receipts and journals, with a few days on either side.
    QList<QVariantList> receipts, journals;
    const int span = int(from.daysTo(to)) + 1;
    // The usual bonus dates, each with the day after it, then the month's own edges. The offsets
    // 9, 17 and 24 repeat those of the bonus row above and have to change with them.
    const std::vector<QDate> bonusEdges = {from.addDays(9), from.addDays(10), from.addDays(17), from.addDays(18),
                                           from.addDays(24), from.addDays(25), from, to, from.addDays(-1), to.addDays(1)};
    // From two days before the month to two days after it: with 31 days pick gives 0 to 34, less 2
    // makes -2 to 32. With the edge cases three in ten fall on one of bonusEdges.
    auto someDay = [&]() {
        if (edges && chance(30)) return bonusEdges[size_t(pick(int(bonusEdges.size())))];
        return from.addDays(pick(span + 4) - 2);
    };
    int receiptNo = 0, journalNo = 0;
    // The daily stands six times among eight, so three quarters of the edge-case entries are its
    // own.
    const QStringList products = {dly, dly, dly, dly, dly, dly, QStringLiteral("CLNDR"), QStringLiteral("VSP")};
    for (const BillAgent& a : agents) {
        // 0 to twice receiptsPerAgent, which is therefore the average: 4 gives 0 to 8.
        const int count = pick(2 * month.receiptsPerAgent + 1);
        for (int i = 0; i < count; ++i) {
            const QString product = edges ? products[pick(int(products.size()))] : dly;
            // With the edge cases 12 receipts in 100 get 1 and 3 get 2; without them it is 0.
            const int security = edges && chance(15) ? (chance(80) ? 1 : 2) : 0;
            // Receipts that fit only in part: the agent's code with a serial that belongs to
            // nobody, or the right agent under another unit.
            const bool otherSerial = edges && chance(3), otherUnit = edges && chance(3);
            const int payType = pick(codes::kPayDraft + 1);  // cash, cheque or draft
            receipts << QVariantList{otherUnit ? QStringLiteral("OTH") : u,
                                     product,
                                     plat::dbDate(someDay()),
                                     u + QStringLiteral("RC") + num(++receiptNo, 8),
                                     a.code,
                                     otherSerial ? a.serial + QStringLiteral("X") : a.serial,
                                     edges && chance(5) ? QVariant() : QVariant(payType),
                                     security,
                                     payType == codes::kPayCash || (edges && chance(20)) ? QVariant()
                                                                                           : QVariant(num(pick(999999), 6)),
                                     money(rng, 2500),
                                     edges && chance(8) ? 1 : 0,
                                     edges && chance(20) ? u + QStringLiteral("X") + num(receiptNo, 6) : QStringLiteral("")};
        }
    }
    const QStringList heads = {QStringLiteral("JE00011"), QStringLiteral("JE00004"), QStringLiteral("JE00005"),
                               QStringLiteral("JE00001"), QStringLiteral("JE00002"), QStringLiteral("JE00016")};
    for (const BillAgent& a : agents) {
        // Lets journalsPer10Agents in ten through: with 3 the draws 0, 1 and 2 pass. At 0 there
        // are no journals, from 10 on every agent has some.
        if (pick(10) >= month.journalsPer10Agents) continue;
        const int count = 1 + pick(edges ? 4 : 2);
        for (int i = 0; i < count; ++i) {
            const QString head = heads[pick(int(heads.size()))];
            const QString product = edges ? products[pick(int(products.size()))] : dly;
            QVariant debit = QStringLiteral("0"), credit = QStringLiteral("0");
            if (head == QStringLiteral("JE00011")) {
                debit = money(rng, 1500);
            } else if (head == QStringLiteral("JE00004")) {
                credit = money(rng, 900);
                if (edges && product == dly && chance(30)) debit = QVariant();  // never read
            } else {
                // 0 is a debit, 1 a credit, 2 both. Shapes 3, with neither, and 4, with a negative
                // credit, come up only with the edge cases.
                const int shape = pick(edges ? 5 : 3);
                if (shape == 0 || shape == 2) debit = money(rng, 700);
                if (shape == 1 || shape == 2) credit = money(rng, 700);
                if (shape == 4) credit = QStringLiteral("-") + money(rng, 100);
            }
            // Codes on either side of the run's own journal series, to interleave with them.
            journals << QVariantList{u,
                                     u + QStringLiteral("DJ") + num(1 + pick(9998), 8) + QStringLiteral("K") + num(++journalNo, 6),
                                     product,
                                     plat::dbDate(edges && chance(25) ? to : someDay()),
                                     a.code,
                                     edges && chance(3) ? a.serial + QStringLiteral("X") : a.serial,
                                     head,
                                     edges && chance(10) ? QVariant() : QVariant(QStringLiteral("V") + num(journalNo, 5)),
                                     debit,
                                     credit,
                                     chance(10) ? 1 : 0,
                                     edges && chance(6) ? 1 : 0};
        }
    }
    db.insertRows(QStringLiteral("circ_receipt"),
                  {QStringLiteral("unit_code"), QStringLiteral("rec_product_code"), QStringLiteral("rec_date"),
                   QStringLiteral("rec_no"), QStringLiteral("rec_agent_code"), QStringLiteral("rec_agent_serialno"),
                   QStringLiteral("rec_pay_type"), QStringLiteral("rec_sales_security"), QStringLiteral("rec_chq_no"),
                   QStringLiteral("rec_total"), QStringLiteral("rec_cancel_flag"), QStringLiteral("x_rec_no")},
                  receipts);
    db.insertRows(QStringLiteral("circ_journalentry"),
                  {QStringLiteral("unit_code"), QStringLiteral("je_code"), QStringLiteral("je_product_code"),
                   QStringLiteral("je_date"), QStringLiteral("je_agent_code"), QStringLiteral("je_agent_serialno"),
                   QStringLiteral("je_journal_code"), QStringLiteral("je_voucher_no"), QStringLiteral("je_debit_amt"),
                   QStringLiteral("je_credit_amt"), QStringLiteral("je_aff_sec"), QStringLiteral("je_cancel_flag")},
                  journals);
    tx.commit();
}

// The parameters of a billing run over the generated month. Pass the unit and the size that went
// to generateUnit: the period starts from the one and ends with the other, and a mixture would
// give a wrong span.
billing::GenerationParams billingMonthParams(const GeneratedUnit& unit, const UnitSize& size)
{
    billing::GenerationParams p;
    p.unitCode = unit.unitCode;
    p.productCode = billing::kDaily;
    p.schemeCode = billing::kDailySale;
    // Copied from schemeCode, so it has to come after it; periodText below needs from and to in
    // the same way.
    p.outstandingScheme = p.schemeCode;
    p.userId = 1;
    p.from = size.monthStart;
    p.to = unit.lastDay;
    p.periodText = billing::PeriodText(p.from, p.to);
    p.interestOnSecurity = true;
    // A fixed time taken from the period and not from the clock, so that runs over the same month
    // start at the same moment.
    p.startedAt = generationClockAfter(p.to);
    return p;
}

// Nine o'clock on the day after the period: 31 March gives 1 April, 9:00, when the whole month
// lies in the past.
QDateTime generationClockAfter(const QDate& lastDay) { return QDateTime(lastDay.addDays(1), QTime(9, 0)); }

} // namespace bench
