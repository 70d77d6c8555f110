// The department's reports.
#include "reports/reports.h"

#include "common/screens.h"

namespace reports {

void registerReportScreens()
{
    // One line per screen, as the other folders do:
    // mdlSotrava::registerScreen(QStringLiteral("frm..."), [] { return new frm...; });
}

} // namespace reports
