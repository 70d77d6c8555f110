#pragma once
// Batch runs without a window: bill generation and its phases, the finalisations,
// the batch amendment update, the transfer of post-dated cheques, the renumbering.
//
// A run is a PLAN: a list of PHASES in the order they run. A phase is a named step of
// plain computation over the connection. Its work is any object with
//
//     void run(const plat::Db& db, const Params& params, common::BatchProgress& progress);
//
// bound to the run's typed parameters by makePhase(). The work reports through the
// progress: start(items) when it knows how many items it goes through, step() after
// each, status(text) for the status line, caption(text) for the screen's caption (the
// agent in work), note(text) for something the user must be told at the end (an agent
// not found); it refuses with BatchRefusal (the run's own
// message, such as "Bill Generated already for this period.   "), and a database error
// simply propagates. It opens no transaction of its own: the runner holds the phase's
// (or the run's) transaction, as declared below. It shows no message box: RunBatch() collects every message box
// asked for while the plan runs into the notes, and a question (which nobody could
// answer in the middle of a run) fails the phase that asked it.
//
// How each phase writes is declared, never guessed:
//   - Writes::OwnTransaction: the phase runs in a transaction of its own; it commits
//     when the work returns, and a refusal, an error or a cancel rolls back everything
//     the phase wrote;
//   - Writes::StatementByStatement: each statement stands as it is written (the runs
//     that write so); after a failure what was written before it stays, and the end
//     message says so;
//   - BatchPlan::oneTransaction: the whole run in one transaction; a failure anywhere
//     leaves nothing of the run written.
// Phases that must not run beside one another on two workstations (two bill runs of one
// unit and product) name the same serial key: the runner takes the server's named lock
// of the key before the phase's transaction begins (so the phase reads nothing before
// it holds it), runs the phase's check under it, and frees it when that transaction has
// ended; while another workstation holds it longer than the phase waits, the phase is
// refused with its busy text. A
// phase in its own transaction that the server breaks off over another connection's
// locks (a deadlock, a lock wait given up; on a cluster, another server's write that
// won over it) runs once more from its start, and so does a run in one transaction;
// a second conflict fails it in the program's words.
// A phase that does not run to its end stops the phases after it, unless a later phase
// is marked independent (it does not rely on the one before). A cancel (where the screen
// offers one) is checked at each step of a phase that can be rolled back, and at the end
// of a phase that cannot; nothing after the cancelled phase runs.
//
// The outcome says, phase by phase, what happened, and gives the one message to show at
// the end: the notes, then each refusal, error or cancel, then the success message, which
// stands only when every phase ran to its end. A run of many phases may have each note
// name its phase (BatchPhase::notePrefix), and have the completion line of the phase it
// is for close an end message that has notes to tell (BatchPhase::doneTextAtEnd): the
// user reads what found nothing, and that the run's work was done all the same.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/db.h"
#include "platform/messages.h"

namespace common {

class BatchProgress;
struct BatchPlan;
struct BatchOutcome;
/// Runs a plan on a connection, without any window.
BatchOutcome RunBatch(const plat::Db& db, const BatchPlan& plan, BatchProgress& progress);

/// Thrown by a phase's work to refuse: nothing of the phase is kept (when it can be
/// rolled back) and `text` is shown at the end as it stands.
class BatchRefusal : public std::runtime_error {
public:
    explicit BatchRefusal(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    QString text() const { return text_; }

private:
    QString text_;
};

/// Thrown out of a step when a cancel was asked; the runner catches it.
class BatchCancelled : public std::runtime_error {
public:
    BatchCancelled() : std::runtime_error("cancelled") {}
};

/// What a phase reports while it runs, and how a cancel reaches it. A test gives a
/// phase a BatchProgress of its own and reads the figures back; the frame listens to
/// every change to move its bar and labels and to let the window breathe.
class BatchProgress {
public:
    /// What changed: the count (start, step, a phase's reset), the status line, a note,
    /// the caption.
    enum class Change { Count, Status, Note, Caption };

    /// The phase will go through `total` items: the bar's maximum; done goes back to 0.
    void start(int total);
    /// `n` more items done. Then, when a cancel was asked and the phase can be rolled
    /// back, throws BatchCancelled.
    void step(int n = 1);
    /// The status line.
    void status(const QString& text);
    /// Something to tell the user at the end of the run; the run goes on.
    void note(const QString& text);
    /// The screen's caption while the phase works ("Generating Outstanding of   [A01]...");
    /// it stays after the phase, until a phase sets another. A phase with a caption
    /// counter shows the counter instead.
    void caption(const QString& text);
    /// Throws BatchCancelled when a cancel was asked and the phase can be rolled back
    /// (for a loop that has no items to step).
    void checkCancel() const;

    int total() const { return total_; }
    int done() const { return done_; }
    /// The whole per cent done: done * 100 / total, the fraction dropped (0 for no items).
    int percent() const;
    QString statusText() const { return status_; }
    const QStringList& notes() const { return notes_; }
    /// The caption the screen shows: the running phase's counter text, the items done,
    /// "/" and the total ("Generate Bill     3/40") for a phase with a counter; else the
    /// last caption a phase set ("" when none).
    QString captionText() const;

    /// Asks the run to stop (the frame's Cancel).
    void requestCancel() { cancelRequested_ = true; }
    bool cancelRequested() const { return cancelRequested_; }

    /// Called after every change; empty when nobody listens.
    std::function<void(Change)> onChange;

private:
    friend BatchOutcome RunBatch(const plat::Db& db, const BatchPlan& plan, BatchProgress& progress);
    void changed(Change what) const
    {
        if (onChange) onChange(what);
    }

    int total_ = 0;
    int done_ = 0;
    QString status_;
    QStringList notes_;
    QString counter_;
    QString caption_;
    bool cancelRequested_ = false;
    bool rollbackable_ = true;  ///< the running phase can be rolled back (a cancel may stop it at a step)
    QString notePrefix_;        ///< the running phase's notePrefix
};

/// How a phase writes.
enum class Writes {
    OwnTransaction,        ///< all of the phase or nothing
    StatementByStatement,  ///< each statement stands as written
};

/// One step of a run.
struct BatchPhase {
    QString name;           ///< names the phase in the end message ("Generate Outstanding")
    QString startText;      ///< the status line as the phase starts ("" : left as it is)
    QString doneText;       ///< the status line when it ran to its end ("" : left as the phase set it)
    /// Stands before each note the phase makes ("Trial Balance: "), so that the end of a
    /// run of many phases says which one a note comes from.
    QString notePrefix;
    /// When every phase ran to its end and the end message has notes to tell, doneText
    /// closes it (the run's main work, done although other phases found nothing).
    bool doneTextAtEnd = false;
    Writes writes = Writes::OwnTransaction;
    bool independent = false;   ///< runs even when an earlier phase did not run to its end
    bool resetProgress = true;  ///< the bar starts again from nothing as the phase starts
    /// When set, the screen's caption counts the items as they go: this text, the items
    /// done, "/" and the total ("Generate Bill     " gives "Generate Bill     3/40").
    QString captionCounter;
    /// The computation; none: the phase only shows its status lines (a product for which
    /// a step has no procedure).
    std::function<void(const plat::Db&, BatchProgress&)> work;
    /// What must hold before the phase writes anything: run after its serial key is
    /// taken and before its transaction begins (in a run of one transaction, inside
    /// it); a BatchRefusal refuses the phase with nothing written.
    std::function<void(const plat::Db&)> check;
    /// Phases of one serial key run one at a time across workstations ("": any time).
    QString serialKey;
    /// How long the phase waits for another workstation's phase of its key.
    int serialWaitSeconds = 5;
    /// The refusal when that phase did not end within the wait.
    QString serialBusyText = QStringLiteral("This work is being done on another workstation. "
                                            "Please try again when it has finished.   ");
};

/// A phase from a computation object and the run's typed parameters (both copied into it).
template <class Work, class Params>
BatchPhase makePhase(const QString& name, Work work, Params params, Writes writes = Writes::OwnTransaction)
{
    BatchPhase p;
    p.name = name;
    p.writes = writes;
    p.work = [work = std::move(work), params = std::move(params)](const plat::Db& db, BatchProgress& progress) mutable {
        work.run(db, params, progress);
    };
    return p;
}

/// The same for a computation the screen keeps, to read what it found after the run
/// (a preview's rows).
template <class Work, class Params>
BatchPhase makePhase(const QString& name, std::shared_ptr<Work> work, Params params,
                     Writes writes = Writes::OwnTransaction)
{
    BatchPhase p;
    p.name = name;
    p.writes = writes;
    p.work = [work = std::move(work), params = std::move(params)](const plat::Db& db, BatchProgress& progress) {
        work->run(db, params, progress);
    };
    return p;
}

/// The phases of one run and what the run as a whole is.
struct BatchPlan {
    std::vector<BatchPhase> phases;
    /// The whole run in one transaction (the phases' own Writes are then not used).
    bool oneTransaction = false;
    /// Shown at the end when every phase ran to its end ("" : no message then).
    QString successMessage;
    /// The icon of the end message when a phase failed.
    plat::Icon failureIcon = plat::Icon::Critical;
};

enum class PhaseState {
    NotRun,      ///< not started: an earlier phase did not run to its end, or the run was cancelled
    Done,        ///< ran to its end and what it wrote stands
    Refused,     ///< refused (BatchRefusal)
    Failed,      ///< an error stopped it
    Cancelled,   ///< stopped at a step on request, rolled back
    RolledBack,  ///< ran to its end, but the run's one transaction was rolled back
};

struct PhaseReport {
    QString name;
    PhaseState state = PhaseState::NotRun;
    QString message;        ///< the refusal or the error text
    QString doneText;       ///< its completion line for the end message (BatchPhase::doneTextAtEnd), when done
    Writes writes = Writes::OwnTransaction;
    bool inRunTransaction = false;
};

/// What a run did.
struct BatchOutcome {
    std::vector<PhaseReport> phases;
    QStringList notes;
    bool cancelled = false;   ///< a cancel stopped the run
    QString runError;         ///< the run's one transaction could not begin or commit
    QString successMessage;
    plat::Icon failureIcon = plat::Icon::Critical;

    /// True when every phase ran to its end and what it wrote stands.
    bool succeeded() const;
    /// True when an error stopped a phase or the run's transaction.
    bool anyFailed() const;
    /// The report of a phase by its name (null when there is none).
    const PhaseReport* find(const QString& name) const;
    /// What the status line says of a phase that did not run to its end: its refusal,
    /// its error or its cancel, after its name when the run has several phases; "" for
    /// a phase that is done, rolled back with the run, or not run.
    QString statusLine(const PhaseReport& p) const;
    /// The one message of the end of the run ("" when there is nothing to say): the
    /// notes; each phase's status line, with what stays written after a failure of a
    /// phase that writes statement by statement; the phases not run; that nothing of a
    /// one-transaction run was saved; when the run succeeded, the completion lines kept
    /// for the end (after notes only) and the success message.
    QString endMessage() const;
    /// Its icon: the plan's failure icon after an error, else Information.
    plat::Icon endIcon() const;
};

/// The texts of the end message that are the frame's own.
inline const QString kBatchCancelledText = QStringLiteral("Stopped at your request; nothing of it was saved.");
inline const QString kBatchStoppedText = QStringLiteral("Stopped at your request.");
inline const QString kBatchWrittenStays = QStringLiteral("What was written before the error stays written.");
inline const QString kBatchNothingSaved = QStringLiteral("Nothing of this run was saved.");
inline const QString kBatchNotRun = QStringLiteral("Not run: ");
inline const QString kBatchQuestionDuringRun = QStringLiteral("A question came up while the run was going: ");

} // namespace common
