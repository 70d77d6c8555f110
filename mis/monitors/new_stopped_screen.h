#pragma once
// MIS > New/Stopped Agents: the new versus stopped agents report (new_stopped.h) on the
// monitor frame, with the Start or Stop option, the range, an agent code and the ten
// measure boxes ("M.Short" and "Avg.Scheme" shown but never ticked). Every change of a
// box, and a click on the end date, lays the title and the month columns out afresh; the
// rows come at the next Display, which puts the focus on the grid first.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>

#include "common/monitor_frame.h"
#include "mis/monitors/new_stopped.h"

namespace mis {

class frmNewStoppedAgents : public common::MonitorScreen<NewStoppedReport> {
public:
    frmNewStoppedAgents();

    QRadioButton* optStart = nullptr;
    QRadioButton* optStop = nullptr;
    QDateEdit* dtpStart = nullptr;
    QDateEdit* dtpEnd = nullptr;
    QLineEdit* txtAgentCode = nullptr;
    QComboBox* cmbProduct = nullptr;  ///< hidden: always "DLY"
    QCheckBox* chkBill = nullptr;
    QCheckBox* chkCash = nullptr;
    QCheckBox* chkCheque = nullptr;
    QCheckBox* chkNetColl = nullptr;
    QCheckBox* chkMshort = nullptr;
    QCheckBox* chkDisChq = nullptr;
    QCheckBox* chkClBal = nullptr;
    QCheckBox* chkSecDep = nullptr;
    QCheckBox* chkAvgSale = nullptr;
    QCheckBox* chkAvgScheme = nullptr;

protected:
    Params parameters() const override;

private:
    /// The measure boxes by Measure.
    QCheckBox* measureBox(int m) const;
};

} // namespace mis
