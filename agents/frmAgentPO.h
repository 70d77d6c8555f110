#pragma once
// The agent print order history screen (agent_print_order.h): the unit (the user's
// units), the agent code, the two dates; Display puts the focus on the sheet and fills
// it over the screen's own connection, Excel saves it whatever it holds, Exit closes.
// Any change of the unit, the code or a date lays the sheet out again, so a filled sheet
// always belongs to the inputs shown; a new unit also empties the code. The window is of
// fixed size (11040 x 7320 twips).
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

#include "agents/agent_print_order.h"
#include "common/display_buttons.h"
#include "common/report_frame.h"

class frmAgentPO : public common::ReportScreen<agents::AgentPrintOrderReport>, public common::DisplayExcelExit {
    Q_OBJECT
public:
    frmAgentPO();

    static inline const QString kCaption = QStringLiteral("Agent Print Order");

    QDateEdit* dtpStart = nullptr;
    QDateEdit* dtpEnd = nullptr;
    QComboBox* cmbUnit = nullptr;
    QLineEdit* txtAgent = nullptr;

    void cmdDisplay_Click() { CmShow_Click(); }
    void cmdExcel_Click() { CmExport_Click(); }

protected:
    Params parameters() const override;
    void showRefusal(const common::ReportRefusal& refusal) override;
};
