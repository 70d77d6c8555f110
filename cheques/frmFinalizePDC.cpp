#include "cheques/frmFinalizePDC.h"

#include "common/calendar.h"
#include "common/finalize.h"

namespace cheques {

QDate ChequeDayToFinalize(const plat::Db& db)
{
    return mdlSotrava::NextOpenDay(db, mdlSotrava::CurrentClosingScope(), mdlSotrava::kClosedCheques, 1,
                                   [](const QDate& d) { return mdlSotrava::IsReceiptHoliday(d); });
}

frmFinalizePDC::frmFinalizePDC()
    : DayFinalizeScreen({QStringLiteral("frmFinalizePDC"), QStringLiteral("Finalize Post Dated Cheques"),
                         mdlSotrava::kClosedCheques, QStringLiteral("Do you Finalize the PDC Entries for "),
                         QStringLiteral("PDC Entries for "), QStringLiteral("PDC Entries on "), ChequeDayToFinalize})
{
}

} // namespace cheques
