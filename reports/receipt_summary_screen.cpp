#include "reports/receipt_summary_screen.h"

#include "platform/ui.h"

namespace reports {

namespace {

/// F5, F7, F11 and F9 press the buttons whichever of Shift, Ctrl and Alt is held; the
/// overwrite question titled with the application's title.
common::ReportFrameOptions summaryKeys()
{
    common::ReportFrameOptions o = functionKeys(true);
    o.overwriteTitle = QString();
    return o;
}

} // namespace

frmrptReceiptSummary::frmrptReceiptSummary()
    : DateRangeScreen(QStringLiteral("Receipt Summary Report"), QStringLiteral("frmrptReceiptSummary"), summaryKeys())
{
    setFixedSize(plat::twipsToPx(8475), plat::twipsToPx(6705));
    DTFrom = DtFrom;
    DTTo = DtTo;
    DTFrom->setObjectName(QStringLiteral("DTFrom"));
    DTTo->setObjectName(QStringLiteral("DTTo"));
}

} // namespace reports
