#pragma once
// The typeface of names typed in Malayalam: an installation setting, read by the boxes
// that show such names and by the designed slips that print them.
//
//   [Fonts]
//   Malayalam=<family>         (default "Rachana", from Debian's fonts-smc)
//   MalayalamSize=<points>     (default 9.75)
//
// The tables keep the characters exactly as they were typed; the typeface is what
// makes them read as Malayalam.
#include <QString>

namespace plat {

/// The size the Malayalam boxes show in when the settings name none.
inline constexpr double kDefaultMalayalamPoints = 9.75;

struct MalayalamFace {
    QString family;
    double points = kDefaultMalayalamPoints;
};

/// The face and size the settings give (the defaults for a missing, empty or unusable value).
MalayalamFace malayalamFace();

} // namespace plat
