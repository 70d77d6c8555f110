/*
 * Enters, shows and prints general receipts on top of DocumentFrame, whose hooks are overridden
 * here. The constructor builds the controls and describes which columns they stand for and which
 * checks a save must pass. CheckBeforeSave then looks for a duplicate, ReadInside repeats the
 * checks that other users' work can upset, HeaderValues adds the columns no box is tied to, and
 * AfterSave passes the receipt to the list. The pay type governs the bank and cheque inputs, so
 * CbPayType_Click runs again after each change of entry state. Printing takes its values from the
 * boxes.
 */
#include "receipts/frmCircGeneralReceipt.h"

#include <QKeyEvent>

#include "common/code_box.h"
#include "common/codes.h"
#include "common/context.h"
#include "common/print_file.h"
#include "platform/guard.h"
#include "platform/messages.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "receipts/closed_days.h"
#include "platform/own_enter.h"
#include "receipts/frmGeneralReceiptList.h"
#include "receipts/general_receipts.h"
#include "receipts/receipt_print.h"
#include "receipts/receipt_record.h"

namespace receipts {

namespace {

using common::Value;

// The positions share one unit with those in the constructor, and the common y of the buttons is
// repeated there for CmPrint.
common::DocumentSpec describe()
{
    common::DocumentSpec s;
    s.screenName = QStringLiteral("frmCircGeneralReceipt");
    s.caption = QStringLiteral("General Receipt");
    s.title = QStringLiteral("General Receipt Master");
    s.titleAt = {0, 60, 9600, 400};
    s.widthTwips = 9600;
    s.heightTwips = 5800;
    const int buttons = 5100;
    s.newAt = {120, buttons};
    s.editAt = {1300, buttons};
    s.cancelAt = {2480, buttons};
    s.closeAt = {8340, buttons};
    s.table = QStringLiteral("circ_genreceipt");
    s.numberColumn = QStringLiteral("grec_no");
    s.seriesPrefix = kGeneralSeries;
    s.editable = false;
    s.msgNoEdit = kNoEdit;
    s.msgDuplicate = kSameNumber;
    return s;
}

/// The amount as the save reads it: the whole text, read as the daily and calendar
/// receipts read theirs (0 when it is no number, which the checks refuse first).
plat::Decimal amountOf(const QLineEdit* box) { return ReadReceiptAmount(box->text()).value_or(plat::Decimal()); }

} // namespace

// The order of the steps matters: the controls must exist before the code boxes, header fields and
// checks that point to them, the pay types are filled after their signal is connected, and a
// record chosen elsewhere is loaded last, when everything that shows it is in place.
frmCircGeneralReceipt::frmCircGeneralReceipt() : DocumentFrame(describe())
{
    addLabel(QStringLiteral("Label1"), QStringLiteral("Receipt No"), {120, 600});
    LbReceipt = addLabel(QStringLiteral("LbReceipt"), {}, {1500, 570, 2400, 300});
    addLabel(QStringLiteral("Label2"), QStringLiteral("Date"), {5000, 600});
    DtReceipt = addDateBox(QStringLiteral("DtReceipt"), {6300, 570, 1700, 300});
    addLabel(QStringLiteral("Label3a"), QStringLiteral("Scheme"), {120, 1000});
    TxSchemeCode = addTextBox(QStringLiteral("TxSchemeCode"), {1500, 970, 1300, 300});
    TxSchemeName = addTextBox(QStringLiteral("TxSchemeName"), {2950, 970, 6450, 300});
    addLabel(QStringLiteral("Label4"), QStringLiteral("Party Name"), {120, 1400});
    TxAgentName = addTextBox(QStringLiteral("TxAgentName"), {1500, 1370, 7900, 300});
    addLabel(QStringLiteral("Label5"), QStringLiteral("Address 1"), {120, 1800});
    TxAddress1 = addTextBox(QStringLiteral("TxAddress1"), {1500, 1770, 7900, 300});
    addLabel(QStringLiteral("Label6"), QStringLiteral("Address 2"), {120, 2200});
    TxAddress2 = addTextBox(QStringLiteral("TxAddress2"), {1500, 2170, 7900, 300});
    addLabel(QStringLiteral("Label7"), QStringLiteral("Address 3"), {120, 2600});
    TxAddress3 = addTextBox(QStringLiteral("TxAddress3"), {1500, 2570, 7900, 300});
    addLabel(QStringLiteral("Label8"), QStringLiteral("Pay Type"), {120, 3000});
    CbPayType = addList(QStringLiteral("CbPayType"), {1500, 2970, 1800, 300});
    addLabel(QStringLiteral("Label9"), QStringLiteral("Cheque Type"), {5000, 3000});
    CbChequeType = addList(QStringLiteral("CbChequeType"), {6300, 2970, 1700, 300},
                           {QStringLiteral("Local "), QStringLiteral("Out Station"), QStringLiteral("Direct ")});
    addLabel(QStringLiteral("Label10"), QStringLiteral("Bank"), {120, 3400});
    TxBankCode = addTextBox(QStringLiteral("TxBankCode"), {1500, 3370, 1300, 300});
    TxBankName = addTextBox(QStringLiteral("TxBankName"), {2950, 3370, 6450, 300});
    addLabel(QStringLiteral("Label11"), QStringLiteral("Cheque No"), {120, 3800});
    TxChqNo = addTextBox(QStringLiteral("TxChqNo"), {1500, 3770, 1800, 300});
    addLabel(QStringLiteral("Label12"), QStringLiteral("Chq Date"), {5000, 3800});
    DtChq = addDateBox(QStringLiteral("DtChq"), {6300, 3770, 1700, 300});
    addLabel(QStringLiteral("Label13"), QStringLiteral("Remarks"), {120, 4200});
    TxRemarks = addTextBox(QStringLiteral("TxRemarks"), {1500, 4170, 7900, 300});
    addLabel(QStringLiteral("Label14"), QStringLiteral("Amount"), {120, 4600});
    TxAmount = addTextBox(QStringLiteral("TxAmount"), {1500, 4570, 1800, 300});
    TxAmount->setAlignment(Qt::AlignRight);
    addLabel(QStringLiteral("Label15"), QStringLiteral("Nos"), {7700, 4600});
    TxRecCount = addTextBox(QStringLiteral("TxRecCount"), {8300, 4570, 700, 300});
    // Fourth place in the button row: the first three stand 1180 apart at 120, 1300 and 2480, so
    // this one is at 2480 + 1180 = 3660.
    CmPrint = addButton(QStringLiteral("CmPrint"), QStringLiteral("Print- F7"), {3660, 5100, 1125, 405});

    common::CodeBoxSpec scheme;
    scheme.box = TxSchemeCode;
    scheme.name = TxSchemeName;
    // circ_scheme is kept by the database's administrator, never by the program: on a new
    // installation it is empty, and the picker, which then shows nothing, says why.
    scheme.picker = {[this] {
                         // Counted each time the picker's query is built, so the message stops as
                         // soon as the table has a scheme, without reopening the screen.
                         if (db().scalar(QStringLiteral("SELECT COUNT(*) FROM circ_scheme")).toInt() == 0)
                             plat::MsgBox(kNoSchemesSetUp, plat::Buttons::Ok, plat::Icon::Information);
                         return PickerQuery{
                             QStringLiteral("SELECT scheme_code, scheme_name FROM circ_scheme ORDER BY scheme_name"), {}};
                     },
                     2, QStringLiteral("Scheme"), 7200,
                     {{1200, QStringLiteral("Scheme Code")}, {6000, QStringLiteral("Scheme Name")}}};
    scheme.lookup = [](const QString& code) {
        return PickerQuery{QStringLiteral("SELECT scheme_code, scheme_name FROM circ_scheme WHERE scheme_code = ?"),
                           {code}};
    };
    scheme.noCode = {kNoScheme};
    Scheme = addCodeBox(std::move(scheme));
    Bank = addCodeBox(BankCodeBox(TxBankCode, TxBankName));

    // An empty column name marks a box that is not saved from here. The scheme and bank names come
    // from the joins in LoadHeader, and grec_amount is written by HeaderValues as a number. A
    // column named here must therefore be in what LoadHeader selects.
    describeHeader({
        {LbReceipt, QStringLiteral("grec_no"), Value::Trimmed, {}, false},
        {DtReceipt, QStringLiteral("grec_date"), Value::Trimmed, {}, false, false},
        {TxSchemeCode, QStringLiteral("grec_scheme_code")},
        {TxSchemeName, {}, Value::Trimmed, QStringLiteral("scheme_name")},
        {TxAgentName, QStringLiteral("grec_party_name")},
        {TxAddress1, QStringLiteral("grec_party_add1")},
        {TxAddress2, QStringLiteral("grec_party_add2")},
        {TxAddress3, QStringLiteral("grec_party_add3")},
        {CbPayType, QStringLiteral("grec_pay_type"), Value::Trimmed, {}, true, false},
        {TxBankCode, QStringLiteral("grec_bank_code")},
        {TxBankName, {}, Value::Trimmed, QStringLiteral("bank_name")},
        {CbChequeType, QStringLiteral("grec_chq_type")},
        {TxChqNo, QStringLiteral("grec_chqddno")},
        {DtChq, QStringLiteral("grec_chqdddate"), Value::Trimmed, {}, true, false},
        {TxRemarks, QStringLiteral("grec_remarks")},
        {TxAmount, {}, Value::Amount, QStringLiteral("grec_amount")},
    });
    // Goes by the shown text, which must match a payment_name in paymenttype. A demand draft is
    // not "Cheque", so the two checks that use this do not ask it for a cheque type or number.
    const auto isCheque = [this] { return CbPayType->currentText() == QLatin1String("Cheque"); };
    describeChecks({
        common::DocCheck::when([this] { return ReceiptAmountIsZero(TxAmount->text()); }, kZeroAmount, TxAmount),
        common::DocCheck::when([this, isCheque] { return isCheque() && CbChequeType->currentIndex() < 0; },
                               kNoChequeTypeAtSave, CbChequeType),
        common::DocCheck::when([this, isCheque] { return isCheque() && TxChqNo->text().trimmed().isEmpty(); },
                               kNoChequeNo, TxChqNo),
        common::DocCheck::when(
            [this] {
                // "12abc", "1e5", "1,2,3": not wholly a number, never read as its leading part.
                const auto a = ReadReceiptAmount(TxAmount->text());
                // The missing value is tested first, because a->sign() may only be asked of a
                // value that is there.
                return !a || a->sign() < 0;
            },
            kBadAmount, TxAmount),
        common::DocCheck::when(
            [this] {
                // The reason depends on the amount, so this check shows the text itself and hands
                // the frame an empty message. It can rely on amountOf because a text that is no
                // number is caught by the check before it; otherwise such a text would be judged
                // as 0 here.
                const QString refusal = AmountRefusal(amountOf(TxAmount));
                if (!refusal.isEmpty()) inform(refusal);
                return !refusal.isEmpty();
            },
            {}, TxAmount),
    });

    plat::onSignal(CmPrint, &QPushButton::clicked, this, [this] { CmPrint_Click(); });
    // Connected before the pay types are added below: a combo box makes its first item current by
    // itself, and that change already applies the pay type's rule.
    plat::onSignal(CbPayType, &QComboBox::currentIndexChanged, this, [this] { CbPayType_Click(); });

    Form_Load();
    // The position in this list is used as the pay type: CbPayType_Click compares it with
    // codes::kPayCash, and AfterSave and the print slip pass it on. The ORDER BY keeps positions
    // in step with the codes; sorting by name would change what a position means.
    for (const auto& r : db().query(QStringLiteral("SELECT payment_name FROM paymenttype ORDER BY payment_code")))
        CbPayType->addItem(r.text(0));
    if (CbPayType->count() > 0) CbPayType->setCurrentIndex(0);
    TxRecCount->setText(plat::Settings::Get(QStringLiteral("Receipt"), QStringLiteral("RecCount")));
    // The copies box keeps its text on focus and takes no part in the Enter walk.
    if (QObject* keys = findChild<QObject*>(QStringLiteral("sotrava-entry-keys"), Qt::FindDirectChildrenOnly))
        TxRecCount->removeEventFilter(keys);
    // The address lines do not select their text on focus.
    for (QLineEdit* box : {TxAddress1, TxAddress2, TxAddress3}) box->setProperty(plat::kKeepSelectionProperty, true);
    // After the frame's keys, so that Enter in these boxes is seen here first.
    for (QWidget* w : std::initializer_list<QWidget*>{DtReceipt, TxSchemeCode, TxAgentName, TxAddress1, TxAddress2,
                                                       TxAddress3, CbPayType, TxBankCode, CbChequeType, TxChqNo, DtChq,
                                                       TxRemarks, TxAmount})
        w->installEventFilter(this);

    // The key of the record to show is left in the shared context by whoever opens the screen. It
    // is copied and cleared before the load, so a load that fails cannot leave it behind for the
    // next screen opened.
    auto& c = mdlSotrava::ctx();
    if (!c.SelectedRecordKey.isEmpty()) {
        const QString key = c.SelectedRecordKey;
        c.SelectedRecordKey.clear();
        loadRecord(key);
    }
}

bool frmCircGeneralReceipt::SetForm(const QDate& day)
{
    // An open entry is kept as typed, with the focus put on CmNew; the caller learns from false
    // that no new receipt was started.
    if (isEntryOpen()) {
        inform(kEntryOpen);
        focusBox(CmNew);
        return false;
    }
    // The day goes in before CmNew_Click starts the entry, and NewDefaults leaves DtReceipt alone.
    DtReceipt->setDate(day);
    CmNew_Click();
    return true;
}

// Enables or disables the five inputs as one group and leaves their contents alone; emptying them
// is the caller's business.
void frmCircGeneralReceipt::setChequeInputs(bool open)
{
    for (QWidget* w : std::initializer_list<QWidget*>{TxBankCode, TxBankName, CbChequeType, TxChqNo, DtChq})
        w->setEnabled(open);
}

void frmCircGeneralReceipt::CbPayType_Click()
{
    if (CbPayType->currentIndex() == codes::kPayCash) {
        // Emptied only during an entry. Showing a stored receipt can also change the pay type, and
        // what was loaded for it must not be wiped from the screen.
        if (isEntryOpen()) {
            TxBankCode->clear();
            TxBankName->clear();
            TxChqNo->clear();
            DtChq->setDate(QDate::currentDate());
        }
        setChequeInputs(false);
        return;
    }
    // The inputs open only while the pay type itself can be changed, so a receipt that is merely
    // shown does not get cheque inputs that take typing.
    if (CbPayType->isEnabled()) setChequeInputs(true);
}

void frmCircGeneralReceipt::SetEntryState(bool open)
{
    // The frame goes first, because CbPayType_Click reads the state it leaves: whether an entry is
    // open and whether CbPayType is enabled. The other way round, the frame could open inputs that
    // cash has just closed.
    DocumentFrame::SetEntryState(open);
    // Printing is closed during an entry, since the slip is made from the boxes and would show
    // values not yet stored.
    CmPrint->setEnabled(!open);
    CbPayType_Click();
}

void frmCircGeneralReceipt::NewDefaults()
{
    DtChq->setDate(QDate::currentDate());
    // A starting value the save does not take: left at 0.00, the amount is refused by the first
    // check.
    TxAmount->setText(QStringLiteral("0.00"));
    // -1 means nothing chosen. Both the save's check and the Enter key test for an index below 0,
    // so the clerk has to pick a type for a cheque.
    CbChequeType->setCurrentIndex(-1);
    // Called directly, because a pay type that is the same as on the last receipt sends no change
    // signal.
    CbPayType_Click();
}

// Refuses only when scheme, unit, number and day all match a stored row; the same number under
// another scheme or day passes here.
bool frmCircGeneralReceipt::CheckBeforeSave()
{
    const auto found = db().query(QStringLiteral("SELECT 1 FROM circ_genreceipt WHERE grec_scheme_code = ? "
                                                 "AND unit_code = ? AND grec_no = ? AND grec_date = ?"),
                                  {TxSchemeCode->text(), mdlSotrava::ctx().CurrentUnitCode, LbReceipt->text().trimmed(),
                                   plat::dbDate(DtReceipt->date())});
    if (found.empty()) return true;
    inform(kSameNumber);
    focusBox(CmNew);
    return false;
}

void frmCircGeneralReceipt::ReadInside(const plat::Db& db)
{
    // Not in a receipt day closed meanwhile (a finalisation, a bill run).
    const auto& c = mdlSotrava::ctx();
    // Asked through the connection handed in, so the answer belongs to the saving transaction and
    // not to the moment the entry was opened.
    if (IsClosedDay(db, c.CurrentUnitCode, c.CurrentProductCode, DtReceipt->date()))
        throw common::SaveRefused{kDayClosed, DtReceipt};
    // The scheme as it stands now: a receipt of an unknown scheme would drop out of
    // every list and report.
    if (db.query(QStringLiteral("SELECT 1 FROM circ_scheme WHERE scheme_code = ?"), {TxSchemeCode->text().trimmed()})
            .empty())
        throw common::SaveRefused{kNoScheme, TxSchemeCode};
}

void frmCircGeneralReceipt::HeaderValues(plat::ColumnValues& v, bool)
{
    // Stored from the parsed number, never from the text of the box: "150.5" is stored as 150.50.
    v.add(QStringLiteral("grec_amount"), amountOf(TxAmount).round(2));
    v.add(QStringLiteral("grec_cancel_flag"), 0);
}

void frmCircGeneralReceipt::AfterSave(const QString& number)
{
    // The box is rewritten first, since the list entry below and a later print both read the
    // amount from it and should show what was stored.
    TxAmount->setText(amountOf(TxAmount).round(2).format(2));
    // The list may have been closed meanwhile; the QPointer is then null and the save stands
    // without a new row. The number comes from the save, which takes it in its transaction, not
    // from the label shown during the entry.
    if (list_)
        list_->AppendGeneralReceipt({number, TxAgentName->text().trimmed(), TxAddress1->text().trimmed(),
                                     TxSchemeName->text().trimmed(), CbPayType->currentIndex(), amountOf(TxAmount),
                                     TxRemarks->text().trimmed()});
}

plat::Rows frmCircGeneralReceipt::LoadHeader(const QString& key)
{
    // The scheme is an inner join, so a receipt whose scheme is gone from circ_scheme gives no row
    // at all. The bank is a left join because a cash receipt has none, and it must still load.
    return db().query(QStringLiteral("SELECT g.*, s.scheme_name, b.bank_name FROM circ_genreceipt g "
                                     "JOIN circ_scheme s ON s.scheme_code = g.grec_scheme_code "
                                     "LEFT JOIN bankmaster b ON b.bank_code = g.grec_bank_code "
                                     "WHERE g.grec_no = ? AND g.unit_code = ? LIMIT 1"),
                      {key, mdlSotrava::ctx().CurrentUnitCode});
}

void frmCircGeneralReceipt::CmPrint_Click()
{
    if (isEntryOpen()) return;
    // With no key loaded there is no stored receipt behind the boxes, and PrintCopies needs the
    // key as well.
    if (loadedKey().isEmpty()) {
        inform(kPrintUnsaved);
        return;
    }
    // A print of no copy would write nothing and say nothing: the clerk is asked for the
    // number, and the copies setting keeps the last one.
    if (CopiesWanted(TxRecCount->text()) == 0) {
        inform(kNoCopies);
        focusBox(TxRecCount);
        return;
    }
    // Taken from the boxes without a new query, which holds because the tests above make sure that
    // no entry is open and a receipt is loaded.
    const GeneralReceiptSlip slip{LbReceipt->text().trimmed(), DtReceipt->date(), TxAgentName->text(),
                                  TxAddress1->text(), TxAddress2->text(), TxAddress3->text(), TxSchemeName->text(),
                                  TxAmount->text(), CbPayType->currentIndex(), TxChqNo->text(), DtChq->date(),
                                  TxBankName->text()};
    // The result is the number of copies that failed, and the loop shows one message for each: 2
    // gives two boxes, 0 gives none.
    const int failed = PrintCopies(GeneralReceiptLines(slip), TxRecCount->text(), kGeneralReceiptPrinted, loadedKey(), db(),
                                   mdlSotrava::ctx().CurrentUnitCode);
    for (int i = 0; i < failed; ++i)
        plat::MsgBox(common::PrintFile::kCannotPrint, plat::Buttons::Ok, plat::Icon::Information);
}

// Walks the focus from box to box on Enter. Returning true uses up the key, so neither the frame's
// own handling nor the box sees it; other events and boxes go on to the frame. After the pay type
// the walk skips the bank and cheque boxes for cash, which has them disabled.
bool frmCircGeneralReceipt::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return DocumentFrame::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Qt reports the main key as Key_Return and the one on the number pad as Key_Enter; both must
    // count.
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return DocumentFrame::eventFilter(watched, event);
    QWidget* next = nullptr;
    if (watched == DtReceipt)
        next = TxSchemeCode;
    else if (watched == TxSchemeCode)
        next = TxAgentName;
    else if (watched == TxAgentName)
        next = TxAddress1;
    else if (watched == TxAddress1)
        next = TxAddress2;
    else if (watched == TxAddress2)
        next = TxAddress3;
    else if (watched == TxAddress3)
        next = CbPayType;
    else if (watched == CbPayType)
        next = CbPayType->currentText() != QLatin1String("Cash") ? static_cast<QWidget*>(TxBankCode) : TxRemarks;
    else if (watched == TxBankCode)
        next = CbChequeType;
    else if (watched == CbChequeType) {
        // Enter does not leave this box without a choice. The key is used up all the same, so the
        // focus stays here after the message.
        if (CbChequeType->currentIndex() < 0) {
            inform(kNoChequeType);
            return true;
        }
        next = TxChqNo;
    } else if (watched == TxChqNo)
        next = DtChq;
    else if (watched == DtChq)
        next = TxRemarks;
    else if (watched == TxRemarks)
        next = TxAmount;
    else if (watched == TxAmount) {
        // Shown as it will be stored; a text that is no amount of two decimals stays as
        // typed, for the save to refuse.
        const auto a = ReadReceiptAmount(TxAmount->text());
        // "150.5" becomes "150.50" here. The value is tested for presence before it is read, so a
        // text that is no number is left alone.
        if (a && AmountRefusal(*a).isEmpty()) TxAmount->setText(a->format(2));
        next = CmNew;
    } else
        return DocumentFrame::eventFilter(watched, event);
    // Each branch that gets this far has set next; a new one must do so too or return by itself.
    focusBox(next);
    return true;
}

} // namespace receipts
