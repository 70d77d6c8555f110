/*
 * Takes a unit, an agent code and a date range and hands them to a report frame that lays out and
 * fills the sheet. The constructor builds the inputs, lays the sheet out once and then ties each
 * input's change signal to SetupReportGrid. The inputs reach the frame through parameters(), and a
 * refused request comes back through showRefusal().
 */
#include "agents/frmAgentPO.h"

#include <QHBoxLayout>
#include <QLabel>

#include "common/context.h"
#include "common/controls.h"
#include "common/unit_access.h"
#include "platform/guard.h"
#include "platform/messages.h"
#include "platform/ui.h"

namespace {
common::ReportFrameOptions options()
{
    common::ReportFrameOptions o = common::ReportFrameOptions::secondServerSummary().focusingGrid();
    o.overwriteTitle = QString();
    return o;
}
} // namespace

frmAgentPO::frmAgentPO() : ReportScreen(kCaption, options()), DisplayExcelExit(this)
{
    setObjectName(QStringLiteral("frmAgentPO"));

    const QDate today = QDate::currentDate();
    dtpStart = common::makeDateBox(this, QStringLiteral("dtpStart"), QDate(today.year(), today.month(), 1));
    dtpEnd = common::makeDateBox(this, QStringLiteral("dtpEnd"), today);
    cmbUnit = new QComboBox(this);
    cmbUnit->setObjectName(QStringLiteral("cmbUnit"));
    cmbUnit->setEditable(false);
    // Filling the box moves its index from -1 to 0 and so emits currentIndexChanged; the handlers
    // are connected further down, once the inputs hold their first values. A user without units
    // leaves the box empty.
    for (const common::UserUnit& u : common::UserUnits(plat::Db::shared(), mdlSotrava::ctx().CurrentUserId))
        cmbUnit->addItem(u.code);
    txtAgent = new QLineEdit(this);
    txtAgent->setObjectName(QStringLiteral("txtAgent"));
    txtAgent->setAlignment(Qt::AlignCenter);
    txtAgent->setMaxLength(20);

    inputBar()->addWidget(dtpStart);
    inputBar()->addWidget(new QLabel(QStringLiteral("to"), this));
    inputBar()->addWidget(dtpEnd);
    inputBar()->addWidget(cmbUnit);
    inputBar()->addWidget(txtAgent);
    inputBar()->addStretch();
    SetupReportGrid();

    plat::onSignal(cmbUnit, &QComboBox::currentIndexChanged, this, [this] {
        // Emptying a filled code emits textChanged, which already lays the sheet out; an empty
        // code emits nothing, and the call below covers that case.
        txtAgent->clear();
        SetupReportGrid();
    });
    plat::onSignal(txtAgent, &QLineEdit::textChanged, this, [this] { SetupReportGrid(); });
    plat::onSignal(dtpStart, &QDateEdit::dateChanged, this, [this] { SetupReportGrid(); });
    plat::onSignal(dtpEnd, &QDateEdit::dateChanged, this, [this] { SetupReportGrid(); });
    mdlSotrava::SetFixedFrame(this, {plat::twipsToPx(11040), plat::twipsToPx(7320)});
}

frmAgentPO::Params frmAgentPO::parameters() const
{
    return {scope(), cmbUnit->currentText(), txtAgent->text(), dtpStart->date(), dtpEnd->date()};
}

void frmAgentPO::showRefusal(const common::ReportRefusal& refusal)
{
    plat::MsgBox(refusal.text, plat::Buttons::Ok, refusal.icon, kCaption);
    txtAgent->setFocus();
}
