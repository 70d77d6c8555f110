#pragma once
// The panchayath master: the panchayaths of a thaluk, kept per unit
// (panchayathmaster). Codes are typed and unique within the unit. A panchayath keeps
// only its thaluk: the district boxes show the thaluk's district and narrow the
// thaluk picker to the unit's thaluks of that district. An edit is refused when
// another panchayath of the unit and thaluk has the name. Opened from Circulation >
// Masters > "Panchayath Master".
#include "masters/parent_master.h"

class frmPanchayath : public common::MasterFrame {
    Q_OBJECT
public:
    explicit frmPanchayath(QWidget* parent = nullptr);

    QLineEdit* TxDistrictCode = nullptr;
    QLineEdit* TxDistrictName = nullptr;
    QLineEdit* TxThalukCode = nullptr;
    QLineEdit* TxThalukName = nullptr;
    common::CodeBox* PickDistrict = nullptr;
    common::CodeBox* PickThaluk = nullptr;
    plat::FlexGrid* GrPanchayath = nullptr;

    void GrPanchayath_Click() { Grid_Click(); }

protected:
    plat::Rows ListRows() override;
    bool DuplicateOnAdd() override;
    bool DuplicateOnEdit() override;

private:
    static common::MasterSpec describe();
};
