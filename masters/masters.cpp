// Organisation, product, network, geography and staff masters.
#include "masters/masters.h"

#include "common/screens.h"
#include "common/write_grants.h"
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

// Gives the main window a way to open each masters screen and states which tables that screen may
// write. The same name string goes to registerScreen and to declareWrites, and nothing here ties
// the two calls together, so a renamed screen must change in both. Screens that save one table
// with a code from a series share the local helper; the others spell out a narrower set. The phone
// list screen has no write declaration at all.
void registerMasterScreens()
{
    using mdlSotrava::masterScreen;
    using mdlSotrava::registerScreen;
    using namespace common::writes;
    // Every master's save: its table's new and changed rows, a code from its series.
    const auto master = [](const QString& screen, const char* table) {
        // Joins the table's own writes and the number series into one declaration: for
        // frmBankMaster that is bankmaster plus the series. A screen that comes to save a second
        // table needs a declaration of its own instead of this helper.
        declareWrites(screen, Who::EveryUser, saved(table) + numberSeries());
    };
    // Organisation and product masters.
    registerScreen(QStringLiteral("frmUnitMaster"), masterScreen<frmUnitMaster>());
    // A unit's name, and a new unit with its series; never whether the unit works with
    // this program (unit_app_circ) nor its priority, which setup's administrator keeps.
    declareWrites(QStringLiteral("frmUnitMaster"), Who::EveryUser,
                  Writes{inserts("unitmaster", created({QStringLiteral("unit_code"), QStringLiteral("unit_name")})),
                         updates("unitmaster", modified({QStringLiteral("unit_name")}))} +
                      numberSeries());
    registerScreen(QStringLiteral("frmDeptMaster"), masterScreen<frmDeptMaster>());
    // SeedFixedAccountHeads puts DPT00001 in this table and moves an existing DEPT_NO series past
    // the largest DPT code, so new departments do not take a seeded code.
    master(QStringLiteral("frmDeptMaster"), "departmentmaster");
    registerScreen(QStringLiteral("frmProductMaster"), masterScreen<frmProductMaster>());
    // SeedFixedCombinations reads product_name from here when it composes a missing combination's
    // name, such as "Daily - SALE".
    master(QStringLiteral("frmProductMaster"), "productmaster");
    registerScreen(QStringLiteral("frmSchemeMaster"), masterScreen<frmSchemeMaster>());
    master(QStringLiteral("frmSchemeMaster"), "schememaster");
    registerScreen(QStringLiteral("frmSchemeRateMaster"), masterScreen<frmSchemeRateMaster>());
    // Not a table of its own name: the rows saved here are the combinations that the scheme picker
    // lists by comb_code.
    master(QStringLiteral("frmSchemeRateMaster"), "schemecombination");
    registerScreen(QStringLiteral("frmAccountHeadsMaster"), masterScreen<frmAccountHeadsMaster>());
    // Heads carry a department code in ac_dept_code, yet departmentmaster is not declared, since
    // this screen's writes stop at its own table.
    master(QStringLiteral("frmAccountHeadsMaster"), "accountheads");
    registerScreen(QStringLiteral("frmBankMaster"), masterScreen<frmBankMaster>());
    master(QStringLiteral("frmBankMaster"), "bankmaster");
    registerScreen(QStringLiteral("frmPaymentTypeMaster"), masterScreen<frmPaymentTypeMaster>());
    // SeedFixedPaymentTypes fills this table only while it is empty (PT001 to PT003), so once one
    // row is kept the seed adds nothing.
    master(QStringLiteral("frmPaymentTypeMaster"), "paymenttype");
    // Calendar masters.
    registerScreen(QStringLiteral("frmHoliday"), [] { return new frmHoliday; });
    // Leaves out numberSeries(), unlike the helper above; a change that made this screen draw a
    // code from a series would have to add it here.
    declareWrites(QStringLiteral("frmHoliday"), Who::EveryUser, {rows("holiday_master")});
    registerScreen(QStringLiteral("frmBonusDate"), [] { return new frmBonusDate; });
    // Declared like the holidays, by table rows alone and with no series.
    declareWrites(QStringLiteral("frmBonusDate"), Who::EveryUser, {rows("circ_dlybonusdate")});
    // Distribution network masters. The older route master over routemaster has no
    // menu item: only this registration names it.
    registerScreen(QStringLiteral("frmSubEditionMaster"), masterScreen<frmSubEditionMaster>());
    // The table's name does not follow the screen's: sub editions are kept in circ_edition.
    master(QStringLiteral("frmSubEditionMaster"), "circ_edition");
    registerScreen(QStringLiteral("frmVehicleMaster"), masterScreen<frmVehicleMaster>());
    master(QStringLiteral("frmVehicleMaster"), "circ_vehiclemaster");
    registerScreen(QStringLiteral("frmDroppingPointMaster"), masterScreen<frmDroppingPointMaster>());
    // Two screens write circ_droppingpoint. This one takes the helper's new and changed rows, and
    // a new point's place on the run comes from NextDropPriority.
    master(QStringLiteral("frmDroppingPointMaster"), "circ_droppingpoint");
    registerScreen(QStringLiteral("frmDroppingPointPriority"), [] { return new frmDroppingPointPriority; });
    // Updates only: SaveDropOrder renumbers points that already exist and neither adds nor removes
    // any, so no insert and no series is declared.
    declareWrites(QStringLiteral("frmDroppingPointPriority"), Who::EveryUser, {updates("circ_droppingpoint")});
    registerScreen(QStringLiteral("frmPackerMaster"), masterScreen<frmPackerMaster>());
    master(QStringLiteral("frmPackerMaster"), "packermaster");
    registerScreen(QStringLiteral("frmRouteMaster"), masterScreen<frmRouteMaster>());
    master(QStringLiteral("frmRouteMaster"), "routemaster");
    // Geography, people and network masters, field staff, the phone list.
    registerScreen(QStringLiteral("frmDistrict"), masterScreen<frmDistrict>());
    master(QStringLiteral("frmDistrict"), "districtmaster");
    registerScreen(QStringLiteral("frmThaluk"), masterScreen<frmThaluk>());
    // The parent district is picked through a SELECT and stored as a code in the thaluk's row, so
    // districtmaster needs no mention here.
    master(QStringLiteral("frmThaluk"), "thalukmaster");
    registerScreen(QStringLiteral("frmPanchayath"), masterScreen<frmPanchayath>());
    master(QStringLiteral("frmPanchayath"), "panchayathmaster");
    registerScreen(QStringLiteral("frmReligion"), masterScreen<frmReligion>());
    master(QStringLiteral("frmReligion"), "religionmaster");
    registerScreen(QStringLiteral("frmCaste"), masterScreen<frmCaste>());
    master(QStringLiteral("frmCaste"), "castemaster");
    registerScreen(QStringLiteral("frmAgentType"), masterScreen<frmAgentType>());
    master(QStringLiteral("frmAgentType"), "agenttypemaster");
    registerScreen(QStringLiteral("frmAgentChar"), masterScreen<frmAgentChar>());
    master(QStringLiteral("frmAgentChar"), "circ_agentcharacter");
    registerScreen(QStringLiteral("frmBureau"), masterScreen<frmBureau>());
    master(QStringLiteral("frmBureau"), "bureaumaster");
    registerScreen(QStringLiteral("frmArea"), masterScreen<frmArea>());
    master(QStringLiteral("frmArea"), "areamaster");
    registerScreen(QStringLiteral("frmSubArea"), masterScreen<frmSubArea>());
    // Mind the underscore: sub areas are in area_master, areas in areamaster. Swapping the two
    // names would still compile and would declare the wrong table for both screens.
    master(QStringLiteral("frmSubArea"), "area_master");
    registerScreen(QStringLiteral("frmAsstManagerMaster"), masterScreen<frmAsstManagerMaster>());
    master(QStringLiteral("frmAsstManagerMaster"), "circ_asstmanager");
    registerScreen(QStringLiteral("frmInspectorList"), [] { return new frmInspectorList; });
    // A lambda builds this screen instead of masterScreen, but its writes are the same as a plain
    // master's; the way a screen is made and what it may write are separate choices.
    master(QStringLiteral("frmInspectorList"), "fieldinspector");
    registerScreen(QStringLiteral("frmPromoterList"), [] { return new frmPromoterList; });
    master(QStringLiteral("frmPromoterList"), "fieldpromoter");
    registerScreen(QStringLiteral("frmCUGBSNL"), [] { return new frmCUGBSNL; });  // reads the phone list only
}

} // namespace masters
