// Bills and ledgers.
#include "bills/bills.h"

#include "bills/batch_bill_screens.h"
#include "bills/individual_ledger_screen.h"
#include "common/screens.h"

namespace bills {

void registerBillScreens()
{
    using mdlSotrava::registerScreen;
    registerScreen(QStringLiteral("frmDailyBill"), [] { return new frmDailyBill; });
    registerScreen(QStringLiteral("frmCirculationLedger"), [] { return new frmCirculationLedger; });
    registerLedgerScreens();
}

} // namespace bills
