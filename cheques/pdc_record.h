#pragma once
// The post-dated cheque (circ_pdc): a cheque an agent hands in before its due day.
//
// A cheque is named by its unit, product and number pdc_no, taken from the product's
// cheque series ("DCPD_" for the daily, "VCPD_" for the Vesper paper, and the unit
// code). When it is entered it is set against the agent's open debits like a receipt
// (receipts/allocation.h: adjustments name it 'R' and its number). It waits in its
// table until its due day pdc_date; then the transfer turns it into a receipt of the
// receipt day (receipts/receipt_day.h) that names it in rec_pdc_no, and the cheque is
// marked transferred. The adjustments keep naming the cheque: from then on they
// follow the receipt, so cancelling that receipt undoes them, and the cheque itself
// can no longer be cancelled on its own.
//
// Transfer and cancellation act only on a cheque that is neither transferred nor
// cancelled, each in one transaction that must change exactly that row; a cheque
// whose pdc_print_flag is 1 is never cancelled. Only user 1 cancels. A cancellation
// takes the unit's adjustments first, as the saves that write them do
// (receipts/allocation.h); a transfer dates its receipt in the receipt day only while
// that day is open, looked at under a share lock of its closing rows.
//
// Every procedure here works for the scope it is given (receipts/money_scope.h) and
// reads nothing of the login context.
#include <QDate>
#include <QString>

#include "common/codes.h"
#include "platform/db.h"
#include "platform/decimal.h"
#include "receipts/money_scope.h"

namespace cheques {

/// The cheque series prefix of a product ("" for a product without one).
QString ChequeSeriesPrefix(const QString& productCode);

/// The listed cheques of the scope's unit, product and scheme, uncancelled, in pdc_no
/// order, with their agents' names: those due on `day` (the list) or, with `dueBy`,
/// those due on or before it and not yet transferred (the transfer). A user who does
/// not see flagged rows does not see cheques whose use flag is set. Cheques whose agent has no
/// master row or no detail row of the cheque's scheme are not listed.
struct ListedCheque {
    QString number;
    QString agentCode;
    QString agentName;
    int payType = codes::kPayCash;
    plat::Decimal amount;  ///< 0 when the cheque has none
    bool security = false;
    QString bankText;      ///< the bank's name, ", " and its place
    QString remarks;
};
std::vector<ListedCheque> ListCheques(const plat::Db& db, const receipts::MoneyScope& scope, const QDate& day,
                                      bool dueBy);


/// Cancels cheque `pdcNo` of the scope's unit and product in one transaction: its flag
/// set and the adjustments it took part in undone, the debits reopened. Returns "" on
/// success, else what to show (nothing is written then).
QString CancelCheque(const plat::Db& db, const receipts::MoneyScope& scope, const QString& pdcNo);

/// What a transfer did: the receipt number and day, or why it wrote nothing.
struct TransferResult {
    QString refusal;  ///< "" : done
    QString receiptNo;
    QDate receiptDay;
};
/// Turns cheque `pdcNo` of the scope's unit and product into a receipt of the receipt
/// day, numbered from the product's receipt series, in one transaction (the receipt,
/// the cheque's transfer flag and the series together); the receipt carries the
/// scope's scheme and user.
TransferResult TransferCheque(const plat::Db& db, const receipts::MoneyScope& scope, const QString& pdcNo);

// The messages of the cheque screens.
inline const QString kPrintedCheque = QStringLiteral("Printed Receipt Cannot be cancelled.   ");
inline const QString kAlreadyTransferred = QStringLiteral("This Cheque is already transferred.   ");
inline const QString kTransferredNotCancelled =
    QStringLiteral("This Cheque is already transferred into a receipt: cancel that receipt instead.   ");
inline const QString kChequeGone = QStringLiteral("This Cheque is already cancelled or no longer exists.   ");
inline const QString kNoReceiptSeries =
    QStringLiteral("Cheques of this product cannot be transferred: it has no receipt series.   ");
inline const QString kNotPostDated = QStringLiteral("Post Dated Cheque cannot be entered in current date.   ");
inline const QString kDeleteQuestion = QStringLiteral("Are you sure you want to delete the selected receipt .. [");
inline const QString kTransferQuestion = QStringLiteral("Are you sure you want to transfer this Cheque ?");

} // namespace cheques
