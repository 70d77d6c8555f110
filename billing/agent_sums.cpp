/*
 * Builds SQL from one description of an agent's rows, either a sum or a first row, in three forms:
 * for one agent, for all agents in one query, and as a derived table for another statement. The
 * description's fragments go into the text as they are, while values travel as binds. Each
 * function therefore has to put its binds in the order in which the `?` marks fall in its own
 * text.
 */
#include "billing/agent_sums.h"

#include "common/context.h"

namespace billing {

Scope Scope::current()
{
    const auto& c = mdlSotrava::ctx();
    return {c.CurrentUnitCode, c.CurrentProductCode, c.CurrentSchemeCode};
}

namespace detail {

plat::Decimal sumForAgent(const plat::Db& db, const AgentSum& s, const QString& agentCode)
{
    // The agent's `?` is the last in the text, so its code is appended last. The parentheses
    // around %3 keep an OR in the conditions from letting in other agents' rows.
    QVariantList binds = s.binds;
    binds << agentCode;
    return plat::Decimal::fromVariant(db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE (%3) AND %4 = ?")
                                                    .arg(s.amount, s.from, s.where, s.agentColumn),
                                                binds));
}

AgentAmounts sumsByAgent(const plat::Db& db, const AgentSum& s)
{
    AgentAmounts out;
    const plat::Rows rows = db.query(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 GROUP BY %1")
                                         .arg(s.agentColumn, plat::exactText(s.amount), s.from, s.where),
                                     s.binds);
    // Codes that differ only in case or trailing blanks share a key, and add() sums their figures
    // instead of replacing one with the other.
    for (const plat::Row& r : rows)
        if (!r.isNull(0)) out.add(r.value(0).toString(), r.dec(1));
    return out;
}

std::optional<plat::Decimal> firstForAgent(const plat::Db& db, const AgentFirst& f, const QString& agentCode)
{
    QVariantList binds = f.binds;
    binds << agentCode;
    // ORDER BY stands last in the text: conditions [a], agent X and order [b] bind as a, X, b.
    binds += f.orderBinds;
    const plat::Rows rows = db.query(QStringLiteral("SELECT %1 FROM %2 WHERE (%3) AND %4 = ? ORDER BY %5 LIMIT 1")
                                         .arg(f.value, f.from, f.where, f.agentColumn, f.order),
                                     binds);
    if (rows.empty()) return std::nullopt;
    return rows[0].dec(0);
}

AgentAmounts firstByAgent(const plat::Db& db, const AgentFirst& f)
{
    AgentAmounts out;
    QVariantList binds = f.binds;
    binds += f.orderBinds;
    // Ordered by agent first, so each agent's rows come together in the agent's own order.
    const plat::Rows rows = db.query(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 ORDER BY %1, %5")
                                         .arg(f.agentColumn, plat::exactText(f.value), f.from, f.where, f.order),
                                     binds);
    // setFirst() keeps the first row to arrive under a key and passes over the rest, so the ORDER
    // BY alone decides the figure.
    for (const plat::Row& r : rows)
        if (!r.isNull(0)) out.setFirst(r.value(0).toString(), r.dec(1));
    return out;
}

AgentTable sumsTable(const AgentSum& s)
{
    return {QStringLiteral("(SELECT %1 AS agent, %2 AS amount FROM %3 WHERE %4 GROUP BY %1)")
                .arg(s.agentColumn, s.amount, s.from, s.where),
            s.binds};
}

AgentTable firstTable(const AgentFirst& f)
{
    // The window's order comes before the conditions in the text, so do its values.
    QVariantList binds = f.orderBinds;
    binds += f.binds;
    return {QStringLiteral("(SELECT agent, amount FROM (SELECT %1 AS agent, %2 AS amount, ROW_NUMBER() OVER "
                           "(PARTITION BY %1 ORDER BY %5) AS row_in_agent FROM %3 WHERE %4) f WHERE row_in_agent = 1)")
                .arg(f.agentColumn, f.value, f.from, f.where, f.order),
            binds};
}

} // namespace detail
} // namespace billing
