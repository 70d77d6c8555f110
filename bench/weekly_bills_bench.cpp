// The weekly bill runs of the Vesper paper and the second daily over a 5,000-agent unit:
// a plain read of the rows a run reads, the run itself (set-wise) and its agent-by-agent
// reference, each in a transaction rolled back afterwards (the times leave out the
// commit). Best of three for the read and the run, the reference once. Prints the times.
#include "bench/billing_unit.h"
#include "bench/timing.h"
#include "billing/weekly_bills.h"
#include "platform/text.h"
#include "tests/support/reference/weekly_bills.h"
#include "tests/support/test_env.h"

namespace {

class WeeklyBillsBench : public testenv::DbTest {};

billing::GenerationParams weekOf(const bench::WeeklyUnit& w)
{
    billing::GenerationParams p;
    p.unitCode = w.unitCode;
    p.productCode = w.product;
    p.schemeCode = w.product == QLatin1String("VSP") ? QStringLiteral("CMB00001") : QStringLiteral("CMB00026");
    p.userId = 1;
    p.from = w.from;
    p.to = w.from.addDays(6);
    p.periodText = p.from.toString(QStringLiteral("dd-MMM-yyyy")) + QStringLiteral(" To ") +
                   p.to.toString(QStringLiteral("dd-MMM-yyyy"));
    p.startedAt = QDateTime::currentDateTime();
    return p;
}

// The rows a run reads, each read whole once: the unit's agents, the amendments from
// the week on, and the week's returns, receipts and journals.
void scan(const plat::Db& db, const billing::GenerationParams& p)
{
    const QVariantList unit{p.unitCode}, from{p.unitCode, plat::dbDate(p.from)},
        week{p.unitCode, plat::dbDate(p.from), plat::dbDate(p.to)};
    db.query(QStringLiteral("SELECT d.* FROM circ_agentdetails d JOIN circ_agentmaster m "
                            "ON m.agent_serialno = d.agent_serialno WHERE m.unit_code = ?"),
             unit);
    db.query(QStringLiteral("SELECT * FROM amendment WHERE unit_code = ? AND amendment_date >= ?"), from);
    db.query(QStringLiteral("SELECT * FROM circ_return WHERE unit_code = ? AND return_date BETWEEN ? AND ?"), week);
    db.query(QStringLiteral("SELECT * FROM circ_receipt WHERE unit_code = ? AND rec_date BETWEEN ? AND ?"), week);
    db.query(QStringLiteral("SELECT * FROM circ_journalentry WHERE unit_code = ? AND je_date BETWEEN ? AND ?"), week);
}

// The best time of `runs` runs, and the bill lines written.
template <class Work>
std::pair<double, int> timed(const plat::Db& db, const billing::GenerationParams& p, const QString& lines, int runs)
{
    int written = 0;
    const double ms = bench::bestOf(runs, [&] {
        plat::Transaction tx(db);
        common::BatchProgress progress;
        Work{}.run(db, p, progress);
        written = db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + lines).toInt();
    });
    return {ms, written};
}

TEST_F(WeeklyBillsBench, FiveThousandAgentsAWeek)
{
    for (const QString& product : {QStringLiteral("VSP"), QStringLiteral("VDLY")}) {
        bench::WeeklyUnit w;
        w.product = product;
        w.unitCode = product == QLatin1String("VSP") ? QStringLiteral("BNV") : QStringLiteral("BND");
        const int sources = bench::generateWeeklyUnit(db(), w);
        const billing::GenerationParams p = weekOf(w);
        const QString lines = product == QLatin1String("VSP") ? QStringLiteral("circ_billdetails")
                                                              : QStringLiteral("circ_vdlybilldetails");
        const double read = bench::bestOf(3, [&] { scan(db(), p); });
        std::pair<double, int> run, reference;
        if (product == QLatin1String("VSP")) {
            run = timed<billing::VesperBillRun>(db(), p, lines, 3);
            reference = timed<billing::VesperBillReference>(db(), p, lines, 1);
        } else {
            run = timed<billing::VdlyBillRun>(db(), p, lines, 3);
            reference = timed<billing::VdlyBillReference>(db(), p, lines, 1);
        }
        EXPECT_EQ(run.second, reference.second);
        printf("weekly bills of %s, %d agents, %d source rows, %d bill lines:\n"
               "  plain read of the sources  %8.0f ms\n"
               "  the run (set-wise)         %8.0f ms\n"
               "  agent by agent (reference) %8.0f ms\n",
               qPrintable(product), w.agents, sources, run.second, read, run.first, reference.first);
    }
}

} // namespace
