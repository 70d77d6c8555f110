// The account a test program's code works on when it runs as a clerk (or an
// administrator) of the shared server: the roles of its database with exactly the
// privileges the screens' declarations give them (common/write_grants.h, as
// sotrava-setup grants them), and an account holding the one asked for.
//
//     sotrava-test-grants SOCKET DATABASE clerk|administrator
//
// The account's password comes in SOTRAVA_TEST_CLERK_PASSWORD; the account is
// '<DATABASE>.clerk'@'localhost', made anew, and may also see the server's other
// connections and their lock waits (PROCESS), which the tests watch. Exits 0 when it is
// ready.
#include <QCoreApplication>
#include <cstdio>

#include "app/screens.h"
#include "common/write_grants.h"
#include "platform/db.h"
#include "users/accounts.h"

namespace {
constexpr int kErrNoSuchGrant = 1141;  // REVOKE ALL of a role that holds nothing

void revokeAll(const plat::Db& db, const QString& who)
{
    try {
        db.execRaw(QStringLiteral("REVOKE ALL PRIVILEGES, GRANT OPTION FROM %1").arg(who));
    } catch (const plat::DbError& e) {
        if (e.serverCode() != kErrNoSuchGrant) throw;
    }
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4 || (args[3] != QLatin1String("clerk") && args[3] != QLatin1String("administrator"))) {
        fprintf(stderr, "usage: sotrava-test-grants SOCKET DATABASE clerk|administrator\n");
        return 2;
    }
    namespace accounts = common::accounts;
    const QString database = args[2];
    try {
        plat::ConnectionParams p;
        p.socket = args[1];
        p.user = QStringLiteral("root");
        const plat::Db root = plat::Db::open(QStringLiteral("grants"), p);
        mdlSotrava::registerBuiltScreens();
        const QString users = accounts::userRole(database), admins = accounts::adminRole(database);
        for (const QString& role : {users, admins}) {
            root.execRaw(QStringLiteral("CREATE ROLE IF NOT EXISTS %1").arg(accounts::sqlIdentifier(role)));
            revokeAll(root, accounts::sqlString(role));
        }
        common::writes::grantTables(root, database, database + QStringLiteral("_cug"), users, admins);
        root.execRaw(QStringLiteral("GRANT %1 TO %2").arg(accounts::sqlString(users), accounts::sqlString(admins)));

        const QString account = accounts::accountText(database + QStringLiteral(".clerk"), QStringLiteral("localhost"));
        const QString role = args[3] == QLatin1String("clerk") ? users : admins;
        root.execRaw(QStringLiteral("DROP USER IF EXISTS %1").arg(account));
        root.execRaw(QStringLiteral("CREATE USER %1 IDENTIFIED BY PASSWORD %2")
                         .arg(account, accounts::sqlString(accounts::passwordHash(
                                           qEnvironmentVariable("SOTRAVA_TEST_CLERK_PASSWORD")))));
        root.execRaw(QStringLiteral("GRANT %1 TO %2").arg(accounts::sqlString(role), account));
        // The tests watch the other workstations' connections wait for locks.
        root.execRaw(QStringLiteral("GRANT PROCESS ON *.* TO %1").arg(account));
        root.execRaw(QStringLiteral("SET DEFAULT ROLE %1 FOR %2").arg(accounts::sqlIdentifier(role), account));
    } catch (const plat::DbError& e) {
        fprintf(stderr, "sotrava-test-grants: %s\n", qPrintable(e.text()));
        return 1;
    }
    return 0;
}
