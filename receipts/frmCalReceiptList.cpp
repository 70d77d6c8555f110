/*
 * Shows the calendar receipts of the date in DtReceipt as grid rows and turns the user's choices
 * on those rows into calls on the receipt functions and screens. RefreshList builds the rows from
 * a query, while AppendCalendarReceipt adds a single receipt from the values handed to it. View
 * and Delete reach their receipt by the key cell of the row, not by the number shown. The entry
 * screen is remembered in entry_, a QPointer, which turns null once that screen is destroyed.
 */
#include "receipts/frmCalReceiptList.h"

#include <QHBoxLayout>

#include "common/context.h"
#include "platform/busy.h"
#include "platform/guard.h"
#include "platform/messages.h"
#include "platform/services.h"
#include "receipts/calendar_receipts.h"
#include "receipts/frmCalReceipt.h"
#include "receipts/receipt_day.h"
#include "receipts/receipt_entry.h"
#include "receipts/receipt_record.h"
#include "common/open_screen.h"

namespace receipts {

namespace {

// Counted from 1: seven shown values stand before the key in both RefreshList and
// AppendCalendarReceipt, so a value added there moves this number too.
constexpr int kColRecNo = 8;
const QString kCaption = QStringLiteral("Calender Receipt List");

} // namespace

frmCalReceiptList::frmCalReceiptList()
    : DayList({kCaption, kCaption, QStringLiteral("frmCalReceiptList"), {QString()}, {3450}})
{
    setRecordScreen(QStringLiteral("frmCircReceipt"), [] { return new frmCircReceipt; });
    ignoreKey(Qt::Key_F3);
    ignoreKey(Qt::Key_F6);
    // This list's buttons stand New, Delete, View, Close.
    buttonBar()->removeWidget(CmDelete);
    // The index is looked up after CmDelete has left the layout, so it is the place just before
    // View with no shift by one.
    buttonBar()->insertWidget(buttonBar()->indexOf(CmView), CmDelete);
    // Moving a button in the layout does not move it in the focus chain, so the Tab order is set
    // as well.
    setTabOrder(CmNew, CmDelete);
    setTabOrder(CmDelete, CmView);
    const auto& c = mdlSotrava::ctx();
    plat::guarded([&] { DtReceipt->setDate(NextReceiptDay(c.CurrentUnitCode, c.CurrentProductCode)); });
    clearList();
}

void frmCalReceiptList::RefreshList()
{
    setWindowTitle(QStringLiteral("Showing Receipts...."));
    plat::BusyGuard busy(this);
    // Filled apart from the grid, which is not touched until the query has succeeded.
    std::vector<ListedCalendarReceipt> rows;
    try {
        rows = ListCalendarReceipts(plat::Db::shared(), MoneyScope::current(), DtReceipt->date());
    } catch (const plat::DbError& e) {
        // A fill that fails says why in a plain box; the list keeps what it showed.
        setWindowTitle(kCaption);
        plat::MsgBox(e.text(), plat::Buttons::Ok, plat::Icon::None);
        return;
    } catch (...) {
        // Other errors travel on, but the caption is put back first, or the window would go on
        // saying that receipts are being shown.
        setWindowTitle(kCaption);
        throw;
    }
    std::vector<Entry> entries;
    for (const auto& r : rows)
        entries.push_back({r.shownNo, r.agentCode, r.agentName, PayTypeText(r.payType), r.amount, r.security, r.remarks,
                           {r.recNo}});
    showEntries(entries);
    setWindowTitle(kCaption);
}

QString frmCalReceiptList::rowKey(int row) const { return ownNumberKey(row, kColRecNo); }

void frmCalReceiptList::OpenRecord(const QString& key)
{
    if (auto* screen = qobject_cast<ReceiptEntry*>(recordScreen()))
        screen->ShowReceiptOf(kCalendarProduct, kCalendarScheme, key);
}

void frmCalReceiptList::NewRecord()
{
    const auto& c = mdlSotrava::ctx();
    // Asked afresh at each New, whatever day the list is showing.
    const QDate day = NextReceiptDay(c.CurrentUnitCode, c.CurrentProductCode);
    QPointer<frmCalReceipt> screen = common::OpenScreen<frmCalReceipt>(
        QStringLiteral("frmCalReceipt"), common::ScreenCopy::Reuse,
        [this]() -> frmCalReceipt* { return entry_ ? entry_.data() : new frmCalReceipt; });
    if (!screen) return;
    entry_ = screen;
    screen->setCalendarList(this);
    screen->raise();
    screen->SetForm(day);
}

// The saved number fills both the first column and the key cell, so rowKey finds an appended row
// as it finds a filled one.
void frmCalReceiptList::AppendCalendarReceipt(const Appended& r)
{
    // A demand draft shows as a cheque here until the next fill.
    appendEntry({r.number, r.agentCode, r.agentName, CashOrChequeText(r.payPosition), r.amount,
                 r.security, r.remarks, {r.number}});
}

void frmCalReceiptList::DeleteRecord(int row)
{
    const QString recNo = rowKey(row);
    if (recNo.isEmpty()) return;
    if (!confirmCancel(row)) return;
    plat::BusyGuard busy(this);
    // An empty text means the receipt was cancelled; with a refusal the row is left as it is.
    const QString refusal = CancelCalendarReceipt(plat::Db::shared(), MoneyScope::current(), recNo);
    if (!refusal.isEmpty()) plat::MsgBox(refusal, plat::Buttons::Ok, plat::Icon::Information);
    else entryCancelled(row);
}

} // namespace receipts
