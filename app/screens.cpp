// Every folder registers its own screens; a new folder adds its one call here.
#include "app/screens.h"

#include "agents/agents.h"
#include "app/frmchangepassword.h"
#include "app/frmswitch.h"
#include "billing/billing.h"
#include "bills/bills.h"
#include "books/books.h"
#include "cheques/cheques.h"
#include "circulation/amendment_screens.h"
#include "circulation/print_order_screens.h"
#include "circulation/slip_screens.h"
#include "insurance/insurance.h"
#include "journals/journals.h"
#include "masters/masters.h"
#include "mis/mis.h"
#include "receipts/receipts.h"
#include "reports/reports.h"
#include "users/users.h"

namespace mdlSotrava {

void registerAppScreens()
{
    registerScreen(QStringLiteral("frmChangePassword"), [] { return new frmChangePassword; });
    registerScreen(QStringLiteral("frmSwitch"), [] { return new frmSwitch; });
}

void registerBuiltScreens()
{
    static bool done = false;
    if (done) return;
    done = true;
    registerAppScreens();
    users::registerUserScreens();
    masters::registerMasterScreens();
    agents::registerAgentScreens();
    billing::registerBillingScreens();
    books::registerBookPhases();
    circulation::registerAmendmentScreens();
    circulation::registerPrintOrderScreens();
    circulation::registerSlipScreens();
    receipts::registerReceiptScreens();
    journals::registerJournalScreens();
    cheques::registerChequeScreens();
    bills::registerBillScreens();
    reports::registerReportScreens();
    mis::registerMisScreens();
    insurance::registerInsuranceScreens();

    // Actions and exports are registered by their folders the same way (insurance/insurance.cpp
    // registers the tool bar's "frmInsurance.CmNew_Click"):
    // registerExport(QStringLiteral("frmrptSevenDayPrintOrder"),
    //                {[](QWidget* w) { static_cast<frmrptSevenDayPrintOrder*>(w)->ExportDespatch(); },
    //                 [](QWidget* w) { static_cast<frmrptSevenDayPrintOrder*>(w)->ExportSummary(); }});
}

} // namespace mdlSotrava
