/*
 * Fills a day list with one unit's general receipts and leads from its rows to the entry screen
 * and to cancelling. The grid holds the state between actions: RefreshList rewrites it from the
 * database, AppendGeneralReceipt writes one saved receipt into it, and both take their cells from
 * generalCells so that the columns agree. A receipt is addressed by the number in its row, which
 * DeleteRecord reads back through rowKey. Unit and product are read from the login context at each
 * action, not kept here.
 */
#include "receipts/frmGeneralReceiptList.h"

#include "common/context.h"
#include "platform/busy.h"
#include "platform/guard.h"
#include "platform/messages.h"
#include "platform/services.h"
#include "receipts/frmCircGeneralReceipt.h"
#include "receipts/general_receipts.h"
#include "receipts/receipt_day.h"
#include "receipts/receipt_record.h"

namespace receipts {

namespace {

const QString kCaption = QStringLiteral("General Receipt List");

// Returns nine cells indexed by grid column: 0 and 8 stay blank, 1 to 7 carry the receipt. The
// order here must follow the column titles given in the constructor.
QStringList generalCells(const QString& number, const QString& party, const QString& address, const QString& scheme,
                  int payType, const plat::Decimal& amount, const QString& remarks)
{
    return {QString(), number, party, address, scheme, CashOrChequeText(payType), amount.format(2), remarks, QString()};
}

} // namespace

frmGeneralReceiptList::frmGeneralReceiptList()
    : DayList({kCaption,
               kCaption,
               QStringLiteral("frmGeneralReceiptList"),
               {QString()},
               {0},
               {QStringLiteral("Receipt No"), QStringLiteral("Party Name"), QStringLiteral("Address"),
                QStringLiteral("Scheme"), QStringLiteral("Type"), QStringLiteral("Amount"), QStringLiteral("Remarks")},
               {1400, 3000, 2500, 2500, 700, 1200, 3450},
               6,
               true})
{
    // TxTotal is a second name for the base class's sales total box, not a box of its own;
    // renaming the object changes that same widget.
    TxTotal = TxSales;
    TxTotal->setObjectName(QStringLiteral("TxTotal"));
    setRecordScreen(QStringLiteral("frmCircGeneralReceipt"), [] { return new frmCircGeneralReceipt; });
    ignoreKey(Qt::Key_F3);
    ignoreKey(Qt::Key_F6);
    const auto& c = mdlSotrava::ctx();
    plat::guarded([&] { DtReceipt->setDate(NextReceiptDay(c.CurrentUnitCode, c.CurrentProductCode)); });
    clearList();
}

void frmGeneralReceiptList::RefreshList()
{
    plat::BusyGuard busy(this);
    std::vector<ListedGeneralReceipt> rows;
    try {
        rows = ListGeneralReceipts(plat::Db::shared(), mdlSotrava::ctx().CurrentUnitCode, DtReceipt->date());
    } catch (const plat::DbError& e) {
        // A fill that fails says why in a plain box; the list keeps what it showed.
        plat::MsgBox(e.text(), plat::Buttons::Ok, plat::Icon::None);
        return;
    }
    // Emptied only once the query has succeeded; clearing earlier would lose the old rows when the
    // fill fails.
    clearList();
    plat::Decimal total;
    int n = 0;
    for (const auto& r : rows) {
        putRow(++n, generalCells(r.number, r.partyName, r.address1, r.schemeName, r.payType, r.amount, r.remarks));
        // Each amount is rounded before it is added, so the total is the sum of two-decimal
        // amounts: two receipts of 10.004 give 20.00.
        total += r.amount.round(2);
    }
    TxTotal->setText(total.format(2));
    fitNumbers();
}

void frmGeneralReceiptList::AppendGeneralReceipt(const Appended& r)
{
    const int row = rowFor(r.number);
    const QStringList c =
        generalCells(r.number, r.partyName, r.address1, r.schemeName, r.payPosition, r.amount, r.remarks);
    // Copies cells 1 to 7 and leaves column 0 alone. The row must be complete before countTotals
    // runs, since that adds up what the grid shows.
    for (int col = 1; col < 8; ++col) Gr->setTextMatrix(row, col, c[col]);
    fitNumbers();
    countTotals();
}

void frmGeneralReceiptList::OpenRecord(const QString& key)
{
    if (auto* screen = qobject_cast<frmCircGeneralReceipt*>(recordScreen())) {
        screen->setGeneralList(this);
        screen->loadRecord(key);
        screen->setFocus();
    }
}

void frmGeneralReceiptList::NewRecord()
{
    const auto& c = mdlSotrava::ctx();
    // Looked up before the screen is fetched, so a lookup that throws leaves entry_ and the entry
    // screen untouched.
    const QDate day = NextReceiptDay(c.CurrentUnitCode, c.CurrentProductCode);
    auto* screen = qobject_cast<frmCircGeneralReceipt*>(recordScreen());
    if (!screen) return;
    entry_ = screen;
    screen->setGeneralList(this);
    screen->raise();
    screen->SetForm(day);
}

void frmGeneralReceiptList::DeleteRecord(int row)
{
    const QString number = rowKey(row);
    // A row without a number ends here, before the user is asked anything.
    if (number.isEmpty() || !confirmCancel(row)) return;
    plat::BusyGuard busy(this);
    const QString refusal = CancelGeneralReceipt(plat::Db::shared(), mdlSotrava::ctx().CurrentUnitCode,
                                                 mdlSotrava::ctx().CurrentProductCode, number);
    // An empty text is the only sign of success. The row is marked through entryCancelled only
    // then; after a refusal it stays as it was.
    if (!refusal.isEmpty())
        plat::MsgBox(refusal, plat::Buttons::Ok, refusal == kPrintedReceipt ? plat::Icon::Critical : plat::Icon::Information);
    else
        entryCancelled(row);
}

} // namespace receipts
