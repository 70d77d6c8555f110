// The collection target phase: a walk over the daily's agents that stores nothing.
#include "books/book_detail.h"

namespace books {

void CollectionTarget::run(const plat::Db& db, const GenerationParams& p, BatchProgress& progress) const
{
    using namespace detail;
    if (p.periodText.trimmed().isEmpty()) {
        progress.note(billing::kSelectBillingPeriod);
        return;
    }
    // Counts by the agent master's unit, while the walk below selects by the agent's own row, so
    // the total shown can differ from the number of agents walked.
    const int count = CountAgents(db, p, kDailySale);
    if (count == 0) {
        progress.note(billing::kNoRecordsFound);
        return;
    }
    progress.start(count);
    const AgentList agents = Agents(p, kDailySale, false);
    for (const plat::Row& a : db.query(agents.sql + QStringLiteral(" ORDER BY d.agent_code"), agents.binds)) {
        // The caption is set before the step, hence the + 1: with none done of 40, the first agent
        // shows [1/40].
        progress.caption(QStringLiteral("Generating Collection Target of   [%1]      [%2/%3]")
                             .arg(a.value(0).toString())
                             .arg(progress.done() + 1)
                             .arg(progress.total()));
        progress.step();
    }
}

} // namespace books
