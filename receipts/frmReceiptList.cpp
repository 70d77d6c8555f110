/*
 * Lists one day's receipts for the current unit, product and scheme, and opens, adds or cancels
 * them from the rows. RefreshList turns query rows into entries for the day list to show, each
 * carrying rec_no as its key beside the number the user sees. OpenRecord and DeleteRecord work
 * from that key, never from the visible number of a listed row. NewRecord picks the entry screen
 * by product and hands it this list, and AppendReceipt is the way a saved receipt gets into the
 * grid without a new query.
 */
#include "receipts/frmReceiptList.h"

#include "common/codes.h"
#include "common/context.h"
#include "platform/busy.h"
#include "platform/guard.h"
#include "platform/messages.h"
#include "platform/services.h"
#include "platform/text.h"
#include "receipts/allocation.h"
#include "receipts/closed_days.h"
#include "receipts/receipt_cancel.h"
#include "receipts/receipt_day.h"
#include "receipts/receipt_entry.h"
#include "receipts/receipt_record.h"
#include "common/open_screen.h"

namespace receipts {

namespace {

// Must match the place where the day list puts an entry's extra cell, which RefreshList fills with
// rec_no; rowKey reads it from here.
constexpr int kColRecNo = 8;

} // namespace

// The receipt's own number stands hidden after the remarks; an entry written in by an
// entry screen adds its amount to the total as a plain number.
frmReceiptList::frmReceiptList()
    : DayList({QStringLiteral("Receipt List"), QStringLiteral("Receipt List"), QStringLiteral("frmReceiptList"),
               {QString()}, {3450}})
{
    setRecordScreen(QStringLiteral("frmCircReceipt"), [] { return new frmCircReceipt; });
    const auto& c = mdlSotrava::ctx();
    plat::guarded([&] { DtReceipt->setDate(NextReceiptDay(c.CurrentUnitCode, c.CurrentProductCode)); });
    clearList();
}

void frmReceiptList::RefreshList()
{
    const auto& c = mdlSotrava::ctx();
    setWindowTitle(QStringLiteral("Showing Receipts...."));
    plat::BusyGuard busy(this);
    // The agent tables are joined inwards: a receipt whose agent has no details row for the same
    // unit, code, product and scheme is not listed. The bank is joined with LEFT JOIN, so a
    // receipt without a matching bank still appears.
    QString sql = QStringLiteral(
        "SELECT r.rec_no, r.x_rec_no, r.rec_agent_code, m.agent_name, r.rec_pay_type, r.rec_total, "
        "r.rec_sales_security, r.rec_remarks FROM circ_receipt r "
        "JOIN circ_agentmaster m ON m.agent_serialno = r.rec_agent_serialno "
        "JOIN circ_agentdetails d ON d.agent_serialno = r.rec_agent_serialno AND d.unit_code = r.unit_code "
        "AND d.agent_code = r.rec_agent_code AND d.agent_product_code = r.rec_product_code "
        "LEFT JOIN bankmaster b ON b.bank_code = r.rec_bank_code "
        "WHERE r.rec_date = ? AND r.unit_code = ? AND r.rec_product_code = ? AND d.agent_scheme_code = r.rec_scheme_code "
        "AND r.rec_scheme_code = ? AND r.rec_cancel_flag = 0");
    // Users who see only rec_no get just the rows whose use flag is 0; for the others the flag is
    // not looked at.
    if (!SeesSecondNumber()) sql += QStringLiteral(" AND r.rec_use_flag = 0");
    sql += QStringLiteral(" ORDER BY r.rec_no");
    plat::Rows rows;
    try {
        rows = plat::Db::shared().query(sql, {plat::dbDate(DtReceipt->date()), c.CurrentUnitCode, c.CurrentProductCode,
                                              c.CurrentSchemeCode});
    } catch (...) {
        // The title is put back before the error goes on, otherwise the window would keep saying
        // that it is fetching. The rows shown before are still there, as showEntries has not run.
        setWindowTitle(QStringLiteral("Receipt List"));
        throw;
    }
    std::vector<Entry> entries;
    // The visible number depends on the user, but the last cell is rec_no for everyone, so that
    // opening and cancelling find the same receipt whoever is logged in.
    for (const auto& r : rows)
        entries.push_back({SeesSecondNumber() ? r.text(1) : r.text(0), r.text(2), r.text(3), PayTypeText(r.toInt(4)),
                           r.dec(5), r.toInt(6) != 0, r.text(7), {r.text(0)}});
    showEntries(entries);
    setWindowTitle(QStringLiteral("Receipt List"));
}

QString frmReceiptList::rowKey(int row) const { return ownNumberKey(row, kColRecNo); }

void frmReceiptList::OpenRecord(const QString& key)
{
    auto* screen = qobject_cast<ReceiptEntry*>(recordScreen());
    if (!screen) return;
    screen->setReceiptList(this);
    screen->ShowReceipt(key);
}

void frmReceiptList::NewRecord()
{
    const auto& c = mdlSotrava::ctx();
    const bool daily = c.CurrentProductCode == codes::kDaily;
    // The daily product takes new receipts in one unit only, and other units are told so. A
    // product that is none of the three handled here ends below without a message.
    if (daily && c.CurrentUnitCode != kDailyReceiptUnit) {
        plat::MsgBox(kDailyBlocked, plat::Buttons::Ok, plat::Icon::Critical);
        return;
    }
    if (!daily && c.CurrentProductCode != codes::kVesper && c.CurrentProductCode != codes::kSecondDaily) return;
    // Fetched before a screen is opened, so a failing lookup leaves no empty entry screen behind.
    const QDate day = NextReceiptDay(c.CurrentUnitCode, c.CurrentProductCode);
    ReceiptEntry* screen = nullptr;
    if (daily) {
        screen = common::OpenScreen<ReceiptEntry>(QStringLiteral("frmCirculationReceipt"), common::ScreenCopy::Reuse,
                                                  [this]() -> ReceiptEntry* {
                                                      // entry_ may still hold a screen of another layout
                                                      // from an earlier New under a different product, so
                                                      // the layout is checked before it is used again.
                                                      // Being a QPointer, it turns null when its screen is
                                                      // destroyed, and a new one is made.
                                                      return entry_ && entry_->layout() == Layout::Daily
                                                                 ? entry_.data()
                                                                 : new frmCirculationReceipt;
                                                  });
    } else {
        screen = qobject_cast<ReceiptEntry*>(recordScreen());
    }
    if (!screen) return;
    entry_ = screen;
    screen->setReceiptList(this);
    screen->raise();
    screen->SetForm(day);
}

void frmReceiptList::AppendReceipt(const Appended& r)
{
    // No own number is passed for the hidden column, so r.number has to be rec_no even for a user
    // who otherwise sees x_rec_no.
    appendEntry({r.number, r.agentCode, r.agentName, PayTypeText(r.payPosition), r.amount, r.security, r.remarks});
}

void frmReceiptList::DeleteRecord(int row)
{
    // The right to cancel is checked first, then the row's key, then the question, so nobody is
    // asked to confirm something that cannot go ahead.
    if (!mayCancel()) return;
    const QString recNo = rowKey(row);
    if (recNo.isEmpty()) return;
    if (!confirmCancel(row)) return;
    plat::BusyGuard busy(this);
    // The scope is read at this moment, so the receipt is looked for in the unit and product
    // current when Delete is pressed.
    const QString refusal = CancelReceipt(plat::Db::shared(), MoneyScope::current(), recNo);
    if (!refusal.isEmpty()) plat::MsgBox(refusal, plat::Buttons::Ok, plat::Icon::Information);
    else entryCancelled(row);
}

} // namespace receipts
