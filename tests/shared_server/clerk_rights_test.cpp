// What a clerk (and an administrator) may change on the shared server outside the
// program, with the server's own client over TLS and their own password: only what the
// screens open to them write (common/write_grants.h). Neither the released version nor
// whether a unit works with the program, which would keep every workstation from
// starting or everyone from logging in; nor what only an Administration screen writes.
// A site of its own: a throw-away server taking TLS alone, prepared by sotrava-setup,
// one workstation joined to it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "app/frmlogin.h"
#include "app/startup.h"
#include "common/context.h"
#include "common/dbsettings.h"
#include "common/write_grants.h"
#include "platform/settings.h"
#include "tests/shared_server/site_tools.h"
#include "tests/support/test_env.h"
#include "users/accounts.h"
#include "users/frmUserDetails.h"

namespace {
using namespace mdlSotrava;
using sitetest::Ran;
using sitetest::run;

const QString kUnit = QStringLiteral("HQO");
const QString kAddress = QStringLiteral("127.0.0.1");
const QString kAdmin = QStringLiteral("admin");
const QString kClerk = QStringLiteral("desk clerk");

QString folder() { return testenv::tempFolder() + QStringLiteral("/clerk-rights"); }
QString setupTool() { return QCoreApplication::applicationDirPath() + QStringLiteral("/../tools/sotrava-setup"); }
QString serverScript() { return QStringLiteral(SOTRAVA_SOURCE_DIR "/scripts/db-server"); }

class ClerkRights : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        QDir(folder()).removeRecursively();
        QDir().mkpath(folder());
        siteAdminPassword = sitetest::randomPassword();
        adminPassword = sitetest::randomPassword();
        clerkPassword = sitetest::randomPassword();
        {
            QFile f(folder() + QStringLiteral("/admin.pw"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(siteAdminPassword.toUtf8() + '\n');
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
        const Ran cert = run(setupTool(), {QStringLiteral("--make-certificate"), folder() + QStringLiteral("/certs"),
                                           QStringLiteral("--server-name"), kAddress});
        ASSERT_EQ(cert.code, 0) << cert.output.toStdString();
        const Ran started = run(QStringLiteral("bash"), {serverScript(), QStringLiteral("start-tls"),
                                                          folder() + QStringLiteral("/srv"), folder() + QStringLiteral("/certs")});
        ASSERT_EQ(started.code, 0) << started.output.toStdString();
        port = started.output.trimmed().toInt();
        ASSERT_GT(port, 0) << started.output.toStdString();
        asRoot([](const plat::Db& db) {
            db.execRaw(QStringLiteral("CREATE USER 'siteadmin'@'127.0.0.1' IDENTIFIED BY '%1' REQUIRE SSL")
                           .arg(siteAdminPassword));
            for (const char* name : {"sotrava", "cug"})
                db.execRaw(QStringLiteral("GRANT ALL PRIVILEGES ON `%1`.* TO 'siteadmin'@'127.0.0.1' WITH GRANT OPTION")
                               .arg(QLatin1String(name)));
            db.execRaw(QStringLiteral("GRANT CREATE USER ON *.* TO 'siteadmin'@'127.0.0.1'"));
        });
        const Ran prepared = setup({QStringLiteral("SOTRAVA_ADMIN_USER=") + kAdmin,
                                    QStringLiteral("SOTRAVA_ADMIN_PASSWORD=") + adminPassword});
        ASSERT_EQ(prepared.code, 0) << prepared.output.toStdString();
        const Ran joined = run(setupTool(), {QStringLiteral("--join"), QStringLiteral("--host"), kAddress,
                                             QStringLiteral("--port"), QString::number(port), QStringLiteral("--tls-ca"),
                                             caFile(), QStringLiteral("--unit"), kUnit, QStringLiteral("--settings"),
                                             folder() + QStringLiteral("/ws/Sotrava.conf")});
        ASSERT_EQ(joined.code, 0) << joined.output.toStdString();
    }
    static void TearDownTestSuite()
    {
        plat::Db::close(QString::fromLatin1(plat::Db::kSharedName));
        common::signIn({}, {});
        run(QStringLiteral("bash"), {serverScript(), QStringLiteral("stop"), folder() + QStringLiteral("/srv")});
        plat::Settings::useFiles(testenv::tempFolder() + QStringLiteral("/user/Sotrava.conf"),
                                 testenv::tempFolder() + QStringLiteral("/system/Sotrava.conf"));
        ctx() = LoginContext();
    }
    void SetUp() override
    {
        if (port <= 0) GTEST_SKIP() << "the shared server did not start";
        testenv::prompter().clear();
        ctx() = LoginContext();
    }
    void TearDown() override { testenv::prompter().clear(); }

    static QString caFile() { return folder() + QStringLiteral("/certs/ca.pem"); }
    static void asRoot(const std::function<void(const plat::Db&)>& work)
    {
        {
            plat::ConnectionParams p;
            p.socket = folder() + QStringLiteral("/srv/mysqld.sock");
            p.user = QStringLiteral("root");
            work(plat::Db::open(QStringLiteral("clerk-rights-root"), p));
        }
        plat::Db::close(QStringLiteral("clerk-rights-root"));
    }
    static Ran setup(const QStringList& env = {})
    {
        return run(setupTool(),
                   {QStringLiteral("--host"), kAddress, QStringLiteral("--port"), QString::number(port),
                    QStringLiteral("--tls-ca"), caFile(), QStringLiteral("--admin-user"), QStringLiteral("siteadmin"),
                    QStringLiteral("--admin-password-file"), folder() + QStringLiteral("/admin.pw")},
                   env);
    }
    /// The server's own client over TLS as a user's account (the password in the
    /// environment), running `sql` in the program's database.
    static Ran client(const QString& user, const QString& pw, const QString& sql)
    {
        return run(QStringLiteral("mariadb"),
                   {QStringLiteral("--no-defaults"), QStringLiteral("-h"), kAddress, QStringLiteral("-P"),
                    QString::number(port), QStringLiteral("--ssl-ca=") + caFile(),
                    QStringLiteral("--ssl-verify-server-cert"), QStringLiteral("-u"),
                    common::accounts::accountName(QStringLiteral("sotrava"), user), QStringLiteral("-D"),
                    QStringLiteral("sotrava"), QStringLiteral("-N"), QStringLiteral("-B"), QStringLiteral("-e"), sql},
                   {QStringLiteral("MYSQL_PWD=") + pw});
    }
    /// The program started on the workstation and a user's login in its window.
    static bool logIn(const QString& name, const QString& pw)
    {
        plat::Settings::useFiles(folder() + QStringLiteral("/ws/user.conf"), folder() + QStringLiteral("/ws/Sotrava.conf"));
        ctx() = LoginContext();
        if (StartUp(QString::fromLatin1(plat::Db::kSharedName)) != kExitOk) {
            ADD_FAILURE() << "the workstation did not start: " << testenv::prompter().last().toStdString();
            return false;
        }
        frmLogin w;
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.showProductList = [] {};
        w.showMainWindow = [] {};
        w.endProgram = [] {};
        w.TxtUserName->setText(name);
        w.TxtPassword->setText(pw);
        return w.CmOk_Click();
    }

    static inline int port = 0;
    static inline QString siteAdminPassword, adminPassword, clerkPassword;
};

TEST_F(ClerkRights, NoStatementOfAClerkOrAnAdministratorKeepsAnyoneFromStartingOrLoggingIn)
{
    // The administrator makes the clerk with the users screen; the clerk's unit comes
    // from outside, as units do.
    ASSERT_TRUE(logIn(kAdmin, adminPassword)) << testenv::prompter().last().toStdString();
    const QString group =
        plat::Db::shared().scalar(QStringLiteral("SELECT user_group_code FROM userdetails WHERE user_id = 1")).toString();
    {
        frmUserDetails s;
        s.CmNew_Click();
        s.Group->take(PickedRow{{group, QStringLiteral("Administrators")}});
        s.TxUserName->setText(kClerk);
        s.TxPwd->setText(clerkPassword);
        s.CmNew_Click();
        ASSERT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    }
    const int clerkId =
        plat::Db::shared().scalar(QStringLiteral("SELECT user_id FROM userdetails WHERE user_name = ?"), {kClerk}).toInt();
    ASSERT_GT(clerkId, 1);
    asRoot([&](const plat::Db& db) {
        db.exec(QStringLiteral("INSERT INTO sotrava.unitaccess (user_id, unit_code) VALUES (?, ?)"), {clerkId, kUnit});
    });
    ASSERT_TRUE(logIn(kClerk, clerkPassword)) << testenv::prompter().last().toStdString();

    // What no screen writes: the released version, whether a unit works with the
    // program, its priority; a unit given up. What only an Administration screen
    // writes: the users, their groups, the receipts' second numbers.
    const char* const byNoScreen[] = {
        "UPDATE unitmaster SET unit_app_circ = 1",
        "UPDATE versionmaster SET version_code = 'V0'",
        "INSERT INTO versionmaster (pack_code, version_code) VALUES ('x', 'V0')",
        "DELETE FROM versionmaster",
        "UPDATE unitmaster SET unit_priority = 9",
        "INSERT INTO unitmaster (unit_code, unit_name, unit_app_circ) VALUES ('ZZZ', 'Stray', 1)",
        "DELETE FROM unitmaster",
    };
    const char* const byAdministrationOnly[] = {
        "UPDATE usergroups SET user_group_name = 'Mine'",
        "UPDATE userdetails SET user_login_circ = 0 WHERE user_id = 1",
        "UPDATE circ_receipt SET x_rec_no = 'X1'",
    };
    const char* const byNoAdministrationScreen[] = {
        "UPDATE userdetails SET user_admin = 1",
        "INSERT INTO unitaccess (user_id, unit_code) VALUES (1, 'BRN')",
        "UPDATE userdetails SET user_password = 'x' WHERE user_id = 1",
    };
    const auto refused = [](const QString& who, const QString& pw, const char* sql) {
        SCOPED_TRACE(who.toStdString() + ": " + sql);
        const Ran r = client(who, pw, QString::fromLatin1(sql));
        EXPECT_NE(r.code, 0) << "the server ran it";
        EXPECT_TRUE(r.output.contains(QLatin1String("denied"), Qt::CaseInsensitive)) << r.output.toStdString();
    };
    for (const char* sql : byNoScreen) {
        refused(kClerk, clerkPassword, sql);
        refused(kAdmin, adminPassword, sql);
    }
    for (const char* sql : byAdministrationOnly) refused(kClerk, clerkPassword, sql);
    for (const char* sql : byNoAdministrationScreen) refused(kAdmin, adminPassword, sql);

    // What the screens do write stays open to the raw client too: the unit's name (Unit
    // Master), a user's group (User Details) for an administrator.
    const Ran unitName = client(kClerk, clerkPassword,
                                QStringLiteral("START TRANSACTION; UPDATE unitmaster SET unit_name = 'Renamed' WHERE "
                                               "unit_code = 'HQO'; SELECT unit_name FROM unitmaster WHERE unit_code = "
                                               "'HQO'; ROLLBACK"));
    EXPECT_EQ(unitName.code, 0) << unitName.output.toStdString();
    EXPECT_EQ(unitName.output, QStringLiteral("Renamed\n"));
    const Ran groupOf = client(kAdmin, adminPassword,
                               QStringLiteral("START TRANSACTION; UPDATE userdetails SET user_group_code = user_group_code "
                                              "WHERE user_id = 1; ROLLBACK"));
    EXPECT_EQ(groupOf.code, 0) << groupOf.output.toStdString();

    // Every login still works, and every start gets past the version check.
    EXPECT_TRUE(logIn(kAdmin, adminPassword)) << testenv::prompter().last().toStdString();
    EXPECT_TRUE(logIn(kClerk, clerkPassword)) << testenv::prompter().last().toStdString();
}

// Setup grants what the declarations add up to on every run: a privilege given by hand
// is taken away again, and a table no screen declares is only read.
TEST_F(ClerkRights, SetupRunAgainTakesAwayWhatNoScreenDeclares)
{
    asRoot([](const plat::Db& db) {
        db.execRaw(QStringLiteral("GRANT UPDATE ON `sotrava`.`versionmaster` TO `sotrava_user`"));
        db.execRaw(QStringLiteral("GRANT UPDATE (unit_app_circ) ON `sotrava`.`unitmaster` TO `sotrava_admin`"));
        db.execRaw(QStringLiteral("CREATE TABLE sotrava.newer_rows (k INT PRIMARY KEY)"));
    });
    const Ran again = setup();
    ASSERT_EQ(again.code, 0) << again.output.toStdString();
    // Each role's own grants (a role's list shows those of the roles it holds too).
    QStringList grants;
    asRoot([&](const plat::Db& db) {
        for (const char* role : {"sotrava_user", "sotrava_admin"})
            for (const plat::Row& r : db.query(QStringLiteral("SHOW GRANTS FOR `%1`").arg(QLatin1String(role))))
                if (r.text(0).endsWith(QStringLiteral(" TO `%1`").arg(QLatin1String(role)))) grants << r.text(0);
        db.execRaw(QStringLiteral("DROP TABLE sotrava.newer_rows"));
    });
    const auto on = [&](const QString& table) {
        QStringList out;
        for (const QString& g : grants)
            if (g.contains(QStringLiteral("`sotrava`.`%1`").arg(table))) out << g;
        return out;
    };
    EXPECT_EQ(on(QStringLiteral("versionmaster")),
              QStringList{QStringLiteral("GRANT SELECT ON `sotrava`.`versionmaster` TO `sotrava_user`")});
    EXPECT_EQ(on(QStringLiteral("newer_rows")),
              QStringList{QStringLiteral("GRANT SELECT ON `sotrava`.`newer_rows` TO `sotrava_user`")});
    // Units: a new unit's code and name, and a name changed (the server lists the columns
    // in an order of its own).
    const QStringList units = on(QStringLiteral("unitmaster"));
    ASSERT_EQ(units.size(), 1) << grants.join(u'\n').toStdString();
    EXPECT_TRUE(units[0].startsWith(QStringLiteral("GRANT SELECT, INSERT (`"))) << units[0].toStdString();
    EXPECT_TRUE(units[0].contains(QStringLiteral("), UPDATE (`"))) << units[0].toStdString();
    EXPECT_TRUE(units[0].endsWith(QStringLiteral(") ON `sotrava`.`unitmaster` TO `sotrava_user`"))) << units[0].toStdString();
    for (const char* column : {"unit_app_circ", "unit_priority"})
        EXPECT_FALSE(units[0].contains(QLatin1String(column))) << units[0].toStdString();
}

} // namespace
