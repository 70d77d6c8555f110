// The amendment entry screen and its save: a new amendment under the next number, the
// day's amendment changed (or removed, after a question) instead of doubled, the
// agent's current copies following the latest amendment by date, edits, closed days,
// the use-flag rule, reversal reminders, the checks and the keys.
#include <QApplication>
#include <QPointer>

#include "circulation/amendments.h"
#include "circulation/frmAmendments.h"
#include "common/code_box.h"
#include "tests/circulation_amend/amend_fixture.h"

namespace {
using amendtest::AmendTest;
using amendtest::picked;

const QDate kDay(2024, 3, 5);  // the day open for amendments

// Two agents with one line each, S1 at 40 copies and S2 at 10, and DLY closed up to 4 March.
// Screens come mostly from start() or enter() and are driven through their fields and
// CmNew_Click(), which saves in the New and Edit states and begins a new entry in the View state;
// the tests then read the tables to see what was stored.
class EntryTest : public AmendTest {
protected:
    void SetUp() override
    {
        AmendTest::SetUp();
        // The lines name no scheme and lean on the default of agent_rows.h; copiesOf() finds them
        // under kDailySale.
        testenv::insertAgent(db(), {.serial = QStringLiteral("S1"), .name = QStringLiteral("Anil"),
                                    .location = QStringLiteral("Kollam"),
                                    .lines = {{.code = QStringLiteral("A001"), .copies = 40}}});
        testenv::insertAgent(db(), {.serial = QStringLiteral("S2"), .name = QStringLiteral("Babu"),
                                    .lines = {{.code = QStringLiteral("A002"), .copies = 10}}});
        closeDay(kDay.addDays(-1));
    }
    static frmAmendments* start(const QDate& day = kDay)
    {
        // No parent and no delete: a screen lives until the test closes it or TearDown() does.
        auto* w = new frmAmendments;
        w->SetForm(day);
        return w;
    }
    /// The scheme and the agent as the pickers give them.
    static void take(frmAmendments* w, const char* code = "A001", const char* serial = "S1")
    {
        // Copies are held per agent and scheme, so the scheme is in place before the agent is
        // picked and the previous copies are read.
        w->Scheme->take(picked({"CMB00004", "DAILY - SALES"}));
        w->Agent->take(picked({code, "Name", serial, "0", "Place"}));
    }
    /// A whole new amendment of agent A001 on `day`.
    static frmAmendments* enter(const char* plus, const char* minus = "0", const QDate& day = kDay)
    {
        frmAmendments* w = start(day);
        take(w);
        w->TxPlus->setText(QString::fromLatin1(plus));
        w->TxMinus->setText(QString::fromLatin1(minus));
        // In the New state this is the save. The screen returned is in View when the save went
        // through and still in New when it was refused, so a caller checks the state or the
        // tables.
        w->CmNew_Click();
        return w;
    }
    plat::Rows amendments() const
    {
        // Tests read these columns by position: 3 is the date, 4 the previous copies, 5 plus, 6
        // minus, 7 the total, 8 the use flag, 9 created_by, 10 modified_by. A column added
        // anywhere but at the end shifts them.
        return db().query(QStringLiteral(
            "SELECT amendment_code, amendment_agent_code, amendment_agent_serialno, amendment_date, "
            "amendment_previous_copies, amendment_plus, amendment_minus, amendment_total, amendment_use_flag, "
            "created_by, modified_by FROM amendment ORDER BY amendment_code"));
    }
};

TEST_F(EntryTest, ANewAmendmentTakesTheNextNumberAndSetsTheAgentsCopies)
{
    frmAmendments* w = start();
    take(w);
    EXPECT_EQ(w->LbPrevious->text(), QStringLiteral("40"));
    EXPECT_EQ(w->TxLocation->text(), QStringLiteral("Place"));
    w->TxPlus->setText(QStringLiteral("5"));
    EXPECT_EQ(w->LbCurrent->text(), QStringLiteral("45"));
    w->CmNew_Click();

    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    const plat::Rows rows = amendments();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].text(0), QStringLiteral("HQODA00000001"));
    EXPECT_EQ(rows[0].text(1), QStringLiteral("A001"));
    EXPECT_EQ(rows[0].text(2), QStringLiteral("S1"));
    EXPECT_EQ(rows[0].date(3), kDay);
    EXPECT_EQ(rows[0].toLong(4), 40);
    EXPECT_EQ(rows[0].toLong(5), 5);
    EXPECT_EQ(rows[0].toLong(7), 45);
    EXPECT_EQ(rows[0].toInt(8), 0);
    EXPECT_EQ(rows[0].toInt(9), 7);
    EXPECT_EQ(series(QStringLiteral("DAMD_HQO")), QStringLiteral("HQODA00000002"));
    EXPECT_EQ(copiesOf(QStringLiteral("S1")), 45);
    EXPECT_EQ(w->state(), frmAmendments::State::View);
}

TEST_F(EntryTest, TheDaysAmendmentIsShownAndChangedNotDoubled)
{
    frmAmendments* w = enter("5");
    w->CmNew_Click();  // New, keeping the scheme
    EXPECT_EQ(w->TxScheme->text(), QStringLiteral("CMB00004"));
    EXPECT_EQ(w->LbAmendmentCode->text(), QStringLiteral("HQODA00000002"));
    // The label has just offered 00000002; picking an agent who already has an amendment on this
    // day brings the stored one back, number included. Its previous copies are the 40 it started
    // from, not the 45 the agent has now, so plus 8 must end at 48 and not 53.
    w->Agent->take(picked({"A001", "Anil", "S1", "0", "Kollam"}));
    EXPECT_EQ(w->LbAmendmentCode->text(), QStringLiteral("HQODA00000001"));
    EXPECT_EQ(w->LbPrevious->text(), QStringLiteral("40"));
    EXPECT_EQ(w->TxPlus->text(), QStringLiteral("5"));
    w->TxPlus->setText(QStringLiteral("8"));
    w->CmNew_Click();

    const plat::Rows rows = amendments();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].toLong(7), 48);
    EXPECT_EQ(rows[0].toInt(10), 7) << "the change is recorded as an edit";
    EXPECT_EQ(series(QStringLiteral("DAMD_HQO")), QStringLiteral("HQODA00000002")) << "no number taken";
    EXPECT_EQ(copiesOf(QStringLiteral("S1")), 48);
}

TEST_F(EntryTest, ZeroCopiesRemoveTheDaysAmendmentOnlyAfterYes)
{
    frmAmendments* w = enter("5");
    w->CmNew_Click();
    w->Agent->take(picked({"A001", "Anil", "S1", "0", "Kollam"}));
    w->TxPlus->setText(QStringLiteral("0"));

    // A No leaves the row, the agent's 45 copies and the entry as they are, so the next click can
    // ask the same question again.
    testenv::prompter().answers = {plat::Answer::No};
    w->CmNew_Click();
    ASSERT_EQ(testenv::prompter().shown.size(), 1u);
    EXPECT_TRUE(testenv::prompter().shown[0].text.startsWith(frmAmendments::kNoCopies));
    EXPECT_EQ(testenv::prompter().shown[0].buttons, plat::Buttons::YesNo);
    EXPECT_EQ(amendments().size(), 1);
    EXPECT_EQ(copiesOf(QStringLiteral("S1")), 45);
    EXPECT_EQ(w->state(), frmAmendments::State::New) << "the entry stays open";

    testenv::prompter().answers = {plat::Answer::Yes};
    w->CmNew_Click();
    EXPECT_EQ(amendments().size(), 0);
    EXPECT_EQ(copiesOf(QStringLiteral("S1")), 40) << "back to the copies the amendment started from";
    EXPECT_EQ(series(QStringLiteral("DAMD_HQO")), QStringLiteral("HQODA00000002"));
}

TEST_F(EntryTest, ZeroCopiesWithoutADaysAmendmentStoreAnAmendmentWithoutChange)
{
    frmAmendments* w = start();
    take(w, "A002", "S2");
    w->CmNew_Click();
    // Here the text is kNoCopies alone, whereas the removal question goes on after it. The row is
    // stored all the same, from 10 to 10, and uses up a number.
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{frmAmendments::kNoCopies});
    const plat::Rows rows = amendments();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].toLong(4), 10);
    EXPECT_EQ(rows[0].toLong(7), 10);
    EXPECT_EQ(series(QStringLiteral("DAMD_HQO")), QStringLiteral("HQODA00000002"));
    EXPECT_EQ(copiesOf(QStringLiteral("S2")), 10);
}

TEST_F(EntryTest, TheAgentsCopiesFollowTheLatestAmendmentByDate)
{
    // A later-dated amendment is already stored: the agent takes 50 from 8 March.
    addAmendment(QStringLiteral("HQODA00000050"), QStringLiteral("S1"), QStringLiteral("A001"), kDay.addDays(3), 40,
                 10, 0);
    // addAmendment() leaves the agent's line alone, so it is set here to the total of the 8 March
    // amendment, 40 + 10.
    db().exec(QStringLiteral("UPDATE circ_agentdetails SET agent_current_copy = 50 WHERE agent_serialno = 'S1'"));

    // The entry for 5 March starts from the agent's present 50 copies, hence the total of 52.
    // Saving it must not put 52 on the agent, since the 8 March amendment is later.
    frmAmendments* earlier = enter("2");
    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT amendment_total FROM amendment WHERE amendment_date = ?"),
                          {plat::dbDate(kDay)})
                  .toLongLong(),
              52);
    EXPECT_EQ(copiesOf(QStringLiteral("S1")), 50) << "the later amendment still decides";
    earlier->close();

    // 10 March is past the stored 8 March, so 50 - 5 = 45 becomes the agent's figure.
    enter("0", "5", kDay.addDays(5));
    EXPECT_EQ(copiesOf(QStringLiteral("S1")), 45) << "the latest one now";
}

TEST_F(EntryTest, FinalisedAndBilledDaysAreRefused)
{
    // 4 March is closed, so enter() comes back with the save refused and the screen still in New;
    // the same entry is then moved to another date.
    frmAmendments* w = enter("5", "0", kDay.addDays(-1));
    EXPECT_EQ(testenv::prompter().last(),
              circulation::AmendmentDayRefusal(db(), QStringLiteral("DLY"), kDay.addDays(-1)));
    EXPECT_EQ(w->state(), frmAmendments::State::New);

    closeDay(QDate(2024, 3, 31), QStringLiteral("BILL"));
    // 15 March lies after the last finalised day, so the billing up to 31 March is the one reason
    // left to refuse it.
    w->DtAmendments->setDate(kDay.addDays(10));
    w->CmNew_Click();
    EXPECT_TRUE(testenv::prompter().last().contains(QStringLiteral("billed"))) << testenv::prompter().last().toStdString();
    EXPECT_EQ(amendments().size(), 0);
    EXPECT_EQ(series(QStringLiteral("DAMD_HQO")), QStringLiteral("HQODA00000001"));
    EXPECT_EQ(copiesOf(QStringLiteral("S1")), 40);
}

TEST_F(EntryTest, AnEditChangesTheLoadedAmendmentUnlessTheDayHasAnother)
{
    enter("5")->close();
    // The agent still stands at 45 after this insert; the 46 expected further down comes from the
    // next save, which goes by the latest amendment.
    addAmendment(QStringLiteral("HQODA00000009"), QStringLiteral("S1"), QStringLiteral("A001"), kDay.addDays(1), 45,
                 1, 0);

    auto* w = new frmAmendments;
    ASSERT_TRUE(w->loadRecord(QStringLiteral("HQODA00000001")));
    EXPECT_EQ(w->TxAgentCode->text(), QStringLiteral("A001"));
    // enter() picked the agent under the name "Name", so "Anil" shows that loading reads the
    // agent's own rows.
    EXPECT_EQ(w->TxAgentName->text(), QStringLiteral("Anil"));
    EXPECT_EQ(w->TxSchemeName->text(), QStringLiteral("DAILY - SALES"));
    EXPECT_EQ(w->LbSerialNo->text(), QStringLiteral("S1"));
    EXPECT_EQ(w->LbPrevious->text(), QStringLiteral("40"));
    EXPECT_EQ(w->TxPlus->text(), QStringLiteral("5"));
    EXPECT_EQ(w->LbCurrent->text(), QStringLiteral("45"));

    w->CmEdit_Click();
    w->TxPlus->setText(QStringLiteral("7"));
    // The edited day goes to 40 + 7 = 47. The 6 March amendment keeps its total of 46 and is not
    // recalculated from 47.
    w->CmNew_Click();
    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT amendment_total FROM amendment WHERE amendment_code = 'HQODA00000001'"))
                  .toLongLong(),
              47);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT modified_by FROM amendment WHERE amendment_code = 'HQODA00000001'"))
                  .toInt(),
              7);
    EXPECT_EQ(copiesOf(QStringLiteral("S1")), 46) << "the 6 March amendment is the latest";

    w->CmEdit_Click();
    // S1 has HQODA00000009 on this day. The move is refused as a whole: the 5 March row keeps its
    // date and the screen stays in Edit.
    w->DtAmendments->setDate(kDay.addDays(1));
    w->CmNew_Click();
    EXPECT_EQ(testenv::prompter().last(), frmAmendments::kAlreadyAmended);
    EXPECT_EQ(count(QStringLiteral("amendment"), QStringLiteral("amendment_date = '2024-03-05'")), 1);
    EXPECT_EQ(w->state(), frmAmendments::State::Edit);
}

TEST_F(EntryTest, TheDaysAmendmentOfAnotherKindOfUserIsNotChanged)
{
    // Use flag 1 marks a row from the other user type, the login being type 0 (false).
    addAmendment(QStringLiteral("HQODA00000020"), QStringLiteral("S2"), QStringLiteral("A002"), kDay, 10, 3, 0, 1);
    db().exec(QStringLiteral("UPDATE circ_agentdetails SET agent_current_copy = 13 WHERE agent_serialno = 'S2'"));
    // A plus of 4 tries to change the row and 0 tries to remove it; both must meet the same
    // refusal.
    for (const char* plus : {"4", "0"}) {
        testenv::prompter().clear();
        frmAmendments* w = start();
        take(w, "A002", "S2");
        EXPECT_EQ(w->TxPlus->text(), QStringLiteral("3"));
        w->TxPlus->setText(QString::fromLatin1(plus));
        // With Yes lined up, it is the use-flag rule and not a No that keeps the row.
        if (QString::fromLatin1(plus) == QLatin1String("0")) testenv::prompter().answers = {plat::Answer::Yes};
        w->CmNew_Click();
        EXPECT_EQ(testenv::prompter().last(), frmAmendments::kOtherUsersAmendment) << plus;
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT amendment_total FROM amendment")).toLongLong(), 13) << plus;
        EXPECT_EQ(copiesOf(QStringLiteral("S2")), 13) << plus;
        w->close();
    }
}

TEST_F(EntryTest, AReverseTickRecordsAReminderOnTheReverseDate)
{
    frmAmendments* w = start();
    take(w);
    w->ChReverse->setChecked(true);
    w->DTReverse->setDate(QDate(2024, 3, 12));
    w->TxMinus->setText(QStringLiteral("4"));
    w->CmNew_Click();
    // The reminder shares the amendment's code and figures, 40 - 4 = 36, but is dated on the
    // reverse date, 12 March, and not on the amendment's 5 March.
    const plat::Rows rev = db().query(QStringLiteral(
        "SELECT amendment_code, amendment_date, amendment_previous_copies, amendment_minus, amendment_total, "
        "amendment_flag FROM rev_amendment"));
    ASSERT_EQ(rev.size(), 1);
    EXPECT_EQ(rev[0].text(0), QStringLiteral("HQODA00000001"));
    EXPECT_EQ(rev[0].date(1), QDate(2024, 3, 12));
    EXPECT_EQ(rev[0].toLong(2), 40);
    EXPECT_EQ(rev[0].toLong(3), 4);
    EXPECT_EQ(rev[0].toLong(4), 36);
    EXPECT_EQ(rev[0].toInt(5), 0);
    // New keeps the tick and the reverse date.
    w->CmNew_Click();
    EXPECT_TRUE(w->ChReverse->isChecked());
    EXPECT_EQ(w->DTReverse->date(), QDate(2024, 3, 12));
}

TEST_F(EntryTest, TheChecksRefuseBeforeAnythingIsWritten)
{
    const struct {
        const char* what;
        bool agent;
        const char* plus;
        const char* minus;
        QString message;
    } cases[] = {
        {"no agent", false, "5", "0", frmAmendments::kNoAgent},
        {"plus and minus both", true, "5", "3", frmAmendments::kBothWays},
    };
    for (const auto& c : cases) {
        testenv::prompter().clear();
        frmAmendments* w = start();
        // take() sets the scheme too, so the first case has neither; the message expected is the
        // one about the agent.
        if (c.agent) take(w);
        w->TxPlus->setText(QString::fromLatin1(c.plus));
        w->TxMinus->setText(QString::fromLatin1(c.minus));
        w->CmNew_Click();
        EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{c.message}) << c.what;
        EXPECT_EQ(w->state(), frmAmendments::State::New) << c.what;
        w->close();
    }
    EXPECT_EQ(amendments().size(), 0);

    // Minus never takes more than the previous copies.
    frmAmendments* w = start();
    take(w);
    // The box itself is cut back from 50 to the previous 40, which keeps the current copies from
    // dropping below 0.
    w->TxMinus->setText(QStringLiteral("50"));
    EXPECT_EQ(w->TxMinus->text(), QStringLiteral("40"));
    EXPECT_EQ(w->LbCurrent->text(), QStringLiteral("0"));
}

TEST_F(EntryTest, CopiesChangedSinceThePickRefuseTheSave)
{
    frmAmendments* w = start();
    // The pick reads 40 copies. The save finds 42 in the table and refuses, because storing 40 + 5
    // would wipe out the other change; after picking again the sum is 42 + 5 = 47.
    take(w);
    w->TxPlus->setText(QStringLiteral("5"));
    // Another workstation's amendment moved the agent on meanwhile.
    db().exec(QStringLiteral("UPDATE circ_agentdetails SET agent_current_copy = 42 WHERE agent_serialno = 'S1'"));
    w->CmNew_Click();
    EXPECT_EQ(testenv::prompter().last(), frmAmendments::kCopiesChanged);
    EXPECT_EQ(amendments().size(), 0);
    w->Agent->take(picked({"A001", "Anil", "S1", "0", "Kollam"}));
    w->TxPlus->setText(QStringLiteral("5"));
    w->CmNew_Click();
    EXPECT_EQ(copiesOf(QStringLiteral("S1")), 47);
}

TEST_F(EntryTest, TwoWorkstationsSavingAtOnceGetTwoNumbers)
{
    // Both entries open before either is saved and so show the same number: the label is a
    // forecast, and the save takes the number. Different agents keep the rule of one amendment per
    // agent and day out of it.
    frmAmendments* first = start();
    auto* second = new frmAmendments;
    plat::Db other = secondWorkstation();
    // Has to come before SetForm(), which fills in the next number, so that the second screen
    // works on its own connection from the start.
    second->useConnection(other);
    second->SetForm(kDay);
    EXPECT_EQ(first->LbAmendmentCode->text(), second->LbAmendmentCode->text());
    take(first);
    take(second, "A002", "S2");
    first->TxPlus->setText(QStringLiteral("1"));
    second->TxPlus->setText(QStringLiteral("1"));
    first->CmNew_Click();
    // The series has moved on since the label was filled; the save takes the number standing there
    // now and corrects the label.
    second->CmNew_Click();
    EXPECT_EQ(first->LbAmendmentCode->text(), QStringLiteral("HQODA00000001"));
    EXPECT_EQ(second->LbAmendmentCode->text(), QStringLiteral("HQODA00000002"));
    EXPECT_EQ(amendments().size(), 2);
    EXPECT_EQ(series(QStringLiteral("DAMD_HQO")), QStringLiteral("HQODA00000003"));
}

TEST_F(EntryTest, EachFunctionKeyActsOnlyWhileItsButtonIsEnabledAndEscAlwaysCloses)
{
    frmAmendments* w = start();
    take(w);
    w->TxPlus->setText(QStringLiteral("5"));
    // During the entry Edit and Close are off: F3 and F9 keep what is typed.
    for (int key : {Qt::Key_F3, Qt::Key_F9}) {
        testenv::pressKey(w, w->TxPlus, key);
        EXPECT_EQ(w->state(), frmAmendments::State::New) << key;
        EXPECT_TRUE(w->isVisible()) << key;
    }
    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    testenv::pressKey(w, w->TxPlus, Qt::Key_F5);  // saves
    EXPECT_EQ(w->state(), frmAmendments::State::View);
    EXPECT_EQ(amendments().size(), 1);

    // In the view state: F8 (Cancel off) does nothing, F3 edits, F8 cancels, F2 starts anew.
    testenv::pressKey(w, w->CmNew, Qt::Key_F8);
    EXPECT_EQ(w->state(), frmAmendments::State::View);
    testenv::pressKey(w, w->CmNew, Qt::Key_F3);
    EXPECT_EQ(w->state(), frmAmendments::State::Edit);
    testenv::pressKey(w, w->focusWidget(), Qt::Key_F8);
    EXPECT_EQ(w->state(), frmAmendments::State::View);
    testenv::pressKey(w, w->CmNew, Qt::Key_F2);
    EXPECT_EQ(w->state(), frmAmendments::State::New);

    // Esc closes in every state, the entry too.
    QPointer<frmAmendments> alive(w);
    testenv::pressKey(w, w->TxScheme, Qt::Key_Escape);
    // Closing only queues the deletion; settle() carries it out, and the QPointer turns null when
    // the object is really gone, which it would not do for a screen merely hidden.
    settle();
    EXPECT_TRUE(alive.isNull());

    // F9 closes in the view state.
    frmAmendments* v = enter("2");
    QPointer<frmAmendments> viewed(v);
    // S1 already has the plus 5 amendment of this day, so this entry changed it to plus 2 instead
    // of adding one. The ASSERT matters because F9 is ignored while an entry is open.
    ASSERT_EQ(v->state(), frmAmendments::State::View);
    testenv::pressKey(v, v->CmNew, Qt::Key_F9);
    settle();
    EXPECT_TRUE(viewed.isNull());
}

TEST_F(EntryTest, EnterFollowsTheEntrysMapPastTheNameBoxesAndEmptyCodes)
{
    frmAmendments* w = start();
    // Sends Return to the box, lets queued focus changes happen and reports the widget that then
    // has the focus in the whole application; a box that will not be left comes back itself.
    auto enterIn = [w](QWidget* box) {
        testenv::pressKey(w, box, Qt::Key_Return);
        QApplication::processEvents();
        return QApplication::focusWidget();
    };
    EXPECT_EQ(enterIn(w->TxScheme), w->TxScheme) << "no scheme yet";
    w->Scheme->take(picked({"CMB00004", "DAILY - SALES"}));
    EXPECT_EQ(enterIn(w->TxScheme), w->TxAgentCode) << "past the scheme's name";
    EXPECT_EQ(enterIn(w->TxAgentCode), w->TxAgentCode) << "no agent yet";
    w->Agent->take(picked({"A001", "Anil", "S1", "0", "Kollam"}));
    EXPECT_EQ(enterIn(w->TxAgentCode), w->TxLocation) << "past the agent's name";
    EXPECT_EQ(enterIn(w->TxLocation), w->TxPlus);
    w->TxPlus->setText(QStringLiteral("05"));
    EXPECT_EQ(enterIn(w->TxPlus), w->TxMinus);
    EXPECT_EQ(w->TxPlus->text(), QStringLiteral("5")) << "the number read from the box";
    EXPECT_EQ(enterIn(w->TxMinus), w->CmNew);
    EXPECT_EQ(w->TxMinus->text(), QStringLiteral("0"));
    EXPECT_EQ(enterIn(w->DtAmendments), w->TxAgentCode);
    testenv::pressKey(w, w->CmNew, Qt::Key_Return);  // Enter on Save saves
    EXPECT_EQ(amendments().size(), 1) << testenv::prompter().last().toStdString();
    EXPECT_EQ(w->state(), frmAmendments::State::View);
    EXPECT_EQ(enterIn(w->DtAmendments), w->DtAmendments) << "the inputs are closed";
}

} // namespace
