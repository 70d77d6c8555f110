// Loading and editing an agent: what a load shows (dates as dates, an empty route
// empty), the lines of an edit written to their own product's rows in one save, the
// agent lock taken by Edit and refused while another user holds any code of the agent,
// the states (Edit needs an agent; Cancel and New end an edit), and the character
// update run on another workstation between an edit's load and its save.
#include "agent_screens.h"
#include "agents/character_update.h"
#include "common/agent_lock.h"
#include "common/batch_run.h"
#include "tests/support/second_connection.h"

namespace {
using agenttest::AgentScreenTest;
using agenttest::Line;
using S = frmAgentMaster;

// Fixture for the edit tests: each test starts with one agent of unit HQO holding three lines of
// three products, inserted straight into the database. A test then drives a screen over db() and
// uses second() where another workstation has to act.
class AgentEditTest : public AgentScreenTest {
protected:
    // The base SetUp runs first, because the inserts below go through db(). The stored values
    // matter to the tests: changing a code, date or copy count here changes the expected results
    // further down.
    void SetUp() override
    {
        AgentScreenTest::SetUp();
        testenv::TestAgent a{QStringLiteral("HQO"), QStringLiteral("HQOAG000007"), QStringLiteral("Anil"),
                             QStringLiteral("Kannur")};
        // Type 1 is what the load test expects to read as "Wholesale" in the type box, and the
        // birth date is stored as ISO text and expected back as a real date.
        a.set(QStringLiteral("agent_type"), 1)
            .set(QStringLiteral("Agent_add1"), QStringLiteral("Market Road"))
            .set(QStringLiteral("agent_dob"), QStringLiteral("1980-01-15"))
            .set(QStringLiteral("agent_character"), QStringLiteral("LN"));
        // Each line has its own product and its own scheme, so a scheme identifies one row, both
        // in the grid and in circ_agentdetails. The daily line's 25 copies are the figure that an
        // edit must leave alone.
        a.lines = {{QStringLiteral("A001"), QStringLiteral("DLY"), QStringLiteral("CMB00004"), 25},
                   {QStringLiteral("W001"), QStringLiteral("WKLY"), QStringLiteral("CMB00008"), 5},
                   {QStringLiteral("V001"), QStringLiteral("VSP"), QStringLiteral("CMB00001"), 9}};
        // All three lines start with the same promoter and inspector. After an edit of the daily
        // line alone, a P01 still found on the other two shows that their rows were not
        // overwritten.
        for (auto& l : a.lines)
            l.set(QStringLiteral("agent_promoter_code"), QStringLiteral("P01"))
                .set(QStringLiteral("agent_inspector_code"), QStringLiteral("I01"));
        // Only the daily line gets a route, dates and a deposit. The weekly line stays without
        // them, so the load test can check that missing values show as blank cells.
        a.lines[0]
            .set(QStringLiteral("agent_route"), QStringLiteral("R01"))
            .set(QStringLiteral("agent_doj"), QStringLiteral("2024-03-05"))
            .set(QStringLiteral("agent_status_date"), QStringLiteral("2024-11-02"))
            .set(QStringLiteral("agent_sec_deposit"), QStringLiteral("5"));
        testenv::insertAgent(db(), a);
    }
    // Must equal the serial number given to the agent in SetUp; the row count in the save test
    // also spells it out inside its SQL.
    static const inline QString kSerial = QStringLiteral("HQOAG000007");

    /// The grid row of a scheme, or -1.
    static int rowOf(const S& s, const QString& scheme)
    {
        // Lines occupy grid rows 1 to lineCount(), so the search starts at 1 and includes the last
        // one. A valid result is therefore above 0, which is what the callers assert.
        for (int r = 1; r <= s.lineCount(); ++r)
            if (s.GrAgent->textMatrix(r, S::ColScheme) == scheme) return r;
        return -1;
    }
    // The lock table as "user/code" strings, for example "7/A001", sorted so that a whole list can
    // be compared. It reads every user's locks, so a test with a second user should look for its
    // own entry and not expect an empty list.
    QStringList locks() const
    {
        QStringList l;
        for (const auto& r : db().query(QStringLiteral("SELECT user_id, agent_code FROM circ_lockmaster ORDER BY 1, 2")))
            l << r.text(0) + u'/' + r.text(1);
        return l;
    }
    // Statements sent through this handle run on a connection separate from db(), which is how the
    // tests play the other workstation.
    plat::Db second() { return second_.db(); }
    testenv::SecondConnection second_;
};

TEST_F(AgentEditTest, ALoadShowsTheAgentAndItsLinesAsStored)
{
    auto s = screen();
    ASSERT_TRUE(s->loadRecord(kSerial));
    EXPECT_EQ(s->state(), common::EntryFrame::State::View);
    EXPECT_EQ(s->LbSerialNo->text(), kSerial);
    EXPECT_EQ(s->TxAgentName->text(), QStringLiteral("Anil"));
    EXPECT_EQ(s->CbAgentType->currentText(), QStringLiteral("Wholesale"));
    EXPECT_EQ(s->DtDOB->date(), QDate(1980, 1, 15));
    EXPECT_EQ(s->CbCharacter->text(), QStringLiteral("LN"));
    ASSERT_EQ(s->lineCount(), 3);
    // Three lines fill rows 1 to 3, so row 4 is the first one after them and must hold no code.
    EXPECT_EQ(s->GrAgent->textMatrix(4, S::ColCode), QString());

    // Rows are found by scheme, so the checks do not depend on the order in which the load lists
    // the lines.
    const int daily = rowOf(*s, QStringLiteral("CMB00004"));
    const int weekly = rowOf(*s, QStringLiteral("CMB00008"));
    ASSERT_GT(daily, 0);
    ASSERT_GT(weekly, 0);
    // Expected cell texts. Codes are shown together with the names looked up for them, and the
    // stored 2024-03-05 appears as 05-Mar-2024. The weekly entries cover the values that were not
    // stored.
    const struct {
        int row;
        int col;
        const char* text;
    } cells[] = {
        {daily, S::ColCode, "A001"},           {daily, S::ColProductName, "Daily"},
        {daily, S::ColSchemeName, "Daily Sale"}, {daily, S::ColCurrent, "25"},
        {daily, S::ColPromoterName, "Prem"},   {daily, S::ColInspectorName, "Ishaq"},
        {daily, S::ColRoute, "R01"},           {daily, S::ColRouteName, "North Route"},
        {daily, S::ColJoined, "05-Mar-2024"},  {daily, S::ColStatusDate, "02-Nov-2024"},
        {daily, S::ColDeposit, "5"},           {weekly, S::ColRoute, ""},
        {weekly, S::ColRouteName, ""},         {weekly, S::ColJoined, ""},
        {weekly, S::ColChanged, ""},
    };
    for (const auto& c : cells)
        EXPECT_EQ(s->GrAgent->textMatrix(c.row, c.col), QString::fromLatin1(c.text)) << c.row << "," << c.col;

    // A click loads the line back with its dates as they are (no day and month swapped).
    s->CmEdit_Click();
    // The test calls the click handler directly, so the current cell has to be set first to tell
    // it which line to load.
    s->GrAgent->setCurrentCell(daily, 1);
    s->Lines_Click();
    // Both dates have a day of 12 or less, so a swap would still give a valid date and go
    // unnoticed otherwise: 2 November would turn into 11 February, and 5 March into 3 May.
    EXPECT_EQ(s->DtDisabled->date(), QDate(2024, 11, 2));
    EXPECT_EQ(s->DtDOJ->date(), QDate(2024, 3, 5));
    EXPECT_EQ(s->TxAgentCode->text(), QStringLiteral("A001"));
    EXPECT_EQ(s->LbInspectorName->text(), QStringLiteral("Ishaq"));
    EXPECT_EQ(s->TxCurrentCopy->text(), QStringLiteral("25"));
    // Despite its name, this box shows the name of the line's route, here that of R01.
    EXPECT_EQ(s->TxEditionName->text(), QStringLiteral("North Route"));

    // An agent of another unit is not found.
    testenv::TestAgent far{QStringLiteral("KNR"), QStringLiteral("KNRAG000001"), QStringLiteral("Far")};
    far.lines = {{QStringLiteral("K001")}};
    testenv::insertAgent(db(), far);
    // Ends the edit begun above, so the next load starts from the view state.
    s->CmCancel_Click();
    // The row exists, having just been inserted, so the false result comes from its unit KNR
    // differing from the screen's HQO. The screen must then be empty, or Anil's data could be
    // taken for the agent asked for.
    EXPECT_FALSE(s->loadRecord(QStringLiteral("KNRAG000001")));
    EXPECT_EQ(s->lineCount(), 0);
    EXPECT_TRUE(s->TxAgentName->text().isEmpty());
}

TEST_F(AgentEditTest, AnEditWritesEachLineToItsOwnProductsRowInOneSave)
{
    auto s = screen();
    ASSERT_TRUE(s->loadRecord(kSerial));
    s->CmEdit_Click();
    ASSERT_EQ(s->state(), common::EntryFrame::State::Edit);
    EXPECT_EQ(locks(), QStringList{"7/A001"}) << "the lock names the agent's code of the current product";

    s->TxAgentName->setText(QStringLiteral("Anil K"));
    // The daily line: another promoter and 30 copies typed (copies change through
    // amendments only, so the row keeps 25).
    s->GrAgent->setCurrentCell(rowOf(*s, QStringLiteral("CMB00004")), 1);
    s->Lines_Click();
    // The picked row carries the promoter's code, name and inspector code. Taking it therefore
    // changes the inspector too, which is why I02 is expected in the saved row without a separate
    // pick.
    s->Promoter->take(PickedRow{{QStringLiteral("P02"), QStringLiteral("Priya"), QStringLiteral("I02")}});
    s->TxCurrentCopy->setText(QStringLiteral("30"));
    // The line as stored lacks what a line needs now: the sub-area and a dropping point.
    testenv::prompter().clear();
    // The first attempt is refused with one message and the entry boxes keep their contents, so
    // the three picks below complete the same line for the second attempt.
    s->AppendLine();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{S::kLineNoSubArea});
    s->SubArea->take(PickedRow{{QStringLiteral("SA1"), QStringLiteral("Town")}});
    s->Vehicle->take(PickedRow{{QStringLiteral("V01"), QStringLiteral("Van One")}});
    s->DroppingPoint->take(PickedRow{{QStringLiteral("D01"), QStringLiteral("Bus Stand")}});
    s->AppendLine();
    // The prompter was not cleared in between, so a count still at 1 means the second AppendLine
    // raised no message.
    EXPECT_EQ(testenv::prompter().shown.size(), 1u);
    // A new scheme of the daily: a new row.
    addLine(*s, {QStringLiteral("A001"), QStringLiteral("DLY"), QStringLiteral("CMB00005"), QStringLiteral("2")});
    // Three loaded lines plus the new CMB00005 make 4. Had the daily line been appended again
    // instead of replaced in its row, there would be 5.
    EXPECT_EQ(s->lineCount(), 4);
    EXPECT_EQ(detail(kSerial, QStringLiteral("CMB00004"), QStringLiteral("agent_promoter_code")), QStringLiteral("P01"))
        << "nothing is written before the save";

    testenv::prompter().clear();
    // In the edit state this button saves; from the view state the same button starts a new agent.
    s->CmNew_Click();
    ASSERT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    EXPECT_EQ(s->state(), common::EntryFrame::State::View);
    EXPECT_FALSE(s->EditMode);
    EXPECT_TRUE(locks().isEmpty()) << "the save released the lock";

    // The rows to expect after the save. The daily row has the new promoter, inspector and area
    // but still 25 copies, while the new CMB00005 row does take its typed 2 as current copies,
    // with a base of 0.
    const struct {
        const char* scheme;
        const char* column;
        const char* value;
    } stored[] = {
        {"CMB00004", "agent_promoter_code", "P02"},  {"CMB00004", "agent_inspector_code", "I02"},
        {"CMB00004", "agent_current_copy", "25"},    {"CMB00004", "agent_area", "SA1"},
        {"CMB00008", "agent_promoter_code", "P01"},  {"CMB00001", "agent_promoter_code", "P01"},
        {"CMB00005", "agent_code", "A001"},          {"CMB00005", "agent_current_copy", "2"},
        {"CMB00005", "agent_promoter_code", "P01"},  {"CMB00005", "agent_base_copy", "0"},
        {"CMB00005", "agent_area", "SA1"},
    };
    for (const auto& c : stored)
        EXPECT_EQ(detail(kSerial, QString::fromLatin1(c.scheme), QString::fromLatin1(c.column)),
                  QString::fromLatin1(c.value))
            << c.scheme << " " << c.column;
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT agent_name FROM circ_agentmaster WHERE agent_serialno = ?"), {kSerial})
                  .toString(),
              QStringLiteral("Anil K"));
    // User 7 is the one this screen runs as, the same number that appears in the lock entry.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT modified_by FROM circ_agentmaster WHERE agent_serialno = ?"), {kSerial})
                  .toInt(),
              7);
    EXPECT_EQ(s->GrAgent->textMatrix(rowOf(*s, QStringLiteral("CMB00004")), S::ColCurrent), QStringLiteral("25"))
        << "the screen shows the agent as stored";

    // A line added with another agent's code is refused, and nothing of the save stays.
    testenv::TestAgent other{QStringLiteral("HQO"), QStringLiteral("HQOAG000008"), QStringLiteral("Other")};
    // X001 now belongs to another agent of the same unit, which is what makes the code a duplicate
    // when it is entered for Anil.
    other.lines = {{QStringLiteral("X001"), QStringLiteral("WKLY"), QStringLiteral("CMB00008")}};
    testenv::insertAgent(db(), other);
    // The save above returned the screen to the view state and released the lock, so a second edit
    // has to be started.
    s->CmEdit_Click();
    s->TxAgentName->setText(QStringLiteral("Changed"));
    testenv::prompter().clear();
    addLine(*s, {QStringLiteral("X001"), QStringLiteral("VSP"), QStringLiteral("CMB00001")});  // rewrites the VSP line
    addLine(*s, {QStringLiteral("X001"), QStringLiteral("DLY"), QStringLiteral("CMB00006")});
    s->CmNew_Click();
    EXPECT_EQ(testenv::prompter().last(), QStringLiteral("Agent Code X001 Already Exists.   "));
    // A refused save leaves the edit open, so the user can correct the code without typing
    // everything again.
    EXPECT_EQ(s->state(), common::EntryFrame::State::Edit);
    // The name was changed in the same edit as the refused lines. Finding "Anil K" and not
    // "Changed" shows that the agent's own row is not written when a line fails.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT agent_name FROM circ_agentmaster WHERE agent_serialno = ?"), {kSerial})
                  .toString(),
              QStringLiteral("Anil K"));
    // Four rows are the three from SetUp plus CMB00005 from the first save; CMB00006 would have
    // been a fifth.
    EXPECT_EQ(count(QStringLiteral("circ_agentdetails"), QStringLiteral("agent_serialno = 'HQOAG000007'")), 4);
}

TEST_F(AgentEditTest, EditTakesTheAgentLockAndIsRefusedWhileAnotherUserHoldsIt)
{
    // The tables were emptied under this program's session: the names it took for the
    // rows of earlier tests go with them.
    mdlSotrava::ReleaseAgentLocks(db(), {QStringLiteral("HQO"), QStringLiteral("7")});
    auto s = screen();
    ASSERT_TRUE(s->loadRecord(kSerial));
    // A001 and W001 are both codes of this agent's lines, so either one blocks the edit, although
    // the lock taken here names A001. Z999 is on none of them and must not block.
    const struct {
        const char* what;
        const char* heldCode;  ///< held by user 8 on the other workstation ("": none)
        bool refused;
    } cases[] = {
        {"the agent's daily code held elsewhere", "A001", true},
        {"another code of the agent held elsewhere", "W001", true},
        {"another agent held elsewhere", "Z999", false},
        {"nothing held", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with an empty lock table, so a lock left by the case before cannot
        // decide the result.
        db().execRaw(QStringLiteral("DELETE FROM circ_lockmaster"));
        if (*c.heldCode) {
            // Asserted, because without user 8's lock in place a refusal case would be testing
            // nothing.
            ASSERT_TRUE(mdlSotrava::LockAgent(QString::fromLatin1(c.heldCode), second(),
                                              {QStringLiteral("HQO"), QStringLiteral("8")}));
        }
        testenv::prompter().clear();
        s->CmEdit_Click();
        if (c.refused) {
            ASSERT_EQ(testenv::prompter().shown.size(), 1u);
            EXPECT_EQ(testenv::prompter().shown[0].text, mdlSotrava::kAgentInUseMessage);
            EXPECT_EQ(testenv::prompter().shown[0].title, mdlSotrava::kAgentInUseTitle);
            EXPECT_EQ(s->state(), common::EntryFrame::State::View);
            // Looks for user 7's entry alone, since user 8's lock is still in the table at this
            // point.
            EXPECT_FALSE(locks().contains(QStringLiteral("7/A001")));
        } else {
            EXPECT_TRUE(testenv::prompter().shown.empty());
            EXPECT_EQ(s->state(), common::EntryFrame::State::Edit);
            EXPECT_TRUE(locks().contains(QStringLiteral("7/A001")));
            // Besides checking the release, this returns the screen to the view state that the
            // next case starts from; a refused case is already there.
            s->CmCancel_Click();
            EXPECT_FALSE(locks().contains(QStringLiteral("7/A001"))) << "Cancel gives the agent back";
            EXPECT_FALSE(s->EditMode);
        }
    }

    // A lock lost during the edit (released from elsewhere) refuses the save.
    db().execRaw(QStringLiteral("DELETE FROM circ_lockmaster"));
    s->CmEdit_Click();
    ASSERT_EQ(s->state(), common::EntryFrame::State::Edit);
    s->TxAgentName->setText(QStringLiteral("Lost"));
    // The delete goes through the other connection while the screen still believes it is editing.
    // The save has to check the table itself to notice, and the name must stay "Anil".
    second().exec(QStringLiteral("DELETE FROM circ_lockmaster"));
    testenv::prompter().clear();
    s->CmNew_Click();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{s->description().msgLockLost});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT agent_name FROM circ_agentmaster WHERE agent_serialno = ?"), {kSerial})
                  .toString(),
              QStringLiteral("Anil"));
}

TEST_F(AgentEditTest, EditNeedsAnAgentAndEndsWithCancelOrNew)
{
    auto s = screen();
    testenv::prompter().clear();
    s->CmEdit_Click();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{s->description().msgNothingLoaded});
    EXPECT_EQ(s->state(), common::EntryFrame::State::View);

    ASSERT_TRUE(s->loadRecord(kSerial));
    s->CmEdit_Click();
    EXPECT_TRUE(s->EditMode);
    s->CmCancel_Click();
    EXPECT_FALSE(s->EditMode);
    // Cancel has already brought the screen back to the view state, so this click starts a new
    // agent and does not save.
    s->CmNew_Click();
    EXPECT_EQ(s->state(), common::EntryFrame::State::New) << "New after an edit adds a new agent";
    // The stored agent has number 7, yet the new one is shown as 1, so the number is not formed
    // from the highest serial in the table.
    EXPECT_EQ(s->LbSerialNo->text(), QStringLiteral("HQOAG000001"));
    EXPECT_EQ(s->CbCharacter->text(), QStringLiteral("LN")) << "New keeps the character letters";
    EXPECT_EQ(s->lineCount(), 0);
    s->CmCancel_Click();
    testenv::prompter().clear();
    s->CmEdit_Click();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{s->description().msgNothingLoaded})
        << "a cancelled new agent is nothing to edit";

    // F2 starts New only in the view state; in the entry state F5 saves and F2 does nothing.
    ASSERT_TRUE(s->loadRecord(kSerial));
    s->CmEdit_Click();
    // Were F2 handled like the New button, it would save here and leave the edit state. The state
    // still being Edit tells the two apart.
    s->Form_KeyDown(Qt::Key_F2);
    EXPECT_EQ(s->state(), common::EntryFrame::State::Edit);
    s->Form_KeyDown(Qt::Key_F5);
    EXPECT_EQ(s->state(), common::EntryFrame::State::View);
}

// The character update (Tools > "Update Bonus") runs on another workstation while an
// agent is being edited here: the save keeps the letters the run wrote, whichever way
// the run changed them and wherever the user's own letters stand, and changes only
// what the user changed in the box.
TEST_F(AgentEditTest, ACharacterUpdateBetweenAnEditsLoadAndItsSaveKeepsTheRunsLetters)
{
    struct Case {
        const char* what;
        const char* loaded;    // agent_character (and agent_char) when the agent is loaded
        const char* journals;  // the run's journals: "C" a dishonoured cheque, "X" a 2 % bonus (B and X)
        const char* typed;     // the box at the save (null: left as loaded, the name changed)
        const char* saved;     // "agent_character|agent_char" after the save
    };
    // Read a row as load, run, typing, save. In the last one LNB is loaded, the run makes it LNBX,
    // and the user removed B: the save applies that removal to the run's letters and stores LNX.
    // The second column stays LNBX, because the user's change goes into agent_character alone and
    // agent_char keeps what the run wrote.
    const Case cases[] = {
        {"the run adds a letter", "LN", "C", nullptr, "LNC|LNC"},
        {"the run adds letters", "LN", "CX", nullptr, "LNCBX|LNCBX"},
        {"the run takes the letters away", "LNCBX", "", nullptr, "LN|LN"},
        {"system letters typed ahead of the user's, the run adds one", "CLN", "CX", nullptr, "LNCBX|LNCBX"},
        {"system letters typed ahead of the user's, the run takes one", "BLN", "", nullptr, "LN|LN"},
        {"the user adds a letter of theirs, the run adds one", "LN", "C", "LNH", "LNHC|LNC"},
        {"the user adds a letter of theirs ahead, the run takes one", "LNC", "", "HLNC", "HLN|LN"},
        {"the user adds a system letter, the run another", "LN", "C", "LNZ", "LNCZ|LNC"},
        {"the user takes a system letter away, the run gives it and another", "LNB", "X", "LN", "LNX|LNBX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The run works out the letters from the journals, so those of the case before must go
        // first.
        db().execRaw(QStringLiteral("DELETE FROM circ_journalentry"));
        // Both letter columns start out equal, and the name is reset because cases without typed
        // letters save it as "Anil K".
        db().exec(QStringLiteral("UPDATE circ_agentmaster SET agent_name = 'Anil', agent_character = ?, agent_char = ? "
                                 "WHERE agent_serialno = ?"),
                  {QString::fromLatin1(c.loaded), QString::fromLatin1(c.loaded), kSerial});
        auto s = screen();
        ASSERT_TRUE(s->loadRecord(kSerial));
        s->CmEdit_Click();
        ASSERT_EQ(s->state(), common::EntryFrame::State::Edit);
        // With the box left alone, the name is changed instead, so the save still has an edit to
        // write while the letters carry no change by the user.
        if (c.typed)
            s->CbCharacter->setText(QString::fromLatin1(c.typed));
        else
            s->TxAgentName->setText(QStringLiteral("Anil K"));

        // Another workstation's update, on 15 July 2024, over journals of May.
        int n = 0;
        // An empty journal string inserts nothing, and that is how the cases where the run takes
        // letters away are set up.
        for (const char letter : std::string(c.journals)) {
            plat::ColumnValues v;
            v.add(QStringLiteral("unit_code"), QStringLiteral("HQO"));
            v.add(QStringLiteral("je_code"), QStringLiteral("J%1").arg(++n));
            v.add(QStringLiteral("je_product_code"), QStringLiteral("DLY"));
            v.add(QStringLiteral("je_date"), QStringLiteral("2024-05-10"));
            v.add(QStringLiteral("je_agent_serialno"), kSerial);
            // The two kinds differ in journal code and percentage: 'C' gives JE00011 with 0, 'X'
            // gives JE00010 with 2. The counter gives each journal of a case its own je_code, J1,
            // J2 and so on.
            v.add(QStringLiteral("je_journal_code"), letter == 'C' ? QStringLiteral("JE00011") : QStringLiteral("JE00010"));
            v.add(QStringLiteral("je_bonus_per"), letter == 'X' ? 2 : 0);
            v.add(QStringLiteral("je_cancel_flag"), 0);
            v.add(QStringLiteral("je_credit_amt"), 10);
            db().insert(QStringLiteral("circ_journalentry"), v);
        }
        common::BatchProgress progress;
        // The run comes after the load and before the save, and that order is the point of the
        // test. It succeeds although the screen holds the agent's lock, so the lock does not keep
        // the letters from changing during an edit.
        const common::BatchOutcome run = common::RunBatch(
            second(),
            agents::CharacterUpdatePlan({QDate(2024, 7, 15)}, std::make_shared<agents::CharacterUpdate>()), progress);
        // Stops the case here if the run failed, as the letters compared below would then say
        // nothing about merging.
        ASSERT_TRUE(run.succeeded()) << run.endMessage().toStdString();

        testenv::prompter().clear();
        s->CmNew_Click();
        ASSERT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
        EXPECT_EQ(s->state(), common::EntryFrame::State::View);
        const plat::Rows r = db().query(QStringLiteral("SELECT agent_character, agent_char, agent_name "
                                                       "FROM circ_agentmaster WHERE agent_serialno = ?"),
                                        {kSerial});
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r[0].text(0) + u'|' + r[0].text(1), QString::fromLatin1(c.saved));
        // Where letters were typed the name was not touched and must still be "Anil"; in the other
        // cases the new name must have been saved beside the run's letters.
        EXPECT_EQ(r[0].text(2), c.typed ? QStringLiteral("Anil") : QStringLiteral("Anil K"));
        EXPECT_EQ(s->CbCharacter->text(), r[0].text(0)) << "the screen shows the letters as stored";
    }
}

} // namespace
