#include "common/agent_lock.h"

#include <optional>

#include "common/context.h"

namespace mdlSotrava {
namespace {
/// user_id is the user's number; an id that is no number holds no lock.
std::optional<int> currentUser()
{
    bool ok = false;
    const int id = ctx().CurrentUserId.trimmed().toInt(&ok);
    return ok ? std::optional<int>(id) : std::nullopt;
}

int requireUser()
{
    const auto id = currentUser();
    if (!id) throw plat::DbError(QStringLiteral("No user is logged in: an agent cannot be locked.   "));
    return *id;
}
} // namespace

bool LockAgent(const QString& agentCode, const plat::Db& db)
{
    const int user = requireUser();
    const QString unit = ctx().CurrentUnitCode;
    const QString agent = agentCode.trimmed();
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

bool HoldsAgentLock(const QString& agentCode, const plat::Db& db)
{
    const auto user = currentUser();
    if (!user) return false;
    return !db.query(QStringLiteral("SELECT 1 FROM circ_lockmaster WHERE unit_code = ? AND agent_code = ? "
                                    "AND user_id = ? FOR UPDATE"),
                     {ctx().CurrentUnitCode, agentCode.trimmed(), *user})
                .empty();
}

void ReleaseAgentLocks(const plat::Db& db)
{
    const auto user = currentUser();
    if (!user) return;
    db.exec(QStringLiteral("DELETE FROM circ_lockmaster WHERE unit_code = ? AND user_id = ?"),
            {ctx().CurrentUnitCode, *user});
}

} // namespace mdlSotrava
