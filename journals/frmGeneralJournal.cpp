/*
 * Enters one debit or credit journal against an agent and shows stored ones. The constructor
 * describes boxes, columns and checks to DocumentFrame, and the steps of a save are filled in
 * here: CheckBeforeSave() looks for a used number, ReadInside() reads head and agent afresh,
 * HeaderValues() puts the amount on its side, and AfterSave() adds the row to the journal list.
 * ReadInside() must come before HeaderValues(), which uses the head_ it sets. The head alone
 * decides whether the journal is a debit or a credit; drCr_ and affSec_ follow it.
 */
#include "journals/frmGeneralJournal.h"

#include <QKeyEvent>

#include "agents/agent_picker.h"
#include "common/code_box.h"
#include "common/context.h"
#include "common/numbers.h"
#include "common/rights.h"
#include "journals/frmJournalEntryList.h"
#include "platform/guard.h"
#include "platform/services.h"
#include "platform/text.h"
#include "receipts/receipt_record.h"
#include "common/open_screen.h"

namespace journals {

namespace {

using common::Value;

common::DocumentSpec describe()
{
    common::DocumentSpec s;
    s.screenName = QStringLiteral("frmGeneralJournal");
    s.caption = QStringLiteral("Journal");
    s.title = QStringLiteral("Journal Entry");
    s.titleAt = {0, 60, 8400, 400};
    s.widthTwips = 8400;
    s.heightTwips = 5200;
    const int buttons = 4500;
    s.newAt = {120, buttons};
    s.editAt = {1300, buttons};
    s.cancelAt = {2480, buttons};
    s.deleteAt = {3660, buttons};
    s.closeAt = {7140, buttons};
    s.table = QStringLiteral("circ_journalentry");
    s.numberColumn = QStringLiteral("je_code");
    s.seriesPrefix = QStringLiteral("DJOUR_");  // by product: SeriesId()
    s.productColumn = QStringLiteral("je_product_code");
    s.editable = false;
    s.deleteButton = true;  // "Delete - F6", without an action: journals are never cancelled here
    s.msgDuplicate = kCodeExists;
    return s;
}

} // namespace

frmGeneralJournal::frmGeneralJournal() : DocumentFrame(describe())
{
    addLabel(QStringLiteral("Label1"), QStringLiteral("Date"), {120, 700});
    DtJournal = addDateBox(QStringLiteral("DtJournal"), {1800, 670, 1700, 300});
    addLabel(QStringLiteral("Label2"), QStringLiteral("Journal Code"), {4300, 700});
    LbJournal = addLabel(QStringLiteral("LbJournal"), {}, {5800, 670, 2300, 300});
    addLabel(QStringLiteral("Label3"), QStringLiteral("Agent Code"), {120, 1150});
    TxAgentCode = addTextBox(QStringLiteral("TxAgentCode"), {1800, 1120, 1300, 300});
    addLabel(QStringLiteral("Label4"), QStringLiteral("Agent Serial No"), {4300, 1150});
    LbSerialNo = addLabel(QStringLiteral("LbSerialNo"), {}, {5800, 1120, 1700, 300});
    addLabel(QStringLiteral("Label5"), QStringLiteral("Agent Name"), {120, 1600});
    TxAgentName = addTextBox(QStringLiteral("TxAgentName"), {1800, 1570, 6300, 300});
    addLabel(QStringLiteral("Label6"), QStringLiteral("Journal Head"), {120, 2050});
    TxJournalCode = addTextBox(QStringLiteral("TxJournalCode"), {1800, 2020, 1300, 300});
    TxJournalName = addTextBox(QStringLiteral("TxJournalName"), {3200, 2020, 4900, 300});
    addLabel(QStringLiteral("Label7"), QStringLiteral("Amount"), {120, 2500});
    TxAmount = addTextBox(QStringLiteral("TxAmount"), {1800, 2470, 1700, 300});
    TxAmount->setAlignment(Qt::AlignRight);
    addLabel(QStringLiteral("Label8"), QStringLiteral("Voucher No"), {4300, 2500});
    TxVoucherNo = addTextBox(QStringLiteral("TxVoucherNo"), {5800, 2470, 2300, 300});
    addLabel(QStringLiteral("Label9"), QStringLiteral("Narration"), {120, 2950});
    TxNarration = addTextBox(QStringLiteral("TxNarration"), {1800, 2920, 6300, 300});

    // Agents of the current product and scheme, by code; a typed code is looked up.
    agents::AgentPick pick;
    pick.scheme = [] { return mdlSotrava::ctx().CurrentSchemeCode; };
    pick.schemeRequired = true;
    pick.hideFlagged = true;
    common::CodeBoxSpec agent = agents::AgentCodeBox(TxAgentCode, TxAgentName, pick);
    agent.fills = {{LbSerialNo, agents::kPickSerialNo}};
    agent.noCode = {kNoAgentCode};
    agent.noName = {kBadAgent, TxAgentCode};
    Agent = addCodeBox(std::move(agent));

    // The heads the user may post; the picker keeps the agent picker's captions.
    common::CodeBoxSpec head;
    head.box = TxJournalCode;
    head.name = TxJournalName;
    head.picker = {[this] {
                       auto [sql, binds] = HeadQuery(TxJournalCode->text());
                       return PickerQuery{sql, binds};
                   },
                   2, QStringLiteral("Agents"), 5000,
                   {{1000, QStringLiteral("Agent Code")}, {4000, QStringLiteral("Agent Name")}}};
    head.lookup = [](const QString& code) {
        auto [sql, binds] = HeadQuery(code, true);
        return PickerQuery{sql, binds};
    };
    head.noCode = {kNoHead};
    head.noName = {kNoHead, TxJournalCode};
    head.onTaken = [this] { readMarks(); };
    Head = addCodeBox(std::move(head));

    // A box with an empty column name is filled from the LoadHeader() column named after it and
    // has no column of its own to be stored in. The two names come from joins, and HeaderValues()
    // stores the amount as a debit or a credit.
    describeHeader({
        // New shows the series' next number; without a series the label keeps what it showed.
        {LbJournal, QStringLiteral("je_code"), Value::Trimmed, {}, false, false},
        {DtJournal, QStringLiteral("je_date"), Value::Trimmed, {}, false, false},
        {TxAgentCode, QStringLiteral("je_agent_code")},
        {TxAgentName, {}, Value::Trimmed, QStringLiteral("agent_name")},
        {LbSerialNo, QStringLiteral("je_agent_serialno"), Value::Trimmed, {}, false, false},
        {TxJournalCode, QStringLiteral("je_journal_code")},
        {TxJournalName, {}, Value::Trimmed, QStringLiteral("ac_name")},
        {TxAmount, {}, Value::Amount, QStringLiteral("amount")},
        {TxVoucherNo, QStringLiteral("je_voucher_no"), Value::AsTyped},
        {TxNarration, QStringLiteral("je_narration")},
    });
    describeChecks({
        common::DocCheck::of(Agent),
        common::DocCheck::when(
            [this] {
                // The amount as it will be stored, to the paisa.
                const auto a = ReadJournalAmount(TxAmount->text());
                // 0.004 reads as an amount but rounds to 0.00, so it is refused.
                return !a || a->round(2).sign() <= 0;
            },
            kNoAmount, TxAmount),
        common::DocCheck::when(
            [this] {
                // The amount is used untested because the check before this one refuses text that
                // is not an amount; the two must keep this order. The message depends on the
                // amount, so it is shown here and the check's own message stays empty.
                const QString refusal = receipts::AmountRefusal(*ReadJournalAmount(TxAmount->text()));
                if (!refusal.isEmpty()) inform(refusal);
                return !refusal.isEmpty();
            },
            {}, TxAmount),
        common::DocCheck::blank(TxVoucherNo, kNoVoucher),
        common::DocCheck::of(Head),
    });

    Form_Load();
    // After the frame's keys, so that Enter in these boxes is seen here first.
    for (QWidget* w : std::initializer_list<QWidget*>{DtJournal, TxAgentCode, TxJournalCode, TxAmount, TxVoucherNo,
                                                       TxNarration})
        w->installEventFilter(this);

    // A journal code left in the shared context is opened here. It is copied and cleared before
    // loading, so the next opening starts without it. This comes after the header is described and
    // Form_Load() has run, since loading fills the boxes.
    auto& c = mdlSotrava::ctx();
    if (!c.SelectedRecordKey.isEmpty()) {
        const QString key = c.SelectedRecordKey;
        c.SelectedRecordKey.clear();
        loadRecord(key);
    }
}

// A series belongs to a product and a unit. A product without a prefix must give an empty string,
// not the unit code alone, because CheckBeforeSave() tells by it that no journal can be numbered.
QString frmGeneralJournal::SeriesId() const
{
    const QString prefix = JournalSeriesPrefix(mdlSotrava::ctx().CurrentProductCode);
    return prefix.isEmpty() ? QString() : prefix + mdlSotrava::ctx().CurrentUnitCode;
}

// Starts a new entry for a given day. An entry already open would have its date changed, so it is
// left alone, and false tells the caller that nothing was started.
bool frmGeneralJournal::SetForm(const QDate& day)
{
    if (isEntryOpen()) {
        inform(kEntryOpen);
        focusBox(CmNew);
        return false;
    }
    DtJournal->setDate(day);
    CmNew_Click();
    return true;
}

// Sets the marks from the head in the box, with drCr_ at 1 for a credit head and 0 otherwise.
// HeaderValues() does not use them: what is stored comes from the head_ read in ReadInside().
void frmGeneralJournal::readMarks()
{
    // The marks keep their values while the box names no head.
    if (const auto h = ReadHead(db(), TxJournalCode->text())) {
        drCr_ = h->credit ? 1 : 0;
        affSec_ = h->affSec;
    }
}

bool frmGeneralJournal::CheckBeforeSave()
{
    // A product without a journal series stores no journal (none without a number).
    if (SeriesId().isEmpty()) {
        inform(description().msgNoNumber);
        return false;
    }
    const auto& c = mdlSotrava::ctx();
    // A number counts as used only when the unit and the date match too.
    const auto found = db().query(
        QStringLiteral("SELECT 1 FROM circ_journalentry WHERE je_code = ? AND unit_code = ? AND je_date = ?"),
        {LbJournal->text().trimmed(), c.CurrentUnitCode, plat::dbDate(DtJournal->date())});
    if (found.empty()) return true;
    inform(kCodeExists);
    // Another workstation used the number shown: the series' next one is shown now, so
    // that the journal can be saved under it.
    const auto next = mdlSotrava::GetNumberSetup(SeriesId(), db());
    // The save still stops after this, so the user sees the new number before it is used. An empty
    // value leaves the label as it was.
    if (!next.value.isEmpty()) LbJournal->setText(next.value);
    focusBox(TxJournalCode);
    return false;
}

// Reads through the connection handed in by the save. Each refusal is thrown as SaveRefused,
// carrying the message and the control it concerns.
void frmGeneralJournal::ReadInside(const plat::Db& db)
{
    // A day closed meanwhile (a finalisation, a bill run on another workstation) takes
    // no journal: the bill of its period would never show it.
    const auto& c = mdlSotrava::ctx();
    if (IsClosedJournalDay(db, c.CurrentUnitCode, c.CurrentProductCode, DtJournal->date()))
        throw common::SaveRefused{kJournalDayClosed, CmNew};

    // What was picked may be stale: the head and the agent are read again, so the side
    // follows the head code and the serial number the agent code the journal carries.
    head_ = ReadHead(db, TxJournalCode->text());
    if (!head_) throw common::SaveRefused{kNoHead, TxJournalCode};
    if (!MayPostHead(head_->code)) throw common::SaveRefused{mdlSotrava::kNotPermitted, TxJournalCode};
    drCr_ = head_->credit ? 1 : 0;
    affSec_ = head_->affSec;

    // These settings repeat the constructor's pick. They must stay alike, or an agent the picker
    // offers could be refused at saving.
    agents::AgentPick pick;
    pick.scheme = [] { return mdlSotrava::ctx().CurrentSchemeCode; };
    pick.schemeRequired = true;
    pick.hideFlagged = true;
    const PickerQuery q = agents::AgentCodeQuery(TxAgentCode->text(), pick);
    const auto rows = db.query(q.sql, q.binds);
    if (rows.empty()) throw common::SaveRefused{kBadAgent, TxAgentCode};
    // The serial number goes through the label because describeHeader() ties je_agent_serialno to
    // it. kPickSerialNo counts from 1 and the row's cells from 0, hence the one less.
    LbSerialNo->setText(rows[0].text(agents::kPickSerialNo - 1).trimmed());
}

void frmGeneralJournal::HeaderValues(plat::ColumnValues& v, bool)
{
    // head_ is used untested, relying on ReadInside() having set it. The rounding is the same as
    // in the amount check, so an amount that passed there cannot become zero here.
    const JournalSides sides = SidesOf(*head_, ReadJournalAmount(TxAmount->text()).value_or(plat::Decimal()).round(2));
    v.add(QStringLiteral("je_debit_amt"), sides.debit);
    v.add(QStringLiteral("je_credit_amt"), sides.credit);
    v.add(QStringLiteral("je_aff_sec"), head_->affSec);
}

void frmGeneralJournal::AfterSave(const QString&)
{
    // The box is rewritten first because the list row reads its amount from it: 12.5 typed becomes
    // 12.50.
    if (auto amount = ReadJournalAmount(TxAmount->text())) TxAmount->setText(amount->format(2));
    AppendToJournalList();
}

void frmGeneralJournal::AppendToJournalList()
{
    // The list is opened again when it was closed, to take the row.
    if (!list_) list_ = common::OpenScreen<frmJournalEntryList>(QStringLiteral("frmJournalEntryList"));
    // The journal is already saved by now, so a list that does not open only goes without the row.
    if (!list_) return;
    const plat::Decimal amount = ReadJournalAmount(TxAmount->text()).value_or(plat::Decimal());
    list_->AppendJournal({LbJournal->text().trimmed(), TxAgentCode->text().trimmed(), TxAgentName->text().trimmed(),
                          TxJournalName->text().trimmed(), TxVoucherNo->text(), amount, drCr_ != 0});
}

// The amount is whichever side is filled: a debit of NULL or 0 with a credit of 250.00 gives
// 250.00. Both joins are inner, so a journal whose agent or head is gone returns no row. The
// head's marks come along for AfterLoad(), and agent_name, ac_name and amount are the names
// describeHeader() expects.
plat::Rows frmGeneralJournal::LoadHeader(const QString& key)
{
    return db().query(
        QStringLiteral("SELECT j.*, m.agent_name, h.ac_name, h.ac_dr_cr, h.ac_aff_sec, "
                       "CASE WHEN IFNULL(j.je_debit_amt, 0) <> 0 THEN j.je_debit_amt ELSE j.je_credit_amt END AS amount "
                       "FROM circ_journalentry j JOIN circ_agentmaster m ON m.agent_serialno = j.je_agent_serialno "
                       "JOIN accountheads h ON h.ac_code = j.je_journal_code "
                       "WHERE j.je_code = ? AND j.unit_code = ? LIMIT 1"),
        {key, mdlSotrava::ctx().CurrentUnitCode});
}

// The marks come from the head as it is now, not from the je_aff_sec stored with the journal.
void frmGeneralJournal::AfterLoad(const plat::Row& row)
{
    drCr_ = row.toInt(QStringLiteral("ac_dr_cr")) != 0 ? 1 : 0;
    affSec_ = row.toInt(QStringLiteral("ac_aff_sec"));
}

bool frmGeneralJournal::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return DocumentFrame::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // This runs before the key changes the box, so it reads the text as it stood. F1 is left out
    // because a head taken from the picker calls readMarks() through onTaken.
    if (watched == TxJournalCode && key != Qt::Key_F1) plat::guarded([this] { readMarks(); });
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return DocumentFrame::eventFilter(watched, event);
    // Enter moves on only once the box holds what the next step needs.
    QWidget* next = nullptr;
    if (watched == DtJournal)
        next = TxAgentCode;
    else if (watched == TxAgentCode)
        next = TxAgentCode->text().trimmed().isEmpty() ? nullptr : static_cast<QWidget*>(TxJournalCode);
    else if (watched == TxJournalCode)
        next = TxAmount;
    else if (watched == TxAmount) {
        const auto a = ReadJournalAmount(TxAmount->text());
        // An amount other than zero lets Enter through, even a negative one; the checks at saving
        // are stricter.
        next = a && !a->isZero() ? TxVoucherNo : nullptr;
    } else if (watched == TxVoucherNo)
        next = TxVoucherNo->text().trimmed().isEmpty() ? nullptr : static_cast<QWidget*>(TxNarration);
    else if (watched == TxNarration)
        next = CmNew;
    else
        return DocumentFrame::eventFilter(watched, event);
    // With no next box the focus stays put. The key is still taken, so the frame and the code
    // boxes do not act on an Enter that was held back.
    if (next) focusBox(next);
    return true;
}

} // namespace journals
