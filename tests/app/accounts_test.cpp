// Users who log in as database accounts of their own, on this program's database of the
// test server, through its socket: the accounts made as sotrava-setup makes them, the
// workstation started with no connection at all; the login, an expired password, Change
// Password and the users screen over the server's own check of the password.
#include <QSqlDatabase>

#include "app/frmchangepassword.h"
#include "app/frmlogin.h"
#include "app/screens.h"
#include "app/startup.h"
#include "common/dbsettings.h"
#include "common/passwords.h"
#include "platform/settings.h"
#include "tests/app/app_fixture.h"
#include "users/accounts.h"
#include "users/frmUserDetails.h"

namespace {
using namespace mdlSotrava;
namespace accounts = common::accounts;
using apptest::UserRow;

const QString kDenied = QStringLiteral("Login Denied For This User.   ");
const QString kInvalid = QStringLiteral("Invalid Password.   ");
const QString kNotAllowed = QStringLiteral("Login Denied!.... Please Contact System Administrator.   ");
const QString kExpired =
    QStringLiteral("Your password has expired: please choose a new password before you log in.   ");
const QString kChanged = QStringLiteral("Your password has been changed succssfully.   ");
const QString kShared = QString::fromLatin1(plat::Db::kSharedName);

class OwnAccountsTest : public apptest::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        dropAccounts();
        root_ = plat::Db::open(QStringLiteral("accounts-root"), rootParams());
        plat::Settings::Set(QStringLiteral("ServerIp"), QStringLiteral("ServerIP"), QStringLiteral("127.0.0.1"));
        // The settings of a workstation joined to an earlier version name its pre-login
        // account: it is never logged in as.
        plat::Settings::Set(QStringLiteral("Database"), QStringLiteral("LocalUser"), accounts::loginAccount(database()));
        plat::Settings::Set(QStringLiteral("Database"), QStringLiteral("Socket"), testenv::serverParams().socket);
        plat::Settings::Set(QStringLiteral("Database"), QStringLiteral("Name"), database());
        plat::Settings::Set(QStringLiteral("Unit"), QStringLiteral("UnitCode"), QStringLiteral("HQO"));
    }
    void TearDown() override
    {
        for (const char* k : {"LocalUser", "Socket", "Name"})
            plat::Settings::Set(QStringLiteral("Database"), QString::fromLatin1(k), QString());
        plat::Settings::Set(QStringLiteral("ServerIp"), QStringLiteral("ServerIP"), QString());
        plat::Settings::Set(QStringLiteral("Unit"), QStringLiteral("UnitCode"), QString());
        common::signIn({}, {});
        plat::Db::close(QStringLiteral("accounts-root"));
        // The fixture's connection is the server's administrator again.
        plat::Db::open(kShared, rootParams());
        AppTest::TearDown();
    }
    static QString database() { return testenv::databaseName(); }
    static plat::ConnectionParams rootParams()
    {
        plat::ConnectionParams p = testenv::serverParams();
        p.database = database();
        return p;
    }
    // The accounts an earlier test made of this database.
    void dropAccounts()
    {
        const QString prefix = database() + u'.';
        for (const plat::Row& r : db().query(
                 QStringLiteral("SELECT user, host FROM mysql.global_priv WHERE LEFT(user, ?) = ? OR user = ?"),
                 {prefix.size(), prefix, accounts::loginAccount(database())}))
            db().execRaw(QStringLiteral("DROP USER %1").arg(accounts::accountText(r.text(0), r.text(1))));
    }
    /// The users (their rows with the passwords as the server will keep them), their
    /// accounts made as setup makes them; `oneTime` gets the one-time passwords of the
    /// users given none.
    void prepare(const std::vector<std::pair<UserRow, QString>>& users, QMap<QString, QString>* oneTime = nullptr)
    {
        accounts::Site site;
        site.host = QStringLiteral("localhost");
        site.tls = false;
        for (const auto& [row, password] : users) {
            addUser(row);
            if (!password.isEmpty()) site.knownPasswords.insert(row.name, password);
        }
        if (oneTime) site.oneTime = [oneTime](const QString& u, const QString& p) { oneTime->insert(u, p); };
        registerBuiltScreens();  // the roles' privileges follow what the screens declare they write
        const accounts::Prepared made = accounts::prepareServer(root_, database(), QStringLiteral("cug"), site);
        ASSERT_TRUE(made.refused.isEmpty()) << made.refused.join(u'\n').toStdString();
    }
    /// The workstation started on its settings, as the program starts: no connection
    /// before the login.
    void startWorkstation()
    {
        ctx() = LoginContext();
        ASSERT_EQ(StartUp(kShared), kExitOk) << testenv::prompter().last().toStdString();
        ASSERT_TRUE(ctx().ServerChecksPasswords);
        ASSERT_FALSE(plat::Db(kShared).isOpen());
    }
    std::unique_ptr<frmLogin> loginWindow(const QString& name, const QString& password)
    {
        auto w = std::make_unique<frmLogin>();
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->showProductList = [this] { ++opened; };
        w->showMainWindow = [this] { ++opened; };
        w->endProgram = [] {};
        w->stopProgram = [this](int code) { stopped = code; };
        w->TxtUserName->setText(name);
        w->TxtPassword->setText(password);
        return w;
    }
    bool logIn(const QString& name, const QString& password) { return loginWindow(name, password)->CmOk_Click(); }
    static QString sessionUser()
    {
        return plat::Db::shared().scalar(QStringLiteral("SELECT CURRENT_USER()")).toString();
    }
    static QString accountOf(const QString& name) { return accounts::accountName(database(), name); }
    /// The accounts of this database on the server: "user@host", " locked" when it is,
    /// one a line.
    std::string accountsOnServer() const
    {
        QStringList out;
        const QString prefix = database() + u'.';
        for (const plat::Row& r : root_.query(
                 QStringLiteral("SELECT user, host, JSON_EXTRACT(priv, '$.account_locked') FROM mysql.global_priv "
                                "WHERE LEFT(user, ?) = ? ORDER BY user"),
                 {prefix.size(), prefix}))
            out << r.text(0) + u'@' + r.text(1) + (r.text(2) == QLatin1String("true") ? QStringLiteral(" locked") : QString());
        return out.join(u'\n').toStdString();
    }
    /// The same, made of the user names and what follows their account's host.
    static std::string expected(const QStringList& users)
    {
        QStringList out;
        for (const QString& u : users) out << accountOf(u.section(u'|', 0, 0)) + QStringLiteral("@localhost") + u.section(u'|', 1);
        return out.join(u'\n').toStdString();
    }

    plat::Db root_;
    int opened = 0;
    int stopped = -1;  ///< the exit code the login ended the program with
};

UserRow user(int id, const QString& name, int loginCirc = 1, QStringList units = {QStringLiteral("HQO")}, int admin = 0)
{
    UserRow u;
    u.id = id;
    u.name = name;
    u.loginCirc = loginCirc;
    u.units = std::move(units);
    u.admin = admin;
    return u;
}

TEST_F(OwnAccountsTest, TheServerChecksThePasswordAndTheProgramTheRest)
{
    prepare({{user(1, QStringLiteral("Chief")), QStringLiteral("chief pw")},
             {user(4, QStringLiteral("Ravi K")), QStringLiteral("ravi pw")},
             {user(5, QStringLiteral("barred"), 0), QStringLiteral("barred pw")},
             {user(6, QStringLiteral("closed"), 1, {QStringLiteral("OLD")}), QStringLiteral("closed pw")}});
    // The server keeps the passwords: the rows hold none, and the accounts follow the one rule.
    EXPECT_EQ(root_.scalar(QStringLiteral("SELECT COUNT(*) FROM userdetails WHERE user_password IS NOT NULL")).toInt(), 0);
    EXPECT_EQ(accountsOnServer(), expected({QStringLiteral("barred| locked"), QStringLiteral("Chief"),
                                            QStringLiteral("closed"), QStringLiteral("Ravi K")}));
    startWorkstation();

    struct Case {
        QString name, password, message;
        plat::Icon icon;
        bool passwordKept;
    };
    // An unknown name and a wrong password are one refusal, the first user's too: the
    // window tells nobody which names are users.
    const Case refused[] = {
        {QStringLiteral("nobody"), QStringLiteral("pw"), kInvalid, plat::Icon::Critical, true},
        {QStringLiteral("ravi's"), QStringLiteral("pw"), kInvalid, plat::Icon::Critical, true},
        {QStringLiteral("closed"), QStringLiteral("closed pw"), kDenied, plat::Icon::Critical, true},
        {QStringLiteral("closed"), QStringLiteral("wrong"), kInvalid, plat::Icon::Critical, true},
        {QStringLiteral("Ravi K"), QStringLiteral("Ravi pw"), kInvalid, plat::Icon::Critical, true},
        {QStringLiteral("Ravi K"), QString(), kInvalid, plat::Icon::Critical, true},
        {QStringLiteral("Chief"), QStringLiteral("wrong"), kInvalid, plat::Icon::Critical, true},
        // Locked as setup found the user not allowed; the program says the same.
        {QStringLiteral("barred"), QStringLiteral("barred pw"), kNotAllowed, plat::Icon::Critical, true},
        {QStringLiteral("barred"), QStringLiteral("wrong"), kInvalid, plat::Icon::Critical, true},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE((c.name + u'/' + c.password).toStdString());
        testenv::prompter().clear();
        auto w = loginWindow(c.name, c.password);
        EXPECT_FALSE(w->CmOk_Click());
        ASSERT_EQ(testenv::prompter().shown.size(), 1u) << testenv::prompter().last().toStdString();
        EXPECT_EQ(testenv::prompter().last(), c.message);
        EXPECT_EQ(testenv::prompter().shown[0].icon, c.icon);
        EXPECT_EQ(w->TxtPassword->text(), c.passwordKept ? c.password : QString());
        EXPECT_TRUE(ctx().CurrentUserId.isEmpty());
        EXPECT_FALSE(plat::Db(kShared).isOpen()) << "a refused login leaves a connection";
    }
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(stopped, -1);

    // The name as the column compares it (letter case, blanks after it), the password trimmed.
    testenv::prompter().clear();
    ASSERT_TRUE(logIn(QStringLiteral("ravi k "), QStringLiteral(" ravi pw "))) << testenv::prompter().last().toStdString();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(ctx().CurrentUserId, QStringLiteral("4"));
    EXPECT_EQ(sessionUser(), accountOf(QStringLiteral("Ravi K")) + QStringLiteral("@localhost"));
    EXPECT_EQ(plat::Db::shared().scalar(QStringLiteral("SELECT CURRENT_ROLE()")).toString(), accounts::userRole(database()));
    // Every second connection logs in as the user too.
    const std::optional<plat::ConnectionParams> second = common::secondConnectionFor(QStringLiteral("Linux"), QStringLiteral("127.0.0.1"));
    ASSERT_TRUE(second);
    plat::OwnConnection own(*second);
    EXPECT_EQ(own.db().scalar(QStringLiteral("SELECT CONCAT(CURRENT_USER(), ' ', CURRENT_ROLE())")).toString(),
              accountOf(QStringLiteral("Ravi K")) + QStringLiteral("@localhost ") + accounts::userRole(database()));
    EXPECT_TRUE(testenv::prompter().shown.empty());
}

// Run again, setup makes an account for a user added outside the program, renames the
// account of a user renamed outside it (the account belongs to the user's number and
// keeps its password), and gives up the account of a number no row holds any more.
TEST_F(OwnAccountsTest, ARunAgainFollowsUsersChangedOutsideTheProgram)
{
    prepare({{user(2, QStringLiteral("anu")), QStringLiteral("anu pw")}, {user(3, QStringLiteral("bina")), QStringLiteral("bina pw")},
             {user(5, QStringLiteral("deepa")), QStringLiteral("deepa pw")}});
    addUser(user(4, QStringLiteral("chitra")));
    root_.exec(QStringLiteral("UPDATE userdetails SET user_name = 'bina k' WHERE user_id = 3"));
    root_.exec(QStringLiteral("DELETE FROM userdetails WHERE user_id = 5"));
    QMap<QString, QString> oneTime;
    accounts::Site site;
    site.host = QStringLiteral("localhost");
    site.tls = false;
    site.oneTime = [&oneTime](const QString& u, const QString& p) { oneTime.insert(u, p); };
    const accounts::Prepared again = accounts::prepareServer(root_, database(), QStringLiteral("cug"), site);
    EXPECT_TRUE(again.refused.isEmpty()) << again.refused.join(u'\n').toStdString();
    EXPECT_EQ(oneTime.keys(), QStringList{QStringLiteral("chitra")});
    EXPECT_EQ(again.renamed, QStringList{accounts::accountText(accountOf(QStringLiteral("bina k")), QStringLiteral("localhost"))});
    EXPECT_EQ(again.givenUp, QStringList{accounts::accountText(accountOf(QStringLiteral("deepa")), QStringLiteral("localhost"))});
    EXPECT_EQ(accountsOnServer(), expected({QStringLiteral("anu"), QStringLiteral("bina k"), QStringLiteral("chitra")}));
    // The accounts it had are left as they were: their passwords still hold.
    startWorkstation();
    EXPECT_TRUE(logIn(QStringLiteral("anu"), QStringLiteral("anu pw"))) << testenv::prompter().last().toStdString();
    startWorkstation();
    EXPECT_TRUE(logIn(QStringLiteral("bina k"), QStringLiteral("bina pw"))) << testenv::prompter().last().toStdString();
}

// Start-up's checks run at the login, over the user's own connection, once the server
// has taken the password: another released version and a unit the database lacks end
// the program with start-up's message and exit code.
TEST_F(OwnAccountsTest, TheReleasedVersionAndTheUnitAreCheckedOnceThePasswordIsTaken)
{
    prepare({{user(4, QStringLiteral("clerk")), QStringLiteral("clerk pw")}});
    root_.exec(QStringLiteral("DELETE FROM versionmaster"));
    root_.exec(QStringLiteral("INSERT INTO versionmaster (pack_code, version_code) VALUES ('circ', 'V12')"));
    startWorkstation();
    EXPECT_TRUE(ctx().CurrentUnitCode.isEmpty()) << "the unit is looked up at the login";
    testenv::prompter().clear();
    // A wrong password learns nothing of the version.
    EXPECT_FALSE(logIn(QStringLiteral("clerk"), QStringLiteral("wrong")));
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{kInvalid});
    EXPECT_EQ(stopped, -1);
    testenv::prompter().clear();
    EXPECT_FALSE(logIn(QStringLiteral("clerk"), QStringLiteral("clerk pw")));
    ASSERT_EQ(testenv::prompter().shown.size(), 1u);
    EXPECT_TRUE(testenv::prompter().last().startsWith(QStringLiteral("You are Currently using  Version [V11]."))) 
        << testenv::prompter().last().toStdString();
    EXPECT_EQ(stopped, kExitVersionMismatch);
    EXPECT_TRUE(ctx().CurrentUserId.isEmpty());

    root_.exec(QStringLiteral("UPDATE versionmaster SET version_code = 'V11'"));
    plat::Settings::Set(QStringLiteral("Unit"), QStringLiteral("UnitCode"), QStringLiteral("XYZ"));
    startWorkstation();
    stopped = -1;
    testenv::prompter().clear();
    EXPECT_FALSE(logIn(QStringLiteral("clerk"), QStringLiteral("clerk pw")));
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{kConnectFailed});
    EXPECT_EQ(stopped, kExitConnectFailed);
    EXPECT_FALSE(plat::Db(kShared).isOpen());

    plat::Settings::Set(QStringLiteral("Unit"), QStringLiteral("UnitCode"), QStringLiteral("HQO"));
    startWorkstation();
    stopped = -1;
    testenv::prompter().clear();
    ASSERT_TRUE(logIn(QStringLiteral("clerk"), QStringLiteral("clerk pw"))) << testenv::prompter().last().toStdString();
    EXPECT_EQ(ctx().CurrentUnitCode, QStringLiteral("HQO"));
    EXPECT_EQ(ctx().StartupUnitCode, QStringLiteral("HQO"));
    EXPECT_EQ(ctx().CurrentUnitName, QStringLiteral("Head Office"));
    EXPECT_EQ(stopped, -1);
}

TEST_F(OwnAccountsTest, AnExpiredPasswordIsChangedBeforeTheLoginGoesOn)
{
    QMap<QString, QString> oneTime;
    prepare({{user(3, QStringLiteral("meera")), QString()}}, &oneTime);
    ASSERT_EQ(oneTime.keys(), QStringList{QStringLiteral("meera")});
    const QString first = oneTime.value(QStringLiteral("meera"));
    startWorkstation();

    auto w = loginWindow(QStringLiteral("meera"), first);
    EXPECT_FALSE(w->CmOk_Click());
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{kExpired});
    ASSERT_TRUE(w->PasswordChange);
    frmChangePassword& change = *w->PasswordChange;
    EXPECT_EQ(change.LbUserName->text(), QStringLiteral("meera"));
    EXPECT_FALSE(change.TxCurPwd->isEnabled());
    EXPECT_FALSE(change.TxCurPwd->text().contains(first)) << "the password typed is never shown";

    struct Case {
        QString fresh, confirm, message;
    };
    const Case refusals[] = {
        {QStringLiteral("new one"), QStringLiteral("new 1"), QStringLiteral("Password not matching.   ")},
        {QStringLiteral("  "), QStringLiteral("  "), kBlankPasswordRefused},
        {first, first, QStringLiteral("The new password must differ from the one that has expired.   ")},
    };
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.message.toStdString());
        testenv::prompter().clear();
        change.TxNewPwd->setText(c.fresh);
        change.TxConfirmPwd->setText(c.confirm);
        EXPECT_FALSE(change.CmAccept_Click());
        EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{c.message});
        EXPECT_EQ(opened, 0);
    }
    testenv::prompter().clear();
    change.TxNewPwd->setText(QStringLiteral(" chosen by meera "));
    change.TxConfirmPwd->setText(QStringLiteral("chosen by meera"));
    EXPECT_TRUE(change.CmAccept_Click());
    // The new password holds, and the login went on with it.
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{kChanged});
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(ctx().CurrentUserId, QStringLiteral("3"));
    EXPECT_EQ(sessionUser(), accountOf(QStringLiteral("meera")) + QStringLiteral("@localhost"));

    // The next start: the one-time password no longer, the chosen one without a question.
    startWorkstation();
    testenv::prompter().clear();
    EXPECT_FALSE(logIn(QStringLiteral("meera"), first));
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{kInvalid});
    testenv::prompter().clear();
    EXPECT_TRUE(logIn(QStringLiteral("meera"), QStringLiteral("chosen by meera")));
    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
}

TEST_F(OwnAccountsTest, ChangePasswordChangesTheUsersOwnAccount)
{
    prepare({{user(4, QStringLiteral("clerk"), 1, {QStringLiteral("HQO"), QStringLiteral("BRN")}), QStringLiteral("current")}});
    startWorkstation();
    ASSERT_TRUE(logIn(QStringLiteral("clerk"), QStringLiteral("current")));
    plat::Settings::Set(QStringLiteral("Login"), QStringLiteral("User"), QStringLiteral("clerk"));

    const auto change = [](const QString& cur, const QString& fresh) {
        testenv::prompter().clear();
        frmChangePassword w;
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.TxCurPwd->setText(cur);
        w.TxNewPwd->setText(fresh);
        w.TxConfirmPwd->setText(fresh);
        return w.CmAccept_Click();
    };
    // A wrong current password, and the user's row looked for in another unit.
    EXPECT_FALSE(change(QStringLiteral("Current"), QStringLiteral("next one")));
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{QStringLiteral("Invalid Password.  ")});
    ctx().CurrentUnitCode = QStringLiteral("BRN");
    EXPECT_FALSE(change(QStringLiteral("current"), QStringLiteral("next one")));
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{QStringLiteral("Invalid Password.  ")});
    ctx().CurrentUnitCode = QStringLiteral("HQO");

    EXPECT_TRUE(change(QStringLiteral(" current "), QStringLiteral(" next one ")));
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{kChanged});
    // The connections made from now on take the new password: a lost one made again ...
    root_.execRaw(QStringLiteral("KILL %1").arg(plat::Db::shared().scalar(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong()));
    EXPECT_EQ(sessionUser(), accountOf(QStringLiteral("clerk")) + QStringLiteral("@localhost"));
    // ... and the next login.
    startWorkstation();
    testenv::prompter().clear();
    EXPECT_FALSE(logIn(QStringLiteral("clerk"), QStringLiteral("current")));
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{kInvalid});
    EXPECT_TRUE(logIn(QStringLiteral("clerk"), QStringLiteral("next one")));
}

TEST_F(OwnAccountsTest, TheUsersScreenMakesRenamesAndLocksTheAccounts)
{
    prepare({{user(1, QStringLiteral("admin"), 1, {QStringLiteral("HQO")}, 1), QStringLiteral("admin pw")}});
    root_.exec(QStringLiteral("INSERT INTO numbersetup (no_id, no_value) VALUES ('GRP_HQO', 'HQOGRP0001')"));
    startWorkstation();
    ASSERT_TRUE(logIn(QStringLiteral("admin"), QStringLiteral("admin pw")));
    EXPECT_EQ(plat::Db::shared().scalar(QStringLiteral("SELECT CURRENT_ROLE()")).toString(), accounts::adminRole(database()));

    frmUserDetails s;
    const auto add = [&s](const QString& name, const QString& password) {
        testenv::prompter().clear();
        s.CmNew_Click();
        s.Group->take(PickedRow{{QStringLiteral("G1"), QStringLiteral("Clerks")}});
        s.TxUserName->setText(name);
        s.TxPwd->setText(password);
        s.CmNew_Click();
    };
    // A name that cannot name an account, then a new user.
    add(QStringLiteral("ravi's"), QStringLiteral("pw"));
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{accounts::kUserNameRefused});
    s.CmCancel_Click();
    add(QStringLiteral(" Ravi "), QStringLiteral(" ravi pw "));
    ASSERT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    const plat::Rows row = root_.query(
        QStringLiteral("SELECT user_id, user_password, user_login_circ FROM userdetails WHERE user_name = 'Ravi'"));
    ASSERT_EQ(row.size(), 1);
    EXPECT_TRUE(row[0].isNull(1)) << "the server keeps the password";
    EXPECT_EQ(row[0].toInt(2), 1);
    EXPECT_EQ(accountsOnServer(), expected({QStringLiteral("admin"), QStringLiteral("Ravi")}));

    // A row that cannot be written leaves no account behind.
    root_.execRaw(QStringLiteral("CREATE TRIGGER refuse_meera BEFORE INSERT ON userdetails FOR EACH ROW "
                                 "IF NEW.user_name = 'meera' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
                                 "'refused for the test'; END IF"));
    add(QStringLiteral("meera"), QStringLiteral("pw"));
    root_.execRaw(QStringLiteral("DROP TRIGGER refuse_meera"));
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{QStringLiteral("refused for the test")});
    EXPECT_EQ(accountsOnServer(), expected({QStringLiteral("admin"), QStringLiteral("Ravi")}));
    s.CmCancel_Click();

    // An account of the name that setup did not make: the user is kept without one, and
    // told; the account is left as it is.
    root_.execRaw(QStringLiteral("CREATE USER %1 IDENTIFIED BY 'theirs'")
                      .arg(accounts::accountText(accountOf(QStringLiteral("sunil")), QStringLiteral("localhost"))));
    add(QStringLiteral("sunil"), QStringLiteral("pw"));
    ASSERT_EQ(testenv::prompter().shown.size(), 1u);
    EXPECT_TRUE(testenv::prompter().last().startsWith(
        QStringLiteral("The user is saved, but their database account could not be made (")))
        << testenv::prompter().last().toStdString();
    EXPECT_EQ(root_.scalar(QStringLiteral("SELECT COUNT(*) FROM userdetails WHERE user_name = 'sunil'")).toInt(), 1);
    {
        plat::ConnectionParams p = common::accountConnection(QStringLiteral("127.0.0.1"), accountOf(QStringLiteral("sunil")),
                                                             QStringLiteral("theirs"));
        p.database.clear();
        EXPECT_NO_THROW(plat::OwnConnection{p}) << "the account setup did not make is left as it was";
    }
    root_.execRaw(QStringLiteral("DROP USER %1").arg(accounts::accountText(accountOf(QStringLiteral("sunil")), QStringLiteral("localhost"))));

    // A new name renames the account, which keeps its password.
    const auto rowOf = [&s](const QString& name) {
        for (int r = 1; r < s.GrUserDetails->rows(); ++r)
            if (s.GrUserDetails->textMatrix(r, 1) == name) return r;
        return -1;
    };
    s.GrUserDetails->setCurrentCell(rowOf(QStringLiteral("Ravi")), 1);
    s.CmEdit_Click();
    s.TxUserName->setText(QStringLiteral("Ravi Kumar"));
    testenv::prompter().clear();
    s.CmNew_Click();
    ASSERT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    EXPECT_EQ(accountsOnServer(), expected({QStringLiteral("admin"), QStringLiteral("Ravi Kumar")}));
    EXPECT_EQ(root_.scalar(QStringLiteral("SELECT account_user FROM dbaccounts WHERE account_user_id = ?"), {row[0].toInt(0)})
                  .toString(),
              accountOf(QStringLiteral("Ravi Kumar")));
    root_.exec(QStringLiteral("INSERT INTO unitaccess (user_id, unit_code) VALUES (?, 'HQO')"), {row[0].toInt(0)});
    {
        plat::ConnectionParams p =
            common::accountConnection(QStringLiteral("127.0.0.1"), accountOf(QStringLiteral("Ravi Kumar")), QStringLiteral("ravi pw"));
        p.database.clear();
        EXPECT_NO_THROW(plat::OwnConnection{p}) << "the renamed account keeps its password";
    }

    // Taken out: asked first, then the account is locked and the row may not log in.
    s.GrUserDetails->setCurrentCell(rowOf(QStringLiteral("Ravi Kumar")), 1);
    testenv::prompter().clear();
    testenv::prompter().answers.push_back(plat::Answer::Yes);
    s.CmDelete_Click();
    EXPECT_EQ(testenv::prompter().texts(),
              (std::vector<QString>{QStringLiteral("Take the user \"Ravi Kumar\" out? They will no longer be able to log in.   "),
                                    QStringLiteral("The user \"Ravi Kumar\" is taken out and can no longer log in.   ")}));
    EXPECT_EQ(root_.scalar(QStringLiteral("SELECT user_login_circ FROM userdetails WHERE user_id = ?"), {row[0].toInt(0)})
                  .toInt(),
              0);
    EXPECT_EQ(accountsOnServer(), expected({QStringLiteral("admin"), QStringLiteral("Ravi Kumar| locked")}));
    startWorkstation();
    testenv::prompter().clear();
    EXPECT_FALSE(logIn(QStringLiteral("Ravi Kumar"), QStringLiteral("ravi pw")));
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{kNotAllowed});
}

} // namespace
