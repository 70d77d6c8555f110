#pragma once
// The print orders and their reports: the screens of circulation/ that the Reports menu
// opens by name.

namespace circulation {

/// Registers Print Order I, II and III, the consolidated print order, the agency status
/// and the daily amendment report.
void registerPrintOrderScreens();

} // namespace circulation
