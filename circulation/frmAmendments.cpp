/*
 * Records a change in the copies an agent receives under a scheme from a given day, with one
 * amendment per agent, scheme and day. Choosing scheme, agent and date leads to AgentLookUp, which
 * shows either that day's amendment or the agent's current copies; Plus and Minus then give the
 * new number. A save passes through CheckBeforeSave, ReadInside, StoreIntoExisting, AfterWrite and
 * AfterSave, which share outcome_ and removeAsked_, so the first must set them before the others
 * run. A new entry for a day that has an amendment already changes or removes that one, and the
 * agent's own copies are brought into line after each write.
 */
#include "circulation/frmAmendments.h"

#include <QGroupBox>

#include "agents/agent_picker.h"
#include "circulation/amendments.h"
#include "circulation/frmAmentmendList.h"
#include "masters/scheme_pick.h"
#include "common/audit.h"
#include "common/code_box.h"
#include "common/context.h"
#include "common/enter_order.h"
#include "common/keyfilters.h"
#include "common/lookups.h"
#include "common/numbers.h"
#include "platform/guard.h"
#include "platform/messages.h"
#include "platform/text.h"

namespace {
common::DocumentSpec describe()
{
    common::DocumentSpec s;
    s.screenName = QStringLiteral("frmAmendments");
    s.caption = QStringLiteral("Amendments");
    s.title = QStringLiteral("Amendments");
    s.titleAt = {0, 60, 8400, 345};
    s.widthTwips = 8400;
    s.heightTwips = 5800;
    s.escCloses = true;
    // F2/F5 New or Save, F3 Edit, F8 Cancel and F9 Close as on every entry screen, each
    // only while its button is enabled: an amendment being typed is never dropped by F9.
    s.keysFollowButtons = true;
    s.newAt = {600, 5100, 1500};
    s.editAt = {2250, 5100, 1500};
    s.cancelAt = {3900, 5100, 1500};
    s.closeAt = {5550, 5100, 1500};
    s.table = QStringLiteral("amendment");
    s.numberColumn = QStringLiteral("amendment_code");
    s.productColumn = QStringLiteral("amendment_product_code");
    s.editable = true;
    return s;
}

QString weekday(const QDate& d) { return plat::formatDate(d, QStringLiteral("dddd")); }
} // namespace

frmAmendments::frmAmendments(QWidget* parent) : DocumentFrame(describe(), parent)
{
    addLabel(QStringLiteral("Label1"), QStringLiteral("Date"), {300, 660});
    DtAmendments = addDateBox(QStringLiteral("DtAmendments"), {1800, 620, 1500, 315});
    LbDate = addLabel(QStringLiteral("LbDate"), {}, {3450, 660, 1500, 285});
    addLabel(QStringLiteral("Label2"), QStringLiteral("Amendment Code"), {5000, 660});
    LbAmendmentCode = addLabel(QStringLiteral("LbAmendmentCode"), {}, {6350, 660, 1900, 285});

    addLabel(QStringLiteral("Label3"), QStringLiteral("Scheme"), {300, 1110});
    TxScheme = addTextBox(QStringLiteral("TxScheme"), {1800, 1070, 1500, 315});
    TxSchemeName = addTextBox(QStringLiteral("TxSchemeName"), {3400, 1070, 4850, 315});

    addLabel(QStringLiteral("Label4"), QStringLiteral("Agent Code"), {300, 1560});
    TxAgentCode = addTextBox(QStringLiteral("TxAgentCode"), {1800, 1520, 1500, 315});
    addLabel(QStringLiteral("Label5"), QStringLiteral("Agent Serialno"), {5000, 1560});
    LbSerialNo = addLabel(QStringLiteral("LbSerialNo"), {}, {6350, 1560, 1900, 285});
    addLabel(QStringLiteral("Label6"), QStringLiteral("Name"), {300, 2010});
    TxAgentName = addTextBox(QStringLiteral("TxAgentName"), {1800, 1970, 6450, 315});
    addLabel(QStringLiteral("Label7"), QStringLiteral("Location"), {300, 2460});
    TxLocation = addTextBox(QStringLiteral("TxLocation"), {1800, 2420, 6450, 315});

    addLabel(QStringLiteral("Label8"), QStringLiteral("Previous Copies"), {300, 2960});
    LbPrevious = addLabel(QStringLiteral("LbPrevious"), {}, {300, 3260, 1500, 315});
    addLabel(QStringLiteral("Label9"), QStringLiteral("Plus"), {2250, 2960});
    TxPlus = addTextBox(QStringLiteral("TxPlus"), {2250, 3260, 1500, 315});
    addLabel(QStringLiteral("Label10"), QStringLiteral("Minus"), {4200, 2960});
    TxMinus = addTextBox(QStringLiteral("TxMinus"), {4200, 3260, 1500, 315});
    addLabel(QStringLiteral("Label11"), QStringLiteral("Current Copies"), {6150, 2960});
    LbCurrent = addLabel(QStringLiteral("LbCurrent"), {}, {6150, 3260, 1500, 315});
    for (QLabel* l : {LbPrevious, LbCurrent}) {
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    for (QLineEdit* b : {TxPlus, TxMinus}) {
        b->setAlignment(Qt::AlignRight);
        mdlSotrava::InstallDigitsOnlyKeyFilter(b);  // copies are whole numbers
    }

    auto* reverse = new QGroupBox(QStringLiteral("Reverse Amendment"), this);
    reverse->setObjectName(QStringLiteral("FrReverse"));
    reverse->setGeometry(common::px({300, 3800, 7950, 1000}));
    ChReverse = addTick(QStringLiteral("ChReverse"), QStringLiteral("Reverse"), {200, 420, 1300, 285}, reverse);
    addLabel(QStringLiteral("Label12"), QStringLiteral("Reverse Date"), {1800, 450}, reverse);
    DTReverse = addDateBox(QStringLiteral("DTReverse"), {3100, 410, 1500, 315}, reverse);
    LbReverseDate = addLabel(QStringLiteral("LbReverseDate"), {}, {4750, 450, 1500, 285}, reverse);

    common::CodeBoxSpec scheme;
    scheme.box = TxScheme;
    scheme.name = TxSchemeName;
    scheme.picker = masters::SchemePicker(TxScheme);
    scheme.lookup = [](const QString& code) {
        // The product is read when the query is built, not when the screen is, so a lookup uses
        // the product current at that moment.
        return PickerQuery{QStringLiteral("SELECT comb_code, comb_combination FROM schemecombination "
                                          "WHERE comb_product_code = ? AND comb_code = ?"),
                           {mdlSotrava::ctx().CurrentProductCode, code}};
    };
    // The same scheme picked again keeps the agent: its copies are looked up anew.
    scheme.onTaken = [this] {
        if (!TxAgentCode->text().trimmed().isEmpty()) AgentLookUp();
    };
    Scheme = addCodeBox(std::move(scheme));

    // The agents of the chosen scheme, active ones only; nobody before a scheme is chosen.
    agents::AgentPick pick;
    // A function rather than a value, so that the agents offered belong to the scheme in the box
    // at the time of the pick.
    pick.scheme = [this] { return TxScheme->text(); };
    pick.schemeRequired = true;
    pick.activeOnly = true;
    common::CodeBoxSpec agent = agents::AgentCodeBox(TxAgentCode, TxAgentName, pick);
    // The serial number filled in here is what the rest of the screen takes as proof that an agent
    // was chosen: AgentLookUp does nothing without it, and the first save check refuses an empty
    // one.
    agent.fills = {{LbSerialNo, agents::kPickSerialNo}, {TxLocation, agents::kPickLocation}};
    agent.onTaken = [this] { AgentLookUp(); };
    Agent = addCodeBox(std::move(agent));

    // Entries without a column of their own show joined names from LoadHeader. The reverse tick
    // and date belong to no column of this table; AfterWrite stores them in rev_amendment. The
    // order matters to whatever fills the fields in turn: a changed scheme clears the agent, a
    // changed agent clears the copies, and Minus is capped by Previous Copies, so each must be set
    // before what depends on it.
    describeHeader({
        {DtAmendments, QStringLiteral("amendment_date"), common::Value::Date, {}, false, false},
        {LbAmendmentCode, QStringLiteral("amendment_code"), common::Value::Trimmed, {}, false},
        {TxScheme, QStringLiteral("amendment_scheme_code"), common::Value::Trimmed, {}, true, false, false},
        {TxSchemeName, {}, common::Value::Trimmed, QStringLiteral("comb_combination"), true, false},
        {TxAgentCode, QStringLiteral("amendment_agent_code")},
        {TxAgentName, {}, common::Value::Trimmed, QStringLiteral("agent_name")},
        {TxLocation, {}, common::Value::Trimmed, QStringLiteral("agent_location")},
        {LbSerialNo, QStringLiteral("amendment_agent_serialno"), common::Value::Trimmed, {}, false},
        {LbPrevious, QStringLiteral("amendment_previous_copies"), common::Value::Number, {}, false},
        {TxPlus, QStringLiteral("amendment_plus"), common::Value::Number},
        {TxMinus, QStringLiteral("amendment_minus"), common::Value::Number},
        {LbCurrent, QStringLiteral("amendment_total"), common::Value::Number, {}, false},
        {ChReverse, {}, common::Value::Trimmed, QStringLiteral("-"), true, false},
        {DTReverse, {}, common::Value::Trimmed, QStringLiteral("-"), true, false},
    });
    // Plus 10 with Minus 5 is refused, as an amendment goes one way only. The check below zero is
    // needed despite the cap on Minus, because the cap acts only when Minus itself changes: Minus
    // 40 entered against 50 copies gives -10 if a new date then brings 30 previous copies.
    describeChecks({
        common::DocCheck::when([this] { return LbSerialNo->text().trimmed().isEmpty(); }, kNoAgent, TxAgentCode),
        common::DocCheck::when([this] { return copiesIn(TxPlus) > 0 && copiesIn(TxMinus) > 0; }, kBothWays, TxPlus),
        common::DocCheck::when([this] { return copiesIn(LbCurrent) < 0; }, kBelowZero, TxMinus),
    });

    // A new scheme needs a new agent.
    plat::onSignal(TxScheme, &QLineEdit::textChanged, this, [this] { TxAgentCode->clear(); });
    // The figures belong to one agent, so any change of the code, even one typed character, throws
    // them away until AgentLookUp fills them again.
    plat::onSignal(TxAgentCode, &QLineEdit::textChanged, this, [this] {
        LbPrevious->clear();
        LbCurrent->clear();
        TxPlus->setText(QStringLiteral("0"));
        TxMinus->setText(QStringLiteral("0"));
    });
    plat::onSignal(TxPlus, &QLineEdit::textChanged, this, [this] { ShowCurrent(); });
    // Minus cannot exceed the previous copies: with 50 copies a typed 60 becomes 50, selected for
    // retyping. Setting the text calls this handler once more, and that call ends there because 50
    // is not above 50.
    plat::onSignal(TxMinus, &QLineEdit::textChanged, this, [this] {
        const long long previous = copiesIn(LbPrevious);
        if (copiesIn(TxMinus) > previous) {
            TxMinus->setText(QString::number(previous));
            TxMinus->selectAll();
        }
        ShowCurrent();
    });
    plat::onSignal(DtAmendments, &QDateEdit::dateChanged, this, [this] {
        LbDate->setText(weekday(DtAmendments->date()));
        // The copies shown belong to the date: a new entry looks the agent up again.
        if (isEntryOpen() && !EditMode && !LbSerialNo->text().trimmed().isEmpty()) AgentLookUp();
    });
    plat::onSignal(DTReverse, &QDateEdit::dateChanged, this,
                   [this] { LbReverseDate->setText(weekday(DTReverse->date())); });
    // Set by hand, because dateChanged is emitted only when the date changes and the captions
    // would otherwise stay blank for the first date.
    LbDate->setText(weekday(DtAmendments->date()));
    LbReverseDate->setText(weekday(DTReverse->date()));
    Form_Load();

    // Enter: the date (while an entry is open) and the scheme (once it holds a code)
    // to the agent, the agent (once it holds a code) to the location, then Plus, Minus
    // and Save; Plus and Minus show the number read from them as they are left.
    auto* enter = new common::EnterOrder(this);
    auto when = [](bool go, QWidget* to) { return go ? to : nullptr; };
    enter->add(DtAmendments, [this, when] { return when(isEntryOpen(), TxAgentCode); });
    enter->add(TxScheme, [this, when] { return when(!TxScheme->text().trimmed().isEmpty(), TxAgentCode); });
    enter->add(TxAgentCode, [this, when] { return when(!TxAgentCode->text().trimmed().isEmpty(), TxLocation); });
    enter->add(TxLocation, TxPlus);
    enter->add(TxPlus, [this]() -> QWidget* {
        TxPlus->setText(QString::number(copiesIn(TxPlus)));
        return TxMinus;
    });
    enter->add(TxMinus, [this]() -> QWidget* {
        TxMinus->setText(QString::number(copiesIn(TxMinus)));
        return CmNew;
    });
}

QString frmAmendments::product() const { return mdlSotrava::ctx().CurrentProductCode; }

// The figures sit partly in text boxes and partly in labels, so both kinds are accepted and read
// in the same way.
long long frmAmendments::copiesIn(const QWidget* w) const
{
    QString text;
    if (auto* e = qobject_cast<const QLineEdit*>(w)) text = e->text();
    if (auto* l = qobject_cast<const QLabel*>(w)) text = l->text();
    return plat::leadingNumber(text).toLongLong();
}

// With 100 previous copies, Plus 20 and Minus 0 this shows 120. The result is not limited here; a
// negative one is shown as it is and refused when saving.
void frmAmendments::ShowCurrent()
{
    LbCurrent->setText(QString::number(copiesIn(LbPrevious) + copiesIn(TxPlus) - copiesIn(TxMinus)));
}

// The pointer is only kept, not owned. The list must outlive its use here or be reset to null,
// which AfterSave allows for.
void frmAmendments::setAmendmentList(frmAmentmendList* list) { list_ = list; }

QString frmAmendments::SeriesId() const { return circulation::AmendmentSeriesId(product()); }

// Both dates are set before the entry is opened. CmNew serves for New and for Save, so this is
// meant to be called while no entry is open.
void frmAmendments::SetForm(const QDate& day)
{
    DtAmendments->setDate(day);
    DTReverse->setDate(day);
    show();
    CmNew_Click();
}

// Fills the figures for the agent, scheme and date on the screen. An amendment found for the day
// brings its own previous copies, not the agent's present ones: if 100 copies were raised by 20
// that day, it shows 100, 20 and 120, and correcting Plus to 30 gives 130 instead of 150.
void frmAmendments::AgentLookUp()
{
    const QString serial = LbSerialNo->text().trimmed();
    if (serial.isEmpty()) return;
    const bool fresh = isEntryOpen() && !EditMode;
    if (fresh) {
        // The number another workstation may have taken meanwhile is not shown.
        const QString series = SeriesId();
        if (!series.isEmpty())
            LbAmendmentCode->setText(mdlSotrava::ShowIfMissing(mdlSotrava::GetNumberSetup(series, db())));
    }
    const circulation::AgentScheme a{serial, TxScheme->text().trimmed()};
    if (const auto found = circulation::DayAmendment(db(), product(), a, DtAmendments->date())) {
        // Previous goes in before Minus, since the handler of Minus cuts it down to the previous
        // copies shown at that moment.
        LbPrevious->setText(QString::number(found->previous));
        TxPlus->setText(QString::number(found->plus));
        TxMinus->setText(QString::number(found->minus));
        // While an amendment is edited its own code stays: the edit addresses it alone.
        if (fresh) LbAmendmentCode->setText(found->code);
    } else {
        // An agent without a current number of copies starts from 0. Plus and Minus keep what is
        // typed, so a changed date does not lose the entry.
        LbPrevious->setText(QString::number(circulation::CurrentCopies(db(), product(), a).value_or(0)));
    }
    ShowCurrent();
}

// ------------------------------------------------------------------ Save

bool frmAmendments::CheckBeforeSave()
{
    // Both members are set anew for each save, as a refused one may have left them changed.
    // StoreIntoExisting later turns Inserted into Changed or Removed when the day has an amendment
    // already.
    outcome_ = EditMode ? Outcome::Edited : Outcome::Inserted;
    removeAsked_ = false;
    // With copies in either box there is nothing to ask; the questions below concern a save with
    // both at 0.
    if (copiesIn(TxPlus) != 0 || copiesIn(TxMinus) != 0) return true;
    const circulation::AgentScheme a{LbSerialNo->text().trimmed(), TxScheme->text().trimmed()};
    if (!EditMode && circulation::DayAmendment(db(), product(), a, DtAmendments->date())) {
        // Zero copies on a day that has the agent's amendment remove it: asked first.
        const QString question = kNoCopies + QStringLiteral("\r\n") +
                                 QStringLiteral("Plus and Minus are both 0: the amendment of %1 on %2 will be "
                                                "removed. Remove it?")
                                     .arg(TxAgentCode->text().trimmed(), plat::shortDate(DtAmendments->date()));
        if (plat::MsgBox(question, plat::Buttons::YesNo, plat::Icon::Question, plat::kQuestionTitle) !=
            plat::Answer::Yes)
            return false;
        // Remembers the consent for the later steps: ReadInside checks that it still fits what is
        // stored, and StoreIntoExisting deletes only when it is set.
        removeAsked_ = true;
        return true;
    }
    // Only a notice: an edit, or a new entry on a day without an amendment, is saved with 0 copies
    // all the same.
    inform(kNoCopies);
    return true;
}

void frmAmendments::ReadInside(const plat::Db& db)
{
    // Everything the screen assumed is checked again here against the stored rows, and a mismatch
    // is thrown as SaveRefused, in most cases with the control to return to. The day comes first,
    // because a closed day rules out new entries and edits alike.
    const QDate day = DtAmendments->date();
    const QString closed = circulation::AmendmentDayRefusal(db, product(), day, true);
    if (!closed.isEmpty()) throw common::SaveRefused{closed, DtAmendments};
    const circulation::AgentScheme a{LbSerialNo->text().trimmed(), TxScheme->text().trimmed()};

    if (EditMode) {
        // FOR UPDATE locks the row until the transaction ends, so the values compared here cannot
        // change before the edit is written.
        const plat::Rows stored = db.query(
            QStringLiteral("SELECT amendment_scheme_code, amendment_date, amendment_agent_serialno, "
                           "amendment_agent_code, amendment_previous_copies FROM amendment WHERE unit_code = ? "
                           "AND amendment_product_code = ? AND amendment_code = ? FOR UPDATE"),
            {mdlSotrava::ctx().CurrentUnitCode, product(), loadedKey()});
        // No row means the amendment has gone since it was loaded, so there is nothing left to
        // edit.
        if (stored.empty()) throw common::SaveRefused{spec_.msgNotUpdated};
        // An edit may move the amendment to another day or agent, but not to another scheme. Only
        // a difference in letter case is let through.
        if (stored[0].text(0).trimmed().compare(a.schemeCode, Qt::CaseInsensitive) != 0)
            throw common::SaveRefused{kSchemeChanged, TxScheme};
        // Moving an amendment out of a closed day would change that day too.
        const QString storedClosed = circulation::AmendmentDayRefusal(db, product(), stored[0].date(1), true);
        if (!storedClosed.isEmpty()) throw common::SaveRefused{storedClosed, DtAmendments};
        // Kept for AfterWrite: by then the row holds the new agent, and the first agent, whose
        // copies may have to be put back, could no longer be read from it.
        storedScheme_ = stored[0].text(0).trimmed();
        storedSerial_ = stored[0].text(2).trimmed();
        storedAgentCode_ = stored[0].text(3).trimmed();
        storedPrevious_ = stored[0].toLong(4);
        // Keeps to one amendment per agent, scheme and day when an edit changes the agent or the
        // date. The amendment's own code is left out, or every edit would collide with itself.
        const plat::Rows other = db.query(
            QStringLiteral("SELECT 1 FROM amendment WHERE unit_code = ? AND amendment_product_code = ? "
                           "AND amendment_agent_code = ? AND amendment_scheme_code = ? AND amendment_date = ? "
                           "AND amendment_code <> ? LIMIT 1"),
            {mdlSotrava::ctx().CurrentUnitCode, product(), TxAgentCode->text().trimmed(), a.schemeCode,
             plat::dbDate(day), loadedKey()});
        if (!other.empty()) throw common::SaveRefused{kAlreadyAmended};
        return;
    }
    // The copies shown must still be the agent's: another amendment saved since the
    // agent was taken (here or on another workstation) would be undone by this one.
    const auto found = circulation::DayAmendment(db, product(), a, day, true);
    // The same source that AgentLookUp showed: the previous copies of the day's amendment or,
    // without one, the agent's current copies.
    const long long before = found ? found->previous : circulation::CurrentCopies(db, product(), a, true).value_or(0);
    const bool zero = copiesIn(TxPlus) == 0 && copiesIn(TxMinus) == 0;
    // Refused in three cases: the copies differ (100 on the screen, 120 stored by now); both boxes
    // are 0 and an amendment has appeared whose removal nobody agreed to; or the removal was
    // agreed to and the amendment is no longer there.
    if (before != copiesIn(LbPrevious) || (found && zero && !removeAsked_) || (!found && removeAsked_))
        throw common::SaveRefused{kCopiesChanged, TxAgentCode};
}

std::optional<QString> frmAmendments::StoreIntoExisting(const plat::Db& db)
{
    // Returns the code of the day's amendment when the entry was written into it, or nothing when
    // there is none, in which case a new row with a new number is needed.
    const circulation::AgentScheme a{LbSerialNo->text().trimmed(), TxScheme->text().trimmed()};
    const QDate day = DtAmendments->date();
    const auto found = circulation::DayAmendment(db, product(), a, day, true);
    if (!found) {
        // A number series is needed only for a new row; an existing amendment keeps its code.
        if (SeriesId().isEmpty()) throw common::SaveRefused{kNoSeries};
        return std::nullopt;
    }
    // The change and the removal address one row: the agent's amendment of that day
    // with the saving user's use flag.
    const QString where = QStringLiteral(
        "unit_code = ? AND amendment_product_code = ? AND amendment_agent_code = ? AND amendment_agent_serialno = ? "
        "AND amendment_scheme_code = ? AND amendment_code = ? AND amendment_date = ? AND amendment_use_flag = ?");
    // The use flag is 1 or 0 by the type of the current user. An amendment entered under the other
    // flag does not match, so the update below finds no row and the save is refused.
    const QVariantList binds{mdlSotrava::ctx().CurrentUnitCode, product(), TxAgentCode->text().trimmed(),
                             a.serialNo, a.schemeCode, found->code, plat::dbDate(day),
                             mdlSotrava::ctx().CurrentUserType ? 1 : 0};
    plat::ColumnValues v;
    v.add(QStringLiteral("amendment_previous_copies"), copiesIn(LbPrevious));
    v.add(QStringLiteral("amendment_plus"), copiesIn(TxPlus));
    v.add(QStringLiteral("amendment_minus"), copiesIn(TxMinus));
    v.add(QStringLiteral("amendment_total"), copiesIn(LbCurrent));
    common::addModified(v);
    if (db.update(QStringLiteral("amendment"), v, where, binds) == 0)
        throw common::SaveRefused{kOtherUsersAmendment, TxAgentCode};
    outcome_ = Outcome::Changed;
    // A removal updates the row first as well: that update has shown that the row exists under
    // this user's flag. The columns it sets are not part of the condition, so the DELETE finds the
    // same row.
    if (removeAsked_) {
        db.exec(QStringLiteral("DELETE FROM amendment WHERE ") + where, binds);
        outcome_ = Outcome::Removed;
    }
    return found->code;
}

void frmAmendments::HeaderValues(plat::ColumnValues& v, bool insert)
{
    // Written at insert only, so a later edit leaves the flag of the user who entered the
    // amendment.
    if (insert) v.add(QStringLiteral("amendment_use_flag"), mdlSotrava::ctx().CurrentUserType ? 1 : 0);
}

void frmAmendments::AfterWrite(const plat::Db& db, const QString& number)
{
    // Runs once the amendment row has been written or deleted, as the agent's copies are worked
    // out from the amendments then stored. For a removal LbCurrent is the right fallback: Plus and
    // Minus are 0, so it equals the previous copies, for example 100 + 0 - 0 = 100.
    const auto& c = mdlSotrava::ctx();
    const circulation::AgentScheme a{LbSerialNo->text().trimmed(), TxScheme->text().trimmed()};
    // A reversal is recorded for a new or changed amendment only. It carries the amendment's code
    // and the same figures, Plus and Minus not swapped, and differs by its date, the reverse date.
    if (outcome_ != Outcome::Edited && outcome_ != Outcome::Removed && ChReverse->isChecked()) {
        plat::ColumnValues r;
        r.add(QStringLiteral("unit_code"), c.CurrentUnitCode);
        r.add(QStringLiteral("amendment_code"), number);
        r.add(QStringLiteral("amendment_product_code"), product());
        r.add(QStringLiteral("amendment_agent_code"), TxAgentCode->text().trimmed());
        r.add(QStringLiteral("amendment_agent_serialno"), a.serialNo);
        r.add(QStringLiteral("amendment_scheme_code"), a.schemeCode);
        r.add(QStringLiteral("amendment_date"), plat::dbDate(DTReverse->date()));
        r.add(QStringLiteral("amendment_previous_copies"), copiesIn(LbPrevious));
        r.add(QStringLiteral("amendment_plus"), copiesIn(TxPlus));
        r.add(QStringLiteral("amendment_minus"), copiesIn(TxMinus));
        r.add(QStringLiteral("amendment_total"), copiesIn(LbCurrent));
        common::addCreated(r);
        db.insert(QStringLiteral("rev_amendment"), r);
    }
    // The agent's copies follow its latest amendment by date; without any left (the
    // day's only one removed), the copies it started from.
    if (circulation::FollowLatestAmendment(db, product(), TxAgentCode->text(), a, copiesIn(LbCurrent)) == 0)
        throw common::SaveRefused{kNoAgentRow, TxAgentCode};
    // An edit that moved the amendment to another agent leaves the first agent's copies
    // to its own amendments.
    if (outcome_ == Outcome::Edited && storedSerial_.compare(a.serialNo, Qt::CaseInsensitive) != 0)
        circulation::FollowLatestAmendment(db, product(), storedAgentCode_, {storedSerial_, storedScheme_},
                                           storedPrevious_);
}

void frmAmendments::AfterSave(const QString& number)
{
    if (outcome_ == Outcome::Removed) setLoadedKey({});  // nothing stored under it any more
    // The list is told of new, changed and removed amendments, not of edits. Without a list, when
    // the screen was opened on its own, there is nobody to tell.
    if (outcome_ == Outcome::Edited || !list_) return;
    // The row goes over as the texts on the screen, with the code last; the flag after it says
    // whether the amendment was removed.
    list_->ShowSavedAmendment({TxAgentCode->text().trimmed(), TxAgentName->text().trimmed(),
                               TxSchemeName->text().trimmed(), LbPrevious->text().trimmed(), TxPlus->text().trimmed(),
                               TxMinus->text().trimmed(), LbCurrent->text().trimmed(), number},
                              outcome_ == Outcome::Removed);
}

// ------------------------------------------------------------------ Load

plat::Rows frmAmendments::LoadHeader(const QString& key)
{
    const auto& c = mdlSotrava::ctx();
    // The left joins keep an amendment loadable when its scheme or agent row is missing; the names
    // are then empty.
    return db().query(
        QStringLiteral("SELECT a.*, s.comb_combination, m.agent_name, m.agent_location FROM amendment a "
                       "LEFT JOIN schemecombination s ON s.comb_code = a.amendment_scheme_code "
                       "LEFT JOIN circ_agentmaster m ON m.unit_code = a.unit_code "
                       "AND m.agent_serialno = a.amendment_agent_serialno "
                       "WHERE a.amendment_code = ? AND a.unit_code = ? AND a.amendment_product_code = ?"),
        {key, c.CurrentUnitCode, c.CurrentProductCode});
}

void frmAmendments::AfterLoad(const plat::Row&)
{
    // Set by hand again: a loaded date equal to the one already shown emits no dateChanged.
    LbDate->setText(weekday(DtAmendments->date()));
}
