#pragma once
// The consolidated insurance report (insurance_cons.h): From and To (today when the
// screen opens; Enter moves From -> To -> Show), "Auto Refresh Every" N "Secs." (Show
// again every N seconds while ticked, N above 5; a refresh that meets the program busy
// waits for it). A double-click on a unit's row opens the insurance report of that unit
// for the dates in the boxes. Show and "Excel- F6" by their buttons only; Esc closes;
// no print.
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>

#include "common/report_frame.h"
#include "insurance/insurance_cons.h"

namespace insurance {

class frmrptInsuranceCons : public common::ReportScreen<InsuranceConsReport> {
public:
    frmrptInsuranceCons();

    QDateEdit* DTFrom = nullptr;
    QDateEdit* DTTo = nullptr;
    QCheckBox* ChAuto = nullptr;
    QLineEdit* TxSec = nullptr;

    /// A double-click on row `row`.
    void FBook_DblClick(int row);
    /// The refresh's counting.
    RefreshCounter refresh;

protected:
    Params parameters() const override;
};

} // namespace insurance
