#include "common/batch_frame.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTextEdit>

#include "common/textproc.h"
#include "platform/busy.h"
#include "platform/guard.h"
#include "platform/messages.h"
#include "platform/ui.h"

namespace common {

BatchFrame::BatchFrame(QWidget* parent) : QWidget(parent)
{
    // The key filter is made before any control, so that it is the screen's first child.
    plat::installEntryKeys(this);
    setAttribute(Qt::WA_DeleteOnClose);
    mdlSotrava::CentreOnFirstShow(this);

    PBar = new QProgressBar(this);
    PBar->setObjectName(QStringLiteral("PBar"));
    PBar->setRange(0, 100);
    PBar->setValue(0);
    PBar->setTextVisible(false);  // the percentage has a label of its own
    LbPercentage = new QLabel(this);
    LbPercentage->setObjectName(QStringLiteral("LbPercentage"));
    LbStatus = new QLabel(this);
    LbStatus->setObjectName(QStringLiteral("LbStatus"));

    auto makeButton = [this](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(true);  // Enter on a focused button presses it
        return b;
    };
    CmRun = makeButton(QStringLiteral("CmRun"), QString());
    CmClose = makeButton(QStringLiteral("CmClose"), QStringLiteral("Close"));
    CmCancel = makeButton(QStringLiteral("CmCancel"), QStringLiteral("Cancel"));
    CmCancel->hide();
    CmCancel->setEnabled(false);
    plat::onSignal(CmRun, &QPushButton::clicked, this, [this] { CmRun_Click(); });
    plat::onSignal(CmClose, &QPushButton::clicked, this, [this] { CmClose_Click(); });
    plat::onSignal(CmCancel, &QPushButton::clicked, this, [this] { CmCancel_Click(); });

    progress_.onChange = [this](BatchProgress::Change what) {
        if (what == BatchProgress::Change::Count) showProgress();
        if (what == BatchProgress::Change::Status) LbStatus->setText(progress_.statusText());
        if (what == BatchProgress::Change::Caption && !progress_.captionText().isEmpty())
            setWindowTitle(progress_.captionText());
        // The window breathes at every change; input reaches only this screen meanwhile.
        if (state_ == State::Running) plat::BusyGuard::yield();
    };
}

void BatchFrame::showProgress()
{
    const int total = progress_.total();
    const int done = progress_.done();
    PBar->setRange(0, total > 0 ? total : 1);
    PBar->setValue(qBound(0, done, PBar->maximum()));
    // A count starts at "0"; then the whole per cent followed by " %".
    LbPercentage->setText(done == 0 ? QStringLiteral("0") : QString::number(progress_.percent()) + QStringLiteral(" %"));
    const QString caption = progress_.captionText();
    if (!caption.isEmpty()) setWindowTitle(caption);
}

void BatchFrame::resetProgress(const QString& label)
{
    PBar->setValue(PBar->minimum());
    LbPercentage->setText(label);
}

void BatchFrame::CmRun_Click()
{
    // The hourglass anywhere (this run, another screen's fill) refuses a start at once.
    if (state_ == State::Running || plat::BusyGuard::isBusy()) return;
    if (std::optional<BatchPlan> plan = PlanRun()) RunPlan(*plan);
}

bool BatchFrame::RunPlan(const BatchPlan& plan)
{
    if (state_ == State::Running || plat::BusyGuard::isBusy()) return false;
    state_ = State::Running;
    SetInputsEnabled(false);
    if (cancellable_) CmCancel->setEnabled(true);
    auto giveBack = [this] {
        if (cancellable_) CmCancel->setEnabled(false);
        state_ = State::Finished;
        SetInputsEnabled(true);
    };
    try {
        plat::BusyGuard busy(this, windowTitle());
        outcome_ = RunBatch(db_, plan, progress_);
    } catch (...) {
        giveBack();
        throw;
    }
    giveBack();
    const QString text = outcome_.endMessage();
    if (!text.isEmpty()) plat::MsgBox(text, plat::Buttons::Ok, outcome_.endIcon());
    RunFinished(outcome_);
    return true;
}

void BatchFrame::CmClose_Click()
{
    if (state_ == State::Running || plat::BusyGuard::isBusy()) return;
    close();
}

void BatchFrame::CmCancel_Click()
{
    if (state_ != State::Running) return;
    progress_.requestCancel();
    CmCancel->setEnabled(false);
}

void BatchFrame::SetInputsEnabled(bool enabled)
{
    if (!enabled) {
        disabled_.clear();
        for (QWidget* w : findChildren<QWidget*>()) {
            if (w == CmCancel) continue;
            const bool input = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                               qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w) ||
                               qobject_cast<QAbstractItemView*>(w) || qobject_cast<QTextEdit*>(w);
            if (!input) continue;
            // The widget's own setting, not what it shows: the text part of a date box
            // is disabled with its box, and must come back enabled with it.
            disabled_.emplace_back(w, !w->testAttribute(Qt::WA_ForceDisabled));
            w->setEnabled(false);
        }
        return;
    }
    for (auto& [w, was] : disabled_)
        if (w) w->setEnabled(was);
    disabled_.clear();
}

void BatchFrame::setCancellable(bool cancellable)
{
    cancellable_ = cancellable;
    CmCancel->setVisible(cancellable);
    CmCancel->setEnabled(cancellable && state_ == State::Running);
}

void BatchFrame::bindRunKey(int key)
{
    plat::bindKey(this, QKeySequence(key), [this] { CmRun_Click(); });
}

void BatchFrame::bindCloseKey(int key)
{
    plat::bindKey(this, QKeySequence(key), [this] { CmClose_Click(); });
}

void BatchFrame::finishEntryKeys() { plat::installEntryKeys(this); }

void BatchFrame::closeEvent(QCloseEvent* event)
{
    // The window's own close box too: a run is never torn down under its phases.
    if (state_ == State::Running) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}


} // namespace common
