#pragma once
// The program's users: their database accounts, the users' and user groups' screens.

namespace users {

/// Registers the screens of users/ (users and user groups) with the main window's table
/// of screens.
void registerUserScreens();

} // namespace users
