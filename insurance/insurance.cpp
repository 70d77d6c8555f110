// The readers' insurance scheme.
#include "insurance/insurance.h"

#include "common/screens.h"

namespace insurance {

void registerInsuranceScreens()
{
    // One line per screen, as the other folders do:
    // mdlSotrava::registerScreen(QStringLiteral("frm..."), [] { return new frm...; });
}

} // namespace insurance
