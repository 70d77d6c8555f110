// The daily's monthly bill run on a generated unit of 5,000 agents with a month of
// amendments, receipts and journals (unit_generator.h), beside a plain read of the same
// inputs and the plain agent-by-agent run (tests/support/reference/daily_bill.h). Run through
// bench/run, which starts a database server of its own. The run is meant to stay within
// one and a half times the server's own cost of storing its rows and to be at least ten
// times faster than the plain run.
//
// Each run works inside a transaction that is rolled back afterwards, so all of them
// bill the same untouched month; the times are the runs' own, without the rollback.
#include <algorithm>
#include <cstdio>
#include <functional>

#include "bench/timing.h"
#include "bench/unit_generator.h"
#include "bench/yardsticks.h"
#include "billing/codes.h"
#include "tests/support/reference/daily_bill.h"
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

    const billing::GenerationParams p = bench::billingMonthParams(unit, size);

    // One run inside a transaction that is rolled back afterwards: every run bills the
    // same month. The time is the run's own; the count of its lines and the rollback
    // (which undoes every row one by one, where a real run's commit costs next to
    // nothing) stand outside it.
    int lines = 0;
    auto billed = [&](const std::function<void(common::BatchProgress&)>& run) {
        plat::Transaction tx(db);
        common::BatchProgress progress;
        const double ms = timeMs([&] { run(progress); });
        lines = db.scalar(QStringLiteral("SELECT COUNT(*) FROM circ_dlybilldetails WHERE bill_date >= ?"),
                          {plat::dbDate(p.from)})
                    .toInt();
        return ms;
    };

    // The rows and columns the run reads, read plainly (bench/yardsticks.h).
    long long scanned = 0;
    auto scan = [&] { scanned = bench::readDailyBillInputs(db, p); };
    const double plain = bestOf(3, scan);
    double run = 1e18;
    for (int i = 0; i < 3; ++i)
        run = std::min(run, billed([&](common::BatchProgress& progress) { billing::DailyBillRun{}.run(db, p, progress); }));
    const int runLines = lines;

    // What storing the run's rows costs the server by itself: the same rows, kept aside
    // from a run, stored again with INSERT ... SELECT (no statement text to parse, no
    // client work), best of three. No bill run that writes these rows can be faster.
    bench::KeptRows written(db, {QStringLiteral("circ_dlybill"), QStringLiteral("circ_dlybilldetails"),
                                 QStringLiteral("circ_calbilldetails"), QStringLiteral("circ_journalentry")});
    long long kept = 0;
    billed([&](common::BatchProgress& progress) {
        billing::DailyBillRun{}.run(db, p, progress);
        kept = written.keepNew();
    });
    double stored = 1e18;
    for (int i = 0; i < 3; ++i) {
        plat::Transaction tx(db);
        stored = std::min(stored, written.storeAgain());
    }
    const double reference =
        bench::quick() ? 0
                       : billed([&](common::BatchProgress& progress) { billing::DailyBillReference{}.run(db, p, progress); });
    if (bench::quick()) lines = runLines;

    std::printf("%-44s %10.1f ms   (%lld rows)\n", "plain read of the run's inputs", plain, scanned);
    std::printf("%-44s %10.1f ms   (%d bill lines)   %.2f x the plain read, %.2f x the storing floor\n",
                "the bill run (grouped reads, batched)", run, runLines, run / plain, run / stored);
    std::printf("%-44s %10.1f ms   (%lld rows)   %.2f x the plain read\n", "the server storing the run's rows alone",
                stored, kept, stored / plain);
    std::printf("%-44s %10.1f ms   (%d bill lines)   %.1f x the bill run\n", "the plain run, agent by agent", reference,
                lines, reference / run);
    std::printf("\n(best of three for the plain read and the run, one plain run; every run rolled back, "
                "outside its time)\n");
    EXPECT_EQ(runLines, lines);
}

} // namespace
