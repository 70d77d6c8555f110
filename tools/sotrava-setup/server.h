#pragma once
// What sotrava-setup does on a database server, over the administrator's connection:
// the program's database and the phone list's database "cug" with their schema and the
// rows start-up needs; the users' accounts and roles (users/accounts.h); and the
// retirement of the one account every workstation shared in an earlier version.
#include <QString>
#include <optional>

#include "platform/db.h"

namespace setup {

/// The phone list's database, beside the program's.
inline const QString kPhoneListDatabase = QStringLiteral("cug");

/// True when `name` can name a database or an account here: letters, digits and '_'.
bool validName(const QString& name);

/// Creates the databases when missing and applies the schema files (adding only what is
/// missing); the connection is left in `database`. Throws plat::DbError.
void prepareDatabases(const plat::Db& admin, const QString& database);

/// The host pattern the accounts of `database` log in from, as sotrava-setup last left
/// it ("" before its first run).
QString recordedHost(const plat::Db& admin);

/// The account every workstation of an earlier version logged in with, logged in to with
/// its password: its `'user'@'host'`, when it may read and change the rows of `database`
/// and of the phone list's database and nothing else (as sotrava-setup made it). Any
/// other account is refused (std::nullopt, `why` says why), so that no account of
/// another use is taken away.
std::optional<QString> sharedAccountOfEarlierVersion(const plat::ConnectionParams& shared, const QString& database,
                                                     QString& why);

} // namespace setup
