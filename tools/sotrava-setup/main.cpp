// Prepares the database server and the workstations of an installation.
//
//   sotrava-setup --socket PATH [--database NAME] [--write-settings]
//       the private server of one workstation (./run): the database, its schema and the
//       rows start-up needs, through the server's socket as its administrator "root";
//       --write-settings points the user's settings at it.
//   sotrava-setup --host HOST [--port PORT] (--tls-ca FILE | --no-tls) --admin-user NAME
//                 [--admin-password-file FILE] [--database NAME]
//                 [--app-user NAME] [--app-host PATTERN] [--app-password-file FILE]
//       a shared server over TCP (TLS, the server's certificate verified against FILE):
//       the same, and the one account the workstations log in with (default
//       "sotrava_app"), which may read and change rows and nothing else; prints what a
//       workstation needs to join. --app-user does the same over --socket.
//   sotrava-setup --join --host HOST [--port PORT] (--tls-ca FILE | --no-tls)
//                 --app-user NAME [--app-password-file FILE] [--database NAME]
//                 [--unit CODE] [--group GROUP] [--settings FILE]
//       a workstation: its installation settings (default /etc/xdg/Sotrava/Sotrava.conf,
//       readable by its owner and GROUP only) for that server and account, written once
//       a connection through them has been made.
//   sotrava-setup --make-certificate FOLDER --server-name NAME[,NAME...] [--days DAYS]
//       a certificate authority of the site's own and the server's certificate (openssl).
//
// Passwords come from the file named, else the environment (SOTRAVA_DB_ADMIN_PASSWORD,
// SOTRAVA_DB_APP_PASSWORD), else the terminal without echo; none is ever printed, and
// the administrator's is never stored. The first administrator of the program itself:
// name from SOTRAVA_ADMIN_USER (default "admin"), password from SOTRAVA_ADMIN_PASSWORD or
// asked once; nothing is asked when the database has users already.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include <sys/stat.h>

#include "app/bootstrap.h"
#include "common/rights.h"
#include "platform/db.h"
#include "platform/settings.h"
#include "tools/sotrava-setup/certificate.h"
#include "tools/sotrava-setup/join.h"
#include "tools/sotrava-setup/secrets.h"
#include "tools/sotrava-setup/server.h"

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
          << "usage: sotrava-setup --socket PATH [--database NAME] [--write-settings] [--app-user NAME ...]\n"
             "       sotrava-setup --host HOST [--port PORT] (--tls-ca FILE | --no-tls) --admin-user NAME\n"
             "                     [--admin-password-file FILE] [--database NAME] [--app-user NAME]\n"
             "                     [--app-host PATTERN] [--app-password-file FILE]\n"
             "       sotrava-setup --join --host HOST [--port PORT] (--tls-ca FILE | --no-tls) --app-user NAME\n"
             "                     [--app-password-file FILE] [--database NAME] [--unit CODE] [--group GROUP]\n"
             "                     [--settings FILE]\n"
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
    QCommandLineOption join{QStringLiteral("join")};
    QCommandLineOption unit{QStringLiteral("unit"), QString(), QStringLiteral("code")};
    QCommandLineOption group{QStringLiteral("group"), QString(), QStringLiteral("group")};
    QCommandLineOption settings{QStringLiteral("settings"), QString(), QStringLiteral("file")};
    QCommandLineOption makeCertificate{QStringLiteral("make-certificate"), QString(), QStringLiteral("folder")};
    QCommandLineOption serverName{QStringLiteral("server-name"), QString(), QStringLiteral("names")};
    QCommandLineOption days{QStringLiteral("days"), QString(), QStringLiteral("days"), QStringLiteral("1825")};

    Options()
    {
        parser.addOptions({socket, host, port, database, writeSettings, tlsCa, noTls, adminUser, adminPasswordFile, appUser,
                           appHost, appPasswordFile, join, unit, group, settings, makeCertificate, serverName, days});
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
    r.user = o.value(o.appUser);
    r.unit = o.value(o.unit).trimmed();
    r.group = o.value(o.group).trimmed();
    r.settingsFile = o.isSet(o.settings) ? o.value(o.settings) : plat::Settings::systemFile();
    if (r.host.isEmpty() || r.user.isEmpty()) return usage(QStringLiteral("--join needs --host and --app-user"));
    QString why;
    setup::SecretSource s;
    s.file = o.value(o.appPasswordFile);
    s.environment = "SOTRAVA_DB_APP_PASSWORD";
    s.prompt = QStringLiteral("Password of the workstations' account \"%1\": ").arg(r.user);
    std::optional<QString> password = setup::readSecret(s, why);
    if (!password) return fail(why);
    r.password = *password;
    setup::forget(*password);
    QStringList done;
    const bool joined = setup::join(r, why, done);
    setup::forget(r.password);
    if (!joined) return fail(QStringLiteral("nothing was written: ") + why);
    say(done);
    return 0;
}

int prepare(const Options& o)
{
    const bool overTcp = o.isSet(o.host);
    if (overTcp == o.isSet(o.socket)) return usage(QStringLiteral("name the server by --socket or by --host, one of them"));
    const QString database = o.value(o.database);
    if (!setup::validName(database)) return usage(QStringLiteral("a database name takes letters, digits and '_' only"));
    plat::ConnectionParams p;
    bool ok = true;
    p.port = o.value(o.port).toInt(&ok);
    if (!ok || p.port < 1 || p.port > 65535) return usage(QStringLiteral("--port takes a port number"));
    p.user = o.value(o.adminUser);
    const bool app = overTcp || o.isSet(o.appUser);
    bool tls = false;
    QString ca;
    int rc = 0;
    if ((overTcp || app) && !tlsChoice(o, tls, ca, rc)) return rc;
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
    setup::AppAccount account;
    if (app) {
        account.user = o.isSet(o.appUser) ? o.value(o.appUser) : QStringLiteral("sotrava_app");
        account.host = o.value(o.appHost);
        account.tls = tls;
        setup::SecretSource s;
        s.file = o.value(o.appPasswordFile);
        s.environment = "SOTRAVA_DB_APP_PASSWORD";
        s.prompt = QStringLiteral("Password of the workstations' account \"%1\" (nothing keeps the one it has): ")
                       .arg(account.user);
        s.confirm = true;
        std::optional<QString> pw = setup::readSecret(s, why);
        if (!pw) return fail(why);
        if (!pw->isEmpty()) account.password = *pw;
        setup::forget(*pw);
    }

    QStringList done;
    try {
        plat::Db admin = plat::Db::open(QStringLiteral("setup"), p);
        setup::forget(p.password);
        setup::prepareDatabases(admin, database);
        // The rows start-up needs, on a new database with the program's first administrator.
        QString adminName = qEnvironmentVariable("SOTRAVA_ADMIN_USER").trimmed();
        if (adminName.isEmpty()) adminName = QStringLiteral("admin");
        std::optional<QString> first = firstAdministratorPassword(admin, adminName, why);
        if (!first) return fail(why);
        mdlSotrava::SeedStartupRows(admin, adminName, *first);
        setup::forget(*first);
        const plat::Rows cipher = admin.query(QStringLiteral("SHOW SESSION STATUS LIKE 'Ssl_cipher'"));
        const QString tlsState = overTcp ? (cipher.empty() || cipher[0].text(1).isEmpty()
                                                ? QStringLiteral(", in clear")
                                                : QStringLiteral(", over TLS (%1)").arg(cipher[0].text(1)))
                                         : QStringLiteral(" through its socket");
        done << QStringLiteral("the databases \"%1\" and \"%2\" are ready on %3%4")
                    .arg(database, setup::kPhoneListDatabase, overTcp ? p.host : p.socket, tlsState);
        if (app) {
            setup::makeAppAccount(admin, database, account);
            if (account.password) setup::forget(*account.password);
            done << QStringLiteral("the workstations' account '%1'@'%2' may %3 rows of \"%4\" and \"%5\" and do nothing "
                                   "else%6")
                        .arg(account.user, account.host, setup::appPrivileges(), database, setup::kPhoneListDatabase,
                             tls ? QStringLiteral("; it logs in over TLS only") : QStringLiteral("; it logs in in clear"));
            done << QStringLiteral("each workstation joins with (as root, its certificate authority file in place):");
            QString line = QStringLiteral("  sotrava-setup --join --host %1").arg(overTcp ? p.host : QStringLiteral("<the server's address>"));
            if (overTcp) line += QStringLiteral(" --port %1").arg(p.port);
            line += tls ? QStringLiteral(" --tls-ca %1").arg(ca) : QStringLiteral(" --no-tls");
            line += QStringLiteral(" --database %1 --app-user %2 --group <the group of the program's users> "
                                   "[--unit <its unit>]")
                        .arg(database, account.user);
            done << line;
            done << QStringLiteral("(it asks for the account's password, or reads it from --app-password-file FILE or "
                                   "SOTRAVA_DB_APP_PASSWORD)");
        }
        plat::Db::close(QStringLiteral("setup"));
    } catch (const plat::DbError& e) {
        plat::Db::close(QStringLiteral("setup"));
        return fail(e.text());
    }
    if (o.isSet(o.writeSettings)) {
        plat::Settings::Set(QStringLiteral("ServerIp"), QStringLiteral("ServerIP"), QStringLiteral("127.0.0.1"));
        plat::Settings::Set(QStringLiteral("Database"), QStringLiteral("Socket"), p.socket);
        plat::Settings::Set(QStringLiteral("Database"), QStringLiteral("Name"), database);
        if (plat::Settings::Get(QStringLiteral("Database"), QStringLiteral("LocalUser")).isEmpty())
            plat::Settings::Set(QStringLiteral("Database"), QStringLiteral("LocalUser"), QStringLiteral("root"));
        // Screens that open a second connection (the phone list, summaries) reach this
        // server the way the main connection does.
        if (plat::Settings::Get(QStringLiteral("MacId"), QStringLiteral("MacId")).isEmpty())
            plat::Settings::Set(QStringLiteral("MacId"), QStringLiteral("MacId"), QStringLiteral("Linux"));
        if (plat::Settings::Get(QStringLiteral("Unit"), QStringLiteral("UnitCode")).isEmpty())
            plat::Settings::Set(QStringLiteral("Unit"), QStringLiteral("UnitCode"), mdlSotrava::kHeadOfficeUnit);
    }
    if (overTcp || app) say(done);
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
