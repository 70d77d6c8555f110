#pragma once
// The district master: the districts agents are located in, shared by all units
// (districtmaster). Codes are typed; a name is unique over the table. Opened from
// Circulation > Masters > "District Master".
#include "common/master_frame.h"

class frmDistrict : public common::MasterFrame {
    Q_OBJECT
public:
    explicit frmDistrict(QWidget* parent = nullptr);

    plat::FlexGrid* GrDistrict = nullptr;

    void GrDistrict_Click() { Grid_Click(); }

private:
    static common::MasterSpec describe();
};
