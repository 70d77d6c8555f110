#pragma once
// Organisation, product, network, geography and staff masters: the screens of masters/.

namespace masters {

/// Registers every screen of masters/ with the main window's table of screens.
void registerMasterScreens();

} // namespace masters
