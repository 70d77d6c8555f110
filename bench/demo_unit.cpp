// Writes a demonstration unit (bench/demo_unit.h) into a workstation's database, to
// try the screens on a unit of realistic shape:
//
//   sotrava-demo-unit --socket PATH [--database NAME] [--unit DEM] [--name NAME]
//                     [--from HQO] [--agents 300] [--month 2026-11] [--no-bill]
//
// Each unit gets a name of its own: "Demonstration Unit" for DEM, the code after it for
// any other (--name chooses another).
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
    QString error;
    const std::optional<bench::DemoUnitOptions> options =
        bench::parseDemoUnitOptions(app.arguments().mid(1), QDate::currentDate(), &error);
    if (!options) {
        err << error << "\n";
        return 2;
    }
    const plat::ConnectionParams& params = options->connection;
    const bench::UnitSize& size = options->size;
    const QString& from = options->from;
    const bool bill = options->bill;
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
