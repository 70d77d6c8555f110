// The agent list of a large unit: 5,000 agents of the current product and scheme (and
// as many of another scheme, which the list leaves out) filled by F5. Prints the time
// of each fill; the list is meant to fill well under a second.
#include <QElapsedTimer>
#include <cstdio>

#include "agents/frmAgentList.h"
#include "common/context.h"
#include "tests/support/agent_fixture.h"
#include "tests/support/test_env.h"

namespace {

class AgentListBench : public testenv::DbTest {};

TEST_F(AgentListBench, FillOfAUnitWithFiveThousandAgents)
{
    auto& c = mdlSotrava::ctx();
    c.CurrentUnitCode = QStringLiteral("HQO");
    c.CurrentProductCode = QStringLiteral("DLY");
    c.CurrentSchemeCode = QStringLiteral("CMB00004");
    c.CurrentUserType = false;
    testenv::insertAgents(db(), QStringLiteral("HQO"), QStringLiteral("HQOAG"), 5000);
    testenv::insertAgents(db(), QStringLiteral("HQO"), QStringLiteral("HQOFR"), 5000, QStringLiteral("DLY"),
                          QStringLiteral("CMB00005"), QStringLiteral("F"));
    db().execRaw(QStringLiteral("ANALYZE TABLE circ_agentmaster, circ_agentdetails"));

    frmAgentList list;
    list.ChInactive->setChecked(true);  // active and disabled alike: every agent of the scheme
    for (int run = 1; run <= 5; ++run) {
        QElapsedTimer t;
        t.start();
        list.GridFill();
        const qint64 ms = t.elapsed();
        std::printf("agent list, 5000 agents, fill %d: %lld ms\n", run, static_cast<long long>(ms));
        ASSERT_EQ(list.listed(), 5000);
    }
}

} // namespace
