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

/// Settings of section "Database": LocalUser, LocalPassword, SharedUser, SharedPassword,
/// Name (default "sotrava"), Port (default 3306), Socket (the local server's socket),
/// Tls and TlsCa (every connection over the network in TLS, the server's certificate
/// verified against the certificate authority of the file TlsCa; see tlsAsked).
plat::ConnectionParams connectionFor(const QString& serverAddress, int connectTimeoutSec = 120);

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
