/*
 * Hands the shared day-closing frame the captions, the question wording and the kClosedJournals
 * value for journal days, and adds no behaviour of its own.
 */
#include "journals/frmFinalizeJournal.h"

namespace journals {

frmFinalizeJournal::frmFinalizeJournal()
    : DayFinalizeFrame({QStringLiteral("frmFinalizeJournal"), QStringLiteral("Finalize Journal"),
                        mdlSotrava::kClosedJournals, true, QStringLiteral("Do you Finalize the Journal Entries for "),
                        QStringLiteral("Journal Entries for "), QStringLiteral("Journal Entries on ")})
{
}

} // namespace journals
