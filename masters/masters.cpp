// Organisation, product, network, geography and staff masters.
#include "masters/masters.h"

#include "common/screens.h"
#include "masters/frmAccountHeadsMaster.h"
#include "masters/frmAgentChar.h"
#include "masters/frmAgentType.h"
#include "masters/frmArea.h"
#include "masters/frmAsstManagerMaster.h"
#include "masters/frmBankMaster.h"
#include "masters/frmBonusDate.h"
#include "masters/frmBureau.h"
#include "masters/frmCUGBSNL.h"
#include "masters/frmCaste.h"
#include "masters/frmDeptMaster.h"
#include "masters/frmDistrict.h"
#include "masters/frmDroppingPointMaster.h"
#include "masters/frmDroppingPointPriority.h"
#include "masters/frmHoliday.h"
#include "masters/frmInspectorList.h"
#include "masters/frmPackerMaster.h"
#include "masters/frmPanchayath.h"
#include "masters/frmPaymentTypeMaster.h"
#include "masters/frmProductMaster.h"
#include "masters/frmPromoterList.h"
#include "masters/frmReligion.h"
#include "masters/frmRouteMaster.h"
#include "masters/frmSchemeMaster.h"
#include "masters/frmSchemeRateMaster.h"
#include "masters/frmSubArea.h"
#include "masters/frmSubEditionMaster.h"
#include "masters/frmThaluk.h"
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
    // Geography, people and network masters, field staff, the phone list.
    registerScreen(QStringLiteral("frmDistrict"), masterScreen<frmDistrict>());
    registerScreen(QStringLiteral("frmThaluk"), masterScreen<frmThaluk>());
    registerScreen(QStringLiteral("frmPanchayath"), masterScreen<frmPanchayath>());
    registerScreen(QStringLiteral("frmReligion"), masterScreen<frmReligion>());
    registerScreen(QStringLiteral("frmCaste"), masterScreen<frmCaste>());
    registerScreen(QStringLiteral("frmAgentType"), masterScreen<frmAgentType>());
    registerScreen(QStringLiteral("frmAgentChar"), masterScreen<frmAgentChar>());
    registerScreen(QStringLiteral("frmBureau"), masterScreen<frmBureau>());
    registerScreen(QStringLiteral("frmArea"), masterScreen<frmArea>());
    registerScreen(QStringLiteral("frmSubArea"), masterScreen<frmSubArea>());
    registerScreen(QStringLiteral("frmAsstManagerMaster"), masterScreen<frmAsstManagerMaster>());
    registerScreen(QStringLiteral("frmInspectorList"), [] { return new frmInspectorList; });
    registerScreen(QStringLiteral("frmPromoterList"), [] { return new frmPromoterList; });
    registerScreen(QStringLiteral("frmCUGBSNL"), [] { return new frmCUGBSNL; });
}

} // namespace masters
