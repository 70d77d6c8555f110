#pragma once
// The despatch slips: the screens of circulation/ that the Reports menu opens by name,
// and what they share.
#include <QString>
#include <functional>

class QLineEdit;
class QObject;

namespace common {
class CodeBox;
}

namespace circulation {

/// Registers Slip Options ("Circulation Slip") and Routewise Slip.
void registerSlipScreens();

/// The read-only vehicle boxes of the slip screens: F1 lists the current unit's
/// vehicles of `product()` by name (captioned "Route"), `widthTwips` wide; Delete
/// empties the code, and the name follows the code.
common::CodeBox* BindVehicleBox(QObject* screen, QLineEdit* code, QLineEdit* name, std::function<QString()> product,
                                int widthTwips);

} // namespace circulation
