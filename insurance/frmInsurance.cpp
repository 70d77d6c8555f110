/*
 * Runs the entry screen for an insurance enrolment on top of DocumentFrame, to which the
 * constructor describes the tables, the header boxes and the checks. Show() writes an Enrolment
 * into the controls and Shown() reads one out of them, so loading, clearing, printing and saving
 * all pass through that struct. For a save, ReadInside() has to run before HeaderValues() and
 * LineValues(), because it fills the saving_ that both read. Persons stands for the grid's
 * contents, editor_ for the editing of its cells, and the loaded key decides whether Edit and
 * Print have a stored enrolment to work on.
 */
#include "insurance/frmInsurance.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QGroupBox>
#include <QKeyEvent>
#include <algorithm>

#include "agents/agent_picker.h"
#include "common/code_box.h"
#include "common/context.h"
#include "common/picker_key.h"
#include "common/enter_order.h"
#include "common/keyfilters.h"
#include "insurance/enrolment_print.h"
#include "insurance/persons_editor.h"
#include "platform/flex_grid.h"
#include "platform/guard.h"
#include "platform/messages.h"
#include "platform/text.h"

namespace insurance {

namespace {

using common::DocCheck;

/// The days from the first to the last day of cover.
constexpr int kCoverDays = 364;

common::DocumentSpec describe()
{
    common::DocumentSpec s;
    s.screenName = QStringLiteral("frmInsurance");
    s.caption = QStringLiteral("Insurance");
    s.widthTwips = 12300;
    s.heightTwips = 8400;
    s.escCloses = true;
    // The common top of the button row, in twips. The Print button, which buildControls() adds
    // itself, repeats this number and has to move with it; the buttons stand 1200 apart from 120
    // on.
    const int buttons = 7780;
    s.newAt = {1320, buttons};
    s.editAt = {2520, buttons};
    s.closeAt = {3720, buttons};
    s.cancelAt = {4920, buttons};
    s.table = QStringLiteral("insurance");
    s.numberColumn = QStringLiteral("ins_code");
    s.seriesPrefix = QStringLiteral("INS_");
    s.editable = true;
    // The persons' table and the column that ties its rows to ins_code.
    s.lines.table = QStringLiteral("insurancetrans");
    s.lines.numberColumn = QStringLiteral("itrans_ins_code");
    return s;
}

/// The agents the picker lists and a save reads again: the current product and scheme.
agents::AgentPick agentPick()
{
    agents::AgentPick pick;
    // A function and not a value, so that the scheme comes from the login context at the time of
    // the call and not from the time the pick was built.
    pick.scheme = [] { return mdlSotrava::ctx().CurrentSchemeCode; };
    pick.schemeRequired = true;
    pick.orderByName = true;
    pick.caption = QStringLiteral("Circulation Agents");
    pick.widthTwips = 5500;
    return pick;
}

// Qt reports the main Enter key and the one on the number pad as two different keys.
bool isEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

} // namespace

// The order of the steps matters. buildControls() makes the widgets that the code boxes, the
// header list and the checks point to. The editor needs the grid and its box. The opening dates
// come before the record handed over, so that a loaded enrolment's own dates replace them and not
// the other way round.
frmInsurance::frmInsurance() : DocumentFrame(describe())
{
    buildControls();

    // The agent: F1 alone finds it (a typed code is not looked up); the pick fills the
    // code, the name and the serial number, and a change of the code empties them.
    common::CodeBoxSpec agent = agents::AgentCodeBox(TxAgentCode, TxAgentName, agentPick());
    // The serial number travels in a column of width 0: it is there to fill LbSerialNo, while code
    // and name are what the list shows.
    agent.picker.columns = {{1000, QStringLiteral("Agent Code")},
                            {4500, QStringLiteral("Agent Name")},
                            {0, QStringLiteral("Agent Serialno")},
                            {0, {}},
                            {0, {}}};
    agent.lookup = {};
    agent.fills = {{LbSerialNo, agents::kPickSerialNo}};
    Agent = addCodeBox(std::move(agent));
    // textChanged also fires when the program sets a text, so whoever fills the agent's boxes has
    // to write the code first. Clearing the promoter's code here sets off the next handler in
    // turn, which empties the promoter's name.
    plat::onSignal(TxAgentCode, &QLineEdit::textChanged, this, [this] {
        for (QLineEdit* b : {TxAgentLocation, TxAgentPhone, TxPromoterCode, TxAltPromoterCode}) b->clear();
    });
    plat::onSignal(TxPromoterCode, &QLineEdit::textChanged, this, [this] { TxPromoterName->clear(); });

    // The promoter credited with the enrolment: the unit's promoters by name.
    common::CodeBoxSpec alt;
    alt.box = TxAltPromoterCode;
    alt.name = TxAltPromoterName;
    alt.picker = {[] {
                      return PickerQuery{QStringLiteral("SELECT promoter_code, promoter_name FROM fieldpromoter "
                                                        "WHERE unit_code = ? ORDER BY promoter_name, promoter_code"),
                                         {mdlSotrava::ctx().CurrentUnitCode}};
                  },
                  2, QStringLiteral("Field Promoter"), 4000,
                  {{0, QStringLiteral("Promoter Code")}, {4000, QStringLiteral("Promoter Name")}}};
    // Kept as a member because eventFilter() clears the box through it when Delete is pressed.
    AltPromoter = addCodeBox(std::move(alt));

    // The cover runs 364 days from its first day; the To date may then be changed.
    plat::onSignal(DTFrom, &QDateEdit::dateChanged, this, [this] { DTTo->setDate(DTFrom->date().addDays(kCoverDays)); });

    describeHeader({
        {LbInsCode, QStringLiteral("ins_code"), common::Value::Trimmed, {}, false, false},
        {DtIns, {}, common::Value::Trimmed, QStringLiteral("-"), true, false},
        {TxSubName},
        {TxSubAdd1},
        {TxSubAdd2},
        {TxSubAdd3},
        {TxSubPIN},
        {TxSubPhone},
        {TxSubQual},
        {TxSubOccupation},
        {TxSubFamilyNos},
        {TxSubIncome},
        {TxAgentCode},
        {TxAgentName},
        {TxAgentLocation},
        {TxAgentPhone},
        {TxPromoterCode},
        {TxPromoterName},
        {TxAltPromoterCode},
        {TxAltPromoterName},
        {CbType},
        {ChNew},
        {DTFrom},
        {DTTo},
        {TxTotal},
    });
    // A grid check shows its message and puts the editor on the cell it names.
    auto gridCheck = [this](std::function<int()> row, const QString& message, int col) {
        // The condition returns true when the input is at fault. The message is shown inside it,
        // before the editor moves, which is why DocCheck itself gets an empty message and no box.
        return DocCheck::when(
            [this, row, message, col] {
                // Row 0 is the heading, so 0 is free to mean that no row is at fault.
                const int r = row();
                if (r == 0) return false;
                inform(message);
                placeEditorAt(r, col);
                return true;
            },
            {}, nullptr);
    };
    describeChecks({
        DocCheck::when([this] { return TxSubName->text().isEmpty(); }, kNoSubscriber, TxSubName),
        DocCheck::when([this] { return TxSubAdd1->text().isEmpty(); }, kNoAddress, TxSubAdd1),
        DocCheck::when([this] { return TxAgentName->text().isEmpty(); }, kNoAgency, TxAgentCode),
        DocCheck::when([this] { return DTTo->date() < DTFrom->date(); }, kToBeforeFrom, DTTo),
        gridCheck([this] { return Persons.personCount() == 0 ? 1 : 0; }, kNoPersons, kColName),
        DocCheck::when(
            [this] {
                // An age or a premium that is no number the grid takes (pasted in).
                const auto bad = Persons.badNumberCell();
                if (!bad) return false;
                // The column picks the message: a bad age asks for the age, while a bad number in
                // another column asks to check the amount.
                inform(bad->second == kColAge ? kNoAge : kCheckAmount);
                placeEditorAt(bad->first, bad->second);
                return true;
            },
            {}, nullptr),
        DocCheck::when([this] { return plat::leadingNumber(TxTotal->text()).sign() <= 0; }, kNoAmount, nullptr),
        gridCheck([this] { return Persons.zeroAgeRow(); }, kNoAge, kColAge),
        DocCheck::when([this] { return !CheckPremiums(); }, {}, nullptr),
        DocCheck::when(
            [this] {
                const auto stray = Persons.strayPerson();
                if (!stray) return false;
                inform(StrayPersonMessage(stray->first, stray->second));
                // The editor goes to the row without a name and not to the person below it, since
                // that is where the name is missing or the row has to be removed.
                placeEditorAt(stray->first, kColName);
                return true;
            },
            {}, nullptr),
    });

    // editor_ is created further down. SetEntryState() and Show() therefore test it before use,
    // and code that runs from here must not count on it.
    Form_Load();
    // Enter walks the boxes as the subscriber's and the agent's details are taken down;
    // the number of members, the income and the promoter's code are needed to move on.
    auto filled = [](const QLineEdit* b) { return !plat::leadingNumber(b->text()).isZero(); };
    auto* enter = new common::EnterOrder(this);
    enter->chain({TxSubName, TxSubAdd1, TxSubAdd2, TxSubAdd3, TxSubPIN, TxSubPhone, TxSubQual, TxSubOccupation,
                  TxSubFamilyNos});
    // Takes over where the chain ends. An empty box and "0" both read as zero and give no next
    // box, so Enter stays; "4" moves on to the income.
    enter->add(TxSubFamilyNos, [this, filled]() -> QWidget* { return filled(TxSubFamilyNos) ? TxSubIncome : nullptr; });
    enter->add(TxSubIncome, [this, filled]() -> QWidget* { return filled(TxSubIncome) ? TxAgentCode : nullptr; });
    // Runs from the agent's phone straight to the joining type and passes over the promoter boxes.
    // It ends at DTTo, whose Enter key eventFilter() takes to move into the grid.
    enter->chain({TxAgentCode, TxAgentLocation, TxAgentPhone, CbType, ChNew, DTFrom, DTTo});
    enter->add(TxPromoterCode,
               [this]() -> QWidget* { return TxPromoterCode->text().isEmpty() ? nullptr : TxAltPromoterCode; });
    // Leads back into the chain above at the joining type.
    enter->add(TxAltPromoterCode, CbType);
    // After the frame's keys, so that these boxes' keys are seen here first.
    for (QWidget* w : std::initializer_list<QWidget*>{TxAgentCode, TxAltPromoterCode, DTTo}) w->installEventFilter(this);
    editor_ = new PersonsEditor(Persons, GrIns, TxMove, this);
    editor_->inform = [](const QString& text) { inform(text); };
    // The total is added up afresh when the editor reports a change, so it needs no running sum
    // that could drift from the grid.
    editor_->totalChanged = [this] { ComputeTotalAmount(); };
    bindScreenKey(Qt::Key_F7, [this] { CmPrint_Click(); });

    // Opening: today's enrolment, cover from three days on.
    const QDate today = QDate::currentDate();
    DtIns->setDate(today);
    // Opened on 1 June, the screen offers cover from 4 June to 3 June of the next year, provided
    // no 29 February lies between.
    DTFrom->setDate(today.addDays(3));
    // A change of the From date has already moved the To date, but dateChanged does not fire when
    // the box held that date before. Setting it here covers that case.
    DTTo->setDate(DTFrom->date().addDays(kCoverDays));
    CbType->setCurrentIndex(0);

    auto& c = mdlSotrava::ctx();
    if (!c.SelectedRecordKey.isEmpty()) {
        // The key is a message left in the login context by whoever opened the screen. It is
        // copied and emptied before the load, so that the next screen to open does not take it up
        // again, even when this load fails.
        const QString key = c.SelectedRecordKey;
        c.SelectedRecordKey.clear();
        loadRecord(key);
    }
}

// Makes the controls and sets their places in twips; common::px() converts where a geometry is set
// directly. Nothing here reads data, and the constructor connects most of the behaviour
// afterwards.
void frmInsurance::buildControls()
{
    addLabel(QStringLiteral("Label1"), QStringLiteral("Insurance Code"), {240, 150});
    // A label and not a text box, because the code comes from the series or from a stored row and
    // is not typed.
    LbInsCode = addLabel(QStringLiteral("LbInsCode"), {}, {1700, 120, 2400, 300});
    LbInsCode->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    addLabel(QStringLiteral("Label2"), QStringLiteral("Insurance Date"), {8700, 150});
    DtIns = addDateBox(QStringLiteral("DtIns"), {10100, 120, 1900, 300});

    FrSubscriber = new QGroupBox(QStringLiteral("Subscriber's Details"), this);
    FrSubscriber->setObjectName(QStringLiteral("FrSubscriber"));
    FrSubscriber->setGeometry(common::px({120, 540, 6000, 3540}));
    QWidget* s = FrSubscriber;
    // The top of the n-th line in a group box: row(0) is 300 and row(7) is 3030, so the last box
    // of height 300 ends at 3330, inside the frame's 3540. Both groups use it, which keeps their
    // lines level.
    auto row = [](int n) { return 300 + 390 * n; };
    auto label = [this](QWidget* on, const QString& name, const QString& text, int left, int top) {
        addLabel(name, text, {left, top + 30}, on);
    };
    label(s, QStringLiteral("Label3"), QStringLiteral("Name"), 150, row(0));
    TxSubName = addTextBox(QStringLiteral("TxSubName"), {1500, row(0), 4300, 300}, s);
    label(s, QStringLiteral("Label4"), QStringLiteral("Address 1"), 150, row(1));
    TxSubAdd1 = addTextBox(QStringLiteral("TxSubAdd1"), {1500, row(1), 4300, 300}, s);
    label(s, QStringLiteral("Label5"), QStringLiteral("Address 2"), 150, row(2));
    TxSubAdd2 = addTextBox(QStringLiteral("TxSubAdd2"), {1500, row(2), 4300, 300}, s);
    label(s, QStringLiteral("Label6"), QStringLiteral("Address 3"), 150, row(3));
    TxSubAdd3 = addTextBox(QStringLiteral("TxSubAdd3"), {1500, row(3), 4300, 300}, s);
    label(s, QStringLiteral("Label7"), QStringLiteral("PIN"), 150, row(4));
    TxSubPIN = addTextBox(QStringLiteral("TxSubPIN"), {1500, row(4), 1300, 300}, s);
    label(s, QStringLiteral("Label8"), QStringLiteral("Phone"), 3000, row(4));
    TxSubPhone = addTextBox(QStringLiteral("TxSubPhone"), {3700, row(4), 2100, 300}, s);
    label(s, QStringLiteral("Label9"), QStringLiteral("Qualifiaction"), 150, row(5));
    TxSubQual = addTextBox(QStringLiteral("TxSubQual"), {1500, row(5), 4300, 300}, s);
    label(s, QStringLiteral("Label10"), QStringLiteral("Occupation"), 150, row(6));
    TxSubOccupation = addTextBox(QStringLiteral("TxSubOccupation"), {1500, row(6), 4300, 300}, s);
    label(s, QStringLiteral("Label11"), QStringLiteral("No of Members"), 150, row(7));
    TxSubFamilyNos = addTextBox(QStringLiteral("TxSubFamilyNos"), {1500, row(7), 900, 300}, s);
    label(s, QStringLiteral("Label12"), QStringLiteral("Monthly Income"), 2600, row(7));
    TxSubIncome = addTextBox(QStringLiteral("TxSubIncome"), {3900, row(7), 1900, 300}, s);

    FrAgent = new QGroupBox(QStringLiteral("Agent Details"), this);
    FrAgent->setObjectName(QStringLiteral("FrAgent"));
    FrAgent->setGeometry(common::px({6240, 540, 5940, 3540}));
    QWidget* a = FrAgent;
    label(a, QStringLiteral("Label13"), QStringLiteral("Serial No"), 150, row(0));
    // Filled by the agent picker and by a load. It is the key under which the agent is stored, so
    // a save reads it again and does not rely on what stands here.
    LbSerialNo = addLabel(QStringLiteral("LbSerialNo"), {}, {1500, row(0), 2000, 300}, a);
    LbSerialNo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label(a, QStringLiteral("Label14"), QStringLiteral("Name"), 150, row(1));
    TxAgentCode = addTextBox(QStringLiteral("TxAgentCode"), {1500, row(1), 1100, 300}, a);
    TxAgentName = addTextBox(QStringLiteral("TxAgentName"), {2650, row(1), 3100, 300}, a);
    label(a, QStringLiteral("Label15"), QStringLiteral("Location"), 150, row(2));
    TxAgentLocation = addTextBox(QStringLiteral("TxAgentLocation"), {1500, row(2), 4250, 300}, a);
    label(a, QStringLiteral("Label16"), QStringLiteral("Phone"), 150, row(3));
    TxAgentPhone = addTextBox(QStringLiteral("TxAgentPhone"), {1500, row(3), 2200, 300}, a);
    label(a, QStringLiteral("Label17"), QStringLiteral("Promoter"), 150, row(4));
    TxPromoterCode = addTextBox(QStringLiteral("TxPromoterCode"), {1500, row(4), 1100, 300}, a);
    TxPromoterName = addTextBox(QStringLiteral("TxPromoterName"), {2650, row(4), 3100, 300}, a);
    label(a, QStringLiteral("Label18"), QStringLiteral("Alt.Promoter"), 150, row(5));
    TxAltPromoterCode = addTextBox(QStringLiteral("TxAltPromoterCode"), {1500, row(5), 1100, 300}, a);
    TxAltPromoterName = addTextBox(QStringLiteral("TxAltPromoterName"), {2650, row(5), 3100, 300}, a);
    label(a, QStringLiteral("Label19"), QStringLiteral("Joining Type"), 150, row(6));
    CbType = addList(QStringLiteral("CbType"), {1500, row(6), 1800, 300}, kJoinTypes, a);
    ChNew = addTick(QStringLiteral("ChNew"), QStringLiteral("New Subscriber"), {1500, row(7), 2200, 300}, a);

    addLabel(QStringLiteral("Label20"), QStringLiteral("From Date"), {240, 4230});
    DTFrom = addDateBox(QStringLiteral("DTFrom"), {1620, 4200, 1900, 300});
    addLabel(QStringLiteral("Label21"), QStringLiteral("To Date"), {3900, 4230});
    DTTo = addDateBox(QStringLiteral("DTTo"), {4800, 4200, 1900, 300});

    GrIns = new plat::FlexGrid(this);
    GrIns->setObjectName(QStringLiteral("GrIns"));
    GrIns->setGeometry(common::px({120, 4650, 12060, 2550}));
    // The grid's own cell editing is switched off; the cells are edited through the TxMove box
    // that PersonsEditor is given.
    GrIns->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrIns->setCols(kGridCols);
    GrIns->setFixedRows(1);
    GrIns->setRows(kGridRows);
    // A heading that this typeface sets wider than its column gets the room it needs.
    for (int c = 0; c < kGridCols; ++c) {
        const int twips = kGridColumns[c].widthTwips;
        const int heading = GrIns->fontMetrics().horizontalAdvance(QString::fromLatin1(kGridColumns[c].heading)) + 8;
        // Converts at 15 twips to the pixel. A heading 72 pixels wide becomes 80 with its margin,
        // or 1200 twips, and so widens a column of 900. A width of 0 is kept, or a hidden column
        // would appear because of its heading.
        GrIns->setColWidthTwips(c, twips == 0 ? 0 : std::max(twips, heading * 15));
    }
    TxMove = addTextBox(QStringLiteral("TxMove"), {0, 0, 500, 300});

    addLabel(QStringLiteral("Label22"), QStringLiteral("Total Amount"), {8900, 7330});
    TxTotal = addTextBox(QStringLiteral("TxTotal"), {10300, 7300, 1880, 300});
    TxTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Derived from the premiums in the grid, so it is not open to typing. The agent's name below
    // is likewise filled through the picker and serves the agency check.
    TxTotal->setReadOnly(true);
    TxAgentName->setReadOnly(true);

    CmPrint = addButton(QStringLiteral("CmPrint"), QStringLiteral("Print - F7"), {120, 7780, 1125, 405});
    plat::onSignal(CmPrint, &QPushButton::clicked, this, [this] { CmPrint_Click(); });

    // The widths of the columns the boxes are stored in.
    for (QLineEdit* b : {TxSubName, TxSubAdd1, TxSubAdd2, TxSubAdd3, TxSubQual, TxSubOccupation, TxAgentLocation})
        b->setMaxLength(100);
    for (QLineEdit* b : {TxSubPhone, TxAgentPhone}) b->setMaxLength(50);
    for (QLineEdit* b : {TxSubPIN, TxAgentCode, TxPromoterCode, TxAltPromoterCode}) b->setMaxLength(20);
    // Nine digits keep the number at 999999999 or less, which fits a 32-bit integer.
    TxSubFamilyNos->setMaxLength(9);
    TxSubIncome->setMaxLength(12);
    // This works on keys, so pasted or loaded text can still hold other characters. Reading the
    // number from the head of the text is left to headerColumns().
    mdlSotrava::InstallDigitsOnlyKeyFilter(TxSubFamilyNos);
    mdlSotrava::InstallDigitsOnlyKeyFilter(TxSubIncome);
}

QWidget* frmInsurance::FirstInput() const { return TxSubName; }

// ------------------------------------------------------------------ states

bool frmInsurance::NewEnrolment()
{
    if (refused()) return false;
    // An entry in progress is kept. The false result tells the caller that no new enrolment was
    // begun.
    if (isEntryOpen()) {
        inform(kEntryOpen);
        return false;
    }
    CmNew_Click();
    return true;
}

void frmInsurance::CmEdit_Click()
{
    // Only while Edit is offered: a screen showing no stored enrolment of its unit ignores F3.
    if (!CmEdit->isEnabled()) return;
    DocumentFrame::CmEdit_Click();
}

void frmInsurance::CmCancel_Click()
{
    // Read before the base class cancels, since clearing the entry also clears the loaded key. A
    // new enrolment has no stored values to return to and leaves this empty.
    const QString stored = EditMode ? loadedKey() : QString();
    DocumentFrame::CmCancel_Click();
    // An entry still open after the base call means that the cancel did not go through, so the
    // boxes must keep what was typed.
    if (stored.isEmpty() || isEntryOpen()) return;
    // The changes are dropped: the stored values again, or, when they cannot be read,
    // nothing that Print could take for them.
    if (loadRecord(stored)) return;
    setLoadedKey({});
    CmEdit->setEnabled(false);
}

void frmInsurance::CmPrint_Click()
{
    // Only a stored enrolment as it was loaded or saved: values never saved never go out
    // on paper as if they were stored.
    if (isEntryOpen() || loadedKey().isEmpty()) {
        inform(kPrintStoredOnly);
        return;
    }
    const mdlSotrava::LoginContext& c = mdlSotrava::ctx();
    // Shown() can stand for the stored enrolment here, because the check above has ruled out an
    // open entry.
    const EnrolmentPrintResult r = PrintEnrolment(db(), Shown(), c.CurrentUnitCode, c.CurrentUnitName);
    if (!r.ok()) inform(r.error);
}

void frmInsurance::SetEntryState(bool open)
{
    // Closing the inputs one by one would hand the focus on from each to the next, and
    // each would select its whole text on taking it, after it is closed: the focus goes
    // to New/Save first, so no box is left showing its text selected without the focus.
    if (!open)
        if (QWidget* f = focusWidget(); f && f != CmNew && !qobject_cast<QAbstractButton*>(f))
            CmNew->setFocus(Qt::OtherFocusReason);
    // The base call comes first, so that the settings below have the last word on the grid, Print
    // and Edit.
    DocumentFrame::SetEntryState(open);
    GrIns->setEnabled(open);
    // The reverse of the inputs: printing is offered while nothing is being entered.
    CmPrint->setEnabled(!open);
    if (open) return;
    // An editor left over a cell would still look open for typing after the grid is closed.
    if (editor_) editor_->hideEditor();
    GrIns->clearSelection();
    // Depends on the loaded key, so a caller has to set the key before it closes the entry, as
    // loadRecord() does.
    CmEdit->setEnabled(!loadedKey().isEmpty());
}

// Takes the round trip through Shown() and Show(), so what ClearEnrolment() leaves alone, such as
// the dates, returns to the boxes unchanged. Dropping the key then keeps the cleared screen from
// passing for a stored enrolment.
void frmInsurance::ClearEntry()
{
    Enrolment e = Shown();
    ClearEnrolment(e);
    Show(e);
    setLoadedKey({});
}

// ------------------------------------------------------------------ the agent

void frmInsurance::TxAgentCode_F1()
{
    try {
        Agent->openPicker();
        // Works from the serial number that LbSerialNo holds once the picker returns, and does
        // nothing when there is none. A database error in either step ends in the same message.
        readAgentDetails();
    } catch (const plat::DbError&) {
        plat::MsgBox(kLookupFailed, plat::Buttons::Ok, plat::Icon::None);
    }
}

void frmInsurance::readAgentDetails()
{
    const QString serial = LbSerialNo->text().trimmed();
    if (serial.isEmpty()) return;
    const auto& c = mdlSotrava::ctx();
    // An agent without a details row for the current product and scheme gives no result. The
    // promoter is a left join, so an agent without one still brings location and phone, with empty
    // promoter texts.
    const plat::Rows rows = db().query(
        QStringLiteral("SELECT m.agent_phone, m.agent_location, p.promoter_code, p.promoter_name "
                       "FROM circ_agentmaster m JOIN circ_agentdetails d ON d.unit_code = m.unit_code "
                       "AND d.agent_serialno = m.agent_serialno AND d.agent_product_code = ? AND d.agent_scheme_code = ? "
                       "LEFT JOIN fieldpromoter p ON p.promoter_code = d.agent_promoter_code "
                       "WHERE m.unit_code = ? AND m.agent_serialno = ? LIMIT 1"),
        {c.CurrentProductCode, c.CurrentSchemeCode, c.CurrentUnitCode, serial});
    // Without a row the boxes stay as the pick left them.
    if (rows.empty()) return;
    const plat::Row& r = rows[0];
    TxAgentLocation->setText(r.text(QStringLiteral("agent_location")));
    TxAgentPhone->setText(r.text(QStringLiteral("agent_phone")));
    // Each code before its name: writing a code empties its name.
    TxPromoterCode->setText(r.text(QStringLiteral("promoter_code")));
    TxPromoterName->setText(r.text(QStringLiteral("promoter_name")));
    // The agent's own promoter is also proposed as the one credited; the user can pick another or
    // remove it with Delete.
    TxAltPromoterCode->setText(r.text(QStringLiteral("promoter_code")));
    TxAltPromoterName->setText(r.text(QStringLiteral("promoter_name")));
    focusBox(TxAgentPhone);
}

// ------------------------------------------------------------------ the grid

void frmInsurance::PlaceCellEditor() { editor_->place(); }

void frmInsurance::placeEditorAt(int row, int col) { editor_->show(Persons.goTo(row, col)); }

// Row 1 is the first person's row, just below the heading.
void frmInsurance::DTTo_Enter() { placeEditorAt(1, kColName); }

void frmInsurance::ComputeTotalAmount() { TxTotal->setText(Persons.total().format(2)); }

// Returns true when no row is at fault. It shows its own message and places the editor itself, so
// the check that calls it turns the result round and passes no message.
bool frmInsurance::CheckPremiums()
{
    const int row = Persons.zeroPremiumRow();
    if (row == 0) return true;
    inform(kCheckAmount);
    placeEditorAt(row, kColAcc);
    return false;
}

// ------------------------------------------------------------------ the enrolment

Enrolment frmInsurance::Shown() const
{
    // unitCode stays empty, since no control shows it; printing passes the current unit
    // separately. The texts are taken as they stand, and turning them into numbers is left to
    // headerColumns().
    Enrolment e;
    e.code = LbInsCode->text();
    e.date = DtIns->date();
    e.fromDate = DTFrom->date();
    e.toDate = DTTo->date();
    e.subName = TxSubName->text();
    e.subAdd1 = TxSubAdd1->text();
    e.subAdd2 = TxSubAdd2->text();
    e.subAdd3 = TxSubAdd3->text();
    e.subPin = TxSubPIN->text();
    e.subPhone = TxSubPhone->text();
    e.subQual = TxSubQual->text();
    e.subOccupation = TxSubOccupation->text();
    e.memberNos = TxSubFamilyNos->text();
    e.income = TxSubIncome->text();
    e.agentSerialNo = LbSerialNo->text();
    e.agentCode = TxAgentCode->text();
    e.agentName = TxAgentName->text();
    e.agentLocation = TxAgentLocation->text();
    e.agentPhone = TxAgentPhone->text();
    e.total = TxTotal->text();
    e.promoter = TxPromoterCode->text();
    e.promoterName = TxPromoterName->text();
    e.altPromoter = TxAltPromoterCode->text();
    e.altPromoterName = TxAltPromoterName->text();
    e.joinType = CbType->currentIndex();
    e.isNew = ChNew->isChecked();
    e.persons = Persons.persons();
    return e;
}

// The counterpart of Shown(). Several boxes change others when they are written, so the order of
// the lines is part of how this works and must not be sorted or grouped differently without
// checking the handlers in the constructor.
void frmInsurance::Show(const Enrolment& e)
{
    LbInsCode->setText(e.code);
    // A missing date leaves the box as it was, here and for the two dates of cover.
    if (e.date.isValid()) DtIns->setDate(e.date);
    // The stored To date is set after the From date, whose change moves it.
    if (e.fromDate.isValid()) DTFrom->setDate(e.fromDate);
    if (e.toDate.isValid()) DTTo->setDate(e.toDate);
    TxSubName->setText(e.subName);
    TxSubAdd1->setText(e.subAdd1);
    TxSubAdd2->setText(e.subAdd2);
    TxSubAdd3->setText(e.subAdd3);
    TxSubPhone->setText(e.subPhone);
    TxSubPIN->setText(e.subPin);
    TxSubFamilyNos->setText(e.memberNos);
    TxSubOccupation->setText(e.subOccupation);
    TxSubQual->setText(e.subQual);
    TxSubIncome->setText(e.income);
    // Each code before what goes with it: writing a code empties them.
    TxAgentCode->setText(e.agentCode);
    LbSerialNo->setText(e.agentSerialNo);
    TxAgentName->setText(e.agentName);
    TxAgentLocation->setText(e.agentLocation);
    TxAgentPhone->setText(e.agentPhone);
    // Shown as stored and not added up again; a save works it out anew in CheckInputs().
    TxTotal->setText(e.total);
    // Has to follow the agent's code, whose change empties both promoter codes. Written earlier,
    // the stored promoters would be lost.
    TxPromoterCode->setText(e.promoter);
    TxPromoterName->setText(e.promoterName);
    TxAltPromoterCode->setText(e.altPromoter);
    TxAltPromoterName->setText(e.altPromoterName);
    // With the four join types, 0 to 3 select an entry; a stored 4 gives -1, which leaves the list
    // without a choice.
    CbType->setCurrentIndex(e.joinType >= 0 && e.joinType < CbType->count() ? e.joinType : -1);
    ChNew->setChecked(e.isNew);
    Persons.load(e.persons);
    // The editor may stand on a cell whose contents have just been replaced.
    if (editor_) editor_->refresh();
    GrIns->clearSelection();
}

// Reads a stored enrolment and shows it closed for entry. The result is true when it is on the
// screen; CmCancel_Click() relies on that to tell whether the stored values are back.
bool frmInsurance::loadRecord(const QString& key)
{
    if (refused()) return false;
    // An enrolment being entered is never dropped for another.
    if (isEntryOpen()) {
        inform(kEntryOpen);
        return false;
    }
    std::optional<Enrolment> e;
    // The result goes into a local first, so a failed read leaves the boxes and the loaded key
    // untouched.
    try {
        e = LoadInsurance(db(), key);
    } catch (const plat::DbError& err) {
        inform(err.text());
        return false;
    }
    if (!e) {
        inform(kNoRecords);  // the screen keeps what it showed
        return false;
    }
    Show(*e);
    // Edit is offered on an enrolment stored under exactly the current unit's code.
    setLoadedKey(e->unitCode == mdlSotrava::ctx().CurrentUnitCode ? e->code : QString());
    // Comes after the key is set, because this call enables Edit according to it.
    SetEntryState(false);
    return true;
}

// ------------------------------------------------------------------ Save

bool frmInsurance::CheckInputs()
{
    // The total is what the persons' premiums add up to, whatever the box showed.
    ComputeTotalAmount();
    // The described checks include one on the total box, so the fresh sum has to stand there
    // before they run.
    return DocumentFrame::CheckInputs();
}

// Does the last reading for a save and then freezes the values. Throwing SaveRefused gives up the
// save with a message and the box it concerns.
void frmInsurance::ReadInside(const plat::Db& db)
{
    // The agent stored is the one whose code is shown: its serial number is read again.
    const PickerQuery q = agents::AgentCodeQuery(TxAgentCode->text(), agentPick());
    const plat::Rows rows = db.query(q.sql, q.binds);
    // No row means that the agent's code is not among those the picker would offer for the current
    // scheme, even if a name still stands beside it.
    if (rows.empty()) throw common::SaveRefused{kNoAgency, TxAgentCode};
    // kPickSerialNo counts the picker's columns from 1 and a row counts from 0, hence the minus
    // one.
    LbSerialNo->setText(rows[0].text(agents::kPickSerialNo - 1).trimmed());
    // Taken after the serial number is renewed, so the copy carries the new one. The enrolment row
    // and the persons' rows are then built from the same values.
    saving_ = Shown();
}

// The flag is ignored because the same columns are written whatever its value.
void frmInsurance::HeaderValues(plat::ColumnValues& v, bool) { saving_.headerColumns(v); }

std::vector<plat::ColumnValues> frmInsurance::LineValues() const { return saving_.personColumns(); }

// ------------------------------------------------------------------ keys

bool frmInsurance::eventFilter(QObject* watched, QEvent* event)
{
    // Qt calls the filter installed last first, so these keys arrive here ahead of filters set on
    // the boxes earlier. Returning true ends a key's way; whatever is not handled goes on to the
    // frame.
    if (event->type() != QEvent::KeyPress) return DocumentFrame::eventFilter(watched, event);
    const auto* ke = static_cast<QKeyEvent*>(event);
    if (watched == TxAgentCode && common::isPickerKey(ke)) {
        // The key is taken here and not left to the code box, because the agent's location, phone
        // and promoter have to be read after the pick.
        plat::guarded([this] { TxAgentCode_F1(); });
        return true;
    }
    // Delete drops the chosen promoter as a whole and not a single character. With a modifier
    // held, the key passes on as usual.
    if (watched == TxAltPromoterCode && ke->key() == Qt::Key_Delete && ke->modifiers() == Qt::NoModifier) {
        AltPromoter->clear();
        return true;
    }
    if (watched == DTTo && isEnter(ke)) {
        // Enter on the last date leads into the grid, which lies outside the chains of EnterOrder.
        plat::guarded([this] { DTTo_Enter(); });
        return true;
    }
    return DocumentFrame::eventFilter(watched, event);
}

} // namespace insurance
