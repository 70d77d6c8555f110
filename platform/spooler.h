#pragma once
// Handing a print file to the print spooler.
//
// The spooler is the program the setting Print/Spooler names; without one it is
// "sotrava-spool", looked for beside this program, then in the build tree's
// tools/sotrava-spool/, then on the PATH. It is started detached, with the print
// file's full path as its only argument (never through a shell), and not waited for.
#include <QString>

namespace plat {

/// Starts the spooler on a print file. False when the file is missing, no spooler is
/// found, or it cannot be started; the caller then tells the user the file cannot be
/// printed.
bool startSpooler(const QString& printFilePath);

/// The spooler program startSpooler would start: the setting, else the default program's
/// path; empty when the default program is nowhere to be found.
QString spoolerProgram();

/// The environment variable through which the spooler learns which user settings file
/// the program that started it reads (its printer, its form lengths).
inline constexpr const char* kSpoolerSettingsEnv = "SOTRAVA_USER_SETTINGS";

} // namespace plat
