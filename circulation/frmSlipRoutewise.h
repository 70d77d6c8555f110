#pragma once
// Routewise Slip: shows every slip of the current unit and product on the Vesper
// paper's slip report, and prints the trip sheet of one vehicle with all its agents
// (circulation/slip_reports.h), each in a viewer of its own. The captions name F5, but
// the screen has no function keys.
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace common {
class CodeBox;
}

class frmSlipRoutewise : public QWidget {
    Q_OBJECT
public:
    explicit frmSlipRoutewise(QWidget* parent = nullptr);

    QLineEdit* TxVehicleCode = nullptr;
    QLineEdit* TxVehicleName = nullptr;
    QPushButton* CmPrint = nullptr;
    QPushButton* CmShow = nullptr;
    QPushButton* CmClose = nullptr;
    common::CodeBox* Vehicle = nullptr;

    void CmShow_Click();
    void CmPrint_Click();
    void CmClose_Click();
};
