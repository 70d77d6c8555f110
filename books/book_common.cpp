/*
 * Builds the agent query with its binds and counts its rows by wrapping the same SQL, so count and
 * list follow one set of conditions.
 */
#include "books/book_detail.h"

namespace books::detail {

AgentList Agents(const GenerationParams& p, const QString& scheme, bool byMaster)
{
    AgentList l;
    // byMaster tests the unit on the master row instead of the detail row; product and scheme are
    // tested on the detail row either way.
    l.sql = QStringLiteral("SELECT d.agent_code, d.agent_serialno, d.agent_current_copy, d.agent_sec_deposit, "
                           "d.agent_product_code FROM circ_agentdetails d JOIN circ_agentmaster m "
                           "ON m.agent_serialno = d.agent_serialno WHERE %1.unit_code = ? AND "
                           "d.agent_product_code = ? AND d.agent_scheme_code = ?")
                .arg(byMaster ? QStringLiteral("m") : QStringLiteral("d"));
    l.binds = {p.unitCode, p.productCode, scheme};
    // Runs after the three binds are set, since its condition follows theirs.
    l.sql += OneAgent(p, QStringLiteral("d.agent_code"), l.binds);
    return l;
}

int CountAgents(const plat::Db& db, const GenerationParams& p, const QString& scheme, bool byMaster)
{
    const AgentList l = Agents(p, scheme, byMaster);
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM (%1) a").arg(l.sql), l.binds).toInt();
}

} // namespace books::detail
