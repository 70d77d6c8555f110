#pragma once
// The fixed codes bill generation works with: products, scheme combinations with a
// fixed role, kinds of ledger line and account heads with lines of their own. The codes
// every folder shares are named in common/codes.h; billing uses them by these names too.
#include <QString>

#include "common/codes.h"

namespace billing {

// Products.
using codes::kDaily;         ///< billed monthly
using codes::kVesper;        ///< billed weekly
using codes::kSecondDaily;   ///< billed weekly
using codes::kCalendar;      ///< billed by the daily run into its own lines

// Scheme combinations of the Vesper paper.
using codes::kVesperSale;
inline const QString& kVesperSponsored = codes::kVesperScheme;

// Kinds of ledger line (bill_ac_code).
using codes::kLineContribution;
using codes::kLineFromSecurity;
using codes::kLineInterest;
using codes::kLineJournal;
using codes::kLineOpening;
using codes::kLineReceipt;
using codes::kLineReturn;
using codes::kLineSale;
using codes::kLineSecurityOpening;
using codes::kLineSecurityReceipt;
using codes::kLineToSecurity;

// Account heads.
using codes::kHeadToSecurity;

/// True for the products billed by the week ("VSP", "VDLY").
inline bool IsWeeklyBilled(const QString& productCode)
{
    return productCode == kVesper || productCode == kSecondDaily;
}

/// The periodic outstanding table of a product (the weekly columns, by bill period):
/// circ_vdlyoutstanding for the second daily, circ_outstanding for every other. The
/// daily's own month is kept in circ_dlyoutstanding, in other columns.
inline QString PeriodicOutstandingTable(const QString& productCode)
{
    return productCode.compare(kSecondDaily, Qt::CaseInsensitive) == 0 ? QStringLiteral("circ_vdlyoutstanding")
                                                                      : QStringLiteral("circ_outstanding");
}

} // namespace billing
