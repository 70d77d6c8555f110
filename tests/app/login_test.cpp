// Login: who may log in, with which password, in which unit, and what opens next.
#include <QApplication>
#include <QTest>

#include "app/frmlogin.h"
#include "app/frmmain.h"
#include "common/passwords.h"
#include "platform/settings.h"
#include "tests/app/app_fixture.h"

namespace {
using namespace mdlSotrava;
using apptest::hashOf;
using apptest::UserRow;

// The three blanks at the end belong to the texts, which are compared exactly.
const QString kDenied = QStringLiteral("Login Denied For This User.   ");
const QString kInvalid = QStringLiteral("Invalid Password.   ");
const QString kNotAllowed = QStringLiteral("Login Denied!.... Please Contact System Administrator.   ");

// Drives the login window without opening what follows it: the two next steps only raise counters,
// so a test can tell which of them was chosen and how often.
class LoginTest : public apptest::AppTest {
protected:
    // A login window whose next windows are only counted.
    std::unique_ptr<frmLogin> window(const QString& name, const QString& password)
    {
        auto w = std::make_unique<frmLogin>();
        // The unique_ptr owns the window; with delete-on-close set, closing it would free it a
        // second time.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        // The counters belong to the fixture and not to the window, so they add up over several
        // windows in one test unless they are reset.
        w->showProductList = [this] { ++productLists; };
        w->showMainWindow = [this] { ++mainWindows; };
        w->endProgram = [] {};
        w->TxtUserName->setText(name);
        w->TxtPassword->setText(password);
        return w;
    }
    QString storedPassword(int id)
    {
        // Read straight from the table, so a test sees what a login has really written.
        return db().scalar(QStringLiteral("SELECT user_password FROM userdetails WHERE user_id = ?"), {id}).toString();
    }
    QString rememberedName() { return plat::Settings::Get(QStringLiteral("Login"), QStringLiteral("User")); }
    int productLists = 0;
    int mainWindows = 0;
};

// Eight refusals share one loop. Each must show exactly one message, with its icon, and leave the
// settings and the context untouched.
TEST_F(LoginTest, RefusedLoginsChangeNothing)
{
    UserRow noUnit; // a user whose only unit does not work with this program
    noUnit.id = 5;
    noUnit.name = QStringLiteral("closed");
    noUnit.storedPassword = hashOf(QStringLiteral("pw"));
    noUnit.units = {QStringLiteral("OLD")};
    addUser(noUnit);
    UserRow barred;
    barred.id = 6;
    barred.name = QStringLiteral("barred");
    barred.storedPassword = hashOf(QStringLiteral("pw"));
    // A login value of 0 bars this user; the default of 1 in UserRow lets a user in.
    barred.loginCirc = 0;
    addUser(barred);
    UserRow one;
    one.id = 1;
    one.name = QStringLiteral("root1");
    one.storedPassword = hashOf(QStringLiteral("pw"));
    // User 1 with the value 2 is refused as well, even with the right password.
    one.loginCirc = 2;
    addUser(one);
    UserRow elsewhere; // granted a unit, but not the workstation's
    elsewhere.id = 7;
    elsewhere.name = QStringLiteral("branchonly");
    elsewhere.storedPassword = hashOf(QStringLiteral("pw"));
    elsewhere.units = {QStringLiteral("BRN")};
    addUser(elsewhere);

    struct Case {
        QString name, password, message;
        plat::Icon icon;
        bool passwordKept;
    };
    // The order of the checks shows in the pairs: "barred" with a wrong password hears that the
    // password is invalid, and only with the right one that the login is not allowed. A wrong
    // password for "root1" gives an Information icon and empties the box, while for "barred" it
    // gives a Critical one and keeps the text. "PW" against "pw" shows that case counts.
    const Case cases[] = {
        {QStringLiteral("nobody"), QStringLiteral("pw"), kDenied, plat::Icon::Critical, true},
        {QStringLiteral("closed"), QStringLiteral("pw"), kDenied, plat::Icon::Critical, true},
        {QStringLiteral("barred"), QStringLiteral("wrong"), kInvalid, plat::Icon::Critical, true},
        {QStringLiteral("barred"), QStringLiteral("pw"), kNotAllowed, plat::Icon::Critical, true},
        {QStringLiteral("root1"), QStringLiteral("wrong"), kInvalid, plat::Icon::Information, false},
        {QStringLiteral("root1"), QStringLiteral("pw"), kNotAllowed, plat::Icon::Critical, true},
        {QStringLiteral("root1"), QStringLiteral("PW"), kInvalid, plat::Icon::Information, false},
        {QStringLiteral("branchonly"), QStringLiteral("pw"), frmLogin::UnitNotGrantedMessage(QStringLiteral("Head Office")),
         plat::Icon::Critical, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.name + u'/' + c.password).toStdString());
        // The prompter collects messages across windows, so it is emptied to make the count of one
        // below hold for this case alone.
        testenv::prompter().clear();
        auto w = window(c.name, c.password);
        EXPECT_FALSE(w->CmOk_Click());
        ASSERT_EQ(testenv::prompter().shown.size(), 1u);
        EXPECT_EQ(testenv::prompter().last(), c.message);
        EXPECT_EQ(testenv::prompter().shown[0].icon, c.icon);
        EXPECT_EQ(testenv::prompter().shown[0].title, plat::applicationTitle());
        EXPECT_EQ(w->TxtPassword->text(), c.passwordKept ? c.password : QString());
        // Nothing is remembered or set before every check has passed.
        EXPECT_EQ(rememberedName(), QString());
        // The context is not reset between the cases, so a value set by one refused login would
        // also fail the cases after it.
        EXPECT_TRUE(ctx().CurrentUserId.isEmpty());
        EXPECT_TRUE(ctx().CurrentProductCode.isEmpty());
    }
    // Neither counter can fall below zero, so a sum of zero means that no next window was asked
    // for in any case.
    EXPECT_EQ(productLists + mainWindows, 0);
}

// The group is compared as a number: "3" and "03" both lead to the product list, while "13", "G1"
// and an empty group go straight to the main window with the Daily set.
TEST_F(LoginTest, GroupThreeChoosesTheProductOthersStartOnTheDaily)
{
    struct Case {
        QString group;
        int type;
        bool productList;
    };
    const Case cases[] = {
        {QStringLiteral("3"), 0, true},
        {QStringLiteral("03"), 2, true},
        {QStringLiteral("G1"), 0, false},
        {QStringLiteral("13"), 0, false},
        {QString(), 0, false},
    };
    // Raised before use, so the users are 11 to 15, named "user11" to "user15".
    int id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group.toStdString());
        UserRow u;
        u.id = ++id;
        u.name = QStringLiteral("user%1").arg(id);
        u.group = c.group;
        u.type = c.type;
        u.storedPassword = hashOf(QStringLiteral("secret"));
        addUser(u);
        // The previous round's login filled the context, so a new one is put in, and the unit that
        // SetUp had given is set again because it goes with the old one.
        ctx() = LoginContext();
        ctx().CurrentUnitCode = QStringLiteral("HQO");
        ctx().CurrentUnitName = QStringLiteral("Head Office");
        // Both counters start again at zero, so each round expects exactly one window.
        productLists = mainWindows = 0;
        // Blanks typed around the password do not count.
        auto w = window(u.name, QStringLiteral("  secret "));
        ASSERT_TRUE(w->CmOk_Click());
        EXPECT_EQ(productLists, c.productList ? 1 : 0);
        EXPECT_EQ(mainWindows, c.productList ? 0 : 1);
        EXPECT_EQ(ctx().CurrentUserId, QString::number(id));
        EXPECT_EQ(ctx().CurrentUserName, u.name);
        EXPECT_EQ(ctx().CurrentUserGroupCode, c.group);
        // The stored type is a number but the context holds a yes or no: the 2 of group "03"
        // becomes true.
        EXPECT_EQ(ctx().CurrentUserType, c.type != 0);
        // With the product list still to come, product and combination must stay empty until the
        // user has chosen.
        EXPECT_EQ(ctx().CurrentProductCode, c.productList ? QString() : QStringLiteral("DLY"));
        EXPECT_EQ(ctx().CurrentSchemeCode, c.productList ? QString() : QStringLiteral("CMB00004"));
        EXPECT_EQ(ctx().CurrentUnitCode, QStringLiteral("HQO")); // login never changes the unit
        // The remembered name is not cleared between rounds, but each user has a name of their
        // own, so an old value cannot pass.
        EXPECT_EQ(rememberedName(), u.name);
    }
    EXPECT_TRUE(testenv::prompter().shown.empty());
}

// Follows one row through three logins: refused with the text unchanged, accepted with the text
// turned into a hash, accepted again with the hash left as it is.
TEST_F(LoginTest, LegacyClearTextPasswordIsReplacedByItsHash)
{
    UserRow u;
    u.storedPassword = QStringLiteral("old pass");
    addUser(u);

    // A near miss is no match: the stored text is compared exactly.
    EXPECT_FALSE(window(u.name, QStringLiteral("Old pass"))->CmOk_Click());
    EXPECT_EQ(storedPassword(u.id), QStringLiteral("old pass"));

    // Drops the message of the refused attempt, so the last check of this test covers only the two
    // successful logins.
    testenv::prompter().clear();
    // The blanks around the text are cut off, the one inside it is kept: " old pass " is checked
    // as "old pass".
    EXPECT_TRUE(window(u.name, QStringLiteral(" old pass "))->CmOk_Click());
    const QString stored = storedPassword(u.id);
    EXPECT_TRUE(IsPasswordHash(stored));
    EXPECT_FALSE(stored.contains(QStringLiteral("old pass")));
    EXPECT_TRUE(CheckPassword(QStringLiteral("old pass"), stored));

    // The next login checks against the hash.
    EXPECT_TRUE(window(u.name, QStringLiteral("old pass"))->CmOk_Click());
    // A new hash of the same password would differ by its salt, so an equal text proves that the
    // row was not written again.
    EXPECT_EQ(storedPassword(u.id), stored);
    EXPECT_TRUE(testenv::prompter().shown.empty());
}

// An empty entry equals an empty stored password as text, yet it must not let anyone in. Three
// blanks count as empty too, since they are cut off before the check.
TEST_F(LoginTest, EmptyPasswordIsRefused)
{
    UserRow u;
    u.storedPassword = QString(); // a row written without a password
    addUser(u);
    for (const QString& typed : {QString(), QStringLiteral("   ")}) {
        testenv::prompter().clear();
        EXPECT_FALSE(window(u.name, typed)->CmOk_Click());
        EXPECT_EQ(testenv::prompter().last(), kInvalid);
    }
    EXPECT_EQ(mainWindows, 0);
    // The refusal must not write a hash into the row either.
    EXPECT_EQ(storedPassword(u.id), QString());
}

TEST_F(LoginTest, WindowShowsTheRememberedName)
{
    plat::Settings::Set(QStringLiteral("Login"), QStringLiteral("User"), QStringLiteral("clerk"));
    // Built directly and not through window(), which would overwrite the name box that the
    // constructor fills.
    frmLogin w;
    EXPECT_EQ(w.TxtUserName->text(), QStringLiteral("clerk"));
    EXPECT_TRUE(w.TxtPassword->text().isEmpty());
    EXPECT_EQ(w.TxtPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Varnel Sotrava  (P) Ltd"));
}

TEST_F(LoginTest, WindowClosesOnlyByExitOrLogin)
{
    // The fields not named keep their defaults, so this is user 2, "clerk", in "HQO" with the
    // login allowed.
    addUser(UserRow{.storedPassword = hashOf(QStringLiteral("pw"))});
    // Each way out needs a new window, because the first one has been closed by the end of its
    // round.
    for (bool viaLogin : {false, true}) {
        auto w = window(QStringLiteral("clerk"), QStringLiteral("pw"));
        w->show();
        // A close asked by the window system would leave the program without a window.
        EXPECT_FALSE(w->close());
        EXPECT_TRUE(w->isVisible());
        if (viaLogin)
            EXPECT_TRUE(w->CmOk_Click());
        else
            w->CmExit_Click();
        EXPECT_FALSE(w->isVisible());
    }
}

// Uses the login window's own showProductList, not the counting one of window(), to see what
// really happens when there is nothing to choose.
TEST_F(LoginTest, AnEmptyProductListAtLoginEndsTheProgramWithAMessage)
{
    // The value 1 hides a product, so after this none is left for the list.
    db().exec(QStringLiteral("UPDATE productmaster SET product_isvisible = 1"));
    frmLogin w;
    int ends = 0;
    w.endProgram = [&ends] { ++ends; };
    w.showProductList(); // the list it would open could never be left
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{frmMain::kNoProductToChoose});
    EXPECT_EQ(ends, 1);
    // The list would be a top-level window, as there is no main window to hold it, so all of those
    // are searched for a visible one.
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_FALSE(top->isVisible() && top->objectName() == QLatin1String("frmProductList"));
}

TEST_F(LoginTest, ADatabaseErrorWhileTheProductListFillsAtLoginIsShownAndEnds)
{
    frmLogin w;
    int ends = 0;
    w.endProgram = [&ends] { ++ends; };
    {
        // The inner block limits the fault to the one call: the table has its name back before the
        // checks run and before TearDown.
        apptest::TableGone gone(db(), QStringLiteral("productmaster"));
        w.showProductList();
    }
    ASSERT_EQ(testenv::prompter().shown.size(), 1u);
    // Only the table's name is looked for, since the rest of the text is the server's own.
    EXPECT_TRUE(testenv::prompter().last().contains(QStringLiteral("productmaster")));
    EXPECT_EQ(ends, 1); // the login window is gone: nothing would be left to use
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_FALSE(top->isVisible() && top->objectName() == QLatin1String("frmProductList"));
}

// Enter on a button that has the focus presses it, typed as a real key.
TEST_F(LoginTest, EnterOnTheFocusedButtonPressesIt)
{
    addUser(UserRow{.storedPassword = hashOf(QStringLiteral("pw"))});
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Exit");
        auto w = window(QStringLiteral("clerk"), QStringLiteral("pw"));
        int ends = 0;
        w->endProgram = [&ends] { ++ends; };
        w->show();
        QApplication::setActiveWindow(w.get());
        // A window gets key focus only once it is active, which may take a moment after show();
        // without the wait the focus check below could fail.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        QPushButton* button = ok ? w->CmOk : w->CmExit;
        button->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), button);
        QTest::keyClick(button, Qt::Key_Return);
        // Both counters are checked in each round, so a key press that reached the wrong button
        // would show up as well.
        EXPECT_EQ(mainWindows, ok ? 1 : 0);
        EXPECT_EQ(ends, ok ? 0 : 1);
        EXPECT_FALSE(w->isVisible());
        // This counter belongs to the fixture and would carry the OK round's 1 into the Exit
        // round; ends is local and starts anew.
        mainWindows = 0;
    }
    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
}

// Checks the password functions alone, without a window or a database: no hash for a blank text, a
// salted one otherwise, and the flag that asks for a stored clear text to be replaced.
TEST(Passwords, HashAndCheck)
{
    EXPECT_TRUE(HashPassword(QString()).isEmpty());
    EXPECT_TRUE(HashPassword(QStringLiteral("  ")).isEmpty());
    const QString h = apptest::hashOf(QStringLiteral("Geheim 1"));
    ASSERT_TRUE(IsPasswordHash(h));
    // HashPassword is called directly here, because hashOf would return its cached text and the
    // two would be equal.
    EXPECT_NE(h, HashPassword(QStringLiteral("Geheim 1"))); // salted
    // Starts as true, so the false expected below proves that CheckPassword sets the flag itself.
    bool upgrade = true;
    EXPECT_TRUE(CheckPassword(QStringLiteral("Geheim 1"), h, &upgrade));
    EXPECT_FALSE(upgrade);
    EXPECT_FALSE(CheckPassword(QStringLiteral("geheim 1"), h));
    EXPECT_FALSE(CheckPassword(QString(), h));
    // An empty stored value matches no password, so a row without one cannot be used to log in.
    EXPECT_FALSE(CheckPassword(QStringLiteral("x"), QString()));
    // The flag is still false from the hash check, as the calls between did not pass it; a match
    // with clear text must turn it to true.
    EXPECT_TRUE(CheckPassword(QStringLiteral("plain"), QStringLiteral("plain"), &upgrade));
    EXPECT_TRUE(upgrade);
    // The stored text is not trimmed: the blank at its end makes it differ from "plain". The
    // failed check also has to reset the flag, which was true until now.
    EXPECT_FALSE(CheckPassword(QStringLiteral("plain"), QStringLiteral("plain "), &upgrade));
    EXPECT_FALSE(upgrade);
}

} // namespace
