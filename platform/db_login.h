#pragma once
// Within the data access alone (platform/db.cpp, platform/db_login.cpp): the login of
// an account, its TLS and its expired password, apart from the connection's work.
#include <QString>

#include "platform/db.h"

class QSqlError;

namespace plat::detail {

// The server's refusals of an account whose password has expired: every statement
// after the login refused until a new password is set, or the login itself ended (the
// server disconnects such logins).
constexpr int kErrMustChangePassword = 1820;
constexpr int kErrMustChangePasswordLogin = 1862;

/// The driver's text of an error.
QString errorText(const QSqlError& e);
/// The error of a failed statement, with the server's error number.
DbError serverError(const QSqlError& e);

/// Db::open's refusal of an account whose password has expired (`e`: the server's).
PasswordExpired expired(const ConnectionParams& p, const DbError& e);
/// Opens the named Qt connection with the account, server and TLS of `p` in `database`
/// ("" for none). Throws DbError with the server's error number, ServerNotVerified for
/// a TLS handshake refused.
void openHandle(const QString& connectionName, const ConnectionParams& p, const QString& database);

} // namespace plat::detail
