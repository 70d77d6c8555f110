// Generate Bill on two workstations at once, and the periods a run over all agents
// takes: runs of one unit and product go one after the other with their checks inside,
// whatever the timing (a third connection holding the bill series pauses the first run
// inside its transaction), and a period that does not follow the last billed one is
// refused before anything is written, as is a first period before the first month with
// entries or more than a year before the period proposed. (Two reruns for one agent at
// once, with the daily bill run itself: tests/billing_run.)
#include <gtest/gtest.h>

#include "billing/first_period.h"
#include "billing/generation.h"
#include "billing/period.h"
#include "tests/billing_driver/probe_runs.h"
#include "tests/support/workstations.h"

using namespace billing;
using namespace billtest;
using common::PhaseState;
using testenv::Workstation;

namespace {

class MeetingTest : public testenv::DbTest {
protected:
    void SetUp() override
    {
        testenv::DbTest::SetUp();
        dailyAgents(U1, {QStringLiteral("A01"), QStringLiteral("A02"), QStringLiteral("A03")});
    }
    /// The plan of a bill over `p` with the probe bill run, waiting `wait` seconds for
    /// another workstation's run.
    static common::BatchPlan billPlan(const GenerationParams& p, int wait = 30)
    {
        PhaseRegistry registry;
        registry.add(proc::GenerateDailyBills, ProbeBillRun{});
        common::BatchPlan plan = PlanGeneration(p, {Step::Bill}, true, registry);
        for (common::BatchPhase& ph : plan.phases) ph.serialWaitSeconds = wait;
        return plan;
    }
    /// Runs a plan on a workstation; the outcome is there once the future is ready.
    static std::shared_future<void> runOn(Workstation& w, const common::BatchPlan& plan, common::BatchOutcome& out)
    {
        return w.post([plan, &out](const plat::Db& db) {
            common::BatchProgress progress;
            out = common::RunBatch(db, plan, progress);
        });
    }
    /// Holds the unit's bill series on `w`: a bill run stops there, inside its transaction.
    static void holdBillSeries(Workstation& w)
    {
        w.run([](const plat::Db& db) {
            db.execRaw(QStringLiteral("START TRANSACTION"));
            db.query(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = 'DBILL_U1' FOR UPDATE"));
        });
    }
    static void release(Workstation& w)
    {
        w.run([](const plat::Db& db) { db.execRaw(QStringLiteral("ROLLBACK")); });
    }
    int count(const QString& sql) const { return db().scalar(sql).toInt(); }
    int bills() const { return count(QStringLiteral("SELECT COUNT(*) FROM circ_dlybill")); }
    int billedPeriods() const
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM circ_finalize WHERE entry_type = 'BILL'"));
    }
};

GenerationParams from(const GenerationParams& base, const QDate& first)
{
    GenerationParams p = base;
    p.from = first;
    p.to = PeriodEnd(p.productCode, first);
    p.periodText = PeriodText(p.from, p.to);
    return p;
}

} // namespace

TEST_F(MeetingTest, TwoRunsOfOverlappingPeriodsAtOnceBillOnceTheSecondRefusedOnceTheFirstIsIn)
{
    const GenerationParams first = januaryOfTheDaily();
    const GenerationParams second = from(first, jan(2));
    Workstation third, a, b;
    holdBillSeries(third);
    common::BatchOutcome outA, outB;
    auto doneA = runOn(a, billPlan(first), outA);
    ASSERT_TRUE(testenv::waitUntilWaiting(db(), a.connectionId()));  // inside its bill, its closings written

    // The second run waits for the first to end, then checks its period against what the
    // first recorded.
    auto doneB = runOn(b, billPlan(second), outB);
    ASSERT_TRUE(testenv::waitUntilWaiting(db(), b.connectionId()));
    release(third);
    doneA.get();
    doneB.get();
    EXPECT_TRUE(outA.succeeded()) << outA.endMessage().toStdString();
    ASSERT_EQ(outB.phases.size(), 1u);
    EXPECT_EQ(outB.phases[0].state, PhaseState::Refused);
    EXPECT_EQ(outB.phases[0].message, kBillGeneratedAlready);
    EXPECT_EQ(bills(), 3);
    EXPECT_EQ(billedPeriods(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_finalize WHERE entry_date > '2026-01-31'")), 0);
}

TEST_F(MeetingTest, ARunThatCannotWaitForAnotherWorkstationsRunIsRefusedAndWritesNothing)
{
    Workstation third, a;
    holdBillSeries(third);
    common::BatchOutcome outA;
    auto doneA = runOn(a, billPlan(januaryOfTheDaily()), outA);
    ASSERT_TRUE(testenv::waitUntilWaiting(db(), a.connectionId()));

    // A second run of the unit and product, here, waits a moment and gives up; a run of
    // another unit goes its way.
    common::BatchProgress progress;
    const common::BatchOutcome busy = common::RunBatch(db(), billPlan(januaryOfTheDaily(), 1), progress);
    ASSERT_EQ(busy.phases.size(), 1u);
    EXPECT_EQ(busy.phases[0].state, PhaseState::Refused);
    EXPECT_EQ(busy.phases[0].message, kGenerationRunning);
    dailyAgents(U2, {QStringLiteral("B01")});
    GenerationParams otherUnit = januaryOfTheDaily();
    otherUnit.unitCode = U2;
    EXPECT_TRUE(common::RunBatch(db(), billPlan(otherUnit, 1), progress).succeeded());

    release(third);
    doneA.get();
    EXPECT_TRUE(outA.succeeded()) << outA.endMessage().toStdString();
    EXPECT_EQ(bills(), 4);
}

TEST_F(MeetingTest, ARunOverAllAgentsBillsThePeriodAfterTheLastBilledOneAndNothingElse)
{
    const GenerationParams january = januaryOfTheDaily();
    GenerationParams tooLate = from(january, jan(32));
    tooLate.startedAt = QDateTime(QDate(2026, 1, 5), QTime(9, 0));  // the screen proposes 01-Jan-2026

    struct Case {
        const char* what;
        GenerationParams p;
        QString refusal;  // "": billed
    };
    // The unit's first entry of the daily is a receipt of 20 January; an older one is
    // cancelled, and another product's counts for that product only.
    put(QStringLiteral("circ_receipt"), {{"unit_code", U1}, {"rec_no", QStringLiteral("R2")},
                                          {"rec_product_code", QStringLiteral("DLY")}, {"rec_date", jan(20)}});
    put(QStringLiteral("circ_receipt"), {{"unit_code", U1}, {"rec_no", QStringLiteral("R1")},
                                          {"rec_product_code", QStringLiteral("DLY")}, {"rec_date", jan(-200)},
                                          {"rec_cancel_flag", 1}});
    put(QStringLiteral("circ_journalentry"), {{"unit_code", U1}, {"je_code", QStringLiteral("J1")},
                                               {"je_product_code", QStringLiteral("VSP")}, {"je_date", jan(-300)}});
    const Case first[] = {
        {"the first period may not start after the one the screen proposes", tooLate,
         FirstPeriodTooLateText(jan(1))},
        {"a mistyped year", from(january, QDate(1900, 1, 1)), FirstPeriodTooEarlyText(jan(1))},
        {"the month before the first entry", from(january, jan(-30)), FirstPeriodTooEarlyText(jan(1))},
        {"the first period, from the first month with entries", january, {}},
    };
    const Case next[] = {
        {"a year far ahead", from(january, QDate(2062, 6, 1)), NotNextPeriodText(jan(32))},
        {"the end of the calendar", from(january, QDate(9999, 12, 15)), NotNextPeriodText(jan(32))},
        {"a month skipped", from(january, jan(60)), NotNextPeriodText(jan(32))},
        {"the next month", from(january, jan(32)), {}},
    };
    for (const auto& cases : {std::vector<Case>(std::begin(first), std::end(first)),
                              std::vector<Case>(std::begin(next), std::end(next))})
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const int periodsBefore = billedPeriods();
            const int closingsBefore = count(QStringLiteral("SELECT COUNT(*) FROM circ_finalize"));
            common::BatchProgress progress;
            const common::BatchOutcome out = common::RunBatch(db(), billPlan(c.p, 1), progress);
            ASSERT_EQ(out.phases.size(), 1u);
            if (c.refusal.isEmpty()) {
                EXPECT_TRUE(out.succeeded()) << out.endMessage().toStdString();
                EXPECT_EQ(billedPeriods(), periodsBefore + 1);
                continue;
            }
            EXPECT_EQ(out.phases[0].state, PhaseState::Refused);
            EXPECT_EQ(out.phases[0].message, c.refusal);
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_finalize")), closingsBefore);
        }
    EXPECT_EQ(PeriodEndRefusal(QStringLiteral("VSP"), jan(5), jan(21)),
              QStringLiteral("The last day of a weekly period must lie within 14 days of its first day.   "));
    EXPECT_EQ(PeriodEndRefusal(QStringLiteral("VSP"), jan(5), jan(18)), QString());
    EXPECT_EQ(PeriodEndRefusal(QStringLiteral("VDLY"), jan(5), jan(4)).isEmpty(), false);
    EXPECT_EQ(PeriodEndRefusal(QStringLiteral("DLY"), jan(1), jan(30)), QString());  // the screen keeps its month
    EXPECT_EQ(bills(), 6);
    EXPECT_EQ(LastBilledDay(db(), U1, QStringLiteral("DLY")), jan(59));
}

TEST_F(MeetingTest, ANeverBilledUnitsFirstPeriodStartsAtMostAYearBeforeTheOneProposed)
{
    // On 19 December 2026 the screen proposes December 2026: the first period may start
    // on 1 December 2025 at the earliest, entries or none.
    GenerationParams december = januaryOfTheDaily();
    december.startedAt = QDateTime(QDate(2026, 12, 19), QTime(9, 0));
    const QString yearBack = FirstPeriodTooFarBackText(QDate(2025, 12, 1));
    struct Case {
        const char* what;
        QDate from;
        QString refusal;  // "": billed
    };
    const Case withoutEntries[] = {
        {"1990, a unit without entries", QDate(1990, 1, 1), yearBack},
        {"2016, a unit without entries", QDate(2016, 3, 1), yearBack},
        {"a month more than a year back", QDate(2025, 11, 1), yearBack},
    };
    // One post-dated cheque typed 1995 for 2026: the unit's first entry is of March 1995.
    const Case withAMistypedCheque[] = {
        {"the March 1995 the cheque would open", QDate(1995, 3, 1), yearBack},
        {"a first period a few months back", QDate(2026, 9, 1), {}},
    };
    const auto run = [&](const Case& c) {
        SCOPED_TRACE(c.what);
        const GenerationParams p = from(december, c.from);
        const int closingsBefore = count(QStringLiteral("SELECT COUNT(*) FROM circ_finalize"));
        EXPECT_EQ(FirstPeriodRefusal(db(), p), c.refusal) << "as the screen refuses it before its question";
        common::BatchProgress progress;
        const common::BatchOutcome out = common::RunBatch(db(), billPlan(p, 1), progress);
        ASSERT_EQ(out.phases.size(), 1u);
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(out.succeeded()) << out.endMessage().toStdString();
            EXPECT_EQ(LastBilledDay(db(), U1, QStringLiteral("DLY")), QDate(2026, 9, 30));
            return;
        }
        EXPECT_EQ(out.phases[0].state, PhaseState::Refused);
        EXPECT_EQ(out.phases[0].message, c.refusal);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_finalize")), closingsBefore);
        EXPECT_EQ(bills(), 0);
    };
    for (const Case& c : withoutEntries) run(c);
    EXPECT_EQ(FirstPeriodRefusal(db(), from(december, QDate(2025, 12, 1))), QString()) << "a year back exactly";
    put(QStringLiteral("circ_pdc"), {{"unit_code", U1}, {"pdc_no", QStringLiteral("P1")},
                                      {"pdc_product_code", QStringLiteral("DLY")}, {"pdc_date", QDate(1995, 3, 14)}});
    for (const Case& c : withAMistypedCheque) run(c);

    // A weekly product's year runs back from tomorrow, the first day it proposes.
    GenerationParams vesper = december;
    vesper.productCode = QStringLiteral("VSP");
    EXPECT_EQ(FirstPeriodRefusal(db(), from(vesper, QDate(2016, 1, 4))), FirstPeriodTooFarBackText(QDate(2025, 12, 20)));
    EXPECT_EQ(FirstPeriodRefusal(db(), from(vesper, QDate(2025, 12, 20))), QString());
}
