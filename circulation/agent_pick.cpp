#include "circulation/agent_pick.h"

#include "common/context.h"
#include "platform/db.h"

namespace circulation {

PickerQuery AgentPickQuery(const AgentPick& pick)
{
    const auto& c = mdlSotrava::ctx();
    PickerQuery q;
    q.sql = QStringLiteral(
        "SELECT d.agent_code, m.agent_name, d.agent_serialno, m.agent_location, d.agent_disabled "
        "FROM circ_agentdetails d JOIN circ_agentmaster m "
        "ON m.unit_code = d.unit_code AND m.agent_serialno = d.agent_serialno "
        "WHERE d.unit_code = ? AND d.agent_product_code = ?");
    q.binds = {c.CurrentUnitCode, c.CurrentProductCode};
    if (pick.schemeCode) {
        q.sql += QStringLiteral(" AND d.agent_scheme_code = ?");
        q.binds << pick.schemeCode->trimmed();
    }
    if (pick.activeOnly) q.sql += QStringLiteral(" AND d.agent_disabled = 0");
    const QString typed = pick.typed.trimmed();
    if (pick.exact) {
        q.sql += QStringLiteral(" AND d.agent_code = ?");
        q.binds << typed;
    } else if (!typed.isEmpty()) {
        const QString like = plat::likePrefix(typed);
        if (pick.alsoByName) {
            q.sql += QStringLiteral(" AND (d.agent_code LIKE ? OR m.agent_name LIKE ?)");
            q.binds << like << like;
        } else {
            q.sql += QStringLiteral(" AND d.agent_code LIKE ?");
            q.binds << like;
        }
    }
    q.sql += QStringLiteral(" ORDER BY d.agent_code, d.agent_scheme_code");
    return q;
}

} // namespace circulation
