#pragma once
// The list of field inspectors of the current unit and product, by name; opened from
// Circulation > Masters > "Field Inspector". New and View open frmFieldInspectorMaster.
#include "masters/field_staff.h"

class frmInspectorList : public masters::FieldStaffList {
    Q_OBJECT
public:
    explicit frmInspectorList(QWidget* parent = nullptr);

    plat::FlexGrid* GrInspector = nullptr;

private:
    static masters::FieldStaffListSpec describe();
};
