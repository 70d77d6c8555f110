#pragma once
// The database connection a workstation uses, read from the settings store.
//
// A server address of exactly "127.0.0.1" selects the local account; any other
// address the shared account. Accounts, the database name, the port and the local
// server's socket are installation settings (section "Database"), never in the code.
#include <functional>
#include <memory>

#include "platform/db.h"

namespace common {

/// The account the user logged in as (the server checked its password): every
/// connection made after the login, the second ones too, logs in with it in place of
/// the settings' account. Nothing before a login, nor where users log in against the
/// program's own table of users (mdlSotrava::LoginContext::ServerChecksPasswords false).
/// The password is kept in this process's memory alone.
void signIn(const QString& account, const QString& password);
/// The account signed in ("" before a login).
QString signedInAccount();

/// Settings of section "Database": LocalUser, LocalPassword, SharedUser, SharedPassword,
/// Name (default "sotrava"), Port (default 3306), Socket (the local server's socket),
/// Tls and TlsCa (every connection over the network in TLS, the server's certificate
/// verified against the certificate authority of the file TlsCa; see tlsAsked).
/// After a login, the signed-in account takes the place of the settings' one.
plat::ConnectionParams connectionFor(const QString& serverAddress, int connectTimeoutSec = 120);
/// connectionFor() with `account` and `password` (the login's own connection).
plat::ConnectionParams accountConnection(const QString& serverAddress, const QString& account, const QString& password,
                                         int connectTimeoutSec = 120);

/// Whether a value of the setting Database/Tls asks for TLS: every value but none, "0",
/// "no", "false" and "off" (letter case and blanks aside) does, so that a misspelt "yes"
/// never leaves the connection in clear.
bool tlsAsked(const QString& setting);

/// The server of second connections by connection mode: "Linux" the server address,
/// "LinuxLan" the LAN server address (setting Database/LanServerAddress); anything
/// else: nullopt (no connection can be opened).
std::optional<plat::ConnectionParams> secondConnectionFor(const QString& connectionMode, const QString& serverAddress);

/// What a screen that reads over a second connection says when the connection mode names
/// no server.
QString noSecondServerText(const QString& connectionMode);

/// A second connection of a screen's own by the workstation's connection mode and server
/// address; null after `tell` has been given why (a mode naming no server, or the
/// server's error when it cannot be reached).
std::unique_ptr<plat::OwnConnection> openSecondConnection(const QString& connectionMode, const QString& serverAddress,
                                                          const std::function<void(const QString&)>& tell);

} // namespace common
