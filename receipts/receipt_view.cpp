#include "receipts/receipt_view.h"

#include "platform/services.h"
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
    screen->GetPdt(productCode, schemeCode);
    screen->loadRecord(recNo);
    screen->setFocus();
    return screen;
}

} // namespace receipts
