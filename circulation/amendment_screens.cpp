/*
 * Ties the name of each amendment screen to a factory that builds its widget, and beside it
 * declares which tables the screen writes and for which users. The two calls are linked only by
 * the name string, so a changed name has to change in both. A declaration adds the screen's own
 * tables to shared sets such as numberSeries(), and it has to grow with the writes of the screen
 * it describes.
 */
#include "circulation/amendment_screens.h"

#include "circulation/frmAmendmentUpdate.h"
#include "circulation/frmAmentmendList.h"
#include "circulation/frmFinalizeAmendment.h"
#include "circulation/frmReturnList.h"
#include "common/rights.h"
#include "common/screens.h"
#include "common/write_grants.h"

namespace circulation {

void registerAmendmentScreens()
{
    using mdlSotrava::registerScreen;
    using namespace common::writes;
    // An amendment (and its reversal) with the agent's copies after it.
    registerScreen(QStringLiteral("frmAmentmendList"), [] { return new frmAmentmendList; });
    declareWrites(QStringLiteral("frmAmentmendList"), Who::EveryUser,
                  Writes{rows("amendment"), inserts("rev_amendment"), updates("circ_agentdetails")} + numberSeries() +
                      agentLock() + saveKeys());
    registerScreen(QStringLiteral("frmFinalizeAmendment"), [] { return new frmFinalizeAmendment; });
    declareWrites(QStringLiteral("frmFinalizeAmendment"), Who::EveryUser,
                  Writes{updates("amendment"), updates("circ_agentdetails")} + finalization());
    registerScreen(QStringLiteral("frmReturnList"), [] { return new frmReturnList; });
    declareWrites(QStringLiteral("frmReturnList"), Who::EveryUser,
                  Writes{rows("circ_return")} + numberSeries() + agentLock() + saveKeys());
    // The Administration menu shows it to administrators only; the screen asks again.
    registerScreen(QStringLiteral("frmAmendmentUpdate"),
                   []() -> QWidget* { return mdlSotrava::RequireAdmin() ? new frmAmendmentUpdate : nullptr; });
    // These are the writes of BatchAmendmentUpdate::run: new amendment rows, the agents' current
    // copies and the series its codes come from.
    declareWrites(QStringLiteral("frmAmendmentUpdate"), Who::Administrators,
                  Writes{inserts("amendment"), updates("circ_agentdetails")} + numberSeries());
}

} // namespace circulation
