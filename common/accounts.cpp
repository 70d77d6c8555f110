#include "common/accounts.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include "common/write_grants.h"

namespace common::accounts {
namespace {
// The longest account name the server takes.
constexpr int kAccountNameMax = 128;

// The server's error numbers this file acts on.
constexpr int kErrAccountExists = 1396;   // CREATE USER of one that exists
constexpr int kErrNoSuchGrant = 1141;     // REVOKE ALL of a role or account that holds nothing

const QRegularExpression& userNameShape()
{
    // Letters, digits, blanks and . _ - ; a blank neither first nor last.
    static const QRegularExpression shape(QStringLiteral("^[A-Za-z0-9._-]([A-Za-z0-9 ._-]*[A-Za-z0-9._-])?$"));
    return shape;
}

QString ident(const QString& name) { return sqlIdentifier(name); }

QString tableOf(const QString& database, const QString& table) { return ident(database) + u'.' + ident(table); }

// The account procedures and the pre-login question. Each works on accounts named by
// the one rule (account_name) and listed in dbaccounts, so that an administrator of the
// program reaches no other account of the server; they run with the rights of the
// administrator who made them (sotrava-setup's). The statements that name accounts are
// made of quoted strings only.
const char* const kProcedures[] = {
    // The account of a user name, NULL when the name cannot name one (as validUserName).
    R"(CREATE OR REPLACE DEFINER = CURRENT_USER PROCEDURE account_name(IN p_name VARCHAR(100), OUT p_account VARCHAR(128))
    NO SQL SQL SECURITY DEFINER
BEGIN
  DECLARE v_name VARCHAR(100) DEFAULT TRIM(p_name);
  SET p_account = IF(v_name REGEXP BINARY '^[A-Za-z0-9._-]([A-Za-z0-9 ._-]*[A-Za-z0-9._-])?$'
                     AND CHAR_LENGTH(DATABASE()) + 1 + CHAR_LENGTH(v_name) <= 128,
                     CONCAT(DATABASE(), '.', LOWER(v_name)), NULL);
END)",
    // The account of a user name as the list holds it (its host NULL when it holds none).
    R"(CREATE OR REPLACE DEFINER = CURRENT_USER PROCEDURE account_listed(IN p_name VARCHAR(100), OUT p_account VARCHAR(128),
                                                                     OUT p_host VARCHAR(255))
    READS SQL DATA SQL SECURITY DEFINER
BEGIN
  CALL account_name(p_name, p_account);
  SET p_host = (SELECT account_host FROM dbaccounts WHERE account_user = p_account AND account_kind = 'user');
END)",
    // A new user's account with the server's hash of its password, holding the users' role.
    R"(CREATE OR REPLACE DEFINER = CURRENT_USER PROCEDURE account_create(IN p_name VARCHAR(100), IN p_hash VARCHAR(41))
    MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE v_user VARCHAR(128);
  DECLARE v_host VARCHAR(255);
  DECLARE v_tls TINYINT;
  CALL account_name(p_name, v_user);
  SELECT account_host, account_tls INTO v_host, v_tls FROM dbaccounts WHERE account_kind = 'login' LIMIT 1;
  IF v_user IS NULL OR v_host IS NULL OR p_hash IS NULL OR p_hash NOT REGEXP BINARY '^[*][0-9A-F]{40}$' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'This user name or password cannot make a database account.';
  END IF;
  EXECUTE IMMEDIATE CONCAT('CREATE USER ', QUOTE(v_user), '@', QUOTE(v_host), ' IDENTIFIED BY PASSWORD ',
                           QUOTE(p_hash), IF(v_tls, ' REQUIRE SSL', ''));
  EXECUTE IMMEDIATE CONCAT('GRANT ', QUOTE(CONCAT(DATABASE(), '_user')), ' TO ', QUOTE(v_user), '@', QUOTE(v_host));
  INSERT INTO dbaccounts (account_user, account_host, account_kind, account_tls) VALUES (v_user, v_host, 'user', v_tls);
END)",
    // The account of a renamed user follows the name; nothing when the user has none.
    R"(CREATE OR REPLACE DEFINER = CURRENT_USER PROCEDURE account_rename(IN p_old VARCHAR(100), IN p_new VARCHAR(100))
    MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE v_old VARCHAR(128);
  DECLARE v_new VARCHAR(128);
  DECLARE v_host VARCHAR(255);
  CALL account_listed(p_old, v_old, v_host);
  CALL account_name(p_new, v_new);
  IF v_new IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'This user name cannot name a database account.';
  END IF;
  IF v_host IS NULL OR v_new = v_old THEN
    LEAVE proc;
  END IF;
  EXECUTE IMMEDIATE CONCAT('RENAME USER ', QUOTE(v_old), '@', QUOTE(v_host), ' TO ', QUOTE(v_new), '@', QUOTE(v_host));
  UPDATE dbaccounts SET account_user = v_new WHERE account_user = v_old;
END)",
    // A user taken out: the server takes no login of the account any more.
    R"(CREATE OR REPLACE DEFINER = CURRENT_USER PROCEDURE account_lock(IN p_name VARCHAR(100))
    MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE v_user VARCHAR(128);
  DECLARE v_host VARCHAR(255);
  CALL account_listed(p_name, v_user, v_host);
  IF v_host IS NULL THEN
    LEAVE proc;
  END IF;
  EXECUTE IMMEDIATE CONCAT('ALTER USER ', QUOTE(v_user), '@', QUOTE(v_host), ' ACCOUNT LOCK');
END)",
    // The account of a name no user holds (a new user whose row could not be written).
    R"(CREATE OR REPLACE DEFINER = CURRENT_USER PROCEDURE account_drop_unused(IN p_name VARCHAR(100))
    MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE v_user VARCHAR(128);
  DECLARE v_host VARCHAR(255);
  CALL account_listed(p_name, v_user, v_host);
  IF v_host IS NULL OR EXISTS (SELECT 1 FROM userdetails WHERE LOWER(TRIM(user_name)) = LOWER(TRIM(p_name))) THEN
    LEAVE proc;
  END IF;
  EXECUTE IMMEDIATE CONCAT('DROP USER ', QUOTE(v_user), '@', QUOTE(v_host));
  DELETE FROM dbaccounts WHERE account_user = v_user;
END)",
    // Before the login: 0 no user of that name with a unit that works with this
    // program, 1 the first user, 2 another user (the login's first step, which compares
    // the name as typed with the column's collation).
    R"(CREATE OR REPLACE DEFINER = CURRENT_USER PROCEDURE login_user_kind(IN p_name VARCHAR(100), OUT p_kind TINYINT)
    READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SET p_kind = COALESCE((SELECT IF(u.user_id = 1, 1, 2) FROM unitaccess a
                         JOIN unitmaster m ON m.unit_code = a.unit_code
                         JOIN userdetails u ON u.user_id = a.user_id
                         WHERE u.user_name = p_name AND m.unit_app_circ = 0
                         ORDER BY m.unit_priority, m.unit_code LIMIT 1), 0);
END)",
};
// The procedures an administrator's role may run.
const QStringList kAdminProcedures{QStringLiteral("account_create"), QStringLiteral("account_rename"),
                                   QStringLiteral("account_lock"), QStringLiteral("account_drop_unused")};

// A one-time password: 16 letters and digits that cannot be mistaken for each other.
QString oneTimePassword()
{
    static const QString alphabet = QStringLiteral("abcdefghjkmnpqrstuvwxyzACDEFGHJKLMNPQRTUVWXY3479");
    QString p;
    for (int i = 0; i < 16; ++i) p += alphabet[int(QRandomGenerator::system()->bounded(quint32(alphabet.size())))];
    return p;
}

// Makes an account: true when it was made, false when one of that name existed (the
// server's refusal, which changes nothing; its warnings would not tell, as an account's
// statements leave the last statement's warnings standing).
bool madeAnew(const plat::Db& admin, const QString& sql)
{
    try {
        admin.execRaw(sql);
    } catch (const plat::DbError& e) {
        if (e.serverCode() == kErrAccountExists) return false;
        throw;
    }
    return true;
}

// REVOKE ALL of a role or account: one that holds nothing is no failure.
void revokeAll(const plat::Db& admin, const QString& who)
{
    try {
        admin.execRaw(QStringLiteral("REVOKE ALL PRIVILEGES, GRANT OPTION FROM %1").arg(who));
    } catch (const plat::DbError& e) {
        if (e.serverCode() != kErrNoSuchGrant) throw;
    }
}

// The row privileges of the two roles and the pre-login account, as the schema now
// stands; what they held before is taken away first.
void grantPrivileges(const plat::Db& admin, const QString& database, const QString& phoneList, const QString& login)
{
    const QString users = sqlString(userRole(database)), admins = sqlString(adminRole(database));
    for (const QString& who : {users, admins, login}) revokeAll(admin, who);
    // What each role may read and change: what the screens open to it write (common/write_grants.h).
    writes::grantTables(admin, database, phoneList, userRole(database), adminRole(database));
    admin.execRaw(QStringLiteral("GRANT %1 TO %2").arg(users, admins));
    for (const QString& p : kAdminProcedures)
        admin.execRaw(QStringLiteral("GRANT EXECUTE ON PROCEDURE %1 TO %2").arg(tableOf(database, p), admins));
    for (const char* t : {"versionmaster", "unitmaster"})
        admin.execRaw(
            QStringLiteral("GRANT SELECT ON %1 TO %2").arg(tableOf(database, QString::fromLatin1(t)), login));
    admin.execRaw(QStringLiteral("GRANT EXECUTE ON PROCEDURE %1 TO %2")
                      .arg(tableOf(database, QStringLiteral("login_user_kind")), login));
}

QString requirement(bool tls) { return tls ? QStringLiteral("SSL") : QStringLiteral("NONE"); }

Prepared prepareAccounts(const plat::Db& admin, const QString& database, const QString& phoneList, const Site& site);
} // namespace

bool validUserName(const QString& name, const QString& database)
{
    const QString n = name.trimmed();
    return userNameShape().match(n).hasMatch() && database.size() + 1 + n.size() <= kAccountNameMax;
}

QString accountName(const QString& database, const QString& userName)
{
    if (!validUserName(userName, database)) return {};
    return database + u'.' + userName.trimmed().toLower();
}

QString userRole(const QString& database) { return database + QStringLiteral("_user"); }
QString adminRole(const QString& database) { return database + QStringLiteral("_admin"); }
QString loginAccount(const QString& database) { return database + QStringLiteral("_login"); }

bool validHostPattern(const QString& pattern)
{
    static const QRegularExpression shape(QStringLiteral("^[A-Za-z0-9.%_:/-]{1,255}$"));
    return shape.match(pattern).hasMatch();
}

QString sqlString(const QString& text)
{
    QString t = text;
    t.replace(u'\\', QStringLiteral("\\\\"));
    t.replace(u'\'', QStringLiteral("''"));
    return u'\'' + t + u'\'';
}

QString sqlIdentifier(const QString& name) { return u'`' + QString(name).replace(u'`', QStringLiteral("``")) + u'`'; }

QString accountText(const QString& user, const QString& host) { return sqlString(user) + u'@' + sqlString(host); }

QString passwordHash(const QString& password)
{
    const QByteArray once = QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha1);
    return u'*' + QString::fromLatin1(QCryptographicHash::hash(once, QCryptographicHash::Sha1).toHex().toUpper());
}

LoginKind loginKind(const plat::Db& db, const QString& typedName)
{
    db.exec(QStringLiteral("CALL login_user_kind(?, @sotrava_login_kind)"), {typedName});
    switch (db.scalar(QStringLiteral("SELECT @sotrava_login_kind")).toInt()) {
    case 1: return LoginKind::FirstUser;
    case 2: return LoginKind::OtherUser;
    default: return LoginKind::NoUser;
    }
}

void enableRole(const plat::Db& db, const QString& database)
{
    const QString admin = adminRole(database), user = userRole(database);
    QString role;
    bool isDefault = false;
    // The roles granted to the account itself (user@host), not those a role holds.
    for (const plat::Row& r : db.query(QStringLiteral("SELECT role_name, is_default FROM information_schema.applicable_roles "
                                                      "WHERE grantee = CURRENT_USER()"))) {
        const QString name = r.text(0);
        if (name == admin || (name == user && role != admin)) {
            role = name;
            isDefault = r.text(1) == QLatin1String("YES");
        }
    }
    if (role.isEmpty())
        throw plat::DbError(QStringLiteral("This user's database account holds no role of the program's users. Please "
                                           "contact the system administrator (sotrava-setup gives the accounts their "
                                           "roles).   "));
    if (!isDefault) db.execRaw(QStringLiteral("SET DEFAULT ROLE %1").arg(ident(role)));
    db.execRaw(QStringLiteral("SET ROLE %1").arg(ident(role)));
}

void createAccount(const plat::Db& db, const QString& userName, const QString& password)
{
    db.exec(QStringLiteral("CALL account_create(?, ?)"), {userName.trimmed(), passwordHash(password)});
}

void renameAccount(const plat::Db& db, const QString& oldName, const QString& newName)
{
    db.exec(QStringLiteral("CALL account_rename(?, ?)"), {oldName.trimmed(), newName.trimmed()});
}

void lockAccount(const plat::Db& db, const QString& userName)
{
    db.exec(QStringLiteral("CALL account_lock(?)"), {userName.trimmed()});
}

void dropUnusedAccount(const plat::Db& db, const QString& userName)
{
    db.exec(QStringLiteral("CALL account_drop_unused(?)"), {userName.trimmed()});
}

void changeOwnPassword(const plat::Db& db, const QString& newPassword)
{
    // The hash holds "*" and hexadecimal digits alone.
    db.execRaw(QStringLiteral("SET PASSWORD = %1").arg(sqlString(passwordHash(newPassword))));
}

Prepared prepareServer(const plat::Db& admin, const QString& database, const QString& phoneList, const Site& site)
{
    if (!validHostPattern(site.host))
        throw plat::DbError(QStringLiteral("The accounts' host part is named by an address pattern such as 192.168.1.%."));
    // GRANT never makes an account that does not exist, while this runs.
    const QString mode = admin.scalar(QStringLiteral("SELECT @@SESSION.sql_mode")).toString();
    admin.execRaw(QStringLiteral("SET SESSION sql_mode = CONCAT(@@sql_mode, ',NO_AUTO_CREATE_USER')"));
    try {
        Prepared done = prepareAccounts(admin, database, phoneList, site);
        admin.exec(QStringLiteral("SET SESSION sql_mode = ?"), {mode});
        return done;
    } catch (...) {
        try {
            admin.exec(QStringLiteral("SET SESSION sql_mode = ?"), {mode});
        } catch (const plat::DbError&) {
            // The error that came first is the one to tell.
        }
        throw;
    }
}

namespace {
Prepared prepareAccounts(const plat::Db& admin, const QString& database, const QString& phoneList, const Site& site)
{
    Prepared done;
    const QString login = loginAccount(database);
    const QString loginAt = accountText(login, site.host);

    // The pre-login account first: one of its name that setup did not make is refused
    // before anything changes.
    const plat::Rows listed = admin.query(
        QStringLiteral("SELECT account_user, account_host, account_kind, account_tls, account_admin FROM dbaccounts"));
    QString oldHost;
    for (const plat::Row& r : listed)
        if (r.text(2) == QLatin1String("login")) oldHost = r.text(1);
    if (oldHost.isEmpty()) {
        if (!madeAnew(admin, QStringLiteral("CREATE USER %1").arg(loginAt)))
            throw plat::DbError(QStringLiteral("There is an account %1 that sotrava-setup did not make; it is left as it "
                                               "is. Drop it (DROP USER) or set up the program under another database "
                                               "name.")
                                    .arg(loginAt));
        admin.exec(QStringLiteral("INSERT INTO dbaccounts (account_user, account_host, account_kind, account_tls) "
                                  "VALUES (?, ?, 'login', ?)"),
                   {login, site.host, site.tls ? 1 : 0});
        done.made << loginAt;
    } else if (oldHost != site.host) {
        // Every account of the database moves: none is left behind with its rights.
        for (const plat::Row& r : listed) {
            admin.execRaw(QStringLiteral("RENAME USER %1 TO %2")
                              .arg(accountText(r.text(0), r.text(1)), accountText(r.text(0), site.host)));
            done.moved << accountText(r.text(0), site.host);
        }
        admin.exec(QStringLiteral("UPDATE dbaccounts SET account_host = ?"), {site.host});
    }
    admin.exec(QStringLiteral("UPDATE dbaccounts SET account_tls = ?"), {site.tls ? 1 : 0});
    admin.execRaw(QStringLiteral("ALTER USER %1 REQUIRE %2").arg(loginAt, requirement(site.tls)));

    for (const QString& role : {userRole(database), adminRole(database)})
        admin.execRaw(QStringLiteral("CREATE ROLE IF NOT EXISTS %1").arg(ident(role)));
    for (const char* p : kProcedures) admin.execRaw(QString::fromUtf8(p));
    grantPrivileges(admin, database, phoneList, loginAt);

    // An account for every user.
    QMap<QString, QPair<bool, bool>> accounts;  // account -> (listed, holds the administrators' role)
    for (const plat::Row& r : listed)
        if (r.text(2) == QLatin1String("user")) accounts.insert(r.text(0), {true, r.toInt(4) != 0});
    QSet<QString> held;
    for (const plat::Row& u : admin.query(QStringLiteral("SELECT user_id, user_name, user_admin, user_login_circ, "
                                                         "user_password IS NOT NULL FROM userdetails ORDER BY user_id"))) {
        const QString name = u.text(1);
        const QString account = accountName(database, name);
        if (account.isEmpty()) {
            done.refused << QStringLiteral("user %1 \"%2\": the name cannot name an account (letters, digits, blanks "
                                           "and . _ - only); rename the user in User Details, then run sotrava-setup "
                                           "again")
                                .arg(u.text(0), name);
            continue;
        }
        held.insert(account);
        const QString at = accountText(account, site.host);
        const bool listedBefore = accounts.contains(account);
        const auto known = site.knownPasswords.constFind(name);
        const bool oneTime = known == site.knownPasswords.constEnd();
        // Whether a listed account still exists cannot be asked without making it: it
        // is made again where the server lacks it (a database restored on another
        // server), with a one-time password when there is somewhere to hand one over.
        if (!oneTime || site.oneTime) {
            const QString password = oneTime ? oneTimePassword() : *known;
            const bool made = madeAnew(admin, QStringLiteral("CREATE USER %1 IDENTIFIED BY PASSWORD %2 "
                                                             "REQUIRE %3%4")
                                                  .arg(at, sqlString(passwordHash(password)), requirement(site.tls),
                                                       oneTime ? QStringLiteral(" PASSWORD EXPIRE") : QString()));
            if (!made && !listedBefore) {
                // An account of this name that setup did not make is left alone.
                held.remove(account);
                done.refused << QStringLiteral("user %1 \"%2\": there is an account %3 that sotrava-setup did not make; "
                                               "it is left as it is")
                                    .arg(u.text(0), name, at);
                continue;
            }
            if (made) {
                if (oneTime) {
                    site.oneTime(name, password);
                    ++done.oneTime;
                }
                done.made << at;
                if (!listedBefore)
                    admin.exec(QStringLiteral("INSERT INTO dbaccounts (account_user, account_host, account_kind, "
                                              "account_tls) VALUES (?, ?, 'user', ?)"),
                               {account, site.host, site.tls ? 1 : 0});
                accounts.insert(account, {true, false});
                admin.execRaw(QStringLiteral("GRANT %1 TO %2").arg(sqlString(userRole(database)), at));
                if (u.toInt(3) != 1) {
                    admin.execRaw(QStringLiteral("ALTER USER %1 ACCOUNT LOCK").arg(at));
                    done.locked << at;
                }
            } else {
                admin.execRaw(QStringLiteral("ALTER USER %1 REQUIRE %2").arg(at, requirement(site.tls)));
            }
        } else if (!listedBefore) {
            held.remove(account);
            done.refused << QStringLiteral("user %1 \"%2\": no account yet; name a file for the one-time passwords with "
                                           "--initial-passwords FILE")
                                .arg(u.text(0), name);
            continue;
        }
        // The administrators' role follows the user's flag.
        {
            const bool isAdmin = u.toInt(2) != 0;
            if (isAdmin != accounts.value(account).second) {
                admin.execRaw(QStringLiteral("%1 %2 %3 %4")
                                  .arg(isAdmin ? QStringLiteral("GRANT") : QStringLiteral("REVOKE"),
                                       sqlString(adminRole(database)),
                                       isAdmin ? QStringLiteral("TO") : QStringLiteral("FROM"), at));
                admin.exec(QStringLiteral("UPDATE dbaccounts SET account_admin = ? WHERE account_user = ?"),
                           {isAdmin ? 1 : 0, account});
            }
            // The server keeps the password now.
            if (u.toInt(4) != 0)
                admin.exec(QStringLiteral("UPDATE userdetails SET user_password = NULL WHERE user_id = ?"), {u.toInt(0)});
        }
    }
    // Accounts whose name no user holds any more take no login.
    for (auto it = accounts.cbegin(); it != accounts.cend(); ++it) {
        if (held.contains(it.key())) continue;
        const QString at = accountText(it.key(), site.host);
        admin.execRaw(QStringLiteral("ALTER USER %1 ACCOUNT LOCK").arg(at));
        done.locked << at;
    }
    return done;
}

} // namespace

} // namespace common::accounts
