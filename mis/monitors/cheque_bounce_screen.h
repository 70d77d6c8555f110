#pragma once
// MIS > Cheque Bounce Monitor: the dishonoured cheque monitor (cheque_bounce.h) on the
// monitor frame, with the date up to which it reports before the unit, type and name
// lists. A change of the date, or a click on it, clears the sheet and lays out the month
// columns and the title afresh; so does a change of unit or type. The window is of
// fixed size.
#include <QDateEdit>

#include "common/monitor_frame.h"
#include "mis/monitors/cheque_bounce.h"

namespace mis {

class frmDCmonitor : public common::MonitorScreen<ChequeBounceReport> {
public:
    frmDCmonitor();

    QDateEdit* dtpEnd = nullptr;

protected:
    Params parameters() const override;
};

} // namespace mis
