/*
 * Answers who may do what, from the user id in ctx(), the unit code passed in and, for
 * administrators, the userdetails table. The plain checks only answer; the Require functions also
 * show the refusal, so a caller need only stop on false.
 */
#include "common/rights.h"

#include "common/context.h"
#include "platform/db.h"
#include "platform/messages.h"

namespace mdlSotrava {

bool IsHeadOffice(const QString& unitCode) { return unitCode == kHeadOfficeUnit; }

bool IsProductChoiceGroup(const QString& groupCode)
{
    bool ok = false;
    const int n = groupCode.trimmed().toInt(&ok);
    return ok && n == kProductChoiceGroup.toInt();
}

bool CurrentUserIs(int userId)
{
    bool ok = false;
    const int id = ctx().CurrentUserId.trimmed().toInt(&ok);
    // Without ok, an empty or non-numeric id would read as 0 and match a userId of 0.
    return ok && id == userId;
}

bool CurrentUserIsAdmin()
{
    bool ok = false;
    const int id = ctx().CurrentUserId.trimmed().toInt(&ok);
    if (!ok) return false;
    // Queried on each call, so a changed flag counts at the next check.
    const QVariant v = plat::Db::shared().scalar(
        QStringLiteral("SELECT user_admin FROM userdetails WHERE user_id = ?"), {id});
    return v.isValid() && !v.isNull() && v.toInt() != 0;
}

bool RequireAdmin()
{
    if (CurrentUserIsAdmin()) return true;
    plat::MsgBox(kNotPermitted);
    return false;
}

bool RequireCancellingUser()
{
    if (CurrentUserIs(kCancellingUserId)) return true;
    plat::MsgBox(kNotPermitted);
    return false;
}

bool RequireAgentRepair()
{
    bool ok = false;
    // The number itself is dropped: "0" passes, "" does not.
    ctx().CurrentUserId.trimmed().toInt(&ok);
    if (ok) return true;
    plat::MsgBox(kNotPermitted);
    return false;
}

bool RequireFieldStaffEditor()
{
    if (CurrentUserIs(kFieldStaffEditorUserId)) return true;
    plat::MsgBox(kNotPermitted);
    return false;
}

MenuRights MenuRightsFor(const QString& unitCode, bool isAdmin)
{
    MenuRights r;
    const bool hq = IsHeadOffice(unitCode);
    r.master = hq;
    r.corporateOffice = hq;
    r.administration = hq && isAdmin;
    return r;
}

} // namespace mdlSotrava
