/*
 * Builds one receipt screen in two layouts, Daily and Vesper, on top of the shared document frame,
 * which drives New, Save and Load and calls back into the overrides here. The picked agent, the
 * amount and the Security tick feed the allocation, whose state (the open debits with their remits
 * and the unallocated rest) is shared by the grid, the save and the settled flag. While typing,
 * that state is a preview; inside the saving transaction ReadInside() rebuilds it before the
 * header values and the adjustments are taken from it. The number of the receipt shown is kept
 * apart from the label, because the label may show a second number.
 */
#include "receipts/receipt_entry.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLocale>
#include <QRegularExpression>

#include "agents/agent_picker.h"
#include "common/agent_lock.h"
#include "common/code_box.h"
#include "common/codes.h"
#include "common/context.h"
#include "common/rights.h"
#include "common/textproc.h"
#include "platform/guard.h"
#include "platform/messages.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "receipts/closed_days.h"
#include "receipts/frmReceiptList.h"
#include "receipts/receipt_day.h"
#include "receipts/receipt_record.h"

namespace receipts {

namespace {

using common::Twips;
using common::Value;

/// A dishonoured cheque journal this recent alerts the receipt entry.
constexpr int kDishonourAlertDays = 210;
const QString& kDishonouredHead = codes::kHeadDishonoured;

// Runs while the base class is being constructed, before layout_ and record_ exist, so everything
// it needs comes in as parameters.
common::DocumentSpec describe(Layout layout, const QString& screenName, const MoneyRecord& record)
{
    const bool daily = layout == Layout::Daily;
    // The buttons sit below the layout's last row, with 700 twips kept beneath their top edge:
    // with no extra lines the daily is 6500 + 700 = 7200 high, the Vesper screen 4700.
    const int buttonsTop = (daily ? 6500 : 4000) + record.linesTwips;
    common::DocumentSpec s;
    s.screenName = screenName;
    s.caption = record.caption;
    s.title = record.title;
    s.titleAt = {0, 60, 9600, 400};
    s.widthTwips = 9600;
    s.heightTwips = buttonsTop + 700;
    s.newAt = {120, buttonsTop};
    s.editAt = {1300, buttonsTop};
    s.cancelAt = {2480, buttonsTop};
    s.closeAt = {8340, buttonsTop};
    s.table = record.table;
    s.numberColumn = record.column("no");
    // The series depends on the product: SeriesId() names it.
    s.seriesPrefix = QStringLiteral("DCIR_");
    s.productColumn = record.column("product_code");
    s.editable = false;
    s.msgNoEdit = kNoEdit;
    // The number is taken under lock in the saving transaction, so only a number used
    // outside its series (a receipt keyed elsewhere) can meet the table's key.
    s.msgDuplicate = kSameNumber;
    s.agentLock = daily;
    return s;
}

} // namespace

// The base is initialised first, so describe() has read `record` before it is moved into record_.
// The body must use record_, as the parameter is empty by then.
ReceiptEntry::ReceiptEntry(Layout layout, const QString& screenName, MoneyRecord record)
    : DocumentFrame(describe(layout, screenName, record)), layout_(layout), record_(std::move(record))
{
    const auto col = [this](const char* suffix) { return record_.column(suffix); };
    const bool daily = layout == Layout::Daily;
    addLabel(QStringLiteral("Label1"), QStringLiteral("Receipt No"), {120, 600});
    LbReceipt = addLabel(QStringLiteral("LbReceipt"), {}, {1500, 570, 2400, 300});
    addLabel(QStringLiteral("Label2"), QStringLiteral("Date"), {5000, 600});
    DtReceipt = addDateBox(QStringLiteral("DtReceipt"), {6300, 570, 1700, 300});
    addLabel(QStringLiteral("Label3a"), QStringLiteral("Agent Code"), {120, 1000});
    TxAgentCode = addTextBox(QStringLiteral("TxAgentCode"), {1500, 970, 1300, 300});
    addLabel(QStringLiteral("Label4"), QStringLiteral("Agent Name"), {2950, 1000});
    TxAgentName = addTextBox(QStringLiteral("TxAgentName"), {4000, 970, 5400, 300});
    addLabel(QStringLiteral("Label5"), QStringLiteral("Location"), {120, 1400});
    TxLocation = addTextBox(QStringLiteral("TxLocation"), {1500, 1370, 3300, 300});
    addLabel(QStringLiteral("Label6"), QStringLiteral("Agent Serialno"), {5000, 1400});
    LbSerialNo = addLabel(QStringLiteral("LbSerialNo"), {}, {6300, 1370, 1700, 300});
    addLabel(QStringLiteral("Label7"), QStringLiteral("Pay Type"), {120, 1800});
    CbPayType = addList(QStringLiteral("CbPayType"), {1500, 1770, 1800, 300});
    ChSecurity = addTick(QStringLiteral("ChSecurity"), QStringLiteral("Security"), {3500, 1770, 1300, 300});
    addLabel(QStringLiteral("Label8"), QStringLiteral("Cheque Type"), {5000, 1800});
    CbChequeType = addList(QStringLiteral("CbChequeType"), {6300, 1770, 1700, 300},
                           {QStringLiteral("Local "), QStringLiteral("Out Station"), QStringLiteral("Direct ")});
    addLabel(QStringLiteral("Label9"), QStringLiteral("Bank"), {120, 2200});
    TxBankCode = addTextBox(QStringLiteral("TxBankCode"), {1500, 2170, 1300, 300});
    if (record_.bankLocation) {
        TxBankName = addTextBox(QStringLiteral("TxBankName"), {2950, 2170, 4000, 300});
        TxBankLocation = addTextBox(QStringLiteral("TxBankLocation"), {7050, 2170, 2350, 300});
    } else {
        // Without the place box the name takes its width as well: 2950 + 6450 ends at 9400, the
        // same right edge as 7050 + 2350 above.
        TxBankName = addTextBox(QStringLiteral("TxBankName"), {2950, 2170, 6450, 300});
    }
    addLabel(QStringLiteral("Label10"), QStringLiteral("Cheque No"), {120, 2600});
    TxChqNo = addTextBox(QStringLiteral("TxChqNo"), {1500, 2570, 1800, 300});
    addLabel(QStringLiteral("Label11"), QStringLiteral("Chq Date"), {5000, 2600});
    DtChq = addDateBox(QStringLiteral("DtChq"), {6300, 2570, 1700, 300});
    addLabel(QStringLiteral("Label12"), QStringLiteral("Remarks"), {120, 3000});
    TxRemarks = addTextBox(QStringLiteral("TxRemarks"), {1500, 2970, 7900, 300});
    addLabel(QStringLiteral("Label13"), QStringLiteral("Amount"), {120, 3400});
    TxAmount = addTextBox(QStringLiteral("TxAmount"), {1500, 3370, 1800, 300});
    TxAmount->setAlignment(Qt::AlignRight);
    LbTotal = addLabel(QStringLiteral("LbTotal"), QStringLiteral("0.00"), {3500, 3370, 1300, 300});
    addLabel(QStringLiteral("Label14"), QStringLiteral("Nos"), {7700, 3400});
    TxRecCount = addTextBox(QStringLiteral("TxRecCount"), {8300, 3370, 700, 300});
    // The inverse of the height worked out in describe(); the 700 must be the same in both places,
    // or Print leaves the row of the other buttons.
    const int buttonsTop = description().heightTwips - 700;
    CmPrint = addButton(QStringLiteral("CmPrint"), QStringLiteral("Print- F7"), {3660, buttonsTop, 1125, 405});
    TxAgentName->setReadOnly(true);
    TxBankName->setReadOnly(true);

    if (daily) {
        // Created for the daily only. It stays null on the Vesper screen, so code shared by both
        // layouts tests it before use.
        lvDebit = new plat::ItemList(this);
        lvDebit->setObjectName(QStringLiteral("lvDebit"));
        lvDebit->setGeometry(common::px({120, 3850, 9360, 2500}));
        lvDebit->addColumn({}, 300);
        lvDebit->addColumn(QStringLiteral("ID"), 1000);
        lvDebit->addColumn(QStringLiteral("Date"), 1000);
        lvDebit->addColumn(QStringLiteral("Description"), 2000);
        lvDebit->addColumn(QStringLiteral("Amount"), 1000, Qt::AlignRight);
        lvDebit->addColumn(QStringLiteral("Remit"), 1000, Qt::AlignRight);
        lvDebit->addColumn(QStringLiteral("Rating"), 1300, Qt::AlignRight);
    }

    // Agents of the current product and scheme; the daily lists them by name, as the
    // counter clerk finds an agent by name, the others by code.
    agents::AgentPick pick;
    // Given as a function, so the scheme is the one current when it is asked for and not the one
    // at the time the screen was built.
    pick.scheme = [] { return mdlSotrava::ctx().CurrentSchemeCode; };
    pick.schemeRequired = true;
    pick.orderByName = daily && record_.agentsByName;
    pick.showLocation = true;
    pick.widthTwips = 9000;
    common::CodeBoxSpec agent = agents::AgentCodeBox(TxAgentCode, TxAgentName, pick);
    // Only the picker names the agent: a typed code alone leaves the name empty, and the
    // weekly papers look the place up on Enter rather than taking it from the pick.
    agent.lookup = {};
    // The serial number stays beside a typed code until the next pick or New; a save
    // still refuses a code without its name.
    agent.fills = {{LbSerialNo, agents::kPickSerialNo, {}, false}};
    if (daily)
        agent.fills.push_back({TxLocation, agents::kPickLocation});
    else  // emptied by a change of the code; Enter looks the place up
        agent.fills.push_back({TxLocation, 0, [](const PickedRow&) { return QString(); }});
    agent.noCode = {kNoAgent};
    agent.noName = {kNoAgent};
    Agent = addCodeBox(std::move(agent));
    if (daily) useAgentLock(TxAgentCode);

    common::CodeBoxSpec bank = BankCodeBox(TxBankCode, TxBankName);
    if (TxBankLocation) {  // the place keeps its text when the code is retyped or emptied
        bank.nameText = {};
        bank.fills = {{TxBankLocation, 3, {}, false}};
    }
    Bank = addCodeBox(std::move(bank));

    // Fields with an empty column are shown but not stored from here; their text comes from the
    // names that LoadHeader() selects (agent_name, agent_location, bank_text). The amount is such
    // a field too: it is loaded from the total column, while HeaderValues() writes it. The label
    // beside it shows the status column.
    std::vector<common::DocField> header{
        {LbReceipt, col("no"), Value::Trimmed, QStringLiteral("shown_no"), false},
        {DtReceipt, col("date"), Value::Trimmed, {}, false, false},
        {TxAgentCode, col("agent_code")},
        {TxAgentName, {}, Value::Trimmed, QStringLiteral("agent_name")},
        {LbSerialNo, col("agent_serialno"), Value::Trimmed, {}, false},
        {TxLocation, {}, Value::Trimmed, QStringLiteral("agent_location")},
        {CbPayType, col("pay_type"), Value::Trimmed, {}, true, false},
        {ChSecurity, col("sales_security")},
        {TxBankCode, col("bank_code")},
        {TxBankName, {}, Value::Trimmed, QStringLiteral("bank_text")},
        {CbChequeType, col("chq_type")},
        {TxChqNo, col("chq_no")},
        {DtChq, col("chq_date"), Value::Trimmed, {}, true, false},
        {TxRemarks, col("remarks")},
        {TxAmount, {}, Value::Amount, col("total")},
        {LbTotal, {}, Value::Amount, col("status"), false},
    };
    // The bank's place is not stored with the entry: New keeps it, a loaded entry leaves it.
    if (TxBankLocation) {
        // The name field is part of the list just built, so the search finds it and name + 1 is a
        // valid place to insert at, even at the end.
        const auto name = std::find_if(header.begin(), header.end(),
                                       [this](const common::DocField& f) { return f.control == TxBankName; });
        header.insert(name + 1, {TxBankLocation, {}, Value::Trimmed, QStringLiteral("-"), true, false});
    }
    describeHeader(std::move(header));
    // Goes by the text of the list, so the two cheque checks depend on the paymenttype row being
    // named exactly "Cheque". The checks capture a copy, as this local is gone by the time they
    // run.
    const auto isCheque = [this] { return CbPayType->currentText() == QLatin1String("Cheque"); };
    describeChecks({
        common::DocCheck::of(Agent),
        common::DocCheck::blank(TxAgentCode, kNoAgent),
        common::DocCheck::when([this] { return LbSerialNo->text().trimmed().isEmpty(); }, kNoAgent, TxAgentCode),
        common::DocCheck::blank(TxAgentName, kNoAgent, TxAgentCode),
        common::DocCheck::when([this] { return ReceiptAmountIsZero(TxAmount->text()); }, kZeroAmount, TxAmount),
        common::DocCheck::when(
            [this] {
                // Unreadable text and a negative amount share one refusal; zero has its own
                // message in the check above.
                const auto a = ReadReceiptAmount(TxAmount->text());
                return !a || a->sign() < 0;
            },
            kBadAmount, TxAmount),
        common::DocCheck::when(
            [this] {
                // This refusal's text depends on the amount, so the check shows it itself and
                // hands over an empty message. An unreadable amount counts as zero here, having
                // been refused by the check before.
                const QString refusal = AmountRefusal(ReadReceiptAmount(TxAmount->text()).value_or(plat::Decimal()));
                if (!refusal.isEmpty()) inform(refusal);
                return !refusal.isEmpty();
            },
            {}, TxAmount),
        common::DocCheck::when([this, isCheque] { return isCheque() && CbChequeType->currentIndex() < 0; },
                               kNoChequeTypeAtSave, CbChequeType),
        common::DocCheck::when([this, isCheque] { return isCheque() && TxChqNo->text().trimmed().isEmpty(); },
                               kNoChequeNo, TxChqNo),
    });

    plat::onSignal(CmPrint, &QPushButton::clicked, this, [this] { CmPrint_Click(); });
    plat::onSignal(CbPayType, &QComboBox::currentIndexChanged, this, [this] { CbPayType_Click(); });
    // New leaves the bank and cheque inputs of the Vesper screen closed whatever pay type
    // the list shows: choosing that pay type again opens them (a cheque or a draft: the
    // pay types after cash).
    plat::onSignal(CbPayType, &QComboBox::activated, this, [this] {
        // Choosing the entry already shown does not fire currentIndexChanged, but it does fire
        // activated, which in turn stays silent when code sets the index. That makes this the one
        // place where choosing the same pay type again can be noticed.
        if (isEntryOpen() && CbPayType->currentIndex() > codes::kPayCash && !TxBankCode->isEnabled())
            setChequeInputs(true);
    });
    if (daily) {
        // Text set by code fires this as well as typing; Allocate() itself returns when no entry
        // is open.
        plat::onSignal(TxAmount, &QLineEdit::textChanged, this, [this] { Allocate(); });
        plat::onSignal(ChSecurity, &QCheckBox::toggled, this, [this] { Allocate(); });
        // The debits belong to the code they were loaded for. Dropping them at the first changed
        // letter keeps the amount from being spread over the former agent's debits until Enter
        // loads the new ones.
        plat::onSignal(TxAgentCode, &QLineEdit::textChanged, this, [this] {
            debits_ = {};
            showDebits();
        });
    }
    plat::onSignal(TxAgentCode, &QLineEdit::textChanged, this, [this] { LbTotal->setText(QStringLiteral("0.00")); });

    Form_Load();
    // The position in this list serves as the pay type code (codes::kPayCash, codes::kPayCheque),
    // so the rows must come in payment_code order without gaps. The first item added becomes the
    // current one and already sets off CbPayType_Click().
    for (const auto& r : db().query(QStringLiteral("SELECT payment_name FROM paymenttype ORDER BY payment_code")))
        CbPayType->addItem(r.text(0));
    // With fewer pay types in the table than the wanted position needs, the first one stays
    // chosen.
    if (CbPayType->count() > record_.payTypeAtLoad) CbPayType->setCurrentIndex(record_.payTypeAtLoad);
    TxRecCount->setText(plat::Settings::Get(QStringLiteral("Receipt"), QStringLiteral("RecCount")));
    // The copies box keeps its text on focus and takes no part in the Enter walk.
    if (QObject* keys = findChild<QObject*>(QStringLiteral("sotrava-entry-keys"), Qt::FindDirectChildrenOnly))
        TxRecCount->removeEventFilter(keys);
    // After the frame's keys, so that Enter in these boxes is seen here first.
    for (QWidget* w : std::initializer_list<QWidget*>{TxAgentCode, TxAmount, CbPayType, TxBankCode, CbChequeType})
        w->installEventFilter(this);
    if (TxBankLocation) TxBankLocation->installEventFilter(this);
}

void ReceiptEntry::loadSelectedRecord()
{
    auto& c = mdlSotrava::ctx();
    if (c.SelectedRecordKey.isEmpty()) return;
    const QString key = c.SelectedRecordKey;
    // Emptied before the load, so the key is used once and the next screen opened does not show
    // the same record again.
    c.SelectedRecordKey.clear();
    // Raised just for this load: LoadHeader() reads it to decide which number column the key is
    // compared with. Keys from ShowReceipt() arrive with it down and are matched against rec_no.
    byShownNumber_ = true;
    loadRecord(key);
    byShownNumber_ = false;
}

QString ReceiptEntry::SeriesId() const
{
    // A product without a series of its own: New shows no number, and a save is refused
    // by the missing series rather than stored without a number.
    const QString prefix = SeriesPrefix(mdlSotrava::ctx().CurrentProductCode);
    // The series is kept per unit: a prefix "DCIR_" and a unit code "01" would give "DCIR_01".
    return prefix.isEmpty() ? QString() : prefix + mdlSotrava::ctx().CurrentUnitCode;
}

void ReceiptEntry::CmNew_Click()
{
    // The Vesper screen takes no receipts of the daily: those have their own screen.
    if (layout_ == Layout::Vesper && mdlSotrava::ctx().CurrentProductCode == codes::kDaily) return;
    DocumentFrame::CmNew_Click();
}

bool ReceiptEntry::SetForm(const QDate& day)
{
    if (isEntryOpen()) {
        inform(kEntryOpen);
        focusBox(CmNew);
        return false;
    }
    // When New runs on the Vesper screen, NewDefaults() replaces the cheque date set here by
    // today's; on the daily it stays at the receipt day.
    DtReceipt->setDate(day);
    DtChq->setDate(day);
    CmNew_Click();
    return true;
}

void ReceiptEntry::GetPdt(const QString& productCode, const QString& schemeCode)
{
    // Both values stay in force for later loads until the next call, and an empty one makes
    // LoadHeader() fall back on the login context. Saving does not use them: it goes by the
    // context alone.
    keptProduct_ = productCode;
    keptScheme_ = schemeCode;
}

void ReceiptEntry::ShowReceipt(const QString& recNo)
{
    const auto& c = mdlSotrava::ctx();
    // Passes the current product and scheme explicitly, which overwrites what an earlier
    // ShowReceiptOf() left behind.
    ShowReceiptOf(c.CurrentProductCode, c.CurrentSchemeCode, recNo);
}

void ReceiptEntry::ShowReceiptOf(const QString& productCode, const QString& schemeCode, const QString& recNo)
{
    GetPdt(productCode, schemeCode);
    loadRecord(recNo);
    setFocus();
}

void ReceiptEntry::NewDefaults()
{
    // An empty number is what makes Print refuse until the new entry is saved.
    recNo_.clear();
    TxAmount->setText(QStringLiteral("0.00"));
    LbTotal->setText(QStringLiteral("0.00"));
    if (layout_ == Layout::Vesper) DtChq->setDate(QDate::currentDate());
    // Emptied after the amount was reset, because that change of text can run an allocation over
    // the old debits and fill the grid again.
    debits_ = {};
    unallocated_ = {};
    showDebits();
    // The daily opens the bank and cheque inputs for any pay type but cash; the Vesper
    // screen leaves them closed until a pay type is chosen.
    setChequeInputs(layout_ == Layout::Daily && CbPayType->currentIndex() > codes::kPayCash);
}

void ReceiptEntry::SetEntryState(bool open)
{
    // The frame goes first; the lines below then correct single controls, and would be overridden
    // if they ran before it.
    DocumentFrame::SetEntryState(open);
    LbTotal->setEnabled(open);
    CmPrint->setEnabled(!open);
    // The grid stays enabled in the view state too, so a long list can still be scrolled.
    if (lvDebit) lvDebit->setEnabled(true);
    // Opening alone is not enough for the bank and cheque inputs: with cash chosen they must be
    // closed again after the frame has opened the inputs.
    if (open) setChequeInputs(CbPayType->currentIndex() > codes::kPayCash);
}

void ReceiptEntry::setChequeInputs(bool open)
{
    for (QWidget* w : std::initializer_list<QWidget*>{TxBankCode, TxBankName, CbChequeType, TxChqNo, DtChq})
        w->setEnabled(open);
    if (TxBankLocation) TxBankLocation->setEnabled(open);
}

void ReceiptEntry::CbPayType_Click()
{
    if (CbPayType->currentIndex() == codes::kPayCash) {
        // The boxes are emptied only while an entry is open; a loaded receipt that sets the list
        // to cash keeps what it shows.
        if (isEntryOpen()) {
            TxBankCode->clear();
            TxBankName->clear();
            TxChqNo->clear();
            // No choice at all, the state that the check at save and the Enter key both recognise
            // by an index below zero.
            CbChequeType->setCurrentIndex(-1);
            if (layout_ == Layout::Vesper) DtChq->setDate(QDate::currentDate());
        }
        setChequeInputs(false);
        return;
    }
    if (!isEntryOpen()) return;
    setChequeInputs(true);
    if (layout_ == Layout::Daily && CbPayType->currentIndex() == codes::kPayCheque) checkDishonouredCheques();
}

void ReceiptEntry::checkDishonouredCheques() { AlertDishonouredCheque(QStringLiteral("Alert !!! Dishonoured Cheque.   ")); }

void ReceiptEntry::AlertDishonouredCheque(const QString& text)
{
    const auto& c = mdlSotrava::ctx();
    // Newest first, so row 0 is the day to name. The bound is 210 days back and strict: on day 212
    // of a year it is day 2, and a journal dated on day 2 itself no longer alerts.
    const auto rows = db().query(
        QStringLiteral("SELECT je_date FROM circ_journalentry WHERE je_agent_code = ? AND unit_code = ? "
                       "AND je_agent_serialno = ? AND je_journal_code = ? AND je_date > ? ORDER BY je_date DESC"),
        {TxAgentCode->text().trimmed(), c.CurrentUnitCode, LbSerialNo->text().trimmed(), kDishonouredHead,
         plat::dbDate(QDate::currentDate().addDays(-kDishonourAlertDays))});
    if (rows.empty()) return;
    plat::MsgBox(text + plat::shortDate(rows[0].date(0)), plat::Buttons::Ok, plat::Icon::Critical);
}

void ReceiptEntry::TxAgentCode_Enter()
{
    if (layout_ == Layout::Vesper) {
        // The place of the picked agent; the focus moves on once a code is there.
        const auto rows = db().query(QStringLiteral("SELECT agent_location FROM circ_agentmaster WHERE agent_serialno = ?"),
                                     {LbSerialNo->text().trimmed()});
        // When no agent has this serial number, the place already in the box is left alone.
        if (!rows.empty()) TxLocation->setText(rows[0].text(0));
        if (!TxAgentCode->text().trimmed().isEmpty()) focusBox(TxLocation);
        return;
    }
    // A name is there only after a pick, so Enter on a merely typed code takes no lock and loads
    // nothing.
    if (TxAgentName->text().trimmed().isEmpty()) return;
    // The lock comes before the debits are read, so the list is not built for an agent that
    // another workstation is holding.
    if (!TakeAgentLock()) return;  // the caption tells, and the entry is cancelled
    // Read without row locks (the `false`), since the user may sit on this list for long;
    // ReadInside() reads the debits again with them.
    debits_ = LoadOpenDebits(db(), MoneyScope::current(), TxAgentCode->text(), false, record_.openItems);
    // An amount typed before the agent was loaded is spread over the new debits at once.
    Allocate();
    AfterAgentLoad();
    setWindowTitle(record_.idleCaption);
    focusBox(TxLocation->isEnabled() ? static_cast<QWidget*>(TxLocation) : CmNew);
}

void ReceiptEntry::Allocate()
{
    // Reached from signals as well, which also fire while a stored receipt is being filled in;
    // without an open entry there is nothing to allocate.
    if (layout_ != Layout::Daily || !isEntryOpen()) return;
    const auto amount = ReadReceiptAmount(TxAmount->text());
    if (!amount) {
        // Letters empty the box; a number still being typed ("1,", "-") stays. The
        // remits stay as the last allocation left them.
        static const QRegularExpression notANumber(QStringLiteral("[^0-9,.+\\-\\s]"));
        // "12a" is emptied, "1," is left. Clearing fires textChanged and so re-enters this method,
        // but empty text does not match the pattern, which ends the recursion.
        if (TxAmount->text().contains(notANumber)) TxAmount->clear();
        return;
    }
    // The remits are written into debits_ itself and the part of the amount that found no debit
    // comes back; both are needed later for the settled flag.
    unallocated_ = AllocateReceipt(debits_, *amount, ChSecurity->isChecked());
    showDebits();
}

void ReceiptEntry::showDebits()
{
    if (!lvDebit) return;
    lvDebit->clearItems();
    // A fixed English locale keeps the month names the same on every workstation, as in 5-Mar-24.
    const QLocale en(QLocale::English);
    for (const OpenDebit& d : debits_.items) {
        const int i = lvDebit->addItem(QString(d.kind));
        lvDebit->setCell(i, 1, d.id);
        lvDebit->setCell(i, 2, en.toString(d.date, QStringLiteral("d-MMM-yy")));
        // Only rows of kind 'D' can lose the product, and only when the record asks for it; any
        // other row reads "product - description".
        const bool headAlone = record_.headNameAlone && d.kind == QLatin1Char('D');
        lvDebit->setCell(i, 3, headAlone ? d.description : d.product + QStringLiteral(" - ") + d.description);
        // A debit without a remit gets an empty cell, which sets it apart from a remit of 0.00.
        lvDebit->setCell(i, 4, d.unsettled.formatGrouped(2));
        lvDebit->setCell(i, 5, d.remit ? d.remit->formatGrouped(2) : QString());
        lvDebit->setCell(i, 6, QString::number(d.priority));
    }
}

void ReceiptEntry::CheckDayInside(const plat::Db& db)
{
    const auto& c = mdlSotrava::ctx();
    const QDate day = DtReceipt->date();
    // Tested before the receipt day, so that a closed day is refused as closed and not merely as
    // the wrong day. Both questions are asked on the transaction's own connection.
    if (IsClosedDay(db, c.CurrentUnitCode, c.CurrentProductCode, day)) throw common::SaveRefused{kDayClosed, DtReceipt};
    // The current date, taken by default here, matters only while the unit and product have no
    // closed day yet; otherwise the day follows the last closing.
    const QDate receiptDay = NextReceiptDay(c.CurrentUnitCode, c.CurrentProductCode, db);
    if (day != receiptDay)
        throw common::SaveRefused{kNotReceiptDay + plat::shortDate(receiptDay) + QStringLiteral(".   "), DtReceipt};
}

// Depends on the state of the last allocation, so for a save it holds only once ReadInside() has
// rebuilt the debits.
int ReceiptEntry::utilFlag() const { return ReceiptUtilFlag(debits_, unallocated_); }

void ReceiptEntry::ReadInside(const plat::Db& db)
{
    // The day is checked before the debits are locked, so a refused day does not hold up other
    // workstations over those rows.
    CheckDayInside(db);
    if (layout_ != Layout::Daily) return;
    // The allocation is worked out afresh from the debits as they stand now, locked
    // until the save ends: what was shown while typing was only a preview.
    debits_ = LoadOpenDebits(db, MoneyScope::current(), TxAgentCode->text(), true, record_.openItems);
    unallocated_ = AllocateReceipt(debits_, ReadReceiptAmount(TxAmount->text()).value_or(plat::Decimal()),
                                   ChSecurity->isChecked());
    showDebits();
}

void ReceiptEntry::HeaderValues(plat::ColumnValues& v, bool)
{
    const auto& c = mdlSotrava::ctx();
    // The columns are spelled out with "rec_" and do not go through record_.column(), so a screen
    // storing into a table with another prefix has to override this method. The total is rounded
    // to two decimals on its way in.
    v.add(QStringLiteral("rec_total"), ReadReceiptAmount(TxAmount->text()).value_or(plat::Decimal()).round(2));
    v.add(QStringLiteral("rec_status"), 0);
    v.add(QStringLiteral("rec_cancel_flag"), 0);
    v.add(QStringLiteral("rec_scheme_code"), c.CurrentSchemeCode);
    if (layout_ == Layout::Daily) {
        v.add(QStringLiteral("rec_util_flag"), utilFlag());
        v.add(QStringLiteral("rec_use_flag"), mdlSotrava::CurrentUserIs(mdlSotrava::kFlaggedReceiptUserId) ? 1 : 0);
    }
}

void ReceiptEntry::AfterWrite(const plat::Db& db, const QString& number)
{
    // Runs after the receipt row is written, as the adjustments carry its number, and on the same
    // connection, so that both are kept or dropped together. The debits are those ReadInside()
    // allocated.
    if (layout_ == Layout::Daily) WriteAdjustments(db, MoneyScope::current(), debits_, TxAgentCode->text(), number);
}

void ReceiptEntry::AfterSave(const QString& number)
{
    // From here on Print has a saved receipt to work on.
    recNo_ = number;
    // Shows the amount as it was read: "1,500" becomes "1500.00".
    if (auto amount = ReadReceiptAmount(TxAmount->text())) TxAmount->setText(amount->format(2));
    // The pointer turns null by itself when the list is closed first; the save then simply has no
    // grid to update.
    if (list_)
        list_->AppendReceipt({number, TxAgentCode->text().trimmed(), TxAgentName->text().trimmed(),
                              CbPayType->currentIndex(), ReadReceiptAmount(TxAmount->text()).value_or(plat::Decimal()),
                              ChSecurity->isChecked(), TxRemarks->text().trimmed()});
}

plat::Rows ReceiptEntry::LoadHeader(const QString& key)
{
    const auto& c = mdlSotrava::ctx();
    // The key is compared with x_rec_no only if it came as the number the user sees and this user
    // sees the second one.
    const bool second = byShownNumber_ && SeesSecondNumber();
    const QString product = keptProduct_.isEmpty() ? c.CurrentProductCode : keptProduct_;
    const QString scheme = keptScheme_.isEmpty() ? c.CurrentSchemeCode : keptScheme_;
    // The agent's details are an inner join: a receipt whose agent has no row for this unit, code,
    // product and scheme is not found. The bank is a left join, so receipts without one still
    // load, with an empty text. IFNULL is needed because CONCAT gives NULL as soon as one part is
    // NULL; a bank without a place shows as "Name, ". The product is bound twice, once for the
    // receipt and once for the agent's details.
    return db().query(
        QStringLiteral("SELECT r.*, %1 AS shown_no, m.agent_name, m.agent_location, "
                       "CASE WHEN b.bank_code IS NULL THEN '' ELSE CONCAT(IFNULL(b.bank_name, ''), ', ', "
                       "IFNULL(b.bank_location, '')) END AS bank_text "
                       "FROM circ_receipt r JOIN circ_agentmaster m ON m.agent_serialno = r.rec_agent_serialno "
                       "JOIN circ_agentdetails d ON d.agent_serialno = r.rec_agent_serialno AND d.unit_code = r.unit_code "
                       "AND d.agent_code = r.rec_agent_code "
                       "LEFT JOIN bankmaster b ON b.bank_code = r.rec_bank_code "
                       "WHERE r.%2 = ? AND r.unit_code = ? AND r.rec_product_code = ? AND d.agent_product_code = ? "
                       "AND d.agent_scheme_code = ? LIMIT 1")
            .arg(SeesSecondNumber() ? QStringLiteral("r.x_rec_no") : QStringLiteral("r.rec_no"),
                 second ? QStringLiteral("x_rec_no") : QStringLiteral("rec_no")),
        {key, c.CurrentUnitCode, product, product, scheme});
}

void ReceiptEntry::AfterLoad(const plat::Row& row)
{
    // Taken from the number column of the row and not from the label, which may show x_rec_no.
    recNo_ = row.text(record_.column("no"));
    // Debits listed for an earlier entry do not belong to the loaded receipt.
    debits_ = {};
    showDebits();
    // A status above zero colours the label dark red, zero or less dark green.
    const bool owing = row.dec(record_.column("status")).sign() > 0;
    LbTotal->setStyleSheet(owing ? QStringLiteral("color: rgb(128,0,0)") : QStringLiteral("color: rgb(0,64,0)"));
    ChSecurity->setEnabled(false);
}

ReceiptSlip ReceiptEntry::slip() const
{
    // Filled by position: the order must follow the fields of ReceiptSlip, where neighbouring
    // texts could change places without a compile error.
    return {LbReceipt->text().trimmed(), DtReceipt->date(), TxAgentCode->text().trimmed(), TxAgentName->text(),
            TxLocation->text(), TxAmount->text(), TxRemarks->text(), ChSecurity->isChecked(),
            CbPayType->currentIndex(), TxChqNo->text(), DtChq->date(), TxBankName->text()};
}

void ReceiptEntry::CmPrint_Click()
{
    if (isEntryOpen()) return;
    if (recNo_.isEmpty()) {
        inform(kPrintUnsaved);
        return;
    }
    // The receipt's own number goes along separately, since the slip carries the one shown on the
    // label.
    PrintReceiptCopies(slip(), layout_, recNo_, TxRecCount->text(), db(), mdlSotrava::ctx().CurrentUnitCode);
}

bool ReceiptEntry::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return DocumentFrame::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == TxAgentCode) {
        // Any key in the code box resets the label, even one that leaves the text unchanged and so
        // fires no textChanged.
        LbTotal->setText(QStringLiteral("0.00"));
        if (enter) {
            // An exception must not leave a Qt event handler, and the work behind Enter queries
            // the database.
            plat::guarded([this] { TxAgentCode_Enter(); });
            // Consumed here, because TxAgentCode_Enter() decides itself where the focus goes.
            return true;
        }
        // The daily's caption tells of a refused lock until the next key here.
        if (layout_ == Layout::Daily) setWindowTitle(record_.idleCaption);
    } else if (watched == CbPayType && enter) {
        // The cheque warns of a recent dishonoured cheque again.
        if (layout_ == Layout::Daily && isEntryOpen() && CbPayType->currentIndex() == codes::kPayCheque &&
            !(CbPayType->view() && CbPayType->view()->isVisible()))
            plat::guarded([this] { checkDishonouredCheques(); });
    } else if (watched == TxBankCode && enter) {
        // The bank's name beside the code is filled by the picker, never typed.
        focusBox(TxBankLocation ? static_cast<QWidget*>(TxBankLocation) : CbChequeType);
        return true;
    } else if (watched == TxBankLocation && enter) {
        focusBox(CbChequeType);
        return true;
    } else if (watched == TxAmount && enter) {
        // Only the format is tidied; unreadable text stays for the check at save. The key is not
        // consumed.
        if (auto amount = ReadReceiptAmount(TxAmount->text())) TxAmount->setText(amount->format(2));
    } else if (watched == CbChequeType && enter && CbChequeType->currentIndex() < 0) {
        inform(kNoChequeType);
        // Swallowing the key holds the focus in the box until a cheque type is chosen.
        return true;
    }
    // Enter in the pay type and amount boxes also ends up here: their branches only add an alert
    // or a format, and the frame still handles the key.
    return DocumentFrame::eventFilter(watched, event);
}

frmCirculationReceipt::frmCirculationReceipt() : ReceiptEntry(Layout::Daily, QStringLiteral("frmCirculationReceipt"))
{
    // Called from the final class because virtual calls made during the base constructor do not
    // reach overrides of a derived class.
    loadSelectedRecord();
}

frmCircReceipt::frmCircReceipt() : ReceiptEntry(Layout::Vesper, QStringLiteral("frmCircReceipt"))
{
    // With no key waiting in the context this does nothing, and the screen opens without a record.
    loadSelectedRecord();
}

} // namespace receipts
