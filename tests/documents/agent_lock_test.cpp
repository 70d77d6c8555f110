// The agent lock: one holder per agent and unit (the taker's own row included), one
// lock per session, user and unit, a second workstation refused, one login on two
// workstations holding an agent on each, and the document frame's use of it: the
// refusal on the caption, a save refused once the lock is lost, the lock released
// after a save and on closing but kept by Cancel.
#include <QPointer>
#include <QThread>

#include "common/agent_lock.h"
#include "probe_document.h"
#include "tests/support/second_connection.h"

using mdlSotrava::HoldsAgentLock;
using mdlSotrava::LockAgent;
using mdlSotrava::ReleaseAgentLocks;
using probe::DocumentTest;
using probe::ProbeDocument;

namespace {

class AgentLockTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        // The tables were emptied under this program's own session: the names it took
        // for the rows of earlier tests go with them.
        ReleaseAgentLocks(db(), {QStringLiteral("HQO"), QStringLiteral("7")});
    }
    QStringList locks() const
    {
        QStringList l;
        for (const auto& r : db().query(QStringLiteral("SELECT unit_code, user_id, agent_code FROM circ_lockmaster "
                                                       "ORDER BY unit_code, user_id, agent_code")))
            l << r.text(0) + u'/' + r.text(1) + u'/' + r.text(2);
        return l;
    }
    static void as(const char* unit, const char* user)
    {
        mdlSotrava::ctx().CurrentUnitCode = QString::fromLatin1(unit);
        mdlSotrava::ctx().CurrentUserId = QString::fromLatin1(user);
    }
    plat::Db second() { return second_.db(); }
    testenv::SecondConnection second_;
};

} // namespace

TEST_F(AgentLockTest, OneHolderPerAgentAndOneLockPerUser)
{
    struct Step {
        const char* what;
        const char* unit;
        const char* user;
        const char* agent;
        bool second;   // from the second workstation
        bool taken;
        QStringList after;
    };
    const Step steps[] = {
        {"user 7 takes A001", "HQO", "7", "A001", false, true, {"HQO/7/A001"}},
        {"again: the holder's own row counts", "HQO", "7", " A001 ", false, false, {"HQO/7/A001"}},
        {"another workstation", "HQO", "8", "A001", true, false, {"HQO/7/A001"}},
        {"the same code in another unit", "KNR", "8", "A001", true, true, {"HQO/7/A001", "KNR/8/A001"}},
        {"user 7 takes the next agent: the first is released", "HQO", "7", "A002", false, true,
         {"HQO/7/A002", "KNR/8/A001"}},
        {"now free for the other workstation", "HQO", "8", "A001", true, true,
         {"HQO/7/A002", "HQO/8/A001", "KNR/8/A001"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        as(s.unit, s.user);
        EXPECT_EQ(LockAgent(QString::fromLatin1(s.agent), s.second ? second() : db()), s.taken);
        EXPECT_EQ(locks(), s.after);
    }
    as("HQO", "7");
    EXPECT_TRUE(HoldsAgentLock(QStringLiteral("A002")));
    EXPECT_FALSE(HoldsAgentLock(QStringLiteral("A001"))) << "held, but by another user";
    ReleaseAgentLocks();
    EXPECT_EQ(locks(), (QStringList{"HQO/8/A001", "KNR/8/A001"})) << "only this user's locks of this unit";
}

TEST_F(AgentLockTest, ADocumentTakesTheLockAndSavesOnlyWhileItHoldsIt)
{
    auto* d = new ProbeDocument(true);
    QPointer<ProbeDocument> alive(d);
    d->CmNew_Click();
    fill(*d, {QStringLiteral("P1")});

    // Held by another workstation: the caption says so and the entry is cancelled.
    as("HQO", "8");
    ASSERT_TRUE(LockAgent(QStringLiteral("A001"), second()));
    as("HQO", "7");
    EXPECT_FALSE(d->TakeAgentLock());
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Database in use !.... Please Try Again Later"));
    EXPECT_EQ(d->state(), common::DocumentFrame::State::View);
    EXPECT_TRUE(testenv::prompter().shown.empty());

    // Freed, taken: Cancel keeps the lock.
    ReleaseAgentLocks(second(), {QStringLiteral("HQO"), QStringLiteral("8")});
    d->CmNew_Click();
    fill(*d, {QStringLiteral("P1")});
    ASSERT_TRUE(d->TakeAgentLock());
    d->CmCancel_Click();
    EXPECT_EQ(locks(), QStringList{"HQO/7/A001"});

    // Lost meanwhile (the same user took another agent on another screen): the save
    // is refused and nothing is written.
    d->CmNew_Click();
    fill(*d, {QStringLiteral("P1")});
    ASSERT_TRUE(LockAgent(QStringLiteral("A002")));
    d->CmNew_Click();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{d->description().msgLockLost});
    EXPECT_EQ(docs(), 0);
    EXPECT_EQ(series(), QStringLiteral("HQOPRD00000001"));
    EXPECT_EQ(d->state(), common::DocumentFrame::State::New);

    // Taken again, saved: the lock goes after the commit.
    testenv::prompter().clear();
    ASSERT_TRUE(d->TakeAgentLock());
    d->CmNew_Click();
    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    EXPECT_EQ(docs(), 1);
    EXPECT_TRUE(locks().isEmpty());

    // Closing releases what the screen took.
    d->CmNew_Click();
    fill(*d, {QStringLiteral("P1")});
    ASSERT_TRUE(d->TakeAgentLock());
    d->CmClose_Click();
    probe::settle();
    EXPECT_TRUE(alive.isNull());
    EXPECT_TRUE(locks().isEmpty());
}

TEST_F(AgentLockTest, ALockHeldByASaveCannotBeReleasedUnderIt)
{
    // Inside a transaction that checked it, the row stays ours until the commit: a
    // release from elsewhere waits and cannot slip in between.
    ASSERT_TRUE(LockAgent(QStringLiteral("A001")));
    {
        plat::Transaction t(db());
        ASSERT_TRUE(HoldsAgentLock(QStringLiteral("A001"), db()));
        second().execRaw(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
        EXPECT_THROW(second().exec(QStringLiteral("DELETE FROM circ_lockmaster WHERE agent_code = 'A001'")),
                     plat::DbError);
        t.commit();
    }
    EXPECT_EQ(locks(), QStringList{"HQO/7/A001"});
}

TEST_F(AgentLockTest, ALockWhoseWorkstationIsGoneIsFreeForTheNextUser)
{
    // Workstation 8 takes A001 and A002, then dies (killed, cut off): its rows stay,
    // and the server frees what its session held.
    as("HQO", "8");
    ASSERT_TRUE(LockAgent(QStringLiteral("A002"), second()));
    ASSERT_TRUE(LockAgent(QStringLiteral("A003"), second(), {QStringLiteral("HQO"), QStringLiteral("9")}));
    ASSERT_TRUE(LockAgent(QStringLiteral("A001"), second()));
    const QString id = second().scalar(QStringLiteral("SELECT CONNECTION_ID()")).toString();
    db().execRaw(QStringLiteral("KILL ") + id);
    second_.reset();
    EXPECT_EQ(locks(), (QStringList{"HQO/8/A001", "HQO/9/A003"}));

    // User 7 takes A001: the leftover row goes, the agent is held for user 7.
    as("HQO", "7");
    for (int waited = 0; waited < 100 && !LockAgent(QStringLiteral("A001")); ++waited) QThread::msleep(50);
    EXPECT_EQ(locks(), (QStringList{"HQO/7/A001", "HQO/9/A003"}));
    // A live holder still refuses: user 8 again, from a workstation that is alive.
    as("HQO", "8");
    EXPECT_FALSE(LockAgent(QStringLiteral("A001"), second()));
    EXPECT_TRUE(HoldsAgentLock(QStringLiteral("A001"), db(), {QStringLiteral("HQO"), QStringLiteral("7")}));

    // Tools > Unlock Agent clears every leftover of the unit and keeps the live locks.
    EXPECT_EQ(mdlSotrava::FreeStaleAgentLocks(db(), QStringLiteral("HQO")), 1);
    EXPECT_EQ(locks(), QStringList{"HQO/7/A001"});
    EXPECT_EQ(mdlSotrava::FreeStaleAgentLocks(db(), QStringLiteral("HQO")), 0);
}

TEST_F(AgentLockTest, OneLoginOnTwoWorkstationsHoldsAnAgentOnEachAndLosesNoneToTheOther)
{
    // User 7 on this workstation and on the second: taking an agent on one leaves the
    // other's agent held.
    as("HQO", "7");
    ASSERT_TRUE(LockAgent(QStringLiteral("A001")));
    ASSERT_TRUE(LockAgent(QStringLiteral("A002"), second()));
    EXPECT_EQ(locks(), (QStringList{"HQO/7/A001", "HQO/7/A002"}));
    EXPECT_TRUE(HoldsAgentLock(QStringLiteral("A001")));
    EXPECT_TRUE(HoldsAgentLock(QStringLiteral("A002"), second()));
    // Neither holds, nor takes, the other's agent: the row names the same user, the
    // session is another.
    EXPECT_FALSE(HoldsAgentLock(QStringLiteral("A002")));
    EXPECT_FALSE(LockAgent(QStringLiteral("A002")));
    EXPECT_FALSE(LockAgent(QStringLiteral("A001"), second()));
    // Each workstation's next agent lets go of its own previous one only.
    ASSERT_TRUE(LockAgent(QStringLiteral("A003"), second()));
    EXPECT_EQ(locks(), (QStringList{"HQO/7/A001", "HQO/7/A003"}));
    // Closing on one workstation releases what that one took.
    ReleaseAgentLocks(second());
    EXPECT_EQ(locks(), QStringList{"HQO/7/A001"});
    EXPECT_TRUE(HoldsAgentLock(QStringLiteral("A001")));

    // The second workstation takes A002 again and is killed while this one lives: its
    // row is a leftover, which this workstation (the same user) may take over.
    ASSERT_TRUE(LockAgent(QStringLiteral("A002"), second()));
    const QString id = second().scalar(QStringLiteral("SELECT CONNECTION_ID()")).toString();
    db().execRaw(QStringLiteral("KILL ") + id);
    second_.reset();
    EXPECT_EQ(locks(), (QStringList{"HQO/7/A001", "HQO/7/A002"}));
    EXPECT_FALSE(HoldsAgentLock(QStringLiteral("A002"))) << "the row is the user's, the session is gone";
    bool taken = false;
    for (int waited = 0; waited < 100 && !(taken = LockAgent(QStringLiteral("A002"))); ++waited) QThread::msleep(50);
    EXPECT_TRUE(taken);
    EXPECT_EQ(locks(), QStringList{"HQO/7/A002"});
    EXPECT_TRUE(HoldsAgentLock(QStringLiteral("A002")));
}
