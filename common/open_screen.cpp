/*
 * Gets a screen from the main window, or builds and shows it alone, then brings it forward; a null
 * result is returned before any use.
 */
#include "common/open_screen.h"

#include "platform/services.h"

namespace common {

QWidget* OpenScreenWidget(const QString& name, const std::function<QWidget*()>& make, ScreenCopy copy)
{
    QWidget* w = nullptr;
    if (plat::MainWindowServices* mw = plat::mainWindow()) {
        w = mw->showChild(name, make, copy == ScreenCopy::Fresh);
    } else {
        w = make();
        if (w) w->show();
    }
    if (!w) return nullptr;
    w->raise();
    w->activateWindow();
    return w;
}

} // namespace common
