#pragma once
// Closing a journal day: the journal member of the day-finalisation screens
// (common/day_finalize_frame.h). It offers the day after the last closed "JOUR" day,
// never later than today, then past the receipt holidays (a day the product is not
// published is offered like any other), and closes that one day. No journal is read
// or changed.
#include "common/day_finalize_frame.h"

namespace journals {

class frmFinalizeJournal : public common::DayFinalizeFrame {
    Q_OBJECT
public:
    frmFinalizeJournal();
};

} // namespace journals
