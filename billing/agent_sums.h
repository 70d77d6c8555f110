#pragma once
// The two shapes every balance and copies procedure is built from, each usable per
// agent and set-wise from one description, so that both variants read the same rows
// by the same rules:
//   - a sum over an agent's rows (receipts, journals, bill lines, amendments);
//   - the value of an agent's first row in a given order (an opening security, an
//     outstanding row), where a Part reads "the first row found".
// Used inside billing/ only; the procedures' own headers are the interface.
#include <QString>
#include <QVariantList>

#include "billing/agent_values.h"
#include "platform/db.h"

namespace billing::detail {

/// SELECT <amount> FROM <from> WHERE <where> [AND <agentColumn> = ?] [GROUP BY <agentColumn>]
struct AgentSum {
    QString from;         ///< "circ_receipt" or a join
    QString agentColumn;  ///< the column holding the agent code
    QString amount;       ///< an aggregate that gives 0 over no rows: "COALESCE(SUM(rec_total), 0)"
    QString where;        ///< the conditions of the rows that count ("1" for none)
    QVariantList binds;   ///< the values of the `?` in `where`
};

/// The sum over one agent's rows (0 when it has none).
plat::Decimal sumForAgent(const plat::Db& db, const AgentSum& s, const QString& agentCode);
/// The sum over each agent's rows, for every agent that has any.
AgentAmounts sumsByAgent(const plat::Db& db, const AgentSum& s);

/// SELECT <value> FROM <from> WHERE <where> AND <agentColumn> = ? ORDER BY <order> LIMIT 1
struct AgentFirst {
    QString from;
    QString agentColumn;
    QString value;            ///< the column read; null reads as 0
    QString where;
    QVariantList binds;       ///< the values of the `?` in `where`
    QString order;            ///< which of an agent's rows comes first; unique within an agent
    QVariantList orderBinds;  ///< the values of the `?` in `order`
};

/// The value of the agent's first row; nullopt when it has none.
std::optional<plat::Decimal> firstForAgent(const plat::Db& db, const AgentFirst& f, const QString& agentCode);
/// The value of each agent's first row, for every agent that has any.
AgentAmounts firstByAgent(const plat::Db& db, const AgentFirst& f);

/// sumsByAgent() and firstByAgent() as tables for a statement (agent_values.h).
AgentTable sumsTable(const AgentSum& s);
AgentTable firstTable(const AgentFirst& f);

} // namespace billing::detail
