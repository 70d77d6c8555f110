// Writes a demonstration unit (bench/demo_unit.h) into a workstation's database, to
// try the screens on a unit of realistic shape:
//
//   sotrava-demo-unit --socket PATH [--database NAME] [--unit DEM] [--from HQO]
//                     [--agents 300] [--month 2026-11] [--no-bill]
//
// The users of the unit --from may work in the new unit (set Unit/UnitCode in the
// settings to the new unit before logging in, or choose it with Tools > Change Unit).
// The new unit must not exist yet. The daily is billed month by month from the August
// that starts the last Onam bonus year ended by the month after the month (by default
// the last one) up to the month, and the Vesper paper's and the second daily's last
// four weeks of it; --no-bill leaves the month itself and the weeks to Generate Bill.
// The daily's receipts and journals after the month are written up to yesterday, and
// their days finalised up to the day before the last day of each.
// It tells what it wrote: the agents and amendments, and the billed periods of each
// product.
#include <QCoreApplication>
#include <QDate>
#include <QTextStream>
#include <stdexcept>

#include "bench/demo_unit.h"
#include "common/finalize.h"
#include "reports/bonus_reports.h"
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
        const std::vector<bench::DemoPeriod> billed = bench::billDemoUnit(connection.db(), unit, size, bill);
        QTextStream out(stdout);
        out << "unit " << unit.unitCode << ": " << unit.agents << " agents, " << unit.detailRows << " scheme rows, "
            << connection.db().scalar(QStringLiteral("SELECT COUNT(*) FROM amendment WHERE unit_code = ?"),
                                      {unit.unitCode}).toInt()
            << " amendments from " << unit.firstDay.toString(Qt::ISODate) << " to " << unit.lastDay.toString(Qt::ISODate)
            << "\n";
        // The billed periods, product by product.
        for (const QString& product : {QStringLiteral("DLY"), QStringLiteral("VSP"), QStringLiteral("VDLY")}) {
            QStringList periods;
            for (const bench::DemoPeriod& p : billed)
                if (p.product == product)
                    periods << p.from.toString(QStringLiteral("dd-MMM-yyyy")) + QStringLiteral(" To ") +
                                   p.to.toString(QStringLiteral("dd-MMM-yyyy"));
            out << "billed " << product << ": "
                << (periods.isEmpty() ? QStringLiteral("nothing (left to Corporate Office > Generate Bill)")
                                      : QString::number(periods.size()) + QStringLiteral(" periods, ") +
                                            periods.join(QStringLiteral(", ")))
                << "\n";
        }
        const QDate after = unit.lastDay.addDays(1);
        const QDate until = std::min(after.addMonths(1).addDays(-1), QDate::currentDate().addDays(-1));
        if (bill && after <= until) {
            out << "receipts and journals after the month: " << after.toString(Qt::ISODate) << " to "
                << until.toString(Qt::ISODate) << "\n";
            const mdlSotrava::ClosingScope daily{unit.unitCode, QStringLiteral("DLY")};
            out << "the daily's receipt days finalised up to "
                << mdlSotrava::LastClosedDay(connection.db(), daily, mdlSotrava::kClosedReceipts).toString(Qt::ISODate)
                << ", its journal days up to "
                << mdlSotrava::LastClosedDay(connection.db(), daily, mdlSotrava::kClosedJournals).toString(Qt::ISODate)
                << ": their lists open on the day after, the last of their money\n";
        }
        out << "Onam bonus year with candidates: "
            << reports::onam::lastEndedYear(size.monthStart.addMonths(1)).text() << "\n";
    } catch (const std::exception& e) {
        err << e.what() << "\n";
        return 1;
    }
    return 0;
}
