#pragma once
// The thaluk master: the thaluks of a district, kept per unit (thalukmaster). Codes
// are typed and unique within the unit. A new thaluk is refused when a thaluk of the
// same district, in any unit, has its name; an edit is tested only when it moves the
// thaluk to another district of the unit. Opened from Circulation > Masters >
// "Thaluk Master".
#include "masters/parent_master.h"

class frmThaluk : public masters::ParentMaster {
    Q_OBJECT
public:
    explicit frmThaluk(QWidget* parent = nullptr);

    QLineEdit* TxDistrictCode = nullptr;
    QLineEdit* TxDistrictName = nullptr;
    plat::FlexGrid* GrThaluk = nullptr;

    void GrThaluk_Click() { Grid_Click(); }

protected:
    plat::Rows ListRows() override;

private:
    static common::MasterSpec describe();
    static Parent district();
};
