#pragma once
// The list of field promoters of the current unit and product, by code; opened from
// Circulation > Masters > "Field Promoter". New and View open frmFieldPromoterMaster.
#include "masters/field_staff.h"

class frmPromoterList : public masters::FieldStaffList {
    Q_OBJECT
public:
    explicit frmPromoterList(QWidget* parent = nullptr);

    plat::FlexGrid* GrPromoter = nullptr;

private:
    static masters::FieldStaffListSpec describe();
};
