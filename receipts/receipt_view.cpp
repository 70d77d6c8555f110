#include "receipts/receipt_view.h"

#include "platform/services.h"
#include "receipts/frmCircGeneralReceipt.h"
#include "receipts/frmGeneralReceiptList.h"
#include "receipts/receipt_entry.h"

namespace receipts {

QPointer<ReceiptEntry> OpenReceiptView(const QString& recNo, const QString& productCode, const QString& schemeCode)
{
    plat::MainWindowServices* main = plat::mainWindow();
    if (!main) return nullptr;
    QPointer<ReceiptEntry> screen = qobject_cast<ReceiptEntry*>(
        main->showChild(QStringLiteral("frmCircReceipt"), [] { return new frmCircReceipt; }));
    if (!screen) return nullptr;
    screen->raise();
    screen->activateWindow();
    screen->ShowReceiptOf(productCode, schemeCode, recNo);
    return screen;
}

QPointer<frmCircGeneralReceipt> OpenGeneralReceiptView(const QString& grecNo)
{
    plat::MainWindowServices* main = plat::mainWindow();
    if (!main) return nullptr;
    QPointer<frmCircGeneralReceipt> screen = qobject_cast<frmCircGeneralReceipt*>(
        main->showChild(QStringLiteral("frmCircGeneralReceipt"), [] { return new frmCircGeneralReceipt; }));
    if (!screen) return nullptr;
    screen->raise();
    screen->activateWindow();
    screen->loadRecord(grecNo);
    screen->setFocus();
    return screen;
}

} // namespace receipts
