// The department's reports.
#include "reports/reports.h"

#include "common/screens.h"
#include "reports/outstanding_screen.h"

namespace reports {

void registerReportScreens()
{
    using mdlSotrava::registerScreen;
    registerScreen(QStringLiteral("frmrptOutStanding"), [] { return new frmrptOutStanding; });
    registerScreen(QStringLiteral("frmrptDlyOutStanding"), [] { return new frmrptDlyOutStanding; });
    registerScreen(QStringLiteral("frmrptOutStandingCons"), [] { return new frmrptOutStandingCons; });
    registerScreen(QStringLiteral("frmrptPromoterwiseOutStanding"), [] { return new frmrptPromoterwiseOutStanding; });
    registerScreen(QStringLiteral("frmrptCLNDROutStanding"), [] { return new frmrptCLNDROutStanding; });
    registerScreen(QStringLiteral("frmrptReminder"), [] { return new frmrptReminder; });
}

} // namespace reports
