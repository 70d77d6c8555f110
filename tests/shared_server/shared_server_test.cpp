// A department on one shared server, as a site sets it up: a throw-away server that
// takes TLS connections alone on a loopback port, its certificate made by sotrava-setup,
// the database, the roles and the users' accounts prepared by sotrava-setup over TCP
// with an administrator's account, two workstations joined to it; then the program
// through each workstation's settings: start-up with no connection, each user's login
// as their own account, a receipt from each, a bill run, the second connections, a user
// made on one workstation who logs in on the other; that no account is shared by the
// workstations; what a clerk's own account is refused with the server's own client,
// and that an administrator's cannot take over another user's account; a site of an
// earlier version moved over, and one whose workstations started on a pre-login
// account; what the audit log records; and what a wrong certificate authority,
// settings others may change, and account names setup did not make are refused.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDatabase>

#include <fcntl.h>
#include <grp.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include "agents/agent_picker.h"
#include "app/bootstrap.h"
#include "app/frmchangepassword.h"
#include "app/frmlogin.h"
#include "app/startup.h"
#include "common/context.h"
#include "common/dbsettings.h"
#include "common/passwords.h"
#include "masters/frmCUGBSNL.h"
#include "platform/paths.h"
#include "platform/schema.h"
#include "platform/settings.h"
#include "receipts/receipt_entry.h"
#include "tests/billing_run/run_fixture.h"
#include "tests/shared_server/site_tools.h"
#include "tests/support/test_env.h"
#include "users/accounts.h"
#include "users/frmUserDetails.h"

namespace {
using namespace mdlSotrava;
using sitetest::randomPassword;
using sitetest::Ran;
using sitetest::run;
using plat::Settings;
namespace accounts = common::accounts;

const QString kUnit = QStringLiteral("HQO");
const QString kDatabase = QStringLiteral("sotrava");
const QString kFirstAdmin = QStringLiteral("admin");
const QString kInvalid = QStringLiteral("Invalid Password.   ");
const QString kNotAllowed = QStringLiteral("Login Denied!.... Please Contact System Administrator.   ");
const QString kExpired =
    QStringLiteral("Your password has expired: please choose a new password before you log in.   ");

QString folder() { return testenv::tempFolder() + QStringLiteral("/shared-server"); }
QString setupTool() { return QCoreApplication::applicationDirPath() + QStringLiteral("/../tools/sotrava-setup"); }
QString serverScript() { return QStringLiteral(SOTRAVA_SOURCE_DIR "/scripts/db-server"); }
QString workstationFile(int n) { return folder() + QStringLiteral("/ws%1/Sotrava.conf").arg(n); }
QString socketFile() { return folder() + QStringLiteral("/srv/mysqld.sock"); }

void writeSecret(const QString& path, const QString& secret)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(secret.toUtf8() + '\n');
    f.close();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

QString ownGroup()
{
    const group* g = getgrgid(getegid());
    return g ? QString::fromLocal8Bit(g->gr_name) : QString();
}

int modeOf(const QString& path)
{
    struct stat st{};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

// What the server's certificate is made out to: 127.0.0.1 (the server also listens on
// 127.0.0.2, which the certificate leaves out).
const QString kServerAddress = QStringLiteral("127.0.0.1");

class SharedServer : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        QDir(folder()).removeRecursively();
        QDir().mkpath(folder());
        adminPassword = randomPassword();
        firstAdminPassword = randomPassword();
        writeSecret(folder() + QStringLiteral("/admin.pw"), adminPassword);

        made = run(setupTool(), {QStringLiteral("--make-certificate"), folder() + QStringLiteral("/certs"),
                                 QStringLiteral("--server-name"), kServerAddress});
        // A certificate authority of another site: what a workstation must not trust.
        const Ran other = run(setupTool(), {QStringLiteral("--make-certificate"), folder() + QStringLiteral("/other"),
                                            QStringLiteral("--server-name"), kServerAddress});
        ASSERT_EQ(made.code, 0) << made.output.toStdString();
        ASSERT_EQ(other.code, 0) << other.output.toStdString();

        const Ran started = run(QStringLiteral("bash"), {serverScript(), QStringLiteral("start-tls"),
                                                          folder() + QStringLiteral("/srv"), folder() + QStringLiteral("/certs")});
        ASSERT_EQ(started.code, 0) << started.output.toStdString();
        port = started.output.trimmed().toInt();
        ASSERT_GT(port, 0) << started.output.toStdString();

        // The site's administrator account, as README makes it on the server.
        {
            const plat::Db db = root();
            db.execRaw(QStringLiteral("CREATE USER 'siteadmin'@'127.0.0.1' IDENTIFIED BY '%1' REQUIRE SSL").arg(adminPassword));
            for (const char* name : {"sotrava", "cug", "moved_site"})
                db.execRaw(QStringLiteral("GRANT ALL PRIVILEGES ON `%1`.* TO 'siteadmin'@'127.0.0.1' WITH GRANT OPTION")
                               .arg(QLatin1String(name)));
            db.execRaw(QStringLiteral("GRANT CREATE USER ON *.* TO 'siteadmin'@'127.0.0.1'"));
        }
        plat::Db::close(QStringLiteral("site-root"));

        prepared = setup({}, {QStringLiteral("SOTRAVA_ADMIN_USER=") + kFirstAdmin,
                              QStringLiteral("SOTRAVA_ADMIN_PASSWORD=") + firstAdminPassword});
        ASSERT_EQ(prepared.code, 0) << prepared.output.toStdString();
        for (int n : {1, 2}) {
            joined[n - 1] = join(workstationFile(n), n == 1 ? QStringList{QStringLiteral("--group"), ownGroup()} : QStringList{});
            ASSERT_EQ(joined[n - 1].code, 0) << joined[n - 1].output.toStdString();
        }
    }
    static void TearDownTestSuite()
    {
        for (const char* name : {"sotrava", "site-root"}) plat::Db::close(QString::fromLatin1(name));
        common::signIn({}, {});
        run(QStringLiteral("bash"), {serverScript(), QStringLiteral("stop"), folder() + QStringLiteral("/srv")});
        Settings::useFiles(testenv::tempFolder() + QStringLiteral("/user/Sotrava.conf"),
                           testenv::tempFolder() + QStringLiteral("/system/Sotrava.conf"));
    }
    void SetUp() override
    {
        if (port <= 0) GTEST_SKIP() << "the shared server did not start";
        testenv::prompter().clear();
        ctx() = LoginContext();
    }
    void TearDown() override { testenv::prompter().clear(); }

    /// The server's administrator, through its socket (what a site does as root on it).
    static plat::Db root()
    {
        plat::ConnectionParams p;
        p.socket = socketFile();
        p.user = QStringLiteral("root");
        return plat::Db::open(QStringLiteral("site-root"), p);
    }
    static QString caFile() { return folder() + QStringLiteral("/certs/ca.pem"); }
    /// sotrava-setup on the server over TLS with the site's administrator.
    static Ran setup(const QStringList& more, const QStringList& env = {})
    {
        return run(setupTool(),
                   QStringList{QStringLiteral("--host"), kServerAddress, QStringLiteral("--port"), QString::number(port),
                               QStringLiteral("--tls-ca"), caFile(), QStringLiteral("--admin-user"),
                               QStringLiteral("siteadmin"), QStringLiteral("--admin-password-file"),
                               folder() + QStringLiteral("/admin.pw")} +
                       more,
                   env);
    }
    static Ran join(const QString& settings, const QStringList& more, const QStringList& env = {})
    {
        return run(setupTool(), QStringList{QStringLiteral("--join"), QStringLiteral("--host"), kServerAddress,
                                            QStringLiteral("--port"), QString::number(port), QStringLiteral("--tls-ca"),
                                            caFile(), QStringLiteral("--unit"), kUnit, QStringLiteral("--settings"),
                                            settings} +
                                    more,
                   env);
    }
    /// The server's own client over TLS as `account` (its password in the environment,
    /// never on the command line), running `sql` in `database`.
    static Ran client(const QString& account, const QString& password, const QString& sql,
                      const QString& database = kDatabase)
    {
        QStringList env;
        if (!password.isEmpty()) env << QStringLiteral("MYSQL_PWD=") + password;
        return run(QStringLiteral("mariadb"),
                   {QStringLiteral("--no-defaults"), QStringLiteral("-h"), kServerAddress, QStringLiteral("-P"),
                    QString::number(port), QStringLiteral("--ssl-ca=") + caFile(), QStringLiteral("--ssl-verify-server-cert"),
                    QStringLiteral("-u"), account, QStringLiteral("-D"), database, QStringLiteral("-N"), QStringLiteral("-B"),
                    QStringLiteral("-e"), sql},
                   env);
    }
    /// The program started on workstation `n` (its settings, a user file of its own).
    static int startWorkstation(int n, const QString& connection = QString::fromLatin1(plat::Db::kSharedName))
    {
        Settings::useFiles(folder() + QStringLiteral("/ws%1/user.conf").arg(n), workstationFile(n));
        return StartUp(connection);
    }
    /// A login window whose next windows are only counted in `opened`.
    static std::unique_ptr<frmLogin> loginWindow(const QString& name, const QString& password)
    {
        auto w = std::make_unique<frmLogin>();
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->showProductList = [] { ++opened; };
        w->showMainWindow = [] { ++opened; };
        w->endProgram = [] {};
        w->stopProgram = [](int code) { stopped = code; };
        w->TxtUserName->setText(name);
        w->TxtPassword->setText(password);
        return w;
    }
    static bool logIn(const QString& name = kFirstAdmin, const QString& password = firstAdminPassword)
    {
        return loginWindow(name, password)->CmOk_Click();
    }
    /// The account and the TLS cipher of a connection, as the server sees them.
    static QString sessionOf(const plat::Db& db)
    {
        const plat::Rows r = db.query(QStringLiteral("SHOW SESSION STATUS LIKE 'Ssl_cipher'"));
        return db.scalar(QStringLiteral("SELECT CURRENT_USER()")).toString() + u'|' +
               (r.empty() || r[0].text(1).isEmpty() ? QStringLiteral("in clear") : QStringLiteral("TLS"));
    }
    static QString accountOf(const QString& name, const QString& database = kDatabase)
    {
        return accounts::accountName(database, name);
    }
    /// A user made by the first administrator on workstation 1 with the users screen,
    /// given a unit (outside the program, as the units are); the user's id.
    static int makeUser(const QString& name, const QString& password)
    {
        EXPECT_EQ(startWorkstation(1), kExitOk) << testenv::prompter().last().toStdString();
        EXPECT_TRUE(logIn()) << testenv::prompter().last().toStdString();
        const plat::Db db = plat::Db::shared();
        const QString group = db.scalar(QStringLiteral("SELECT user_group_code FROM userdetails WHERE user_id = 1")).toString();
        frmUserDetails s;
        s.CmNew_Click();
        s.Group->take(PickedRow{{group, QStringLiteral("Administrators")}});
        s.TxUserName->setText(name);
        s.TxPwd->setText(password);
        s.CmNew_Click();
        EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
        const int id = db.scalar(QStringLiteral("SELECT user_id FROM userdetails WHERE user_name = ?"), {name}).toInt();
        {
            const plat::Db r = root();
            r.exec(QStringLiteral("INSERT INTO sotrava.unitaccess (user_id, unit_code) VALUES (?, ?)"), {id, kUnit});
        }
        plat::Db::close(QStringLiteral("site-root"));
        testenv::prompter().clear();
        return id;
    }

    static inline int port = 0;
    static inline int opened = 0;
    static inline int stopped = -1;
    static inline QString adminPassword, firstAdminPassword;
    static inline Ran made, prepared, joined[2];
};

TEST_F(SharedServer, SetupPreparesTheServerOverTlsAndEachJoinWritesAWorkstationsSettings)
{
    const QString all = made.output + prepared.output + joined[0].output + joined[1].output;
    for (const QString& secret : {adminPassword, firstAdminPassword})
        EXPECT_FALSE(all.contains(secret)) << "a password was printed";
    EXPECT_TRUE(prepared.output.contains(QStringLiteral("over TLS"))) << prepared.output.toStdString();
    EXPECT_TRUE(prepared.output.contains(QStringLiteral("sotrava-setup --join --host %1 --port %2 --tls-ca %3")
                                             .arg(kServerAddress)
                                             .arg(port)
                                             .arg(caFile())))
        << prepared.output.toStdString();
    // The keys: private, the server's certificate for its address.
    EXPECT_EQ(QFileInfo(folder() + QStringLiteral("/certs/ca-key.pem")).permissions() & 0x0077, 0);
    EXPECT_EQ(QFileInfo(folder() + QStringLiteral("/certs/server-key.pem")).permissions() & 0x0077, 0);

    // The first administrator's own account with both roles, over TLS only.
    const auto grantsOf = [](const QString& who) {
        QStringList g;
        {
            const plat::Db db = root();
            for (const plat::Row& r : db.query(QStringLiteral("SHOW GRANTS FOR %1").arg(who))) g << r.text(0);
        }
        plat::Db::close(QStringLiteral("site-root"));
        g.sort();
        return g;
    };
    EXPECT_EQ(grantsOf(QStringLiteral("'sotrava.admin'@'%'")).filter(QStringLiteral("GRANT `")),
              (QStringList{QStringLiteral("GRANT `sotrava_admin` TO `sotrava.admin`@`%`"),
                           QStringLiteral("GRANT `sotrava_user` TO `sotrava.admin`@`%`")}));
    EXPECT_TRUE(grantsOf(QStringLiteral("'sotrava.admin'@'%'")).filter(QStringLiteral("GRANT USAGE")).value(0).endsWith(
        QStringLiteral(" REQUIRE SSL")));

    // Each workstation's settings: that server, no account and no password, TLS against
    // the site's authority.
    struct Want {
        int n;
        QString group;
        int mode;
    };
    for (const Want& w : {Want{1, ownGroup(), 0640}, Want{2, QString(), 0644}}) {
        SCOPED_TRACE(w.n);
        const QString f = workstationFile(w.n);
        const auto get = [&](const char* section, const char* key) {
            return Settings::GetIn(f, QString::fromLatin1(section), QString::fromLatin1(key));
        };
        EXPECT_EQ(get("ServerIp", "ServerIP"), kServerAddress);
        EXPECT_EQ(get("Database", "SharedUser"), QString());
        EXPECT_EQ(get("Database", "LocalUser"), QString());
        QFile text(f);
        ASSERT_TRUE(text.open(QIODevice::ReadOnly));
        EXPECT_FALSE(QString::fromUtf8(text.readAll()).contains(QStringLiteral("Password"), Qt::CaseInsensitive));
        EXPECT_EQ(get("Database", "Port"), QString::number(port));
        EXPECT_EQ(get("Database", "Name"), QStringLiteral("sotrava"));
        EXPECT_EQ(get("Database", "Tls"), QStringLiteral("yes"));
        EXPECT_EQ(get("Database", "TlsCa"), caFile());
        EXPECT_EQ(get("Database", "Socket"), QString());
        EXPECT_EQ(get("Settings", "Group"), w.group);
        EXPECT_EQ(get("MacId", "MacId"), QStringLiteral("Linux"));
        EXPECT_EQ(get("Unit", "UnitCode"), kUnit);
        EXPECT_EQ(modeOf(f), w.mode);
    }
}

// The settings the program reads are never half written: the new file takes the old
// one's place by one rename, keeping what the join does not set.
TEST_F(SharedServer, AJoinPutsTheNewSettingsInPlaceByOneRename)
{
    const QString dir = folder() + QStringLiteral("/ws6");
    const QString settings = dir + QStringLiteral("/Sotrava.conf");
    QDir().mkpath(dir);
    {
        QFile f(settings);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[Print]\nSpooler=lp-of-this-site\n[Database]\nSharedUser=sotrava_app\nSharedPassword=old-secret\n");
    }
    ::chmod(QFile::encodeName(settings).constData(), 0600);
    const int watch = ::inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(dir).constData(), IN_MOVED_TO | IN_MODIFY | IN_CLOSE_WRITE),
              0);
    const Ran r = join(settings, {});
    ASSERT_EQ(r.code, 0) << r.output.toStdString();
    int renamedOnto = 0, writtenInPlace = 0;
    alignas(inotify_event) char buffer[16384];
    for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;)
        for (char* at = buffer; at < buffer + n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(at);
            if (e->len > 0 && QString::fromLocal8Bit(e->name) == QLatin1String("Sotrava.conf")) {
                if (e->mask & IN_MOVED_TO) ++renamedOnto;
                if (e->mask & (IN_MODIFY | IN_CLOSE_WRITE)) ++writtenInPlace;
            }
            at += sizeof(inotify_event) + e->len;
        }
    ::close(watch);
    EXPECT_EQ(renamedOnto, 1);
    EXPECT_EQ(writtenInPlace, 0);
    EXPECT_EQ(Settings::GetIn(settings, QStringLiteral("Print"), QStringLiteral("Spooler")), QStringLiteral("lp-of-this-site"));
    EXPECT_EQ(Settings::GetIn(settings, QStringLiteral("Database"), QStringLiteral("SharedUser")), QString());
    EXPECT_EQ(Settings::GetIn(settings, QStringLiteral("Database"), QStringLiteral("SharedPassword")), QString());
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Sotrava.conf")});
}

TEST_F(SharedServer, AJoinThatCannotWorkWritesNothing)
{
    struct Case {
        const char* what;
        QStringList more;
        QString said;
    };
    // A user of the program named: that user's login finds the database and the unit.
    const QStringList asAdmin{QStringLiteral("--user"), kFirstAdmin};
    const Case cases[] = {
        {"a database the program was not set up in", asAdmin + QStringList{QStringLiteral("--database"), QStringLiteral("elsewhere")},
         QStringLiteral("Access denied for user 'elsewhere.admin'")},
        {"a unit the database does not hold", asAdmin + QStringList{QStringLiteral("--unit"), QStringLiteral("XYZ")},
         QStringLiteral("the unit \"XYZ\" is not in the database")},
        {"a wrong password of the user named", QStringList{QStringLiteral("--user"), kFirstAdmin, QStringLiteral("--user-password-file"),
                                                           folder() + QStringLiteral("/admin.pw")},
         QStringLiteral("Access denied for user 'sotrava.admin'")},
        {"a group the machine does not have", {QStringLiteral("--group"), QStringLiteral("sotrava-no-such-group")},
         QStringLiteral("there is no group \"sotrava-no-such-group\"")},
    };
    const QString settings = folder() + QStringLiteral("/ws7/Sotrava.conf");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ran r = join(settings, c.more, {QStringLiteral("SOTRAVA_DB_USER_PASSWORD=") + firstAdminPassword});
        EXPECT_EQ(r.code, 1) << r.output.toStdString();
        EXPECT_FALSE(r.output.contains(firstAdminPassword));
        EXPECT_TRUE(r.output.contains(QStringLiteral("nothing was written: ") + c.said)) << r.output.toStdString();
        EXPECT_FALSE(QFileInfo::exists(settings));
    }
    // A workstation keeps no password: the shared account's options are refused.
    const Ran withPassword = join(settings, {QStringLiteral("--app-user"), QStringLiteral("sotrava_app")},
                                  {QStringLiteral("SOTRAVA_DB_APP_PASSWORD=secret")});
    EXPECT_EQ(withPassword.code, 2) << withPassword.output.toStdString();
    EXPECT_FALSE(QFileInfo::exists(settings));
    // In clear a refused login proves nothing, and the server takes no user's login.
    for (const QStringList& more : {QStringList{}, asAdmin}) {
        const Ran plain = run(setupTool(),
                              QStringList{QStringLiteral("--join"), QStringLiteral("--host"), kServerAddress,
                                          QStringLiteral("--port"), QString::number(port), QStringLiteral("--no-tls"),
                                          QStringLiteral("--settings"), settings} +
                                  more,
                              {QStringLiteral("SOTRAVA_DB_USER_PASSWORD=") + firstAdminPassword});
        EXPECT_EQ(plain.code, 1) << plain.output.toStdString();
        EXPECT_FALSE(QFileInfo::exists(settings));
    }
    // With the user's login it works; without a user, the certificate alone is checked.
    const Ran withUser = join(settings, asAdmin, {QStringLiteral("SOTRAVA_DB_USER_PASSWORD=") + firstAdminPassword});
    EXPECT_EQ(withUser.code, 0) << withUser.output.toStdString();
    EXPECT_TRUE(withUser.output.contains(QStringLiteral("logged in to %1 port %2 as sotrava.admin@%, over TLS").arg(kServerAddress).arg(port)))
        << withUser.output.toStdString();
    EXPECT_TRUE(joined[1].output.contains(QStringLiteral("the server's certificate verified against %1").arg(caFile())))
        << joined[1].output.toStdString();
    QFile::remove(settings);
}

TEST_F(SharedServer, SetupRunAgainGivesTheRolesBackExactlyTheirPrivilegesAndCoversANewTable)
{
    const auto grants = [] {
        QStringList all;
        {
            const plat::Db db = root();
            for (const char* who : {"`sotrava_user`", "`sotrava_admin`"})
                for (const plat::Row& r : db.query(QStringLiteral("SHOW GRANTS FOR %1").arg(QLatin1String(who))))
                    all << r.text(0);
        }
        plat::Db::close(QStringLiteral("site-root"));
        all.sort();
        return all;
    };
    const QStringList before = grants();
    {
        const plat::Db db = root();
        db.execRaw(QStringLiteral("GRANT DROP, ALTER ON `sotrava`.* TO `sotrava_user`"));
        // A table a new version brings.
        db.execRaw(QStringLiteral("CREATE TABLE sotrava.newer_rows (k INT PRIMARY KEY)"));
    }
    plat::Db::close(QStringLiteral("site-root"));
    ASSERT_NE(grants(), before);
    const Ran again = setup({});
    ASSERT_EQ(again.code, 0) << again.output.toStdString();
    QStringList now = grants();
    // A table no screen declares a write of is read only.
    EXPECT_TRUE(now.contains(QStringLiteral("GRANT SELECT ON `sotrava`.`newer_rows` TO `sotrava_user`")))
        << now.join(u'\n').toStdString();
    now.removeAll(QStringLiteral("GRANT SELECT ON `sotrava`.`newer_rows` TO `sotrava_user`"));
    EXPECT_EQ(now, before);
    {
        const plat::Db db = root();
        db.execRaw(QStringLiteral("DROP TABLE sotrava.newer_rows"));
    }
    plat::Db::close(QStringLiteral("site-root"));
    ASSERT_EQ(startWorkstation(2), kExitOk) << testenv::prompter().last().toStdString();
    EXPECT_TRUE(logIn()) << testenv::prompter().last().toStdString();
}

// Another host pattern moves every account of the database; none is left behind with
// its rights, and a run without a pattern keeps the one the accounts have.
TEST_F(SharedServer, ARunWithAnotherHostPatternMovesEveryAccount)
{
    const auto hosts = [] {
        QStringList all;
        {
            const plat::Db db = root();
            for (const plat::Row& r : db.query(QStringLiteral("SELECT DISTINCT host FROM mysql.global_priv WHERE "
                                                              "LEFT(user, 8) = 'sotrava.'")))
                all << r.text(0);
        }
        plat::Db::close(QStringLiteral("site-root"));
        all.sort();
        return all;
    };
    ASSERT_EQ(hosts(), QStringList{QStringLiteral("%")});
    for (const auto& [pattern, want] : {std::pair{QStringLiteral("127.0.0.%"), QStringLiteral("127.0.0.%")},
                                        std::pair{QString(), QStringLiteral("127.0.0.%")},
                                        std::pair{QStringLiteral("%"), QStringLiteral("%")}}) {
        SCOPED_TRACE(pattern.toStdString());
        const Ran r = setup(pattern.isEmpty() ? QStringList{} : QStringList{QStringLiteral("--app-host"), pattern});
        ASSERT_EQ(r.code, 0) << r.output.toStdString();
        EXPECT_EQ(hosts(), QStringList{want});
        ASSERT_EQ(startWorkstation(2), kExitOk) << testenv::prompter().last().toStdString();
        EXPECT_FALSE(plat::Db::shared().isOpen());
        EXPECT_TRUE(logIn()) << testenv::prompter().last().toStdString();
        EXPECT_EQ(sessionOf(plat::Db::shared()), QStringLiteral("sotrava.admin@%1|TLS").arg(want));
    }
}

TEST(PrivateServer, SetupThroughTheSocketPreparesTheDatabaseAndPointsTheUsersSettingsAtIt)
{
    // ./run's own use: the private server's socket, its root account, the user's settings.
    const QString home = testenv::tempFolder() + QStringLiteral("/private-home");
    const QString database = testenv::databaseName() + QStringLiteral("_private");
    const Ran r = run(setupTool(),
                      {QStringLiteral("--socket"), qEnvironmentVariable("SOTRAVA_TEST_SOCKET"), QStringLiteral("--database"),
                       database, QStringLiteral("--write-settings")},
                      {QStringLiteral("HOME=") + home, QStringLiteral("XDG_CONFIG_HOME=") + home + QStringLiteral("/config"),
                       QStringLiteral("SOTRAVA_ADMIN_PASSWORD=first-admin")});
    EXPECT_EQ(r.code, 0) << r.output.toStdString();
    EXPECT_EQ(r.output, QString());
    const QString file = home + QStringLiteral("/config/Sotrava/Sotrava.conf");
    const auto get = [&](const char* section, const char* key) {
        return Settings::GetIn(file, QString::fromLatin1(section), QString::fromLatin1(key));
    };
    EXPECT_EQ(get("ServerIp", "ServerIP"), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(get("Database", "Socket"), qEnvironmentVariable("SOTRAVA_TEST_SOCKET"));
    EXPECT_EQ(get("Database", "Name"), database);
    // The same model as a shared server's: no account before the login.
    EXPECT_EQ(get("Database", "LocalUser"), QString());
    EXPECT_EQ(get("MacId", "MacId"), QStringLiteral("Linux"));
    EXPECT_EQ(get("Unit", "UnitCode"), kUnit);
    EXPECT_EQ(get("Database", "Tls"), QString());
    EXPECT_EQ(QFileInfo(file).permissions() & 0x0077, 0);
    plat::ConnectionParams p = testenv::serverParams();
    p.database = database;
    {
        const plat::Db db = plat::Db::open(QStringLiteral("private"), p);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT user_name FROM userdetails WHERE user_id = 1")).toString(), kFirstAdmin);
        // The first administrator logs in through the socket with the password given.
        plat::ConnectionParams own = p;
        own.user = accounts::accountName(database, kFirstAdmin);
        own.password = QStringLiteral("first-admin");
        own.database.clear();
        EXPECT_NO_THROW(plat::OwnConnection{own});
        db.execRaw(QStringLiteral("DROP DATABASE `%1`").arg(database));
        db.execRaw(QStringLiteral("DROP USER %1").arg(accounts::accountText(own.user, QStringLiteral("localhost"))));
        for (const QString& role : {accounts::userRole(database), accounts::adminRole(database)})
            db.execRaw(QStringLiteral("DROP ROLE %1").arg(accounts::sqlString(role)));
    }
    plat::Db::close(QStringLiteral("private"));
}

TEST_F(SharedServer, TwoWorkstationsLogInTakeAReceiptEachAndRunTheBillOverTls)
{
    const QString ownSession = QStringLiteral("sotrava.admin@%|TLS");
    ASSERT_EQ(startWorkstation(1), kExitOk) << testenv::prompter().last().toStdString();
    EXPECT_FALSE(plat::Db::shared().isOpen()) << "a connection before the login";
    ASSERT_TRUE(logIn()) << testenv::prompter().last().toStdString();
    EXPECT_EQ(sessionOf(plat::Db::shared()), ownSession);

    // The agent and its month, written through the user's own account.
    const plat::Db db = plat::Db::shared();
    runtest::put(db, QStringLiteral("circ_agentmaster"),
                 {{"unit_code", kUnit}, {"agent_serialno", QStringLiteral("S-A1")}, {"agent_name", QStringLiteral("A1")}});
    runtest::put(db, QStringLiteral("circ_agentdetails"),
                 {{"unit_code", kUnit}, {"agent_serialno", QStringLiteral("S-A1")}, {"agent_code", QStringLiteral("A1")},
                  {"agent_product_code", runtest::DLY}, {"agent_scheme_code", billing::kDailySale},
                  {"agent_current_copy", 10}});
    db.exec(QStringLiteral("UPDATE schemecombination SET comb_rate = 3.5 WHERE comb_code = ?"), {billing::kDailySale});
    const QDate receiptDay = runtest::jan(15);
    for (const char* type : {"RCPT", "JOUR", "AMEND"})
        runtest::put(db, QStringLiteral("circ_finalize"),
                     {{"unit_code", kUnit}, {"product_code", runtest::DLY}, {"entry_type", QString::fromLatin1(type)},
                      {"entry_date", plat::dbDate(receiptDay.addDays(-1))}});

    QStringList receiptsTaken;
    const auto takeReceipt = [&](const QString& amount) {
        auto& c = ctx();
        c.CurrentUnitCode = kUnit;
        c.CurrentProductCode = runtest::DLY;
        c.CurrentSchemeCode = billing::kDailySale;
        receipts::frmCirculationReceipt r;
        ASSERT_TRUE(r.SetForm(receiptDay));
        QStringList columns(agents::kPickLocation);
        columns[agents::kPickCode - 1] = QStringLiteral("A1");
        columns[agents::kPickName - 1] = QStringLiteral("A1");
        columns[agents::kPickSerialNo - 1] = QStringLiteral("S-A1");
        columns[agents::kPickDisabled - 1] = QStringLiteral("0");
        r.Agent->take(PickedRow{columns});
        r.TxAgentCode_Enter();
        r.TxAmount->setText(amount);
        r.CmNew_Click();
        EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{});
        EXPECT_FALSE(r.isEntryOpen());
        receiptsTaken << r.receiptNo();
    };
    takeReceipt(QStringLiteral("250"));

    // The second workstation, through its own settings, and its second connections.
    ASSERT_EQ(startWorkstation(2), kExitOk) << testenv::prompter().last().toStdString();
    EXPECT_FALSE(plat::Db::shared().isOpen()) << "a connection before the login";
    ASSERT_TRUE(logIn()) << testenv::prompter().last().toStdString();
    takeReceipt(QStringLiteral("100"));
    EXPECT_EQ(receiptsTaken.size(), 2);
    EXPECT_NE(receiptsTaken.value(0), receiptsTaken.value(1));
    {
        const std::unique_ptr<plat::OwnConnection> second = common::openSecondConnection(
            ctx().ConnectionMode, ctx().ServerAddress, [](const QString& why) { ADD_FAILURE() << why.toStdString(); });
        ASSERT_TRUE(second);
        EXPECT_EQ(sessionOf(second->db()), ownSession);
        const std::optional<plat::ConnectionParams> phones = masters::PhoneListConnection();
        ASSERT_TRUE(phones);
        plat::OwnConnection cug(*phones);
        EXPECT_EQ(sessionOf(cug.db()), ownSession);
        EXPECT_EQ(cug.db().scalar(QStringLiteral("SELECT COUNT(*) FROM `master`")).toInt(), 0);
    }

    // January's bill from the second workstation: its rows go through the bulk writer,
    // on the same TLS connection.
    const common::BatchOutcome out =
        runtest::runBill(plat::Db::shared(), runtest::params(runtest::jan(1), runtest::jan(31), {}, kUnit),
                         billing::DailyBillRun{});
    EXPECT_TRUE(out.succeeded()) << out.endMessage().toStdString();
    EXPECT_EQ(plat::Db::shared()
                  .scalar(QStringLiteral("SELECT COUNT(*) FROM circ_dlybilldetails WHERE bill_agent_code = 'A1' AND "
                                         "bill_ac_code = 'RCPT' AND unit_code = ?"),
                          {kUnit})
                  .toInt(),
              2);
    EXPECT_GT(plat::Db::shared().scalar(QStringLiteral("SELECT COUNT(*) FROM circ_dlybilldetails WHERE unit_code = ?"), {kUnit}).toInt(), 2);
    EXPECT_EQ(sessionOf(plat::Db::shared()), ownSession);
}

// An administrator makes a user on one workstation; the user logs in on the other as
// an account of their own, changes the password, and cannot log in once taken out.
TEST_F(SharedServer, AUserMadeOnOneWorkstationLogsInOnTheOtherUntilTakenOut)
{
    const int id = makeUser(QStringLiteral("Counter Clerk"), QStringLiteral("first of hers"));
    ASSERT_GT(id, 1);

    ASSERT_EQ(startWorkstation(2), kExitOk) << testenv::prompter().last().toStdString();
    EXPECT_FALSE(logIn(QStringLiteral("Counter Clerk"), QStringLiteral("First of hers")));
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{kInvalid});
    testenv::prompter().clear();
    ASSERT_TRUE(logIn(QStringLiteral("counter clerk"), QStringLiteral("first of hers"))) << testenv::prompter().last().toStdString();
    EXPECT_EQ(sessionOf(plat::Db::shared()), QStringLiteral("sotrava.counter clerk@%|TLS"));
    EXPECT_EQ(ctx().CurrentUserId, QString::number(id));

    // Change Password on that workstation: the account's password changes.
    {
        plat::Settings::Set(QStringLiteral("Login"), QStringLiteral("User"), QStringLiteral("Counter Clerk"));
        frmChangePassword w;
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.TxCurPwd->setText(QStringLiteral("first of hers"));
        w.TxNewPwd->setText(QStringLiteral("her own now"));
        w.TxConfirmPwd->setText(QStringLiteral("her own now"));
        EXPECT_TRUE(w.CmAccept_Click());
        testenv::prompter().clear();
    }
    ASSERT_EQ(startWorkstation(2), kExitOk);
    EXPECT_FALSE(logIn(QStringLiteral("Counter Clerk"), QStringLiteral("first of hers")));
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{kInvalid});
    testenv::prompter().clear();
    EXPECT_TRUE(logIn(QStringLiteral("Counter Clerk"), QStringLiteral("her own now")));

    // Taken out on the first workstation.
    ASSERT_EQ(startWorkstation(1), kExitOk);
    ASSERT_TRUE(logIn());
    {
        frmUserDetails s;
        for (int r = 1; r < s.GrUserDetails->rows(); ++r)
            if (s.GrUserDetails->textMatrix(r, 1) == QLatin1String("Counter Clerk")) s.GrUserDetails->setCurrentCell(r, 1);
        testenv::prompter().answers.push_back(plat::Answer::Yes);
        s.CmDelete_Click();
        EXPECT_EQ(testenv::prompter().last(),
                  QStringLiteral("The user \"Counter Clerk\" is taken out and can no longer log in.   "));
        testenv::prompter().clear();
    }
    ASSERT_EQ(startWorkstation(2), kExitOk);
    EXPECT_FALSE(logIn(QStringLiteral("Counter Clerk"), QStringLiteral("her own now")));
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{kNotAllowed});
    const Ran client = SharedServer::client(accountOf(QStringLiteral("Counter Clerk")), QStringLiteral("her own now"),
                                            QStringLiteral("SELECT 1"));
    EXPECT_NE(client.code, 0) << "the account takes no login of any client";
    EXPECT_TRUE(client.output.contains(QStringLiteral("locked"))) << client.output.toStdString();
}

// What a clerk can do with the server's own client and their own password: change the
// business rows their role allows, and nothing of users, groups, units, rights or
// accounts.
TEST_F(SharedServer, AClerksOwnAccountChangesBusinessRowsButNeitherUsersNorAccounts)
{
    const QString clerk = accountOf(QStringLiteral("desk clerk"));
    const QString password = QStringLiteral("desk pw");
    makeUser(QStringLiteral("desk clerk"), password);
    // Once logged in through the program, the account's role is its default.
    ASSERT_EQ(startWorkstation(2), kExitOk);
    ASSERT_TRUE(logIn(QStringLiteral("desk clerk"), password)) << testenv::prompter().last().toStdString();

    const QString outfile = folder() + QStringLiteral("/srv/tmp/outfile.txt");
    const char* const refused[] = {
        "UPDATE userdetails SET user_admin = 1 WHERE user_id = 1",
        "UPDATE userdetails SET user_name = 'stolen' WHERE user_id = 1",
        "INSERT INTO usergroups (unit_code, user_group_code, user_group_name) VALUES ('HQO', 'X9', 'Mine')",
        "DELETE FROM usergroups",
        "INSERT INTO unitaccess (user_id, unit_code) VALUES (1, 'BRN')",
        "DELETE FROM unitaccess",
        "SELECT user_password FROM userdetails",
        "SELECT * FROM userdetails",
        "SELECT * FROM dbaccounts",
        "CALL account_create('someone', '*0123456789ABCDEF0123456789ABCDEF01234567')",
        "CALL account_lock('admin')",
        "SET ROLE sotrava_admin",
        "GRANT SELECT ON `sotrava`.* TO 'sotrava.desk clerk'@'%'",
        "GRANT sotrava_admin TO 'sotrava.desk clerk'@'%'",
        "CREATE USER 'stray'@'%'",
        "ALTER USER 'sotrava.admin'@'%' IDENTIFIED BY 'taken over'",
        "SET PASSWORD FOR 'sotrava.admin'@'%' = PASSWORD('taken over')",
        "DROP TABLE circ_receipt",
        "CREATE TABLE stray (a INT)",
        "ALTER TABLE circ_receipt ADD COLUMN stray INT",
        "TRUNCATE TABLE circ_receipt",
        "SET GLOBAL max_connections = 10",
        "SELECT 1 INTO OUTFILE 'OUT'",
        "SELECT * FROM mysql.global_priv",
        "DROP DATABASE cug",
    };
    for (const char* sql : refused) {
        SCOPED_TRACE(sql);
        const Ran r = client(clerk, password, QString::fromLatin1(sql).replace(QStringLiteral("'OUT'"), u'\'' + outfile + u'\''));
        EXPECT_NE(r.code, 0) << "the server ran it";
        EXPECT_TRUE(r.output.contains(QLatin1String("denied"), Qt::CaseInsensitive) ||
                    r.output.contains(QLatin1String("Invalid role"), Qt::CaseInsensitive))
            << r.output.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(outfile));
    // What the role does allow: the business rows, the users without their passwords.
    const Ran allowed = client(clerk, password,
                               QStringLiteral("SELECT CURRENT_ROLE(); START TRANSACTION; "
                                              "UPDATE unitmaster SET unit_name = 'changed' WHERE unit_code = 'HQO'; "
                                              "SELECT unit_name FROM unitmaster WHERE unit_code = 'HQO'; ROLLBACK; "
                                              "SELECT user_name FROM userdetails WHERE user_id = 1; "
                                              "SELECT COUNT(*) FROM cug.hr_unit"));
    EXPECT_EQ(allowed.code, 0) << allowed.output.toStdString();
    EXPECT_EQ(allowed.output, QStringLiteral("sotrava_user\nchanged\nadmin\n0\n"));

}

// The accounts of the server once setup has run: the users' own, the site's
// administrator and root; none that workstations share, so nobody can change the
// credentials of one and keep everyone else from logging in. A clerk who changes their
// own password (the server lets every account do that) changes only their own login.
TEST_F(SharedServer, NoAccountIsSharedByTheWorkstationsAndAClerksOwnPasswordStopsNobodyElse)
{
    const QString password = QStringLiteral("front pw");
    makeUser(QStringLiteral("front clerk"), password);
    makeUser(QStringLiteral("back clerk"), QStringLiteral("back pw"));
    ASSERT_EQ(startWorkstation(2), kExitOk);
    ASSERT_TRUE(logIn(QStringLiteral("front clerk"), password)) << testenv::prompter().last().toStdString();
    {
        const plat::Db db = root();
        QStringList strays;
        for (const plat::Row& r : db.query(QStringLiteral(
                 "SELECT CONCAT(g.user, '@', g.host) FROM mysql.global_priv g WHERE g.user NOT IN ('root', 'mariadb.sys', "
                 "'siteadmin') AND NOT EXISTS (SELECT 1 FROM sotrava.dbaccounts a WHERE a.account_kind = 'user' AND "
                 "a.account_user = g.user AND a.account_host = g.host AND a.account_user_id IN (SELECT user_id FROM "
                 "sotrava.userdetails)) AND LEFT(g.user, 11) <> 'moved_site.' AND g.user <> 'other_db_login' "
                 "AND g.host <> ''")))
            strays << r.text(0);
        EXPECT_EQ(strays, QStringList{}) << "accounts beside the users' own";
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM mysql.global_priv WHERE user = 'sotrava_login'")).toInt(), 0);
    }
    plat::Db::close(QStringLiteral("site-root"));
    // What stopped every workstation before: the statements run as the account they shared.
    const Ran shared = client(QStringLiteral("sotrava_login"), QString(), QStringLiteral("SET PASSWORD = PASSWORD('x')"));
    EXPECT_NE(shared.code, 0);
    EXPECT_TRUE(shared.output.contains(QStringLiteral("Access denied"))) << shared.output.toStdString();
    // A clerk's own statement changes the clerk's own password and nothing else.
    const Ran own = client(accountOf(QStringLiteral("front clerk")), password, QStringLiteral("SET PASSWORD = PASSWORD('x')"));
    EXPECT_EQ(own.code, 0) << own.output.toStdString();
    const Ran other = client(accountOf(QStringLiteral("front clerk")), QStringLiteral("x"),
                             QStringLiteral("SET PASSWORD FOR 'sotrava.back clerk'@'%' = PASSWORD('x')"));
    EXPECT_NE(other.code, 0) << "a clerk changed another user's password";
    struct Login {
        QString name, password;
    };
    for (const Login& l : {Login{kFirstAdmin, firstAdminPassword}, Login{QStringLiteral("back clerk"), QStringLiteral("back pw")},
                           Login{QStringLiteral("front clerk"), QStringLiteral("x")}}) {
        SCOPED_TRACE(l.name.toStdString());
        ASSERT_EQ(startWorkstation(2), kExitOk) << testenv::prompter().last().toStdString();
        EXPECT_TRUE(logIn(l.name, l.password)) << testenv::prompter().last().toStdString();
        EXPECT_EQ(sessionOf(plat::Db::shared()), accountOf(l.name) + QStringLiteral("@%|TLS"));
        testenv::prompter().clear();
    }
}

// A name no user has and a wrong password get one and the same refusal, so that the
// login window tells nobody which names are users (the first user's too).
TEST_F(SharedServer, AnUnknownNameAndAWrongPasswordAreOneRefusal)
{
    struct Shown {
        std::vector<QString> texts;
        plat::Icon icon;
        QString passwordLeft;
    };
    const auto refusal = [](const QString& name, const QString& password) {
        EXPECT_EQ(startWorkstation(1), kExitOk);
        testenv::prompter().clear();
        auto w = loginWindow(name, password);
        EXPECT_FALSE(w->CmOk_Click());
        Shown s{testenv::prompter().texts(), testenv::prompter().shown.empty() ? plat::Icon::None : testenv::prompter().shown[0].icon,
                w->TxtPassword->text()};
        testenv::prompter().clear();
        return s;
    };
    const Shown unknown = refusal(QStringLiteral("nobody here"), QStringLiteral("a guess"));
    const Shown wrong = refusal(kFirstAdmin, QStringLiteral("a guess"));
    EXPECT_EQ(unknown.texts, std::vector<QString>{kInvalid});
    EXPECT_EQ(wrong.texts, unknown.texts);
    EXPECT_EQ(wrong.icon, unknown.icon);
    EXPECT_EQ(wrong.passwordLeft, unknown.passwordLeft);
    EXPECT_EQ(unknown.passwordLeft, QStringLiteral("a guess"));
}

// An administrator with the server's own client cannot take another user's login:
// renaming the user's row away, giving up "the account of the name", making one with a
// password of one's choosing and renaming the row back, or taking the row away and
// putting it back around the same, leave the user's own password working and the
// chosen one refused; for an administrator's account too.
TEST_F(SharedServer, AnAdministratorCannotTakeOverAnotherUsersAccount)
{
    const QString chosen = QStringLiteral("taken over");
    const QString hash = accounts::passwordHash(chosen);
    const int clerkId = makeUser(QStringLiteral("till clerk"), QStringLiteral("till pw"));
    const int deputyId = makeUser(QStringLiteral("deputy"), QStringLiteral("deputy pw"));
    {
        const plat::Db db = root();
        db.exec(QStringLiteral("UPDATE sotrava.userdetails SET user_admin = 1 WHERE user_id = ?"), {deputyId});
    }
    plat::Db::close(QStringLiteral("site-root"));
    const Ran roles = setup({});
    ASSERT_EQ(roles.code, 0) << roles.output.toStdString();
    EXPECT_TRUE(roles.output.contains(QStringLiteral("gave the administrators' role to 'sotrava.deputy'@'%'")))
        << roles.output.toStdString();
    // Logged in through the program once, the administrator's role is the account's default.
    ASSERT_EQ(startWorkstation(1), kExitOk);
    ASSERT_TRUE(logIn(QStringLiteral("deputy"), QStringLiteral("deputy pw"))) << testenv::prompter().last().toStdString();
    ASSERT_EQ(plat::Db::shared().scalar(QStringLiteral("SELECT CURRENT_ROLE()")).toString(), QStringLiteral("sotrava_admin"));
    const auto asDeputy = [](const QString& sql) {
        return client(accountOf(QStringLiteral("deputy")), QStringLiteral("deputy pw"), sql);
    };

    struct Victim {
        QString name, password;
        int id;
    };
    for (const Victim& v : {Victim{QStringLiteral("till clerk"), QStringLiteral("till pw"), clerkId},
                            Victim{kFirstAdmin, firstAdminPassword, 1}}) {
        SCOPED_TRACE(v.name.toStdString());
        const QString id = QString::number(v.id);
        plat::Rows row;
        {
            const plat::Db db = root();
            row = db.query(QStringLiteral("SELECT unit_code, user_group_code, user_admin FROM sotrava.userdetails WHERE user_id = ?"),
                           {v.id});
        }
        ASSERT_EQ(row.size(), 1u);
        plat::Db::close(QStringLiteral("site-root"));
        // The row renamed away and back around the account's statements.
        const Ran away = asDeputy(QStringLiteral("UPDATE userdetails SET user_name = 'x' WHERE user_id = %1").arg(id));
        EXPECT_EQ(away.code, 0) << away.output.toStdString();
        asDeputy(QStringLiteral("CALL account_drop_unused('%1')").arg(v.name));
        const Ran dropped = asDeputy(QStringLiteral("CALL account_drop_unused(%1)").arg(id));
        EXPECT_NE(dropped.code, 0) << "an administrator gave an account up";
        EXPECT_NE(asDeputy(QStringLiteral("CALL account_create('%1', '%2')").arg(v.name, hash)).code, 0) << "a name made an account";
        const Ran again = asDeputy(QStringLiteral("CALL account_create(%1, '%2')").arg(id, hash));
        EXPECT_NE(again.code, 0);
        EXPECT_TRUE(again.output.contains(QStringLiteral("This user has a database account already."))) << again.output.toStdString();
        const Ran back = asDeputy(QStringLiteral("UPDATE userdetails SET user_name = '%1' WHERE user_id = %2").arg(v.name, id));
        EXPECT_EQ(back.code, 0) << back.output.toStdString();
        // The row taken away and put back (where the role lets it) around the same.
        asDeputy(QStringLiteral("DELETE FROM userdetails WHERE user_id = %1").arg(id));
        EXPECT_NE(asDeputy(QStringLiteral("CALL account_drop_unused(%1)").arg(id)).code, 0) << "an administrator gave an account up";
        asDeputy(QStringLiteral("INSERT INTO userdetails (unit_code, user_id, user_name, user_group_code, user_admin, "
                                "user_login_circ) VALUES ('%1', %2, '%3', '%4', %5, 1)")
                     .arg(row[0].text(0), id, v.name, row[0].text(1), row[0].text(2)));
        EXPECT_NE(asDeputy(QStringLiteral("CALL account_create(%1, '%2')").arg(id, hash)).code, 0);

        EXPECT_NE(client(accountOf(v.name), chosen, QStringLiteral("SELECT 1")).code, 0) << "the chosen password logs in";
        ASSERT_EQ(startWorkstation(2), kExitOk);
        EXPECT_FALSE(logIn(v.name, chosen));
        EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{kInvalid});
        testenv::prompter().clear();
        ASSERT_EQ(startWorkstation(2), kExitOk);
        EXPECT_TRUE(logIn(v.name, v.password)) << testenv::prompter().last().toStdString();
        EXPECT_EQ(ctx().CurrentUserId, id);
        testenv::prompter().clear();
    }
}

TEST_F(SharedServer, AServerThatCannotBeVerifiedIsRefusedInTheProgramsWords)
{
    struct Case {
        const char* what;
        QString address, ca, shown;
    };
    const QString otherCa = folder() + QStringLiteral("/other/ca.pem");
    const Case cases[] = {
        // Signed by an authority this workstation does not trust.
        {"another site's authority", kServerAddress, otherCa, otherCa},
        // Trusted authority, but reached under an address its certificate does not name.
        {"an address the certificate leaves out", QStringLiteral("127.0.0.2"), caFile(), caFile()},
        // No authority file where the settings say.
        {"a missing authority file", kServerAddress, folder() + QStringLiteral("/none.pem"),
         folder() + QStringLiteral("/none.pem")},
    };
    const QString settings = folder() + QStringLiteral("/ws9/Sotrava.conf");
    QDir().mkpath(QFileInfo(settings).absolutePath());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(settings);
        ASSERT_TRUE(QFile::copy(workstationFile(2), settings));
        QFile::setPermissions(settings, QFile::ReadOwner | QFile::WriteOwner);
        Settings::SetIn(settings, QStringLiteral("ServerIp"), QStringLiteral("ServerIP"), c.address);
        Settings::SetIn(settings, QStringLiteral("Database"), QStringLiteral("TlsCa"), c.ca);
        Settings::useFiles(folder() + QStringLiteral("/ws9/user.conf"), settings);
        testenv::prompter().clear();
        // No connection before the login: the login's own is refused, and the program ends.
        ASSERT_EQ(StartUp(), kExitOk) << testenv::prompter().last().toStdString();
        stopped = -1;
        EXPECT_FALSE(logIn());
        EXPECT_EQ(stopped, kExitConnectFailed);
        ASSERT_EQ(testenv::prompter().shown.size(), 1u);
        const QString shown = testenv::prompter().last();
        EXPECT_TRUE(shown.startsWith(QStringLiteral("The database server %1 (port %2)").arg(c.address).arg(port)))
            << shown.toStdString();
        EXPECT_TRUE(shown.contains(c.shown)) << shown.toStdString();
        EXPECT_FALSE(shown.contains(adminPassword));
        EXPECT_EQ(testenv::prompter().shown[0].icon, plat::Icon::Critical);
        // A second connection by the same settings fares no better.
        QString told;
        EXPECT_FALSE(common::openSecondConnection(QStringLiteral("Linux"), c.address,
                                                  [&told](const QString& why) { told = why; }));
        EXPECT_TRUE(told.startsWith(QStringLiteral("The database server"))) << told.toStdString();
    }
}

// The settings name the server each user's password goes to: settings others may
// change keep the program from starting.
TEST_F(SharedServer, AJoinedSettingsFileOthersMayChangeKeepsTheProgramFromStarting)
{
    const QString settings = folder() + QStringLiteral("/ws8/Sotrava.conf");
    QDir().mkpath(QFileInfo(settings).absolutePath());
    QFile::remove(settings);
    ASSERT_TRUE(QFile::copy(workstationFile(2), settings));
    ASSERT_EQ(::chmod(QFile::encodeName(settings).constData(), 0646), 0);
    Settings::useFiles(folder() + QStringLiteral("/ws8/user.conf"), settings);
    EXPECT_EQ(StartUp(QStringLiteral("exposed")), kExitUnsafeSettings);
    ASSERT_EQ(testenv::prompter().shown.size(), 1u);
    EXPECT_TRUE(testenv::prompter().last().startsWith(
        QStringLiteral("The settings file %1 names the database server the users' passwords go to").arg(settings)))
        << testenv::prompter().last().toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder() + QStringLiteral("/ws8/user.conf"))) << "start-up wrote before it refused";
    EXPECT_FALSE(QSqlDatabase::contains(QStringLiteral("exposed")));
}

// Every row of every table of a database as root reads it, a table's rows sorted; the
// users' passwords and the list of their accounts left out.
QStringList snapshot(const plat::Db& db, const QString& database)
{
    QStringList out;
    for (const plat::Row& t : db.query(QStringLiteral("SELECT table_name FROM information_schema.tables WHERE "
                                                      "table_schema = ? AND table_type = 'BASE TABLE' ORDER BY 1"),
                                       {database})) {
        if (t.text(0) == QLatin1String("dbaccounts")) continue;
        QStringList columns;
        for (const plat::Row& c : db.query(QStringLiteral("SELECT column_name FROM information_schema.columns WHERE "
                                                          "table_schema = ? AND table_name = ? ORDER BY ordinal_position"),
                                           {database, t.text(0)}))
            if (c.text(0) != QLatin1String("user_password")) columns << u'`' + c.text(0) + u'`';
        QStringList rows;
        for (const plat::Row& r : db.query(QStringLiteral("SELECT %1 FROM `%2`.`%3`")
                                               .arg(columns.join(u','), database, t.text(0)))) {
            QStringList cells;
            for (int i = 0; i < r.size(); ++i) cells << (r.isNull(i) ? QStringLiteral("~") : r.text(i));
            rows << cells.join(u'|');
        }
        rows.sort();
        out << t.text(0) + QStringLiteral(": ") + rows.join(QStringLiteral(" / "));
    }
    return out;
}

// A site of the earlier version: the users' passwords in userdetails, one account every
// workstation shared. One run of sotrava-setup moves it over: an account for every user
// with a one-time password to be changed at the first login, nothing else of the data
// changed, and the shared account dropped once it is known to be that account.
TEST_F(SharedServer, ASiteOfTheEarlierVersionIsMovedOverAndEveryUserLogsInAfterAForcedChange)
{
    // '_' in a database name stands for any character where a grant takes it as a pattern.
    const QString site = QStringLiteral("moved_site");
    const QString sharedPassword = randomPassword();
    {
        const plat::Db db = root();
        db.execRaw(QStringLiteral("CREATE DATABASE moved_site CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci"));
        db.execRaw(QStringLiteral("USE moved_site"));
        plat::applySchema(db, plat::schemaFolder());
        SeedStartupRows(db, kFirstAdmin, QStringLiteral("old admin pw"));
        const QString group = db.scalar(QStringLiteral("SELECT user_group_code FROM userdetails")).toString();
        struct Old {
            int id;
            const char* name;
            QString stored;
            int loginCirc;
        };
        for (const Old& u : {Old{2, "Clerk A", HashPassword(QStringLiteral("clerk a pw")), 1},
                             Old{3, "old timer", QStringLiteral("plain old"), 1},
                             Old{4, "gone", HashPassword(QStringLiteral("gone pw")), 0}}) {
            db.exec(QStringLiteral("INSERT INTO userdetails (unit_code, user_id, user_name, user_group_code, user_password, "
                                   "user_login_circ) VALUES ('HQO', ?, ?, ?, ?, ?)"),
                    {u.id, QString::fromUtf8(u.name), group, u.stored, u.loginCirc});
            db.exec(QStringLiteral("INSERT INTO unitaccess (user_id, unit_code) VALUES (?, 'HQO')"), {u.id});
        }
        runtest::put(db, QStringLiteral("circ_agentmaster"),
                     {{"unit_code", kUnit}, {"agent_serialno", QStringLiteral("S-M1")}, {"agent_name", QStringLiteral("M1")}});
        // A database beside it whose name the earlier grant's pattern also matched.
        db.execRaw(QStringLiteral("CREATE DATABASE movedXsite"));
        db.execRaw(QStringLiteral("CREATE TABLE movedXsite.secret (a INT PRIMARY KEY)"));
        db.execRaw(QStringLiteral("INSERT INTO movedXsite.secret VALUES (7)"));
        // The shared account as the earlier version made it.
        db.execRaw(QStringLiteral("CREATE USER 'moved_app'@'%' IDENTIFIED BY '%1' REQUIRE SSL").arg(sharedPassword));
        for (const char* name : {"moved_site", "cug"})
            db.execRaw(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON `%1`.* TO 'moved_app'@'%'")
                           .arg(QLatin1String(name)));
    }
    plat::Db::close(QStringLiteral("site-root"));
    EXPECT_EQ(client(QStringLiteral("moved_app"), sharedPassword, QStringLiteral("SELECT a FROM movedXsite.secret"), site).output,
              QStringLiteral("7\n"))
        << "the earlier grant reached the database beside it";
    const auto rowsNow = [&site] {
        QStringList rows;
        {
            const plat::Db db = root();
            rows = snapshot(db, site);
        }
        plat::Db::close(QStringLiteral("site-root"));
        return rows;
    };
    const QStringList before = rowsNow();

    writeSecret(folder() + QStringLiteral("/moved_app.pw"), sharedPassword);
    const QString oneTime = folder() + QStringLiteral("/one-time-passwords");
    const Ran moved = setup({QStringLiteral("--database"), site, QStringLiteral("--initial-passwords"), oneTime,
                             QStringLiteral("--app-user"), QStringLiteral("moved_app"), QStringLiteral("--app-password-file"),
                             folder() + QStringLiteral("/moved_app.pw")});
    ASSERT_EQ(moved.code, 0) << moved.output.toStdString();
    EXPECT_TRUE(moved.output.contains(QStringLiteral("dropped the shared account 'moved_app'@'%'"))) << moved.output.toStdString();
    EXPECT_EQ(modeOf(oneTime), 0600);
    QMap<QString, QString> given;
    {
        QFile f(oneTime);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts))
            given.insert(line.section(u'\t', 0, 0), line.section(u'\t', 1));
    }
    EXPECT_EQ(given.keys(), (QStringList{QStringLiteral("Clerk A"), kFirstAdmin, QStringLiteral("gone"),
                                         QStringLiteral("old timer")}));
    for (const QString& p : given) EXPECT_FALSE(moved.output.contains(p)) << "a one-time password was printed";
    EXPECT_FALSE(moved.output.contains(sharedPassword));
    // Nothing else of the data changed; the server keeps the passwords now.
    EXPECT_EQ(rowsNow(), before);
    {
        const plat::Db db = root();
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM moved_site.userdetails WHERE user_password IS NOT NULL")).toInt(), 0);
    }
    plat::Db::close(QStringLiteral("site-root"));
    EXPECT_NE(client(QStringLiteral("moved_app"), sharedPassword, QStringLiteral("SELECT 1"), site).code, 0)
        << "the shared account is gone";

    // A workstation of the site; each user's first login asks for a new password.
    ASSERT_EQ(join(workstationFile(5), {QStringLiteral("--database"), site}).code, 0);
    for (const QString& name : {kFirstAdmin, QStringLiteral("Clerk A"), QStringLiteral("old timer")}) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_EQ(startWorkstation(5), kExitOk) << testenv::prompter().last().toStdString();
        testenv::prompter().clear();
        opened = 0;
        auto w = loginWindow(name, given.value(name));
        EXPECT_FALSE(w->CmOk_Click());
        EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{kExpired});
        ASSERT_TRUE(w->PasswordChange);
        w->PasswordChange->TxNewPwd->setText(name + QStringLiteral(" new"));
        w->PasswordChange->TxConfirmPwd->setText(name + QStringLiteral(" new"));
        EXPECT_TRUE(w->PasswordChange->CmAccept_Click()) << testenv::prompter().last().toStdString();
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(sessionOf(plat::Db::shared()), accountOf(name, site) + QStringLiteral("@%|TLS"));
    }
    // A user who was not allowed to log in has a locked account.
    ASSERT_EQ(startWorkstation(5), kExitOk);
    testenv::prompter().clear();
    EXPECT_FALSE(logIn(QStringLiteral("gone"), given.value(QStringLiteral("gone"))));
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{kNotAllowed});
    EXPECT_EQ(rowsNow(), before);
    // The users' grants name their tables: the database beside it is out of reach.
    const Ran beside = client(accountOf(QStringLiteral("Clerk A"), site), QStringLiteral("Clerk A new"),
                              QStringLiteral("SELECT a FROM movedXsite.secret"), site);
    EXPECT_NE(beside.code, 0);
    EXPECT_TRUE(beside.output.contains(QStringLiteral("denied"))) << beside.output.toStdString();
}

// Setup checks its names and patterns before it touches the database, and never takes
// over an account it did not make.
TEST_F(SharedServer, SetupChecksItsNamesFirstAndRefusesAccountsItDidNotMake)
{
    const auto databases = [] {
        QStringList all;
        {
            const plat::Db db = root();
            for (const plat::Row& r : db.query(QStringLiteral("SHOW DATABASES"))) all << r.text(0);
        }
        plat::Db::close(QStringLiteral("site-root"));
        return all;
    };
    struct Case {
        const char* what;
        QStringList args;
    };
    const Case badNames[] = {
        {"a host pattern with a quote", {QStringLiteral("--app-host"), QStringLiteral("192.168.1.%' OR '1")}},
        {"an account name with a quote", {QStringLiteral("--app-user"), QStringLiteral("root'@'%")}},
        {"a database name with a pattern", {QStringLiteral("--database"), QStringLiteral("fresh%db")}},
    };
    for (const Case& c : badNames) {
        SCOPED_TRACE(c.what);
        const Ran r = setup(QStringList{QStringLiteral("--database"), QStringLiteral("fresh_db")} + c.args,
                            {QStringLiteral("SOTRAVA_DB_APP_PASSWORD=x")});
        EXPECT_EQ(r.code, 2) << r.output.toStdString();
        EXPECT_FALSE(databases().contains(QStringLiteral("fresh_db")));
    }

    // The site's administrator named as the earlier shared account: refused, untouched.
    const Ran notShared = setup({QStringLiteral("--app-user"), QStringLiteral("siteadmin"), QStringLiteral("--app-password-file"),
                                 folder() + QStringLiteral("/admin.pw")});
    EXPECT_EQ(notShared.code, 1) << notShared.output.toStdString();
    EXPECT_TRUE(notShared.output.contains(QStringLiteral("nothing was changed: the account siteadmin@127.0.0.1 is not "
                                                         "the shared account of an earlier version")))
        << notShared.output.toStdString();
    EXPECT_EQ(client(QStringLiteral("siteadmin"), adminPassword, QStringLiteral("SELECT 1")).code, 0);

    // An account of the earlier pre-login account's name that someone else made: left as
    // it was, and said so.
    {
        const plat::Db db = root();
        db.execRaw(QStringLiteral("CREATE USER 'other_db_login'@'%' IDENTIFIED BY 'theirs' REQUIRE SSL"));
        db.execRaw(QStringLiteral("GRANT ALL PRIVILEGES ON `other_db`.* TO 'siteadmin'@'127.0.0.1' WITH GRANT OPTION"));
    }
    plat::Db::close(QStringLiteral("site-root"));
    const Ran theirs = setup({QStringLiteral("--database"), QStringLiteral("other_db")},
                             {QStringLiteral("SOTRAVA_ADMIN_PASSWORD=") + firstAdminPassword});
    EXPECT_EQ(theirs.code, 0) << theirs.output.toStdString();
    EXPECT_TRUE(theirs.output.contains(QStringLiteral("there is an account 'other_db_login'@'%' that sotrava-setup did not "
                                                      "make; it is left as it is")))
        << theirs.output.toStdString();
    const Ran still = client(QStringLiteral("other_db_login"), QStringLiteral("theirs"), QStringLiteral("SHOW GRANTS"),
                             QStringLiteral("information_schema"));
    EXPECT_EQ(still.code, 0) << still.output.toStdString();
    EXPECT_EQ(still.output.trimmed().split(u'\n').size(), 1) << still.output.toStdString();
}

// A site whose workstations started on a pre-login account without a password (every
// workstation shared it), set up again: the account is dropped, the list of accounts
// follows the users' numbers, and a workstation whose settings still name it starts and
// logs its users in as their own accounts, never as it.
TEST_F(SharedServer, ASiteWhoseWorkstationsSharedAPreLoginAccountLosesItWhenSetUpAgain)
{
    {
        const plat::Db db = root();
        // As the earlier set-up left it: the account, its row in the list (the host and
        // TLS rule of every other), its procedure, and a list that kept no numbers.
        db.execRaw(QStringLiteral("CREATE USER 'sotrava_login'@'%' REQUIRE SSL"));
        db.execRaw(QStringLiteral("GRANT SELECT ON `sotrava`.`versionmaster` TO 'sotrava_login'@'%'"));
        db.execRaw(QStringLiteral("CREATE PROCEDURE sotrava.login_user_kind(IN p_name VARCHAR(100), OUT p_kind TINYINT) "
                                  "SET p_kind = 0"));
        db.execRaw(QStringLiteral("UPDATE sotrava.dbaccounts SET account_user = 'sotrava_login', account_kind = 'login' "
                                  "WHERE account_kind = 'site'"));
        db.execRaw(QStringLiteral("UPDATE sotrava.dbaccounts SET account_user_id = NULL"));
    }
    plat::Db::close(QStringLiteral("site-root"));
    const Ran again = setup({});
    ASSERT_EQ(again.code, 0) << again.output.toStdString();
    EXPECT_TRUE(again.output.contains(QStringLiteral("dropped the pre-login account 'sotrava_login'@'%' of an earlier version")))
        << again.output.toStdString();
    {
        const plat::Db db = root();
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM mysql.global_priv WHERE user = 'sotrava_login'")).toInt(), 0);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.routines WHERE routine_schema = 'sotrava' "
                                           "AND routine_name = 'login_user_kind'")).toInt(),
                  0);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM sotrava.dbaccounts WHERE account_kind = 'user' AND "
                                           "account_user_id IS NULL")).toInt(),
                  0);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT account_user_id FROM sotrava.dbaccounts WHERE account_user = 'sotrava.admin'"))
                      .toInt(),
                  1);
    }
    plat::Db::close(QStringLiteral("site-root"));
    const QString settings = folder() + QStringLiteral("/ws10/Sotrava.conf");
    QDir().mkpath(QFileInfo(settings).absolutePath());
    QFile::remove(settings);
    ASSERT_TRUE(QFile::copy(workstationFile(2), settings));
    QFile::setPermissions(settings, QFile::ReadOwner | QFile::WriteOwner);
    Settings::SetIn(settings, QStringLiteral("Database"), QStringLiteral("SharedUser"), QStringLiteral("sotrava_login"));
    Settings::useFiles(folder() + QStringLiteral("/ws10/user.conf"), settings);
    ASSERT_EQ(StartUp(), kExitOk) << testenv::prompter().last().toStdString();
    EXPECT_FALSE(plat::Db::shared().isOpen());
    ASSERT_TRUE(logIn()) << testenv::prompter().last().toStdString();
    EXPECT_EQ(sessionOf(plat::Db::shared()), QStringLiteral("sotrava.admin@%|TLS"));
}

// README's audit lines, applied to the server as they stand: the log records who logged
// in and the account statements README says it does, with no password in it.
TEST_F(SharedServer, TheReadmesAuditLinesRecordTheAccountStatements)
{
    QFile readme(QStringLiteral(SOTRAVA_SOURCE_DIR "/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    QString events;
    for (const QString& line : QString::fromUtf8(readme.readAll()).split(u'\n'))
        if (line.trimmed().startsWith(QLatin1String("server_audit_events ="))) events = line.section(u'=', 1).trimmed();
    ASSERT_FALSE(events.isEmpty());
    const QString log = folder() + QStringLiteral("/srv/audit.log");
    const QString clerkPassword = QStringLiteral("audited pw");
    makeUser(QStringLiteral("audited clerk"), clerkPassword);
    // Logged in through the program once, the account's role is its default.
    ASSERT_EQ(startWorkstation(2), kExitOk);
    ASSERT_TRUE(logIn(QStringLiteral("audited clerk"), clerkPassword)) << testenv::prompter().last().toStdString();
    {
        const plat::Db db = root();
        db.execRaw(QStringLiteral("INSTALL SONAME 'server_audit'"));
        db.exec(QStringLiteral("SET GLOBAL server_audit_events = ?"), {events});
        db.execRaw(QStringLiteral("SET GLOBAL server_audit_output_type = 'file'"));
        db.exec(QStringLiteral("SET GLOBAL server_audit_file_path = ?"), {log});
        db.execRaw(QStringLiteral("SET GLOBAL server_audit_logging = ON"));
    }
    plat::Db::close(QStringLiteral("site-root"));
    const QString next = QStringLiteral("audited pw 2");
    EXPECT_EQ(client(accountOf(QStringLiteral("audited clerk")), clerkPassword,
                     QStringLiteral("SET PASSWORD = PASSWORD('%1')").arg(next)).code, 0);
    {
        const plat::Db db = root();
        db.execRaw(QStringLiteral("ALTER USER `sotrava.audited clerk`@`%` PASSWORD EXPIRE"));
        db.execRaw(QStringLiteral("SET GLOBAL server_audit_logging = OFF"));
        db.execRaw(QStringLiteral("UNINSTALL SONAME 'server_audit'"));
    }
    plat::Db::close(QStringLiteral("site-root"));
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral(",sotrava.audited clerk,127.0.0.1,"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("SET PASSWORD = PASSWORD(*****)"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("ALTER USER `sotrava.audited clerk`@`%` PASSWORD EXPIRE"))) << text.toStdString();
    EXPECT_FALSE(text.contains(next));
    f.close();
    QFile::remove(log);
}

// README's nightly copy and its restore check, run as they stand (the copies' folder and
// the date put in): the copy is its owner's alone, and the check finds it and says so.
TEST_F(SharedServer, TheReadmesNightlyCopyIsPrivateAndItsRestoreCheckFindsTheCopy)
{
    QFile readme(QStringLiteral(SOTRAVA_SOURCE_DIR "/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(readme.readAll()).split(u'\n');
    QString dump;
    QStringList restore;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString l = lines[i].trimmed();
        if (dump.isEmpty() && l.contains(QLatin1String("mariadb-dump")) && l.contains(QLatin1String("/var/backups"))) dump = l;
        if (l.startsWith(QLatin1String("# on the scratch server")))
            for (qsizetype j = i + 1; j < lines.size() && !lines[j].trimmed().isEmpty(); ++j) restore << lines[j].trimmed();
    }
    ASSERT_FALSE(dump.isEmpty());
    ASSERT_EQ(restore.size(), 3) << restore.join(u'\n').toStdString();
    const QString dir = folder() + QStringLiteral("/backups");
    const QString home = folder() + QStringLiteral("/root-home");
    QDir().mkpath(dir);
    QDir().mkpath(home);
    {
        // The server's administrator as README's commands reach it (root through the socket).
        QFile cnf(home + QStringLiteral("/.my.cnf"));
        ASSERT_TRUE(cnf.open(QIODevice::WriteOnly));
        cnf.write(QStringLiteral("[client]\nsocket=%1\nuser=root\n").arg(socketFile()).toUtf8());
    }
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const auto put = [&](QString line) {
        line.replace(QStringLiteral("/var/backups"), dir).replace(QStringLiteral("/root/"), dir + u'/');
        return line.replace(QRegularExpression(QStringLiteral("\\d{4}-\\d{2}-\\d{2}")), today);
    };
    const Ran copied = run(QStringLiteral("bash"), {QStringLiteral("-c"), put(dump)}, {QStringLiteral("HOME=") + home});
    ASSERT_EQ(copied.code, 0) << copied.output.toStdString();
    const QString copy = dir + QStringLiteral("/sotrava-%1.sql.gz").arg(today);
    EXPECT_EQ(modeOf(copy), 0600);
    QStringList script;
    for (const QString& l : restore) script << put(l);
    const Ran checked = run(QStringLiteral("bash"), {QStringLiteral("-c"), script.join(u'\n')}, {QStringLiteral("HOME=") + home});
    EXPECT_EQ(checked.code, 0) << checked.output.toStdString();
    EXPECT_EQ(checked.output, QStringLiteral("restored whole\n"));
    EXPECT_EQ(modeOf(dir + QStringLiteral("/copy.sql")), 0600);
}

} // namespace
