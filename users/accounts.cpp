#include "users/accounts.h"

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

// The account procedures. Each works on the account listed in dbaccounts for a user's
// number (account_user_id), named by the one rule (account_name) after the name that
// number's row holds now, so that an administrator of the program reaches no other
// account of the server, and no account changes hands with a name: an account is made
// once for a number that has none, renamed only with its number's row, and given up
// only for a number that no row holds. They run with the rights of the administrator
// who made them (sotrava-setup's). The statements that name accounts are made of quoted
// strings only.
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
    // The account listed for a user's number (both NULL when it has none).
    R"(CREATE OR REPLACE DEFINER = CURRENT_USER PROCEDURE account_listed(IN p_user_id INT, OUT p_account VARCHAR(128),
                                                                     OUT p_host VARCHAR(255))
    READS SQL DATA SQL SECURITY DEFINER
BEGIN
  SET p_account = (SELECT account_user FROM dbaccounts WHERE account_user_id = p_user_id AND account_kind = 'user');
  SET p_host = (SELECT account_host FROM dbaccounts WHERE account_user_id = p_user_id AND account_kind = 'user');
END)",
    // The account of a user who has none, named after the user's row, with the server's
    // hash of its password, holding the users' role. A number that has an account never
    // gets another.
    R"(CREATE OR REPLACE DEFINER = CURRENT_USER PROCEDURE account_create(IN p_user_id INT, IN p_hash VARCHAR(41))
    MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
  DECLARE v_user VARCHAR(128);
  DECLARE v_host VARCHAR(255);
  DECLARE v_tls TINYINT;
  DECLARE v_had VARCHAR(128);
  DECLARE v_had_host VARCHAR(255);
  CALL account_name((SELECT user_name FROM userdetails WHERE user_id = p_user_id), v_user);
  SET v_host = (SELECT account_host FROM dbaccounts WHERE account_kind = 'site' LIMIT 1);
  SET v_tls = (SELECT account_tls FROM dbaccounts WHERE account_kind = 'site' LIMIT 1);
  IF v_user IS NULL OR v_host IS NULL OR p_hash IS NULL OR p_hash NOT REGEXP BINARY '^[*][0-9A-F]{40}$' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'This user name or password cannot make a database account.';
  END IF;
  CALL account_listed(p_user_id, v_had, v_had_host);
  IF v_had IS NOT NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'This user has a database account already.';
  END IF;
  IF EXISTS (SELECT 1 FROM dbaccounts WHERE account_user = v_user) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The database account of this name belongs to another user.';
  END IF;
  EXECUTE IMMEDIATE CONCAT('CREATE USER ', QUOTE(v_user), '@', QUOTE(v_host), ' IDENTIFIED BY PASSWORD ',
                           QUOTE(p_hash), IF(v_tls, ' REQUIRE SSL', ''));
  INSERT INTO dbaccounts (account_user, account_host, account_kind, account_tls, account_user_id)
  VALUES (v_user, v_host, 'user', v_tls, p_user_id);
  EXECUTE IMMEDIATE CONCAT('GRANT ', QUOTE(CONCAT(DATABASE(), '_user')), ' TO ', QUOTE(v_user), '@', QUOTE(v_host));
END)",
    // The account of a user follows the name the user's row holds now; nothing when the
    // user has no account or the name keeps it.
    R"(CREATE OR REPLACE DEFINER = CURRENT_USER PROCEDURE account_rename(IN p_user_id INT)
    MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE v_old VARCHAR(128);
  DECLARE v_new VARCHAR(128);
  DECLARE v_host VARCHAR(255);
  CALL account_listed(p_user_id, v_old, v_host);
  IF v_host IS NULL OR NOT EXISTS (SELECT 1 FROM userdetails WHERE user_id = p_user_id) THEN
    LEAVE proc;
  END IF;
  CALL account_name((SELECT user_name FROM userdetails WHERE user_id = p_user_id), v_new);
  IF v_new IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'This user name cannot name a database account.';
  END IF;
  IF v_new = v_old THEN
    LEAVE proc;
  END IF;
  IF EXISTS (SELECT 1 FROM dbaccounts WHERE account_user = v_new) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The database account of this name belongs to another user.';
  END IF;
  EXECUTE IMMEDIATE CONCAT('RENAME USER ', QUOTE(v_old), '@', QUOTE(v_host), ' TO ', QUOTE(v_new), '@', QUOTE(v_host));
  UPDATE dbaccounts SET account_user = v_new WHERE account_user_id = p_user_id AND account_kind = 'user';
END)",
    // A user taken out: the server takes no login of the account any more.
    R"(CREATE OR REPLACE DEFINER = CURRENT_USER PROCEDURE account_lock(IN p_user_id INT)
    MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE v_user VARCHAR(128);
  DECLARE v_host VARCHAR(255);
  CALL account_listed(p_user_id, v_user, v_host);
  IF v_host IS NULL THEN
    LEAVE proc;
  END IF;
  EXECUTE IMMEDIATE CONCAT('ALTER USER ', QUOTE(v_user), '@', QUOTE(v_host), ' ACCOUNT LOCK');
END)",
    // The account of a number that no user's row holds (any more): the setup
    // administrator's, between two runs of setup, which gives such accounts up itself.
    R"(CREATE OR REPLACE DEFINER = CURRENT_USER PROCEDURE account_drop_unused(IN p_user_id INT)
    MODIFIES SQL DATA SQL SECURITY DEFINER
proc: BEGIN
  DECLARE v_user VARCHAR(128);
  DECLARE v_host VARCHAR(255);
  CALL account_listed(p_user_id, v_user, v_host);
  IF v_host IS NULL OR EXISTS (SELECT 1 FROM userdetails WHERE user_id = p_user_id) THEN
    LEAVE proc;
  END IF;
  EXECUTE IMMEDIATE CONCAT('DROP USER ', QUOTE(v_user), '@', QUOTE(v_host));
  DELETE FROM dbaccounts WHERE account_user_id = p_user_id AND account_kind = 'user';
END)",
};
// The procedures an administrator's role may run. Giving up an account is setup's (and
// its administrator's, account_drop_unused): an administrator who could take a user's
// row away and give up the account could make it anew with a password of their own.
const QStringList kAdminProcedures{QStringLiteral("account_create"), QStringLiteral("account_rename"),
                                   QStringLiteral("account_lock")};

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

// The row privileges of the two roles, as the schema now stands; what they held before
// is taken away first.
void grantPrivileges(const plat::Db& admin, const QString& database, const QString& phoneList)
{
    const QString users = sqlString(userRole(database)), admins = sqlString(adminRole(database));
    for (const QString& who : {users, admins}) revokeAll(admin, who);
    // What each role may read and change: what the screens open to it write (common/write_grants.h).
    writes::grantTables(admin, database, phoneList, userRole(database), adminRole(database));
    admin.execRaw(QStringLiteral("GRANT %1 TO %2").arg(users, admins));
    for (const QString& p : kAdminProcedures)
        admin.execRaw(QStringLiteral("GRANT EXECUTE ON PROCEDURE %1 TO %2").arg(tableOf(database, p), admins));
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

QString accountText(const QString& user, const QString& host) { return sqlString(user) + u'@' + sqlString(host); }

QString passwordHash(const QString& password)
{
    const QByteArray once = QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha1);
    return u'*' + QString::fromLatin1(QCryptographicHash::hash(once, QCryptographicHash::Sha1).toHex().toUpper());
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

void createAccount(const plat::Db& db, int userId, const QString& password)
{
    db.exec(QStringLiteral("CALL account_create(?, ?)"), {userId, passwordHash(password)});
}

void renameAccount(const plat::Db& db, int userId) { db.exec(QStringLiteral("CALL account_rename(?)"), {userId}); }

void lockAccount(const plat::Db& db, int userId) { db.exec(QStringLiteral("CALL account_lock(?)"), {userId}); }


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
// A user's row as setup reads it.
struct UserRow {
    int id = 0;
    QString name;
    QString account;  ///< the account the name makes ("" when it cannot make one)
    bool admin = false;
    bool mayLogIn = false;
    bool oldPassword = false;
};

// An account of the list.
struct Listed {
    int userId = -1;  ///< the user's number it belongs to; -1 before the list kept numbers
    bool admin = false;
};

Prepared prepareAccounts(const plat::Db& admin, const QString& database, const QString& phoneList, const Site& site)
{
    Prepared done;
    const plat::Rows listed = admin.query(QStringLiteral("SELECT account_user, account_host, account_kind, account_admin, "
                                                         "account_user_id FROM dbaccounts"));
    // Where the accounts log in from: the site's row (the pre-login account's of an
    // earlier version).
    QString oldHost;
    bool siteListed = false, loginListed = false;
    for (const plat::Row& r : listed) {
        if (r.text(2) == QLatin1String("site")) {
            oldHost = r.text(1);
            siteListed = true;
        } else if (r.text(2) == QLatin1String("login")) {
            loginListed = true;
            if (oldHost.isEmpty()) oldHost = r.text(1);
        }
    }

    // The pre-login account an earlier version made, whose credentials every
    // workstation shared: given up. One of its name that setup did not make is left as
    // it is (the program never logs in as it).
    for (const plat::Row& r : listed) {
        if (r.text(2) != QLatin1String("login")) continue;
        const QString at = accountText(r.text(0), r.text(1));
        admin.execRaw(QStringLiteral("DROP USER IF EXISTS %1").arg(at));
        admin.exec(QStringLiteral("DELETE FROM dbaccounts WHERE account_user = ? AND account_kind = 'login'"), {r.text(0)});
        done.dropped << at;
    }
    if (!siteListed && !loginListed) {
        // Whether such an account exists cannot be asked without making it: one made
        // here (locked, so that nobody logs in meanwhile) is dropped at once.
        const QString at = accountText(loginAccount(database), site.host);
        if (madeAnew(admin, QStringLiteral("CREATE USER %1 ACCOUNT LOCK").arg(at)))
            admin.execRaw(QStringLiteral("DROP USER %1").arg(at));
        else
            done.notes << QStringLiteral("there is an account %1 that sotrava-setup did not make; it is left as it is "
                                         "(the program never logs in as it)")
                              .arg(at);
    }

    QMap<QString, Listed> accounts;  // the users' accounts of the list, by name
    QMap<int, QString> accountOf;    // ... by the user's number
    for (const plat::Row& r : listed) {
        if (r.text(2) != QLatin1String("user")) continue;
        Listed l;
        l.userId = r.isNull(4) ? -1 : r.toInt(4);
        l.admin = r.toInt(3) != 0;
        accounts.insert(r.text(0), l);
        if (l.userId >= 0) accountOf.insert(l.userId, r.text(0));
    }
    if (!oldHost.isEmpty() && oldHost != site.host) {
        // Every account of the database moves: none is left behind with its rights.
        for (auto it = accounts.cbegin(); it != accounts.cend(); ++it) {
            admin.execRaw(QStringLiteral("RENAME USER %1 TO %2")
                              .arg(accountText(it.key(), oldHost), accountText(it.key(), site.host)));
            done.moved << accountText(it.key(), site.host);
        }
        admin.exec(QStringLiteral("UPDATE dbaccounts SET account_host = ?"), {site.host});
    }
    if (!siteListed)
        admin.exec(QStringLiteral("INSERT INTO dbaccounts (account_user, account_host, account_kind, account_tls) "
                                  "VALUES ('', ?, 'site', ?)"),
                   {site.host, site.tls ? 1 : 0});
    admin.exec(QStringLiteral("UPDATE dbaccounts SET account_tls = ?"), {site.tls ? 1 : 0});

    for (const QString& role : {userRole(database), adminRole(database)})
        admin.execRaw(QStringLiteral("CREATE ROLE IF NOT EXISTS %1").arg(ident(role)));
    // The pre-login account's question of an earlier version.
    admin.execRaw(QStringLiteral("DROP PROCEDURE IF EXISTS login_user_kind"));
    for (const char* p : kProcedures) admin.execRaw(QString::fromUtf8(p));
    grantPrivileges(admin, database, phoneList);

    std::vector<UserRow> users;
    for (const plat::Row& u : admin.query(QStringLiteral("SELECT user_id, user_name, user_admin, user_login_circ, "
                                                         "user_password IS NOT NULL FROM userdetails ORDER BY user_id"))) {
        UserRow r;
        r.id = u.toInt(0);
        r.name = u.text(1);
        r.account = accountName(database, r.name);
        r.admin = u.toInt(2) != 0;
        r.mayLogIn = u.toInt(3) == 1;
        r.oldPassword = u.toInt(4) != 0;
        users.push_back(r);
    }
    const auto refuse = [&done](const UserRow& u, const QString& why) {
        done.refused << QStringLiteral("user %1 \"%2\": %3").arg(u.id).arg(u.name, why);
    };
    QSet<QString> held;  // the accounts that belong to a user's row

    // A list of an earlier version named the accounts alone: each goes with the number
    // of the user whose name it carries now.
    for (const UserRow& u : users) {
        if (u.account.isEmpty() || accountOf.contains(u.id)) continue;
        const auto it = accounts.find(u.account);
        if (it == accounts.end() || it->userId >= 0) continue;
        admin.exec(QStringLiteral("UPDATE dbaccounts SET account_user_id = ? WHERE account_user = ?"), {u.id, u.account});
        it->userId = u.id;
        accountOf.insert(u.id, u.account);
    }
    // An account follows its user's name (a user renamed outside the program).
    for (const UserRow& u : users) {
        const QString current = accountOf.value(u.id);
        if (current.isEmpty()) continue;
        held.insert(current);
        if (u.account.isEmpty() || current == u.account) continue;
        const QString to = accountText(u.account, site.host);
        if (accounts.contains(u.account)) {
            refuse(u, QStringLiteral("the account %1 of the name belongs to another user; the user's account %2 keeps "
                                     "its name")
                          .arg(to, accountText(current, site.host)));
            continue;
        }
        try {
            admin.execRaw(QStringLiteral("RENAME USER %1 TO %2").arg(accountText(current, site.host), to));
        } catch (const plat::DbError& e) {
            if (e.serverCode() != kErrAccountExists) throw;
            refuse(u, QStringLiteral("there is an account %1 that sotrava-setup did not make; it is left as it is, and "
                                     "the user's account %2 keeps its name")
                          .arg(to, accountText(current, site.host)));
            continue;
        }
        admin.exec(QStringLiteral("UPDATE dbaccounts SET account_user = ? WHERE account_user_id = ?"), {u.account, u.id});
        accounts.insert(u.account, accounts.take(current));
        accountOf.insert(u.id, u.account);
        held.remove(current);
        held.insert(u.account);
        done.renamed << to;
    }

    // An account for every user who has none; the administrators' role after the flag.
    for (const UserRow& u : users) {
        if (u.account.isEmpty()) {
            refuse(u, QStringLiteral("the name cannot name an account (letters, digits, blanks and . _ - only); rename "
                                     "the user in User Details, then run sotrava-setup again"));
            continue;
        }
        const QString current = accountOf.value(u.id);
        if (!current.isEmpty() && current != u.account) continue;  // refused above
        const QString at = accountText(u.account, site.host);
        const bool listedBefore = !current.isEmpty();
        if (!listedBefore && accounts.contains(u.account)) {
            refuse(u, QStringLiteral("the account %1 of the name belongs to another user").arg(at));
            continue;
        }
        const auto known = site.knownPasswords.constFind(u.name);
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
                refuse(u, QStringLiteral("there is an account %1 that sotrava-setup did not make; it is left as it is")
                              .arg(at));
                continue;
            }
            if (made) {
                if (oneTime) {
                    site.oneTime(u.name, password);
                    ++done.oneTime;
                }
                done.made << at;
                if (!listedBefore)
                    admin.exec(QStringLiteral("INSERT INTO dbaccounts (account_user, account_host, account_kind, "
                                              "account_tls, account_user_id) VALUES (?, ?, 'user', ?, ?)"),
                               {u.account, site.host, site.tls ? 1 : 0, u.id});
                else
                    admin.exec(QStringLiteral("UPDATE dbaccounts SET account_admin = 0 WHERE account_user_id = ?"), {u.id});
                accounts.insert(u.account, Listed{u.id, false});
                accountOf.insert(u.id, u.account);
                admin.execRaw(QStringLiteral("GRANT %1 TO %2").arg(sqlString(userRole(database)), at));
                if (!u.mayLogIn) {
                    admin.execRaw(QStringLiteral("ALTER USER %1 ACCOUNT LOCK").arg(at));
                    done.locked << at;
                }
            } else {
                admin.execRaw(QStringLiteral("ALTER USER %1 REQUIRE %2").arg(at, requirement(site.tls)));
            }
        } else if (!listedBefore) {
            refuse(u, QStringLiteral("no account yet; name a file for the one-time passwords with --initial-passwords FILE"));
            continue;
        }
        held.insert(u.account);
        // The administrators' role follows the user's flag.
        if (u.admin != accounts.value(u.account).admin) {
            admin.execRaw(QStringLiteral("%1 %2 %3 %4")
                              .arg(u.admin ? QStringLiteral("GRANT") : QStringLiteral("REVOKE"),
                                   sqlString(adminRole(database)), u.admin ? QStringLiteral("TO") : QStringLiteral("FROM"),
                                   at));
            admin.exec(QStringLiteral("UPDATE dbaccounts SET account_admin = ? WHERE account_user_id = ?"),
                       {u.admin ? 1 : 0, u.id});
            (u.admin ? done.madeAdmin : done.unmadeAdmin) << at;
        }
        // The server keeps the password now.
        if (u.oldPassword)
            admin.exec(QStringLiteral("UPDATE userdetails SET user_password = NULL WHERE user_id = ?"), {u.id});
    }
    // The account of a number that no user's row holds any more is given up; one of a
    // list that kept no numbers, whose name no user holds, takes no login.
    QSet<int> numbers;
    for (const UserRow& u : users) numbers.insert(u.id);
    for (auto it = accounts.cbegin(); it != accounts.cend(); ++it) {
        if (held.contains(it.key())) continue;
        const QString at = accountText(it.key(), site.host);
        if (it->userId >= 0 && !numbers.contains(it->userId)) {
            admin.execRaw(QStringLiteral("DROP USER IF EXISTS %1").arg(at));
            admin.exec(QStringLiteral("DELETE FROM dbaccounts WHERE account_user_id = ? AND account_kind = 'user'"),
                       {it->userId});
            done.givenUp << at;
            continue;
        }
        admin.execRaw(QStringLiteral("ALTER USER %1 ACCOUNT LOCK").arg(at));
        done.locked << at;
    }
    return done;
}

} // namespace

} // namespace common::accounts
