#pragma once
// Handing a print file to the print spooler.
//
// The spooler is the program the setting Print/Spooler names; without one it is
// "sotrava-spool", looked for beside this program, then in the build tree's
// tools/sotrava-spool/, then on the PATH. It is started detached, with the path of a
// print file as its only argument (never through a shell), and not waited for.
//
// The spooler gets a copy of its own: the print file is copied, under its own name,
// into a new folder under "spool" beside it, and the spooler is started on the copy. A
// print written again under the same name (every report has a fixed name) therefore
// never replaces a file the spooler has not yet read. The spooler may remove its copy
// once read (the environment tells it the name of the file it stands for); copies older
// than a week are removed at the next hand-off.
#include <QString>

namespace plat {

/// Starts the spooler on a copy of a print file. `formLength` is the lines of the file's
/// pages as the writer laid them out (0: unknown; the spooler then goes by the file's
/// name); the spooler learns it through the environment. False when the file is missing
/// or cannot be copied, no spooler is found, or it cannot be started; the caller then
/// tells the user the file cannot be printed.
bool startSpooler(const QString& printFilePath, int formLength = 0);

/// The spooler program startSpooler would start: the setting, else the default program's
/// path; empty when the default program is nowhere to be found.
QString spoolerProgram();

/// The environment variable through which the spooler learns which user settings file
/// the program that started it reads (its printer, its form lengths).
inline constexpr const char* kSpoolerSettingsEnv = "SOTRAVA_USER_SETTINGS";
/// The environment variable that names the print file the spooler's copy stands for.
inline constexpr const char* kSpoolerPrintFileEnv = "SOTRAVA_PRINT_FILE";
/// The environment variable that gives the lines of the print file's pages.
inline constexpr const char* kSpoolerFormLengthEnv = "SOTRAVA_FORM_LENGTH";
/// The folder of the spooler's copies, beside the print files.
inline constexpr const char* kSpoolFolder = "spool";

} // namespace plat
