#pragma once
// Closing post-dated cheque days ("PDC" rows of circ_finalize), one day per opening of
// the screen: the day after the last closed one (tomorrow when none is closed), passed
// over the receipt holidays; unlike receipts, the day may lie after today. Nothing
// reads these rows but this screen: no cheque is looked at or changed.
#include "common/day_finalize_frame.h"

namespace cheques {

class frmFinalizePDC : public common::DayFinalizeFrame {
    Q_OBJECT
public:
    frmFinalizePDC();
};

} // namespace cheques
