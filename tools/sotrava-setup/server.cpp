/*
 * Sets up the two databases on a server and inspects the accounts found there. Setup and the host
 * lookup run over the administrator's connection, while the check of the old shared account logs
 * in as that account on a separate named connection and only reads. Database names are placed
 * between backticks without escaping, so callers must pass names that fit validName.
 */
#include "tools/sotrava-setup/server.h"

#include <QRegularExpression>

#include "platform/paths.h"
#include "platform/schema.h"
#include "users/accounts.h"

namespace setup {

bool validName(const QString& name)
{
    static const QRegularExpression shape(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    return shape.match(name).hasMatch();
}

void prepareDatabases(const plat::Db& admin, const QString& database)
{
    // IF NOT EXISTS leaves a database that is already there as it is, including its character set,
    // so the step can be repeated.
    for (const QString& name : {database, kPhoneListDatabase})
        admin.execRaw(
            QStringLiteral("CREATE DATABASE IF NOT EXISTS `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci").arg(name));
    // The closed-user-group phone list lives in a database of its own beside it.
    admin.execRaw(QStringLiteral("USE `%1`").arg(kPhoneListDatabase));
    plat::applySchema(admin, plat::schemaFolder() + QStringLiteral("/cug"));
    // The program's database comes last because the connection stays in it, and recordedHost names
    // its table without a database.
    admin.execRaw(QStringLiteral("USE `%1`").arg(database));
    plat::applySchema(admin, plat::schemaFolder());
}

QString recordedHost(const plat::Db& admin)
{
    // The comparison sorts as 0 for 'site' and 1 for 'login', so a 'site' row is preferred and a
    // 'login' row serves only when there is none.
    return admin.scalar(QStringLiteral("SELECT account_host FROM dbaccounts WHERE account_kind IN ('site', 'login') "
                                        "ORDER BY account_kind = 'login' LIMIT 1")).toString();
}

std::optional<QString> sharedAccountOfEarlierVersion(const plat::ConnectionParams& shared, const QString& database,
                                                     QString& why)
{
    const QString name = QStringLiteral("earlier-shared");
    QString account;
    QStringList grants;
    try {
        const plat::Db db = plat::Db::open(name, shared);
        // CURRENT_USER() gives the account entry the server matched, such as name@%, which can
        // differ from the user and host the client connected with.
        account = db.scalar(QStringLiteral("SELECT CURRENT_USER()")).toString();
        for (const plat::Row& r : db.query(QStringLiteral("SHOW GRANTS"))) grants << r.text(0);
    } catch (const plat::DbError& e) {
        plat::Db::close(name);
        why = QStringLiteral("cannot log in as %1 with the password given (%2)").arg(shared.user, e.text());
        return std::nullopt;
    }
    // The handle has already gone out of scope with the try block when the connection is closed by
    // name.
    plat::Db::close(name);
    // Exactly what the earlier version gave it: no other privilege, no role.
    const QString rows = QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON `%1`.* TO ");
    // Counts the row grants: USAGE plus one grant for each database gives 2. A missing grant
    // leaves 1, and a line matching none of the prefixes, such as one that adds CREATE to the
    // list, sets -1 and ends the loop.
    int matched = 0;
    for (const QString& g : grants) {
        if (g.startsWith(QLatin1String("GRANT USAGE ON *.* TO ")) || g.startsWith(rows.arg(database)) ||
            g.startsWith(rows.arg(kPhoneListDatabase))) {
            if (!g.startsWith(QLatin1String("GRANT USAGE"))) ++matched;
            continue;
        }
        matched = -1;
        break;
    }
    if (matched != 2) {
        why = QStringLiteral("the account %1 is not the shared account of an earlier version (it may do other things than "
                             "read and change the rows of \"%2\" and \"%3\"); it is left as it is")
                  .arg(account, database, kPhoneListDatabase);
        return std::nullopt;
    }
    // Splits at the last '@' because a user name may contain one: a@b@% gives a@b and %.
    const qsizetype at = account.lastIndexOf(u'@');
    return common::accounts::accountText(account.left(at), account.mid(at + 1));
}

} // namespace setup
