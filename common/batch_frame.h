#pragma once
// The batch-run frame: the screen around a batch run (common/batch_run.h), such as
// bill generation, the finalisations, the batch amendment update, the transfer of
// post-dated cheques into receipts and the renumbering of receipts.
//
// The frame owns the progress bar `PBar`, the percentage label `LbPercentage`, the
// status line `LbStatus`, the run button `CmRun`, `CmClose` and, where a screen offers
// one, `CmCancel`. A screen derives from it, makes its parameter boxes, places every
// control (captions, names, twips) and supplies PlanRun(): it reads its boxes into the
// run's typed parameters, checks them, asks its questions (the only dialogs of a run
// come before it starts) and gives the plan. The frame does the rest:
//   - a run button pressed while anything is busy returns at once (the hourglass);
//     a second start of a running screen is refused the same way;
//   - the inputs are disabled for the run (SetInputsEnabled) and given back after it;
//     Close, the window's own close box and the main window's exit are refused;
//   - the busy guard names this screen: while the run lets the window breathe, no user
//     input reaches any other screen, the menus or the tool bar, so nothing else can
//     start a statement on the shared connection in the middle of the run;
//   - the phases run as the plan says (transactions, independence, cancel); the bar,
//     the percentage ("0" when a count starts, then the whole per cent and " %"), the
//     status line and the caption (a counter, or the text a phase sets) follow the
//     progress, and the window breathes at every change;
//   - at the end one message: the notes, the refusals and errors, or the success
//     message, which is never shown after a failure, a refusal or a cancel;
//   - RunFinished() then lets the screen show what follows (the next day offered ...).
// A screen with a second button that starts a run of its own (a preview of a file)
// builds that plan in the button's handler and calls RunPlan().
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>
#include <optional>

#include "common/batch_run.h"

namespace common {

class BatchFrame : public QWidget {
    Q_OBJECT
public:
    enum class State { Ready, Running, Finished };

    // Controls.
    QProgressBar* PBar = nullptr;
    QLabel* LbPercentage = nullptr;
    QLabel* LbStatus = nullptr;
    QPushButton* CmRun = nullptr;
    QPushButton* CmClose = nullptr;
    QPushButton* CmCancel = nullptr;   ///< shown only where the screen offers a cancel

    // Handlers: the buttons and keys call them; tests call them directly.
    /// Plans and runs; returns at once while anything is busy.
    void CmRun_Click();
    /// Closes the screen, except while it runs.
    void CmClose_Click();
    /// Asks the run to stop at its next step (it stops at the end of a phase that
    /// writes statement by statement).
    void CmCancel_Click();

    State state() const { return state_; }
    bool isRunning() const { return state_ == State::Running; }
    /// What the last run did (empty before the first).
    const BatchOutcome& lastOutcome() const { return outcome_; }
    /// The progress of the running (or last) run.
    const BatchProgress& progress() const { return progress_; }

    /// The connection the run writes on (the shared one unless set).
    void useConnection(const plat::Db& db) { db_ = db; }
    const plat::Db& db() const { return db_; }

protected:
    explicit BatchFrame(QWidget* parent = nullptr);

    /// The plan of the run button's run from the screen's boxes, or nothing (the screen
    /// has said why).
    virtual std::optional<BatchPlan> PlanRun() = 0;
    /// Runs a plan as the run button does, from any handler of the screen (a second
    /// button that starts a run of its own, such as a preview). False when refused
    /// because something is busy.
    bool RunPlan(const BatchPlan& plan);
    /// Enables or disables the screen's inputs around a run. By default every button
    /// and input of the screen (Cancel excepted), each given back the state it had.
    virtual void SetInputsEnabled(bool enabled);
    /// After the run, its message shown and the inputs given back.
    virtual void RunFinished(const BatchOutcome&) {}
    /// The bar back at 0 and the percentage label showing `label` (empty, as a screen
    /// opens, unless given), for a screen that clears its progress after a run.
    void resetProgress(const QString& label = {});

    /// Offers a cancel: CmCancel is shown, and enabled only while a run goes.
    void setCancellable(bool cancellable);
    /// Binds keys to the run button and to Close (the screens that have such keys).
    void bindRunKey(int key);
    void bindCloseKey(int key);
    /// Enter to the next input, select-on-focus: call after the last control is made.
    void finishEntryKeys();

    void closeEvent(QCloseEvent* event) override;

private:
    void showProgress();

    plat::Db db_;
    BatchProgress progress_;
    BatchOutcome outcome_;
    State state_ = State::Ready;
    bool cancellable_ = false;
    std::vector<std::pair<QPointer<QWidget>, bool>> disabled_;  ///< what the run disabled, and how it was
};

} // namespace common
