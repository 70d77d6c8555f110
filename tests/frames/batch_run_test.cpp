// Batch runs without any window: phases, their transactions, refusals, progress,
// cancel and the end message.
#include <gtest/gtest.h>

#include <memory>

#include "common/batch_run.h"
#include "platform/messages.h"
#include "tests/frames/batch_probe.h"

using common::PhaseState;
using common::Writes;
using namespace batchprobe;

namespace {
const QString A = QStringLiteral("A");
const QString B = QStringLiteral("B");
const QString C = QStringLiteral("C");
const QString CRLF = QStringLiteral("\r\n");
} // namespace

TEST_F(BatchTest, APhaseThatFailsKeepsWhatItsWritingDeclaresAndStopsTheDependentPhases)
{
    // Three phases of three rows; B's second row is too long for its column.
    struct Case {
        const char* what;
        Writes writesB;
        bool independentC;
        bool oneTransaction;
        int rowsA, rowsB, rowsC;
        PhaseState stateA, stateC;
        QStringList tail;  ///< the end message's lines after B's error
    };
    const Case cases[] = {
        {"own transactions", Writes::OwnTransaction, false, false, 3, 0, 0, PhaseState::Done, PhaseState::NotRun,
         {QStringLiteral("Not run: C.")}},
        {"C does not rely on B", Writes::OwnTransaction, true, false, 3, 0, 3, PhaseState::Done, PhaseState::Done, {}},
        {"B statement by statement", Writes::StatementByStatement, false, false, 3, 1, 0, PhaseState::Done,
         PhaseState::NotRun, {common::kBatchWrittenStays, QStringLiteral("Not run: C.")}},
        {"one transaction for the run", Writes::StatementByStatement, true, true, 0, 0, 0, PhaseState::RolledBack,
         PhaseState::NotRun, {QStringLiteral("Not run: C."), common::kBatchNothingSaved}},
    };
    for (const Case& c : cases) {
        db().execRaw(QStringLiteral("DELETE FROM probe_batch"));
        Params p;
        p.failTag = B;
        p.failAt = 2;
        common::BatchPlan plan;
        plan.phases = {writePhase(A, p), writePhase(B, p, c.writesB), writePhase(C, p)};
        plan.phases[2].independent = c.independentC;
        plan.oneTransaction = c.oneTransaction;
        plan.successMessage = kDone;
        common::BatchProgress progress;
        const common::BatchOutcome out = common::RunBatch(db(), plan, progress);

        EXPECT_EQ(rowsOf(A), c.rowsA) << c.what;
        EXPECT_EQ(rowsOf(B), c.rowsB) << c.what;
        EXPECT_EQ(rowsOf(C), c.rowsC) << c.what;
        ASSERT_EQ(out.phases.size(), 3u);
        EXPECT_EQ(out.phases[0].state, c.stateA) << c.what;
        EXPECT_EQ(out.phases[1].state, PhaseState::Failed) << c.what;
        EXPECT_EQ(out.phases[2].state, c.stateC) << c.what;
        EXPECT_FALSE(out.succeeded()) << c.what;
        const QString error = out.phases[1].message;
        EXPECT_EQ(error, plat::kTextTooLongText);  // the server's refusal in the program's words
        // Never the success message after a failure.
        EXPECT_EQ(out.endMessage(), (QStringList{B + QStringLiteral(": ") + error} + c.tail).join(CRLF)) << c.what;
        EXPECT_EQ(out.endIcon(), plat::Icon::Critical);
        // The status line tells the failure, not B's completion.
        if (c.stateC != PhaseState::Done) {
            EXPECT_EQ(progress.statusText(), B + QStringLiteral(": ") + error) << c.what;
        }
    }
    EXPECT_TRUE(testenv::prompter().shown.empty());
}

TEST_F(BatchTest, ARunThatSucceedsCommitsEveryPhaseAndSaysSo)
{
    for (bool oneTransaction : {false, true}) {
        db().execRaw(QStringLiteral("DELETE FROM probe_batch"));
        Params p;
        common::BatchPlan plan;
        plan.phases = {writePhase(A, p), writePhase(B, p, Writes::StatementByStatement)};
        plan.oneTransaction = oneTransaction;
        plan.successMessage = kDone;
        common::BatchProgress progress;
        const common::BatchOutcome out = common::RunBatch(db(), plan, progress);
        EXPECT_TRUE(out.succeeded());
        EXPECT_EQ(rowsOf(A) + rowsOf(B), 6);
        EXPECT_EQ(out.endMessage(), kDone);
        EXPECT_EQ(out.endIcon(), plat::Icon::Information);
        EXPECT_EQ(progress.statusText(), QStringLiteral("B Completed Successfully.   "));
    }
}

// A run the server broke off over another workstation's work (on a cluster, another
// server's write that won over it, which a statement may report as a duplicate key)
// kept nothing and runs once more from its start, a phase in its own transaction as
// well as a run in one transaction; a second conflict is told in the program's words.
// So does a run a cluster server refused while its cluster changed, the server working
// on. A cluster server that takes no work is not asked again.
TEST_F(BatchTest, ARunBrokenOffByAnotherWorkstationsWorkRunsOnceMore)
{
    const plat::DbError conflict =
        plat::DbError::transactionEnded(plat::DbError(QStringLiteral("Duplicate entry 'B-1' for key 'PRIMARY'"), 1062));
    const plat::DbError cutOff(QStringLiteral("WSREP has not yet prepared node for application use"), 1047);
    const plat::DbError changed = plat::DbError::clusterChanged(plat::DbError(
        QStringLiteral("Error while appending streaming replication fragment(provider status: Not connected to "
                       "Primary Component)"),
        1180));
    const struct {
        const char* what;
        bool oneTransaction;
        int failures;  // the tries that end in the error
        const plat::DbError* error;
        int tries;
        bool succeeded;
        QString said;
    } cases[] = {
        {"own transaction, broken off once", false, 1, &conflict, 2, true, kDone},
        {"own transaction, broken off twice", false, 2, &conflict, 2, false, plat::kLockConflictText},
        {"one transaction, broken off once", true, 1, &conflict, 2, true, kDone},
        {"one transaction, broken off twice", true, 2, &conflict, 2, false, plat::kLockConflictText},
        {"the cluster changed once", true, 1, &changed, 2, true, kDone},
        {"the cluster changed twice", false, 2, &changed, 2, false, plat::kClusterChangedText},
        {"cut off from the cluster", false, 2, &cutOff, 1, false, plat::kClusterUnavailableText},
        {"cut off, one transaction", true, 2, &cutOff, 1, false, plat::kClusterUnavailableText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db().execRaw(QStringLiteral("DELETE FROM probe_batch"));
        auto tries = std::make_shared<int>(0);
        common::BatchPhase ph;
        ph.name = A;
        ph.work = [&c, tries](const plat::Db& on, common::BatchProgress& progress) {
            WriteRows{A}.run(on, Params{}, progress);
            if (++*tries <= c.failures) throw *c.error;
        };
        common::BatchPlan plan;
        plan.phases = {ph};
        plan.oneTransaction = c.oneTransaction;
        plan.successMessage = kDone;
        common::BatchProgress progress;
        const common::BatchOutcome out = common::RunBatch(db(), plan, progress);
        EXPECT_EQ(*tries, c.tries);
        EXPECT_EQ(out.succeeded(), c.succeeded);
        EXPECT_EQ(out.endMessage(), c.said);
        EXPECT_EQ(rowsOf(A), c.succeeded ? 3 : 0) << "written once, or not at all";
    }
}

TEST_F(BatchTest, AKeptComputationGivesWhatItFoundAndAStepWithoutAProcedureShowsItsLines)
{
    struct CountRows {
        int found = -1;
        void run(const plat::Db& db, const Params&, common::BatchProgress&)
        {
            found = db.scalar(QStringLiteral("SELECT COUNT(*) FROM probe_batch")).toInt();
        }
    };
    auto preview = std::make_shared<CountRows>();
    common::BatchPhase none;  // what a product without this step's procedure runs
    none.name = QStringLiteral("Routewise MIS");
    none.startText = QStringLiteral("Generating MIS Routewise");
    none.doneText = QStringLiteral("Routewise MIS Reports from 01-Jan-2010 To 07-Jan-2010 Completed Successfully.   ");
    Params p;
    common::BatchPlan plan;
    plan.phases = {writePhase(A, p), common::makePhase(QStringLiteral("Preview"), preview, p), none};
    common::BatchProgress progress;
    QStringList statuses;
    progress.onChange = [&](common::BatchProgress::Change what) {
        if (what == common::BatchProgress::Change::Status) statuses << progress.statusText();
    };
    EXPECT_TRUE(common::RunBatch(db(), plan, progress).succeeded());
    EXPECT_EQ(preview->found, 3);
    EXPECT_EQ(statuses, (QStringList{QStringLiteral("Generating A"), QStringLiteral("A Completed Successfully.   "),
                                     none.startText, none.doneText}));
}

TEST_F(BatchTest, ARefusedPhaseKeepsNothingAndItsMessageStandsAlone)
{
    Params p;
    common::BatchPlan plan;
    plan.phases = {common::makePhase(QStringLiteral("Generate Bill"), RefuseBilledPeriod{A}, p)};
    plan.successMessage = kDone;
    common::BatchProgress progress;
    EXPECT_TRUE(common::RunBatch(db(), plan, progress).succeeded());
    ASSERT_EQ(rowsOf(A), 3);

    // The same period again: the rows it wrote before refusing are rolled back.
    const common::BatchOutcome out = common::RunBatch(db(), plan, progress);
    EXPECT_EQ(out.phases[0].state, PhaseState::Refused);
    EXPECT_EQ(rowsOf(A), 3);
    EXPECT_EQ(out.endMessage(), kAlready);
    EXPECT_EQ(out.endIcon(), plat::Icon::Information);
    EXPECT_EQ(progress.statusText(), kAlready);
}

TEST_F(BatchTest, ProgressCountsItemsInWholePerCentAndTheCaptionCounter)
{
    Params p;
    p.rows = 3;
    common::BatchPhase ph = writePhase(A, p);
    ph.captionCounter = QStringLiteral("Generate Bill     ");
    common::BatchPlan plan;
    plan.phases = {ph};
    common::BatchProgress progress;
    QStringList seen;
    progress.onChange = [&](common::BatchProgress::Change what) {
        if (what == common::BatchProgress::Change::Count)
            seen << QStringLiteral("%1/%2 %3% [%4]")
                        .arg(progress.done())
                        .arg(progress.total())
                        .arg(progress.percent())
                        .arg(progress.captionText());
        else if (what == common::BatchProgress::Change::Status)
            seen << progress.statusText();
    };
    common::RunBatch(db(), plan, progress);
    EXPECT_EQ(seen, (QStringList{
                        QStringLiteral("0/0 0% [Generate Bill     0/0]"),  // the reset as the phase starts
                        QStringLiteral("Generating A"),
                        QStringLiteral("0/3 0% [Generate Bill     0/3]"),
                        QStringLiteral("1/3 33% [Generate Bill     1/3]"),  // the fraction dropped
                        QStringLiteral("2/3 66% [Generate Bill     2/3]"),
                        QStringLiteral("3/3 100% [Generate Bill     3/3]"),
                        QStringLiteral("A Completed Successfully.   "),
                    }));
}

TEST_F(BatchTest, ACancelStopsAtTheNextStepAndRollsThePhaseBack)
{
    struct Case {
        const char* what;
        Writes writesB;
        int rowsB;
        PhaseState stateB;
        QString message;
    };
    const Case cases[] = {
        // Stopped at B's second row: B rolled back, C not run.
        {"own transaction", Writes::OwnTransaction, 0, PhaseState::Cancelled,
         QStringLiteral("B: ") + common::kBatchCancelledText + CRLF + QStringLiteral("Not run: C.")},
        // A phase that cannot be rolled back runs to its end; nothing after it runs.
        {"statement by statement", Writes::StatementByStatement, 3, PhaseState::Done,
         common::kBatchStoppedText + CRLF + QStringLiteral("Not run: C.")},
    };
    for (const Case& c : cases) {
        db().execRaw(QStringLiteral("DELETE FROM probe_batch"));
        common::BatchProgress progress;
        Params p;
        p.atRow = [&](const QString& tag, int row) {
            if (tag == B && row == 2) progress.requestCancel();
        };
        common::BatchPlan plan;
        plan.phases = {writePhase(A, p), writePhase(B, p, c.writesB), writePhase(C, p)};
        plan.successMessage = kDone;
        const common::BatchOutcome out = common::RunBatch(db(), plan, progress);
        EXPECT_TRUE(out.cancelled) << c.what;
        EXPECT_FALSE(out.succeeded()) << c.what;
        EXPECT_EQ(rowsOf(A), 3) << c.what;
        EXPECT_EQ(rowsOf(B), c.rowsB) << c.what;
        EXPECT_EQ(rowsOf(C), 0) << c.what;
        EXPECT_EQ(out.phases[1].state, c.stateB) << c.what;
        EXPECT_EQ(out.phases[2].state, PhaseState::NotRun) << c.what;
        EXPECT_EQ(out.endMessage(), c.message) << c.what;
    }
}

TEST_F(BatchTest, MessageBoxesDuringARunAreCollectedAndAQuestionStopsItsPhase)
{
    struct Talks {
        plat::Buttons buttons;
        void run(const plat::Db& db, const Params& p, common::BatchProgress& progress) const
        {
            WriteRows{A}.run(db, p, progress);
            // What a procedure shared with the screens might still do.
            plat::MsgBox(QStringLiteral("Error in Unit Master!!!.   "), buttons);
        }
    };
    auto& shown = testenv::prompter();
    Params p;
    common::BatchPlan plan;
    plan.phases = {common::makePhase(A, Talks{plat::Buttons::Ok}, p)};
    plan.successMessage = kDone;
    common::BatchProgress progress;
    common::BatchOutcome out = common::RunBatch(db(), plan, progress);
    EXPECT_TRUE(shown.shown.empty());  // nothing stopped the run
    EXPECT_TRUE(out.succeeded());
    EXPECT_EQ(out.endMessage(), QStringLiteral("Error in Unit Master!!!.   ") + CRLF + kDone);
    EXPECT_EQ(rowsOf(A), 3);

    // A question cannot be answered in the middle of a run: its phase stops, rolled back.
    plan.phases = {common::makePhase(A, Talks{plat::Buttons::YesNo}, p)};
    out = common::RunBatch(db(), plan, progress);
    EXPECT_TRUE(shown.shown.empty());
    EXPECT_EQ(out.phases[0].state, PhaseState::Failed);
    EXPECT_EQ(out.endMessage(), common::kBatchQuestionDuringRun + QStringLiteral("Error in Unit Master!!!.   "));
    EXPECT_EQ(rowsOf(A), 3);

    // The screens' own prompter is back after the run.
    plat::MsgBox(QStringLiteral("after"));
    EXPECT_EQ(shown.texts(), std::vector<QString>{QStringLiteral("after")});
}
