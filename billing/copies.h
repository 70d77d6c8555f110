#pragma once
// An agent's copies as at a date.
//
// An agent's current copies of a scheme (agent_current_copy) already carry every
// amendment entered, future-dated ones included; so its copies on a day are the
// current copies less the net change (plus less minus) of its amendments of that
// scheme and unit dated after the day. CopiesAsAt() is that rule for any scheme; the
// Vesper runs use its two named pieces.
//
// They only read; a database error reaches the caller; a missing row or a null value
// counts as 0. Each comes per agent and set-wise over every agent of the unit
// (billing/agent_values.h), with the same figures.
#include <QDate>
#include <QString>

#include "billing/agent_values.h"
#include "platform/db.h"

namespace billing {

/// The net change (plus less minus) of the agent's amendments of `schemeCode` in the
/// scope's unit and product dated after `date` (that day itself left out); positive
/// when copies were added.
int AmendedSince(const QString& agentCode, const QDate& date, const QString& schemeCode, const Scope& scope,
                 const plat::Db& db);
AgentTable AmendedSinceTable(const QDate& date, const QString& schemeCode, const Scope& scope);
AgentCopies AmendedSinceByAgent(const QDate& date, const QString& schemeCode, const Scope& scope,
                                const plat::Db& db);

/// The agent's copies of `schemeCode` on `date`: its current copies of that scheme in
/// the scope's unit and product less AmendedSince().
int CopiesAsAt(const QString& agentCode, const QDate& date, const QString& schemeCode, const Scope& scope,
               const plat::Db& db);
AgentCopies CopiesAsAtByAgent(const QDate& date, const QString& schemeCode, const Scope& scope,
                              const plat::Db& db);

/// The copies a Vesper agent takes today under the sponsored scheme ("VSP",
/// "CMB00003") in the scope's unit, whatever the scope's product.
int GetCurrentCopies(const QString& agentCode, const Scope& scope,
                     const plat::Db& db);
AgentCopies CurrentSponsoredCopies(const Scope& scope, const plat::Db& db);

/// AmendedSince() for the Vesper paper's sale scheme ("CMB00001").
int GetCopiesAmendedSince(const QString& agentCode, const QDate& date, const Scope& scope,
                          const plat::Db& db);
AgentCopies CopiesAmendedSince(const QDate& date, const Scope& scope, const plat::Db& db);

} // namespace billing
