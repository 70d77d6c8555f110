#pragma once
// The fixed codes bill generation works with: products, scheme combinations with a
// fixed role, kinds of ledger line and account heads with lines of their own.
#include <QString>

namespace billing {

// Products.
inline const QString kDaily = QStringLiteral("DLY");         ///< billed monthly
inline const QString kVesper = QStringLiteral("VSP");        ///< billed weekly
inline const QString kSecondDaily = QStringLiteral("VDLY");  ///< billed weekly
inline const QString kCalendar = QStringLiteral("CLNDR");    ///< billed by the daily run into its own lines

// Scheme combinations of the Vesper paper.
inline const QString kVesperSale = QStringLiteral("CMB00001");
inline const QString kVesperSponsored = QStringLiteral("CMB00003");

// Kinds of ledger line (bill_ac_code).
inline const QString kLineSecurityOpening = QStringLiteral("SOPBAL");
inline const QString kLineContribution = QStringLiteral("SC");
inline const QString kLineSecurityReceipt = QStringLiteral("SRCPT");
inline const QString kLineInterest = QStringLiteral("INSEC");
inline const QString kLineToSecurity = QStringLiteral("TTS");
inline const QString kLineFromSecurity = QStringLiteral("TFS");

// Account heads.
inline const QString kHeadToSecurity = QStringLiteral("JE00005");

/// True for the products billed by the week ("VSP", "VDLY").
inline bool IsWeeklyBilled(const QString& productCode)
{
    return productCode == kVesper || productCode == kSecondDaily;
}

} // namespace billing
