// Unlock Agent: the repair of what a stopped save left under the unit's next serial
// number: a whole agent moves the series on, a master row alone or detail rows alone
// are deleted after a question, only in the current unit, and rows that changed since
// they were shown are left alone.
#include "agent_screens.h"
#include "agents/frmUnlockAgent.h"
#include "common/agent_lock.h"
#include "common/rights.h"

namespace {
using agenttest::AgentScreenTest;

class AgentRepairTest : public AgentScreenTest {
protected:
    static const inline QString kNext = QStringLiteral("HQOAG000001");
    /// Rows under the next serial: a master row (with `name`) and/or `lines` detail rows.
    void halfSaved(bool master, int lines, const QString& name = QStringLiteral("Anil"))
    {
        testenv::TestAgent a{QStringLiteral("HQO"), kNext, name, QStringLiteral("Kannur")};
        a.master = master;
        const QString schemes[] = {QStringLiteral("CMB00004"), QStringLiteral("CMB00008")};
        const QString products[] = {QStringLiteral("DLY"), QStringLiteral("WKLY")};
        for (int i = 0; i < lines; ++i) a.lines.push_back({QStringLiteral("A001"), products[i], schemes[i]});
        testenv::insertAgent(db(), a);
    }
    int masters() const { return count(QStringLiteral("circ_agentmaster"), QStringLiteral("agent_serialno = 'HQOAG000001'")); }
    int details(const QString& unit = QStringLiteral("HQO")) const
    {
        return count(QStringLiteral("circ_agentdetails"),
                     QStringLiteral("agent_serialno = 'HQOAG000001' AND unit_code = '%1'").arg(unit));
    }
};

TEST_F(AgentRepairTest, WhatStandsUnderTheNextSerialIsFinishedOrUndone)
{
    const struct {
        const char* what;
        bool master;
        int lines;
        QString name;
        bool asked;          ///< a question before deleting
        plat::Answer answer;
        int mastersAfter;
        int detailsAfter;
        const char* seriesAfter;
    } cases[] = {
        {"nothing there", false, 0, {}, false, plat::Answer::Yes, 0, 0, "HQOAG000001"},
        {"a whole agent: the series moves past it", true, 2, QStringLiteral("Anil"), false, plat::Answer::Yes, 1, 2,
         "HQOAG000002"},
        {"a master row alone: deleted", true, 0, QStringLiteral("Anil"), true, plat::Answer::Yes, 0, 0, "HQOAG000001"},
        {"... unless the user says no", true, 0, QStringLiteral("Anil"), true, plat::Answer::No, 1, 0, "HQOAG000001"},
        {"detail rows alone: deleted", false, 2, {}, true, plat::Answer::Yes, 0, 0, "HQOAG000001"},
        {"a master row with a blank name is a master row", true, 2, QStringLiteral("  "), false, plat::Answer::Yes, 1,
         2, "HQOAG000002"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testenv::emptyAllTables();
        SetUp();
        halfSaved(c.master, c.lines, c.name);
        frmUnlockAgent u;
        EXPECT_EQ(u.LbSerialNo->text(), kNext);
        EXPECT_EQ(u.LbName->text(), c.master ? c.name : QString());
        EXPECT_EQ(u.GrList->textMatrix(0, 0), c.lines > 0 ? QStringLiteral("A001") : QString());
        testenv::prompter().clear();
        if (c.asked) testenv::prompter().answers.push_back(c.answer);
        u.CmRun_Click();
        const auto& shown = testenv::prompter().shown;
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front().buttons == plat::Buttons::YesNo, c.asked);
        const bool done = !c.asked || c.answer == plat::Answer::Yes;
        EXPECT_EQ(shown.back().text == agents::kRepairDone, done) << shown.back().text.toStdString();
        EXPECT_EQ(masters(), c.mastersAfter);
        EXPECT_EQ(details(), c.detailsAfter);
        EXPECT_EQ(series(), QString::fromLatin1(c.seriesAfter));
        // The screen shows the serial as it now stands.
        EXPECT_EQ(u.LbSerialNo->text(), QString::fromLatin1(c.seriesAfter));
    }
}

TEST_F(AgentRepairTest, OnlyTheCurrentUnitsRowsAndOnlyAsShown)
{
    // Detail rows of the same serial in another unit are not this unit's to delete.
    halfSaved(false, 1);
    testenv::TestAgent far{QStringLiteral("KNR"), kNext, QStringLiteral("Far")};
    far.master = false;
    far.lines = {{QStringLiteral("K001")}};
    testenv::insertAgent(db(), far);

    frmUnlockAgent u;
    // Meanwhile another workstation finished the agent: the repair shown no longer fits.
    testenv::TestAgent master{QStringLiteral("HQO"), kNext, QStringLiteral("Anil")};
    testenv::insertAgent(db(), master);
    testenv::prompter().answers.push_back(plat::Answer::Yes);
    u.CmRun_Click();
    EXPECT_TRUE(testenv::prompter().last().contains(agents::kRepairChanged)) << testenv::prompter().last().toStdString();
    EXPECT_EQ(details(), 1);
    EXPECT_EQ(masters(), 1);
    EXPECT_EQ(u.LbName->text(), QStringLiteral("Anil")) << "the screen shows the rows as they now are";

    // As shown now: a whole agent; the other unit's rows stay.
    testenv::prompter().clear();
    u.CmRun_Click();
    EXPECT_EQ(testenv::prompter().last(), agents::kRepairDone);
    EXPECT_EQ(series(), QStringLiteral("HQOAG000002"));
    EXPECT_EQ(details(QStringLiteral("KNR")), 1);

    // Detail rows alone in this unit go; the other unit's stay.
    db().execRaw(QStringLiteral("DELETE FROM circ_agentmaster"));
    setSeries(kNext);
    u.ShowNextSerial();
    testenv::prompter().clear();
    testenv::prompter().answers.push_back(plat::Answer::Yes);
    u.CmRun_Click();
    EXPECT_EQ(details(), 0);
    EXPECT_EQ(details(QStringLiteral("KNR")), 1);

    // No user logged in: refused by the rights module.
    mdlSotrava::ctx().CurrentUserId.clear();
    halfSaved(false, 1);
    u.ShowNextSerial();
    testenv::prompter().clear();
    u.CmRun_Click();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{mdlSotrava::kNotPermitted});
    EXPECT_EQ(details(), 1);
}

TEST_F(AgentRepairTest, ARepairedSerialCanBeAddedAgain)
{
    halfSaved(true, 0);
    auto s = screen();
    s->CmNew_Click();
    fillAgent(*s);
    addLine(*s, {QStringLiteral("A001")});
    testenv::prompter().clear();
    s->CmNew_Click();
    ASSERT_EQ(testenv::prompter().shown.size(), 1u);
    EXPECT_EQ(testenv::prompter().last(), frmAgentMaster::kSerialHeld.arg(kNext));

    frmUnlockAgent u;
    testenv::prompter().clear();
    testenv::prompter().answers.push_back(plat::Answer::Yes);
    u.CmRun_Click();
    testenv::prompter().clear();
    s->CmNew_Click();
    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    EXPECT_EQ(masters(), 1);
    EXPECT_EQ(details(), 1);
    EXPECT_EQ(series(), QStringLiteral("HQOAG000002"));
}

} // namespace

TEST_F(AgentRepairTest, UnlockAgentAlsoFreesTheAgentLocksOfWorkstationsThatAreGone)
{
    // A money entry on a workstation that died left A001 held; A002 is held by a
    // workstation still at work, and A003 in another unit.
    plat::ConnectionParams p = testenv::serverParams();
    p.database = testenv::databaseName();
    auto gone = std::make_unique<plat::OwnConnection>(p);
    plat::OwnConnection alive(p);
    ASSERT_TRUE(mdlSotrava::LockAgent(QStringLiteral("A001"), gone->db(), {QStringLiteral("HQO"), QStringLiteral("8")}));
    ASSERT_TRUE(mdlSotrava::LockAgent(QStringLiteral("A002"), alive.db(), {QStringLiteral("HQO"), QStringLiteral("9")}));
    ASSERT_TRUE(mdlSotrava::LockAgent(QStringLiteral("A003"), gone->db(), {QStringLiteral("KNR"), QStringLiteral("8")}));
    gone.reset();

    frmUnlockAgent u;
    u.CmRun_Click();
    EXPECT_EQ(testenv::prompter().last(), agents::kRepairDone);
    QStringList left;
    for (const auto& r : db().query(QStringLiteral("SELECT unit_code, agent_code FROM circ_lockmaster ORDER BY 1, 2")))
        left << r.text(0) + u'/' + r.text(1);
    EXPECT_EQ(left, (QStringList{"HQO/A002", "KNR/A003"}));
}
