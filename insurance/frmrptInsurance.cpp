/*
 * Runs the insurance report screen, for the login unit or for another unit it is bound to by a
 * drill-down. The constructor builds the input bar, the agent picker and the Enter order; a Show
 * then collects its input through parameters(). SetValues keeps a unit and its dates in drill_:
 * parameters() takes the unit from there, and CmShow_Click copies the dates back into the boxes
 * before the base class runs the report. A double-click on a code line leads on to the enrolment
 * screen.
 */
#include "insurance/frmrptInsurance.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>

#include "agents/agent_picker.h"
#include "common/code_box.h"
#include "common/context.h"
#include "common/controls.h"
#include "common/lookups.h"
#include "common/picker_key.h"
#include "common/rights.h"
#include "common/unit_access.h"
#include "insurance/enrolment.h"
#include "insurance/enrolment_list.h"
#include "platform/guard.h"
#include "platform/messages.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "common/open_screen.h"

namespace insurance {

common::ReportFrameOptions captionKeysOnly()
{
    common::ReportFrameOptions o;
    o.functionKeys = false;
    return o;
}

namespace {

/// F1 in the agent box (whatever Shift, Ctrl or Alt is held): the picker; a database
/// error in it shows the screen's own word in a plain box. Installed after the code
/// box's binding, so it sees the key first.
class AgentPickerKey : public QObject {
public:
    AgentPickerKey(QLineEdit* box, common::CodeBox* agent) : QObject(box), agent_(agent) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !common::isPickerKey(static_cast<QKeyEvent*>(event))) return false;
        // The inner catch turns a database error into the screen's own message, so guarded meets
        // only what else is thrown.
        plat::guarded([this] {
            try {
                if (agent_) agent_->openPicker();
            } catch (const plat::DbError&) {
                plat::MsgBox(kLookupFailed, plat::Buttons::Ok, plat::Icon::None);
            }
        });
        // The press ends here even if the picker failed or the code box is gone, so the box's own
        // binding does not act on it as well.
        return true;
    }

private:
    QPointer<common::CodeBox> agent_;
};

} // namespace

frmrptInsurance::frmrptInsurance() : ReportScreen(QStringLiteral("Insurance Report"), captionKeysOnly())
{
    setObjectName(QStringLiteral("frmrptInsurance"));
    DtFrom = common::makeDateBox(this, QStringLiteral("DtFrom"), QDate::currentDate());
    DtTo = common::makeDateBox(this, QStringLiteral("DtTo"), QDate::currentDate());
    TxAgentCode = new QLineEdit(this);
    TxAgentCode->setObjectName(QStringLiteral("TxAgentCode"));
    TxAgentCode->setFixedWidth(plat::twipsToPx(1200));
    TxAgentName = new QLineEdit(this);
    TxAgentName->setObjectName(QStringLiteral("TxAgentName"));
    TxAgentName->setReadOnly(true);
    // No focus by Tab or mouse: the name belongs to the code typed beside it. TxName is read-only
    // too but keeps its focus, since Enter in the agent box moves there.
    TxAgentName->setFocusPolicy(Qt::NoFocus);
    TxName = new QLineEdit(this);
    TxName->setObjectName(QStringLiteral("TxName"));
    TxName->setReadOnly(true);
    inputBar()->addLayout(common::labelledRow(this, QStringLiteral("From"), DtFrom));
    inputBar()->addLayout(common::labelledRow(this, QStringLiteral("To"), DtTo));
    inputBar()->addLayout(common::labelledRow(this, QStringLiteral("Agent"), TxAgentCode));
    inputBar()->addWidget(TxAgentName, 1);
    inputBar()->addLayout(common::labelledRow(this, QStringLiteral("Name"), TxName));

    agents::AgentPick pick;
    // A function rather than a value, so the scheme is read when the pick is used and not frozen
    // at the time the screen was built.
    pick.scheme = [] { return mdlSotrava::ctx().CurrentSchemeCode; };
    pick.orderByName = true;
    pick.caption = QStringLiteral("Circulation Agents");
    pick.widthTwips = 5500;
    Agent = addCodeBox(agents::AgentCodeBox(TxAgentCode, TxAgentName, pick));
    TxAgentCode->installEventFilter(new AgentPickerKey(TxAgentCode, Agent));
    common::SelectAllOnFocus(TxAgentCode);
    mapField(QStringLiteral("to"), DtTo);
    declareEnter({{DtFrom, DtTo}, {DtTo, CmShow}, {TxAgentCode, TxName}});
    setDrillDown([this](int row, int) { FBook_DblClick(row); });
    SetupReportGrid();
    mdlSotrava::SetFixedFrame(this);
}

frmrptInsurance::Params frmrptInsurance::parameters() const
{
    Params p;
    p.scope = scope();
    // Only the unit reported on follows the drill-down; p.scope stays as the frame gives it.
    p.unitCode = drill_ ? drill_->unitCode : p.scope.unitCode;
    p.unitName = drill_ ? drill_->unitName : p.scope.unitName;
    p.from = DtFrom->date();
    p.to = DtTo->date();
    p.agentCode = TxAgentCode->text().trimmed();
    return p;
}

bool frmrptInsurance::SetValues(const QString& unitCode, const QDate& from, const QDate& to)
{
    // Tested before anything is stored, so a refused unit leaves an earlier binding and the boxes
    // as they were.
    if (!common::MayWorkIn(db(), mdlSotrava::ctx().CurrentUserId, unitCode)) {
        plat::MsgBox(mdlSotrava::kNotPermitted, plat::Buttons::Ok, plat::Icon::Information);
        return false;
    }
    // Must be set before the Show below, which takes its dates and unit from drill_.
    drill_ = DrillDown{unitCode, mdlSotrava::ShowIfMissing(mdlSotrava::GetUnitName(unitCode)), from, to};
    CmShow_Click();
    return true;
}

void frmrptInsurance::CmShow_Click()
{
    // While a report is being built the boxes are left alone; otherwise dates typed over a
    // drill-down are replaced by the bound ones before the base class reads them.
    if (drill_ && !isBuilding()) {
        DtFrom->setDate(drill_->from);
        DtTo->setDate(drill_->to);
    }
    ReportScreen::CmShow_Click();
}

void frmrptInsurance::FBook_DblClick(int row)
{
    // On a code line the Name column holds the enrolment's code, which is what OpenEnrolment is
    // given; a double-click on another kind of row only brings the message.
    if (cell(row, InsuranceReport::SlNo) == InsuranceReport::kCodeLine) {
        OpenEnrolment(cell(row, InsuranceReport::Name));
        return;
    }
    plat::MsgBox(kSelectSerial, plat::Buttons::Ok, plat::Icon::Information);
}

frmrptInsurance* OpenInsuranceReport(const QString& unitCode, const QDate& from, const QDate& to)
{
    // SetValues can show a message box and run a whole report, and the screen may be closed
    // meanwhile; the QPointer then returns null instead of a dangling pointer. A refused unit
    // still returns the open screen.
    QPointer<frmrptInsurance> screen = common::OpenScreen<frmrptInsurance>(QStringLiteral("frmrptInsurance"));
    if (screen) screen->SetValues(unitCode, from, to);
    return screen;
}

} // namespace insurance
