#pragma once
// Start-up: the program's version code in the settings store, the one shared
// database connection, the released-version check, the workstation's unit, then the
// splash window, which opens the login window. Where each user logs in as a database
// account of their own, there is no connection before the login: the login opens the
// user's own and runs the version check and the unit's look-up over it.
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
/// where others may read it, writes the version code, reads the server settings. Where
/// the settings name an account of their own (with its password), opens the connection
/// `connectionName` (matched-rows flag, 120 s open time-out) as it, checks the released
/// version and sets the start-up unit (CheckReleaseAndUnit). Where they name none (each
/// user a database account of their own, LoginContext::ServerChecksPasswords), no
/// connection is made before the login, which opens the user's own and runs those
/// checks over it; start-up then only checks that the workstation's unit is set. Shows
/// the failure or version message itself (a client library that loses data and a
/// server that cannot be verified in their own words, ConnectionRefused). Returns
/// kExitOk when the program may go on.
int StartUp(const QString& connectionName = QString::fromLatin1(plat::Db::kSharedName),
            const ConnectionOpener& opener = {});

/// The released-version check and the workstation's unit in the login context, over
/// `db` (start-up's, or the user's own connection at the login): kExitOk, else the exit
/// code after the version or failure message has been shown.
int CheckReleaseAndUnit(const plat::Db& db);

/// Shows why a connection could not be opened as start-up tells it: a client library
/// that loses data and a server that cannot be verified in their own words, anything
/// else as the one failure message. Returns the exit code (kExitConnectFailed).
int ConnectionRefused(const plat::DbError& e);

/// True when the settings' connection names no account of its own, so that each user
/// logs in as their own database account (also where it names the pre-login account of
/// an earlier version, which is never logged in as).
bool UsersLogInAsThemselves(const plat::ConnectionParams& params);

/// The program: start-up, the splash window, the event loop. Returns the exit code.
int Main();

} // namespace mdlSotrava
