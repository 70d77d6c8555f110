#include "circulation/amendment_screens.h"

#include "circulation/frmAmendmentUpdate.h"
#include "circulation/frmAmentmendList.h"
#include "circulation/frmFinalizeAmendment.h"
#include "circulation/frmReturnList.h"
#include "common/rights.h"
#include "common/screens.h"

namespace circulation {

void registerAmendmentScreens()
{
    using mdlSotrava::registerScreen;
    registerScreen(QStringLiteral("frmAmentmendList"), [] { return new frmAmentmendList; });
    registerScreen(QStringLiteral("frmFinalizeAmendment"), [] { return new frmFinalizeAmendment; });
    registerScreen(QStringLiteral("frmReturnList"), [] { return new frmReturnList; });
    // The Administration menu shows it to administrators only; the screen asks again.
    registerScreen(QStringLiteral("frmAmendmentUpdate"),
                   []() -> QWidget* { return mdlSotrava::RequireAdmin() ? new frmAmendmentUpdate : nullptr; });
}

} // namespace circulation
