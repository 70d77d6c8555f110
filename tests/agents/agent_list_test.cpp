// The agent list: its search (prefixes typed with "%" and "_" are taken literally),
// the active and disabled ticks, hidden agents, the grid's growth, the hand-off to the
// agent master, and the export workbook opened with the desktop's program.
#include <QFile>

#include "agent_screens.h"
#include "agents/frmAgentList.h"
#include "platform/desktop.h"

namespace {
using agenttest::AgentScreenTest;

// Drives the agent list over a seeded database and checks what the user would see: the rows, the
// title, the current row, the agent master it opens and the workbook it writes. SetUp gives each
// test the same seven agents, five in one unit and scheme and two outside them, so the expected
// codes are fixed. F5, sent through Form_KeyDown, fills the grid, and the tests read the result
// afterwards. The growth test deletes the seeded agents and inserts its own numbers of them.
class AgentListTest : public AgentScreenTest {
protected:
    void SetUp() override
    {
        AgentScreenTest::SetUp();
        // The codes and places are chosen to clash if a typed character acted as an SQL wildcard:
        // "A_" and "A%" would then each match A_1, AB1 and A%2, and "K_" would match Kannur as
        // well as K_town.
        const struct {
            const char* serial;
            const char* code;
            const char* name;
            const char* location;
            int disabled;
            int hidden;
        } agents[] = {
            {"S01", "A_1", "Anil", "Kannur", 0, 0},     {"S02", "AB1", "Abdul", "Kannur", 0, 0},
            {"S03", "A%2", "50% Stores", "Thalassery", 0, 0}, {"S04", "B01", "Babu", "K_town", 1, 0},
            {"S05", "C01", "Chandran", "Iritty", 0, 1},
        };
        for (const auto& a : agents) {
            testenv::TestAgent t{QStringLiteral("HQO"), QString::fromLatin1(a.serial), QString::fromLatin1(a.name),
                                 QString::fromLatin1(a.location)};
            t.lines = {{QString::fromLatin1(a.code)}};
            // Both flags are set on the agent's line, not on the agent. Only B01 is disabled and
            // only C01 has agent_use_flag 1, so a wrong result points to one condition.
            t.lines[0].set(QStringLiteral("agent_disabled"), a.disabled).set(QStringLiteral("agent_use_flag"), a.hidden);
            testenv::insertAgent(db(), t);
        }
        // Not listed: another scheme, another unit.
        testenv::TestAgent free{QStringLiteral("HQO"), QStringLiteral("S06"), QStringLiteral("Free One")};
        free.lines = {{QStringLiteral("F01"), QStringLiteral("DLY"), QStringLiteral("CMB00005")}};
        testenv::insertAgent(db(), free);
        // This agent would pass the search for code "A" with name "An", so that case also fails if
        // the unit drops out of the query.
        testenv::TestAgent far{QStringLiteral("KNR"), QStringLiteral("S07"), QStringLiteral("Anand")};
        far.lines = {{QStringLiteral("A01")}};
        testenv::insertAgent(db(), far);
    }
    // Reads only as many rows as listed() reports, from row 1 because row 0 holds the headings.
    // The grid keeps blank rows after the last agent, which would otherwise come back as empty
    // codes.
    static QStringList codes(const frmAgentList& l)
    {
        QStringList out;
        for (int r = 1; r <= l.listed(); ++r) out << l.Gr->textMatrix(r, frmAgentList::ColCode);
        return out;
    }
};

TEST_F(AgentListTest, SearchesByPrefixesTakenAsTyped)
{
    frmAgentList l;
    EXPECT_EQ(l.Gr->rows(), 50) << "the list opens empty";
    EXPECT_EQ(l.windowTitle(), QStringLiteral("Agent List"));
    const struct {
        const char* what;
        const char* code;
        const char* name;
        const char* location;
        bool active;
        bool inactive;
        QStringList expected;
    } cases[] = {
        {"active agents of the unit, product and scheme", "", "", "", true, false, {"A%2", "AB1", "A_1"}},
        {"disabled only", "", "", "", false, true, {"B01"}},
        {"both ticks", "", "", "", true, true, {"A%2", "AB1", "A_1", "B01"}},
        {"neither tick: both", "", "", "", false, false, {"A%2", "AB1", "A_1", "B01"}},
        {"an underscore is a character", "A_", "", "", true, true, {"A_1"}},
        {"so is a percent sign", "A%", "", "", true, true, {"A%2"}},
        {"a name beginning with a percent figure", "", "50%", "", true, true, {"A%2"}},
        {"a name prefix, case-blind", "", "ab", "", true, true, {"AB1"}},
        {"a location with an underscore", "", "", "K_", true, true, {"B01"}},
        {"a location prefix", "", "", "kann", true, true, {"AB1", "A_1"}},
        {"code and name together", "A", "An", "", true, true, {"A_1"}},
        {"nothing", "Z", "", "", true, true, {}},
    };
    // One window serves all the cases, so each sets the three boxes and both ticks again before F5
    // and nothing carries over from the case before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        l.TxCode->setText(QString::fromLatin1(c.code));
        l.TxSearch->setText(QString::fromLatin1(c.name));
        l.TxLocation->setText(QString::fromLatin1(c.location));
        l.ChActive->setChecked(c.active);
        l.ChInactive->setChecked(c.inactive);
        l.Form_KeyDown(Qt::Key_F5);
        // The order counts too: rows come by code, where "%" sorts before "B" and "B" before "_",
        // giving A%2, AB1, A_1.
        EXPECT_EQ(codes(l), c.expected);
        EXPECT_EQ(l.windowTitle(), QStringLiteral("Agent List      [%1   Agents]").arg(c.expected.size()));
    }

    // A user of type 1 sees the hidden agent too.
    mdlSotrava::ctx().CurrentUserType = true;
    // Both ticks are still on from the last case, so the disabled B01 stays in the result and C01
    // is the one addition.
    l.TxCode->clear();
    l.TxSearch->clear();
    l.TxLocation->clear();
    l.Form_KeyDown(Qt::Key_F5);
    EXPECT_EQ(codes(l), (QStringList{"A%2", "AB1", "A_1", "B01", "C01"}));

    // Typing in Name moves to the first listed row that begins so, without a query.
    l.TxSearch->setText(QStringLiteral("ba"));
    // Babu is the fourth row, after A%2, AB1 and A_1. The count of 5 shows that no query ran,
    // since a search for "ba" would have left one agent.
    EXPECT_EQ(l.Gr->currentRow(), 4);
    EXPECT_EQ(l.listed(), 5);
    l.TxSearch->setText(QStringLiteral("zz"));
    EXPECT_EQ(l.Gr->currentRow(), 4) << "no row begins so: the current row stays";

    // A tick's change empties the list until the next F5.
    l.ChInactive->setChecked(false);
    EXPECT_EQ(l.Gr->rows(), 50);
    EXPECT_EQ(l.Gr->textMatrix(1, frmAgentList::ColCode), QString());
    EXPECT_EQ(l.windowTitle(), QStringLiteral("Agent List"));
}

TEST_F(AgentListTest, TheGridGrowsByTenRowsAsTheAgentsReachItsEnd)
{
    db().execRaw(QStringLiteral("DELETE FROM circ_agentdetails"));
    db().execRaw(QStringLiteral("DELETE FROM circ_agentmaster"));
    frmAgentList l;
    // The row count includes the heading row, so 29 agents just fill 30 rows, the 30th makes it
    // 40, and 45 agents need 50. The window opens with 50 rows, so the first case also shows that
    // a fill starts again from 30.
    for (const auto& [agents, rows] : {std::pair{0, 30}, {29, 30}, {30, 40}, {45, 50}}) {
        // Each case needs an exact number of agents, so those of the case before go first.
        db().execRaw(QStringLiteral("DELETE FROM circ_agentdetails"));
        db().execRaw(QStringLiteral("DELETE FROM circ_agentmaster"));
        testenv::insertAgents(db(), QStringLiteral("HQO"), QStringLiteral("HQOAG"), agents);
        l.Form_KeyDown(Qt::Key_F5);
        EXPECT_EQ(l.listed(), agents);
        EXPECT_EQ(l.Gr->rows(), rows) << agents << " agents";
    }
}

TEST_F(AgentListTest, ViewAndNewHandTheAgentToTheAgentMaster)
{
    frmAgentList l;
    l.Form_KeyDown(Qt::Key_F5);
    // Makes sure of the row before it is selected by number; a change in the sort order stops the
    // test here instead of opening another agent.
    ASSERT_EQ(l.Gr->textMatrix(3, frmAgentList::ColCode), QStringLiteral("A_1"));
    l.Gr->setCurrentCell(3, 1);  // serial S01
    l.CmView_Click();
    ASSERT_EQ(testenv::mainWindow().children.size(), 1u);
    auto* master = qobject_cast<frmAgentMaster*>(testenv::mainWindow().children.back());
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->LbSerialNo->text(), QStringLiteral("S01"));
    EXPECT_EQ(master->TxAgentName->text(), QStringLiteral("Anil"));
    EXPECT_EQ(master->state(), common::EntryFrame::State::View);

    // New: the agent master starts a new agent; New again saves the agent typed there.
    l.CmNew_Click();
    // The same master window is followed from here on: the list's New acts on the one View opened
    // and does not need a second. The new serial ends in 000001 although seven agents exist, as
    // their serials S01 to S07 do not count in this series.
    EXPECT_EQ(master->state(), common::EntryFrame::State::New);
    EXPECT_EQ(master->LbSerialNo->text(), QStringLiteral("HQOAG000001"));
    fillAgent(*master, QStringLiteral("Dinesh"));
    addLine(*master, {QStringLiteral("D01")});
    // Emptied so that the check below sees only messages raised by the save.
    testenv::prompter().clear();
    l.CmNew_Click();
    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    EXPECT_EQ(master->state(), common::EntryFrame::State::View);
    EXPECT_EQ(count(QStringLiteral("circ_agentmaster"), QStringLiteral("agent_name = 'Dinesh'")), 1);
    master->close();
}

TEST_F(AgentListTest, ExportIsAWorkbookOfTheShownColumnsOpenedWithTheDesktopsProgram)
{
    QStringList opened;
    // Stands in for the desktop's program and records the path. It holds a reference to a local
    // list, so it has to be taken out again before the test ends.
    plat::setDefaultProgramOpener([&opened](const QString& path) {
        opened << path;
        return true;
    });
    frmAgentList l;
    l.Form_KeyDown(Qt::Key_F5);
    const QString path = testenv::tempFolder() + QStringLiteral("/agents-export.xlsx");
    // A workbook left by an earlier run would satisfy the check that the file exists.
    QFile::remove(path);
    testenv::mainWindow().savePaths.push_back(path);
    l.CmExcel_Click();
    ASSERT_EQ(opened, QStringList{path});
    ASSERT_TRUE(QFile::exists(path));
    // An xlsx file keeps cell texts in a shared table, so a text missing from that part is in no
    // cell that refers to it. This is how the columns not shown are proved absent.
    const QString strings = testenv::workbookPart(path, QStringLiteral("xl/sharedStrings.xml"));
    const QString sheet = testenv::workbookPart(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    for (const char* shown : {"Code", "Agent Name", "Location", "Address 1", "Phone", "Field Inspector", "Bureau",
                              "A_1", "50% Stores", "Thalassery"})
        EXPECT_TRUE(strings.contains(QString::fromLatin1(shown))) << shown;
    for (const char* hidden : {"Agent Serial No", "S01", "Address 3"})
        EXPECT_FALSE(strings.contains(QString::fromLatin1(hidden))) << hidden;
    // Row 1 has the headings and rows 2 to 4 the three active agents. No row 5 means that the
    // grid's blank rows are not written.
    EXPECT_TRUE(sheet.contains(QStringLiteral("<row r=\"4\""))) << "the headings and three agents";
    EXPECT_FALSE(sheet.contains(QStringLiteral("<row r=\"5\"")));

    // The chooser leaves only the phone: the export has the code and the phone.
    frmAgentMasterOptions chooser(&l);
    chooser.LvwOptions->item(4)->setCheckState(Qt::Checked);
    chooser.LvwOptions_Return();
    // Takes the sheet without the save dialog, so no path is queued for it. Code stays in column 1
    // though it was not ticked, and Agent Name, exported before, is gone.
    const plat::SheetModel s = l.ExportSheet();
    EXPECT_EQ(s.text(1, 1), QStringLiteral("Code"));
    EXPECT_EQ(s.text(1, 2), QStringLiteral("Phone"));
    EXPECT_TRUE(s.text(1, 3).isEmpty());

    // A cancelled save dialog writes and opens nothing.
    opened.clear();
    testenv::mainWindow().savePaths.push_back(std::nullopt);
    l.CmExcel_Click();
    EXPECT_TRUE(opened.isEmpty());
    plat::setDefaultProgramOpener({});
}

} // namespace
