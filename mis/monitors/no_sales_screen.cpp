/*
 * Adds an agent-code box to the monitor frame and turns the controls into report parameters, read
 * afresh at each call. The day is taken once, at construction, so the title keeps it even if the
 * screen stays open past midnight.
 */
#include "mis/monitors/no_sales_screen.h"

#include "common/controls.h"

namespace mis {

frmNoSalesAgents::frmNoSalesAgents()
    : MonitorScreen(QStringLiteral("No Sales Agents"), common::ReportFrameOptions::secondServerSummary().focusingGrid()),
      openedOn_(QDate::currentDate())
{
    setObjectName(QStringLiteral("frmNoSalesAgents"));
    txtAgentCode = common::makeTextBox(this, QStringLiteral("txtAgentCode"), {0, 0, 1500, 315});
    inputBar()->addWidget(txtAgentCode);
    inputBar()->addStretch(1);
    lockWhileBuilding(txtAgentCode);
    // Comes last because parameters() reads the box through txtAgentCode, which is null until it
    // is made.
    startMonitor();
}

frmNoSalesAgents::Params frmNoSalesAgents::parameters() const
{
    Params p;
    p.unitCode = cmbUnit->currentText();
    p.byInspector = cmbType->currentText() == common::kInspector;
    // No selection gives an empty name, which stands for every name.
    p.subType = cmbSubType->currentIndex() < 0 ? QString() : cmbSubType->currentText();
    p.agentCode = txtAgentCode->text();
    p.openedOn = openedOn_;
    return p;
}

} // namespace mis
