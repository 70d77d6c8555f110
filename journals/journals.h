#pragma once
// Journal entries and bill adjustment: the screens of journals/.

namespace journals {

/// Registers every screen of journals/ with the main window's table of screens.
void registerJournalScreens();

} // namespace journals
