#pragma once
// The settings store of application "Sotrava": text values by section and key.
//
// Per-user values (the last login name, the receipt copies, the version code ...)
// live in the user's file, readable by the user alone. Installation values (database
// accounts, the server address, the workstation's unit, the spooler command ...) live
// in the system file /etc/xdg/Sotrava/Sotrava.conf, which the user's file may override.
// Sections and keys are matched without regard to letter case; a missing value reads "".
//
// A file that holds a password (a value of a key whose name ends in "Password") is for
// its owner and, where the file names one in its setting Settings/Group, the members of
// that group: start-up refuses to go on while another may read it (unsafeFile()). Nor
// may anyone else change a settings file, which names the server the users' passwords
// go to.
#include <QString>
#include <optional>

namespace plat {

class Settings {
public:
    static QString Get(const QString& section, const QString& key);
    /// The value of section/key in the settings file `path` alone ("" when missing).
    static QString GetIn(const QString& path, const QString& section, const QString& key);
    /// Writes into the user's file (created with mode 0600).
    static void Set(const QString& section, const QString& key, const QString& value);
    /// Writes into the settings file `path` (created when missing, its folder too), the
    /// key matched without regard to letter case as Get matches it; false when the file
    /// cannot be written. The file's mode is the caller's to set.
    static bool SetIn(const QString& path, const QString& section, const QString& key, const QString& value);
    /// Takes a key out of the settings file `path` (matched as SetIn matches it).
    static bool RemoveIn(const QString& path, const QString& section, const QString& key);
    /// The user's settings file.
    static QString userFile();
    /// The installation's settings file.
    static QString systemFile();
    /// Points the store at other files (tests, and tools that set up a workstation).
    static void useFiles(const QString& userFile, const QString& systemFile);

    /// What is wrong with the user's or the installation's file, in words a user can
    /// act on, when one holds a password that users other than its owner may read: any
    /// user at all, or the members of a group the file does not name in Settings/Group;
    /// when anyone but its owner and the members of the owner's own group may change
    /// it, or the folder it lies in (it names the server the users' passwords go to);
    /// or when this user cannot read an installation file at all. nullopt when none.
    static std::optional<QString> unsafeFile();
};

} // namespace plat
