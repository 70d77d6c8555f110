#pragma once
// The sub-area master: the sub-areas of a unit for the current product (area_master),
// by which the Vesper paper's agents are grouped in the seven-day print orders; apart
// from the areas of a bureau (areamaster). Codes come from the unit's series "SA_"
// plus the unit code, one series for all the unit's products. A name is unique within
// the unit and product when added; an edit refuses a name any sub-area of any unit or
// product holds. Opened from Circulation > Masters > "Subarea".
#include "common/master_frame.h"

class frmSubArea : public common::MasterFrame {
    Q_OBJECT
public:
    explicit frmSubArea(QWidget* parent = nullptr);

    plat::FlexGrid* GrSubArea = nullptr;

    void GrSubArea_Click() { Grid_Click(); }

protected:
    bool DuplicateOnEdit() override;

private:
    static common::MasterSpec describe();
};
