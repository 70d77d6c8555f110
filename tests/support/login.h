#pragma once
// The login context of the tests of screens (common/ and above): the test support
// itself links the platform layer only, so this helper lives in a header of its own.
#include <QString>

#include "common/context.h"

namespace testenv {

/// Puts a logged-in user into the login context: the unit (also the workstation's
/// own), the product and the user id.
inline void workAs(const QString& unit, const QString& product, const QString& userId)
{
    auto& c = mdlSotrava::ctx();
    c.CurrentUnitCode = unit;
    c.StartupUnitCode = unit;
    c.CurrentProductCode = product;
    c.CurrentUserId = userId;
}

} // namespace testenv
