#pragma once
// Start-up: the program's version code in the settings store, the one shared
// database connection, the released-version check, the workstation's unit, then the
// splash window, which opens the login window.
#include <QString>
#include <functional>

#include "platform/db.h"

namespace mdlSotrava {

/// The program's version code, compared with versionmaster's row of package "circ".
inline const QString kAppVersionCode = QStringLiteral("V11");
/// The one failure message of start-up.
inline const QString kConnectFailed = QStringLiteral("Connecting to the server failed.. Please Try again.. ");

/// Exit codes of the program.
constexpr int kExitOk = 0;
constexpr int kExitConnectFailed = 1;   ///< no connection, no version row read, no start-up unit
constexpr int kExitVersionMismatch = 2; ///< the database names another released version
constexpr int kExitUnsafeSettings = 3;  ///< a settings file holding a password is open to others

/// Opens a named connection; start-up uses plat::Db::open, tests a stand-in.
using ConnectionOpener = std::function<plat::Db(const QString& name, const plat::ConnectionParams& params)>;

/// The version message: "You are Currently using  Version [V11]." and where the update is.
QString VersionMessage(const QString& updateAddress);

/// Steps of start-up before any window: refuses a settings file that holds a password
/// where others may read it, writes the version code, reads the server settings, opens
/// the connection `connectionName` (matched-rows flag, 120 s open time-out), checks the
/// released version, sets the start-up unit. Shows the failure or version message
/// itself (a client library that loses data and a server that cannot be verified in
/// their own words). Returns kExitOk when the program may go on.
int StartUp(const QString& connectionName = QString::fromLatin1(plat::Db::kSharedName),
            const ConnectionOpener& opener = {});

/// The program: start-up, the splash window, the event loop. Returns the exit code.
int Main();

} // namespace mdlSotrava
