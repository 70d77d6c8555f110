// MIS analyses and monitors.
#include "mis/mis.h"

#include "common/screens.h"

namespace mis {

void registerMisScreens()
{
    // One line per screen, as the other folders do:
    // mdlSotrava::registerScreen(QStringLiteral("frm..."), [] { return new frm...; });
}

} // namespace mis
