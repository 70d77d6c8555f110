// Bills and ledgers.
#include "bills/bills.h"

#include "bills/batch_bill_screens.h"
#include "bills/circulation_bill_screen.h"
#include "bills/individual_ledger_screen.h"
#include "common/screens.h"

namespace bills {

// Each screen is registered with a function that makes it, so no window is built here and each
// call of that function gives a new one. The ledger screens register themselves through
// registerLedgerScreens.
void registerBillScreens()
{
    using mdlSotrava::registerScreen;
    registerScreen(QStringLiteral("frmDailyBill"), [] { return new frmDailyBill; });
    registerScreen(QStringLiteral("frmCirculationLedger"), [] { return new frmCirculationLedger; });
    registerScreen(QStringLiteral("frmCalenderBill"), [] { return new frmCalenderBill; });
    registerScreen(QStringLiteral("frmCirculationBill"), [] { return new frmCirculationBill; });
    registerLedgerScreens();
}

} // namespace bills
