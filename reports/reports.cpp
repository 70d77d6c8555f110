// The department's reports.
#include "reports/reports.h"

#include "common/screens.h"
#include "reports/audit_books_screen.h"
#include "reports/bonus_reports_screen.h"
#include "reports/control_reports_screen.h"
#include "reports/outstanding_screen.h"
#include "reports/receipt_report_screen.h"
#include "reports/receipt_summary_screen.h"

namespace reports {

// Each entry pairs a name with a factory. No screen is built here: the lambda runs when the
// table's user calls it, and each call makes a new object, so two openings never share widgets. A
// new screen of this folder needs its header included above and a line here.
void registerReportScreens()
{
    using mdlSotrava::registerScreen;
    registerScreen(QStringLiteral("frmrptOutStanding"), [] { return new frmrptOutStanding; });
    registerScreen(QStringLiteral("frmrptDlyOutStanding"), [] { return new frmrptDlyOutStanding; });
    registerScreen(QStringLiteral("frmrptOutStandingCons"), [] { return new frmrptOutStandingCons; });
    registerScreen(QStringLiteral("frmrptPromoterwiseOutStanding"), [] { return new frmrptPromoterwiseOutStanding; });
    registerScreen(QStringLiteral("frmrptCLNDROutStanding"), [] { return new frmrptCLNDROutStanding; });
    registerScreen(QStringLiteral("frmrptReminder"), [] { return new frmrptReminder; });
    registerScreen(QStringLiteral("frmrptCashBook"), [] { return new frmrptCashBook; });
    registerScreen(QStringLiteral("frmrptSalesDayBook"), [] { return new frmrptSalesDayBook; });
    // This key has no "rpt" in it, just as its class has none; the keys are written out one by one
    // and follow no pattern that could be generated.
    registerScreen(QStringLiteral("frmSalesDayBookOther"), [] { return new frmSalesDayBookOther; });
    registerScreen(QStringLiteral("frmrptTrialBalance"), [] { return new frmrptTrialBalance; });
    registerScreen(QStringLiteral("frmrptOpBalTest"), [] { return new frmrptOpBalTest; });
    registerScreen(QStringLiteral("frmrptBankDebts"), [] { return new frmrptBankDebts; });
    registerScreen(QStringLiteral("frmrptControl"), [] { return new frmrptControl; });
    registerScreen(QStringLiteral("frmrptControlBreakup"), [] { return new frmrptControlBreakup; });
    registerScreen(QStringLiteral("frmrptJournalEntryStatement"), [] { return new frmrptJournalEntryStatement; });
    registerScreen(QStringLiteral("frmrptJournalEntry"), [] { return new frmrptJournalEntry; });
    // For the four receipt screens and the summary below, the key equals both the class name and
    // the name their constructors pass on to the base. A renamed class therefore means a change in
    // each of these places, and the compiler does not notice a wrong string.
    registerScreen(QStringLiteral("frmrptReceipt"), [] { return new frmrptReceipt; });
    registerScreen(QStringLiteral("frmrptPDC"), [] { return new frmrptPDC; });
    registerScreen(QStringLiteral("frmrptCalReceipt"), [] { return new frmrptCalReceipt; });
    registerScreen(QStringLiteral("frmrptGenReceipt"), [] { return new frmrptGenReceipt; });
    registerScreen(QStringLiteral("frmrptReceiptSummary"), [] { return new frmrptReceiptSummary; });
    registerScreen(QStringLiteral("frmrptAnnualBonus"), [] { return new frmrptAnnualBonus; });
    registerScreen(QStringLiteral("frmrptBonusAgents"), [] { return new frmrptBonusAgents; });
}

} // namespace reports
