#include "bench/unit_generator.h"

#include <QHash>
#include <QRandomGenerator>
#include <algorithm>

#include "platform/text.h"

namespace bench {

namespace {

QString num(int n, int width) { return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')); }

struct Held {
    int agent;        // 0-based
    QString scheme;
    int copies;
};

} // namespace

GeneratedUnit generateUnit(const plat::Db& db, const UnitSize& size)
{
    QRandomGenerator rng(size.seed);
    const QString unit = size.unitCode;
    const QString product = QStringLiteral("DLY");
    GeneratedUnit out;
    out.unitCode = unit;
    out.firstDay = size.monthStart.addDays(-1);
    out.lastDay = size.monthStart.addMonths(1).addDays(-1);

    plat::Transaction tx(db);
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
    struct Point {
        QString code, route, vehicle;
    };
    std::vector<Point> pointList;
    for (int r = 1; r <= size.routes; ++r) {
        for (int d = 1; d <= size.droppingPointsPerRoute; ++d) {
            const int n = int(pointList.size()) + 1;
            Point p{unit + QStringLiteral("D") + num(n, 4), unit + QStringLiteral("R") + num(r, 3),
                    unit + QStringLiteral("V") + num(1 + (n - 1) % std::max(1, size.vehicles), 2)};
            points << QVariantList{unit, p.code, QStringLiteral("Point ") + num(n, 4), p.vehicle, p.route, product, d};
            pointList.push_back(p);
        }
    }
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
        const Point& p = pointList[size_t(rng.bounded(int(pointList.size())))];
        const QVariant vehicle = rng.bounded(50) == 0 ? QVariant() : QVariant(p.vehicle);
        const int bonus = rng.bounded(10) == 0 ? 1 : 0;
        const int disabled = rng.bounded(100) == 0 ? 1 : 0;
        const int useFlag = rng.bounded(200) == 0 ? 1 : 0;
        struct Take {
            const char* scheme;
            int per100;
            int most;
        };
        for (const Take& t : {Take{"CMB00004", 100, 80}, Take{"CMB00005", 33, 4}, Take{"CMB00006", 20, 10},
                              Take{"CMB00016", 5, 6}}) {
            if (int(rng.bounded(100)) >= t.per100) continue;
            const QString scheme = QString::fromLatin1(t.scheme);
            const int base = 1 + int(rng.bounded(t.most));
            details << QVariantList{unit, serial, agentCode, product, scheme, base, base, p.route, vehicle, p.code,
                                    bonus, disabled, useFlag};
            held.push_back({a, scheme, base});
            amend(held.back(), out.firstDay, QTime(9, 0), base, 0, 0, 0);
        }
    }
    out.agents = size.agents;
    out.detailRows = int(details.size());

    // A month of changes, day by day in entry order.
    for (QDate day = size.monthStart; day <= out.lastDay; day = day.addDays(1)) {
        std::vector<std::pair<QTime, size_t>> today;
        for (int i = 0; i < size.changesPerDay; ++i)
            today.emplace_back(QTime(9 + int(rng.bounded(9)), int(rng.bounded(60)), int(rng.bounded(60))),
                               size_t(rng.bounded(int(held.size()))));
        std::sort(today.begin(), today.end());
        for (const auto& [at, index] : today) {
            Held& h = held[index];
            const int plus = rng.bounded(3) == 0 ? 0 : int(rng.bounded(6));
            const int minus = plus > 0 ? 0 : std::min(h.copies, 1 + int(rng.bounded(4)));
            amend(h, day, at, h.copies, plus, minus, rng.bounded(40) == 0 ? 1 : 0);
            h.copies += plus - minus;
        }
    }
    out.amendments = int(amendments.size());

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

} // namespace bench
