/*
 * Keeps three tables, from names to screen factories, actions and export callbacks. The register
 * functions fill them, replacing an entry of the same name, and the find functions return pointers
 * into them.
 */
#include "common/screens.h"

#include <QHash>

#include "common/master_frame.h"

namespace mdlSotrava {
namespace {
QHash<QString, ScreenFactory>& screens()
{
    // Built on the first call, so it is ready however early a registration runs.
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
    // The pointer is good only until the table next changes.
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
    // Actions stay, being keyed by screen and procedure.
    exports().remove(screenName);
}

QStringList registeredScreens()
{
    QStringList names = screens().keys();
    names.sort();
    return names;
}

void SetFixedFrame(QWidget* form, QSize size)
{
    if (size.isEmpty()) size = form->sizeHint();
    // The larger of each side wins: 400x200 against a minimum of 350x260 gives 400x260.
    form->setFixedSize(size.expandedTo(form->minimumSizeHint()));
}

QWidget* unlessRefused(common::MasterFrame* screen)
{
    // The caller owns what is returned; a refused screen is freed here.
    if (!screen->refused()) return screen;
    delete screen;
    return nullptr;
}

} // namespace mdlSotrava
