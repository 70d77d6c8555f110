#pragma once
// The packer master: the people who make up the agents' bundles, per unit, kept in
// packermaster (no product column: a unit's packers serve every product). Codes come
// from the unit's series "PKR_" and are unique over all units. A new packer's name
// must be free within the unit; an edit may not take a name that any packer of any
// unit holds.
#include "common/master_frame.h"

class frmPackerMaster : public common::MasterFrame {
    Q_OBJECT
public:
    explicit frmPackerMaster(QWidget* parent = nullptr);

    plat::FlexGrid* GrPacker = nullptr;

    void GrPacker_Click() { Grid_Click(); }

private:
    static common::MasterSpec describe();
};
