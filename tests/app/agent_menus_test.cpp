// The agent screens open from their menu items: Circulation > Masters > "Agent Master"
// shows the agent list, Tools > "Unlock Agent" the repair of a half-saved agent; each
// opens once.
#include <QApplication>
#include <QMdiArea>

#include "agents/frmAgentList.h"
#include "agents/frmUnlockAgent.h"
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

} // namespace
