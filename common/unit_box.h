#pragma once
// The unit box of the report, analysis and monitor screens: a code box whose F1 lists
// the units the logged-in user may work in (common::UserUnitsQuery, unit_access.h: the
// user's unitaccess rows, units of the circulation only, unit_app_circ 0, in
// unit_priority order), as Change Unit lists them. The picker hides the code and
// shows the name, under "Unit Help"; the picked code goes into the box and the name
// beside it. Delete in the box empties both.
//
//     common::CodeBoxSpec unit = common::UserUnitBox(TxUnitCode, TxUnitName);
//     Unit = new common::CodeBox(std::move(unit), this);   // or addCodeBox(...)
//
// A screen that asks more of its unit box (a reaction to a new unit) adds it to the
// returned binding (onTaken) or to the box's own change signal.
#include <QString>

#include "common/code_box.h"
#include "common/frmListView.h"
#include "common/unit_access.h"

class QLineEdit;

namespace common {

/// The binding of a unit box over the logged-in user's units (read when F1 is pressed).
CodeBoxSpec UserUnitBox(QLineEdit* codeBox, TextSlot name);

} // namespace common
