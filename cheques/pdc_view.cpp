/*
 * Finds or opens the cheque screen, then loads the cheque; the returned QPointer turns null by
 * itself once the screen is destroyed.
 */
#include "cheques/pdc_view.h"

#include "cheques/frmCircPDC.h"
#include "cheques/frmPDCList.h"
#include "platform/services.h"
#include "common/open_screen.h"

namespace cheques {

QPointer<frmCircPDC> OpenChequeView(const QString& pdcNo)
{
    QPointer<frmCircPDC> screen = common::OpenScreen<frmCircPDC>(QStringLiteral("frmCircPDC"));
    if (!screen) return nullptr;
    screen->ShowPDC(pdcNo);
    return screen;
}

} // namespace cheques
