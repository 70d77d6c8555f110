#pragma once
// A probe batch run for the tests of the batch-run frame: phases that write one row per
// item into a table of the tests' own (a note longer than its column fails inside the
// phase, as a real statement would), a phase that refuses, and a small screen around them.
#include <QCheckBox>
#include <QLineEdit>
#include <functional>

#include "common/batch_frame.h"
#include "common/batch_run.h"
#include "tests/support/test_env.h"

namespace batchprobe {

inline const QString kAlready = QStringLiteral("Bill Generated already for this period.   ");
inline const QString kDone = QStringLiteral("Probe run completed.   ");

/// The run's typed parameters.
struct Params {
    QString period = QStringLiteral("01-Jan-2010 To 07-Jan-2010");
    int rows = 3;
    QString failTag;    ///< the phase whose row `failAt` is too long for its column
    int failAt = 0;
    /// Called after each row is written (tag, row): where a test acts in the middle of a run.
    std::function<void(const QString&, int)> atRow;
};

/// Writes rows 1..rows under its tag, one step each.
struct WriteRows {
    QString tag;
    void run(const plat::Db& db, const Params& p, common::BatchProgress& progress) const
    {
        progress.start(p.rows);
        for (int i = 1; i <= p.rows; ++i) {
            const bool fail = tag == p.failTag && i == p.failAt;
            db.exec(QStringLiteral("INSERT INTO probe_batch (tag, item, period, note) VALUES (?, ?, ?, ?)"),
                    {tag, i, p.period, fail ? QStringLiteral("far longer than the column holds") : QStringLiteral("ok")});
            if (p.atRow) p.atRow(tag, i);
            progress.step();
        }
    }
};

/// Writes its rows, then refuses when the period had rows of its tag before the run.
struct RefuseBilledPeriod {
    QString tag;
    void run(const plat::Db& db, const Params& p, common::BatchProgress& progress) const
    {
        const int before = db.scalar(QStringLiteral("SELECT COUNT(*) FROM probe_batch WHERE tag = ? AND period = ?"),
                                     {tag, p.period})
                               .toInt();
        WriteRows{tag}.run(db, p, progress);
        if (before > 0) throw common::BatchRefusal(kAlready);
    }
};

inline common::BatchPhase writePhase(const QString& tag, const Params& p,
                                     common::Writes writes = common::Writes::OwnTransaction)
{
    common::BatchPhase ph = common::makePhase(tag, WriteRows{tag}, p, writes);
    ph.startText = QStringLiteral("Generating ") + tag;
    ph.doneText = tag + QStringLiteral(" Completed Successfully.   ");
    return ph;
}

/// Fixture: the probe table, empty, and a fresh record of the messages shown.
class BatchTest : public testenv::DbTest {
protected:
    void SetUp() override
    {
        testenv::DbTest::SetUp();
        db().execRaw(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS probe_batch (id INT AUTO_INCREMENT PRIMARY KEY, tag VARCHAR(20) NOT NULL, "
            "item INT NOT NULL, period VARCHAR(40) NOT NULL, note VARCHAR(8) NOT NULL) ENGINE=InnoDB "
            "DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci"));
        db().execRaw(QStringLiteral("DELETE FROM probe_batch"));
    }
    int rowsOf(const QString& tag) const
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM probe_batch WHERE tag = ?"), {tag}).toInt();
    }
};

/// A batch screen described on the probe: a rows box, a "fail" box that makes the second
/// phase fail at its second row, F5 runs and F9 closes; three phases A, B and C.
class frmProbeRun : public common::BatchFrame {
public:
    QLineEdit* TxRows = nullptr;
    QCheckBox* ChFail = nullptr;
    QLineEdit* TxShownOnly = nullptr;  ///< disabled before any run, and so after it

    int plans = 0;
    bool independentC = false;
    common::Writes writesB = common::Writes::OwnTransaction;
    std::function<void(const QString&, int)> atRow;
    std::function<void(const common::BatchOutcome&)> finished;

    explicit frmProbeRun(bool cancellable = false)
    {
        setObjectName(QStringLiteral("frmProbeRun"));
        setWindowTitle(QStringLiteral("Probe Run"));
        TxRows = new QLineEdit(QStringLiteral("3"), this);
        ChFail = new QCheckBox(QStringLiteral("Fail"), this);
        TxShownOnly = new QLineEdit(this);
        TxShownOnly->setEnabled(false);
        CmRun->setText(QStringLiteral("Generate -F5"));
        CmRun->setObjectName(QStringLiteral("CmGenerate"));
        setCancellable(cancellable);
        bindRunKey(Qt::Key_F5);
        bindCloseKey(Qt::Key_F9);
        finishEntryKeys();
    }

protected:
    std::optional<common::BatchPlan> PlanRun() override
    {
        ++plans;
        Params p;
        p.rows = TxRows->text().toInt();
        if (p.rows <= 0) {
            plat::MsgBox(QStringLiteral("Please enter the rows.   "));
            return std::nullopt;
        }
        if (ChFail->isChecked()) {
            p.failTag = QStringLiteral("B");
            p.failAt = 2;
        }
        p.atRow = atRow;
        common::BatchPlan plan;
        plan.phases.push_back(writePhase(QStringLiteral("A"), p));
        plan.phases.push_back(writePhase(QStringLiteral("B"), p, writesB));
        plan.phases.back().captionCounter = QStringLiteral("Probe Run     ");
        plan.phases.push_back(writePhase(QStringLiteral("C"), p));
        plan.phases.back().independent = independentC;
        plan.successMessage = kDone;
        return plan;
    }
    void RunFinished(const common::BatchOutcome& outcome) override
    {
        if (finished) finished(outcome);
    }
};

} // namespace batchprobe
