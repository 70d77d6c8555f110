#pragma once
// Reports > Circulation Receipt Summary: From Date and To Date (today when the screen
// opens), Show - F5, Print - F7, Export- F11, Close- F9, over receipt_summary.h.
#include "reports/date_range_screen.h"
#include "reports/receipt_summary.h"

namespace reports {

class frmrptReceiptSummary : public DateRangeScreen<ReceiptSummaryReport> {
public:
    frmrptReceiptSummary();

    QDateEdit* DTFrom = nullptr;
    QDateEdit* DTTo = nullptr;
};

} // namespace reports
