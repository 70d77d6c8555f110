/*
 * Enters the four journal screens in the screen table and declares which tables each one writes.
 * Each registration is paired with a declaration under the same name, so a renamed screen needs
 * both changed, along with any place that opens it by that name.
 */
#include "journals/journals.h"

#include "common/screens.h"
#include "common/write_grants.h"
#include "journals/frmAdjustBill.h"
#include "journals/frmFinalizeJournal.h"
#include "journals/frmGeneralJournal.h"
#include "journals/frmJournalEntryList.h"

namespace journals {

void registerJournalScreens()
{
    using mdlSotrava::registerScreen;
    using namespace common::writes;
    // A journal and its cancellation, which gives back what it settled.
    const Writes journal = Writes{rows("circ_journalentry"), updates("circ_adjustbill"), updates("circ_dlybilldetails")} +
                           numberSeries() + agentLock() + saveKeys();
    registerScreen(QStringLiteral("frmJournalEntryList"), [] { return new frmJournalEntryList; });
    // The list and the entry screen share one set, so a table added to it is declared for both.
    declareWrites(QStringLiteral("frmJournalEntryList"), Who::EveryUser, journal);
    registerScreen(QStringLiteral("frmGeneralJournal"), [] { return new frmGeneralJournal; });
    declareWrites(QStringLiteral("frmGeneralJournal"), Who::EveryUser, journal);
    registerScreen(QStringLiteral("frmAdjustBill"), [] { return new frmAdjustBill; });
    // Credits set against debits by hand.
    declareWrites(QStringLiteral("frmAdjustBill"), Who::EveryUser,
                  Writes{rows("circ_adjustbill"), updates("circ_dlybilldetails"), updates("circ_journalentry")} +
                      numberSeries() + agentLock() + saveKeys());
    // Finalizing declares only updates to journals plus what finalization() adds, with no number
    // series, agent lock or save keys.
    registerScreen(QStringLiteral("frmFinalizeJournal"), [] { return new frmFinalizeJournal; });
    declareWrites(QStringLiteral("frmFinalizeJournal"), Who::EveryUser,
                  Writes{updates("circ_journalentry")} + finalization());
}

} // namespace journals
