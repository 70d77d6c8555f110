// Writes a demonstration unit (bench/demo_unit.h) into a workstation's database, to
// try the screens on a unit of realistic shape:
//
//   sotrava-demo-unit --socket PATH [--database NAME] [--unit DEM] [--from HQO]
//                     [--agents 300] [--month 2026-11] [--no-bill]
//
// The users of the unit --from may work in the new unit (set Unit/UnitCode in the
// settings to the new unit before logging in). The new unit must not exist yet. The
// month (by default the last one) is billed, and the Vesper paper's and the second
// daily's week at its end, unless --no-bill leaves that to Generate Bill.
#include <QCoreApplication>
#include <QDate>
#include <QTextStream>
#include <stdexcept>

#include "bench/demo_unit.h"
#include "platform/db.h"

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
    bool bill = true;
    QStringList args = app.arguments();
    if (args.removeAll(QStringLiteral("--no-bill")) > 0) bill = false;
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
               "[--agents N] [--month yyyy-MM] [--no-bill]\n";
        return 2;
    }
    try {
        plat::OwnConnection connection(params);
        const bench::GeneratedUnit unit = bench::writeDemoUnit(connection.db(), size, from);
        if (bill) bench::billDemoUnit(connection.db(), unit, size);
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
