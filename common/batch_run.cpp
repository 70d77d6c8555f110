#include "common/batch_run.h"

#include <optional>

#include "platform/guard.h"

namespace common {

// ---- progress

void BatchProgress::start(int total)
{
    total_ = total < 0 ? 0 : total;
    done_ = 0;
    changed(Change::Count);
}

void BatchProgress::step(int n)
{
    done_ += n;
    changed(Change::Count);
    checkCancel();
}

void BatchProgress::status(const QString& text)
{
    status_ = text;
    changed(Change::Status);
}

void BatchProgress::note(const QString& text)
{
    notes_ << notePrefix_ + text;
    changed(Change::Note);
}

void BatchProgress::caption(const QString& text)
{
    caption_ = text;
    changed(Change::Caption);
}

void BatchProgress::checkCancel() const
{
    if (cancelRequested_ && rollbackable_) throw BatchCancelled();
}

int BatchProgress::percent() const
{
    if (total_ <= 0) return 0;
    return int((long long)done_ * 100 / total_);
}

QString BatchProgress::captionText() const
{
    if (counter_.isEmpty()) return caption_;
    return counter_ + QString::number(done_) + QStringLiteral("/") + QString::number(total_);
}

// ---- outcome

bool BatchOutcome::succeeded() const
{
    if (cancelled || !runError.isEmpty()) return false;
    for (const PhaseReport& p : phases)
        if (p.state != PhaseState::Done) return false;
    return true;
}

bool BatchOutcome::anyFailed() const
{
    if (!runError.isEmpty()) return true;
    for (const PhaseReport& p : phases)
        if (p.state == PhaseState::Failed) return true;
    return false;
}

const PhaseReport* BatchOutcome::find(const QString& name) const
{
    for (const PhaseReport& p : phases)
        if (p.name == name) return &p;
    return nullptr;
}

QString BatchOutcome::statusLine(const PhaseReport& p) const
{
    QString text;
    switch (p.state) {
    case PhaseState::Refused:
    case PhaseState::Failed: text = p.message; break;
    case PhaseState::Cancelled: text = kBatchCancelledText; break;
    default: return {};
    }
    // One phase speaks for the whole run: its text stands alone, as the screen's own
    // message would.
    if (phases.size() > 1 && !p.name.isEmpty()) text = p.name + QStringLiteral(": ") + text;
    return text;
}

QString BatchOutcome::endMessage() const
{
    QStringList lines = notes;
    QStringList notRun;
    bool rolledBack = false;
    bool phaseCancelled = false;
    for (const PhaseReport& p : phases) {
        switch (p.state) {
        case PhaseState::NotRun: notRun << p.name; break;
        case PhaseState::RolledBack: rolledBack = true; break;
        case PhaseState::Done: break;
        case PhaseState::Cancelled: phaseCancelled = true; [[fallthrough]];
        case PhaseState::Refused:
        case PhaseState::Failed:
            lines << statusLine(p);
            if (p.state == PhaseState::Failed && p.writes == Writes::StatementByStatement && !p.inRunTransaction)
                lines << kBatchWrittenStays;
            break;
        }
    }
    if (!runError.isEmpty()) lines << runError;
    if (cancelled && !phaseCancelled) lines << kBatchStoppedText;
    if (!notRun.isEmpty()) lines << kBatchNotRun + notRun.join(QStringLiteral(", ")) + QStringLiteral(".");
    if (rolledBack) lines << kBatchNothingSaved;
    if (succeeded() && !notes.isEmpty())
        for (const PhaseReport& p : phases)
            if (!p.doneText.isEmpty()) lines << p.doneText;
    if (succeeded() && !successMessage.isEmpty()) lines << successMessage;
    return lines.join(QStringLiteral("\r\n"));
}

plat::Icon BatchOutcome::endIcon() const { return anyFailed() ? failureIcon : plat::Icon::Information; }

// ---- the run

namespace {
// Stands in for the message boxes while a plan runs: a message becomes a note for the
// end of the run; a question, which nobody can answer in the middle of a run, stops the
// phase that asked it.
class CollectingPrompter : public plat::Prompter {
public:
    explicit CollectingPrompter(BatchProgress& progress) : progress_(progress) {}

    plat::Answer message(const QString& text, plat::Buttons buttons, plat::Icon, const QString&) override
    {
        if (buttons != plat::Buttons::Ok) throw std::logic_error((kBatchQuestionDuringRun + text).toStdString());
        progress_.note(text);
        return plat::Answer::Ok;
    }
    std::optional<QString> input(const QString& prompt, const QString&, const QString&) override
    {
        throw std::logic_error((kBatchQuestionDuringRun + prompt).toStdString());
    }

private:
    BatchProgress& progress_;
};

/// A serial key taken for a phase, freed when this goes.
class SerialKey {
public:
    SerialKey(const plat::Db& db, QString key) : db_(db), key_(std::move(key)) {}
    ~SerialKey()
    {
        try {
            plat::namedlock::release(db_, key_);
        } catch (const std::exception&) {
            // The connection is gone: the server has freed the key with it.
        }
    }
    SerialKey(const SerialKey&) = delete;
    SerialKey& operator=(const SerialKey&) = delete;

private:
    plat::Db db_;
    QString key_;
};

/// Puts the collecting prompter in place for a run and the former one back after it.
class PrompterSwap {
public:
    explicit PrompterSwap(std::shared_ptr<plat::Prompter> p) : former_(plat::exchangePrompter(std::move(p))) {}
    ~PrompterSwap() { plat::exchangePrompter(std::move(former_)); }
    PrompterSwap(const PrompterSwap&) = delete;
    PrompterSwap& operator=(const PrompterSwap&) = delete;

private:
    std::shared_ptr<plat::Prompter> former_;
};
} // namespace

BatchOutcome RunBatch(const plat::Db& db, const BatchPlan& plan, BatchProgress& progress)
{
    progress.cancelRequested_ = false;
    PrompterSwap swap(std::make_shared<CollectingPrompter>(progress));
    // One try of the whole plan; `brokenOff` tells that the server broke off the run's
    // one transaction over another workstation's work (nothing of it stands).
    const auto runOnce = [&](bool& brokenOff) {
        BatchOutcome out;
        out.successMessage = plan.successMessage;
        out.failureIcon = plan.failureIcon;
        progress.notes_.clear();

        std::optional<plat::Transaction> runTx;
        if (plan.oneTransaction) {
            try {
                runTx.emplace(db);
            } catch (const plat::DbError& e) {
                out.runError = e.text();
                brokenOff = e.isLockConflict();
            }
        }

        // The serial keys held: a phase's until its transaction ends, every one until the
        // end of a run in one transaction.
        std::vector<std::unique_ptr<SerialKey>> serialKeys;
        bool stopped = !out.runError.isEmpty();  // a phase did not run to its end
        for (const BatchPhase& ph : plan.phases) {
            PhaseReport rep;
            rep.name = ph.name;
            rep.writes = ph.writes;
            rep.inRunTransaction = plan.oneTransaction;
            if (progress.cancelRequested()) out.cancelled = true;
            // In one transaction a later phase would be rolled back with the failed one.
            const bool blocked = stopped && (!ph.independent || plan.oneTransaction);
            if (out.cancelled || blocked) {
                out.phases.push_back(rep);
                continue;
            }
            progress.rollbackable_ = plan.oneTransaction || ph.writes == Writes::OwnTransaction;
            progress.counter_ = ph.captionCounter;
            progress.notePrefix_ = ph.notePrefix;
            if (ph.resetProgress) {
                progress.done_ = 0;
                progress.changed(BatchProgress::Change::Count);
            }
            if (!ph.startText.isEmpty()) progress.status(ph.startText);
            try {
                // The phase's serial key, held until its transaction (or the run's) has ended.
                if (!ph.serialKey.isEmpty()) {
                    if (!plat::namedlock::take(db, ph.serialKey, ph.serialWaitSeconds))
                        throw BatchRefusal(ph.serialBusyText);
                    serialKeys.push_back(std::make_unique<SerialKey>(db, ph.serialKey));
                }
                if (ph.check) ph.check(db);
                if (!plan.oneTransaction && ph.writes == Writes::OwnTransaction) {
                    const qsizetype notesBefore = progress.notes_.size();
                    const auto attempt = [&] {
                        plat::Transaction tx(db);
                        if (ph.work) ph.work(db, progress);
                        progress.checkCancel();
                        tx.commit();
                    };
                    try {
                        attempt();
                    } catch (const plat::DbError& e) {
                        if (!e.isLockConflict()) throw;
                        // Broken off over another workstation's locks: once more from the start.
                        progress.notes_.resize(notesBefore);
                        if (ph.resetProgress) progress.start(0);
                        attempt();
                    }
                } else {
                    if (ph.work) ph.work(db, progress);
                    progress.checkCancel();
                }
                rep.state = PhaseState::Done;
            } catch (const BatchRefusal& r) {
                rep.state = PhaseState::Refused;
                rep.message = r.text();
            } catch (const BatchCancelled&) {
                rep.state = PhaseState::Cancelled;
                out.cancelled = true;
            } catch (const plat::DbError& e) {
                rep.state = PhaseState::Failed;
                rep.message = e.text();
                brokenOff = plan.oneTransaction && e.isLockConflict();
            } catch (const std::exception& e) {
                rep.state = PhaseState::Failed;
                rep.message = plat::exceptionText(e);
            } catch (...) {
                rep.state = PhaseState::Failed;
                rep.message = QStringLiteral("An unexpected error stopped this phase.");
            }
            progress.notePrefix_.clear();
            if (!plan.oneTransaction) serialKeys.clear();
            if (rep.state == PhaseState::Done && ph.doneTextAtEnd) rep.doneText = ph.doneText;
            out.phases.push_back(rep);
            if (rep.state == PhaseState::Done) {
                if (!ph.doneText.isEmpty()) progress.status(ph.doneText);
            } else {
                stopped = true;
                progress.status(out.statusLine(out.phases.back()));
            }
        }
        // A cancel asked during the last phase, when that phase could not stop at a step, came
        // too late to leave anything undone: the run ran to its end.

        if (runTx) {
            bool committed = false;
            if (!stopped && !out.cancelled) {
                try {
                    runTx->commit();
                    committed = true;
                } catch (const plat::DbError& e) {
                    out.runError = e.text();
                    progress.status(out.runError);
                    brokenOff = e.isLockConflict();
                }
            }
            runTx.reset();  // rolls back what was not committed
            serialKeys.clear();
            if (!committed)
                for (PhaseReport& p : out.phases)
                    if (p.state == PhaseState::Done) p.state = PhaseState::RolledBack;
        }
        out.notes = progress.notes();
        return out;
    };
    bool brokenOff = false;
    BatchOutcome out = runOnce(brokenOff);
    // Broken off over another workstation's work, a run in one transaction left nothing
    // written: it runs once more from its start; a second conflict is told as it came.
    if (brokenOff && !out.cancelled) {
        bool again = false;
        out = runOnce(again);
    }
    return out;
}

} // namespace common
