#pragma once
// The religion master: the religions agents belong to, shared by all units
// (religionmaster). Codes are typed; castes and agents hold them. A name is unique
// over the table. Opened from Circulation > Masters > "Religion Master".
#include "common/master_frame.h"

class frmReligion : public common::MasterFrame {
    Q_OBJECT
public:
    explicit frmReligion(QWidget* parent = nullptr);

    plat::FlexGrid* GrReligion = nullptr;

    void GrReligion_Click() { Grid_Click(); }

private:
    static common::MasterSpec describe();
};
