// Adding an agent: the checks of a new agent and of a line in their order and words,
// the add in one transaction (master row, lines, series), codes unique in the unit,
// two workstations adding at once, and the grid's limits.
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <functional>

#include "agent_screens.h"
#include "tests/support/second_connection.h"

// The key path Qt's own test library takes: the shortcut override first, then the key.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text = QString(), bool autorep = false,
                                               ushort count = 1);

namespace {
using agenttest::AgentScreenTest;

/// A key pressed on the keyboard while `target` has the focus.
void press(QWidget* target, int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    // True means that a shortcut has used up the key. A real keyboard would then not deliver it to
    // the widget as well, so no press or release is sent.
    if (qt_sendShortcutOverrideEvent(target, 0, k, mods)) return;
    QKeyEvent down(QEvent::KeyPress, k, mods);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, k, mods);
    QApplication::sendEvent(target, &up);
}
using agenttest::Line;
using S = frmAgentMaster;

class AgentAddTest : public AgentScreenTest {
protected:
    // A connection of its own beside db(): a row locked in a transaction here blocks the first
    // connection, just as another workstation would.
    plat::Db second() { return second_.db(); }
    testenv::SecondConnection second_;
};

// Each case starts from an entry that would be saved, breaks one thing and saves. Exactly one
// message is expected, which shows that the checks stop at the first failure.
TEST_F(AgentAddTest, ANewAgentIsRefusedAtTheFirstCheckThatFails)
{
    struct Case {
        const char* what;
        std::function<void(S&)> change;
        QString message;
        std::function<QWidget*(S&)> focus;
    };
    // Returns a change that ticks the Malayalam slip, fills all the boxes it requires and then
    // empties the one named by the member pointer. For TxThalukCode the other boxes keep their
    // text, so the thaluk's message is the one that must appear.
    auto malayalam = [](QLineEdit* S::*box) {
        return [box](S& s) {
            s.ChMalayalam->setChecked(true);
            s.TxMalName->setText(QStringLiteral("Anil"));
            s.TxMalLocation->setText(QStringLiteral("Kannur"));
            for (QLineEdit* code : {s.TxDistrictCode, s.TxThalukCode, s.TxPanchayathCode, s.TxBureauCode,
                                    s.TxAreaCode, s.TxReligionCode, s.TxCasteCode, s.TxRegionCode})
                code->setText(QStringLiteral("X"));
            (s.*box)->clear();
        };
    };
    // The joining date must be later than the birth date: the same day is refused, and so is 1
    // January 1970 against the 1980 birth date of the filled-in agent. Both cases put the focus on
    // the date of birth. The last case removes the single line by a double-click on the grid.
    const Case cases[] = {
        {"no name", [](S& s) { s.TxAgentName->clear(); }, S::kNoName, [](S& s) { return s.TxAgentName; }},
        {"no type", [](S& s) { s.CbAgentType->setCurrentIndex(-1); }, S::kNoType, [](S& s) { return s.CbAgentType; }},
        {"no address", [](S& s) { s.TxAddress1->clear(); }, S::kNoAddress, [](S& s) { return s.TxAddress1; }},
        {"joined on the day of birth", [](S& s) { s.DtDOJ->setDate(s.DtDOB->date()); }, S::kBadDates,
         [](S& s) { return s.DtDOB; }},
        {"joined before birth", [](S& s) { s.DtDOJ->setDate(QDate(1970, 1, 1)); }, S::kBadDates,
         [](S& s) { return s.DtDOB; }},
        {"Malayalam slip without the name", malayalam(&S::TxMalName), S::kNoMalName, [](S& s) { return s.TxMalName; }},
        {"... without the place", malayalam(&S::TxMalLocation), S::kNoMalLocation,
         [](S& s) { return s.TxMalLocation; }},
        {"... district", malayalam(&S::TxDistrictCode), S::kNoDistrict, [](S& s) { return s.TxDistrictCode; }},
        {"... thaluk", malayalam(&S::TxThalukCode), S::kNoThaluk, [](S& s) { return s.TxThalukCode; }},
        {"... panchayath", malayalam(&S::TxPanchayathCode), S::kNoPanchayath, [](S& s) { return s.TxPanchayathCode; }},
        {"... bureau", malayalam(&S::TxBureauCode), S::kNoBureau, [](S& s) { return s.TxBureauCode; }},
        {"... area", malayalam(&S::TxAreaCode), S::kNoArea, [](S& s) { return s.TxAreaCode; }},
        {"... religion", malayalam(&S::TxReligionCode), S::kNoReligion, [](S& s) { return s.TxReligionCode; }},
        {"... caste", malayalam(&S::TxCasteCode), S::kNoCaste, [](S& s) { return s.TxCasteCode; }},
        {"... region", malayalam(&S::TxRegionCode), S::kNoRegion, [](S& s) { return s.TxRegionCode; }},
        {"no line", [](S& s) { s.Lines_DblClick(); }, S::kNoDetails, [](S& s) { return s.TxProductCode; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh screen for each case, so that nothing typed or ticked by an earlier one carries
        // over.
        auto s = screen();
        s->show();
        s->CmNew_Click();
        fillAgent(*s);
        addLine(*s, {QStringLiteral("A001")});
        // The double-click of the "no line" case acts on the current line of the grid, so the
        // added line is made current beforehand.
        s->GrAgent->setCurrentCell(1, 1);
        testenv::prompter().clear();
        testenv::prompter().answers.push_back(plat::Answer::Yes);  // the removal of the line, where asked
        c.change(*s);
        // Cleared a second time because the change itself may ask a question, as the removal of
        // the line does; what is left to compare are the messages of the save.
        testenv::prompter().clear();
        QApplication::setActiveWindow(s.get());
        // The same button has two jobs: the first click opened a new entry, and a click while the
        // state is New saves it.
        s->CmNew_Click();
        EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{c.message});
        EXPECT_EQ(s->focusWidget(), c.focus(*s));
        EXPECT_EQ(s->state(), common::EntryFrame::State::New);
        // A refused agent leaves no master row and uses up no number: the series still offers the
        // serial it had before.
        EXPECT_EQ(count(QStringLiteral("circ_agentmaster")), 0);
        EXPECT_EQ(series(), QStringLiteral("HQOAG000001"));
    }

    // Without the Malayalam slip no geography is needed; a name of blanks passes as typed.
    auto s = screen();
    s->CmNew_Click();
    // Three blanks are not an empty name to the check, so this save succeeds where the case with a
    // cleared name was refused.
    fillAgent(*s, QStringLiteral("   "));
    addLine(*s, {QStringLiteral("A001")});
    testenv::prompter().clear();
    s->CmNew_Click();
    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    EXPECT_EQ(count(QStringLiteral("circ_agentmaster"), QStringLiteral("agent_name = ''")), 1);
}

// Works on the boxes of one line and presses "Add To List"; the agent itself is never saved, so
// the details table stays empty whether the line is taken or refused.
TEST_F(AgentAddTest, ALineIsRefusedAtTheFirstCheckThatFails)
{
    struct Case {
        const char* what;
        std::function<void(S&)> change;
        QString message;  ///< "" : the line is taken
        std::function<QWidget*(S&)> focus;
    };
    // The passing cases mark the limits. A deposit has to stay below 100: 99.99 is taken, 100 is
    // not. A commission ticked as a percentage may reach 100 but not 100.5, while as an amount 150
    // is fine. With salary ticked, one margin copy is enough and none is refused. The scheme code
    // is emptied with its signals blocked, so that the box's reaction to a change does not run and
    // alter other boxes.
    const Case cases[] = {
        {"no agent code", [](S& s) { s.TxAgentCode->clear(); }, S::kLineNoCode, [](S& s) { return s.TxAgentCode; }},
        {"a product typed, not picked (no name)", [](S& s) { s.LbProductName->clear(); }, S::kLineNoProduct,
         [](S& s) { return s.TxProductCode; }},
        {"no scheme", [](S& s) { s.TxSchemeCode->blockSignals(true); s.TxSchemeCode->clear(); s.TxSchemeCode->blockSignals(false); },
         S::kLineNoScheme, [](S& s) { return s.TxSchemeCode; }},
        {"a scheme without its name", [](S& s) { s.LbSchemeName->clear(); }, S::kLineNoSchemeName,
         [](S& s) { return s.TxSchemeCode; }},
        {"no promoter", [](S& s) { s.TxPromoterCode->clear(); }, S::kLineNoPromoter,
         [](S& s) { return s.TxPromoterCode; }},
        {"no inspector", [](S& s) { s.TxInspectorCode->clear(); }, S::kLineNoInspector,
         [](S& s) { return s.TxInspectorCode; }},
        {"no sub-area", [](S& s) { s.TxSubArea->clear(); }, S::kLineNoSubArea, [](S& s) { return s.TxSubArea; }},
        {"no route", [](S& s) { s.TxEditionCode->clear(); }, S::kLineNoRoute, [](S& s) { return s.TxEditionCode; }},
        {"deposit 100 %", [](S& s) { s.TxSecurityDeposit->setText(QStringLiteral("100")); }, S::kLineDeposit,
         [](S& s) { return s.TxSecurityDeposit; }},
        {"deposit 99.99 % passes", [](S& s) { s.TxSecurityDeposit->setText(QStringLiteral("99.99")); }, {}, {}},
        {"no dropping point", [](S& s) { s.TxDroppingPoint->clear(); }, S::kLineNoDropPoint,
         [](S& s) { return s.TxDroppingPoint; }},
        {"commission above 100 %",
         [](S& s) { s.ChCommission->setChecked(true); s.TxCommission->setText(QStringLiteral("100.5")); },
         S::kLineCommission, [](S& s) { return s.TxCommission; }},
        {"commission of 100 % passes",
         [](S& s) { s.ChCommission->setChecked(true); s.TxCommission->setText(QStringLiteral("100")); }, {}, {}},
        {"150 as an amount passes",
         [](S& s) { s.ChCommission->setChecked(false); s.TxCommission->setText(QStringLiteral("150")); }, {}, {}},
        {"salary without margin copies",
         [](S& s) { s.ChSalary->setChecked(true); s.TxMargin->setText(QStringLiteral("0")); }, S::kLineMargin,
         [](S& s) { return s.TxMargin; }},
        {"salary with one margin copy passes",
         [](S& s) { s.ChSalary->setChecked(true); s.TxMargin->setText(QStringLiteral("1")); }, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = screen();
        s->show();
        s->CmNew_Click();
        // Everything of a line but the press of "Add To List".
        const Line l{QStringLiteral("a001")};
        // The order of the picks matters. A change of product empties the scheme and the staff,
        // and a change of vehicle empties the dropping point, so the product comes before the
        // scheme and the promoter, and the vehicle before the dropping point.
        s->Product->take(PickedRow{{l.product, QStringLiteral("Daily")}});
        s->Scheme->take(PickedRow{{l.scheme, QStringLiteral("Daily Sale")}});
        s->Promoter->take(PickedRow{{QStringLiteral("P01"), QStringLiteral("Prem"), QStringLiteral("I01")}});
        s->SubArea->take(PickedRow{{QStringLiteral("SA1"), QStringLiteral("Town")}});
        s->Edition->take(PickedRow{{QStringLiteral("R01"), QStringLiteral("North Route")}});
        s->Vehicle->take(PickedRow{{QStringLiteral("V01"), QStringLiteral("Van One")}});
        s->DroppingPoint->take(PickedRow{{QStringLiteral("D01"), QStringLiteral("Bus Stand")}});
        s->TxAgentCode->setText(l.code);
        // The change comes after the boxes are complete, so the one thing it spoils is the sole
        // reason for a refusal.
        c.change(*s);
        testenv::prompter().clear();
        QApplication::setActiveWindow(s.get());
        s->AppendLine();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
            EXPECT_EQ(s->lineCount(), 1);
            EXPECT_EQ(s->GrAgent->textMatrix(1, S::ColCode), QStringLiteral("A001")) << "stored upper-case";
            EXPECT_EQ(s->focusWidget(), s->TxAgentCode);
            EXPECT_TRUE(s->TxProductCode->text().isEmpty()) << "the boxes are emptied for the next line";
        } else {
            EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{c.message});
            EXPECT_EQ(s->focusWidget(), c.focus(*s));
            // A refused line does not reach the grid.
            EXPECT_EQ(s->lineCount(), 0);
        }
        EXPECT_EQ(count(QStringLiteral("circ_agentdetails")), 0) << "a new agent's lines wait for its save";
    }
}

// Saves an agent with two lines and reads the rows back, then makes a second save fail on the
// server to show that nothing of it remains.
TEST_F(AgentAddTest, ANewAgentIsSavedWholeInOneTransaction)
{
    auto s = screen();
    s->CmNew_Click();
    EXPECT_EQ(s->LbSerialNo->text(), QStringLiteral("HQOAG000001"));
    fillAgent(*s);
    // The blanks around the short name are dropped on the way to the database: "AK" is read back
    // below.
    s->TxShortName->setText(QStringLiteral("  AK "));
    s->CbCharacter->setText(QStringLiteral("L"));
    // Typed with blanks and in lower case, the code is stored as "A001", as the table of expected
    // values shows.
    addLine(*s, {QStringLiteral(" a001 ")});
    s->TxBaseCopy->setText(QStringLiteral("40"));  // base copies are never stored
    // The second line has the same agent code under another product, scheme and promoter, which
    // one agent is allowed to have.
    addLine(*s, {QStringLiteral("a001"), QStringLiteral("WKLY"), QStringLiteral("CMB00008"), QStringLiteral("7"),
                 QStringLiteral("P02")});
    ASSERT_EQ(s->lineCount(), 2);
    testenv::prompter().clear();
    s->CmNew_Click();
    ASSERT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();

    EXPECT_EQ(s->state(), common::EntryFrame::State::View);
    // After the save the label still shows the serial of the agent just stored, while the series
    // has moved on by one to the next agent's.
    EXPECT_EQ(s->LbSerialNo->text(), QStringLiteral("HQOAG000001"));
    EXPECT_EQ(s->LbStatus->text(), S::kAdded);
    EXPECT_EQ(series(), QStringLiteral("HQOAG000002"));
    const plat::Rows m = db().query(QStringLiteral(
        "SELECT unit_code, agent_name, agent_type, Agent_short_name, agent_dob, agent_character, created_by "
        "FROM circ_agentmaster WHERE agent_serialno = 'HQOAG000001'"));
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0].text(0), QStringLiteral("HQO"));
    EXPECT_EQ(m[0].text(1), QStringLiteral("Anil Kumar"));
    EXPECT_EQ(m[0].toInt(2), 1);
    EXPECT_EQ(m[0].text(3), QStringLiteral("AK"));
    EXPECT_EQ(m[0].date(4), QDate(1980, 1, 15));
    EXPECT_EQ(m[0].text(5), QStringLiteral("L"));
    EXPECT_EQ(m[0].toInt(6), 7);
    const QString serial = QStringLiteral("HQOAG000001");
    // Both lines share the code A001, so a stored row is found by serial and scheme. Values are
    // compared as text, a date therefore as "01-Apr-2024". The commissions 27.75 and 25 are the
    // same as the scheme defaults checked in TheScreensOwnReactions, and the inspector differs
    // between the lines as the promoter does.
    const struct {
        const char* scheme;
        const char* column;
        const char* value;
    } stored[] = {
        {"CMB00004", "agent_code", "A001"},          {"CMB00004", "agent_product_code", "DLY"},
        {"CMB00004", "agent_current_copy", "25"},    {"CMB00004", "agent_base_copy", "0"},
        {"CMB00004", "agent_promoter_code", "P01"},  {"CMB00004", "agent_inspector_code", "I01"},
        {"CMB00004", "agent_area", "SA1"},           {"CMB00004", "agent_route", "R01"},
        {"CMB00004", "agent_vehicle_code", "V01"},   {"CMB00004", "agent_dropping_point", "D01"},
        {"CMB00004", "agent_sec_deposit", "5"},      {"CMB00004", "agent_commission", "27.75"},
        {"CMB00004", "agent_ch_per", "1"},           {"CMB00004", "agent_doj", "01-Apr-2024"},
        {"CMB00008", "agent_code", "A001"},          {"CMB00008", "agent_product_code", "WKLY"},
        {"CMB00008", "agent_current_copy", "7"},     {"CMB00008", "agent_promoter_code", "P02"},
        {"CMB00008", "agent_inspector_code", "I02"}, {"CMB00008", "agent_commission", "25"},
        {"CMB00008", "agent_area", "SA1"},
    };
    // The scheme and column go into the failure text, since a mismatch of two bare values would
    // not tell which entry of the table failed.
    for (const auto& c : stored)
        EXPECT_EQ(detail(serial, QString::fromLatin1(c.scheme), QString::fromLatin1(c.column)),
                  QString::fromLatin1(c.value))
            << c.scheme << " " << c.column;

    // A line whose row the server refuses (a dropping point code longer than its
    // column) undoes the whole add: no master row, no line, the series as it was.
    s->CmNew_Click();
    EXPECT_EQ(s->LbSerialNo->text(), QStringLiteral("HQOAG000002"));
    fillAgent(*s, QStringLiteral("Babu"));
    addLine(*s, {QStringLiteral("B001")});
    addLine(*s, {QStringLiteral("B001"), QStringLiteral("WKLY"), QStringLiteral("CMB00008")});
    // Thirty characters are written straight into the grid, past the checks of "Add To List", so
    // the server is the first to object. It is the second line that is spoiled: the first would be
    // accepted, which makes the test cover a save that fails although part of it is good.
    s->GrAgent->setTextMatrix(2, S::ColDropPoint, QString(30, QLatin1Char('D')));
    testenv::prompter().clear();
    s->CmNew_Click();
    ASSERT_EQ(testenv::prompter().shown.size(), 1u);
    EXPECT_EQ(s->state(), common::EntryFrame::State::New);
    // The one master row and the two lines belong to the agent saved above; the failed one adds
    // nothing to either count.
    EXPECT_EQ(count(QStringLiteral("circ_agentmaster")), 1);
    EXPECT_EQ(count(QStringLiteral("circ_agentdetails")), 2);
    // The number goes back with the rest, so a failed save leaves no gap: the next agent can still
    // become HQOAG000002.
    EXPECT_EQ(series(), QStringLiteral("HQOAG000002"));
    EXPECT_EQ(s->lineCount(), 2) << "the entry stays as typed";
}

TEST_F(AgentAddTest, CodesBelongToOneAgentOfTheUnit)
{
    // This agent's serial lies below the first one the series will offer, so it cannot collide
    // with the agent added by the screen. It holds A001 under the weekly product.
    testenv::TestAgent other{QStringLiteral("HQO"), QStringLiteral("HQOAG000000"), QStringLiteral("Other")};
    other.lines = {{QStringLiteral("A001"), QStringLiteral("WKLY"), QStringLiteral("CMB00008")}};
    testenv::insertAgent(db(), other);
    // Stored in unit KNR with the code B001, which the second half of the test uses in HQO.
    testenv::TestAgent elsewhere{QStringLiteral("KNR"), QStringLiteral("KNRAG000001"), QStringLiteral("Far")};
    elsewhere.lines = {{QStringLiteral("B001")}};
    testenv::insertAgent(db(), elsewhere);

    auto s = screen();
    s->CmNew_Click();
    fillAgent(*s);
    // The code is typed in lower case with a blank behind it and is still recognised as A001, so
    // the comparison works on the tidied code.
    addLine(*s, {QStringLiteral("a001 ")});  // another agent's code, in another product
    testenv::prompter().clear();
    s->CmNew_Click();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{QStringLiteral("Agent Code A001 Already Exists.   ")});
    // The one master row in HQO is the agent inserted by the test, so the refused save has added
    // none.
    EXPECT_EQ(count(QStringLiteral("circ_agentmaster"), QStringLiteral("unit_code = 'HQO'")), 1);
    EXPECT_EQ(series(), QStringLiteral("HQOAG000001"));

    // Another unit's code is free here; one code on two lines of the agent is its own.
    s->CmCancel_Click();
    s->CmNew_Click();
    fillAgent(*s);
    addLine(*s, {QStringLiteral("B001")});
    // This line differs from the one before in its scheme, so it becomes a second line instead of
    // rewriting the first.
    addLine(*s, {QStringLiteral("B001"), QStringLiteral("DLY"), QStringLiteral("CMB00005")});
    testenv::prompter().clear();
    s->CmNew_Click();
    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    EXPECT_EQ(count(QStringLiteral("circ_agentdetails"), QStringLiteral("unit_code = 'HQO' AND agent_code = 'B001'")),
              2);
}

// Covers three meetings of two screens: a save against a locked series, two saves with the same
// offered serial, and two saves with the same new agent code.
TEST_F(AgentAddTest, TwoWorkstationsAddingAtOnceGetTwoSerialsAndNeverOneCodeTwice)
{
    auto first = screen();
    auto other = screen();
    // Without a connection of its own the second screen would share the first one's session, and a
    // session does not block on its own row locks.
    other->useConnection(second());
    // Both entries are opened before either is saved, so neither screen can know of the other's
    // number.
    first->CmNew_Click();
    other->CmNew_Click();
    EXPECT_EQ(first->LbSerialNo->text(), QStringLiteral("HQOAG000001"));
    EXPECT_EQ(other->LbSerialNo->text(), QStringLiteral("HQOAG000001")) << "both are offered the same serial";
    fillAgent(*first, QStringLiteral("First"));
    fillAgent(*other, QStringLiteral("Other"));
    addLine(*first, {QStringLiteral("F001")});
    addLine(*other, {QStringLiteral("O001")});

    // The other workstation is in the middle of its save (the series row is locked by
    // its open transaction): this save waits for it instead of taking the same serial.
    {
        // The block sets how long the lock lasts: the transaction ends when t goes out of scope,
        // and with it the lock on the series row, so that the saves after the block can go
        // through.
        plat::Transaction t(second());
        second().query(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = 'AGENT_HQO' FOR UPDATE"));
        // The setting counts in seconds and holds for this session, the one the first screen saves
        // on. One second keeps the test short; it is put back to the default straight after the
        // click, before the ASSERT that could leave the test early.
        db().execRaw(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
        testenv::prompter().clear();
        first->CmNew_Click();
        db().execRaw(QStringLiteral("SET SESSION innodb_lock_wait_timeout = DEFAULT"));
        ASSERT_EQ(testenv::prompter().shown.size(), 1u) << "the wait ran out and was reported";
        // A save that could not get the lock leaves the entry open and nothing stored, so the user
        // can simply press the button again.
        EXPECT_EQ(first->state(), common::EntryFrame::State::New);
        EXPECT_EQ(count(QStringLiteral("circ_agentmaster")), 0);
    }

    testenv::prompter().clear();
    // The same entry is saved again without retyping, now that the lock is gone. The other screen
    // follows with the serial it was offered before, HQOAG000001, which is taken by then.
    first->CmNew_Click();
    other->CmNew_Click();
    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    EXPECT_EQ(first->LbSerialNo->text(), QStringLiteral("HQOAG000001"));
    EXPECT_EQ(other->LbSerialNo->text(), QStringLiteral("HQOAG000002")) << "the serial is taken at the save";
    EXPECT_EQ(detail(QStringLiteral("HQOAG000002"), QStringLiteral("CMB00004"), QStringLiteral("agent_code")),
              QStringLiteral("O001"));
    // Two agents were saved, so the series has moved from 1 to 3: the failed attempt in between
    // has used up no number.
    EXPECT_EQ(series(), QStringLiteral("HQOAG000003"));

    // Both type the same new code: the second save finds the first's.
    first->CmNew_Click();
    other->CmNew_Click();
    fillAgent(*first);
    fillAgent(*other);
    addLine(*first, {QStringLiteral("S001")});
    addLine(*other, {QStringLiteral("S001")});
    testenv::prompter().clear();
    first->CmNew_Click();
    other->CmNew_Click();
    // The first save passes silently and the single message comes from the second. The code was
    // free when it was typed on both screens, so the check has to look at the database during the
    // save.
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{QStringLiteral("Agent Code S001 Already Exists.   ")});
    EXPECT_EQ(count(QStringLiteral("circ_agentdetails"), QStringLiteral("agent_code = 'S001'")), 1);
}

// Fills the grid up to its limit. The limit counts lines, and adding a product and scheme that are
// already listed does not raise the count.
TEST_F(AgentAddTest, ANineteenthLineIsTheLastAndALineOfTheSameSchemeIsRewritten)
{
    // Makes schemes CMB101 to CMB120 for the daily product. The number is padded to two digits, so
    // 1 gives CMB101 and 20 gives CMB120.
    for (int i = 1; i <= 20; ++i)
        db().exec(QStringLiteral("INSERT INTO schemecombination (comb_code, comb_product_code, comb_combination) "
                                 "VALUES (?, 'DLY', ?)"),
                  {QStringLiteral("CMB1%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Scheme %1").arg(i)});
    auto s = screen();
    s->CmNew_Click();
    addLine(*s, {QStringLiteral("A001")});
    // CMB00004 is the scheme the line before was added with, so its current copies change to 30 in
    // place.
    addLine(*s, {QStringLiteral("A001"), QStringLiteral("DLY"), QStringLiteral("CMB00004"), QStringLiteral("30")});
    EXPECT_EQ(s->lineCount(), 1) << "the line of a product and scheme already listed is rewritten";
    EXPECT_EQ(s->GrAgent->textMatrix(1, S::ColCurrent), QStringLiteral("30"));

    // Eighteen different schemes on top of the line already there make 19.
    for (int i = 1; i <= 18; ++i)
        addLine(*s, {QStringLiteral("A001"), QStringLiteral("DLY"), QStringLiteral("CMB1%1").arg(i, 2, 10, QLatin1Char('0'))});
    EXPECT_EQ(s->lineCount(), 19);
    testenv::prompter().clear();
    // CMB120 is not in the grid yet, so this would be a twentieth line and not a rewrite.
    addLine(*s, {QStringLiteral("A001"), QStringLiteral("DLY"), QStringLiteral("CMB120")});
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{S::kLinesFull});
    EXPECT_EQ(s->lineCount(), 19);
}

// Sends keys through press(), so that a shortcut gets its chance before the focused box does, and
// follows where the focus goes.
TEST_F(AgentAddTest, TheScreenTakesItsKeysBeforeTheTextBoxes)
{
    auto s = screen();
    s->show();
    QApplication::setActiveWindow(s.get());
    s->CmNew_Click();
    addLine(*s, {QStringLiteral("A001")});
    // Fills the boxes for a second line and leaves it waiting for the key. No vehicle is picked: a
    // line is accepted without one.
    s->Product->take(PickedRow{{QStringLiteral("WKLY"), QStringLiteral("Weekly")}});
    s->Scheme->take(PickedRow{{QStringLiteral("CMB00008"), QStringLiteral("Weekly Sale")}});
    s->Promoter->take(PickedRow{{QStringLiteral("P01"), QStringLiteral("Prem"), QStringLiteral("I01")}});
    s->SubArea->take(PickedRow{{QStringLiteral("SA1"), QStringLiteral("Town")}});
    s->Edition->take(PickedRow{{QStringLiteral("R01"), QStringLiteral("North Route")}});
    s->DroppingPoint->take(PickedRow{{QStringLiteral("D01"), QStringLiteral("Bus Stand")}});
    s->TxAgentCode->setText(QStringLiteral("A001"));
    // Ctrl+U in a text box (where a text box would empty its line) is "Add To List".
    s->TxSecurityDeposit->setFocus();
    press(s->TxSecurityDeposit, Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(s->lineCount(), 2);
    // The deposit is still 5 in the new line, so Ctrl+U did not empty the focused box before the
    // line was taken.
    EXPECT_EQ(s->GrAgent->textMatrix(2, S::ColDeposit), QStringLiteral("5"));
    EXPECT_EQ(QApplication::focusWidget(), s->TxAgentCode);
    EXPECT_EQ(s->TbAgent->currentIndex(), 1) << "the tabs show the page the focus went to";
    // Alt+U loads the grid's current line back.
    s->GrAgent->setCurrentCell(2, 1);
    press(s->TxAgentCode, Qt::Key_U, Qt::AltModifier);
    EXPECT_EQ(s->TxSchemeCode->text(), QStringLiteral("CMB00008"));
    // Enter in an empty district box keeps the focus there; with a code it moves on.
    s->TbAgent->setCurrentIndex(0);
    s->TxDistrictCode->setFocus();
    press(s->TxDistrictCode, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), s->TxDistrictCode);
    s->TxDistrictCode->setText(QStringLiteral("KNR"));
    press(s->TxDistrictCode, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), s->TxThalukCode);
    // Enter on an unticked "Eligible For Salary" goes on to "Add To List".
    s->TbAgent->setCurrentIndex(1);
    s->ChSalary->setFocus();
    press(s->ChSalary, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), s->CmAppend);
    // F1 in the promoter's box without a product does nothing: the typed code stays.
    s->TxProductCode->clear();
    s->TxPromoterCode->setText(QStringLiteral("P09"));
    s->TxPromoterCode->setFocus();
    press(s->TxPromoterCode, Qt::Key_F1);
    EXPECT_EQ(s->TxPromoterCode->text(), QStringLiteral("P09"));
    // F2 in the entry state does nothing; Esc closes the screen without a question.
    press(s->TxAgentCode, Qt::Key_F2);
    EXPECT_EQ(s->state(), common::EntryFrame::State::New);
    // A line is in the grid and the agent is not saved, yet the screen closes at once; the check
    // on the prompter confirms that no question was put.
    press(s->TxAgentCode, Qt::Key_Escape);
    EXPECT_FALSE(s->isVisible());
    EXPECT_TRUE(testenv::prompter().shown.empty());
}

// Sorted by name the list would begin with Agency, while the expected order has it last. The index
// is there to make a query without a proper ordering show itself.
TEST_F(AgentAddTest, AgentTypesAreListedInTheOrderTheyWereAddedWhateverTheTablesIndexes)
{
    // A type added last with a name that sorts first; an index on the names (a site's
    // database may carry one) makes the server read the names in name order.
    db().execRaw(QStringLiteral("INSERT INTO agenttypemaster (type_code, type_name) VALUES ('3', 'Agency')"));
    // The index is added through the fixture's connection, while the screen reads the types
    // through its own.
    testenv::fixtureDb().execRaw(QStringLiteral("ALTER TABLE agenttypemaster ADD KEY ix_test_type_name (type_name)"));
    auto s = screen();
    QStringList listed;
    for (int i = 0; i < s->CbAgentType->count(); ++i) listed << s->CbAgentType->itemText(i);
    // The index is dropped as soon as the list has been read and before the comparison, so it does
    // not outlive the reading it is meant for.
    testenv::fixtureDb().execRaw(QStringLiteral("ALTER TABLE agenttypemaster DROP KEY ix_test_type_name"));
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Retail"), QStringLiteral("Wholesale"), QStringLiteral("Agency")}));
}

TEST_F(AgentAddTest, EnterFollowsTheScreensMapWhereItLeavesTheTabOrder)
{
    auto s = screen();
    s->show();
    QApplication::setActiveWindow(s.get());
    s->CmNew_Click();
    // Pairs of a box and the box that Enter must lead to. Some skip a neighbour, as the promoter
    // goes past the inspector to the assistant manager, and some lead back, as the base copies go
    // to the current copies.
    const struct {
        QWidget* from;
        QWidget* to;
    } steps[] = {
        {s->TxAgentName, s->TxLocation},        {s->TxLocation, s->TxAddress1},
        {s->TxPhone, s->DtDOB},                 {s->TxAgentCode, s->TxProductCode},
        {s->TxProductCode, s->TxSchemeCode},    {s->TxSchemeCode, s->TxPromoterCode},
        {s->TxPromoterCode, s->TxAsstMgr},      {s->TxInspectorCode, s->TxAsstMgr},
        {s->TxAsstMgr, s->TxSubArea},           {s->TxSubArea, s->TxEditionCode},
        {s->TxPackerCode, s->TxEditionCode},    {s->TxEditionCode, s->TxVehicleCode},
        {s->TxVehicleCode, s->TxDroppingPoint}, {s->TxDroppingPoint, s->TxCurrentCopy},
        {s->TxBaseCopy, s->TxCurrentCopy},      {s->TxCurrentCopy, s->TxSecurityDeposit},
        {s->TxOpeningBalance, s->TxSecOpBal},   {s->TxSecOpBal, s->TxCommission},
        {s->TxCommission, s->TxMalDroppingPoint}, {s->TxMalDroppingPoint, s->ChSalary},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.from->objectName().toStdString());
        // Each step sets its own starting box instead of relying on where the last one ended, so
        // one wrong target does not spoil the steps after it.
        common::focusControl(step.from);
        QApplication::processEvents();
        // An ASSERT, because a Return sent from a box without the focus would say nothing about
        // this step.
        ASSERT_EQ(QApplication::focusWidget(), step.from);
        press(step.from, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), step.to) << QApplication::focusWidget()->objectName().toStdString();
    }
    // The boxes are empty throughout, so this also shows that moving on with Enter raises none of
    // the messages of the save.
    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
}

// Goes through what the screen does by itself when a value changes, on one screen and in sequence,
// so later parts build on the state left by earlier ones.
TEST_F(AgentAddTest, TheScreensOwnReactions)
{
    auto s = screen();
    s->CmNew_Click();
    // New: the daily's defaults, both dates today, no type chosen.
    EXPECT_EQ(s->TxSecurityDeposit->text(), QStringLiteral("5"));
    EXPECT_TRUE(s->ChCommission->isChecked());
    EXPECT_TRUE(s->chkBill->isChecked());
    EXPECT_EQ(s->TxCommission->text(), QStringLiteral("27.75"));
    EXPECT_EQ(s->DtDOB->date(), QDate::currentDate());
    EXPECT_EQ(s->CbAgentType->currentIndex(), -1);
    EXPECT_EQ(s->CbAgentType->count(), 2);

    // A scheme brings its defaults; a change of product empties scheme and staff.
    const struct {
        const char* scheme;
        const char* deposit;
        bool percent;
        const char* commission;
    } schemes[] = {{"CMB00004", "5", true, "27.75"},
                   {"CMB00008", "5", true, "25"},
                   {"CMB00001", "3.33", false, "0.9"},
                   {"CMB00026", "5", false, "0"}};
    for (const auto& c : schemes) {
        SCOPED_TRACE(c.scheme);
        s->Scheme->take(PickedRow{{QString::fromLatin1(c.scheme), QStringLiteral("Some Scheme")}});
        EXPECT_EQ(s->TxSecurityDeposit->text(), QString::fromLatin1(c.deposit));
        EXPECT_EQ(s->ChCommission->isChecked(), c.percent);
        EXPECT_EQ(s->TxCommission->text(), QString::fromLatin1(c.commission));
        EXPECT_EQ(s->TxCurrentCopy->text(), QStringLiteral("0"));
    }
    // The third value of the picked row is the inspector's code; the row carries no inspector
    // name, so the screen has to find "Ishaq" itself.
    s->Promoter->take(PickedRow{{QStringLiteral("P01"), QStringLiteral("Prem"), QStringLiteral("I01")}});
    EXPECT_EQ(s->TxInspectorCode->text(), QStringLiteral("I01"));
    EXPECT_EQ(s->LbInspectorName->text(), QStringLiteral("Ishaq")) << "the promoter's inspector comes with its name";
    // The text is set directly and not through a pick, so it is the change of the box alone that
    // empties the scheme, the promoter and the inspector.
    s->TxProductCode->setText(QStringLiteral("WKLY"));
    EXPECT_TRUE(s->TxSchemeCode->text().isEmpty());
    EXPECT_TRUE(s->TxPromoterCode->text().isEmpty());
    EXPECT_TRUE(s->TxInspectorCode->text().isEmpty());

    // The vehicle's change empties the dropping point.
    s->Vehicle->take(PickedRow{{QStringLiteral("V01"), QStringLiteral("Van One")}});
    s->DroppingPoint->take(PickedRow{{QStringLiteral("D01"), QStringLiteral("Bus Stand")}});
    s->TxVehicleCode->setText(QStringLiteral("V02"));
    EXPECT_TRUE(s->TxDroppingPoint->text().isEmpty());
    EXPECT_TRUE(s->TxDropName->text().isEmpty());

    // Disabling a line that still has copies is refused; without copies it is taken.
    s->TxCurrentCopy->setText(QStringLiteral("12"));
    testenv::prompter().clear();
    // The tick set here is taken back by the screen itself: after the message the box is unticked
    // again and the label still has the wording for an enabled line. With 0 copies the same call
    // stays in force.
    s->ChDisable->setChecked(true);
    EXPECT_EQ(testenv::prompter().texts(),
              std::vector<QString>{QStringLiteral("Agent have 12 Copies.              \r\nNot able to change Status "
                                                  "               ")});
    EXPECT_FALSE(s->ChDisable->isChecked());
    EXPECT_EQ(s->lblStatus->text(), S::kEnabledFrom);
    s->TxCurrentCopy->setText(QStringLiteral("0"));
    s->ChDisable->setChecked(true);
    EXPECT_EQ(s->lblStatus->text(), S::kDisabledFrom);

    // Salary opens the margin box; without it the margin is 0 and closed.
    s->ChSalary->setChecked(true);
    EXPECT_TRUE(s->TxMargin->isEnabled());
    // The margin is set to 3 first, so that the 0 found after unticking must come from the screen
    // and is not a leftover.
    s->TxMargin->setText(QStringLiteral("3"));
    s->ChSalary->setChecked(false);
    EXPECT_FALSE(s->TxMargin->isEnabled());
    EXPECT_EQ(s->TxMargin->text(), QStringLiteral("0"));

    // The Malayalam boxes follow the typeface chosen.
    ASSERT_EQ(s->CbFont->count(), 3);
    s->CbFont->setCurrentIndex(2);
    for (QLineEdit* box : {s->TxMalName, s->TxMalLocation, s->TxMalDroppingPoint})
        EXPECT_EQ(box->font().family(), s->CbFont->itemText(2));

    // Other products bring their own defaults when the screen opens.
    mdlSotrava::ctx().CurrentProductCode = QStringLiteral("VSP");
    auto vesper = screen();
    vesper->CmNew_Click();
    EXPECT_EQ(vesper->TxSecurityDeposit->text(), QStringLiteral("3.33"));
    EXPECT_FALSE(vesper->ChCommission->isChecked());
    EXPECT_EQ(vesper->TxCommission->text(), QStringLiteral("0.9"));
}

} // namespace

namespace {
// Follows the photo through an entry: chosen, kept when a later choice fails, and gone once the
// agent is saved and a new one is begun.
TEST_F(AgentAddTest, ThePhotoIsShownOnlyWhileTheAgentIsTypedAndNeverStored)
{
    const QString photo = testenv::tempFolder() + QStringLiteral("/agent-photo.png");
    const QString notAPhoto = testenv::tempFolder() + QStringLiteral("/agent-photo.txt");
    // The pixels are left unset; the test needs a file that loads as a picture and never looks at
    // its content.
    QImage(40, 50, QImage::Format_RGB32).save(photo);
    {
        // The inner block closes the file when f goes out of scope, so its text is written out
        // before the picture box reads it.
        QFile f(notAPhoto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
    }
    auto s = screen();
    QString asked = photo;
    // Replaces the file dialog. The path is captured by reference, so assigning to asked changes
    // what the next double-click gets; an empty path stands for a cancelled dialog.
    s->PicPhoto->askFile = [&asked](QWidget*) { return asked; };
    s->CmNew_Click();
    ASSERT_TRUE(s->PicPhoto->isEnabled());
    s->PicPhoto->DblClick();
    EXPECT_TRUE(s->PicPhoto->hasPicture());

    // A file that is no picture leaves the photo and says so; a cancelled dialog leaves it too.
    testenv::prompter().clear();
    asked = notAPhoto;
    s->PicPhoto->DblClick();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{common::PictureBox::kInvalidPicture});
    // The picture loaded before is still there, so the box does not drop it until it has a valid
    // one to put in its place.
    EXPECT_TRUE(s->PicPhoto->hasPicture());
    asked.clear();
    s->PicPhoto->DblClick();
    EXPECT_TRUE(s->PicPhoto->hasPicture());

    // Saved, the agent keeps no photo: New starts without one, and the view state takes no click.
    fillAgent(*s);
    addLine(*s, {QStringLiteral("A001")});
    s->CmNew_Click();
    // An ASSERT, because the rest makes sense only after a successful save: in the New state the
    // next click would try to save again instead of starting an empty entry.
    ASSERT_EQ(s->state(), common::EntryFrame::State::View) << testenv::prompter().last().toStdString();
    EXPECT_FALSE(s->PicPhoto->isEnabled());
    s->CmNew_Click();
    EXPECT_FALSE(s->PicPhoto->hasPicture());
}
} // namespace
