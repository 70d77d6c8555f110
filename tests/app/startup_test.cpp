// Start-up: which database account the server setting selects, TLS for every
// connection, the settings files that hold a password, the released-version check, the
// start-up unit, the failure path, and the splash window's timer.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/frmsplash.h"
#include "app/startup.h"
#include "common/dbsettings.h"
#include "platform/settings.h"
#include "tests/app/app_fixture.h"

namespace {
using namespace mdlSotrava;
using plat::Settings;

// The connection name given to each StartUp call here. A plat::Db made from the same name lets a
// test ask whether start-up left a connection open, and TearDown closes it by that name.
const QString kConn = QStringLiteral("startup-test");

// SetUp writes settings with which StartUp succeeds, so a test changes just the one value it is
// about. The opener records the parameters StartUp chose and then connects to the test database
// instead, so a case may name a server that does not exist. Several tests call StartUp more than
// once; the settings, ctx(), chosen and the prompter carry over from call to call, so a loop
// resets whatever its checks depend on.
class StartUpTest : public apptest::AppTest {
protected:
    // The base runs first, so the values written afterwards are the ones a test starts with. The
    // context is emptied and the version code blanked: what a test later finds in either was put
    // there by StartUp.
    void SetUp() override
    {
        AppTest::SetUp();
        ctx() = LoginContext();
        set("ServerIp", "ServerIP", "127.0.0.1");
        setAccounts();
        set("Database", "Socket", "/run/sotrava/db.sock");
        set("Unit", "UnitCode", "HQO");
        set("Version", "VersionCode", "");
    }
    /// The two accounts of the settings, each with its password.
    static void setAccounts()
    {
        set("Database", "LocalUser", "local-user");
        set("Database", "LocalPassword", "local-secret");
        set("Database", "SharedUser", "shared-user");
        set("Database", "SharedPassword", "shared-secret");
    }
    // Undoes SetUp in reverse: the named connection is closed and the settings blanked while the
    // base fixture is still up, and the base goes down last.
    void TearDown() override
    {
        plat::Db::close(kConn);
        for (const char* k : {"LocalUser", "LocalPassword", "SharedUser", "SharedPassword", "Socket"})
            set("Database", k, "");
        set("ServerIp", "ServerIP", "");
        set("Unit", "UnitCode", "");
        AppTest::TearDown();
    }
    static void set(const char* section, const char* key, const char* value)
    {
        Settings::Set(QString::fromLatin1(section), QString::fromLatin1(key), QString::fromLatin1(value));
    }
    // Records the parameters start-up chose, then opens this program's test database.
    ConnectionOpener recordingOpener()
    {
        // The lambda holds `this`, so it must not outlive the fixture. The parameters are recorded
        // before the open, so chosen is filled even if opening the test database throws.
        return [this](const QString& name, const plat::ConnectionParams& p) {
            chosen = p;
            plat::ConnectionParams test = testenv::serverParams();
            test.database = testenv::databaseName();
            return plat::Db::open(name, test);
        };
    }
    // Stays default-constructed as long as the opener is not called, which is how tests prove that
    // start-up did not connect. It keeps the last call's values, so a loop that relies on this
    // must reset it for each case.
    plat::ConnectionParams chosen;
};

TEST_F(StartUpTest, ServerAddressChoosesTheAccount)
{
    struct Case {
        QString server;
        QString user, password, host, socket;
    };
    const Case cases[] = {
        {QStringLiteral("127.0.0.1"), QStringLiteral("local-user"), QStringLiteral("local-secret"),
         QStringLiteral("127.0.0.1"), QStringLiteral("/run/sotrava/db.sock")},
        {QStringLiteral("db.example"), QStringLiteral("shared-user"), QStringLiteral("shared-secret"),
         QStringLiteral("db.example"), QString()},
        {QStringLiteral(" 127.0.0.1"), QStringLiteral("shared-user"), QStringLiteral("shared-secret"),
         QStringLiteral(" 127.0.0.1"), QString()},
        {QStringLiteral("127.0.0.1 "), QStringLiteral("shared-user"), QStringLiteral("shared-secret"),
         QStringLiteral("127.0.0.1 "), QString()},
        {QString(), QStringLiteral("shared-user"), QStringLiteral("shared-secret"), QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.server.toStdString());
        Settings::Set(QStringLiteral("ServerIp"), QStringLiteral("ServerIP"), c.server);
        // Stops the test on failure, because chosen could otherwise still hold the previous case's
        // parameters and the checks that follow would compare those.
        ASSERT_EQ(StartUp(kConn, recordingOpener()), kExitOk);
        EXPECT_EQ(chosen.user, c.user);
        EXPECT_EQ(chosen.password, c.password);
        EXPECT_EQ(chosen.host, c.host);
        EXPECT_EQ(chosen.socket, c.socket);
        // Database name, port and timeout are the same in each case: they do not depend on which
        // account was selected.
        EXPECT_EQ(chosen.database, QStringLiteral("sotrava"));
        EXPECT_EQ(chosen.port, 3306);
        EXPECT_EQ(chosen.connectTimeoutSec, 120);
        // The address is kept as it was set, spaces included, and so is the host above.
        EXPECT_EQ(ctx().ServerAddress, c.server);
    }
    EXPECT_TRUE(testenv::prompter().shown.empty());
}

// Settings that name no account of their own (or only the pre-login account of an
// earlier version): each user logs in as their own account, and start-up connects
// nowhere; the login runs the version check and the unit's look-up.
TEST_F(StartUpTest, SettingsThatNameNoAccountStartWithoutAConnection)
{
    struct Case {
        const char* server;
        const char* key;
        const char* user;
    };
    // An empty user and "sotrava_login" must behave alike, for the local and for the shared
    // account.
    const Case cases[] = {
        {"127.0.0.1", "LocalUser", ""},
        {"127.0.0.1", "LocalUser", "sotrava_login"},
        {"db.example", "SharedUser", ""},
        {"db.example", "SharedUser", "sotrava_login"},
    };
    // Each case blanks one account only. The first letter of the key finds the password that
    // belongs to it: "LocalUser" clears LocalPassword, "SharedUser" clears SharedPassword.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.server) + " " + c.user);
        set("ServerIp", "ServerIP", c.server);
        set("Database", c.key, c.user);
        set("Database", c.key[0] == 'L' ? "LocalPassword" : "SharedPassword", "");
        // Context, recorded parameters and messages are cleared together, so that a flag, host or
        // text left by the previous case cannot satisfy the checks.
        ctx() = LoginContext();
        chosen = plat::ConnectionParams();
        testenv::prompter().clear();
        ASSERT_EQ(StartUp(kConn, recordingOpener()), kExitOk) << testenv::prompter().last().toStdString();
        EXPECT_TRUE(ctx().ServerChecksPasswords);
        // An empty host means the opener was never called; the settings do hold an address, which
        // would have been recorded.
        EXPECT_EQ(chosen.host, QString()) << "start-up connected";
        EXPECT_FALSE(plat::Db(kConn).isOpen());
        EXPECT_TRUE(testenv::prompter().shown.empty());
        // The unit is set to HQO, yet the context stays without one: looking it up needs a
        // connection, which comes with the login.
        EXPECT_TRUE(ctx().CurrentUnitCode.isEmpty());
        // The workstation's unit must be set all the same.
        set("Unit", "UnitCode", " ");
        // A unit of one space counts as not set and is refused even though no connection is tried.
        // The prompter was empty just before, so exactly one message is expected.
        EXPECT_EQ(StartUp(kConn, recordingOpener()), kExitConnectFailed);
        EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{kConnectFailed});
        set("Unit", "UnitCode", "HQO");
        // Puts both accounts back, as the next case may blank the other one.
        setAccounts();
    }
    // An account of the settings with its password: the program checks the passwords.
    set("ServerIp", "ServerIP", "127.0.0.1");
    // The context is not reset here, so a flag still true from the last case has to be turned off
    // by StartUp itself.
    ASSERT_EQ(StartUp(kConn, recordingOpener()), kExitOk);
    EXPECT_FALSE(ctx().ServerChecksPasswords);
    EXPECT_EQ(chosen.user, QStringLiteral("local-user"));
}

TEST_F(StartUpTest, StartUpSetsTheContext)
{
    // The setting MacId is what ends up in the context as ConnectionMode.
    Settings::Set(QStringLiteral("MacId"), QStringLiteral("MacId"), QStringLiteral("LinuxLan"));
    ASSERT_EQ(StartUp(kConn, recordingOpener()), kExitOk);
    // Can be cleared before the checks because the context holds its own copy by now. TearDown
    // does not clear this key.
    Settings::Set(QStringLiteral("MacId"), QStringLiteral("MacId"), QString());
    EXPECT_EQ(ctx().AppVersionCode, QStringLiteral("V11"));
    EXPECT_EQ(ctx().ConnectionMode, QStringLiteral("LinuxLan"));
    EXPECT_EQ(ctx().CurrentUnitCode, QStringLiteral("HQO"));
    // The settings give only the code HQO, so the name has to come from the unit look-up.
    EXPECT_EQ(ctx().CurrentUnitName, QStringLiteral("Head Office"));
    // SetUp left this setting blank, so StartUp wrote it.
    EXPECT_EQ(Settings::Get(QStringLiteral("Version"), QStringLiteral("VersionCode")), QStringLiteral("V11"));
}

// Only a stored version that differs stops the program. A missing row or a NULL version lets it
// start, while "v11" and "V11 " are refused: neither case nor trailing spaces are forgiven.
TEST_F(StartUpTest, VersionCheck)
{
    Settings::Set(QStringLiteral("Version"), QStringLiteral("UpdateAddress"), QStringLiteral("https://updates.example/"));
    struct Case {
        // An empty optional inserts no row, whereas an empty QString with nullVersion set inserts
        // a row whose version is NULL.
        std::optional<QString> row; // nullopt: no row for "circ"
        bool nullVersion;
        int exitCode;
    };
    const Case cases[] = {
        {std::nullopt, false, kExitOk},
        {QStringLiteral("V11"), false, kExitOk},
        {QString(), true, kExitOk},
        {QStringLiteral("v11"), false, kExitVersionMismatch},
        {QStringLiteral("V11 "), false, kExitVersionMismatch},
        {QStringLiteral("V12"), false, kExitVersionMismatch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.value_or(QStringLiteral("<no row>")).toStdString());
        db().exec(QStringLiteral("DELETE FROM versionmaster"));
        // This row holds V1, which would be a mismatch, so the cases that pass also prove that the
        // check looks at "circ" alone.
        db().exec(QStringLiteral("INSERT INTO versionmaster (pack_code, version_code) VALUES ('other', 'V1')"));
        // A QVariant made from a metatype only is null and is bound as SQL NULL, not as an empty
        // string.
        if (c.row)
            db().exec(QStringLiteral("INSERT INTO versionmaster (pack_code, version_code) VALUES ('circ', ?)"),
                      {c.nullVersion ? QVariant(QMetaType(QMetaType::QString)) : QVariant(*c.row)});
        testenv::prompter().clear();
        EXPECT_EQ(StartUp(kConn, recordingOpener()), c.exitCode);
        if (c.exitCode == kExitVersionMismatch) {
            ASSERT_EQ(testenv::prompter().shown.size(), 1u);
            // The version named is the running one, V11, not the one in the table, so the text is
            // the same for each mismatch.
            EXPECT_EQ(testenv::prompter().last(),
                      QStringLiteral("You are Currently using  Version [V11].\n\nLatest Update is available at "
                                     "'https://updates.example/'."));
            EXPECT_EQ(testenv::prompter().shown[0].icon, plat::Icon::Information);
        } else {
            EXPECT_TRUE(testenv::prompter().shown.empty());
        }
    }
    Settings::Set(QStringLiteral("Version"), QStringLiteral("UpdateAddress"), QString());
}

TEST_F(StartUpTest, UnreachableServerEndsWithTheMessageAndKeepsTheVersionCode)
{
    // The local account over a socket nobody listens on: the real driver fails.
    Settings::Set(QStringLiteral("Database"), QStringLiteral("Socket"), testenv::tempFolder() + QStringLiteral("/none.sock"));
    EXPECT_EQ(StartUp(kConn), kExitConnectFailed);
    ASSERT_EQ(testenv::prompter().texts(), std::vector<QString>{kConnectFailed});
    EXPECT_EQ(testenv::prompter().shown[0].icon, plat::Icon::Information);
    EXPECT_EQ(testenv::prompter().shown[0].title, plat::applicationTitle());
    // The version code is stored although the connection failed, so writing it does not depend on
    // the database.
    EXPECT_EQ(Settings::Get(QStringLiteral("Version"), QStringLiteral("VersionCode")), QStringLiteral("V11"));
    EXPECT_FALSE(plat::Db(kConn).isOpen());
}

TEST_F(StartUpTest, RefusedConnectionTakesTheFailurePath)
{
    // Throws what a refused login would throw. StartUp has to catch it and show its general
    // message; the server's own text does not reach the user.
    const ConnectionOpener refusing = [](const QString&, const plat::ConnectionParams&) -> plat::Db {
        throw plat::DbError(QStringLiteral("Access denied for user 'shared-user'"));
    };
    EXPECT_EQ(StartUp(kConn, refusing), kExitConnectFailed);
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{kConnectFailed});
    EXPECT_EQ(Settings::Get(QStringLiteral("Version"), QStringLiteral("VersionCode")), QStringLiteral("V11"));
}

TEST_F(StartUpTest, AClientLibraryThatLosesDatesIsNamedAndTheProgramStops)
{
    // The read seam stands in for a library that loses every date it reads.
    plat::setValueReadHook([](const QVariant& v, bool) {
        // Turns each date read into an invalid one and passes values of other types through
        // unchanged.
        return v.metaType().id() == QMetaType::QDate ? QVariant(QDate()) : v;
    });
    // The result is kept in a variable so that the hook is taken out before the first check. An
    // ASSERT that fails returns from the test at once and would leave the hook in place for later
    // tests.
    const int rc = StartUp(kConn, recordingOpener());
    plat::setValueReadHook({});
    // The exit code is that of a failed connection; only the message and its critical icon tell
    // the two apart.
    EXPECT_EQ(rc, kExitConnectFailed);
    ASSERT_EQ(testenv::prompter().shown.size(), 1u);
    const QString text = testenv::prompter().shown[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("The database client library ") + plat::Db::clientLibrary()))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Update the package libmariadb3"))) << text.toStdString();
    EXPECT_EQ(testenv::prompter().shown[0].icon, plat::Icon::Critical);
    // The opener returns a working connection, so start-up must not leave it open when it stops.
    EXPECT_FALSE(plat::Db(kConn).isOpen());
}

TEST_F(StartUpTest, TlsSettingsReachTheFirstAndEverySecondConnection)
{
    set("Database", "Tls", "yes");
    set("Database", "TlsCa", "/etc/sotrava/ca.pem");
    set("Database", "LanServerAddress", "10.0.0.9");
    set("ServerIp", "ServerIP", "db.example");
    ASSERT_EQ(StartUp(kConn, recordingOpener()), kExitOk);
    EXPECT_TRUE(chosen.tls);
    EXPECT_EQ(chosen.tlsCa, QStringLiteral("/etc/sotrava/ca.pem"));
    // The second connection's parameters are built from the settings by another function, not
    // copied from chosen, so TLS and the CA file are checked again for both modes.
    for (const char* mode : {"Linux", "LinuxLan"}) {
        SCOPED_TRACE(mode);
        const std::optional<plat::ConnectionParams> second =
            common::secondConnectionFor(QString::fromLatin1(mode), QStringLiteral("db.example"));
        ASSERT_TRUE(second);
        EXPECT_TRUE(second->tls);
        EXPECT_EQ(second->tlsCa, QStringLiteral("/etc/sotrava/ca.pem"));
    }
    // TearDown does not know these keys, so they are blanked here.
    for (const char* k : {"Tls", "TlsCa", "LanServerAddress"}) set("Database", k, "");

    // Every value but a plain "no" asks for TLS: a slip of the pen never goes in clear.
    const std::pair<const char*, bool> values[] = {{"", false},     {"0", false},    {"no", false},  {" NO ", false},
                                                   {"false", false}, {"Off", false},  {"yes", true},  {"1", true},
                                                   {"true", true},   {"on", true},    {"yse", true},  {"required", true}};
    // Spaces around the value and its case do not matter: " NO " and "Off" mean no. A misspelt
    // "yse" is not among the refusals and therefore asks for TLS.
    for (const auto& [value, asked] : values) EXPECT_EQ(common::tlsAsked(QString::fromLatin1(value)), asked) << value;
}

// A settings file that holds a database password is its owner's, and the group's that
// it names in Settings/Group: start-up reads nothing and connects nowhere while anyone
// else may read it.
TEST_F(StartUpTest, ASettingsFileWithAPasswordThatOthersMayReadStopsStartUp)
{
    // A file created by this process normally gets its effective group, so this is the group name
    // the refusals should show.
    const group* g = getgrgid(getegid());
    ASSERT_TRUE(g);
    const QString own = QString::fromLocal8Bit(g->gr_name);
    const QString file = testenv::tempFolder() + QStringLiteral("/installation/Sotrava.conf");
    const QString userFile = Settings::userFile();
    struct Case {
        const char* what;
        QString content;
        int mode;
        QString refusal;  ///< how the refusal starts; "" when start-up goes on
    };
    const QString password = QStringLiteral("[Database]\nSharedUser=circ\nSharedPassword=secret\n");
    const QString held = QStringLiteral("The settings file %1 holds a database password, and ").arg(file);
    // The last octal digit is for everyone else, the middle one for the group. 0644 lets others
    // read, 0602 lets them only write, hence "change" in that message, and 0640 opens the file to
    // its group, which is accepted only if Settings/Group names that group. Without a password, or
    // with an empty one, 0644 is accepted.
    const Case cases[] = {
        {"everyone reads", password, 0644, held + QStringLiteral("every user of this computer can read it (its mode is 0644).")},
        {"everyone writes", password, 0602, held + QStringLiteral("every user of this computer can change it (its mode is 0602).")},
        {"a group the file does not name", password, 0640,
         held + QStringLiteral("the members of the group \"%1\" can read it, while the file names no group").arg(own)},
        {"a group other than the one named", password + QStringLiteral("[Settings]\nGroup=sotrava-other\n"), 0640,
         held + QStringLiteral("the members of the group \"%1\" can read it, while the file names the group \"sotrava-other\"").arg(own)},
        {"the group named", password + QStringLiteral("[Settings]\nGroup=%1\n").arg(own), 0640, QString()},
        {"the owner alone", password, 0600, QString()},
        {"no password", QStringLiteral("[Database]\nSharedUser=circ\n"), 0644, QString()},
        {"an empty password", QStringLiteral("[Database]\nLocalPassword=\n"), 0644, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.content.toUtf8());
        f.close();
        // The mode is set explicitly because a new file's mode depends on the umask, and
        // truncating an existing file keeps the mode of the previous case.
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), mode_t(c.mode)), 0);
        // Switched to only after content and mode are in place, so that Settings works with this
        // case's file.
        Settings::useFiles(userFile, file);
        set("Version", "VersionCode", "");
        chosen = plat::ConnectionParams();
        testenv::prompter().clear();
        const int rc = StartUp(kConn, recordingOpener());
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(rc, kExitOk);
            EXPECT_TRUE(testenv::prompter().shown.empty());
            continue;
        }
        EXPECT_EQ(rc, kExitUnsafeSettings);
        ASSERT_EQ(testenv::prompter().shown.size(), 1u);
        EXPECT_TRUE(testenv::prompter().last().startsWith(c.refusal)) << testenv::prompter().last().toStdString();
        EXPECT_TRUE(testenv::prompter().last().contains(file));
        EXPECT_EQ(testenv::prompter().shown[0].icon, plat::Icon::Critical);
        EXPECT_EQ(chosen.user, QString()) << "start-up connected before it refused";
        // The version code was blanked before the call and is still blank: this refusal comes
        // before StartUp writes it, unlike a failed connection, which leaves V11 behind.
        EXPECT_EQ(Settings::Get(QStringLiteral("Version"), QStringLiteral("VersionCode")), QString());
    }
    // An installation file this user may not read: the workstation does not know its
    // server, and says why (root reads every file, so only others can see it).
    if (geteuid() != 0) {
        // The file still has the last case's content, an empty password, so the refusal can only
        // be about reading it.
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0), 0);
        testenv::prompter().clear();
        EXPECT_EQ(StartUp(kConn, recordingOpener()), kExitUnsafeSettings);
        EXPECT_TRUE(testenv::prompter().last().startsWith(QStringLiteral("The settings file %1 cannot be read").arg(file)))
            << testenv::prompter().last().toStdString();
    }
    QFile::remove(file);

    // The user's own file, which holds the passwords here.
    ASSERT_EQ(::chmod(QFile::encodeName(userFile).constData(), 0644), 0);
    // The fixture's accounts are in the user's file, which is now readable by everyone. With the
    // installation file removed, the refusal must name this one.
    testenv::prompter().clear();
    EXPECT_EQ(StartUp(kConn, recordingOpener()), kExitUnsafeSettings);
    EXPECT_TRUE(testenv::prompter().last().startsWith(QStringLiteral("The settings file %1 holds").arg(userFile)));
    ::chmod(QFile::encodeName(userFile).constData(), 0600);
    // Leads the settings away from the removed file before TearDown writes to them.
    Settings::useFiles(userFile, testenv::tempFolder() + QStringLiteral("/system/Sotrava.conf"));
}

// The settings name the server the users' passwords go to: a file (or its folder) that
// anyone but its owner and the owner's own group may change stops start-up, password or none.
TEST_F(StartUpTest, ASettingsFileOthersMayChangeStopsStartUp)
{
    const QString folder = testenv::tempFolder() + QStringLiteral("/changeable");
    const QString file = folder + QStringLiteral("/Sotrava.conf");
    const QString userFile = Settings::userFile();
    // A group of this computer that is not the owner's own (only root may give a file one).
    const group* other = geteuid() == 0 ? getgrnam("daemon") : nullptr;
    struct Case {
        const char* what;
        int fileMode, folderMode;
        bool otherGroup;
        QString refusal;  ///< how the refusal starts; "" when start-up goes on
    };
    const QString named = QStringLiteral("The settings file %1 names the database server the users' passwords go to, and ")
                              .arg(file);
    // Write permission is what counts here: 0644 is accepted, 0646 is not. A folder with mode 0777
    // is refused because whoever may write it can replace the file; with the sticky bit, 01777,
    // only the owner of an entry or of the folder (or root) can remove or rename it, so that case
    // starts.
    const Case cases[] = {
        {"everyone may change it", 0646, 0755, false,
         named + QStringLiteral("every user of this computer can change it (mode 0646).")},
        {"everyone may change its folder", 0644, 0777, false,
         named + QStringLiteral("every user of this computer can change the folder it lies in, %1, (mode 0777).").arg(folder)},
        {"a group other than the owner's may change it", 0664, 0755, true,
         named + QStringLiteral("the members of the group \"daemon\" can change it (mode 0664).")},
        {"the owner's own group may change it", 0664, 0755, false, QString()},
        {"a sticky folder everyone may write", 0644, 01777, false, QString()},
        {"everyone may read it", 0644, 0755, false, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without root, or where there is no group "daemon", the file cannot be given that group,
        // and the case is left out.
        if (c.otherGroup && !other) continue;
        QDir().mkpath(folder);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // No password is written to this file, so the rule about readable passwords does not
        // decide these cases.
        f.write("[Database]\nSharedUser=sotrava_login\n");
        f.close();
        // uid_t(-1) leaves the owner as it is. The group is set in each case, since the file may
        // still have "daemon" from an earlier one.
        ASSERT_EQ(::chown(QFile::encodeName(file).constData(), uid_t(-1), c.otherGroup ? other->gr_gid : getegid()), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), mode_t(c.fileMode)), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), mode_t(c.folderMode)), 0);
        Settings::useFiles(userFile, file);
        chosen = plat::ConnectionParams();
        testenv::prompter().clear();
        const int rc = StartUp(kConn, recordingOpener());
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(rc, kExitOk);
            EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
            continue;
        }
        EXPECT_EQ(rc, kExitUnsafeSettings);
        EXPECT_TRUE(testenv::prompter().last().startsWith(c.refusal)) << testenv::prompter().last().toStdString();
        // The fixture's settings name an account, so a connection attempt would have left a user
        // name here.
        EXPECT_EQ(chosen.user, QString()) << "start-up connected before it refused";
    }
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    QFile::remove(file);
    Settings::useFiles(userFile, testenv::tempFolder() + QStringLiteral("/system/Sotrava.conf"));
}

// An empty unit, one of spaces only and a code that no unit has all end with the same message as a
// failed connection, and the context keeps no unit code, not even the unknown "XYZ".
TEST_F(StartUpTest, MissingOrUnknownUnitTakesTheFailurePath)
{
    for (const char* unit : {"", "   ", "XYZ"}) {
        SCOPED_TRACE(unit);
        set("Unit", "UnitCode", unit);
        testenv::prompter().clear();
        EXPECT_EQ(StartUp(kConn, recordingOpener()), kExitConnectFailed);
        EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{kConnectFailed});
        EXPECT_TRUE(ctx().CurrentUnitCode.isEmpty());
    }
}

TEST_F(StartUpTest, SplashOpensTheLoginOnItsTwentiethTick)
{
    auto* splash = new frmSplash;
    int logins = 0;
    // Replaces the opening of the login by a counter, so no login window is needed.
    splash->showLogin = [&] { ++logins; };
    EXPECT_EQ(splash->Timer1->interval(), 1);
    // The ticks are called directly rather than waited for, which makes the count exact: after 19
    // calls nothing has opened, and the next one opens the login once.
    for (int i = 0; i < 19; ++i) splash->Timer1_Timer();
    EXPECT_EQ(logins, 0);
    splash->Timer1_Timer();
    EXPECT_EQ(logins, 1);
    // The timer must be stopped by then, or further ticks could follow while the login is open.
    EXPECT_FALSE(splash->Timer1->isActive());
    delete splash;
}

} // namespace
