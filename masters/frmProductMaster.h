#pragma once
// The product master: the publications sold through the agents, kept in
// productmaster, shared by all units. A typed code, like the unit master; only the
// code and the name are written here (the product's priority and visibility are kept
// outside the program). Esc does not close it. Opened from the Master menu, in the
// head office only.
#include "common/master_frame.h"

class frmProductMaster : public common::MasterFrame {
    Q_OBJECT
public:
    explicit frmProductMaster(QWidget* parent = nullptr);

    plat::FlexGrid* GrProduct = nullptr;

    // Handlers.
    void GrProduct_Click() { Grid_Click(); }

protected:
    bool MayOpen() override;

private:
    static common::MasterSpec describe();
};
