/*
 * Reads what a half-saved agent has left under the current unit's next serial number, shows it and
 * repairs it on request. ShowNextSerial fills the labels, the list and shown_; PlanRun decides
 * from shown_ whether a run is needed and what to ask, and returns a plan for the batch frame.
 * RunFinished calls ShowNextSerial again, which brings shown_ and the screen up to date after the
 * run.
 */
#include "agents/frmUnlockAgent.h"

#include <algorithm>

#include "common/agent_lock.h"
#include "common/context.h"
#include "common/entry_frame.h"
#include "common/lookups.h"
#include "common/numbers.h"
#include "common/rights.h"
#include "platform/messages.h"

frmUnlockAgent::frmUnlockAgent()
{
    setObjectName(QStringLiteral("frmUnlockAgent"));
    setWindowTitle(QStringLiteral("Unlock Agent"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    setFixedSize(plat::twipsToPx(4560), plat::twipsToPx(3270));
    auto label = [this](const QString& name, const QString& text, const common::Twips& at) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        l->setGeometry(common::px(at));
        return l;
    };
    auto value = [&](const QString& name, const common::Twips& at) {
        QLabel* l = label(name, {}, at);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        return l;
    };
    label(QStringLiteral("Label1"), QStringLiteral("Serial No"), {120, 150, 1000, 285});
    LbSerialNo = value(QStringLiteral("LbSerialNo"), {1200, 120, 3100, 285});
    label(QStringLiteral("Label2"), QStringLiteral("Name"), {120, 510, 1000, 285});
    LbName = value(QStringLiteral("LbName"), {1200, 480, 3100, 285});
    label(QStringLiteral("Label3"), QStringLiteral("Location"), {120, 870, 1000, 285});
    LbLocation = value(QStringLiteral("LbLocation"), {1200, 840, 3100, 285});
    GrList = new plat::FlexGrid(this);
    GrList->setObjectName(QStringLiteral("GrList"));
    GrList->setGeometry(common::px({120, 1230, 4180, 1300}));
    GrList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrList->setFixedRows(0);
    GrList->setCols(2);
    GrList->setColWidthTwips(0, 1200);
    GrList->setColWidthTwips(1, 2600);

    // The frame's own run button serves as the unlock button, so a click goes through the frame to
    // PlanRun and needs no connection here.
    CmUnlock = CmRun;
    CmUnlock->setText(QStringLiteral("Unlock Agent"));
    CmUnlock->setGeometry(common::px({120, 2640, 1500, 405}));
    CmClose->setGeometry(common::px({2800, 2640, 1500, 405}));
    PBar->hide();
    LbPercentage->hide();
    LbStatus->hide();
    finishEntryKeys();
    ShowNextSerial();
}

void frmUnlockAgent::ShowNextSerial()
{
    const QString unit = mdlSotrava::ctx().CurrentUnitCode;
    const mdlSotrava::LookupResult series = mdlSotrava::GetNumberSetup(QStringLiteral("AGENT_") + unit, db());
    // The series looked up here is used only for the message about a missing one; the serial on
    // the screen comes from ReadHalfSavedAgent.
    mdlSotrava::ShowIfMissing(series);
    shown_ = agents::ReadHalfSavedAgent(db(), unit);
    LbSerialNo->setText(shown_.serial);
    LbName->setText(shown_.name);
    LbLocation->setText(shown_.location);
    // Going down to no rows first drops the text of the serial shown before. The list then gets
    // one row more than there are details, but at least 10: 3 details give 10 rows, 12 give 13.
    GrList->setRows(0);
    GrList->setRows(std::max<int>(10, int(shown_.details.size()) + 1));
    int r = 0;
    for (const auto& [code, product] : shown_.details) {
        GrList->setTextMatrix(r, 0, code);
        GrList->setTextMatrix(r, 1, product);
        ++r;
    }
}

std::optional<common::BatchPlan> frmUnlockAgent::PlanRun()
{
    if (!mdlSotrava::RequireAgentRepair()) return std::nullopt;
    // The agent locks left by workstations that are gone go first: each keeps its agent
    // from every money entry until it is cleared.
    mdlSotrava::FreeStaleAgentLocks(db(), mdlSotrava::ctx().CurrentUnitCode);
    // By now the stale locks have been dealt with, whether or not there is anything to repair and
    // even if the user then answers No.
    const agents::Repair repair = shown_.repair();
    if (repair == agents::Repair::Nothing) {
        plat::MsgBox(agents::kRepairDone, plat::Buttons::Ok, plat::Icon::Information);
        return std::nullopt;
    }
    // Stays empty for a repair that deletes nothing, and then no question is asked. For serial
    // 1205 with 3 details and no master row it reads: Serial No 1205 has 3 detail row(s) without a
    // master row. Delete them?
    QString question;
    if (repair == agents::Repair::DeleteMaster)
        question = QStringLiteral("Serial No %1 has a master row (%2) without any detail row. Delete the master row?")
                       .arg(shown_.serial, shown_.name.trimmed());
    if (repair == agents::Repair::DeleteDetails)
        question = QStringLiteral("Serial No %1 has %2 detail row(s) without a master row. Delete them?")
                       .arg(shown_.serial)
                       .arg(shown_.details.size());
    if (!question.isEmpty() &&
        plat::MsgBox(question, plat::Buttons::YesNo, plat::Icon::Question, plat::kQuestionTitle) != plat::Answer::Yes)
        return std::nullopt;

    common::BatchPlan plan;
    // The repair is given the same shown_ the question was built from, so it works from the rows
    // the user agreed to.
    plan.phases.push_back(common::makePhase(QStringLiteral("Unlock Agent"), agents::RepairHalfSavedAgent{},
                                            agents::RepairParams{mdlSotrava::ctx().CurrentUnitCode, shown_}));
    plan.successMessage = agents::kRepairDone;
    plan.failureIcon = plat::Icon::Information;
    return plan;
}
