// The program's users: their database accounts, the users' and user groups' screens.
#include "users/users.h"

#include "common/screens.h"
#include "common/write_grants.h"
#include "users/frmUserDetails.h"
#include "users/frmUserGroups.h"

namespace users {

void registerUserScreens()
{
    using mdlSotrava::masterScreen;
    using mdlSotrava::registerScreen;
    using namespace common::writes;
    registerScreen(QStringLiteral("frmUserGroups"), masterScreen<frmUserGroups>());
    declareWrites(QStringLiteral("frmUserGroups"), Who::Administrators, saved("usergroups") + numberSeries());
    registerScreen(QStringLiteral("frmUserDetails"), masterScreen<frmUserDetails>());
    // A user's name, group and whether they may log in; never their units (unitaccess)
    // nor whether they are an administrator (user_admin), which setup's administrator
    // keeps, nor a password (the server keeps the passwords).
    const QStringList user{QStringLiteral("user_name"), QStringLiteral("user_group_code"),
                           QStringLiteral("user_login_circ")};
    declareWrites(QStringLiteral("frmUserDetails"), Who::Administrators,
                  {inserts("userdetails", created(QStringList(user) << QStringLiteral("user_id") << QStringLiteral("unit_code"))),
                   updates("userdetails", modified(user))});
}

} // namespace users
