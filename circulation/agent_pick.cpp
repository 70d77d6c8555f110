/*
 * Builds the picker queries as SQL text with a list of values, and leaves running them to the
 * caller. Each optional condition adds its placeholder and its value together, because the values
 * are matched to the placeholders by position.
 */
#include "circulation/agent_pick.h"

#include <QLineEdit>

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
    // A scheme that is set but empty still filters, unlike one that is not set.
    if (pick.schemeCode) {
        q.sql += QStringLiteral(" AND d.agent_scheme_code = ?");
        q.binds << pick.schemeCode->trimmed();
    }
    if (pick.activeOnly) q.sql += QStringLiteral(" AND d.agent_disabled = 0");
    const QString typed = pick.typed.trimmed();
    // An exact look-up keeps its condition even for an empty code, where a prefix search would
    // drop it and offer every agent.
    if (pick.exact) {
        q.sql += QStringLiteral(" AND d.agent_code = ?");
        q.binds << typed;
    } else if (!typed.isEmpty()) {
        const QString like = plat::likePrefix(typed);
        if (pick.alsoByName) {
            q.sql += QStringLiteral(" AND (d.agent_code LIKE ? OR m.agent_name LIKE ?)");
            // Bound twice, once for the code and once for the name.
            q.binds << like << like;
        } else {
            q.sql += QStringLiteral(" AND d.agent_code LIKE ?");
            q.binds << like;
        }
    }
    q.sql += QStringLiteral(" ORDER BY d.agent_code, d.agent_scheme_code");
    return q;
}

common::PickerSpec SchemePicker(const QLineEdit* schemeBox)
{
    // The box is read each time the query is built, so it must outlive the returned spec.
    return {[schemeBox] {
                return PickerQuery{QStringLiteral("SELECT comb_code, comb_combination FROM schemecombination "
                                                  "WHERE comb_product_code = ? AND comb_scheme_code LIKE ? "
                                                  "ORDER BY comb_code"),
                                   {mdlSotrava::ctx().CurrentProductCode, plat::likePrefix(schemeBox->text().trimmed())}};
            },
            2, QStringLiteral("Scheme Combinations"), 5500,
            {{1500, QStringLiteral("Code")}, {4000, QStringLiteral("Combination")}}};
}

} // namespace circulation
