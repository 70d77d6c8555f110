#pragma once
// MIS > Arrear Monitoring Chart: the arrear monitor (arrear_monitor.h) on the monitor
// frame, with the chosen date, the Active and Inactive ticks, the amount filter and the
// month filter. Every change of a box (and a click on the date) clears the sheet and lays
// its month headings and title out afresh for the chosen date; the figures come at the
// next Display. The window is of fixed size.
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>

#include "common/monitor_frame.h"
#include "mis/monitors/arrear_monitor.h"

namespace mis {

class frmArrearMonitor : public common::MonitorScreen<ArrearMonitorReport> {
public:
    frmArrearMonitor();

    QDateEdit* dtpEnd = nullptr;
    QCheckBox* chkInactive = nullptr;
    QCheckBox* chkActive = nullptr;
    QLineEdit* txtAmtFilterMin = nullptr;
    QLineEdit* txtAmtFilterMax = nullptr;
    QLineEdit* txtMinMonths = nullptr;

protected:
    Params parameters() const override;
};

} // namespace mis
