#include "receipts/frmFinalizeReceipt.h"

namespace receipts {

frmFinalizeReceipt::frmFinalizeReceipt()
    : DayFinalizeFrame({QStringLiteral("frmFinalizeReceipt"), QStringLiteral("Finalize Receipts"),
                        mdlSotrava::kClosedReceipts, true, QStringLiteral("Do you want to Finalize the Receipts for "),
                        QStringLiteral("Receipts for "), QStringLiteral("Receipts on ")})
{
}

} // namespace receipts
