// The agent master, its list, the repair of a half-saved agent, the character update,
// an agent's print order history and its arrear statement.
#include "agents/agents.h"

#include "agents/frmAgentList.h"
#include "agents/frmAgentPO.h"
#include "agents/frmAgentMaster.h"
#include "agents/frmRepAgents.h"
#include "agents/frmUnlockAgent.h"
#include "agents/frmUpdateChar.h"
#include "common/screens.h"

namespace agents {

void registerAgentScreens()
{
    using mdlSotrava::registerScreen;
    registerScreen(QStringLiteral("frmAgentList"), [] { return new frmAgentList; });
    registerScreen(QStringLiteral("frmAgentPO"), [] { return new frmAgentPO; });
    registerScreen(QStringLiteral("frmAgentMaster"), [] { return new frmAgentMaster; });
    registerScreen(QStringLiteral("frmRepAgents"), [] { return new frmRepAgents; });
    registerScreen(QStringLiteral("frmUnlockAgent"), [] { return new frmUnlockAgent; });
    registerScreen(QStringLiteral("frmUpdateChar"), [] { return new frmUpdateChar; });
}

} // namespace agents
