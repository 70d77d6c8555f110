/*
 * Builds the SQL text and positional binds of the agent list and leaves running it to the caller;
 * a product that is neither the daily nor weekly billed gets no query.
 */
#include "billing/selection.h"

#include "billing/codes.h"
#include "platform/db.h"

namespace billing {

std::optional<PickerQuery> AgentPickerQuery(const QString& agentBox, const QString& schemeBox, const Scope& scope)
{
    if (scope.productCode != kDaily && !IsWeeklyBilled(scope.productCode)) return std::nullopt;
    PickerQuery q;
    q.sql = QStringLiteral("SELECT d.agent_code, m.agent_name, d.agent_serialno FROM circ_agentmaster m "
                           "JOIN circ_agentdetails d ON d.agent_serialno = m.agent_serialno "
                           "WHERE d.agent_product_code = ? AND d.unit_code = ? AND d.agent_scheme_code = ? ");
    // Only the first two of the three placeholders are bound here; each branch must append its
    // scheme code first, ahead of the LIKE pattern, because binds match by position.
    q.binds = {scope.productCode, scope.unitCode};
    if (!agentBox.isEmpty()) {
        q.sql += QStringLiteral("AND d.agent_code LIKE ? ");
        q.binds << scope.schemeCode << plat::likePrefix(agentBox);
    } else {
        q.sql += QStringLiteral("AND d.agent_disabled = 0 ");
        q.binds << schemeBox;
    }
    q.sql += QStringLiteral("ORDER BY d.agent_code");
    return q;
}

} // namespace billing
