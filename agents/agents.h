#pragma once
// The agent master, its list and the repair of a half-saved agent: the screens of agents/.

namespace agents {

/// Registers every screen of agents/ with the main window's table of screens.
void registerAgentScreens();

} // namespace agents
