// The daily's monthly bill run on a generated unit of 5,000 agents with a month of
// amendments, receipts and journals (unit_generator.h), beside a plain read of the same
// inputs and the plain agent-by-agent run (billing/daily_reference.h). Run through
// bench/run, which starts a database server of its own. The run is meant to stay within
// three times the plain read and to be at least ten times faster than the plain run.
//
// Each run works inside a transaction that is rolled back afterwards, so all of them
// bill the same untouched month; the times leave out the commit.
#include <cstdio>
#include <functional>

#include "bench/timing.h"
#include "bench/unit_generator.h"
#include "billing/daily_reference.h"
#include "billing/daily_run.h"
#include "billing/period.h"
#include "platform/text.h"
#include "tests/support/test_env.h"

namespace {

using bench::bestOf;
using bench::timeMs;

class DailyBillBench : public testenv::DbTest {};

TEST_F(DailyBillBench, BillsAMonthOfAUnitWithFiveThousandAgents)
{
    const plat::Db db = this->db();
    bench::UnitSize size;
    size.monthStart = QDate(2026, 6, 1);
    bench::GeneratedUnit unit;
    const double made = timeMs([&] {
        unit = bench::generateUnit(db, size);
        bench::generateBillingMonth(db, unit, size);
    });
    db.execRaw(QStringLiteral("ANALYZE TABLE amendment, circ_agentdetails, circ_agentmaster, circ_receipt, "
                              "circ_journalentry, circ_trialbalance, circ_dlybilldetails"));
    auto count = [&](const char* table) {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))).toInt();
    };
    std::printf("unit %s: %d agents, %d scheme rows, %d amendments, %d receipts, %d journals (written in %.0f ms)\n\n",
                qPrintable(unit.unitCode), unit.agents, count("circ_agentdetails"), count("amendment"),
                count("circ_receipt"), count("circ_journalentry"), made);

    billing::GenerationParams p;
    p.unitCode = unit.unitCode;
    p.productCode = QStringLiteral("DLY");
    p.schemeCode = billing::kDailySale;
    p.userId = 1;
    p.from = size.monthStart;
    p.to = unit.lastDay;
    p.periodText = billing::PeriodText(p.from, p.to);
    p.interestOnSecurity = true;
    p.startedAt = QDateTime::currentDateTime();

    int lines = 0;
    auto billed = [&](const std::function<void(common::BatchProgress&)>& run) {
        plat::Transaction tx(db);  // rolled back: every run bills the same month
        common::BatchProgress progress;
        run(progress);
        lines = db.scalar(QStringLiteral("SELECT COUNT(*) FROM circ_dlybilldetails WHERE bill_date >= ?"),
                          {plat::dbDate(p.from)})
                    .toInt();
    };

    // The inputs the run reads, read plainly: the agents' rows, the amendments from the
    // period on, the period's receipts and journals, the previous month's trial balance
    // and security lines, and the receipts and journals of the bonus windows.
    long long scanned = 0;
    const QVariantList unitFrom{unit.unitCode, plat::dbDate(p.from)};
    const QVariantList period{unit.unitCode, plat::dbDate(p.from), plat::dbDate(p.to)};
    auto scan = [&] {
        scanned = db.query(QStringLiteral("SELECT d.* FROM circ_agentdetails d JOIN circ_agentmaster m "
                                          "ON m.agent_serialno = d.agent_serialno WHERE m.unit_code = ?"),
                           {unit.unitCode})
                      .size();
        scanned += db.query(QStringLiteral("SELECT * FROM amendment WHERE unit_code = ? AND amendment_date > ?"),
                            unitFrom)
                       .size();
        scanned += db.query(QStringLiteral("SELECT * FROM circ_receipt WHERE unit_code = ? AND rec_date BETWEEN ? AND ?"),
                            period)
                       .size();
        scanned += db.query(QStringLiteral("SELECT * FROM circ_journalentry WHERE unit_code = ? "
                                           "AND je_date BETWEEN ? AND ?"),
                            period)
                       .size();
        scanned += db.query(QStringLiteral("SELECT * FROM circ_trialbalance WHERE unit_code = ?"), {unit.unitCode})
                       .size();
        scanned += db.query(QStringLiteral("SELECT * FROM circ_dlybilldetails WHERE unit_code = ? AND bill_date < ?"),
                            unitFrom)
                       .size();
    };
    const double plain = bestOf(3, scan);
    const double run = bestOf(3, [&] {
        billed([&](common::BatchProgress& progress) { billing::DailyBillRun{}.run(db, p, progress); });
    });
    const int runLines = lines;
    const double reference = timeMs([&] {
        billed([&](common::BatchProgress& progress) { billing::DailyBillReference{}.run(db, p, progress); });
    });

    std::printf("%-44s %10.1f ms   (%lld rows)\n", "plain read of the run's inputs", plain, scanned);
    std::printf("%-44s %10.1f ms   (%d bill lines)   %.2f x the plain read\n", "the bill run (grouped reads, batched)",
                run, runLines, run / plain);
    std::printf("%-44s %10.1f ms   (%d bill lines)   %.1f x the bill run\n", "the plain run, agent by agent", reference,
                lines, reference / run);
    std::printf("\n(best of three for the plain read and the run, one plain run; every run rolled back)\n");
    EXPECT_EQ(runLines, lines);
}

} // namespace
