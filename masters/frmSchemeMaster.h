#pragma once
// The scheme master: the kinds of supply (the sale scheme "SCH00000001" and others)
// that make a scheme combination together with a product, kept in schememaster,
// shared by all units. Codes come from the series "scheme_no" and are never typed.
// Opened from the Master menu, in the head office only.
#include "common/master_frame.h"

class frmSchemeMaster : public common::MasterFrame {
    Q_OBJECT
public:
    explicit frmSchemeMaster(QWidget* parent = nullptr);

    plat::FlexGrid* GrScheme = nullptr;

    // Handlers.
    void GrScheme_Click() { Grid_Click(); }

protected:
    bool MayOpen() override;

private:
    static common::MasterSpec describe();
};
