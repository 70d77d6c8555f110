#include "tools/sotrava-setup/server.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include "platform/paths.h"
#include "platform/schema.h"

namespace setup {
namespace {
// The server's error numbers this file words itself.
constexpr int kErrNoSuchAccount = 1396;        // ALTER USER of an account that does not exist
constexpr int kErrAccountExists = 1973;         // CREATE USER IF NOT EXISTS of one that does (a note)
constexpr int kErrDatabaseDenied = 1044;  // GRANT beyond what the administrator holds on a database
constexpr int kErrTableDenied = 1142;     // ... on a table
constexpr int kErrPrivilegeDenied = 1227; // a statement that needs a privilege not held (CREATE USER)

// An account as the server's statements name it. The name and the host pattern were
// checked (validName, validHostPattern), so neither can hold a quote.
QString account(const AppAccount& a) { return QStringLiteral("'%1'@'%2'").arg(a.user, a.host); }

// The server's hash of a password for its mysql_native_password logins: "*" and the
// SHA-1 of the SHA-1 of the password, in upper-case hexadecimal. The statements that
// make the account carry only this hash; the password itself never reaches the server.
QString passwordHash(const QString& password)
{
    const QByteArray once = QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha1);
    return u'*' + QString::fromLatin1(QCryptographicHash::hash(once, QCryptographicHash::Sha1).toHex().toUpper());
}

// The administrator's refusals in words that say what the administrator lacks.
[[noreturn]] void rethrowWorded(const plat::DbError& e, const AppAccount& a)
{
    if (e.serverCode() == kErrNoSuchAccount)
        throw plat::DbError(QStringLiteral("The account %1 does not exist yet: give its password (--app-password-file, "
                                           "SOTRAVA_DB_APP_PASSWORD, or type it when asked).")
                                .arg(account(a)));
    if (e.serverCode() == kErrDatabaseDenied || e.serverCode() == kErrTableDenied ||
        e.serverCode() == kErrPrivilegeDenied)
        throw plat::DbError(QStringLiteral("The administrator's account may not make the workstations' account (%1). It "
                                           "needs CREATE USER, and every privilege on the two databases WITH GRANT "
                                           "OPTION (see README).")
                                .arg(e.serverText()));
    throw e;
}
} // namespace

bool validName(const QString& name)
{
    static const QRegularExpression shape(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    return shape.match(name).hasMatch();
}

bool validHostPattern(const QString& pattern)
{
    static const QRegularExpression shape(QStringLiteral("^[A-Za-z0-9.%_:/-]{1,255}$"));
    return shape.match(pattern).hasMatch();
}

QString appPrivileges() { return QStringLiteral("SELECT, INSERT, UPDATE, DELETE"); }

void prepareDatabases(const plat::Db& admin, const QString& database)
{
    for (const QString& name : {database, kPhoneListDatabase})
        admin.execRaw(
            QStringLiteral("CREATE DATABASE IF NOT EXISTS `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci").arg(name));
    // The closed-user-group phone list lives in a database of its own beside it.
    admin.execRaw(QStringLiteral("USE `%1`").arg(kPhoneListDatabase));
    plat::applySchema(admin, plat::schemaFolder() + QStringLiteral("/cug"));
    admin.execRaw(QStringLiteral("USE `%1`").arg(database));
    plat::applySchema(admin, plat::schemaFolder());
}

void makeAppAccount(const plat::Db& admin, const QString& database, const AppAccount& a)
{
    if (!validName(a.user) || !validHostPattern(a.host))
        throw plat::DbError(QStringLiteral("The workstations' account is named by letters, digits and '_', and its host "
                                           "part by an address pattern such as 192.168.1.%."));
    const QString who = account(a);
    try {
        if (a.password) {
            if (a.password->isEmpty()) throw plat::DbError(QStringLiteral("The workstations' account needs a password."));
            const QString hash = passwordHash(*a.password);
            admin.execRaw(QStringLiteral("CREATE USER IF NOT EXISTS %1 IDENTIFIED BY PASSWORD '%2'").arg(who, hash));
            const plat::Rows notes = admin.query(QStringLiteral("SHOW WARNINGS"));
            const bool existed = !notes.empty() && notes[0].toInt(1) == kErrAccountExists;
            if (existed) admin.execRaw(QStringLiteral("ALTER USER %1 IDENTIFIED BY PASSWORD '%2'").arg(who, hash));
        }
        admin.execRaw(QStringLiteral("ALTER USER %1 REQUIRE %2").arg(who, a.tls ? QStringLiteral("SSL") : QStringLiteral("NONE")));
        // Exactly these privileges, whatever the account held before.
        admin.execRaw(QStringLiteral("REVOKE ALL PRIVILEGES, GRANT OPTION FROM %1").arg(who));
        for (const QString& name : {database, kPhoneListDatabase})
            admin.execRaw(QStringLiteral("GRANT %1 ON `%2`.* TO %3").arg(appPrivileges(), name, who));
    } catch (const plat::DbError& e) {
        rethrowWorded(e, a);
    }
}

} // namespace setup
