/*
 * Runs the agent character update as a batch and lists its results in a sheet that can be saved as
 * a workbook. PlanRun empties the sheet and makes a work_ object that it shares with the plan;
 * after a successful run RunFinished writes the lists found there to the sheet. clock_ is started
 * in PlanRun and read in RunFinished for the closing message.
 */
#include "agents/frmUpdateChar.h"

#include "common/controls.h"
#include "common/report_frame.h"
#include "platform/guard.h"
#include "platform/messages.h"
#include "platform/ui.h"

frmUpdateChar::frmUpdateChar(QWidget* parent) : BatchFrame(parent)
{
    setObjectName(QStringLiteral("frmUpdateChar"));
    setWindowTitle(kCaption);
    setFixedSize(plat::twipsToPx(11400), plat::twipsToPx(6600));

    FBook = new plat::SheetGrid(this);
    FBook->setObjectName(QStringLiteral("FBook"));
    FBook->setGeometry(common::px({120, 120, 8900, 6300}));
    clearGrid();

    cmdExcel = new QPushButton(QStringLiteral("Excel"), this);
    cmdExcel->setObjectName(QStringLiteral("cmdExcel"));
    cmdExcel->setGeometry(common::px({9300, 5000, 1900, 495}));
    plat::onSignal(cmdExcel, &QPushButton::clicked, this, [this] { cmdExcel_Click(); });

    cmdUpdate = CmRun;
    cmdUpdate->setObjectName(QStringLiteral("cmdUpdate"));
    cmdUpdate->setText(QStringLiteral("Update"));
    cmdUpdate->setGeometry(common::px({9300, 5700, 1900, 495}));
    // The screen closes by its close box; the frame's bar and status show the run.
    CmClose->hide();
    PBar->setGeometry(common::px({9300, 3900, 1900, 300}));
    LbPercentage->setGeometry(common::px({9300, 4250, 1900, 285}));
    LbStatus->setGeometry(common::px({9300, 3500, 1900, 285}));
    finishEntryKeys();
}

void frmUpdateChar::clearGrid()
{
    plat::SheetModel& s = FBook->model();
    s.reset();
    s.setLastRow(1);
    s.setLastCol(2);
    s.setColWidth(1, 1000);
    s.setColWidth(2, 15000);
}

std::optional<common::BatchPlan> frmUpdateChar::PlanRun()
{
    clock_.start();
    clearGrid();
    // A new object for each run keeps the lists of an earlier run out of this one.
    work_ = std::make_shared<agents::CharacterUpdate>();
    return agents::CharacterUpdatePlan({today.isValid() ? today : QDate::currentDate()}, work_);
}

void frmUpdateChar::RunFinished(const common::BatchOutcome& outcome)
{
    if (!outcome.succeeded()) return;  // the frame has said why; the letters are as they were
    plat::SheetModel& s = FBook->model();
    const int last = agents::WriteCharacterLists(s, work_->lists);
    // Keeps at least one row in the sheet when the lists give no lines.
    s.setLastRow(std::max(1, last));
    FBook->refresh();
    FBook->setTopRow(1);
    plat::MsgBox(common::timeTakenText(clock_.elapsed(), kTimeTaken), plat::Buttons::Ok, plat::Icon::Information,
                 kCaption);
}

void frmUpdateChar::cmdExcel_Click()
{
    // During a run the sheet has been emptied and not yet filled, so saving it then would give a
    // workbook without the lists.
    if (isRunning()) return;
    common::SaveSheetAsWorkbook(FBook->model(), QStringLiteral("Agency Character"), nullptr, kCaption);
}
