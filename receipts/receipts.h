#pragma once
// Agent receipts: the screens of receipts/.

namespace receipts {

/// Registers every screen of receipts/ with the main window's table of screens.
void registerReceiptScreens();

} // namespace receipts
