// MIS analyses and monitors.
#include "mis/mis.h"

#include "common/screens.h"
#include "mis/monitors/arrear_monitor_screen.h"
#include "mis/bill_analysis/bill_analysis_screens.h"
#include "mis/monitors/cheque_bounce_screen.h"
#include "mis/collection/collection_analysis_screen.h"
#include "mis/summaries/daily_receipt_summary_screen.h"
#include "mis/collection/collection_target_screen.h"
#include "mis/collection/collection_first_daily_screen.h"
#include "mis/monitors/target_chart_screen.h"
#include "mis/monitors/new_stopped_screen.h"
#include "mis/monitors/no_sales_screen.h"

namespace mis {

// Stores one function per screen name. Nothing is built here: a window comes into being only when
// its function is called, and each call makes a new one that the caller receives as a plain
// pointer.
void registerMisScreens()
{
    using mdlSotrava::registerScreen;
    // The text is not tied to the class by the compiler. A misspelt name still builds, but the
    // screen is then registered under that wrong name, so text and class must be changed together.
    registerScreen(QStringLiteral("frmCirRcptSumDaily"), [] { return new frmCirRcptSumDaily; });
    // This name and the next three share one stem and differ only in their endings, so a copied
    // line with the wrong ending would open a different chart without any error.
    registerScreen(QStringLiteral("frmrptDlyCollectionAlanysisVSP"), [] { return new frmrptDlyCollectionAlanysisVSP; });
    registerScreen(QStringLiteral("frmrptDlyCollectionAlanysis"), [] { return new frmrptDlyCollectionAlanysis; });
    registerScreen(QStringLiteral("frmrptDlyCollectionAlanysisVSPII"),
                   [] { return new frmrptDlyCollectionAlanysisVSPII; });
    registerScreen(QStringLiteral("frmrptDlyCollectionAlanysisVSPSummary"),
                   [] { return new frmrptDlyCollectionAlanysisVSPSummary; });
    registerScreen(QStringLiteral("frmPeriodWiseBillAnalysis"), [] { return new frmPeriodWiseBillAnalysis; });
    registerScreen(QStringLiteral("frmBillAnalysis"), [] { return new frmBillAnalysis; });
    registerScreen(QStringLiteral("frmNoSalesAgents"), [] { return new frmNoSalesAgents; });
    registerScreen(QStringLiteral("frmDCmonitor"), [] { return new frmDCmonitor; });
    registerScreen(QStringLiteral("frmArrearMonitor"), [] { return new frmArrearMonitor; });
    registerScreen(QStringLiteral("frmNewStoppedAgents"), [] { return new frmNewStoppedAgents; });
    registerScreen(QStringLiteral("frmCollTargetChart"), [] { return new frmCollTargetChart; });
    registerScreen(QStringLiteral("frmrptDlyCollectionTarget"), [] { return new frmrptDlyCollectionTarget; });
}

} // namespace mis
