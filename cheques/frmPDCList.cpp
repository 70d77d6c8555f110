/*
 * Keeps two lists of cheques over one base, which reads the rows, shows them and cancels one on
 * request. The entry list opens the cheque screen and hands it a pointer to itself, through which
 * a saved cheque comes back as an appended row without a fresh read. The transfer list turns the
 * View button into its transfer.
 */
#include "cheques/frmPDCList.h"

#include "cheques/frmCircPDC.h"
#include "cheques/pdc_record.h"
#include "common/codes.h"
#include "common/context.h"
#include "platform/busy.h"
#include "platform/messages.h"
#include "platform/services.h"
#include "receipts/receipt_record.h"

namespace cheques {

ChequeList::ChequeList(const QString& caption, const QString& screenName, bool dueBy)
    : DayList({caption, QStringLiteral("Post Dated Cheque List"), screenName}), caption_(caption), dueBy_(dueBy)
{
    DtReceipt->setDate(QDate::currentDate());
}

void ChequeList::RefreshList()
{
    std::vector<Entry> entries;
    // dueBy_ also picks the last column: the remarks when it is set, the bank when it is not.
    for (const ListedCheque& ch : ListCheques(plat::Db::shared(), receipts::MoneyScope::current(), DtReceipt->date(), dueBy_))
        entries.push_back({ch.number, ch.agentCode, ch.agentName, receipts::CashOrChequeText(ch.payType), ch.amount, ch.security,
                           dueBy_ ? ch.remarks : ch.bankText});
    showEntries(entries);
}

void ChequeList::DeleteRecord(int row)
{
    if (!mayCancel()) return;
    const QString number = rowKey(row);
    if (number.isEmpty()) return;
    if (plat::MsgBox(kDeleteQuestion + number + QStringLiteral("]"), plat::Buttons::YesNo, plat::Icon::Question,
                     receipts::kCompanyTitle) != plat::Answer::Yes)
        return;
    QString refusal;
    {
        // The guard's block closes before a refusal is shown, so the message box does not open
        // under the busy state.
        plat::BusyGuard busy(this);
        setWindowTitle(QStringLiteral("Wait..... Cancellation in Progress.   "));
        refusal = CancelCheque(plat::Db::shared(), receipts::MoneyScope::current(), number);
        setWindowTitle(caption_);
    }
    if (!refusal.isEmpty()) {
        plat::MsgBox(refusal, plat::Buttons::Ok, plat::Icon::Critical);
        return;
    }
    Refresh();
}

// ---- the list of a day

frmPDCList::frmPDCList() : ChequeList(QStringLiteral("Post Dated Cheques"), QStringLiteral("frmPDCList"), false)
{
    setRecordScreen(QStringLiteral("frmCircPDC"), [] { return new frmCircPDC; });
}

void frmPDCList::NewRecord()
{
    if (mdlSotrava::ctx().CurrentProductCode != codes::kDaily) return;
    auto* screen = qobject_cast<frmCircPDC*>(recordScreen());
    if (!screen) return;
    entry_ = screen;
    // The list is handed over before the entry starts, so that a cheque saved there has a list to
    // go into.
    screen->setChequeList(this);
    screen->raise();
    screen->setFocus();
    screen->CmNew_Click();
}

void frmPDCList::OpenRecord(const QString& key)
{
    auto* screen = qobject_cast<frmCircPDC*>(recordScreen());
    if (!screen) return;
    screen->setChequeList(this);
    screen->ShowPDC(key);
}

void frmPDCList::AppendCheque(const Appended& r)
{
    // RefreshList gives the same function the stored pay type, so the positions in the pay type
    // box must agree with the stored codes, or a row would read differently after a refresh.
    appendEntry({r.number, r.agentCode, r.agentName, receipts::CashOrChequeText(r.payPosition), r.amount, r.security,
                 r.bankText.isEmpty() ? QStringLiteral(", ") : r.bankText});
}

// ---- the transfer

frmTransferPDC::frmTransferPDC()
    : ChequeList(QStringLiteral("Transfer Post Dated Cheques"), QStringLiteral("frmTransferPDC"), true)
{
    CmView->setText(QStringLiteral("Transfer - F3"));
    CmView->setObjectName(QStringLiteral("CmTransfer"));
    CmNew->hide();
    // The key is ignored as well as the button hidden, so that New cannot be reached from the
    // keyboard.
    ignoreKey(Qt::Key_F2);
}

void frmTransferPDC::CmTransfer_Click()
{
    const int row = Gr->currentRow();
    // A current row among the fixed ones is a heading, not a cheque.
    if (row < Gr->fixedRows()) return;
    const QString number = rowKey(row);
    if (number.isEmpty()) return;
    if (plat::MsgBox(kTransferQuestion, plat::Buttons::YesNo, plat::Icon::Question, receipts::kCompanyTitle) ==
        plat::Answer::Yes) {
        TransferResult result;
        {
            plat::BusyGuard busy(this);
            result = TransferCheque(plat::Db::shared(), receipts::MoneyScope::current(), number);
        }
        if (!result.refusal.isEmpty()) {
            // These three refusals are shown as information and go on to the refresh, since the
            // list may be out of date.
            const bool known = result.refusal == kAlreadyTransferred || result.refusal == kChequeGone ||
                               result.refusal == kNoReceiptSeries;
            plat::MsgBox(result.refusal, plat::Buttons::Ok, known ? plat::Icon::Information : plat::Icon::Critical);
            if (!known) return;  // a database error: the list stays as it was
        }
    }
    // Reached after a transfer, after a known refusal and also when the user answers No.
    Refresh();
}

} // namespace cheques
