#pragma once
// Slip Options: the despatch staff rebuild the bundle slips of the current product
// ("Generate Slip", circulation/slips.h) and print them for one vehicle: the English or
// the Malayalam (or the Vesper paper's) slips, blank slips when "Blank Slip" is ticked,
// and the vehicle's trip sheet (circulation/slip_reports.h). The date is only printed.
// Each print opens a viewer of its own; the screen stays as it was.
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <memory>

#include "circulation/slip_reports.h"
#include "circulation/slips.h"
#include "common/batch_frame.h"

namespace common {
class CodeBox;
}

class frmSlipOptions : public common::BatchFrame {
    Q_OBJECT
public:
    explicit frmSlipOptions(QWidget* parent = nullptr);

    QDateEdit* DTAmendments = nullptr;
    QLineEdit* TxMaxCopies = nullptr;
    QLineEdit* TxMargin = nullptr;
    QLineEdit* TxVehicleCode = nullptr;
    QLineEdit* TxVehicleName = nullptr;
    QCheckBox* ChkBlank = nullptr;
    QLabel* LbProductCode = nullptr;
    QLabel* LbProductName = nullptr;
    QPushButton* CmGenerateSlip = nullptr;  ///< the frame's run button
    QPushButton* CmEnglishSlip = nullptr;
    QPushButton* CmPrint = nullptr;
    QPushButton* CmTripSheet = nullptr;
    common::CodeBox* Vehicle = nullptr;

    void CmGenerateSlip_Click() { CmRun_Click(); }
    void CmEnglishSlip_Click();
    void CmPrint_Click();
    void CmTripSheet_Click();
    /// The screen became the active window: the product labels read again.
    void Form_Activate();

    /// What the slip reports are given from the screen.
    circulation::SlipChoice choice() const;

protected:
    std::optional<common::BatchPlan> PlanRun() override;
    void RunFinished(const common::BatchOutcome& outcome) override;
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void showProductLabels();
    bool vehicleMissing();
    void showReport(const plat::SlipReport& report);

    std::shared_ptr<circulation::SlipGeneration> work_;
    QString product_;  ///< the product of the run going or last run
    bool watchingSubWindow_ = false;
};
