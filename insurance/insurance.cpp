// The readers' insurance scheme.
#include "insurance/insurance.h"

#include "common/screens.h"
#include "insurance/frmInsurance.h"
#include "insurance/frmInsuranceList.h"
#include "insurance/frmInsuranceSearch.h"
#include "insurance/frmInsuranceTotal.h"
#include "insurance/frmrptIncentive.h"
#include "insurance/frmrptInsurance.h"
#include "insurance/frmrptInsuranceCons.h"

namespace insurance {

void registerInsuranceScreens()
{
    using mdlSotrava::registerScreen;
    registerScreen(QStringLiteral("frmInsurance"), [] { return new frmInsurance; });
    registerScreen(QStringLiteral("frmInsuranceList"), [] { return new frmInsuranceList; });
    registerScreen(QStringLiteral("frmInsuranceSearch"), [] { return new frmInsuranceSearch; });
    registerScreen(QStringLiteral("frmrptInsurance"), [] { return new frmrptInsurance; });
    registerScreen(QStringLiteral("frmrptInsuranceCons"), [] { return new frmrptInsuranceCons; });
    registerScreen(QStringLiteral("frmrptIncentive"), [] { return new frmrptIncentive; });
    registerScreen(QStringLiteral("frmrptIncentivePromoter"), [] { return new frmrptIncentivePromoter; });
    registerScreen(QStringLiteral("frmInsuranceTotal"), [] { return new frmInsuranceTotal; });
    // The tool bar's "Insurance": a new enrolment on the screen it opened or brought forward.
    mdlSotrava::registerAction(QStringLiteral("frmInsurance.CmNew_Click"), [](QWidget* w) {
        if (auto* screen = qobject_cast<frmInsurance*>(w)) screen->NewEnrolment();
    });
}

} // namespace insurance
