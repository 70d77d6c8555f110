#pragma once
// The assistant manager master (circ_asstmanager): a typed code, the manager's name
// and the unit the manager looks after, which the screen calls the edition. A row
// belongs to the unit it was created in (its code is unique there, and only that
// unit's edit changes it) and to the current product. The grid lists the managers
// whose edition is the current unit; the edition picker offers the user's units.
// Among the rows of a unit no two managers share a name and an edition (tested on
// add, and on edit when the edition changes). Opened from Circulation > Masters >
// "Assistant Manager".
#include "masters/parent_master.h"

class frmAsstManagerMaster : public masters::ParentMaster {
    Q_OBJECT
public:
    explicit frmAsstManagerMaster(QWidget* parent = nullptr);

    QLineEdit* TxUnitCode = nullptr;
    QLineEdit* TxUnitName = nullptr;
    plat::FlexGrid* GrEdition = nullptr;

    void GrEdition_Click() { Grid_Click(); }

protected:
    plat::Rows ListRows() override;
    void InsertValues(common::MasterValues& v) override;

private:
    static common::MasterSpec describe();
    static Parent edition();
};
