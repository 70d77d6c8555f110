/*
 * Works backwards from the current copies to those of an earlier day by taking off the amendments
 * dated later. Two builders describe what to read, and the helpers in detail run a description for
 * one agent or for all agents at once. As both forms of a figure share one description and one
 * conversion to int, a change to a condition reaches both.
 */
#include "billing/copies.h"

#include "billing/agent_sums.h"
#include "billing/codes.h"
#include "platform/text.h"

namespace billing {
namespace {
using detail::AgentFirst;
using detail::AgentSum;

// Each sum has its own COALESCE because a null on one side would make the whole difference null:
// plus 5 with no minus values gives 5. The binds must follow the order of the placeholders.
AgentSum amendments(const QDate& date, const QString& schemeCode, const Scope& s)
{
    return {QStringLiteral("amendment"), QStringLiteral("amendment_agent_code"),
            QStringLiteral("COALESCE(SUM(amendment_plus), 0) - COALESCE(SUM(amendment_minus), 0)"),
            QStringLiteral("amendment_date > ? AND amendment_product_code = ? AND amendment_scheme_code = ? "
                           "AND unit_code = ?"),
            {plat::dbDate(date), s.productCode, schemeCode, s.unitCode}};
}

// The agent's row of one product and scheme in the unit (one row per code).
AgentFirst currentCopies(const QString& productCode, const QString& schemeCode, const QString& unitCode)
{
    return {QStringLiteral("circ_agentdetails"), QStringLiteral("agent_code"), QStringLiteral("agent_current_copy"),
            QStringLiteral("agent_product_code = ? AND agent_scheme_code = ? AND unit_code = ?"),
            {productCode, schemeCode, unitCode}, QStringLiteral("agent_serialno"), {}};
}

// Narrows to int, so a figure must fit that range.
int copies(const plat::Decimal& d) { return int(d.toLongLong()); }

AgentCopies asCopies(const AgentAmounts& amounts) { return amounts.mapped(copies); }
} // namespace

int AmendedSince(const QString& agentCode, const QDate& date, const QString& schemeCode, const Scope& scope,
                 const plat::Db& db)
{
    return copies(detail::sumForAgent(db, amendments(date, schemeCode, scope), agentCode));
}

AgentTable AmendedSinceTable(const QDate& date, const QString& schemeCode, const Scope& scope)
{
    // Takes no connection: it only wraps the same description for use as a table, and the figures
    // do not pass through copies().
    return detail::sumsTable(amendments(date, schemeCode, scope));
}

AgentCopies AmendedSinceByAgent(const QDate& date, const QString& schemeCode, const Scope& scope, const plat::Db& db)
{
    return asCopies(detail::sumsByAgent(db, amendments(date, schemeCode, scope)));
}

int CopiesAsAt(const QString& agentCode, const QDate& date, const QString& schemeCode, const Scope& scope,
               const plat::Db& db)
{
    // An agent without a row counts from 0, so later amendments alone can make the result
    // negative. With 100 current copies and later amendments of plus 20 and minus 5, the result is
    // 100 - 15 = 85.
    const int current =
        copies(detail::firstForAgent(db, currentCopies(scope.productCode, schemeCode, scope.unitCode), agentCode)
                   .value_or(0));
    return current - AmendedSince(agentCode, date, schemeCode, scope, db);
}

AgentCopies CopiesAsAtByAgent(const QDate& date, const QString& schemeCode, const Scope& scope, const plat::Db& db)
{
    AgentCopies out = asCopies(detail::firstByAgent(db, currentCopies(scope.productCode, schemeCode, scope.unitCode)));
    const AgentCopies amended = AmendedSinceByAgent(date, schemeCode, scope, db);
    // Walks the amended agents rather than those in out, so one with amendments but no current row
    // is included too; agents without later amendments keep their current copies.
    for (const QString& agent : amended.agents()) out.add(agent, -amended.value(agent));
    return out;
}

int GetCurrentCopies(const QString& agentCode, const Scope& scope, const plat::Db& db)
{
    // Only the unit is taken from the scope; product and scheme are fixed.
    return copies(
        detail::firstForAgent(db, currentCopies(kVesper, kVesperSponsored, scope.unitCode), agentCode).value_or(0));
}

AgentCopies CurrentSponsoredCopies(const Scope& scope, const plat::Db& db)
{
    return asCopies(detail::firstByAgent(db, currentCopies(kVesper, kVesperSponsored, scope.unitCode)));
}

int GetCopiesAmendedSince(const QString& agentCode, const QDate& date, const Scope& scope, const plat::Db& db)
{
    // Unlike GetCurrentCopies(), this takes the product from the scope, so the caller's scope must
    // already be that of the Vesper paper.
    return AmendedSince(agentCode, date, kVesperSale, scope, db);
}

AgentCopies CopiesAmendedSince(const QDate& date, const Scope& scope, const plat::Db& db)
{
    // The scope's product applies here too, as in the form for one agent.
    return AmendedSinceByAgent(date, kVesperSale, scope, db);
}

} // namespace billing
