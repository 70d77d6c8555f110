#pragma once
// Post-dated and dishonoured cheques: the screens of cheques/.

namespace cheques {

/// Registers every screen of cheques/ with the main window's table of screens.
void registerChequeScreens();

} // namespace cheques
