#include "common/agent_lock.h"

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

/// The named lock a user's session holds beside the user's lock rows of a unit.
QString holderKey(const QString& unitCode, int user)
{
    return QStringLiteral("agent-locks/") + unitCode.trimmed().toUpper() + u'/' + QString::number(user);
}

/// Whether the session that took a row of this unit and user is still there.
bool holderAlive(const plat::Db& db, const QString& unitCode, const QVariant& user)
{
    const auto id = userNumber(user.toString());
    return id && plat::namedlock::holder(db, holderKey(unitCode, *id)) != plat::namedlock::Holder::Nobody;
}
} // namespace

LockHolder LockHolder::current() { return {ctx().CurrentUnitCode, ctx().CurrentUserId}; }

bool LockAgent(const QString& agentCode, const plat::Db& db, const LockHolder& holder)
{
    const int user = requireUser(holder);
    const QString unit = holder.unitCode;
    const QString agent = agentCode.trimmed();
    const plat::Rows row = db.query(QStringLiteral("SELECT user_id FROM circ_lockmaster WHERE unit_code = ? "
                                                   "AND agent_code = ?"),
                                    {unit, agent});
    if (!row.empty()) {
        // Held by a session that is still there (this one included): refused.
        if (holderAlive(db, unit, row[0].value(0))) return false;
        // The row of a session that is gone: cleared.
        db.exec(QStringLiteral("DELETE FROM circ_lockmaster WHERE unit_code = ? AND agent_code = ? AND user_id = ?"),
                {unit, agent, row[0].value(0)});
    }
    // The session holds the user's name of the unit from its first lock there on (a
    // second workstation of the same user may hold it already: then that one does).
    const QString key = holderKey(unit, user);
    if (plat::namedlock::holder(db, key) == plat::namedlock::Holder::Nobody) plat::namedlock::take(db, key, 0);
    try {
        db.exec(QStringLiteral("INSERT INTO circ_lockmaster (unit_code, user_id, agent_code) VALUES (?, ?, ?)"),
                {unit, user, agent});
    } catch (const plat::DbError& e) {
        if (e.isDuplicateKey()) return false;
        throw;
    }
    db.exec(QStringLiteral("DELETE FROM circ_lockmaster WHERE unit_code = ? AND user_id = ? AND agent_code <> ?"),
            {unit, user, agent});
    return true;
}

bool HoldsAgentLock(const QString& agentCode, const plat::Db& db, const LockHolder& holder)
{
    const auto user = userNumber(holder.userId);
    if (!user) return false;
    return !db.query(QStringLiteral("SELECT 1 FROM circ_lockmaster WHERE unit_code = ? AND agent_code = ? "
                                    "AND user_id = ? FOR UPDATE"),
                     {holder.unitCode, agentCode.trimmed(), *user})
                .empty();
}

void ReleaseAgentLocks(const plat::Db& db, const LockHolder& holder)
{
    const auto user = userNumber(holder.userId);
    if (!user) return;
    db.exec(QStringLiteral("DELETE FROM circ_lockmaster WHERE unit_code = ? AND user_id = ?"),
            {holder.unitCode, *user});
    plat::namedlock::release(db, holderKey(holder.unitCode, *user));
}

int FreeStaleAgentLocks(const plat::Db& db, const QString& unitCode)
{
    int freed = 0;
    for (const plat::Row& r : db.query(QStringLiteral("SELECT DISTINCT user_id FROM circ_lockmaster WHERE unit_code = ?"),
                                       {unitCode})) {
        if (holderAlive(db, unitCode, r.value(0))) continue;
        freed += db.exec(QStringLiteral("DELETE FROM circ_lockmaster WHERE unit_code = ? AND user_id = ?"),
                         {unitCode, r.value(0)});
    }
    return freed;
}

} // namespace mdlSotrava
