#include "cheques/frmPDCList.h"

#include "cheques/frmCircPDC.h"
#include "cheques/pdc_record.h"
#include "common/context.h"
#include "common/controls.h"
#include "common/rights.h"
#include "platform/busy.h"
#include "platform/guard.h"
#include "platform/messages.h"
#include "platform/services.h"
#include "platform/text.h"
#include "receipts/day_list.h"
#include "receipts/receipt_record.h"

namespace cheques {

namespace {

constexpr int kColNumber = 1;
constexpr int kColAgentCode = 2;
constexpr int kColAgentName = 3;
constexpr int kColAmount = 5;

} // namespace

ChequeList::ChequeList(const QString& caption, const QString& screenName, bool dueBy)
    : ListFrame(caption), caption_(caption), dueBy_(dueBy)
{
    setObjectName(screenName);
    setColumns({QString(), QStringLiteral("Receipt No"), QStringLiteral("Agency Code"), QStringLiteral("Agency Name"),
                QStringLiteral("Type"), QStringLiteral("Amount"), QStringLiteral("Mode"), QStringLiteral("Remarks")},
               {0, 1400, 1300, 2500, 700, 1200, 700, 3450});
    setKeyColumn(kColNumber);
    Gr->setColAlignment(kColAmount, Qt::AlignRight | Qt::AlignVCenter);

    const receipts::DayListBoxes boxes =
        receipts::MakeDayListBoxes(this, QStringLiteral("Post Dated Cheque List"), searchBar(), buttonBar(),
                                   kColAgentCode, kColAgentName);
    GrReceipt = boxes.GrReceipt;
    DtReceipt = boxes.DtReceipt;
    TxCode = boxes.TxCode;
    TxSearch = boxes.TxSearch;
    TxSales = boxes.TxSales;
    TxSecurity = boxes.TxSecurity;
    CmDelete->setEnabled(true);

    DtReceipt->setDate(QDate::currentDate());
    receipts::ClearDayList(this, boxes);
}

void ChequeList::RefreshList()
{
    const auto cheques = ListCheques(plat::Db::shared(), receipts::MoneyScope::current(), DtReceipt->date(), dueBy_);
    clearList();
    plat::Decimal sales, security;
    int n = 0;
    for (const ListedCheque& ch : cheques) {
        putRow(++n, {QString(), ch.number, ch.agentCode, ch.agentName, ChequeTypeText(ch.payType), ch.amount.format(2),
                     receipts::ModeText(ch.security), dueBy_ ? ch.remarks : ch.bankText});
        (ch.security ? security : sales) += ch.amount;
    }
    TxSales->setText(sales.format(2));
    TxSecurity->setText(security.format(2));
}

void ChequeList::showTotal(QLineEdit* box, const plat::Decimal& add)
{
    box->setText((plat::leadingNumber(box->text()) + add).format(2));
}

void ChequeList::DeleteRecord(int row)
{
    if (!mdlSotrava::RequireCancellingUser()) return;
    const QString number = rowKey(row);
    if (number.isEmpty()) return;
    if (plat::MsgBox(kDeleteQuestion + number + QStringLiteral("]"), plat::Buttons::YesNo, plat::Icon::Question,
                     receipts::kCompanyTitle) != plat::Answer::Yes)
        return;
    QString refusal;
    {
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
    if (mdlSotrava::ctx().CurrentProductCode != QLatin1String("DLY")) return;
    auto* screen = qobject_cast<frmCircPDC*>(recordScreen());
    if (!screen) return;
    entry_ = screen;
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
    receipts::PutSavedRow(Gr, {QString(), r.number, r.agentCode, r.agentName, ChequeTypeText(r.payPosition),
                               r.amount.format(2), receipts::ModeText(r.security),
                               r.bankText.isEmpty() ? QStringLiteral(", ") : r.bankText});
    showTotal(r.security ? TxSecurity : TxSales, r.amount);
}

// ---- the transfer

frmTransferPDC::frmTransferPDC()
    : ChequeList(QStringLiteral("Transfer Post Dated Cheques"), QStringLiteral("frmTransferPDC"), true)
{
    CmView->setText(QStringLiteral("Transfer - F3"));
    CmView->setObjectName(QStringLiteral("CmTransfer"));
    CmNew->hide();
    ignoreKey(Qt::Key_F2);
}

void frmTransferPDC::CmTransfer_Click()
{
    const int row = Gr->currentRow();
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
            const bool known = result.refusal == kAlreadyTransferred || result.refusal == kChequeGone ||
                               result.refusal == kNoReceiptSeries;
            plat::MsgBox(result.refusal, plat::Buttons::Ok, known ? plat::Icon::Information : plat::Icon::Critical);
            if (!known) return;  // a database error: the list stays as it was
        }
    }
    Refresh();
}

} // namespace cheques
