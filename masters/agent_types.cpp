/*
 * Reads the agent type names afresh on each call; an empty table gives an empty list.
 */
#include "masters/agent_types.h"

namespace masters {

QStringList AgentTypeNames(const plat::Db& db)
{
    QStringList names;
    for (const plat::Row& r : db.query(QStringLiteral("SELECT type_name FROM agenttypemaster ORDER BY type_serial")))
        names << r.text(0);
    return names;
}

} // namespace masters
