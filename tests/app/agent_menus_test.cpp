// The agent screens open from their menu items: Circulation > Masters > "Agent Master"
// shows the agent list, Tools > "Unlock Agent" the repair of a half-saved agent; each
// opens once. Tools > "Update Bonus", MIS > "Agent Print Order" and Reports > "Agent
// Arrear Statement" open the character update, the print order history and the arrear
// statement.
#include <QApplication>
#include <QMdiArea>

#include "agents/frmAgentList.h"
#include "agents/frmAgentPO.h"
#include "agents/frmRepAgents.h"
#include "agents/frmUnlockAgent.h"
#include "agents/frmUpdateChar.h"
#include "app/frmmain.h"
#include "tests/app/app_fixture.h"

namespace {

class AgentMenusTest : public apptest::AppTest {};

TEST_F(AgentMenusTest, AgentMasterAndUnlockAgentOpenFromTheirMenuItems)
{
    apptest::UserRow clerk;
    addUser(clerk);
    loginAs(2, QStringLiteral("clerk"));
    auto* m = new mdlSotrava::frmMain;
    m->MenuItem_Click(QStringLiteral("mnuAgentMaster"));
    m->MenuItem_Click(QStringLiteral("mnuUnlockAgent"));
    m->MenuItem_Click(QStringLiteral("mnuAgentMaster"));
    QApplication::processEvents();
    EXPECT_EQ(m->mdiArea()->findChildren<frmAgentList*>().size(), 1);
    EXPECT_EQ(m->mdiArea()->findChildren<frmUnlockAgent*>().size(), 1);
    EXPECT_EQ(m->openChildCount(), 2);
    delete m;
}

TEST_F(AgentMenusTest, TheAgentReportsAndTheCharacterUpdateOpenFromTheirMenuItems)
{
    apptest::UserRow clerk;
    addUser(clerk);
    loginAs(2, QStringLiteral("clerk"));
    auto* m = new mdlSotrava::frmMain;
    m->MenuItem_Click(QStringLiteral("mnuUpdateBonus"));
    m->MenuItem_Click(QStringLiteral("mnuAgentDetails"));
    m->MenuItem_Click(QStringLiteral("mnuAgentArrear"));
    QApplication::processEvents();
    EXPECT_EQ(m->mdiArea()->findChildren<frmUpdateChar*>().size(), 1);
    EXPECT_EQ(m->mdiArea()->findChildren<frmAgentPO*>().size(), 1);
    EXPECT_EQ(m->mdiArea()->findChildren<frmRepAgents*>().size(), 1);
    delete m;
}

} // namespace
