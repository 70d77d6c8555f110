/*
 * Enters each cheque screen in the application's table under its form name, with a function that
 * creates it, and declares which tables the screens that save may write. The name given to
 * registerScreen and declareWrites must be the same, as it is what ties a screen to its writes.
 */
#include "cheques/cheques.h"

#include "cheques/frmCirDisChqSum.h"
#include "cheques/frmCircPDC.h"
#include "cheques/frmDisChq.h"
#include "cheques/frmFinalizePDC.h"
#include "cheques/frmPDCList.h"
#include "common/screens.h"
#include "common/write_grants.h"

namespace cheques {

void registerChequeScreens()
{
    using mdlSotrava::registerScreen;
    using namespace common::writes;
    // Shared by frmPDCList and frmCircPDC, so a table added here widens what both may write.
    const Writes cheque = Writes{rows("circ_pdc")} + numberSeries() + agentLock() + saveKeys();
    registerScreen(QStringLiteral("frmPDCList"), [] { return new frmPDCList; });
    declareWrites(QStringLiteral("frmPDCList"), Who::EveryUser, cheque);
    registerScreen(QStringLiteral("frmTransferPDC"), [] { return new frmTransferPDC; });
    // A cheque due becomes a receipt, allocated as a receipt is.
    declareWrites(QStringLiteral("frmTransferPDC"), Who::EveryUser,
                  Writes{updates("circ_pdc"), inserts("circ_receipt"),
                         updates("circ_receipt", {QStringLiteral("rec_util_flag")}), rows("circ_adjustbill"),
                         updates("circ_dlybilldetails"),
                         updates("circ_journalentry")} +
                      numberSeries() + agentLock() + saveKeys());
    registerScreen(QStringLiteral("frmCircPDC"), [] { return new frmCircPDC; });
    declareWrites(QStringLiteral("frmCircPDC"), Who::EveryUser, cheque);
    registerScreen(QStringLiteral("frmFinalizePDC"), [] { return new frmFinalizePDC; });
    // Finalizing changes existing cheques only, so it declares updates rather than the wider set
    // above.
    declareWrites(QStringLiteral("frmFinalizePDC"), Who::EveryUser, Writes{updates("circ_pdc")} + finalization());
    // This screen and the next are registered without any declared writes.
    registerScreen(QStringLiteral("frmDisChq"), [] { return new frmDisChq; });
    registerScreen(QStringLiteral("frmCirDisChqSum"), [] { return new frmCirDisChqSum; });
}

} // namespace cheques
