#include "common/agent_lock.h"

#include <QMutex>
#include <map>
#include <optional>

#include "common/context.h"

namespace mdlSotrava {
namespace {
/// user_id is the user's number; an id that is no number holds no lock.
std::optional<int> userNumber(const QString& userId)
{
    bool ok = false;
    const int id = userId.trimmed().toInt(&ok);
    return ok ? std::optional<int>(id) : std::nullopt;
}

int requireUser(const LockHolder& h)
{
    const auto id = userNumber(h.userId);
    if (!id) throw plat::DbError(QStringLiteral("No user is logged in: an agent cannot be locked.   "));
    return *id;
}

/// The server's named lock an agent's row stands beside: held by the session (the
/// workstation's connection) that took the agent, for as long as it holds it.
QString agentKey(const QString& unitCode, const QString& agentCode)
{
    return QStringLiteral("agent-lock/") + unitCode.trimmed().toUpper() + u'/' + agentCode.trimmed().toUpper();
}

using plat::namedlock::Holder;

/// The agents whose names each connection of this program took, by connection name
/// (unit and agent, upper-cased and trimmed), each with the server session it took it
/// in (plat::Db::session()). A row deleted by other means than this module (by hand on
/// the server) leaves its name with the session that took it; the session's next lock
/// or release lets such a name go, so that the agent is not kept from every other
/// workstation while that session lives. A name taken in an earlier session of the
/// connection went with that session (TakeAgentLockAgain()).
struct Taken {
    QMutex mutex;
    std::map<QString, std::map<std::pair<QString, QString>, qint64>> byConnection;
};
Taken& taken()
{
    static Taken t;
    return t;
}
std::pair<QString, QString> agentOf(const QString& unitCode, const QString& agentCode)
{
    return {unitCode.trimmed().toUpper(), agentCode.trimmed().toUpper()};
}
void noteTaken(const plat::Db& db, const QString& unitCode, const QString& agentCode, bool held)
{
    QMutexLocker lock(&taken().mutex);
    auto& agents = taken().byConnection[db.handle().connectionName()];
    if (held)
        agents[agentOf(unitCode, agentCode)] = db.session();
    else
        agents.erase(agentOf(unitCode, agentCode));
}
/// The session in which this connection took the agent's name, if it took it.
std::optional<qint64> sessionTaken(const plat::Db& db, const QString& unitCode, const QString& agentCode)
{
    QMutexLocker lock(&taken().mutex);
    const auto& agents = taken().byConnection[db.handle().connectionName()];
    const auto it = agents.find(agentOf(unitCode, agentCode));
    if (it == agents.end()) return std::nullopt;
    return it->second;
}

/// Lets go of the names this session took in the unit whose rows are gone.
void releaseOrphanNames(const plat::Db& db, const QString& unitCode)
{
    std::vector<std::pair<QString, QString>> mine;
    {
        QMutexLocker lock(&taken().mutex);
        for (const auto& [a, session] : taken().byConnection[db.handle().connectionName()])
            if (a.first == unitCode.trimmed().toUpper()) mine.push_back(a);
    }
    for (const auto& [unit, agent] : mine) {
        if (!db.query(QStringLiteral("SELECT 1 FROM circ_lockmaster WHERE unit_code = ? AND agent_code = ?"),
                      {unit, agent})
                 .empty())
            continue;
        plat::namedlock::release(db, agentKey(unit, agent));
        noteTaken(db, unit, agent, false);
    }
}

/// Deletes the row of an agent that this session holds or that is a leftover (its
/// session gone), and lets its name go; a row another live session holds stays.
/// Taking the name first keeps a leftover from being cleared under a session that is
/// taking the agent at that moment. Returns the rows deleted.
int dropUnlessAlive(const plat::Db& db, const QString& unitCode, const QVariant& user, const QString& agentCode)
{
    const QString key = agentKey(unitCode, agentCode);
    const Holder h = plat::namedlock::holder(db, key);
    if (h == Holder::AnotherSession) return 0;
    if (h == Holder::Nobody && !plat::namedlock::take(db, key, 0)) return 0;
    const int n = db.exec(QStringLiteral("DELETE FROM circ_lockmaster WHERE unit_code = ? AND agent_code = ? "
                                         "AND user_id = ?"),
                          {unitCode, agentCode, user});
    plat::namedlock::release(db, key);
    noteTaken(db, unitCode, agentCode, false);
    return n;
}
} // namespace

LockHolder LockHolder::current() { return {ctx().CurrentUnitCode, ctx().CurrentUserId}; }

bool LockAgent(const QString& agentCode, const plat::Db& db, const LockHolder& holder)
{
    const int user = requireUser(holder);
    const QString unit = holder.unitCode;
    const QString agent = agentCode.trimmed();
    // The agent's name first: of two sessions asking at once, one gets it.
    const QString key = agentKey(unit, agent);
    const Holder h = plat::namedlock::holder(db, key);
    if (h == Holder::AnotherSession) return false;
    if (h == Holder::Nobody && !plat::namedlock::take(db, key, 0)) return false;
    // This session holds the name now (or held it already, its row since deleted).
    const plat::Rows row = db.query(QStringLiteral("SELECT user_id FROM circ_lockmaster WHERE unit_code = ? "
                                                   "AND agent_code = ?"),
                                    {unit, agent});
    if (!row.empty()) {
        // This session's own row (under whichever user) refuses, as any holder's does.
        if (h == Holder::ThisSession) return false;
        // A row nobody held the name of: the leftover of a session that is gone.
        db.exec(QStringLiteral("DELETE FROM circ_lockmaster WHERE unit_code = ? AND agent_code = ?"), {unit, agent});
    }
    try {
        db.exec(QStringLiteral("INSERT INTO circ_lockmaster (unit_code, user_id, agent_code) VALUES (?, ?, ?)"),
                {unit, user, agent});
    } catch (const plat::DbError& e) {
        if (h == Holder::Nobody) plat::namedlock::release(db, key);
        if (e.isDuplicateKey()) return false;
        throw;
    }
    noteTaken(db, unit, agent, true);
    // One agent per session, user and unit: the others this session took go.
    for (const plat::Row& r : db.query(QStringLiteral("SELECT agent_code FROM circ_lockmaster WHERE unit_code = ? "
                                                      "AND user_id = ? AND agent_code <> ?"),
                                       {unit, user, agent})) {
        const QString other = r.text(0);
        if (plat::namedlock::holder(db, agentKey(unit, other)) == Holder::ThisSession)
            dropUnlessAlive(db, unit, user, other);
    }
    releaseOrphanNames(db, unit);
    return true;
}

LockAfterReconnect TakeAgentLockAgain(const QString& agentCode, const plat::Db& db, const LockHolder& holder)
{
    const QString agent = agentCode.trimmed();
    // The first statement makes a lost connection again, under a new session.
    const Holder h = plat::namedlock::holder(db, agentKey(holder.unitCode, agent));
    const std::optional<qint64> took = sessionTaken(db, holder.unitCode, agent);
    if (!took || *took == db.session()) return LockAfterReconnect::Unaffected;
    // The server let the agent go with the session that took it.
    if (h == Holder::AnotherSession) return LockAfterReconnect::TakenElsewhere;
    return LockAgent(agent, db, holder) ? LockAfterReconnect::TakenAgain : LockAfterReconnect::TakenElsewhere;
}

bool HoldsAgentLock(const QString& agentCode, const plat::Db& db, const LockHolder& holder)
{
    const auto user = userNumber(holder.userId);
    if (!user) return false;
    if (db.query(QStringLiteral("SELECT 1 FROM circ_lockmaster WHERE unit_code = ? AND agent_code = ? "
                                "AND user_id = ? FOR UPDATE"),
                 {holder.unitCode, agentCode.trimmed(), *user})
            .empty())
        return false;
    // The row is the holder's; the agent is this session's only while its name is.
    return plat::namedlock::holder(db, agentKey(holder.unitCode, agentCode)) == Holder::ThisSession;
}

void ReleaseAgentLocks(const plat::Db& db, const LockHolder& holder)
{
    const auto user = userNumber(holder.userId);
    if (!user) return;
    // This session's rows of the holder, and the holder's leftovers; the rows the same
    // user holds on another workstation that is alive stay.
    for (const plat::Row& r : db.query(QStringLiteral("SELECT agent_code FROM circ_lockmaster WHERE unit_code = ? "
                                                      "AND user_id = ?"),
                                       {holder.unitCode, *user}))
        dropUnlessAlive(db, holder.unitCode, *user, r.text(0));
    releaseOrphanNames(db, holder.unitCode);
}

bool AgentHeldElsewhere(const QString& agentCode, const plat::Db& db, const QString& unitCode)
{
    if (db.query(QStringLiteral("SELECT 1 FROM circ_lockmaster WHERE unit_code = ? AND agent_code = ?"),
                 {unitCode, agentCode.trimmed()})
            .empty())
        return false;
    return plat::namedlock::holder(db, agentKey(unitCode, agentCode)) == Holder::AnotherSession;
}

int FreeStaleAgentLocks(const plat::Db& db, const QString& unitCode)
{
    int freed = 0;
    for (const plat::Row& r : db.query(QStringLiteral("SELECT user_id, agent_code FROM circ_lockmaster "
                                                      "WHERE unit_code = ?"),
                                       {unitCode})) {
        // This session's own locks are alive.
        if (plat::namedlock::holder(db, agentKey(unitCode, r.text(1))) != Holder::Nobody) continue;
        freed += dropUnlessAlive(db, unitCode, r.value(0), r.text(1));
    }
    return freed;
}

} // namespace mdlSotrava
