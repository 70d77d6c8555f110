#pragma once
// The bureau master: the bureaus of a unit (bureaumaster), by which agents are
// grouped. Codes are typed and unique within the unit; a name is unique within the
// unit, on add and on edit. Opened from Circulation > Masters > "Bureau Master".
#include "common/master_frame.h"

class frmBureau : public common::MasterFrame {
    Q_OBJECT
public:
    explicit frmBureau(QWidget* parent = nullptr);

    plat::FlexGrid* GrBureau = nullptr;

    void GrBureau_Click() { Grid_Click(); }

private:
    static common::MasterSpec describe();
};
