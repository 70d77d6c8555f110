#pragma once
// The names the lists, slips and reports show for a pay type (common/codes.h names the
// codes). No widgets: the reports read them too.
#include <QString>

#include "common/codes.h"

namespace receipts {

/// "Cash", "Cheque" or "DD" for a pay type's position.
inline QString PayTypeText(int position)
{
    if (position == codes::kPayCash) return QStringLiteral("Cash");
    if (position == codes::kPayCheque) return QStringLiteral("Cheque");
    return QStringLiteral("DD");
}

/// "Cash" for cash, "Cheque" for any other pay type: the lists that show a draft as a
/// cheque.
inline QString CashOrChequeText(int payType)
{
    return PayTypeText(payType == codes::kPayCash ? codes::kPayCash : codes::kPayCheque);
}

} // namespace receipts
