// Bill generation, the period-end books and the MIS tables.
#include "billing/billing.h"

#include "billing/frmGenerateBill.h"
#include "common/screens.h"

namespace billing {

void registerBillingScreens()
{
    // Generate Bill opens only at the head office; Open() says so and returns nullptr.
    mdlSotrava::registerScreen(QStringLiteral("frmGenerateBill"), [] { return frmGenerateBill::Open(); });
}

} // namespace billing
