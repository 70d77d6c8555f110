#pragma once
// The readers' insurance scheme: the screens of insurance/.

namespace insurance {

/// Registers every screen of insurance/ with the main window's table of screens.
void registerInsuranceScreens();

} // namespace insurance
