// The table of screens the main window can open. Each screen that is built gets one
// line here; its menu item, tool bar button or Export item then opens it.
#include "app/screens.h"

#include <QHash>

#include "app/frmchangepassword.h"
#include "app/frmswitch.h"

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

    // Later screens: one line each, e.g.
    // registerScreen(QStringLiteral("frmUnitMaster"), [] { return new frmUnitMaster; });
    // registerAction(QStringLiteral("frmInsurance.CmNew_Click"),
    //                [](QWidget* w) { static_cast<frmInsurance*>(w)->CmNew_Click(); });
    // registerExport(QStringLiteral("frmrptSevenDayPrintOrder"),
    //                {[](QWidget* w) { static_cast<frmrptSevenDayPrintOrder*>(w)->ExportDespatch(); },
    //                 [](QWidget* w) { static_cast<frmrptSevenDayPrintOrder*>(w)->ExportSummary(); }});
}

} // namespace mdlSotrava
