#pragma once
// The receipt view the reports drill down into: a receipt of the current unit named by
// its own number (rec_no) with the product and scheme it was taken for, shown in the
// receipt screen of the Vesper paper and the second daily, in its view state.
#include <QPointer>
#include <QString>

namespace receipts {

class ReceiptEntry;

/// Brings the receipt screen forward (opening it when none is open) and shows the
/// receipt `recNo` of `productCode` and `schemeCode`; an entry in progress there is
/// dropped as a list's View drops it. nullptr without a main window.
QPointer<ReceiptEntry> OpenReceiptView(const QString& recNo, const QString& productCode, const QString& schemeCode);

} // namespace receipts
