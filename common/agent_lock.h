#pragma once
// The agent lock: while a screen shows an agent's open debits for money to be
// allocated against them (daily receipt, post-dated cheque, bill adjustment), a
// circ_lockmaster row names the unit, the user and the agent, and none of those
// screens, on any workstation, loads that agent while the row exists. It is a row
// in the shared database, not a database lock; other screens ignore it.
//
// The table's unique key on unit and agent makes taking one atomic: of two
// workstations asking for one agent at once, exactly one insert succeeds. Any row
// for the agent in the unit refuses, the taker's own included. A user holds one
// lock per unit: taking one releases the user's others there. A save that relies on
// its lock checks it is still held inside its own transaction (HoldsAgentLock),
// which keeps the row until the save ends.
//
// The screens show a refusal their own way: the receipt and post-dated cheque
// entries put kAgentInUseCaption in their caption and cancel the entry; bill
// adjustment shows kAgentInUseMessage titled kAgentInUseTitle.
#include <QString>

#include "platform/db.h"

namespace mdlSotrava {

inline const QString kAgentInUseCaption = QStringLiteral("Database in use !.... Please Try Again Later");
inline const QString kAgentInUseMessage = QStringLiteral("Database in use !");
inline const QString kAgentInUseTitle = QStringLiteral("    <<< Please try later >>>");

/// Takes the lock of an agent (its code, trimmed) in the current unit for the current
/// user, then releases the user's other locks of the unit. False, with nothing
/// changed, when any user (this one included) holds the agent there. A database
/// error other than the refusal throws plat::DbError.
bool LockAgent(const QString& agentCode, const plat::Db& db = plat::Db::shared());

/// True when the current user holds the agent's lock in the current unit. Inside a
/// transaction the row is locked until the transaction ends, so the lock cannot be
/// released under a save that relies on it.
bool HoldsAgentLock(const QString& agentCode, const plat::Db& db = plat::Db::shared());

/// Deletes every lock the current user holds in the current unit (none is normal).
/// Nothing is done when no user with a numeric id is logged in.
void ReleaseAgentLocks(const plat::Db& db = plat::Db::shared());

} // namespace mdlSotrava
