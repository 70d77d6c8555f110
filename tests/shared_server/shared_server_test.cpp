// A department on one shared server, as a site sets it up: a throw-away server that
// takes TLS connections alone on a loopback port, its certificate made by sotrava-setup,
// the database and the workstations' account prepared by sotrava-setup over TCP with an
// administrator's account, two workstations joined to it; then the program through each
// workstation's settings: start-up, login, a receipt from each, a bill run, the second
// connections; and what the workstations' account, a wrong certificate authority and an
// open settings file are refused.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include "agents/agent_picker.h"
#include "app/frmlogin.h"
#include "app/startup.h"
#include "common/context.h"
#include "common/dbsettings.h"
#include "masters/frmCUGBSNL.h"
#include "platform/settings.h"
#include "receipts/receipt_entry.h"
#include "tests/billing_run/run_fixture.h"
#include "tests/support/test_env.h"

namespace {
using namespace mdlSotrava;
using plat::Settings;

const QString kUnit = QStringLiteral("HQO");
const QString kAppUser = QStringLiteral("sotrava_app");
const QString kFirstAdmin = QStringLiteral("admin");

QString folder() { return testenv::tempFolder() + QStringLiteral("/shared-server"); }
QString setupTool() { return QCoreApplication::applicationDirPath() + QStringLiteral("/../tools/sotrava-setup"); }
QString serverScript() { return QStringLiteral(SOTRAVA_SOURCE_DIR "/scripts/db-server"); }
QString workstationFile(int n) { return folder() + QStringLiteral("/ws%1/Sotrava.conf").arg(n); }

QString randomPassword()
{
    return QStringLiteral("pw-%1").arg(QRandomGenerator::system()->generate64(), 0, 36);
}

struct Ran {
    int code = -1;
    QString output;
};

// Runs a program to its end (two minutes at most) with the environment given, without a
// terminal to ask on, so that a tool never waits for a password typed.
Ran run(const QString& program, const QStringList& args, const QStringList& env = {})
{
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (const QString& name : e.keys())
        if (name.startsWith(QLatin1String("SOTRAVA_DB_")) || name.startsWith(QLatin1String("SOTRAVA_ADMIN_")))
            e.remove(name);
    for (const QString& pair : env) e.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
    p.setProcessEnvironment(e);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setChildProcessModifier([] { ::setsid(); });
    p.start(program, args);
    Ran r;
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished(5000);
        r.output = QStringLiteral("(did not end within two minutes) ");
    }
    r.output += QString::fromLocal8Bit(p.readAll());
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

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

// What the server's certificate is made out to: 127.0.0.1 (the server also listens on
// 127.0.0.2, which the certificate leaves out).
const QString kServerAddress = QStringLiteral("127.0.0.1");

class SharedServer : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        QDir(folder()).removeRecursively();
        QDir().mkpath(folder());
        appPassword = randomPassword();
        adminPassword = randomPassword();
        firstAdminPassword = randomPassword();
        writeSecret(folder() + QStringLiteral("/admin.pw"), adminPassword);
        writeSecret(folder() + QStringLiteral("/app.pw"), appPassword);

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
            plat::ConnectionParams root;
            root.socket = folder() + QStringLiteral("/srv/mysqld.sock");
            root.user = QStringLiteral("root");
            const plat::Db db = plat::Db::open(QStringLiteral("site-root"), root);
            db.execRaw(QStringLiteral("CREATE USER 'siteadmin'@'127.0.0.1' IDENTIFIED BY '%1' REQUIRE SSL").arg(adminPassword));
            for (const char* name : {"sotrava", "cug"})
                db.execRaw(QStringLiteral("GRANT ALL PRIVILEGES ON `%1`.* TO 'siteadmin'@'127.0.0.1' WITH GRANT OPTION")
                               .arg(QLatin1String(name)));
            db.execRaw(QStringLiteral("GRANT CREATE USER ON *.* TO 'siteadmin'@'127.0.0.1'"));
        }
        plat::Db::close(QStringLiteral("site-root"));

        prepared = run(setupTool(),
                       {QStringLiteral("--host"), kServerAddress, QStringLiteral("--port"), QString::number(port),
                        QStringLiteral("--tls-ca"), caFile(), QStringLiteral("--admin-user"), QStringLiteral("siteadmin"),
                        QStringLiteral("--admin-password-file"), folder() + QStringLiteral("/admin.pw"),
                        QStringLiteral("--app-password-file"), folder() + QStringLiteral("/app.pw")},
                       {QStringLiteral("SOTRAVA_ADMIN_USER=") + kFirstAdmin,
                        QStringLiteral("SOTRAVA_ADMIN_PASSWORD=") + firstAdminPassword});
        ASSERT_EQ(prepared.code, 0) << prepared.output.toStdString();
        for (int n : {1, 2}) {
            joined[n - 1] = join(workstationFile(n), n == 1 ? QStringList{QStringLiteral("--group"), ownGroup()} : QStringList{},
                                 {QStringLiteral("SOTRAVA_DB_APP_PASSWORD=") + appPassword});
            ASSERT_EQ(joined[n - 1].code, 0) << joined[n - 1].output.toStdString();
        }
    }
    static void TearDownTestSuite()
    {
        for (const char* name : {"sotrava", "ws2", "second"}) plat::Db::close(QString::fromLatin1(name));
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

    static QString caFile() { return folder() + QStringLiteral("/certs/ca.pem"); }
    static Ran join(const QString& settings, const QStringList& more, const QStringList& env)
    {
        return run(setupTool(), QStringList{QStringLiteral("--join"), QStringLiteral("--host"), kServerAddress,
                                            QStringLiteral("--port"), QString::number(port), QStringLiteral("--tls-ca"),
                                            caFile(), QStringLiteral("--app-user"), kAppUser, QStringLiteral("--unit"),
                                            kUnit, QStringLiteral("--settings"), settings} +
                                    more,
                   env);
    }
    /// The program started on workstation `n` (its settings, a user file of its own).
    static int startWorkstation(int n, const QString& connection = QString::fromLatin1(plat::Db::kSharedName))
    {
        Settings::useFiles(folder() + QStringLiteral("/ws%1/user.conf").arg(n), workstationFile(n));
        return StartUp(connection);
    }
    static bool logIn()
    {
        frmLogin w;
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.showProductList = [] {};
        w.showMainWindow = [] {};
        w.endProgram = [] {};
        w.TxtUserName->setText(kFirstAdmin);
        w.TxtPassword->setText(firstAdminPassword);
        return w.CmOk_Click();
    }
    /// The account and the TLS cipher of a connection, as the server sees them.
    static QString sessionOf(const plat::Db& db)
    {
        const plat::Rows r = db.query(QStringLiteral("SHOW SESSION STATUS LIKE 'Ssl_cipher'"));
        return db.scalar(QStringLiteral("SELECT CURRENT_USER()")).toString() + u'|' +
               (r.empty() || r[0].text(1).isEmpty() ? QStringLiteral("in clear") : QStringLiteral("TLS"));
    }

    static inline int port = 0;
    static inline QString appPassword, adminPassword, firstAdminPassword;
    static inline Ran made, prepared, joined[2];
};

TEST_F(SharedServer, SetupPreparesTheServerOverTlsAndEachJoinWritesAWorkstationsSettings)
{
    const QString all = made.output + prepared.output + joined[0].output + joined[1].output;
    for (const QString& secret : {appPassword, adminPassword, firstAdminPassword})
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

    // What the workstations' account may do, as the server keeps it.
    plat::ConnectionParams root;
    root.socket = folder() + QStringLiteral("/srv/mysqld.sock");
    root.user = QStringLiteral("root");
    QStringList grants;
    {
        const plat::Db db = plat::Db::open(QStringLiteral("site-root"), root);
        for (const plat::Row& r : db.query(QStringLiteral("SHOW GRANTS FOR 'sotrava_app'@'%'"))) grants << r.text(0);
    }
    plat::Db::close(QStringLiteral("site-root"));
    grants.sort();
    ASSERT_EQ(grants.size(), 3) << grants.join(u'\n').toStdString();
    EXPECT_TRUE(grants[0].startsWith(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON `cug`.* TO `sotrava_app`@`%`")))
        << grants[0].toStdString();
    EXPECT_TRUE(grants[1].startsWith(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON `sotrava`.* TO `sotrava_app`@`%`")))
        << grants[1].toStdString();
    EXPECT_TRUE(grants[2].startsWith(QStringLiteral("GRANT USAGE ON *.* TO `sotrava_app`@`%` IDENTIFIED BY PASSWORD")))
        << grants[2].toStdString();
    EXPECT_TRUE(grants[2].endsWith(QStringLiteral(" REQUIRE SSL"))) << "the account logs in over TLS only";

    // Each workstation's settings: that server and account, TLS against the site's
    // authority, readable by the owner (and the group named) alone.
    struct Want {
        int n;
        QString group;
        int mode;
    };
    for (const Want& w : {Want{1, ownGroup(), 0640}, Want{2, QString(), 0600}}) {
        SCOPED_TRACE(w.n);
        const QString f = workstationFile(w.n);
        const auto get = [&](const char* section, const char* key) {
            return Settings::GetIn(f, QString::fromLatin1(section), QString::fromLatin1(key));
        };
        EXPECT_EQ(get("ServerIp", "ServerIP"), kServerAddress);
        EXPECT_EQ(get("Database", "SharedUser"), kAppUser);
        EXPECT_EQ(get("Database", "SharedPassword"), appPassword);
        EXPECT_EQ(get("Database", "Port"), QString::number(port));
        EXPECT_EQ(get("Database", "Name"), QStringLiteral("sotrava"));
        EXPECT_EQ(get("Database", "Tls"), QStringLiteral("yes"));
        EXPECT_EQ(get("Database", "TlsCa"), caFile());
        EXPECT_EQ(get("Database", "Socket"), QString());
        EXPECT_EQ(get("Settings", "Group"), w.group);
        EXPECT_EQ(get("MacId", "MacId"), QStringLiteral("Linux"));
        EXPECT_EQ(get("Unit", "UnitCode"), kUnit);
        struct stat st{};
        ASSERT_EQ(::stat(QFile::encodeName(f).constData(), &st), 0);
        EXPECT_EQ(int(st.st_mode & 0777), w.mode);
    }
}

TEST_F(SharedServer, AJoinThatCannotWorkWritesNothing)
{
    struct Case {
        const char* what;
        QStringList more;
        QString password, said;
    };
    const Case cases[] = {
        {"a wrong password", {}, QStringLiteral("not-the-password"), QStringLiteral("Access denied for user 'sotrava_app'")},
        {"a unit the database does not hold", {QStringLiteral("--unit"), QStringLiteral("XYZ")}, appPassword,
         QStringLiteral("the unit \"XYZ\" is not in the database")},
        {"a group the machine does not have", {QStringLiteral("--group"), QStringLiteral("sotrava-no-such-group")},
         appPassword, QStringLiteral("there is no group \"sotrava-no-such-group\"")},
    };
    const QString settings = folder() + QStringLiteral("/ws7/Sotrava.conf");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ran r = join(settings, c.more, {QStringLiteral("SOTRAVA_DB_APP_PASSWORD=") + c.password});
        EXPECT_EQ(r.code, 1) << r.output.toStdString();
        EXPECT_TRUE(r.output.contains(QStringLiteral("nothing was written: ") + c.said)) << r.output.toStdString();
        EXPECT_FALSE(r.output.contains(c.password));
        EXPECT_FALSE(QFileInfo::exists(settings));
    }
    // In clear, the server takes no connection at all.
    const Ran plain = run(setupTool(), {QStringLiteral("--join"), QStringLiteral("--host"), kServerAddress,
                                        QStringLiteral("--port"), QString::number(port), QStringLiteral("--no-tls"),
                                        QStringLiteral("--app-user"), kAppUser, QStringLiteral("--settings"), settings},
                          {QStringLiteral("SOTRAVA_DB_APP_PASSWORD=") + appPassword});
    EXPECT_EQ(plain.code, 1) << plain.output.toStdString();
    EXPECT_FALSE(QFileInfo::exists(settings));
}

TEST_F(SharedServer, SetupRunAgainGivesTheAccountBackExactlyItsPrivilegesAndKeepsItsPassword)
{
    plat::ConnectionParams root;
    root.socket = folder() + QStringLiteral("/srv/mysqld.sock");
    root.user = QStringLiteral("root");
    const auto grants = [&root] {
        QStringList all;
        const plat::Db db = plat::Db::open(QStringLiteral("site-root"), root);
        for (const plat::Row& r : db.query(QStringLiteral("SHOW GRANTS FOR 'sotrava_app'@'%'"))) all << r.text(0);
        plat::Db::close(QStringLiteral("site-root"));
        all.sort();
        return all;
    };
    const QStringList before = grants();
    {
        const plat::Db db = plat::Db::open(QStringLiteral("site-root"), root);
        db.execRaw(QStringLiteral("GRANT DROP, ALTER ON `sotrava`.* TO 'sotrava_app'@'%'"));
        db.execRaw(QStringLiteral("GRANT FILE ON *.* TO 'sotrava_app'@'%'"));
    }
    plat::Db::close(QStringLiteral("site-root"));
    ASSERT_NE(grants(), before);
    // No password given (an empty one keeps the account's), the first administrator there.
    const Ran again = run(setupTool(),
                          {QStringLiteral("--host"), kServerAddress, QStringLiteral("--port"), QString::number(port),
                           QStringLiteral("--tls-ca"), caFile(), QStringLiteral("--admin-user"), QStringLiteral("siteadmin"),
                           QStringLiteral("--admin-password-file"), folder() + QStringLiteral("/admin.pw")},
                          {QStringLiteral("SOTRAVA_DB_APP_PASSWORD=")});
    ASSERT_EQ(again.code, 0) << again.output.toStdString();
    EXPECT_EQ(grants(), before);
    ASSERT_EQ(startWorkstation(2), kExitOk) << testenv::prompter().last().toStdString();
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
    EXPECT_EQ(get("Database", "LocalUser"), QStringLiteral("root"));
    EXPECT_EQ(get("MacId", "MacId"), QStringLiteral("Linux"));
    EXPECT_EQ(get("Unit", "UnitCode"), kUnit);
    EXPECT_EQ(get("Database", "Tls"), QString());
    EXPECT_EQ(QFileInfo(file).permissions() & 0x0077, 0);
    plat::ConnectionParams p = testenv::serverParams();
    p.database = database;
    {
        const plat::Db db = plat::Db::open(QStringLiteral("private"), p);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT user_name FROM userdetails WHERE user_id = 1")).toString(), kFirstAdmin);
        db.execRaw(QStringLiteral("DROP DATABASE `%1`").arg(database));
    }
    plat::Db::close(QStringLiteral("private"));
}

TEST_F(SharedServer, TwoWorkstationsLogInTakeAReceiptEachAndRunTheBillOverTls)
{
    const QString appSession = QStringLiteral("sotrava_app@%|TLS");
    ASSERT_EQ(startWorkstation(1), kExitOk) << testenv::prompter().last().toStdString();
    EXPECT_EQ(sessionOf(plat::Db::shared()), appSession);
    ASSERT_TRUE(logIn()) << testenv::prompter().last().toStdString();

    // The agent and its month, written through the workstations' account.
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
    EXPECT_EQ(sessionOf(plat::Db::shared()), appSession);
    ASSERT_TRUE(logIn()) << testenv::prompter().last().toStdString();
    takeReceipt(QStringLiteral("100"));
    EXPECT_EQ(receiptsTaken.size(), 2);
    EXPECT_NE(receiptsTaken.value(0), receiptsTaken.value(1));
    {
        const std::unique_ptr<plat::OwnConnection> second = common::openSecondConnection(
            ctx().ConnectionMode, ctx().ServerAddress, [](const QString& why) { ADD_FAILURE() << why.toStdString(); });
        ASSERT_TRUE(second);
        EXPECT_EQ(sessionOf(second->db()), appSession);
        const std::optional<plat::ConnectionParams> phones = masters::PhoneListConnection();
        ASSERT_TRUE(phones);
        plat::OwnConnection cug(*phones);
        EXPECT_EQ(sessionOf(cug.db()), appSession);
        EXPECT_EQ(cug.db().scalar(QStringLiteral("SELECT COUNT(*) FROM `master`")).toInt(), 0);
    }

    // January's bill from the second workstation: its rows go through the bulk writer,
    // on the same TLS connection.
    const common::BatchOutcome out =
        runtest::runBill(plat::Db::shared(), runtest::params(runtest::jan(1), runtest::jan(31), {}, kUnit),
                         billing::DailyBillRun{});
    EXPECT_TRUE(out.succeeded()) << out.endMessage().toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM circ_dlybilldetails WHERE bill_agent_code = 'A1' AND "
                                       "bill_ac_code = 'RCPT' AND unit_code = ?"),
                        {kUnit})
                  .toInt(),
              2);
    EXPECT_GT(db.scalar(QStringLiteral("SELECT COUNT(*) FROM circ_dlybilldetails WHERE unit_code = ?"), {kUnit}).toInt(), 2);
    EXPECT_EQ(sessionOf(plat::Db::shared()), appSession);
}

TEST_F(SharedServer, TheWorkstationsAccountChangesRowsAndNothingElse)
{
    ASSERT_EQ(startWorkstation(1), kExitOk) << testenv::prompter().last().toStdString();
    const plat::Db db = plat::Db::shared();
    const QString out = folder() + QStringLiteral("/srv/tmp/outfile.txt");
    const char* const refused[] = {
        "DROP TABLE circ_receipt",
        "GRANT SELECT ON `sotrava`.* TO 'sotrava_app'@'%'",
        "CREATE TABLE stray (a INT)",
        "ALTER TABLE circ_receipt ADD COLUMN stray INT",
        "TRUNCATE TABLE circ_receipt",
        "CREATE USER 'stray'@'%'",
        "SET GLOBAL max_connections = 10",
        "SELECT 1 INTO OUTFILE 'OUT'",
        "SELECT * FROM mysql.global_priv",
        "DROP DATABASE cug",
    };
    for (const char* sql : refused) {
        SCOPED_TRACE(sql);
        try {
            db.execRaw(QString::fromLatin1(sql).replace(QStringLiteral("'OUT'"), u'\'' + out + u'\''));
            ADD_FAILURE() << "the server ran it";
        } catch (const plat::DbError& e) {
            EXPECT_TRUE(e.serverText().contains(QLatin1String("denied"), Qt::CaseInsensitive)) << e.serverText().toStdString();
        }
    }
    EXPECT_FALSE(QFileInfo::exists(out));
    EXPECT_TRUE(db.scalar(QStringLiteral("SELECT LOAD_FILE('/etc/hostname')")).isNull()) << "no FILE privilege";
    // What the program does use: the named locks and the rows of both databases.
    EXPECT_TRUE(plat::namedlock::take(db, QStringLiteral("probe")));
    plat::namedlock::release(db, QStringLiteral("probe"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM cug.hr_unit")).toInt(), 0);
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
        EXPECT_EQ(StartUp(QStringLiteral("refused")), kExitConnectFailed);
        ASSERT_EQ(testenv::prompter().shown.size(), 1u);
        const QString shown = testenv::prompter().last();
        EXPECT_TRUE(shown.startsWith(QStringLiteral("The database server %1 (port %2)").arg(c.address).arg(port)))
            << shown.toStdString();
        EXPECT_TRUE(shown.contains(c.shown)) << shown.toStdString();
        EXPECT_FALSE(shown.contains(appPassword));
        EXPECT_EQ(testenv::prompter().shown[0].icon, plat::Icon::Critical);
        // A second connection by the same settings fares no better.
        QString told;
        EXPECT_FALSE(common::openSecondConnection(QStringLiteral("Linux"), c.address,
                                                  [&told](const QString& why) { told = why; }));
        EXPECT_TRUE(told.startsWith(QStringLiteral("The database server"))) << told.toStdString();
    }
}

TEST_F(SharedServer, AJoinedSettingsFileOthersMayReadKeepsTheProgramFromStarting)
{
    const QString settings = folder() + QStringLiteral("/ws8/Sotrava.conf");
    QDir().mkpath(QFileInfo(settings).absolutePath());
    QFile::remove(settings);
    ASSERT_TRUE(QFile::copy(workstationFile(2), settings));
    ASSERT_EQ(::chmod(QFile::encodeName(settings).constData(), 0644), 0);
    Settings::useFiles(folder() + QStringLiteral("/ws8/user.conf"), settings);
    EXPECT_EQ(StartUp(QStringLiteral("exposed")), kExitUnsafeSettings);
    ASSERT_EQ(testenv::prompter().shown.size(), 1u);
    EXPECT_TRUE(testenv::prompter().last().startsWith(QStringLiteral("The settings file %1 holds a database password").arg(settings)))
        << testenv::prompter().last().toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder() + QStringLiteral("/ws8/user.conf"))) << "start-up wrote before it refused";
    EXPECT_FALSE(QSqlDatabase::contains(QStringLiteral("exposed")));
}

} // namespace
