/*
 * Stamps a column list with user, day and time through one helper; the created and modified sets
 * differ only in their prefix.
 */
#include "common/audit.h"

#include <QDate>
#include <QTime>

#include "common/context.h"
#include "platform/text.h"

namespace common {
namespace {
// Blank or non-numeric text gives 0 from toInt(), so the row is then stamped with user 0.
int loggedInUser() { return mdlSotrava::ctx().CurrentUserId.trimmed().toInt(); }

void addAudit(plat::ColumnValues& v, const QString& prefix, int userId)
{
    v.add(prefix + QStringLiteral("_by"), userId);
    // Day and time come from this machine's clock, not the database server's.
    v.add(prefix + QStringLiteral("_date"), plat::formatDate(QDate::currentDate(), QStringLiteral("yyyy/MM/dd")));
    v.add(prefix + QStringLiteral("_time"), plat::timeText(QTime::currentTime()));
}
} // namespace

void addCreated(plat::ColumnValues& v) { addAudit(v, QStringLiteral("created"), loggedInUser()); }
void addCreated(plat::ColumnValues& v, int userId) { addAudit(v, QStringLiteral("created"), userId); }
void addModified(plat::ColumnValues& v) { addAudit(v, QStringLiteral("modified"), loggedInUser()); }

} // namespace common
