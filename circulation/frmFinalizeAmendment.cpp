/*
 * Closes one amendment day through the batch frame. The constructor offers the open day, PlanRun()
 * asks and builds the plan for it, and RunFinished() moves on to the following day after a
 * success. The three share day_, which offer() sets together with its caption.
 */
#include "circulation/frmFinalizeAmendment.h"

#include "circulation/amendments.h"
#include "circulation/finalize_amendments.h"
#include "common/context.h"
#include "common/entry_frame.h"
#include "platform/messages.h"
#include "platform/ui.h"

frmFinalizeAmendment::frmFinalizeAmendment(QWidget* parent) : BatchFrame(parent)
{
    setObjectName(QStringLiteral("frmFinalizeAmendment"));
    setWindowTitle(QStringLiteral("Finalize Amendment"));
    setFixedSize(plat::twipsToPx(5400), plat::twipsToPx(3300));

    QLabel* title = plat::makeTitleLabel(this, QStringLiteral("Label1"), QStringLiteral("Finalize Amendments"));
    title->setGeometry(common::px({0, 120, 5400, 400}));
    LbDate = new QLabel(this);
    LbDate->setObjectName(QStringLiteral("LbDate"));
    LbDate->setAlignment(Qt::AlignCenter);
    LbDate->setGeometry(common::px({300, 700, 4800, 300}));
    auto* wait = new QLabel(QStringLiteral("Closing Amemdments.......... Please Wait................"), this);
    wait->setObjectName(QStringLiteral("Label2"));
    wait->setGeometry(common::px({300, 1150, 4800, 285}));
    PBar->setGeometry(common::px({300, 1500, 4800, 300}));
    LbPercentage->setGeometry(common::px({300, 1850, 1500, 285}));
    LbStatus->setGeometry(common::px({1900, 1850, 3200, 285}));

    // Not a second button: the frame's own run button under another name, so the frame's handling
    // of it still applies.
    CmFinalize = CmRun;
    CmFinalize->setObjectName(QStringLiteral("CmFinalize"));
    CmFinalize->setText(QStringLiteral("Finalize"));
    CmFinalize->setGeometry(common::px({1300, 2450, 1300, 405}));
    CmClose->setGeometry(common::px({2800, 2450, 1300, 405}));
    finishEntryKeys();

    // Comes after the controls are made, because offer() writes into LbDate.
    offer(circulation::NextAmendmentDay(db()));
}

void frmFinalizeAmendment::offer(const QDate& day)
{
    day_ = day;
    LbDate->setText(circulation::FinalizeDayCaption(day));
}

// Any answer but Yes returns no plan. The question shows the caption of day_, the same day the
// plan receives; unit, product and user are those current when it is built.
std::optional<common::BatchPlan> frmFinalizeAmendment::PlanRun()
{
    if (plat::MsgBox(QStringLiteral("Do you Finalize the amendment for ") + LbDate->text() + QStringLiteral(" ?"),
                     plat::Buttons::YesNo, plat::Icon::Question, plat::kQuestionTitle) != plat::Answer::Yes)
        return std::nullopt;
    const auto& c = mdlSotrava::ctx();
    return circulation::FinalizeAmendmentPlan({{c.CurrentUnitCode, c.CurrentProductCode}, day_, c.CurrentUserId});
}

void frmFinalizeAmendment::RunFinished(const common::BatchOutcome& outcome)
{
    if (!outcome.succeeded()) return;  // the day stays offered
    // The next day is worked out from the day just closed, which is still in day_ until offer()
    // replaces it.
    offer(circulation::AmendmentDayAfter(plat::Db::shared(), day_));
    resetProgress();  // the bar and its per cent both back as the screen opened
    // One day per opening: the next one is shown, closed by opening the screen again.
    CmFinalize->setEnabled(false);
}
