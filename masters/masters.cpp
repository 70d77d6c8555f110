// Organisation, product, network, geography and staff masters.
#include "masters/masters.h"

#include "common/screens.h"
#include "masters/frmAccountHeadsMaster.h"
#include "masters/frmBankMaster.h"
#include "masters/frmBonusDate.h"
#include "masters/frmDeptMaster.h"
#include "masters/frmDroppingPointMaster.h"
#include "masters/frmDroppingPointPriority.h"
#include "masters/frmHoliday.h"
#include "masters/frmPackerMaster.h"
#include "masters/frmPaymentTypeMaster.h"
#include "masters/frmProductMaster.h"
#include "masters/frmRouteMaster.h"
#include "masters/frmSchemeMaster.h"
#include "masters/frmSchemeRateMaster.h"
#include "masters/frmSubEditionMaster.h"
#include "masters/frmUnitMaster.h"
#include "masters/frmVehicleMaster.h"

namespace masters {

void registerMasterScreens()
{
    using mdlSotrava::masterScreen;
    using mdlSotrava::registerScreen;
    // Organisation and product masters.
    registerScreen(QStringLiteral("frmUnitMaster"), masterScreen<frmUnitMaster>());
    registerScreen(QStringLiteral("frmDeptMaster"), masterScreen<frmDeptMaster>());
    registerScreen(QStringLiteral("frmProductMaster"), masterScreen<frmProductMaster>());
    registerScreen(QStringLiteral("frmSchemeMaster"), masterScreen<frmSchemeMaster>());
    registerScreen(QStringLiteral("frmSchemeRateMaster"), masterScreen<frmSchemeRateMaster>());
    registerScreen(QStringLiteral("frmAccountHeadsMaster"), masterScreen<frmAccountHeadsMaster>());
    registerScreen(QStringLiteral("frmBankMaster"), masterScreen<frmBankMaster>());
    registerScreen(QStringLiteral("frmPaymentTypeMaster"), masterScreen<frmPaymentTypeMaster>());
    // Calendar masters.
    registerScreen(QStringLiteral("frmHoliday"), [] { return new frmHoliday; });
    registerScreen(QStringLiteral("frmBonusDate"), [] { return new frmBonusDate; });
    // Distribution network masters. The older route master over routemaster has no
    // menu item: only this registration names it.
    registerScreen(QStringLiteral("frmSubEditionMaster"), masterScreen<frmSubEditionMaster>());
    registerScreen(QStringLiteral("frmVehicleMaster"), masterScreen<frmVehicleMaster>());
    registerScreen(QStringLiteral("frmDroppingPointMaster"), masterScreen<frmDroppingPointMaster>());
    registerScreen(QStringLiteral("frmDroppingPointPriority"), [] { return new frmDroppingPointPriority; });
    registerScreen(QStringLiteral("frmPackerMaster"), masterScreen<frmPackerMaster>());
    registerScreen(QStringLiteral("frmRouteMaster"), masterScreen<frmRouteMaster>());
}

} // namespace masters
