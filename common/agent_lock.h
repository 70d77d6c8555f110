#pragma once
// The agent lock: while a screen shows an agent's open debits for money to be
// allocated against them (daily receipt, post-dated cheque, bill adjustment), a
// circ_lockmaster row names the unit, the user and the agent, and none of those
// screens, on any workstation, loads that agent while the row exists. Other screens
// ignore it.
//
// The table's unique key on unit and agent makes a second row for an agent
// impossible. A lock belongs to the session that took it (the workstation's connection
// to the server), not to its user: beside the row, that session holds the server's
// named lock of the unit and agent (platform/db.h, namedlock) until it lets the agent
// go. Taking an agent takes its name first, so of two workstations asking at once
// exactly one gets it; any live holder refuses, the taker's own session included. A
// session holds one agent per user and unit: taking one lets go of the others that
// session took for the user there. The same user on two workstations holds an agent
// on each, and neither takes the other's. A save that relies on its lock checks it is
// still held inside its own transaction (HoldsAgentLock: the row, locked until the
// save ends, and its name held by this session).
//
// The server frees a session's names with the session, however the workstation ends
// (killed, cut off, its power gone), so a row whose name nobody holds is the leftover
// of a session that is gone: the next LockAgent of that agent clears it and takes the
// agent, ReleaseAgentLocks clears the holder's leftovers with its own rows, and
// FreeStaleAgentLocks clears every leftover of a unit (Tools > Unlock Agent). A row
// whose session is alive is never cleared by another session.
//
// A workstation whose connection was lost and made again (a server restart, a cut
// cable) works on in a new session, and its open entry's agent went with the old one.
// Its save takes the agent again when no live session holds it (TakeAgentLockAgain);
// when another workstation took the agent meanwhile, the save is refused.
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

/// Takes the lock of an agent (its code, trimmed) in the holder's unit for the holder
/// and this session, then releases the other locks this session took for the holder
/// there. False, with nothing changed, when a session that is still alive (this one
/// included) holds the agent there; a row left by a session that is gone is cleared and
/// the agent taken.
/// A database error other than the refusal throws plat::DbError.
bool LockAgent(const QString& agentCode, const plat::Db& db = plat::Db::shared(),
               const LockHolder& holder = LockHolder::current());

/// What TakeAgentLockAgain() found.
enum class LockAfterReconnect {
    Unaffected,      ///< not taken by this connection, or taken in its present session: nothing done
    TakenAgain,      ///< taken in an earlier session, the agent free: taken again for this session
    TakenElsewhere,  ///< taken in an earlier session, and another live session holds the agent now
};

/// For a save that relies on the agent's lock, before its transaction: when this
/// connection took the agent in an earlier server session (the connection was lost and
/// made again since, and the agent went with the old session), takes it again as
/// LockAgent() does, unless another session that is alive holds it now. A lock taken in
/// the present session is left to HoldsAgentLock().
LockAfterReconnect TakeAgentLockAgain(const QString& agentCode, const plat::Db& db = plat::Db::shared(),
                                      const LockHolder& holder = LockHolder::current());

/// True when the holder holds the agent's lock in its unit from this session. Inside a
/// transaction the row is locked until the transaction ends, so the lock cannot be
/// released under a save that relies on it.
bool HoldsAgentLock(const QString& agentCode, const plat::Db& db = plat::Db::shared(),
                    const LockHolder& holder = LockHolder::current());

/// Deletes every lock this session holds for the holder in its unit, and the holder's
/// leftovers there (none is normal); the holder's locks of another live session stay.
/// Nothing is done when no user with a numeric id is logged in.
void ReleaseAgentLocks(const plat::Db& db = plat::Db::shared(), const LockHolder& holder = LockHolder::current());

/// True when another session that is still alive holds the agent's lock in the unit
/// (this session's own lock and a leftover do not count).
bool AgentHeldElsewhere(const QString& agentCode, const plat::Db& db, const QString& unitCode);

/// Deletes the locks of a unit whose holder's session is gone; returns how many.
int FreeStaleAgentLocks(const plat::Db& db, const QString& unitCode);

} // namespace mdlSotrava
