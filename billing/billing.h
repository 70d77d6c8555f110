#pragma once
// Bill generation, the period-end books and the MIS tables: the screens of billing/.

namespace billing {

/// Registers every screen of billing/ with the main window's table of screens.
void registerBillingScreens();

} // namespace billing
