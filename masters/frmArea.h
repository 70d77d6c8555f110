#pragma once
// The area master: the areas of a bureau (areamaster), an agent's agent_area_code.
// An area has no unit of its own: it belongs to its bureau, and the screen lists and
// offers the bureaus of the current unit. Codes are typed and unique over the table.
// A new area is refused when its bureau already has an area of its name; an edit is
// tested only when it moves the area to another bureau. Opened from Circulation >
// Masters > "Area Master".
#include "masters/parent_master.h"

class frmArea : public masters::ParentMaster {
    Q_OBJECT
public:
    explicit frmArea(QWidget* parent = nullptr);

    QLineEdit* TxBureauCode = nullptr;
    QLineEdit* TxBureauName = nullptr;
    plat::FlexGrid* GrArea = nullptr;

    void GrArea_Click() { Grid_Click(); }

protected:
    plat::Rows ListRows() override;

private:
    static common::MasterSpec describe();
    static Parent bureau();
};
