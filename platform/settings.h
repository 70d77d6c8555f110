#pragma once
// The settings store of application "Sotrava": text values by section and key.
//
// Per-user values (the last login name, the receipt copies, the version code ...)
// live in the user's file, readable by the user alone. Installation values (database
// accounts, the server address, the workstation's unit, the spooler command ...) live
// in the system file /etc/xdg/Sotrava/Sotrava.conf, which the user's file may override.
// Sections and keys are matched without regard to letter case; a missing value reads "".
#include <QString>

namespace plat {

class Settings {
public:
    static QString Get(const QString& section, const QString& key);
    /// Writes into the user's file (created with mode 0600).
    static void Set(const QString& section, const QString& key, const QString& value);
    /// The user's settings file.
    static QString userFile();
    /// Points the store at other files (tests, and tools that set up a workstation).
    static void useFiles(const QString& userFile, const QString& systemFile);
};

} // namespace plat
