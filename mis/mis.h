#pragma once
// MIS analyses and monitors: the screens of mis/.

namespace mis {

/// Registers every screen of mis/ with the main window's table of screens.
void registerMisScreens();

} // namespace mis
