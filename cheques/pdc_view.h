#pragma once
// The post-dated cheque view the reports drill down into: a cheque of the current unit
// and product named by its number (pdc_no), shown in the post-dated cheque screen in
// its view state.
#include <QPointer>
#include <QString>

namespace cheques {

class frmCircPDC;

/// Brings the post-dated cheque screen forward (opening it when none is open) and shows
/// the cheque `pdcNo`, as the cheque list's View does. nullptr without a main window.
QPointer<frmCircPDC> OpenChequeView(const QString& pdcNo);

} // namespace cheques
