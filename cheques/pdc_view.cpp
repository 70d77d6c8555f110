#include "cheques/pdc_view.h"

#include "cheques/frmCircPDC.h"
#include "cheques/frmPDCList.h"
#include "platform/services.h"

namespace cheques {

QPointer<frmCircPDC> OpenChequeView(const QString& pdcNo)
{
    plat::MainWindowServices* main = plat::mainWindow();
    if (!main) return nullptr;
    QPointer<frmCircPDC> screen =
        qobject_cast<frmCircPDC*>(main->showChild(QStringLiteral("frmCircPDC"), [] { return new frmCircPDC; }));
    if (!screen) return nullptr;
    screen->raise();
    screen->activateWindow();
    screen->ShowPDC(pdcNo);
    return screen;
}

} // namespace cheques
