#pragma once
// MIS > No Sales Agents: the no-sales agents report (no_sales.h) on the monitor frame,
// with a box for one agent code beside the unit, type and name lists; Display puts the
// focus on the grid first.
#include <QDate>
#include <QLineEdit>

#include "common/monitor_frame.h"
#include "mis/monitors/no_sales.h"

namespace mis {

class frmNoSalesAgents : public common::MonitorScreen<NoSalesReport> {
public:
    frmNoSalesAgents();

    QLineEdit* txtAgentCode = nullptr;

protected:
    Params parameters() const override;

private:
    QDate openedOn_;
};

} // namespace mis
