#include "common/unit_access.h"

namespace common {

bool MayWorkIn(const plat::Db& db, const QString& user, const QString& unit)
{
    bool ok = false;
    const qlonglong id = user.trimmed().toLongLong(&ok);
    const QString code = unit.trimmed();
    if (!ok || code.isEmpty()) return false;
    return !db.query(QStringLiteral("SELECT 1 FROM unitaccess WHERE user_id = ? AND unit_code = ?"), {id, code})
                .empty();
}

} // namespace common
