// Prepares the database server and the workstations of an installation.
//
//   sotrava-setup --socket PATH [--database NAME] [--write-settings] [--initial-passwords FILE]
//       the private server of one workstation (./run): the database, its schema and the
//       rows start-up needs, through the server's socket as its administrator "root",
//       and the users' accounts (users/accounts.h), which log in through the socket;
//       --write-settings points the user's settings at it.
//   sotrava-setup --host HOST [--port PORT] (--tls-ca FILE | --no-tls) --admin-user NAME
//                 [--admin-password-file FILE] [--database NAME] [--app-host PATTERN]
//                 [--initial-passwords FILE] [--app-user NAME [--app-password-file FILE]]
//       a shared server over TCP (TLS, the server's certificate verified against FILE):
//       the same, the accounts logging in from the addresses PATTERN allows (over TLS
//       only, unless --no-tls); prints what a workstation needs to join. Each user who
//       has no account yet gets one with a one-time password, appended to FILE, which
//       must be changed at the first login. --app-user names the account every
//       workstation shared in an earlier version, taken away once every user has an
//       account of their own (given its password, setup checks that it is that account).
//   sotrava-setup --join --host HOST [--port PORT] (--tls-ca FILE | --no-tls) [--database NAME]
//                 [--unit CODE] [--group GROUP] [--settings FILE] [--user NAME [--user-password-file FILE]]
//       a workstation: its installation settings (default /etc/xdg/Sotrava/Sotrava.conf),
//       which name no account and hold no password, for that server, written once the
//       server's TLS certificate has verified (with --user, once that user of the
//       program has logged in through them and found the database and the unit).
//   sotrava-setup --make-certificate FOLDER --server-name NAME[,NAME...] [--days DAYS]
//       a certificate authority of the site's own and the server's certificate (openssl).
//
// Passwords come from the file named, else the environment (SOTRAVA_DB_ADMIN_PASSWORD,
// SOTRAVA_DB_APP_PASSWORD, SOTRAVA_DB_USER_PASSWORD), else the terminal without echo; none is ever printed, and
// none is stored but the one-time passwords, in the file named for them. The first
// administrator of the program itself: name from SOTRAVA_ADMIN_USER (default "admin"),
// password from SOTRAVA_ADMIN_PASSWORD or asked once; nothing is asked when the database
// has users already.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/bootstrap.h"
#include "app/screens.h"
#include "common/rights.h"
#include "platform/db.h"
#include "platform/settings.h"
#include "tools/sotrava-setup/certificate.h"
#include "tools/sotrava-setup/join.h"
#include "tools/sotrava-setup/secrets.h"
#include "tools/sotrava-setup/server.h"
#include "users/accounts.h"

namespace {
QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}
QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}

int fail(const QString& why)
{
    err() << "sotrava-setup: " << why << "\n";
    err().flush();
    return 1;
}

int usage(const QString& why)
{
    err() << "sotrava-setup: " << why << "\n"
          << "usage: sotrava-setup --socket PATH [--database NAME] [--write-settings] [--initial-passwords FILE]\n"
             "                     [--app-user NAME [--app-password-file FILE]]\n"
             "       sotrava-setup --host HOST [--port PORT] (--tls-ca FILE | --no-tls) --admin-user NAME\n"
             "                     [--admin-password-file FILE] [--database NAME] [--app-host PATTERN]\n"
             "                     [--initial-passwords FILE] [--app-user NAME [--app-password-file FILE]]\n"
             "       sotrava-setup --join --host HOST [--port PORT] (--tls-ca FILE | --no-tls) [--database NAME]\n"
             "                     [--unit CODE] [--group GROUP] [--settings FILE] [--user NAME [--user-password-file FILE]]\n"
             "       sotrava-setup --make-certificate FOLDER --server-name NAME[,NAME...] [--days DAYS]\n";
    err().flush();
    return 2;
}

void say(const QStringList& lines)
{
    for (const QString& l : lines) out() << "sotrava-setup: " << l << "\n";
    out().flush();
}

// The first administrator of the program, when the database has no user yet.
std::optional<QString> firstAdministratorPassword(const plat::Db& admin, const QString& name, QString& why)
{
    if (!mdlSotrava::NeedsFirstAdministrator(admin)) return QString();
    setup::SecretSource s;
    s.environment = "SOTRAVA_ADMIN_PASSWORD";
    s.prompt = QStringLiteral("Password of the program's first administrator \"%1\": ").arg(name);
    std::optional<QString> p = setup::readSecret(s, why);
    if (!p) why = QStringLiteral("the database has no user yet; set SOTRAVA_ADMIN_PASSWORD (and SOTRAVA_ADMIN_USER) or "
                                 "run on a terminal");
    return p;
}

struct Options {
    QCommandLineParser parser;
    QCommandLineOption socket{QStringLiteral("socket"), QString(), QStringLiteral("path")};
    QCommandLineOption host{QStringLiteral("host"), QString(), QStringLiteral("host")};
    QCommandLineOption port{QStringLiteral("port"), QString(), QStringLiteral("port"), QStringLiteral("3306")};
    QCommandLineOption database{QStringLiteral("database"), QString(), QStringLiteral("name"), QStringLiteral("sotrava")};
    QCommandLineOption writeSettings{QStringLiteral("write-settings")};
    QCommandLineOption tlsCa{QStringLiteral("tls-ca"), QString(), QStringLiteral("file")};
    QCommandLineOption noTls{QStringLiteral("no-tls")};
    QCommandLineOption adminUser{QStringLiteral("admin-user"), QString(), QStringLiteral("name"), QStringLiteral("root")};
    QCommandLineOption adminPasswordFile{QStringLiteral("admin-password-file"), QString(), QStringLiteral("file")};
    QCommandLineOption appUser{QStringLiteral("app-user"), QString(), QStringLiteral("name")};
    QCommandLineOption appHost{QStringLiteral("app-host"), QString(), QStringLiteral("pattern"), QStringLiteral("%")};
    QCommandLineOption appPasswordFile{QStringLiteral("app-password-file"), QString(), QStringLiteral("file")};
    QCommandLineOption initialPasswords{QStringLiteral("initial-passwords"), QString(), QStringLiteral("file")};
    QCommandLineOption join{QStringLiteral("join")};
    QCommandLineOption unit{QStringLiteral("unit"), QString(), QStringLiteral("code")};
    QCommandLineOption group{QStringLiteral("group"), QString(), QStringLiteral("group")};
    QCommandLineOption settings{QStringLiteral("settings"), QString(), QStringLiteral("file")};
    QCommandLineOption user{QStringLiteral("user"), QString(), QStringLiteral("name")};
    QCommandLineOption userPasswordFile{QStringLiteral("user-password-file"), QString(), QStringLiteral("file")};
    QCommandLineOption makeCertificate{QStringLiteral("make-certificate"), QString(), QStringLiteral("folder")};
    QCommandLineOption serverName{QStringLiteral("server-name"), QString(), QStringLiteral("names")};
    QCommandLineOption days{QStringLiteral("days"), QString(), QStringLiteral("days"), QStringLiteral("1825")};

    Options()
    {
        parser.addOptions({socket, host, port, database, writeSettings, tlsCa, noTls, adminUser, adminPasswordFile, appUser,
                           appHost, appPasswordFile, initialPasswords, join, unit, group, settings, user, userPasswordFile,
                           makeCertificate, serverName, days});
    }
    QString value(const QCommandLineOption& o) const { return parser.value(o); }
    bool isSet(const QCommandLineOption& o) const { return parser.isSet(o); }
};

int makeCertificate(const Options& o)
{
    setup::CertificateRequest r;
    r.folder = o.value(o.makeCertificate);
    r.serverNames = o.value(o.serverName).split(u',', Qt::SkipEmptyParts);
    bool ok = false;
    r.days = o.value(o.days).toInt(&ok);
    if (!ok || r.days < 1) return usage(QStringLiteral("--days takes a number of days"));
    QString why;
    QStringList done;
    if (!setup::makeCertificate(r, why, done)) return fail(why);
    say(done);
    return 0;
}

// --tls-ca FILE or --no-tls, one of them; false after telling why.
bool tlsChoice(const Options& o, bool& tls, QString& ca, int& rc)
{
    if (o.isSet(o.tlsCa) == o.isSet(o.noTls)) {
        rc = usage(QStringLiteral("say how the connection is made safe: --tls-ca FILE (TLS, the server's certificate "
                                  "verified against the certificate authority of FILE) or --no-tls (in clear)"));
        return false;
    }
    tls = o.isSet(o.tlsCa);
    ca = tls ? QFileInfo(o.value(o.tlsCa)).absoluteFilePath() : QString();
    return true;
}

int join(const Options& o)
{
    setup::JoinRequest r;
    r.host = o.value(o.host);
    bool ok = false;
    r.port = o.value(o.port).toInt(&ok);
    if (!ok || r.port < 1 || r.port > 65535) return usage(QStringLiteral("--port takes a port number"));
    int rc = 0;
    if (!tlsChoice(o, r.tls, r.tlsCa, rc)) return rc;
    r.database = o.value(o.database);
    if (!setup::validName(r.database)) return usage(QStringLiteral("a database name takes letters, digits and '_' only"));
    r.unit = o.value(o.unit).trimmed();
    r.group = o.value(o.group).trimmed();
    r.settingsFile = o.isSet(o.settings) ? o.value(o.settings) : plat::Settings::systemFile();
    if (r.host.isEmpty()) return usage(QStringLiteral("--join needs --host"));
    if (o.isSet(o.appUser) || o.isSet(o.appPasswordFile))
        return usage(QStringLiteral("a workstation keeps no database account or password any more: each user logs in "
                                    "with their own; leave out --app-user and --app-password-file"));
    QString why;
    if (o.isSet(o.user)) {
        // A user of the program whose login checks the server; the password is not kept.
        r.user = o.value(o.user).trimmed();
        setup::SecretSource s;
        s.file = o.value(o.userPasswordFile);
        s.environment = "SOTRAVA_DB_USER_PASSWORD";
        s.prompt = QStringLiteral("Password of the program's user \"%1\": ").arg(r.user);
        std::optional<QString> pw = setup::readSecret(s, why);
        if (!pw) return fail(why);
        r.password = *pw;
        setup::forget(*pw);
    } else if (o.isSet(o.userPasswordFile)) {
        return usage(QStringLiteral("--user-password-file goes with --user"));
    }
    QStringList done;
    const bool joined = setup::join(r, why, done);
    setup::forget(r.password);
    if (!joined) return fail(QStringLiteral("nothing was written: ") + why);
    say(done);
    return 0;
}

// The file the one-time passwords are appended to: its owner's alone.
class OneTimePasswords {
public:
    bool open(const QString& path, QString& why)
    {
        const QByteArray name = QFile::encodeName(path);
        const int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW, 0600);
        struct stat st{};
        if (fd < 0 || ::fstat(fd, &st) != 0 || (st.st_mode & 077) != 0 || st.st_uid != ::geteuid()) {
            if (fd >= 0) ::close(fd);
            why = QStringLiteral("%1 must be a file of yours that no one else may read or change (the one-time "
                                 "passwords go there)")
                      .arg(path);
            return false;
        }
        fd_ = fd;
        path_ = path;
        return true;
    }
    ~OneTimePasswords()
    {
        if (fd_ < 0) return;
        // A file this run made and wrote nothing into is not left behind.
        struct stat st{};
        const bool empty = ::fstat(fd_, &st) == 0 && st.st_size == 0;
        ::close(fd_);
        if (empty) ::unlink(QFile::encodeName(path_).constData());
    }
    // Written and on disk before the next account is made.
    void add(const QString& user, const QString& password)
    {
        QByteArray line = (user + u'\t' + password + u'\n').toUtf8();
        if (::write(fd_, line.constData(), size_t(line.size())) != line.size() || ::fsync(fd_) != 0)
            throw plat::DbError(QStringLiteral("the one-time passwords cannot be written to %1").arg(path_));
        line.fill('\0');
    }
    bool isOpen() const { return fd_ >= 0; }
    QString path() const { return path_; }

private:
    int fd_ = -1;
    QString path_;
};

int prepare(const Options& o)
{
    const bool overTcp = o.isSet(o.host);
    if (overTcp == o.isSet(o.socket)) return usage(QStringLiteral("name the server by --socket or by --host, one of them"));
    // Every name and pattern is checked before the database is touched.
    const QString database = o.value(o.database);
    if (!setup::validName(database)) return usage(QStringLiteral("a database name takes letters, digits and '_' only"));
    if (o.isSet(o.appHost) && !common::accounts::validHostPattern(o.value(o.appHost)))
        return usage(QStringLiteral("--app-host takes an address pattern such as 192.168.1.% (letters, digits and . %% _ : / "
                                    "- only)"));
    const QString earlier = o.value(o.appUser);
    if (o.isSet(o.appUser) && !setup::validName(earlier))
        return usage(QStringLiteral("--app-user names an account by letters, digits and '_' only"));
    if (o.isSet(o.appPasswordFile) && !o.isSet(o.appUser))
        return usage(QStringLiteral("--app-password-file goes with --app-user, the shared account of an earlier version"));
    plat::ConnectionParams p;
    bool ok = true;
    p.port = o.value(o.port).toInt(&ok);
    if (!ok || p.port < 1 || p.port > 65535) return usage(QStringLiteral("--port takes a port number"));
    p.user = o.value(o.adminUser);
    bool tls = false;
    QString ca;
    int rc = 0;
    if (overTcp && !tlsChoice(o, tls, ca, rc)) return rc;
    if (overTcp) {
        p.host = o.value(o.host);
        p.tls = tls;
        p.tlsCa = ca;
        if (o.isSet(o.writeSettings)) return usage(QStringLiteral("--write-settings is for the private server (--socket)"));
    } else {
        p.socket = o.value(o.socket);
    }
    QString why;
    // The administrator's password: asked over TCP; through the socket only when one is
    // given (the socket's own administrator logs in without one).
    setup::SecretSource adminSecret;
    adminSecret.file = o.value(o.adminPasswordFile);
    adminSecret.environment = "SOTRAVA_DB_ADMIN_PASSWORD";
    adminSecret.prompt = QStringLiteral("Password of the database administrator \"%1\": ").arg(p.user);
    if (overTcp || !adminSecret.file.isEmpty() || qEnvironmentVariableIsSet(adminSecret.environment)) {
        std::optional<QString> pw = setup::readSecret(adminSecret, why);
        if (!pw) return fail(why);
        p.password = *pw;
        setup::forget(*pw);
    }
    // The earlier version's shared account, logged in to as it will be checked.
    plat::ConnectionParams shared = p;
    if (o.isSet(o.appUser)) {
        setup::SecretSource s;
        s.file = o.value(o.appPasswordFile);
        s.environment = "SOTRAVA_DB_APP_PASSWORD";
        s.prompt = QStringLiteral("Password of the shared account \"%1\" of the earlier version: ").arg(earlier);
        std::optional<QString> pw = setup::readSecret(s, why);
        if (!pw) return fail(why);
        shared.user = earlier;
        shared.password = *pw;
        shared.database = database;
        setup::forget(*pw);
    }
    OneTimePasswords oneTime;
    if (o.isSet(o.initialPasswords) && !oneTime.open(o.value(o.initialPasswords), why)) return fail(why);

    QStringList done;
    try {
        plat::Db admin = plat::Db::open(QStringLiteral("setup"), p);
        setup::forget(p.password);
        // The shared account is checked before anything changes.
        std::optional<QString> retired;
        if (o.isSet(o.appUser)) {
            retired = setup::sharedAccountOfEarlierVersion(shared, database, why);
            setup::forget(shared.password);
            if (!retired) throw plat::DbError(QStringLiteral("nothing was changed: ") + why);
        }
        setup::prepareDatabases(admin, database);
        // The rows start-up needs, on a new database with the program's first administrator.
        QString adminName = qEnvironmentVariable("SOTRAVA_ADMIN_USER").trimmed();
        if (adminName.isEmpty()) adminName = QStringLiteral("admin");
        std::optional<QString> first = firstAdministratorPassword(admin, adminName, why);
        if (!first) return fail(why);
        mdlSotrava::SeedStartupRows(admin, adminName, *first);
        const plat::Rows cipher = admin.query(QStringLiteral("SHOW SESSION STATUS LIKE 'Ssl_cipher'"));
        const QString tlsState = overTcp ? (cipher.empty() || cipher[0].text(1).isEmpty()
                                                ? QStringLiteral(", in clear")
                                                : QStringLiteral(", over TLS (%1)").arg(cipher[0].text(1)))
                                         : QStringLiteral(" through its socket");
        done << QStringLiteral("the databases \"%1\" and \"%2\" are ready on %3%4")
                    .arg(database, setup::kPhoneListDatabase, overTcp ? p.host : p.socket, tlsState);

        // Each user's account; the accounts keep the host pattern they had unless another is given.
        common::accounts::Site site;
        site.tls = overTcp && tls;
        site.host = o.isSet(o.appHost) ? o.value(o.appHost) : setup::recordedHost(admin);
        if (site.host.isEmpty()) site.host = overTcp ? QStringLiteral("%") : QStringLiteral("localhost");
        if (!first->isEmpty()) site.knownPasswords.insert(adminName, *first);
        if (oneTime.isOpen())
            site.oneTime = [&oneTime](const QString& user, const QString& password) { oneTime.add(user, password); };
        // The roles' privileges follow what the screens declare they write.
        mdlSotrava::registerBuiltScreens();
        const common::accounts::Prepared made =
            common::accounts::prepareServer(admin, database, setup::kPhoneListDatabase, site);
        setup::forget(*first);
        done << QStringLiteral("each user of the program logs in as an account of their own, '%1.<user name in lower "
                               "case>'@'%2'%3; the workstations share no account")
                    .arg(database, site.host, site.tls ? QStringLiteral(", over TLS only") : QStringLiteral(""));
        for (const QString& a : made.made) done << QStringLiteral("made the account %1").arg(a);
        for (const QString& a : made.renamed) done << QStringLiteral("renamed the account to %1 (its user's new name)").arg(a);
        for (const QString& a : made.moved) done << QStringLiteral("moved the account to %1").arg(a);
        for (const QString& a : made.locked) done << QStringLiteral("locked the account %1").arg(a);
        for (const QString& a : made.givenUp)
            done << QStringLiteral("dropped the account %1: no user holds its number any more").arg(a);
        for (const QString& a : made.madeAdmin)
            done << QStringLiteral("gave the administrators' role to %1 (its user's user_admin is set)").arg(a);
        for (const QString& a : made.unmadeAdmin)
            done << QStringLiteral("took the administrators' role from %1 (its user's user_admin is not set)").arg(a);
        // What the private server's setup (./run, which says nothing else) tells as well.
        QStringList told;
        for (const QString& a : made.dropped)
            told << QStringLiteral("dropped the pre-login account %1 of an earlier version: no account is shared by the "
                                   "workstations any more")
                        .arg(a);
        told << made.notes;
        if (made.oneTime > 0)
            told << QStringLiteral("%1 account(s) were given a one-time password, appended to %2 (yours alone): hand "
                                   "each to its user, who chooses a new one at the first login")
                        .arg(made.oneTime)
                        .arg(oneTime.path());
        if (retired) {
            if (made.refused.isEmpty()) {
                admin.execRaw(QStringLiteral("DROP USER %1").arg(*retired));
                told << QStringLiteral("dropped the shared account %1 of the earlier version").arg(*retired);
            } else {
                told << QStringLiteral("kept the shared account %1 of the earlier version while users are without an "
                                       "account of their own")
                            .arg(*retired);
            }
        }
        for (const QString& r : made.refused) told << QStringLiteral("no account for %1").arg(r);
        if (overTcp) done << told;
        else done = told;
        if (overTcp) {
            done << QStringLiteral("each workstation joins with (as root, its certificate authority file in place):");
            QString line = QStringLiteral("  sotrava-setup --join --host %1 --port %2").arg(p.host).arg(p.port);
            line += tls ? QStringLiteral(" --tls-ca %1").arg(ca) : QStringLiteral(" --no-tls");
            line += QStringLiteral(" --database %1 [--unit <its unit>] [--user <a user of the program>]").arg(database);
            done << line;
        }
        plat::Db::close(QStringLiteral("setup"));
        if (!made.refused.isEmpty()) {
            say(done);
            return fail(QStringLiteral("%1 user(s) have no account and cannot log in (see above)").arg(made.refused.size()));
        }
    } catch (const plat::DbError& e) {
        plat::Db::close(QStringLiteral("setup"));
        say(done);
        return fail(e.text());
    }
    if (o.isSet(o.writeSettings)) {
        plat::Settings::Set(QStringLiteral("ServerIp"), QStringLiteral("ServerIP"), QStringLiteral("127.0.0.1"));
        plat::Settings::Set(QStringLiteral("Database"), QStringLiteral("Socket"), p.socket);
        plat::Settings::Set(QStringLiteral("Database"), QStringLiteral("Name"), database);
        // No account before the login (earlier versions started on the server's root, then
        // on a pre-login account): each user logs in as their own account.
        const QString local = plat::Settings::Get(QStringLiteral("Database"), QStringLiteral("LocalUser"));
        if (local == QLatin1String("root") || local == common::accounts::loginAccount(database))
            plat::Settings::Set(QStringLiteral("Database"), QStringLiteral("LocalUser"), QString());
        // Screens that open a second connection (the phone list, summaries) reach this
        // server the way the main connection does.
        if (plat::Settings::Get(QStringLiteral("MacId"), QStringLiteral("MacId")).isEmpty())
            plat::Settings::Set(QStringLiteral("MacId"), QStringLiteral("MacId"), QStringLiteral("Linux"));
        if (plat::Settings::Get(QStringLiteral("Unit"), QStringLiteral("UnitCode")).isEmpty())
            plat::Settings::Set(QStringLiteral("Unit"), QStringLiteral("UnitCode"), mdlSotrava::kHeadOfficeUnit);
    }
    if (overTcp || !done.isEmpty()) say(done);
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    // Every file this tool writes (settings that hold a password, keys) is its owner's
    // alone from the moment it exists; what others may read is opened up afterwards.
    ::umask(077);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Sotrava"));
    Options o;
    if (!o.parser.parse(app.arguments())) return usage(o.parser.errorText());
    if (!o.parser.positionalArguments().isEmpty())
        return usage(QStringLiteral("unexpected: ") + o.parser.positionalArguments().join(u' '));
    if (o.isSet(o.makeCertificate)) return makeCertificate(o);
    if (o.isSet(o.join)) return join(o);
    return prepare(o);
}
