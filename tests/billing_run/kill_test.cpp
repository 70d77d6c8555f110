// A client killed in the middle of the daily's bill run: the test program started again
// as a child runs the bill over all agents of a generated unit, writing its bills in
// small batches, and stops halfway with bills, lines and journals written but not
// committed; the test kills it (SIGKILL) and finds no bill, no journal and no series
// moved, and the period ready to be billed.
#include <gtest/gtest.h>

#include "bench/unit_generator.h"
#include "tests/billing_run/run_fixture.h"

using namespace runtest;

namespace {

const QString kChildEntry = QStringLiteral("daily-bill-killed-halfway");
const QDate kMonth(2026, 6, 1);

billing::GenerationParams june() { return params(kMonth, QDate(2026, 6, 30), {}, QStringLiteral("BNC")); }

// The child: the run with bills written every few rows; at the half of its agents it
// tells its connection id and waits to be killed.
int billKilledHalfway()
{
    common::BatchProgress progress;
    progress.onChange = [&progress](common::BatchProgress::Change what) {
        if (what != common::BatchProgress::Change::Count || progress.total() == 0 ||
            progress.done() != progress.total() / 2)
            return;
        testenv::HaltedChild::haltHere();
    };
    billing::DailyBillRun run;
    run.flushRows = 50;
    runBill(plat::Db::shared(), june(), run, &progress);
    return 2;  // the run was to be killed before its end
}
const bool kRegistered = testenv::registerChildEntry(kChildEntry, billKilledHalfway);

class DailyRunKill : public testenv::DbTest {
protected:
    // Every row of the tables the run writes or moves, as text.
    QString snapshot() const
    {
        QStringList out;
        for (const char* table : {"circ_finalize", "circ_dlybill", "circ_dlybilldetails", "circ_calbilldetails",
                                  "circ_journalentry", "numbersetup"}) {
            const QStringList rows = allRows(db(), QString::fromLatin1(table));
            out << QString::fromLatin1(table) + QStringLiteral(": ") + QString::number(rows.size());
            out += rows;
        }
        return out.join(u'\n');
    }
};

} // namespace

TEST_F(DailyRunKill, AClientKilledHalfwayLeavesNoBillJournalOrSeriesChange)
{
    ASSERT_TRUE(kRegistered);
    bench::UnitSize size;
    size.agents = 120;
    size.routes = 4;
    size.vehicles = 2;
    size.changesPerDay = 10;
    size.monthStart = kMonth;
    const bench::GeneratedUnit unit = bench::generateUnit(testenv::fixtureDb(), size);
    bench::BillingMonthSize month;
    month.edgeCases = true;
    bench::generateBillingMonth(testenv::fixtureDb(), unit, size, month);
    const QString before = snapshot();

    testenv::HaltedChild child(kChildEntry);
    ASSERT_FALSE(child.connection().isEmpty()) << "the child never reached the middle of its run";

    // Halfway: the child's transaction holds bills, lines, journals and the locked
    // series, none of them committed.
    EXPECT_GE(child.rowsWritten(), 300);
    EXPECT_EQ(snapshot(), before);

    ASSERT_TRUE(child.kill()) << "the child did not end by the signal, or the server kept its connection";
    EXPECT_EQ(snapshot(), before);

    // The period bills as if the killed run had never started.
    const common::BatchOutcome out = runBill(db(), june(), billing::DailyBillRun{});
    EXPECT_TRUE(out.succeeded()) << out.endMessage().toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM circ_dlybill")).toInt(), 120);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = 'DBILL_BNC'")).toString(),
              QStringLiteral("BNCDB00000121"));
}
