// Writes a generated unit (routes, vehicles, dropping points, agents of the daily and a
// month of amendments; unit_generator.h) into a workstation's database, to try the
// print orders and bill runs on a unit of realistic shape:
//
//   sotrava-demo-unit --socket PATH [--database NAME] [--unit DEM] [--from HQO]
//                     [--agents 300] [--month 2026-11]
//
// The unit's set-up rows the generator does not write (its users and their rights, the
// scheme combinations and rates, the number series, the holidays) are copied from the
// unit --from, so that its users can log in to the new unit (set Unit/UnitCode in the
// settings to the new unit). The new unit must not exist yet.
#include <QCoreApplication>
#include <QDate>
#include <QTextStream>

#include "bench/unit_generator.h"
#include "platform/db.h"

namespace {

/// Copies the rows of `from` into `to` in every table that has a unit_code column and no
/// rows of `to` yet; number series named "<id>_<from>" are copied as "<id>_<to>".
void copyUnitSetup(const plat::Db& db, const QString& from, const QString& to)
{
    const auto tables = db.query(QStringLiteral("SELECT table_name FROM information_schema.columns "
                                                "WHERE table_schema = DATABASE() AND column_name = 'unit_code' "
                                                "ORDER BY table_name"));
    for (const auto& t : tables) {
        const QString table = t.text(0);
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM `%1` WHERE unit_code = ?").arg(table), {to}).toInt() > 0)
            continue;
        QStringList columns, select;
        for (const auto& c : db.query(QStringLiteral("SELECT column_name FROM information_schema.columns "
                                                     "WHERE table_schema = DATABASE() AND table_name = ? "
                                                     "ORDER BY ordinal_position"),
                                      {table})) {
            const QString column = c.text(0);
            columns << QStringLiteral("`%1`").arg(column);
            select << (column == QLatin1String("unit_code") ? QStringLiteral("?") : QStringLiteral("`%1`").arg(column));
        }
        db.exec(QStringLiteral("INSERT IGNORE INTO `%1` (%2) SELECT %3 FROM `%1` WHERE unit_code = ?")
                    .arg(table, columns.join(QLatin1Char(',')), select.join(QLatin1Char(','))),
                {to, from});
    }
    for (const auto& r : db.query(QStringLiteral("SELECT no_id, no_value FROM numbersetup WHERE no_id LIKE ?"),
                                  {QStringLiteral("%\\_") + from})) {
        QString id = r.text(0);
        id.chop(from.size());
        db.exec(QStringLiteral("INSERT IGNORE INTO numbersetup (no_id, no_value) VALUES (?, ?)"), {id + to, r.text(1)});
    }
    db.exec(QStringLiteral("INSERT IGNORE INTO unitaccess (user_id, unit_code) SELECT user_id, ? FROM unitaccess "
                           "WHERE unit_code = ?"),
            {to, from});
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    plat::ConnectionParams params;
    params.user = QStringLiteral("root");
    params.database = QStringLiteral("sotrava");
    bench::UnitSize size;
    size.unitCode = QStringLiteral("DEM");
    size.unitName = QStringLiteral("Demonstration Unit");
    size.agents = 300;
    size.routes = 8;
    size.vehicles = 4;
    size.changesPerDay = 15;
    size.monthStart = QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1).addMonths(-1);
    QString from = QStringLiteral("HQO");
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString& key = args[i];
        const QString& value = args[i + 1];
        if (key == QLatin1String("--socket")) params.socket = value;
        else if (key == QLatin1String("--database")) params.database = value;
        else if (key == QLatin1String("--unit")) size.unitCode = value;
        else if (key == QLatin1String("--from")) from = value;
        else if (key == QLatin1String("--agents")) size.agents = std::max(1, value.toInt());
        else if (key == QLatin1String("--month")) size.monthStart = QDate::fromString(value + QStringLiteral("-01"), Qt::ISODate);
        else {
            err << "unknown option " << key << "\n";
            return 2;
        }
    }
    if (params.socket.isEmpty() || !size.monthStart.isValid() || size.unitCode.size() > 10) {
        err << "usage: sotrava-demo-unit --socket PATH [--database NAME] [--unit CODE (at most 10)] [--from HQO] "
               "[--agents N] [--month yyyy-MM]\n";
        return 2;
    }
    try {
        plat::OwnConnection connection(params);
        const plat::Db& db = connection.db();
        if (!db.query(QStringLiteral("SELECT 1 FROM unitmaster WHERE unit_code = ?"), {size.unitCode}).empty()) {
            err << "the unit " << size.unitCode << " exists already\n";
            return 1;
        }
        if (db.query(QStringLiteral("SELECT 1 FROM unitmaster WHERE unit_code = ?"), {from}).empty()) {
            err << "there is no unit " << from << " to copy the set-up from\n";
            return 1;
        }
        const bench::GeneratedUnit unit = bench::generateUnit(db, size);
        plat::Transaction tx(db);
        copyUnitSetup(db, from, unit.unitCode);
        tx.commit();
        QTextStream(stdout) << "unit " << unit.unitCode << ": " << unit.agents << " agents, " << unit.detailRows
                            << " scheme rows, " << unit.amendments << " amendments from "
                            << unit.firstDay.toString(Qt::ISODate) << " to " << unit.lastDay.toString(Qt::ISODate)
                            << "\n";
    } catch (const std::exception& e) {
        err << e.what() << "\n";
        return 1;
    }
    return 0;
}
