#include "receipts/receipts.h"

#include "common/screens.h"
#include "receipts/frmFinalizeReceipt.h"
#include "receipts/frmReceiptList.h"
#include "receipts/frmReceiptListUpdate.h"
#include "receipts/receipt_entry.h"

namespace receipts {

void registerReceiptScreens()
{
    using mdlSotrava::registerScreen;
    registerScreen(QStringLiteral("frmReceiptList"), [] { return new frmReceiptList; });
    registerScreen(QStringLiteral("frmReceiptListUpdate"), [] { return new frmReceiptListUpdate; });
    registerScreen(QStringLiteral("frmFinalizeReceipt"), [] { return new frmFinalizeReceipt; });
    registerScreen(QStringLiteral("frmCircReceipt"), [] { return new frmCircReceipt; });
    registerScreen(QStringLiteral("frmCirculationReceipt"), [] { return new frmCirculationReceipt; });
}

} // namespace receipts
