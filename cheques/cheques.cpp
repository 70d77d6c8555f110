#include "cheques/cheques.h"

#include "cheques/frmCirDisChqSum.h"
#include "cheques/frmCircPDC.h"
#include "cheques/frmDisChq.h"
#include "cheques/frmFinalizePDC.h"
#include "cheques/frmPDCList.h"
#include "common/screens.h"

namespace cheques {

void registerChequeScreens()
{
    using mdlSotrava::registerScreen;
    registerScreen(QStringLiteral("frmPDCList"), [] { return new frmPDCList; });
    registerScreen(QStringLiteral("frmTransferPDC"), [] { return new frmTransferPDC; });
    registerScreen(QStringLiteral("frmCircPDC"), [] { return new frmCircPDC; });
    registerScreen(QStringLiteral("frmFinalizePDC"), [] { return new frmFinalizePDC; });
    registerScreen(QStringLiteral("frmDisChq"), [] { return new frmDisChq; });
    registerScreen(QStringLiteral("frmCirDisChqSum"), [] { return new frmCirDisChqSum; });
}

} // namespace cheques
