#pragma once
// Bills and ledgers: the screens of bills/.

namespace bills {

/// Registers every screen of bills/ with the main window's table of screens.
void registerBillScreens();

} // namespace bills
