#include "common/unit_box.h"

#include <QLineEdit>

#include "common/context.h"

namespace common {

PickerQuery UserUnitsQuery(const QString& userId)
{
    bool ok = false;
    const qlonglong id = userId.trimmed().toLongLong(&ok);
    return {QStringLiteral("SELECT u.unit_code, u.unit_name FROM unitaccess a "
                           "JOIN unitmaster u ON u.unit_code = a.unit_code "
                           "WHERE a.user_id = ? AND u.unit_app_circ = 0 ORDER BY u.unit_priority, u.unit_code"),
            {ok ? QVariant(id) : QVariant(-1)}};
}

CodeBoxSpec UserUnitBox(QLineEdit* codeBox, TextSlot name)
{
    CodeBoxSpec s;
    s.box = codeBox;
    s.name = name;
    s.picker = {[] { return UserUnitsQuery(mdlSotrava::ctx().CurrentUserId); },
                2,
                QStringLiteral("Unit Help"),
                4000,
                {{0, QStringLiteral("Unit Code")}, {4000, QStringLiteral("Unit Name")}}};
    s.deleteClears = true;
    return s;
}

} // namespace common
