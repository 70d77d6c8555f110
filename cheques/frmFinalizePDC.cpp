/*
 * Hands the day-closing frame its names, its question and message texts and the kind of day it
 * closes; the frame does the rest.
 */
#include "cheques/frmFinalizePDC.h"

namespace cheques {

frmFinalizePDC::frmFinalizePDC()
    : DayFinalizeFrame({QStringLiteral("frmFinalizePDC"), QStringLiteral("Finalize Post Dated Cheques"),
                        mdlSotrava::kClosedCheques, false, QStringLiteral("Do you Finalize the PDC Entries for "),
                        QStringLiteral("PDC Entries for "), QStringLiteral("PDC Entries on ")})
{
}

} // namespace cheques
