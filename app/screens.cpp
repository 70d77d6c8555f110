// The table of screens the main window can open. Each screen that is built gets one
// line here; its menu item, tool bar button or Export item then opens it.
#include "app/screens.h"

#include <QHash>

#include "app/frmchangepassword.h"
#include "app/frmswitch.h"
#include "circulation/frmrptPrintOrder.h"
#include "circulation/frmrptPrintOrderCons.h"
#include "circulation/frmrptPrintOrderSpeed.h"
#include "common/frmUserDetails.h"
#include "common/frmUserGroups.h"
#include "masters/frmAccountHeadsMaster.h"
#include "masters/frmBankMaster.h"
#include "masters/frmBonusDate.h"
#include "masters/frmDeptMaster.h"
#include "masters/frmHoliday.h"
#include "masters/frmPaymentTypeMaster.h"
#include "masters/frmProductMaster.h"
#include "masters/frmSchemeMaster.h"
#include "masters/frmSchemeRateMaster.h"
#include "masters/frmUnitMaster.h"

namespace mdlSotrava {
namespace {
QHash<QString, ScreenFactory>& screens()
{
    static QHash<QString, ScreenFactory> table;
    return table;
}
QHash<QString, ScreenAction>& actions()
{
    static QHash<QString, ScreenAction> table;
    return table;
}
QHash<QString, ExportCallbacks>& exports()
{
    static QHash<QString, ExportCallbacks> table;
    return table;
}
// A master screen that refused to open (a right the user lacks) is not shown at all.
QWidget* opened(common::MasterFrame* screen)
{
    if (!screen->refused()) return screen;
    delete screen;
    return nullptr;
}
} // namespace

void registerScreen(const QString& screenName, ScreenFactory make) { screens().insert(screenName, std::move(make)); }
void registerAction(const QString& key, ScreenAction action) { actions().insert(key, std::move(action)); }
void registerExport(const QString& screenName, ExportCallbacks callbacks)
{
    exports().insert(screenName, std::move(callbacks));
}

const ScreenFactory* findScreen(const QString& screenName)
{
    auto it = screens().constFind(screenName);
    return it == screens().constEnd() ? nullptr : &it.value();
}
const ScreenAction* findAction(const QString& key)
{
    auto it = actions().constFind(key);
    return it == actions().constEnd() ? nullptr : &it.value();
}
const ExportCallbacks* findExport(const QString& screenName)
{
    auto it = exports().constFind(screenName);
    return it == exports().constEnd() ? nullptr : &it.value();
}
void unregisterScreen(const QString& screenName)
{
    screens().remove(screenName);
    exports().remove(screenName);
}

void registerBuiltScreens()
{
    static bool done = false;
    if (done) return;
    done = true;

    // Start-up, login and main window.
    registerScreen(QStringLiteral("frmChangePassword"), [] { return new frmChangePassword; });
    registerScreen(QStringLiteral("frmSwitch"), [] { return new frmSwitch; });
    registerScreen(QStringLiteral("frmUserGroups"), [] { return opened(new frmUserGroups); });
    registerScreen(QStringLiteral("frmUserDetails"), [] { return opened(new frmUserDetails); });

    // Organisation and product masters.
    registerScreen(QStringLiteral("frmUnitMaster"), [] { return opened(new frmUnitMaster); });
    registerScreen(QStringLiteral("frmDeptMaster"), [] { return opened(new frmDeptMaster); });
    registerScreen(QStringLiteral("frmProductMaster"), [] { return opened(new frmProductMaster); });
    registerScreen(QStringLiteral("frmSchemeMaster"), [] { return opened(new frmSchemeMaster); });
    registerScreen(QStringLiteral("frmSchemeRateMaster"), [] { return opened(new frmSchemeRateMaster); });
    registerScreen(QStringLiteral("frmAccountHeadsMaster"), [] { return opened(new frmAccountHeadsMaster); });
    registerScreen(QStringLiteral("frmBankMaster"), [] { return opened(new frmBankMaster); });
    registerScreen(QStringLiteral("frmPaymentTypeMaster"), [] { return opened(new frmPaymentTypeMaster); });
    registerScreen(QStringLiteral("frmHoliday"), [] { return new frmHoliday; });
    registerScreen(QStringLiteral("frmBonusDate"), [] { return new frmBonusDate; });

    // Print orders.
    registerScreen(QStringLiteral("frmrptPrintOrder"), [] { return new frmrptPrintOrder; });
    registerScreen(QStringLiteral("frmrptPrintOrderSpeed"), [] { return new frmrptPrintOrderSpeed; });
    registerScreen(QStringLiteral("frmrptPrintOrderCons"), [] { return new frmrptPrintOrderCons; });

    // Later screens: one line each, e.g.
    // registerAction(QStringLiteral("frmInsurance.CmNew_Click"),
    //                [](QWidget* w) { static_cast<frmInsurance*>(w)->CmNew_Click(); });
    // registerExport(QStringLiteral("frmrptSevenDayPrintOrder"),
    //                {[](QWidget* w) { static_cast<frmrptSevenDayPrintOrder*>(w)->ExportDespatch(); },
    //                 [](QWidget* w) { static_cast<frmrptSevenDayPrintOrder*>(w)->ExportSummary(); }});
}

} // namespace mdlSotrava
