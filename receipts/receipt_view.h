#pragma once
// The receipt view the reports drill down into: a receipt of the current unit named by
// its own number (rec_no) with the product and scheme it was taken for, shown in the
// receipt screen of the Vesper paper and the second daily, in its view state; and a
// general receipt in the general receipt screen.
#include <QPointer>
#include <QString>

namespace receipts {

class ReceiptEntry;
class frmCircGeneralReceipt;

/// Brings the receipt screen forward (opening it when none is open) and shows the
/// receipt `recNo` of `productCode` and `schemeCode`; an entry in progress there is
/// dropped as a list's View drops it. nullptr without a main window.
QPointer<ReceiptEntry> OpenReceiptView(const QString& recNo, const QString& productCode, const QString& schemeCode);

/// Brings the general receipt screen forward (opening it when none is open) and shows
/// the current unit's general receipt `grecNo` in its view state, as the general
/// receipt list's View does. nullptr without a main window.
QPointer<frmCircGeneralReceipt> OpenGeneralReceiptView(const QString& grecNo);

} // namespace receipts
