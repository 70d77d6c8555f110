#pragma once
// Closing a receipt day: the receipt member of the day-finalisation screens
// (common/day_finalize_frame.h). It offers the day after the last closed receipt day,
// never later than today, then past the receipt holidays, and closes that one day.
#include "common/day_finalize_frame.h"

namespace receipts {

class frmFinalizeReceipt : public common::DayFinalizeFrame {
    Q_OBJECT
public:
    frmFinalizeReceipt();
};

} // namespace receipts
