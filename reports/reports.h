#pragma once
// The department's reports: the screens of reports/.

namespace reports {

/// Registers every screen of reports/ with the main window's table of screens.
void registerReportScreens();

} // namespace reports
