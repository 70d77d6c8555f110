#pragma once
// General receipts: money a unit takes from a party who is not an agent (circ_genreceipt),
// for one of the purposes of circ_scheme, numbered from the unit's "GRCPT_" series.
// They touch no agent's account. A stored general receipt is never edited; it is
// printed on the receipt stationery (the print flag set) and cancelled from its day
// list by user 1 while it has not been printed. They keep the receipt days of the
// product they are entered under: neither a save nor a cancellation is made in a
// closed (finalised or billed) receipt day of it.
//
// Nothing here reads the login context or shows a message.
#include <QDate>
#include <QString>
#include <vector>

#include "common/codes.h"
#include "platform/db.h"
#include "platform/decimal.h"

namespace receipts {

inline const QString kGeneralSeries = QStringLiteral("GRCPT_");
inline const QString kPrintedReceipt = QStringLiteral("Printed Receipt Cannot be cancelled.   ");
inline const QString kNoScheme = QStringLiteral("Please select the Scheme the money is paid for.   ");
/// The scheme picker over an empty circ_scheme: its rows are added by the database's
/// administrator (README, "General receipts"), never by the program.
inline const QString kNoSchemesSetUp =
    QStringLiteral("No Schemes are set up for General Receipts. Contact System Administrator.   ");

/// One general receipt of a day list.
struct ListedGeneralReceipt {
    QString number;
    QString partyName;
    QString address1;
    QString schemeName;
    int payType = codes::kPayCash;
    plat::Decimal amount;
    QString remarks;
};

/// The uncancelled general receipts of a day in a unit whose scheme is in circ_scheme,
/// by number.
std::vector<ListedGeneralReceipt> ListGeneralReceipts(const plat::Db& db, const QString& unitCode, const QDate& day);

/// Cancels general receipt `number` of a unit in one transaction: refused
/// (kPrintedReceipt) once it has been printed, and (kDayClosed) in a receipt day of
/// `productCode` that is closed (receipts/closed_days.h, checked first under a share
/// lock of the closing rows). Returns "" when done, else what to show (nothing is
/// written then). A receipt already cancelled stays cancelled.
QString CancelGeneralReceipt(const plat::Db& db, const QString& unitCode, const QString& productCode,
                             const QString& number);

} // namespace receipts
