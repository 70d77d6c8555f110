// The batch-run frame through the probe screen: states and progress on the screen, the
// end message, a failing phase, a second start, Close and cancel during a run, and no
// other screen's Save in the middle of a run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

#include "common/entry_frame.h"
#include "platform/busy.h"
#include "tests/frames/batch_probe.h"

using common::BatchFrame;
using common::PhaseState;
using namespace batchprobe;

namespace {

using testenv::click;
using testenv::pressKey;

/// An entry screen whose Save (F2, or its New/Save button) writes one row on the shared
/// connection, or fails with a database error when told to.
class frmProbeEntry : public common::EntryFrame {
public:
    QLineEdit* TxName = nullptr;
    int saves = 0;
    bool failing = false;
    frmProbeEntry()
    {
        TxName = new QLineEdit(this);
        finishEntryKeys();
    }
    void CmNew_Click() override
    {
        ++saves;
        if (failing) throw plat::DbError(QStringLiteral("MySQL server has gone away"));
        plat::Db::shared().exec(QStringLiteral("INSERT INTO probe_batch (tag, item, period, note) VALUES ('save', 1, '', 'ok')"));
    }
};

class BatchFrameTest : public BatchTest {
protected:
    void SetUp() override
    {
        BatchTest::SetUp();
        screen = new frmProbeRun;
        screen->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        delete screen.data();
        BatchTest::TearDown();
    }
    QPointer<frmProbeRun> screen;
};

} // namespace

TEST_F(BatchFrameTest, ABatchOrEntryScreenIsCentredWhenItFirstShowsOnly)
{
    EXPECT_EQ(testenv::mainWindow().centred, std::vector<QWidget*>{screen.data()});  // shown by the fixture
    screen->hide();
    screen->show();
    frmProbeEntry entry;
    EXPECT_TRUE(testenv::mainWindow().centred.size() == 1u);  // not before it shows
    entry.show();
    entry.hide();
    entry.show();
    EXPECT_EQ(testenv::mainWindow().centred, (std::vector<QWidget*>{screen.data(), &entry}));
}

TEST_F(BatchFrameTest, ARunShowsItsProgressWithTheInputsDisabledAndEndsWithItsMessage)
{
    QStringList during;
    screen->atRow = [&](const QString& tag, int row) {
        if (tag != QStringLiteral("B") || row != 1) return;
        EXPECT_EQ(screen->state(), BatchFrame::State::Running);
        EXPECT_TRUE(plat::BusyGuard::isBusy());
        EXPECT_EQ(plat::BusyGuard::currentScreen(), screen.data());
        EXPECT_FALSE(screen->CmRun->isEnabled());
        EXPECT_FALSE(screen->CmClose->isEnabled());
        EXPECT_FALSE(screen->TxRows->isEnabled());
        EXPECT_FALSE(screen->ChFail->isEnabled());
        during << screen->LbStatus->text() << screen->LbPercentage->text() << screen->windowTitle()
               << QString::number(screen->PBar->maximum());
    };
    std::vector<PhaseState> finished;
    screen->finished = [&](const common::BatchOutcome& out) {
        // The message is shown and the inputs are back before the screen hears of the end.
        EXPECT_EQ(testenv::prompter().shown.size(), 1u);
        EXPECT_TRUE(screen->CmRun->isEnabled());
        for (const auto& p : out.phases) finished.push_back(p.state);
    };
    EXPECT_EQ(screen->state(), BatchFrame::State::Ready);
    screen->CmRun_Click();

    // Row 1 of B written, its step not yet counted; B counts in the caption.
    EXPECT_EQ(during, (QStringList{QStringLiteral("Generating B"), QStringLiteral("0"),
                                   QStringLiteral("Probe Run     0/3"), QStringLiteral("3")}));
    EXPECT_EQ(finished, (std::vector<PhaseState>{PhaseState::Done, PhaseState::Done, PhaseState::Done}));
    EXPECT_EQ(screen->state(), BatchFrame::State::Finished);
    EXPECT_FALSE(plat::BusyGuard::isBusy());
    EXPECT_EQ(rowsOf(QStringLiteral("A")) + rowsOf(QStringLiteral("B")) + rowsOf(QStringLiteral("C")), 9);
    EXPECT_EQ(screen->PBar->value(), 3);
    EXPECT_EQ(screen->LbPercentage->text(), QStringLiteral("100 %"));
    EXPECT_EQ(screen->LbStatus->text(), QStringLiteral("C Completed Successfully.   "));
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Probe Run     3/3"));  // the caption is left as the run set it
    // Every input is given back as it was: the box that was off stays off.
    EXPECT_TRUE(screen->CmRun->isEnabled());
    EXPECT_TRUE(screen->TxRows->isEnabled());
    EXPECT_FALSE(screen->TxShownOnly->isEnabled());
    ASSERT_EQ(testenv::prompter().shown.size(), 1u);
    EXPECT_EQ(testenv::prompter().shown[0].text, kDone);
    EXPECT_EQ(testenv::prompter().shown[0].icon, plat::Icon::Information);
}

TEST_F(BatchFrameTest, AFailingPhaseIsRolledBackAndTheEndMessageNeverSaysSuccess)
{
    screen->ChFail->setChecked(true);
    pressKey(screen, screen->TxRows, Qt::Key_F5);
    EXPECT_EQ(screen->plans, 1);
    const common::BatchOutcome& out = screen->lastOutcome();
    ASSERT_EQ(out.phases.size(), 3u);
    const QString error = out.phases[1].message;
    ASSERT_FALSE(error.isEmpty());
    EXPECT_EQ(rowsOf(QStringLiteral("A")), 3);
    EXPECT_EQ(rowsOf(QStringLiteral("B")), 0);  // its first row rolled back with it
    EXPECT_EQ(rowsOf(QStringLiteral("C")), 0);
    ASSERT_EQ(testenv::prompter().shown.size(), 1u);
    EXPECT_EQ(testenv::prompter().shown[0].text, QStringLiteral("B: ") + error + QStringLiteral("\r\nNot run: C."));
    EXPECT_EQ(testenv::prompter().shown[0].icon, plat::Icon::Critical);
    EXPECT_EQ(screen->LbStatus->text(), QStringLiteral("B: ") + error);
    EXPECT_TRUE(screen->CmRun->isEnabled());

    // Mended, the same screen runs again.
    testenv::prompter().clear();
    screen->ChFail->setChecked(false);
    screen->CmRun_Click();
    EXPECT_TRUE(screen->lastOutcome().succeeded());
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{kDone});
}

TEST_F(BatchFrameTest, NothingStartsOrClosesWhileARunGoes)
{
    bool tried = false;
    screen->atRow = [&](const QString&, int) {
        if (tried) return;
        tried = true;
        screen->CmRun_Click();                             // a second start
        pressKey(screen, screen->TxRows, Qt::Key_F5);      // its key
        screen->CmClose_Click();                           // Close
        pressKey(screen, screen->TxRows, Qt::Key_F9);      // its key
        screen->close();                                   // the window's own close box
    };
    screen->CmRun_Click();
    EXPECT_TRUE(tried);
    EXPECT_EQ(screen->plans, 1);
    EXPECT_EQ(rowsOf(QStringLiteral("A")), 3);
    ASSERT_FALSE(screen.isNull());
    EXPECT_TRUE(screen->isVisible());

    // While another screen's work holds the hourglass, the run does not start.
    {
        plat::BusyGuard otherWork(QStringLiteral("another screen's fill"));
        screen->CmRun_Click();
        screen->CmClose_Click();
    }
    EXPECT_EQ(screen->plans, 1);
    EXPECT_TRUE(screen->isVisible());

    // A plan refused by the screen runs nothing and leaves the screen ready.
    testenv::prompter().clear();
    screen->TxRows->setText(QStringLiteral("0"));
    screen->CmRun_Click();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{QStringLiteral("Please enter the rows.   ")});
    EXPECT_TRUE(screen->CmRun->isEnabled());

    // Idle again, F9 closes it.
    pressKey(screen, screen->TxRows, Qt::Key_F9);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(screen.isNull());
}

TEST_F(BatchFrameTest, CancelStopsTheRunAndRollsBackTheCancelledPhase)
{
    delete screen.data();
    screen = new frmProbeRun(/*cancellable=*/true);
    screen->show();
    EXPECT_FALSE(screen->CmCancel->isHidden());
    EXPECT_FALSE(screen->CmCancel->isEnabled());  // only while a run goes
    screen->atRow = [&](const QString& tag, int row) {
        if (tag == QStringLiteral("B") && row == 2) {
            EXPECT_TRUE(screen->CmCancel->isEnabled());
            click(screen->CmCancel);  // the busy screen's own button still takes a click
        }
    };
    screen->CmRun_Click();
    EXPECT_EQ(rowsOf(QStringLiteral("A")), 3);
    EXPECT_EQ(rowsOf(QStringLiteral("B")), 0);
    EXPECT_EQ(rowsOf(QStringLiteral("C")), 0);
    EXPECT_EQ(screen->lastOutcome().phases[1].state, PhaseState::Cancelled);
    EXPECT_EQ(testenv::prompter().texts(),
              std::vector<QString>{QStringLiteral("B: ") + common::kBatchCancelledText + QStringLiteral("\r\nNot run: C.")});
    EXPECT_FALSE(screen->CmCancel->isEnabled());
}

TEST_F(BatchFrameTest, AnotherScreensSaveCannotInterleaveWithARun)
{
    frmProbeEntry other;
    other.show();
    QApplication::processEvents();
    int saveRowsDuring = -1;
    screen->atRow = [&](const QString& tag, int row) {
        if (tag != QStringLiteral("B") || row != 1) return;
        // Typed and clicked on the other screen, at once and through the queue the run lets run.
        pressKey(&other, other.TxName, Qt::Key_F2);
        click(other.CmNew);
        click(other.CmNew, /*queued=*/true);
        QApplication::postEvent(other.TxName, new QKeyEvent(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier));
        saveRowsDuring = rowsOf(QStringLiteral("save"));
    };
    screen->CmRun_Click();
    EXPECT_EQ(saveRowsDuring, 0);
    EXPECT_EQ(other.saves, 0);
    EXPECT_TRUE(screen->lastOutcome().succeeded());
    QApplication::processEvents();
    EXPECT_EQ(other.saves, 0);  // nothing was kept to run after the run either

    // The same key and click reach it once the run is over.
    pressKey(&other, other.TxName, Qt::Key_F2);
    click(other.CmNew);
    EXPECT_EQ(other.saves, 2);
    EXPECT_EQ(rowsOf(QStringLiteral("save")), 2);
}

TEST_F(BatchFrameTest, AnEntryScreensKeyOrButtonThatMeetsADatabaseErrorShowsItAndGoesOn)
{
    frmProbeEntry entry;
    entry.failing = true;
    entry.show();
    pressKey(&entry, entry.TxName, Qt::Key_F2);
    click(entry.CmNew);
    EXPECT_EQ(entry.saves, 2);
    EXPECT_EQ(testenv::prompter().texts(),
              (std::vector<QString>{QStringLiteral("MySQL server has gone away"), QStringLiteral("MySQL server has gone away")}));
    EXPECT_EQ(testenv::prompter().shown[0].icon, plat::Icon::Critical);
    entry.failing = false;
    pressKey(&entry, entry.TxName, Qt::Key_F5);
    EXPECT_EQ(entry.saves, 3);
    EXPECT_EQ(rowsOf(QStringLiteral("save")), 1);
    EXPECT_TRUE(entry.isVisible());
}
