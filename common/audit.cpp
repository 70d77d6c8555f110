#include "common/audit.h"

#include <QDate>
#include <QTime>

#include "common/context.h"
#include "platform/text.h"

namespace common {
namespace {
void addAudit(plat::ColumnValues& v, const QString& prefix)
{
    v.add(prefix + QStringLiteral("_by"), mdlSotrava::ctx().CurrentUserId.trimmed().toInt());
    v.add(prefix + QStringLiteral("_date"), plat::formatDate(QDate::currentDate(), QStringLiteral("yyyy/MM/dd")));
    v.add(prefix + QStringLiteral("_time"), plat::timeText(QTime::currentTime()));
}
} // namespace

void addCreated(plat::ColumnValues& v) { addAudit(v, QStringLiteral("created")); }
void addModified(plat::ColumnValues& v) { addAudit(v, QStringLiteral("modified")); }

} // namespace common
