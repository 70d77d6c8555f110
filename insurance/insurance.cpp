// The readers' insurance scheme.
#include "insurance/insurance.h"

#include "common/screens.h"
#include "common/write_grants.h"
#include "insurance/frmInsurance.h"
#include "insurance/frmInsuranceList.h"
#include "insurance/frmInsuranceSearch.h"
#include "insurance/frmInsuranceTotal.h"
#include "insurance/frmrptIncentive.h"
#include "insurance/frmrptInsurance.h"
#include "insurance/frmrptInsuranceCons.h"

namespace insurance {

// Fills the table of screens with a name and a factory for each; a screen is built only when its
// factory is called. The names are keys: OpenInsuranceReport asks for "frmrptInsurance" by the
// same text, so a renamed entry must be changed there too.
void registerInsuranceScreens()
{
    using mdlSotrava::registerScreen;
    using namespace common::writes;
    // An enrolment with its insured persons, and its printed mark.
    const Writes enrolment = Writes{rows("insurance"), rows("insurancetrans")} + numberSeries() + saveKeys();
    registerScreen(QStringLiteral("frmInsurance"), [] { return new frmInsurance; });
    declareWrites(QStringLiteral("frmInsurance"), Who::EveryUser, enrolment);
    registerScreen(QStringLiteral("frmInsuranceList"), [] { return new frmInsuranceList; });
    // The list is given the same writes as the entry screen, so a table added to the set above
    // opens up for both.
    declareWrites(QStringLiteral("frmInsuranceList"), Who::EveryUser, enrolment);
    // The screens from here on are registered without a declaration of writes.
    registerScreen(QStringLiteral("frmInsuranceSearch"), [] { return new frmInsuranceSearch; });
    registerScreen(QStringLiteral("frmrptInsurance"), [] { return new frmrptInsurance; });
    registerScreen(QStringLiteral("frmrptInsuranceCons"), [] { return new frmrptInsuranceCons; });
    registerScreen(QStringLiteral("frmrptIncentive"), [] { return new frmrptIncentive; });
    registerScreen(QStringLiteral("frmrptIncentivePromoter"), [] { return new frmrptIncentivePromoter; });
    registerScreen(QStringLiteral("frmInsuranceTotal"), [] { return new frmInsuranceTotal; });
    // The tool bar's "Insurance": a new enrolment on the screen it opened or brought forward.
    mdlSotrava::registerAction(QStringLiteral("frmInsurance.CmNew_Click"), [](QWidget* w) {
        // The cast gives null for a null widget or another kind of screen, and the action then
        // does nothing.
        if (auto* screen = qobject_cast<frmInsurance*>(w)) screen->NewEnrolment();
    });
}

} // namespace insurance
