/*
 * Turns the receipt entry into one for cheques due after today. A MoneyRecord points the base
 * class at circ_pdc, and the overrides supply the number series, the stored columns, the checks at
 * save and the query that reads a cheque back. Day changes made while a cheque loads, or when
 * today is put back, run under resettingDay_, so that the refusal of early days meets only the
 * user's own changes.
 */
#include "cheques/frmCircPDC.h"

#include <utility>

#include "cheques/frmPDCList.h"
#include "cheques/pdc_record.h"
#include "common/codes.h"
#include "common/context.h"
#include "platform/guard.h"
#include "platform/text.h"
#include "receipts/receipt_record.h"

namespace cheques {

namespace {

receipts::MoneyRecord chequeRecord()
{
    receipts::MoneyRecord r;
    r.table = QStringLiteral("circ_pdc");
    r.prefix = QStringLiteral("pdc_");
    r.caption = QStringLiteral("Post Dated Cheques");
    r.title = QStringLiteral("Post Dated Cheques");
    r.idleCaption = QStringLiteral("Post Dated Cheques");
    r.agentsByName = false;  // the cheque clerk picks agents by code
    r.bankLocation = true;
    r.payTypeAtLoad = codes::kPayCheque;
    // Flagged debits are hidden only from users of user type 0, and a journal reads as
    // its head's name.
    r.openItems = receipts::OpenItemsFor::ChequeAllocation;
    r.headNameAlone = true;
    return r;
}

} // namespace

frmCircPDC::frmCircPDC() : ReceiptEntry(receipts::Layout::Daily, QStringLiteral("frmCircPDC"), chequeRecord())
{
    // A cheque keeps no count of copies: it is not printed.
    TxRecCount->hide();
    if (auto* nos = findChild<QLabel*>(QStringLiteral("Label14"))) nos->hide();
    // Today is itself a refused day, so it is set before DtReceipt_Change is connected; otherwise
    // opening the screen could raise the message.
    DtReceipt->setDate(QDate::currentDate());
    DtChq->setDate(QDate::currentDate());
    DtReceipt->setEnabled(true);
    plat::onSignal(DtReceipt, &QDateEdit::dateChanged, this, [this] { DtReceipt_Change(); });
    // A retyped agent code loses the picked serial number (a pick or a loaded cheque
    // sets the serial after the code), so only a fresh pick names the agent again.
    plat::onSignal(TxAgentCode, &QLineEdit::textChanged, this, [this] { LbSerialNo->clear(); });
    loadSelectedRecord();
}

void frmCircPDC::CmNew_Click()
{
    // The product is tested only when no entry is open, because the same button saves an open one:
    // a cheque already begun can be saved whatever the product is by then.
    if (!isEntryOpen() && mdlSotrava::ctx().CurrentProductCode != codes::kDaily) return;
    ReceiptEntry::CmNew_Click();
}

QString frmCircPDC::SeriesId() const
{
    // The series is the product's prefix followed by the unit code. A product without a prefix
    // gives an empty id, not the bare unit code.
    const QString prefix = ChequeSeriesPrefix(mdlSotrava::ctx().CurrentProductCode);
    return prefix.isEmpty() ? QString() : prefix + mdlSotrava::ctx().CurrentUnitCode;
}

void frmCircPDC::SetEntryState(bool open)
{
    ReceiptEntry::SetEntryState(open);
    // The due day is chosen before New and kept by it.
    DtReceipt->setEnabled(true);
}

void frmCircPDC::DtReceipt_Change()
{
    if (resettingDay_) return;
    if (DtReceipt->date() > QDate::currentDate()) return;
    inform(kNotPostDated);
    // Putting today back fires dateChanged again, and today fails the test above; without the flag
    // the message would come a second time.
    resettingDay_ = true;
    DtReceipt->setDate(QDate::currentDate());
    resettingDay_ = false;
    focusBox(DtReceipt);
}

void frmCircPDC::CheckDayInside(const plat::Db& db)
{
    // The refusal on change does not cover a box nobody touched: a new screen stands at today, and
    // a loaded cheque may show a past day. With today the 10th, the 10th is refused and the 11th
    // passes.
    if (DtReceipt->date() <= QDate::currentDate()) throw common::SaveRefused{kNotPostDated, DtReceipt};
    // The agent as it stands now: its code, serial number and scheme in the unit.
    const auto& c = mdlSotrava::ctx();
    const auto agent = db.query(QStringLiteral("SELECT 1 FROM circ_agentdetails d "
                                               "JOIN circ_agentmaster m ON m.agent_serialno = d.agent_serialno "
                                               "WHERE d.agent_code = ? AND d.agent_serialno = ? AND d.unit_code = ? "
                                               "AND d.agent_scheme_code = ? LIMIT 1"),
                                {TxAgentCode->text().trimmed(), LbSerialNo->text().trimmed(), c.CurrentUnitCode,
                                 c.CurrentSchemeCode});
    if (agent.empty()) throw common::SaveRefused{receipts::kNoAgent, TxAgentCode};
}

void frmCircPDC::HeaderValues(plat::ColumnValues& v, bool)
{
    const auto& c = mdlSotrava::ctx();
    // Text that does not read as an amount falls back to a default Decimal here; it does not stop
    // the save at this point.
    v.add(QStringLiteral("pdc_total"),
          receipts::ReadReceiptAmount(TxAmount->text()).value_or(plat::Decimal()).round(2));
    v.add(QStringLiteral("pdc_status"), 0);
    v.add(QStringLiteral("pdc_cancel_flag"), 0);
    v.add(QStringLiteral("pdc_scheme_code"), c.CurrentSchemeCode);
    v.add(QStringLiteral("pdc_util_flag"), utilFlag());
    v.add(QStringLiteral("pdc_transfer_flag"), 0);
}

void frmCircPDC::AfterSave(const QString& number)
{
    const plat::Decimal amount = receipts::ReadReceiptAmount(TxAmount->text()).value_or(plat::Decimal());
    TxAmount->setText(amount.format(2));
    // The row is built from the boxes, without reading the cheque back. list_ is a QPointer, so it
    // is null when no list was set or the list has since been destroyed, and the append is then
    // skipped.
    if (list_)
        list_->AppendCheque({number, TxAgentCode->text().trimmed(), TxAgentName->text().trimmed(),
                             CbPayType->currentIndex(), amount, ChSecurity->isChecked(),
                             TxBankName->text().trimmed() + QStringLiteral(", ") + TxBankLocation->text().trimmed()});
}

bool frmCircPDC::loadRecord(const QString& key)
{
    // A loaded cheque whose day has passed would otherwise be refused and its day replaced by
    // today. The former value is put back rather than false, so a load made while the flag is
    // already set leaves it set.
    const bool was = std::exchange(resettingDay_, true);
    const bool found = ReceiptEntry::loadRecord(key);
    resettingDay_ = was;
    return found;
}

void frmCircPDC::ShowPDC(const QString& pdcNo)
{
    loadRecord(pdcNo);
    setFocus();
}

plat::Rows frmCircPDC::LoadHeader(const QString& key)
{
    const auto& c = mdlSotrava::ctx();
    // EXISTS only tests that the agent has details in the current unit, product and scheme, which
    // is why the product is bound twice. The left join keeps a cheque whose bank code is not in
    // bankmaster, with an empty bank_text.
    return db().query(
        QStringLiteral("SELECT p.*, p.pdc_no AS shown_no, m.agent_name, m.agent_location, "
                       "IFNULL(b.bank_name, '') AS bank_text "
                       "FROM circ_pdc p JOIN circ_agentmaster m ON m.agent_serialno = p.pdc_agent_serialno "
                       "LEFT JOIN bankmaster b ON b.bank_code = p.pdc_bank_code "
                       "WHERE p.pdc_no = ? AND p.unit_code = ? AND p.pdc_product_code = ? "
                       "AND EXISTS (SELECT 1 FROM circ_agentdetails d WHERE d.agent_serialno = p.pdc_agent_serialno "
                       "AND d.unit_code = p.unit_code AND d.agent_product_code = ? AND d.agent_scheme_code = ?) LIMIT 1"),
        {key, c.CurrentUnitCode, c.CurrentProductCode, c.CurrentProductCode, c.CurrentSchemeCode});
}

void frmCircPDC::AfterAgentLoad() { AlertDishonouredCheque(QStringLiteral("Alert !!! Dishonoured Cheque. on  ")); }

} // namespace cheques
