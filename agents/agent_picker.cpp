/*
 * Turns an AgentPick into SQL text with its bound values, once for a typed prefix and once for an
 * exact code, and ties both to a code box. Both queries grow from baseQuery, so an agent the pick
 * leaves out of the list is not found by typing its code either. Placeholders are positional, so
 * each added condition must append its values in the same order. The pick's callbacks run whenever
 * a query is built, not when the box is bound.
 */
#include "agents/agent_picker.h"

#include <QLineEdit>
#include <QPointer>

#include "common/context.h"
#include "platform/db.h"

namespace agents {
namespace {
/// The shared SELECT and the conditions every agent pick carries.
PickerQuery baseQuery(const AgentPick& pick)
{
    const auto& c = mdlSotrava::ctx();
    PickerQuery q;
    q.sql = QStringLiteral(
        "SELECT d.agent_code, m.agent_name, d.agent_serialno, d.agent_disabled, m.agent_location "
        "FROM circ_agentdetails d JOIN circ_agentmaster m "
        "ON m.unit_code = d.unit_code AND m.agent_serialno = d.agent_serialno "
        "WHERE d.unit_code = ? AND d.agent_product_code = ?");
    const QString product = pick.product ? pick.product().trimmed() : QString();
    // A blank product falls back to the current one, but a blank text from the unit callback is
    // bound as it is; only a missing callback means the current unit.
    q.binds << (pick.unit ? pick.unit().trimmed() : c.CurrentUnitCode)
            << (product.isEmpty() ? c.CurrentProductCode : product);
    const QString scheme = pick.scheme ? pick.scheme().trimmed() : QString();
    if (!scheme.isEmpty()) {
        q.sql += QStringLiteral(" AND d.agent_scheme_code = ?");
        q.binds << scheme;
    } else if (pick.schemeRequired) {
        // Keeps the statement valid for the conditions and ORDER BY appended later, while matching
        // no row and needing no bind.
        q.sql += QStringLiteral(" AND FALSE");
    }
    if (pick.activeOnly) q.sql += QStringLiteral(" AND d.agent_disabled = 0");
    if (pick.hideFlagged && !c.CurrentUserType) q.sql += QStringLiteral(" AND d.agent_use_flag = 0");
    return q;
}
} // namespace

PickerQuery AgentPickerQuery(const QString& typed, const AgentPick& pick)
{
    PickerQuery q = baseQuery(pick);
    const QString text = typed.trimmed();
    if (!text.isEmpty()) {
        if (pick.matchName) {
            // The parentheses keep the OR inside the AND chain; without them a name match would
            // escape the unit and product conditions.
            q.sql += QStringLiteral(" AND (d.agent_code LIKE ? OR m.agent_name LIKE ?)");
            q.binds << plat::likePrefix(text) << plat::likePrefix(text);
        } else {
            q.sql += QStringLiteral(" AND d.agent_code LIKE ?");
            q.binds << plat::likePrefix(text);
        }
    }
    q.sql += pick.orderByName ? QStringLiteral(" ORDER BY m.agent_name, d.agent_code, d.agent_scheme_code")
                              : QStringLiteral(" ORDER BY d.agent_code, d.agent_scheme_code");
    return q;
}

PickerQuery AgentCodeQuery(const QString& code, const AgentPick& pick)
{
    PickerQuery q = baseQuery(pick);
    // A code may stand in several schemes; the row with the lowest scheme code is taken.
    q.sql += QStringLiteral(" AND d.agent_code = ? ORDER BY d.agent_scheme_code LIMIT 1");
    q.binds << code.trimmed();
    return q;
}

common::CodeBoxSpec AgentCodeBox(QLineEdit* codeBox, common::TextSlot name, const AgentPick& pick)
{
    common::CodeBoxSpec s;
    s.box = codeBox;
    s.name = name;
    // The pick is captured by value but the box by plain pointer, so the box must outlive this
    // binding. The columns below follow the order of the SELECT list.
    s.picker = {[codeBox, pick] { return AgentPickerQuery(codeBox->text(), pick); },
                5,
                pick.caption,
                pick.widthTwips,
                {{1000, QStringLiteral("Agent Code")},
                 {4000, QStringLiteral("Agent Name")},
                 {0, QStringLiteral("Agent Serialno")},
                 {0, {}},
                 {pick.showLocation ? 4000 : 0, pick.showLocation ? QStringLiteral("Location") : QString()}}};
    s.lookup = [pick](const QString& code) { return AgentCodeQuery(code, pick); };
    return s;
}

common::CodeBoxSpec AgentCodeBoxOfUnit(QLineEdit* codeBox, common::TextSlot name, QLineEdit* unitBox, AgentPick pick)
{
    // The guarded pointer turns null if the unit box is destroyed first; the query then gets an
    // empty unit instead of reading a dead widget.
    const QPointer<QLineEdit> unit(unitBox);
    pick.unit = [unit] { return unit ? unit->text() : QString(); };
    return AgentCodeBox(codeBox, name, pick);
}

} // namespace agents
