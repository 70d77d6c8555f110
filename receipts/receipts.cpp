#include "receipts/receipts.h"

#include "common/screens.h"
#include "receipts/frmCalReceipt.h"
#include "receipts/frmCalReceiptList.h"
#include "receipts/frmCircGeneralReceipt.h"
#include "receipts/frmFinalizeReceipt.h"
#include "receipts/frmGeneralReceiptList.h"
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
    registerScreen(QStringLiteral("frmCalReceiptList"), [] { return new frmCalReceiptList; });
    registerScreen(QStringLiteral("frmCalReceipt"), [] { return new frmCalReceipt; });
    registerScreen(QStringLiteral("frmGeneralReceiptList"), [] { return new frmGeneralReceiptList; });
    registerScreen(QStringLiteral("frmCircGeneralReceipt"), [] { return new frmCircGeneralReceipt; });
}

} // namespace receipts
