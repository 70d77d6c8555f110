/*
 * Opens a receipt or general receipt screen and loads one record into it for viewing. Both
 * functions return a null pointer when no screen could be had, so callers must test the result.
 */
#include "receipts/receipt_view.h"

#include "platform/services.h"
#include "receipts/frmCircGeneralReceipt.h"
#include "receipts/frmGeneralReceiptList.h"
#include "receipts/receipt_entry.h"
#include "common/open_screen.h"

namespace receipts {

QPointer<ReceiptEntry> OpenReceiptView(const QString& recNo, const QString& productCode, const QString& schemeCode)
{
    QPointer<ReceiptEntry> screen = common::OpenScreen<ReceiptEntry>(
        QStringLiteral("frmCircReceipt"), common::ScreenCopy::Reuse, [] { return new frmCircReceipt; });
    if (!screen) return nullptr;
    // The number goes last here but first in OpenReceiptView; all three are strings, so a swap
    // would still compile.
    screen->ShowReceiptOf(productCode, schemeCode, recNo);
    return screen;
}

QPointer<frmCircGeneralReceipt> OpenGeneralReceiptView(const QString& grecNo)
{
    QPointer<frmCircGeneralReceipt> screen =
        common::OpenScreen<frmCircGeneralReceipt>(QStringLiteral("frmCircGeneralReceipt"));
    if (!screen) return nullptr;
    screen->loadRecord(grecNo);
    screen->setFocus();
    return screen;
}

} // namespace receipts
