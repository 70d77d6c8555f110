#pragma once
// Closing post-dated cheque days ("PDC" rows of circ_finalize), one day per opening of
// the screen: the day after the last closed one (tomorrow when none is closed), passed
// over the receipt holidays; unlike receipts, the day may lie after today. Nothing
// reads these rows but this screen: no cheque is looked at or changed.
#include "receipts/frmFinalizeReceipt.h"

namespace cheques {

class frmFinalizePDC : public receipts::DayFinalizeScreen {
    Q_OBJECT
public:
    frmFinalizePDC();
};

/// The cheque day the screen offers when it opens.
QDate ChequeDayToFinalize(const plat::Db& db);

} // namespace cheques
