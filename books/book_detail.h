#pragma once
// What the book phases share (books/ only): the agents a phase walks, the narrowing to
// the run's one agent, the period's texts.
#include <QString>
#include <QVariantList>

#include "billing/codes.h"
#include "books/phases.h"
#include "common/codes.h"
#include "platform/db.h"
#include "platform/text.h"

namespace books::detail {

/// The daily's sale scheme, whose agents the daily's books walk.
using codes::kDailySale;

/// " AND <column> = ?" with the run's one agent added to `binds`; "" for every agent.
inline QString OneAgent(const GenerationParams& p, const QString& column, QVariantList& binds)
{
    if (p.allAgents()) return {};
    binds << p.agentCode;
    return QStringLiteral(" AND %1 = ?").arg(column);
}

/// The agents of a product and scheme: the rows whose agent master is of the unit
/// (`byMaster`, the count a phase shows its progress by) or whose own row is (the list
/// it walks); the run's one agent only when it has one.
struct AgentList {
    QString sql;  ///< SELECT d.agent_code, d.agent_serialno, d.agent_current_copy, d.agent_sec_deposit, d.agent_product_code ...
    QVariantList binds;
};
AgentList Agents(const GenerationParams& p, const QString& scheme, bool byMaster);
/// How many agents the phase shows its progress over (by the agent master's unit, or by
/// the agent's own row's).
int CountAgents(const plat::Db& db, const GenerationParams& p, const QString& scheme, bool byMaster = true);

/// "bill_ac_code = ?", with " AND bill_pdt_code = ?" when a product is given: the lines
/// of a kind (of a product) with the codes as its values.
inline SqlPart LinesOf(const QString& kind, const QString& pdt = {})
{
    if (pdt.isEmpty()) return {QStringLiteral("bill_ac_code = ?"), {kind}};
    return {QStringLiteral("bill_ac_code = ? AND bill_pdt_code = ?"), {kind, pdt}};
}

/// The period's first and last day as bound values.
inline QVariantList Days(const GenerationParams& p) { return {plat::dbDate(p.from), plat::dbDate(p.to)}; }

/// Half to even, to a whole number (the older program's conversion of a rounded amount).
inline plat::Decimal WholeHalfEven(const plat::Decimal& d) { return d.roundHalfEven(0); }

} // namespace books::detail
