#pragma once
// The program's users as database accounts of their own.
//
// Each user of the program logs in to the database server as an account of their own:
// the server checks the password, and what the account may do is what its role holds.
// One rule makes an account's name of a user name (accountName): the database's name,
// a dot, and the user name without blanks around it, its letters in lower case ("Ravi"
// of the database "sotrava" is the account `sotrava.ravi`). So a user name takes
// letters, digits, blanks and the marks '.', '_' and '-' only, and begins and ends with
// a letter, a digit or a mark (validUserName). Account names and host patterns reach
// the server's statements as quoted strings (sqlString), checked before.
//
// What the accounts of the database D may do (prepareServer gives it them):
//   - the role `D_user`, of every program user: read every table of D and of the phone
//     list's database, but the accounts' own list (dbaccounts) and the users' passwords;
//     change only what the screens and runs open to every user write (declared beside
//     each menu item, common/write_grants.h);
//   - the role `D_admin`, of the users whose user_admin is set: what `D_user` may, and
//     change what the Administration screens write, and make, rename and lock the
//     accounts of D's users through D's account procedures (which reach no other
//     account, and which run with the rights of the administrator who ran
//     sotrava-setup); giving an account up is setup's;
// No account is shared by the workstations: before a login the program holds no
// connection, and the login opens the user's own (the pre-login account `D_login` of
// earlier versions is given up by prepareServer).
//
// An account belongs to a user's number, not to a name (dbaccounts.account_user_id): it
// is made once for a number that has none, follows the name the number's row holds, and
// is given up only for a number that no row holds; a number that has an account never
// gets another, so that no administrator takes over another user's account by renaming
// rows.
// Every table the schema holds when prepareServer runs is covered; a table a new version
// adds is covered when sotrava-setup runs again, and what no declaration names any more
// is taken away.
//
// The server commits the statements that make, rename, lock or change accounts on their
// own: none of these functions may run inside a Transaction.
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

#include "common/sql_quote.h"
#include "platform/db.h"

namespace common::accounts {

/// Shown when a user name cannot name an account.
inline const QString kUserNameRefused =
    QStringLiteral("A user name may hold only letters, digits, blanks and the marks . _ - (it names the user's "
                   "database account too).   ");

/// True when the name (blanks around it aside) can name an account of `database`.
bool validUserName(const QString& name, const QString& database);
/// The account of a user name in `database` ("" when the name cannot name one).
QString accountName(const QString& database, const QString& userName);
/// The roles of `database`, and the pre-login account an earlier version made for it.
QString userRole(const QString& database);
QString adminRole(const QString& database);
QString loginAccount(const QString& database);
/// True when `pattern` can be the host part of the accounts ("%", "192.168.1.%",
/// "10.1.0.0/255.255.0.0", "localhost", a host name).
bool validHostPattern(const QString& pattern);

// sqlString and sqlIdentifier: common/sql_quote.h.
/// `'user'@'host'` of an account.
QString accountText(const QString& user, const QString& host);
/// The server's hash of a password for its mysql_native_password logins: "*" and the
/// SHA-1 of the SHA-1 of the password's UTF-8 bytes, in upper-case hexadecimal. The
/// statements that set a password carry only this hash.
QString passwordHash(const QString& password);

// ---- the program's side

/// Turns on the session's role of `database` (the administrators' when the account holds
/// it, else the users') and makes it the account's default, so that every later
/// connection of the account has it from the start (and may choose the database as it
/// logs in: a connection of an account without its role must log in without one).
/// Throws plat::DbError when the account holds neither.
void enableRole(const plat::Db& db, const QString& database);

/// The account of the user `userId` (whose row is written, and who has no account yet),
/// named after the row's name, with its password, holding the users' role. Throws
/// plat::DbError (the server's text) when the account cannot be made.
void createAccount(const plat::Db& db, int userId, const QString& password);
/// The account of the user `userId` takes the name the user's row holds now (nothing
/// when the name keeps its account, or the user has none).
void renameAccount(const plat::Db& db, int userId);
/// Locks the account of a user taken out: the server takes no login of it any more.
void lockAccount(const plat::Db& db, int userId);
/// Sets a new password of the session's own account.
void changeOwnPassword(const plat::Db& db, const QString& newPassword);

// ---- the server's side (sotrava-setup)

/// Where the accounts log in from and how.
struct Site {
    QString host = QStringLiteral("%");  ///< the host pattern of every account
    bool tls = true;                     ///< every account logs in over TLS only
    /// Passwords of users known to setup (the first administrator it has just added):
    /// their accounts take them. Every other user without an account gets a one-time
    /// password, which must be changed at the first login.
    QMap<QString, QString> knownPasswords;
    /// Hands over each one-time password as its account is made; empty: no account is
    /// made that would need one (the user is named among `Prepared::refused`).
    std::function<void(const QString& userName, const QString& password)> oneTime;
};

/// What prepareServer did, in words for setup's report.
struct Prepared {
    QStringList made;         ///< accounts made
    QStringList renamed;      ///< accounts that took the name their user's row holds now
    QStringList moved;        ///< accounts moved to another host pattern
    QStringList locked;       ///< accounts locked: no user holds their name, or the user may not log in
    QStringList givenUp;      ///< accounts dropped: no user's row holds their number any more
    QStringList madeAdmin;    ///< accounts given the administrators' role (user_admin set)
    QStringList unmadeAdmin;  ///< accounts the administrators' role was taken from
    QStringList dropped;      ///< the pre-login account of an earlier version, given up
    QStringList notes;        ///< what setup left as it was, in words
    QStringList refused;      ///< users left without an account (or with one under another name), and why
    int oneTime = 0;          ///< accounts made with a one-time password
};

/// Prepares the server for the users of `database`, over an administrator's connection
/// (CREATE USER, and every privilege on both databases WITH GRANT OPTION): the roles and
/// their privileges on every table the schema now holds, the account procedures, and an
/// account for every user's number that has none (their old passwords in userdetails
/// then emptied: the server keeps the passwords); an account whose user was renamed
/// outside the program takes the new name. The pre-login account an earlier version
/// made is dropped (one of its name that sotrava-setup did not make is left as it is,
/// and named in `Prepared::notes`); a change of the host pattern moves every account the
/// database lists. Throws plat::DbError.
Prepared prepareServer(const plat::Db& admin, const QString& database, const QString& phoneListDatabase,
                       const Site& site);

} // namespace common::accounts
