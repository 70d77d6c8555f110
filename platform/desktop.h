#pragma once
// Files handed to the desktop: an exported workbook opened in whatever program the
// desktop opens such files with (a spreadsheet program). The file goes by its path as
// a URL to the desktop's own opener, never through a command line. Tests replace the
// opener to see what would have been opened.
#include <QString>
#include <functional>

namespace plat {

/// Opens a file with the desktop's default program for its kind, without waiting.
/// False when the desktop could not open it.
bool OpenWithDefaultProgram(const QString& path);

/// Replaces how files are opened (tests); an empty function restores the desktop's.
void setDefaultProgramOpener(std::function<bool(const QString& path)> opener);

} // namespace plat
