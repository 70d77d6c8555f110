#pragma once
// The table of screens the main window opens (common/screens.h), filled once with the
// screens of every folder: app/screens.cpp runs each folder's own registration.
#include "common/screens.h"

namespace mdlSotrava {

/// Registers the screens of app/ (Change Password, Change Unit).
void registerAppScreens();
/// The registrations of every built screen, each folder's in turn; run once by the
/// main window.
void registerBuiltScreens();

} // namespace mdlSotrava
