#pragma once
// The caste master: the castes of each religion, shared by all units (castemaster).
// Codes are typed and name a caste over the whole table. A new caste is refused when
// its religion already has a caste of its name; an edit is tested only when it moves
// the caste to another religion. Opened from Circulation > Masters > "Caste Master".
#include "masters/parent_master.h"

class frmCaste : public masters::ParentMaster {
    Q_OBJECT
public:
    explicit frmCaste(QWidget* parent = nullptr);

    QLineEdit* TxReligionCode = nullptr;
    QLineEdit* TxReligionName = nullptr;
    plat::FlexGrid* GrCaste = nullptr;

    void GrCaste_Click() { Grid_Click(); }

protected:
    plat::Rows ListRows() override;

private:
    static common::MasterSpec describe();
    static Parent religion();
};
