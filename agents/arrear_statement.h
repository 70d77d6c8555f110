#pragma once
// An agent's arrear statement as at a date: what the agent was billed in the month two
// months before the date's month (the bill month), what it paid in the month after
// that bill (the collection month), the balance that follows, and what it has paid so
// far in the date's own month.
//
//   date in March .. December   bill month M-2, collection month M-1, same year
//   date in February            December of the year before, January
//   date in January             November and December of the year before
//
// Bill month, per daily bill line of the agent's code (the first rule that matches):
//   "OPBAL" debit -> opening balance; "BILL"/"SC" debit -> bill amount; a cheque/DD
//   text beginning "04/" credit -> free commission; "10/" credit -> scheme commission.
//   net bill = bill amount - free commission - scheme commission.
// Collection month (the first rule that matches): "RCPT" credit -> amount paid;
//   receipt number "JE00011" debit -> cheque bounces; "BILL"/"SC" debit -> current bill.
//   Every line but "SOPBAL" and "INSEC" adds its debit above 0 and its credit above 0
//   to the ledger's totals; total paid = amount paid - cheque bounces.
// previous balance = net bill - total paid; ledger balance = debits - credits; the
// date's month: the agent's uncancelled receipts of the product, sales and security
// alike. A null amount counts as 0. Neither bill lines nor receipts are filtered by
// their use flags. A figure no line wrote stays empty (std::nullopt): the screen shows
// nothing there.
#include <QDate>
#include <QString>
#include <optional>

#include "platform/db.h"
#include "platform/decimal.h"

namespace agents {

struct ArrearMonths {
    QDate bill;        ///< the first day of the bill month
    QDate collection;  ///< the first day of the collection month
};
ArrearMonths ArrearMonthsFor(const QDate& date);

struct ArrearParams {
    QString unitCode, productCode, schemeCode;
    QString agentCode;  ///< as typed
    QDate date;
};

struct ArrearStatement {
    QString malName, malPlace;  ///< the agent's Malayalam name and place ("" when none)
    QString unitMalName;        ///< the unit's Malayalam name from the dictionary
    using Figure = std::optional<plat::Decimal>;
    Figure opening, billAmount, freeCommission, schemeCommission;
    plat::Decimal netBill;
    Figure amountPaid, chequeBounces, totalPaid, currentBill;
    plat::Decimal previousBalance, ledgerBalance, monthPaid;
};

/// The statement of the agent of `p.agentCode` in the unit, product and scheme.
ArrearStatement ComputeArrearStatement(const plat::Db& db, const ArrearParams& p);

/// The statement as shown, stored as the one row of tmparrear: the table emptied and
/// the row written in one transaction, so a failure leaves the row before it.
struct ArrearRow {
    QString unitCode, agentCode, agentName, agentAddress, agentDate;
    plat::Decimal previousBalance;
    QString monthName1;
    plat::Decimal openingBal1, billAmount1, freeCommission1, schemeCommission1, monthBill1;
    QString monthName2;
    plat::Decimal amountPaid2, chequeBounce2, totalPaid2, currentBillAmount2, ledgerBalance2;
    QString monthName3;
    plat::Decimal amountPaid3;
};
void StoreArrearRow(const plat::Db& db, const ArrearRow& row);

} // namespace agents
