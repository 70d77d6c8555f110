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
#include "common/write_grants.h"

namespace agents {

void registerAgentScreens()
{
    using mdlSotrava::registerScreen;
    using namespace common::writes;
    // The agent master, from its list: the agent and its product lines under the agent lock.
    const Writes agent = Writes{rows("circ_agentmaster"), rows("circ_agentdetails")} + numberSeries() + agentLock();
    registerScreen(QStringLiteral("frmAgentList"), [] { return new frmAgentList; });
    declareWrites(QStringLiteral("frmAgentList"), Who::EveryUser, agent);
    registerScreen(QStringLiteral("frmAgentPO"), [] { return new frmAgentPO; });
    registerScreen(QStringLiteral("frmAgentMaster"), [] { return new frmAgentMaster; });
    declareWrites(QStringLiteral("frmAgentMaster"), Who::EveryUser, agent);
    registerScreen(QStringLiteral("frmRepAgents"), [] { return new frmRepAgents; });
    declareWrites(QStringLiteral("frmRepAgents"), Who::EveryUser, {rows("tmparrear")});
    registerScreen(QStringLiteral("frmUnlockAgent"), [] { return new frmUnlockAgent; });
    // A half-saved agent's rows given up, and its number handed back.
    declareWrites(QStringLiteral("frmUnlockAgent"), Who::EveryUser,
                  Writes{deletes("circ_agentmaster"), deletes("circ_agentdetails")} + numberSeries() + agentLock());
    registerScreen(QStringLiteral("frmUpdateChar"), [] { return new frmUpdateChar; });
    declareWrites(QStringLiteral("frmUpdateChar"), Who::EveryUser, {updates("circ_agentmaster")});
}

} // namespace agents
