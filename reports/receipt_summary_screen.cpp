#include "reports/receipt_summary_screen.h"

namespace reports {

frmrptReceiptSummary::frmrptReceiptSummary()
    : DateRangeScreen(QStringLiteral("Receipt Summary Report"), QStringLiteral("frmrptReceiptSummary"), true)
{
    DTFrom = DtFrom;
    DTTo = DtTo;
    DTFrom->setObjectName(QStringLiteral("DTFrom"));
    DTTo->setObjectName(QStringLiteral("DTTo"));
}

} // namespace reports
