#pragma once
// Names typed in Malayalam (of vehicles, dropping points and the like). The tables
// keep the characters exactly as they were typed; what makes them read as Malayalam
// is the typeface that shows them. The typeface is an installation setting:
//
//   [Fonts]
//   Malayalam=<family>         (default "Rachana", from Debian's fonts-smc)
//   MalayalamSize=<points>     (default 9.75)
//
// Names typed through a Malayalam input method are Unicode and read in the default
// face. A site whose names were typed for a single-byte Malayalam typeface of its own
// (one that draws ordinary letters as Malayalam ones) installs that typeface and
// names it here, and sees its names as before; nothing stored changes either way.
#include <QFont>

class QWidget;

namespace common {

/// The typeface of the Malayalam boxes, as the settings give it.
QFont MalayalamFont();

/// Shows a box (or any control) in the Malayalam typeface.
void UseMalayalamFont(QWidget* w);

} // namespace common
