#pragma once
// What sotrava-setup does on a database server, over the administrator's connection:
// the program's database and the phone list's database "cug" with their schema and the
// rows start-up needs, and the one account the workstations log in with.
#include <QString>
#include <optional>

#include "platform/db.h"

namespace setup {

/// The phone list's database, beside the program's.
inline const QString kPhoneListDatabase = QStringLiteral("cug");

/// True when `name` can name a database or an account here: letters, digits and '_'.
bool validName(const QString& name);
/// True when `pattern` can stand for the workstations' addresses in an account's host
/// part ("%", "192.168.1.%", "10.1.0.0/255.255.0.0", a host name).
bool validHostPattern(const QString& pattern);

/// Creates the databases when missing and applies the schema files (adding only what is
/// missing); the connection is left in `database`. Throws plat::DbError.
void prepareDatabases(const plat::Db& admin, const QString& database);

/// The workstations' account: `user`@`host`, which may read and change the rows of the
/// program's database and of the phone list's, and nothing else (no table or schema
/// change, no GRANT, no FILE, no SUPER; the named locks need nothing, and the program
/// makes no temporary table of its own). Made when missing (then `password` is needed),
/// its password replaced when one is given, its privileges set to exactly these (what
/// an earlier run or anyone else granted it is taken away), and, with `tls`, logging in
/// over TLS only.
struct AppAccount {
    QString user;
    QString host = QStringLiteral("%");
    std::optional<QString> password;
    bool tls = true;
};
/// Throws plat::DbError in the program's words (a new account without a password, an
/// administrator without the privileges it takes).
void makeAppAccount(const plat::Db& admin, const QString& database, const AppAccount& account);

/// The statements of what the account may do, for the report and the tests.
QString appPrivileges();

} // namespace setup
