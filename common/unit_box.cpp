/*
 * Fills in a CodeBoxSpec that joins a unit code box and its name slot to a two-column picker.
 */
#include "common/unit_box.h"

#include <QLineEdit>

#include "common/context.h"

namespace common {

CodeBoxSpec UserUnitBox(QLineEdit* codeBox, TextSlot name)
{
    CodeBoxSpec s;
    s.box = codeBox;
    s.name = name;
    // The lambda captures nothing, so each call uses the current user id.
    s.picker = {[] { return UserUnitsQuery(mdlSotrava::ctx().CurrentUserId); },
                2,
                QStringLiteral("Unit Help"),
                4000,
                {{0, QStringLiteral("Unit Code")}, {4000, QStringLiteral("Unit Name")}}};
    s.deleteClears = true;
    return s;
}

} // namespace common
