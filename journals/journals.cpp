#include "journals/journals.h"

#include "common/screens.h"
#include "journals/frmAdjustBill.h"
#include "journals/frmFinalizeJournal.h"
#include "journals/frmGeneralJournal.h"
#include "journals/frmJournalEntryList.h"

namespace journals {

void registerJournalScreens()
{
    using mdlSotrava::registerScreen;
    registerScreen(QStringLiteral("frmJournalEntryList"), [] { return new frmJournalEntryList; });
    registerScreen(QStringLiteral("frmGeneralJournal"), [] { return new frmGeneralJournal; });
    registerScreen(QStringLiteral("frmAdjustBill"), [] { return new frmAdjustBill; });
    registerScreen(QStringLiteral("frmFinalizeJournal"), [] { return new frmFinalizeJournal; });
}

} // namespace journals
