// The agent master, its list and the repair of a half-saved agent.
#include "agents/agents.h"

#include "agents/frmAgentList.h"
#include "agents/frmAgentMaster.h"
#include "agents/frmUnlockAgent.h"
#include "common/screens.h"

namespace agents {

void registerAgentScreens()
{
    using mdlSotrava::registerScreen;
    registerScreen(QStringLiteral("frmAgentList"), [] { return new frmAgentList; });
    registerScreen(QStringLiteral("frmAgentMaster"), [] { return new frmAgentMaster; });
    registerScreen(QStringLiteral("frmUnlockAgent"), [] { return new frmUnlockAgent; });
}

} // namespace agents
