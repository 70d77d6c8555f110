#pragma once
// The agent lock: while a screen shows an agent's open debits for money to be
// allocated against them (daily receipt, post-dated cheque, bill adjustment), a
// circ_lockmaster row names the unit, the user and the agent, and none of those
// screens, on any workstation, loads that agent while the row exists. Other screens
// ignore it.
//
// The table's unique key on unit and agent makes taking one atomic: of two
// workstations asking for one agent at once, exactly one insert succeeds. Any row
// for the agent in the unit refuses, the taker's own included. A user holds one
// lock per unit: taking one releases the user's others there. A save that relies on
// its lock checks it is still held inside its own transaction (HoldsAgentLock),
// which keeps the row until the save ends.
//
// Beside its rows, the session that took a user's locks in a unit holds the server's
// named lock of that unit and user (platform/db.h, namedlock) until it releases them.
// The server frees that with the session, however the workstation ends (killed, cut
// off, its power gone), so a row whose user's named lock nobody holds is the leftover
// of a session that is gone: the next LockAgent of that agent clears it and takes the
// agent, and FreeStaleAgentLocks clears every such row of a unit (Tools > Unlock
// Agent). A row whose holder is alive refuses as before. (The same user working on two
// workstations at once counts as alive while either is.)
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

/// Who takes and holds locks: a unit and a user (the user's number as text).
struct LockHolder {
    QString unitCode;
    QString userId;
    /// The login context's current unit and user.
    static LockHolder current();
};

/// Takes the lock of an agent (its code, trimmed) in the holder's unit for the holder,
/// then releases the holder's other locks of the unit. False, with nothing changed,
/// when any user (this one included) holds the agent there from a session that is
/// still alive; a row left by a session that is gone is cleared and the agent taken.
/// A database error other than the refusal throws plat::DbError.
bool LockAgent(const QString& agentCode, const plat::Db& db = plat::Db::shared(),
               const LockHolder& holder = LockHolder::current());

/// True when the holder holds the agent's lock in its unit. Inside a transaction the
/// row is locked until the transaction ends, so the lock cannot be released under a
/// save that relies on it.
bool HoldsAgentLock(const QString& agentCode, const plat::Db& db = plat::Db::shared(),
                    const LockHolder& holder = LockHolder::current());

/// Deletes every lock the holder holds in its unit (none is normal). Nothing is done
/// when no user with a numeric id is logged in.
void ReleaseAgentLocks(const plat::Db& db = plat::Db::shared(), const LockHolder& holder = LockHolder::current());

/// Deletes the locks of a unit whose holder's session is gone; returns how many.
int FreeStaleAgentLocks(const plat::Db& db, const QString& unitCode);

} // namespace mdlSotrava
