// The main window: menus by unit and user, caption and status bar, opening screens,
// the refusals while screens are open, the product, scheme and unit choices, the
// Export menu and the exit.
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include "app/frmchangepassword.h"
#include "app/frmmain.h"
#include "app/frmproductlist.h"
#include "app/frmswitch.h"
#include "app/screens.h"
#include "billing/frmGenerateBill.h"
#include "common/numbers.h"
#include "common/rights.h"
#include "common/textproc.h"
#include "platform/busy.h"
#include "tests/app/app_fixture.h"

namespace {
using namespace mdlSotrava;
using apptest::UserRow;

// Each test logs a user in, opens the main window through openMain and drives it by menu item or
// tool bar name. What happened is then read from the prompter, from modals, ends and abouts, and
// from the window's own counts and panels. The screen registry is shared by the whole process, so
// the fixture saves the factories that tests replace and puts them back at the end.
class MainWindowTest : public apptest::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Tests stand in for some built screens; the built ones come back afterwards.
        registerBuiltScreens();
        for (const QString& name : replaced())
            if (const ScreenFactory* built = findScreen(name)) builtScreens.emplace_back(name, *built);
        UserRow admin;
        admin.id = 1;
        admin.name = QStringLiteral("boss");
        admin.admin = 1;
        // Both users may enter both units. A difference between them in a test therefore comes
        // from the admin flag or the login unit, not from missing access.
        admin.units = {QStringLiteral("HQO"), QStringLiteral("BRN")};
        addUser(admin);
        UserRow clerk;
        clerk.id = 2;
        clerk.name = QStringLiteral("clerk");
        clerk.units = {QStringLiteral("HQO"), QStringLiteral("BRN")};
        addUser(clerk);
    }
    void TearDown() override
    {
        for (const QString& name : replaced()) unregisterScreen(name);
        for (const auto& [name, built] : builtScreens) registerScreen(name, built);
        // The tool bar's product list and the About box are top-level windows that a test can
        // leave open, and one left over would be counted by shownWindows in the next test. The
        // loop runs over a copy of the list, so deleting inside it is fine.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("frmProductList") || top->objectName() == QLatin1String("frmAbout"))
                delete top;
        AppTest::TearDown();
    }
    static QStringList replaced()
    {
        return {QStringLiteral("frmTestScreen"), QStringLiteral("frmrptSevenDayPrintOrder"),
                QStringLiteral("frmrptSevenDayPrintOrderVSP"), QStringLiteral("frmDCmonitor"),
                QStringLiteral("frmrptOpBalTest")};
    }
    std::vector<std::pair<QString, ScreenFactory>> builtScreens;
    // A main window that records what it would open modally and never ends the program.
    frmMain* openMain()
    {
        // The caller owns the window and deletes it. The hooks are set after construction, so they
        // cover commands, not what the constructor does.
        auto* m = new frmMain;
        // The hook takes over the dialog: it keeps the name, deletes the dialog and returns at
        // once, so no test blocks in a modal loop. A test can check which dialog would have
        // opened, but cannot work with it.
        m->runModal = [this](QDialog* d) { modals.push_back(d->objectName()); delete d; };
        m->endProgram = [this] { ++ends; };
        m->showAbout = [this] { ++abouts; };
        return m;
    }
    // This asks the menu action, not a widget, so the answer is right even though most tests never
    // show the main window.
    static bool shown(frmMain* m, const char* name) { return m->item(QString::fromLatin1(name))->isVisible(); }
    static bool enabled(frmMain* m, const char* name) { return m->item(QString::fromLatin1(name))->isEnabled(); }
    void registerTestScreen()
    {
        registerScreen(QStringLiteral("frmTestScreen"), [] {
            auto* w = new QWidget;
            w->setObjectName(QStringLiteral("frmTestScreen"));
            w->setFixedSize(200, 100);
            return w;
        });
    }
    std::vector<QString> modals;
    int ends = 0;
    int abouts = 0;
};

// Master and Corporate Office depend on the unit alone, while Administration needs both the head
// office and the admin flag.
TEST_F(MainWindowTest, MenusByUnitAndUser)
{
    struct Case {
        QString unit;
        int user;
        bool master, corporate, administration;
    };
    // The third row is the telling one: user 1 is an administrator, yet in BRN the Administration
    // menu is hidden. Row two shows the other half, the head office without the flag.
    const Case cases[] = {
        {QStringLiteral("HQO"), 1, true, true, true},
        {QStringLiteral("HQO"), 2, true, true, false},
        {QStringLiteral("BRN"), 1, false, false, false},
        {QStringLiteral("BRN"), 2, false, false, false},
    };
    for (const Case& c : cases) {
        // The trace joins unit and user, for example "HQO1", so that a failure names the row it
        // came from.
        SCOPED_TRACE((c.unit + QString::number(c.user)).toStdString());
        loginAs(c.user, c.user == 1 ? QStringLiteral("boss") : QStringLiteral("clerk"), c.unit);
        frmMain* m = openMain();
        EXPECT_EQ(shown(m, "mnuMaster"), c.master);
        EXPECT_EQ(shown(m, "mnuCorporateReports"), c.corporate);
        EXPECT_EQ(enabled(m, "mnuCorporateReports"), c.corporate);
        EXPECT_EQ(shown(m, "mnuAdministration"), c.administration);
        // Everything else is always reachable.
        for (const char* name : {"mnuCirculation", "mnuReports", "mnuMisReports", "mnuTools", "mnuHelp", "mnuQuit",
                                 "mnuOPbalTest", "mnuExport", "mnuDailyFinalizePDC", "mnuCollectionTarget",
                                 "mnuPrintOrderII", "mnuChqBounceFrequency"})
            EXPECT_TRUE(shown(m, name)) << name;
        // "nuPDCheques" without the leading m is the item's real name and is used again in the
        // cheque screens test. Items are looked up by exact name, so it must stay as it is.
        for (const char* name : {"nuPDCheques", "mnuTransferPDCheques", "mnuAdjustBill", "mnuReceiptListUpdate"})
            EXPECT_TRUE(enabled(m, name)) << name;
        EXPECT_FALSE(enabled(m, "mnuReturns")); // the daily has no returns
        // A later change of unit decides nothing again.
        ctx().CurrentUnitCode = c.unit == QLatin1String("HQO") ? QStringLiteral("BRN") : QStringLiteral("HQO");
        // The context now names the other unit, yet the menu has to look as it did: visibility is
        // worked out once, while the window is built.
        EXPECT_EQ(shown(m, "mnuMaster"), c.master);
        delete m;
    }
    EXPECT_TRUE(testenv::prompter().shown.empty());
}

// Other code finds items by these names, so a renamed or moved entry shows up here first.
TEST_F(MainWindowTest, MenuTreeNamesCaptionsAndShortcuts)
{
    loginAs(2, QStringLiteral("clerk"));
    frmMain* m = openMain();
    const QStringList bar{QStringLiteral("mnuMaster"), QStringLiteral("mnuCirculation"), QStringLiteral("mnuReports"),
                          QStringLiteral("mnuCorporateReports"), QStringLiteral("mnuMisReports"),
                          QStringLiteral("mnuAdministration"), QStringLiteral("mnuTools"), QStringLiteral("mnuHelp"),
                          QStringLiteral("mnuQuit"), QStringLiteral("mnuOPbalTest"), QStringLiteral("mnuExport")};
    QStringList actual;
    // The bar's action list holds hidden entries too. That is why mnuAdministration is expected
    // although the clerk cannot see it.
    for (QAction* a : m->menuBar()->actions()) actual << a->objectName();
    EXPECT_EQ(actual, bar);
    // The ampersand marks the Alt key letter and is part of the text, as are the two spaces in
    // "Agent Type  Master". Both are compared literally.
    EXPECT_EQ(m->item(QStringLiteral("mnuCorporateReports"))->text(), QStringLiteral("C&orporate Office"));
    EXPECT_EQ(m->item(QStringLiteral("mnuAgentTypeMaster"))->text(), QStringLiteral("Agent Type  Master"));
    EXPECT_EQ(m->item(QStringLiteral("mnuChangeProduct"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    EXPECT_EQ(m->item(QStringLiteral("mnuChangeScheme"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(m->item(QStringLiteral("mnuChangeUnit"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    EXPECT_EQ(m->item(QStringLiteral("mnuChqBounceFrequency"))->shortcut(), QKeySequence(QStringLiteral("Shift+Ins")));
    EXPECT_EQ(m->item(QStringLiteral("mnuAdjustBill"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    // An item's name does not tell its screen. screenOf holds the mapping, and these two pairs are
    // examples where the names have little in common.
    EXPECT_EQ(m->screenOf(QStringLiteral("frmrpt7DayLNHPO")), QStringLiteral("frmrptSevenDayLNHPrintOrder"));
    EXPECT_EQ(m->screenOf(QStringLiteral("mnuCircUnitMaster")), QStringLiteral("frmSubEditionMaster"));
    QStringList quit;
    for (QAction* a : m->menu(QStringLiteral("mnuQuit"))->actions()) quit << a->objectName();
    // The Quit menu holds just the About entry. Leaving the program is tested through
    // mnuQuit_Click, the tool bar and closing the window.
    EXPECT_EQ(quit, QStringList{QStringLiteral("mnuAbout")});
    EXPECT_FALSE(m->item(QStringLiteral("mnuMasterSep0"))->isVisible()); // before Holiday Master
    EXPECT_TRUE(m->item(QStringLiteral("mnuCircSep1"))->isVisible());
    delete m;
}

// The window reads the context while it is built, so each part changes the context first and opens
// a new window afterwards.
TEST_F(MainWindowTest, CaptionAndStatusBar)
{
    loginAs(2, QStringLiteral("clerk"));
    frmMain* m = openMain();
    // The title is compared whole, so the runs of spaces between the parts count. The two adjacent
    // literals join into one string.
    EXPECT_EQ(m->windowTitle(), QStringLiteral("Varnel Sotrava (Pvt.) LTD     Head Office            [User : clerk ]"
                                               "     [V11]     [Daily]"));
    EXPECT_EQ(m->statusPanel(1), QStringLiteral("Daily"));
    EXPECT_EQ(m->statusPanel(2), QStringLiteral("Daily - SALE"));
    EXPECT_EQ(m->statusPanel(3), QStringLiteral("Work Group : Clerks"));
    delete m;

    // A user with the type flag: stars, and no Print Order II.
    loginAs(2, QStringLiteral("clerk"), QStringLiteral("HQO"), true);
    // A key left from earlier work is planted before the window opens; opening it has to clear the
    // key, which is checked below.
    ctx().SelectedRecordKey = QStringLiteral("left over");
    m = openMain();
    EXPECT_EQ(m->windowTitle(), QStringLiteral("Varnel Sotrava (Pvt.) LTD     Head Office            *[User : clerk ]*"
                                               "     [V11]     [Daily]"));
    EXPECT_EQ(m->statusPanel(3), QStringLiteral("Work Group : *Clerks*"));
    EXPECT_FALSE(shown(m, "mnuPrintOrderII"));
    EXPECT_TRUE(ctx().SelectedRecordKey.isEmpty());
    delete m;

    // An empty scheme: no look-up, panel 2 stays empty.
    loginAs(2, QStringLiteral("clerk"));
    // This must come after loginAs, which sets up the context, and before openMain, which reads
    // the scheme to fill panel 2.
    ctx().CurrentSchemeCode.clear();
    m = openMain();
    EXPECT_TRUE(m->statusPanel(2).isEmpty());
    EXPECT_TRUE(testenv::prompter().shown.empty());
    delete m;
}

// Three rules for opening screens: menu items lead to registered screens, an unregistered one
// gives a message, and a second request returns the window already open.
TEST_F(MainWindowTest, ScreensOpenOnceAndUnbuiltOnesSaySo)
{
    loginAs(2, QStringLiteral("clerk"));
    frmMain* m = openMain();
    // Every menu item that names a screen finds it built.
    QStringList missing;
    // The search covers the actions below the window, menus and separators included. Those without
    // a screen give an empty name and are passed over. The rest are collected as "item -> screen",
    // so one run reports all gaps instead of stopping at the first.
    for (QAction* a : m->findChildren<QAction*>()) {
        const QString screen = m->screenOf(a->objectName());
        if (!screen.isEmpty() && !findScreen(screen))
            missing << a->objectName() + QStringLiteral(" -> ") + screen;
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral(", ")).toStdString();

    // An item whose screen is not built says so and opens nothing.
    const ScreenFactory built = *findScreen(QStringLiteral("frmNewStoppedAgents"));
    unregisterScreen(QStringLiteral("frmNewStoppedAgents"));
    m->MenuItem_Click(QStringLiteral("mnuStoppedAgents"));
    // The screen is put back before the checks, because this name is not among those TearDown
    // restores.
    registerScreen(QStringLiteral("frmNewStoppedAgents"), built);
    // From a menu item the message carries the readable caption. The Export menu, which has only a
    // requester's name to go by, shows the screen name instead.
    EXPECT_EQ(testenv::prompter().last(), QStringLiteral("New/Stopped Agents is not available yet."));
    EXPECT_EQ(m->openChildCount(), 0);

    registerTestScreen();
    QWidget* first = m->OpenScreen(QStringLiteral("frmTestScreen"));
    QWidget* again = m->OpenScreen(QStringLiteral("frmTestScreen"));
    // The same pointer proves that the second request built nothing; the count alone would not
    // tell a replaced window from a kept one.
    EXPECT_EQ(first, again);
    EXPECT_EQ(m->openChildCount(), 1);
    first->close();
    // No events run between the close and this count, so a closed window has to drop out at once.
    EXPECT_EQ(m->openChildCount(), 0);
    delete m;
}

// Product and unit may change only with no screen open. The scheme may change at any time.
TEST_F(MainWindowTest, ChangeUnitAndProductAreRefusedWhileAScreenIsOpen)
{
    loginAs(2, QStringLiteral("clerk"));
    frmMain* m = openMain();
    registerTestScreen();
    QWidget* screen = m->OpenScreen(QStringLiteral("frmTestScreen"));
    ASSERT_TRUE(screen);
    // The prompter is cleared for each command, so the comparison demands exactly one message and
    // no question before it.
    for (const QString& command : {QStringLiteral("mnuChangeProduct"), QStringLiteral("mnuChangeUnit")}) {
        testenv::prompter().clear();
        m->MenuItem_Click(command);
        EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{frmMain::kCloseAllForms}) << command.toStdString();
    }
    testenv::prompter().clear();
    m->tblMain_ButtonClick(QStringLiteral("Products"));
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{frmMain::kCloseAllForms});
    // The refusal has to come before the dialog is handed to runModal; otherwise a name would have
    // been recorded here.
    EXPECT_TRUE(modals.empty());
    EXPECT_EQ(m->openChildCount(), 1);

    // Change Scheme is never refused.
    m->MenuItem_Click(QStringLiteral("mnuChangeScheme"));
    EXPECT_EQ(modals, std::vector<QString>{QStringLiteral("frmSchemeList")});

    // With the screen closed both open their windows.
    screen->close();
    testenv::prompter().clear();
    modals.clear();
    // The order matters. The product list goes through runModal and leaves no child window, but
    // Change Unit opens one, and with that open Change Product would be refused.
    m->MenuItem_Click(QStringLiteral("mnuChangeProduct"));
    EXPECT_EQ(modals, std::vector<QString>{QStringLiteral("frmProductList")});
    m->MenuItem_Click(QStringLiteral("mnuChangeUnit"));
    EXPECT_EQ(m->openChildCount(), 1);
    EXPECT_TRUE(m->mdiArea()->findChild<frmSwitch*>());
    EXPECT_TRUE(testenv::prompter().shown.empty());
    delete m;
}

// The tool bar's list does not block the main window, so a screen can be opened after the list has
// appeared. The choice therefore repeats the check for open screens.
TEST_F(MainWindowTest, ProductChoiceFromTheToolBarRechecksOpenScreens)
{
    loginAs(2, QStringLiteral("clerk"));
    frmMain* m = openMain();
    frmProductList list(frmProductList::Mode::FromToolbar);
    QStringList offered;
    // Column 1 holds the product code. With "DLY" in row 0 and "VSP" in row 1, the selection made
    // below stands for Vesper.
    for (int i = 0; i < list.LvProducts->topLevelItemCount(); ++i) offered << list.LvProducts->topLevelItem(i)->text(1);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("DLY"), QStringLiteral("VSP")})); // "HID" is not visible
    list.LvProducts->setCurrentItem(list.LvProducts->topLevelItem(1));

    // A screen opened meanwhile: the choice is refused and changes nothing.
    registerTestScreen();
    QWidget* screen = m->OpenScreen(QStringLiteral("frmTestScreen"));
    testenv::prompter().answers = {plat::Answer::Yes};
    EXPECT_FALSE(list.LvProducts_DblClick());
    // The question comes first and the refusal after the Yes. Product and chosen() must still be
    // as before, because the check runs ahead of the change.
    EXPECT_EQ(testenv::prompter().texts(),
              (std::vector<QString>{QStringLiteral("Are you sure you want to select Vesper"), frmMain::kCloseAllForms}));
    EXPECT_EQ(ctx().CurrentProductCode, QStringLiteral("DLY"));
    EXPECT_FALSE(list.chosen());

    // No keeps the list open and the product.
    screen->close();
    testenv::prompter().clear();
    testenv::prompter().answers = {plat::Answer::No};
    EXPECT_FALSE(list.LvProducts_DblClick());
    EXPECT_EQ(ctx().CurrentProductCode, QStringLiteral("DLY"));
    EXPECT_EQ(testenv::prompter().shown[0].title, plat::kQuestionTitle);

    testenv::prompter().clear();
    testenv::prompter().answers = {plat::Answer::Yes};
    EXPECT_TRUE(list.LvProducts_DblClick());
    EXPECT_TRUE(list.chosen());
    EXPECT_EQ(ctx().CurrentProductCode, QStringLiteral("VSP"));
    // The scheme follows the product: DLY's scheme does not apply to VSP, so the choice also sets
    // one that belongs to the new product.
    EXPECT_EQ(ctx().CurrentSchemeCode, QStringLiteral("CMB00001"));
    // The main window is already open, so the choice has to refresh its panels, title and Returns
    // item. Returns was disabled under the daily and now bears the product's name in capitals.
    EXPECT_EQ(m->statusPanel(1), QStringLiteral("Vesper"));
    EXPECT_EQ(m->statusPanel(2), QStringLiteral("Vesper - SALE"));
    EXPECT_TRUE(m->windowTitle().endsWith(QStringLiteral("     [V11]     [Vesper]")));
    QAction* returns = m->item(QStringLiteral("mnuReturns"));
    EXPECT_TRUE(returns->isEnabled());
    EXPECT_EQ(returns->text(), QStringLiteral("VESPER Return"));
    delete m;
}

// In the login mode the list itself creates the main window, and it has to set product and scheme
// first because the window reads both while it is built.
TEST_F(MainWindowTest, ProductChoiceAtLoginOpensTheMainWindow)
{
    loginAs(3, QStringLiteral("grp3"));
    // loginAs prepares a context with a product already chosen. Clearing both codes gives the
    // state before the first choice.
    ctx().CurrentProductCode.clear();
    ctx().CurrentSchemeCode.clear();
    ctx().CurrentUserGroupCode = QStringLiteral("3");
    // No main window may exist yet, or the pointer fetched after the choice would not prove that
    // the list made it.
    ASSERT_EQ(frmMain::instance(), nullptr);
    frmProductList list(frmProductList::Mode::AtLogin);
    list.LvProducts->setCurrentItem(list.LvProducts->topLevelItem(0));
    testenv::prompter().answers = {plat::Answer::Yes};
    EXPECT_TRUE(list.LvProducts_DblClick());
    frmMain* m = frmMain::instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(ctx().CurrentProductCode, QStringLiteral("DLY"));
    EXPECT_EQ(ctx().CurrentSchemeCode, QStringLiteral("CMB00004"));
    EXPECT_EQ(m->statusPanel(2), QStringLiteral("Daily - SALE"));
    EXPECT_EQ(m->statusPanel(3), QStringLiteral("Work Group : Product Group"));
    EXPECT_FALSE(m->item(QStringLiteral("mnuReturns"))->isEnabled());
}

// A user with the type flag is offered fewer schemes, and the choice shows at once on the status
// bar.
TEST_F(MainWindowTest, SchemeListFollowsTheUserType)
{
    for (bool type : {false, true}) {
        loginAs(2, QStringLiteral("clerk"), QStringLiteral("HQO"), type);
        frmMain* m = openMain();
        frmSchemeList list;
        QStringList offered;
        for (int i = 0; i < list.LvScheme->topLevelItemCount(); ++i) offered << list.LvScheme->topLevelItem(i)->text(1);
        // Without the flag row 0 is CMB00005 (FREE), with it CMB00004 (SALE). Choosing row 0 in
        // both passes therefore ends in different schemes and different texts in panel 2.
        EXPECT_EQ(offered, type ? QStringList{QStringLiteral("CMB00004")}
                                : (QStringList{QStringLiteral("CMB00005"), QStringLiteral("CMB00004")}));
        list.LvScheme->setCurrentItem(list.LvScheme->topLevelItem(0));
        testenv::prompter().answers = {plat::Answer::Yes};
        list.LvScheme_DblClick();
        EXPECT_TRUE(list.closedByChoice());
        EXPECT_EQ(ctx().CurrentSchemeCode, type ? QStringLiteral("CMB00004") : QStringLiteral("CMB00005"));
        EXPECT_EQ(m->statusPanel(2), type ? QStringLiteral("Daily - SALE") : QStringLiteral("Daily - FREE"));
        delete m;
    }
    // No closes the list and keeps the scheme.
    frmSchemeList list;
    testenv::prompter().answers = {plat::Answer::No};
    list.LvScheme_DblClick();
    EXPECT_TRUE(list.closedByChoice());
    EXPECT_EQ(ctx().CurrentSchemeCode, QStringLiteral("CMB00004"));
}

// Switching changes the unit code, the unit name and the caption. Product, user and menus stay as
// they were.
TEST_F(MainWindowTest, ChangeUnitSwitchesUnitAndCaptionOnly)
{
    loginAs(1, QStringLiteral("boss"));
    frmMain* m = openMain();
    frmSwitch sw;
    // The grid has a fixed look of nine rows, more than the user's two units. Row 2 still has an
    // item with empty text, so a user can select a row that names no unit.
    EXPECT_EQ(sw.GrUnit->rowCount(), 9);
    EXPECT_EQ(sw.GrUnit->item(0, 0)->text(), QStringLiteral("HQO"));
    EXPECT_EQ(sw.GrUnit->item(1, 0)->text(), QStringLiteral("BRN"));
    EXPECT_TRUE(sw.GrUnit->item(2, 0)->text().isEmpty());

    sw.GrUnit->setCurrentCell(2, 1); // a blank row does nothing
    sw.CmSwitch_Click();
    EXPECT_TRUE(testenv::prompter().shown.empty());

    sw.GrUnit->setCurrentCell(1, 1);
    // The question offers Ok and Cancel, not Yes and No, so the queued answers have to be of that
    // kind.
    testenv::prompter().answers = {plat::Answer::Cancel};
    sw.CmSwitch_Click();
    EXPECT_EQ(ctx().CurrentUnitCode, QStringLiteral("HQO"));

    testenv::prompter().answers = {plat::Answer::Ok};
    sw.CmSwitch_Click();
    EXPECT_EQ(testenv::prompter().last(), QStringLiteral("Do you want to change the unit... "));
    EXPECT_EQ(ctx().CurrentUnitCode, QStringLiteral("BRN"));
    EXPECT_EQ(ctx().CurrentUnitName, QStringLiteral("Branch"));
    EXPECT_EQ(ctx().CurrentProductCode, QStringLiteral("DLY"));
    EXPECT_EQ(ctx().CurrentUserId, QStringLiteral("1"));
    // After a switch the caption has another form than at opening: 47 spaces after the unit name,
    // "Current User" instead of "User", and neither version nor product.
    EXPECT_EQ(m->windowTitle(), QStringLiteral("Varnel Sotrava (Pvt.) LTD     Branch") + QString(47, u' ') +
                                    QStringLiteral("[Current User : boss ]"));
    // Had the window been opened in BRN, this menu would be hidden even for an administrator.
    EXPECT_TRUE(shown(m, "mnuAdministration")); // the menus stay as the load decided
    delete m;
}

// Focus can be checked only in a window that is shown, and activation partly arrives through the
// event queue, hence show and processEvents before each look at the focus widget.
TEST_F(MainWindowTest, ScreensOpenWithTheFocusInTheirOwnFirstBox)
{
    loginAs(2, QStringLiteral("clerk"));
    frmMain* m = openMain();
    m->show();
    QApplication::processEvents();

    m->MenuItem_Click(QStringLiteral("mnuChangePassword"));
    QApplication::processEvents();
    auto* pwd = m->mdiArea()->findChild<frmChangePassword*>();
    ASSERT_TRUE(pwd);
    EXPECT_EQ(QApplication::focusWidget(), pwd->TxCurPwd);

    // Brought forward again, it keeps the box the user was in.
    pwd->TxNewPwd->setFocus();
    m->MenuItem_Click(QStringLiteral("mnuChangePassword"));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), pwd->TxNewPwd);
    // The password window has to be closed first, since Change Unit is refused while a screen is
    // open.
    pwd->close();
    QApplication::processEvents();

    m->MenuItem_Click(QStringLiteral("mnuChangeUnit"));
    QApplication::processEvents();
    auto* sw = m->mdiArea()->findChild<frmSwitch*>();
    ASSERT_TRUE(sw);
    EXPECT_EQ(QApplication::focusWidget(), sw->GrUnit); // Enter in the grid switches
    delete m;
}

// The window that comes back is the one the closed window was last opened or brought forward from,
// not the neighbour in opening order or in order of activation.
TEST_F(MainWindowTest, ClosingAWindowBringsBackTheOneItWasOpenedFrom)
{
    loginAs(2, QStringLiteral("clerk"));
    frmMain* m = openMain();
    m->show();
    QApplication::processEvents();
    const QStringList names = {QStringLiteral("frmTestReport"), QStringLiteral("frmTestList"),
                               QStringLiteral("frmTestReceipt"), QStringLiteral("frmTestOther")};
    bool refuse = false;
    for (const QString& name : names)
        registerScreen(name, [name, &refuse] {
            struct Screen : QWidget {
                bool* refuse = nullptr;
                void closeEvent(QCloseEvent* e) override { *refuse ? e->ignore() : e->accept(); }
            };
            auto* w = new Screen;
            w->refuse = &refuse;
            w->setObjectName(name);
            w->setFixedSize(300, 200);
            return static_cast<QWidget*>(w);
        });
    // The MDI area wraps each screen in a sub window that is the screen's direct parent, and
    // activation and closing work on that wrapper.
    auto subOf = [](QWidget* w) { return qobject_cast<QMdiSubWindow*>(w->parentWidget()); };
    // Handling one posted event can post another, so a single round might stop halfway through an
    // activation.
    auto settle = [] {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    };
    QMdiArea* area = m->mdiArea();

    // The report, then the list opened after it; the user goes back to the report and
    // opens a receipt from it, opens another window from the receipt, looks at the
    // list and comes back to the receipt: neither the window opened before or after it
    // nor the one last looked at, but the report comes back.
    QWidget* report = m->OpenScreen(names[0]);
    QWidget* list = m->OpenScreen(names[1]);
    area->setActiveSubWindow(subOf(report));
    // The report is active at this moment, so it becomes the receipt's origin. The activations
    // that follow must not alter that, as they are not requests to open the receipt.
    QWidget* receipt = m->OpenScreen(names[2]);
    QWidget* other = m->OpenScreen(names[3]);
    area->setActiveSubWindow(subOf(list));
    area->setActiveSubWindow(subOf(receipt));
    settle();
    receipt->close();
    settle();
    EXPECT_EQ(area->currentSubWindow(), subOf(report)) << "the window it was opened from";

    // A screen that refuses to close keeps the work; a window closed behind the active
    // one changes nothing.
    area->setActiveSubWindow(subOf(list));
    area->setActiveSubWindow(subOf(other));
    refuse = true;
    // Closing the sub window asks the screen inside, which ignores the event. Nothing may be
    // handed back until the close has really happened, or the work would move away from a window
    // still open.
    subOf(other)->close();
    settle();
    EXPECT_EQ(area->currentSubWindow(), subOf(other));
    refuse = false;
    area->setActiveSubWindow(subOf(list));
    subOf(other)->close();
    settle();
    EXPECT_EQ(area->currentSubWindow(), subOf(list));

    // A window brought forward from another returns there; when that one has closed in
    // the meantime, to the window that one came from.
    receipt = m->OpenScreen(names[2]);  // from the list
    area->setActiveSubWindow(subOf(report));
    other = m->OpenScreen(names[3]);  // from the report
    EXPECT_EQ(m->OpenScreen(names[2]), receipt);  // brought forward from the other
    subOf(other)->close();
    settle();
    area->setActiveSubWindow(subOf(receipt));
    receipt->close();
    settle();
    EXPECT_EQ(area->currentSubWindow(), subOf(report));

    // These names are not in replaced(), so TearDown would leave them registered.
    for (const QString& name : names) unregisterScreen(name);
    delete m;
}

// An entry opened from its list by New (F2) and closed (F9) gives the work back to the
// list, not to the window opened before the list (the General Receipt Report), although
// the entry puts the focus into its first box while it is built.
TEST_F(MainWindowTest, AnEntryClosedGivesTheWorkBackToItsList)
{
    loginAs(1, QStringLiteral("boss"));
    mdlSotrava::SeedNumberSeries(db(), QStringLiteral("HQO"));
    db().exec(QStringLiteral("INSERT INTO paymenttype (payment_code, payment_name) VALUES (0, 'Cash'), (1, 'Cheque')"));
    frmMain* m = openMain();
    m->show();
    // Qt reports a focus widget only for the active window, and the F9 step below depends on it.
    QApplication::setActiveWindow(m);
    auto settle = [] {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    };
    QMdiArea* area = m->mdiArea();
    // An empty string stands for no current window, so a comparison fails with a readable text
    // instead of following a null pointer.
    const auto current = [area]() -> std::string {
        const QMdiSubWindow* sub = area->currentSubWindow();
        return sub && sub->widget() ? sub->widget()->objectName().toStdString() : std::string();
    };
    struct List {
        const char* menu;
        const char* list;
        const char* entry;
    };
    for (const List& l : {List{"mnuGenReceipts", "frmGeneralReceiptList", "frmCircGeneralReceipt"},
                          List{"mnuDailyJournal", "frmJournalEntryList", "frmGeneralJournal"},
                          List{"mnuInsurance", "frmInsuranceList", "frmInsurance"}}) {
        SCOPED_TRACE(l.list);
        testenv::prompter().clear();
        // The report is opened ahead of the list in each round. It is the window that would
        // wrongly come back if closing simply followed the order of opening.
        m->MenuItem_Click(QStringLiteral("mnuGeneralReceiptRpt"));
        m->MenuItem_Click(QString::fromLatin1(l.menu));
        settle();
        ASSERT_EQ(current(), l.list);
        QWidget* list = area->currentSubWindow()->widget();
        testenv::pressKey(list, list, Qt::Key_F2);
        settle();
        // This has to stop the test on failure: the current window is taken as the entry next, and
        // F9 would otherwise go to the list.
        ASSERT_EQ(current(), l.entry);
        QWidget* entry = area->currentSubWindow()->widget();
        QWidget* focused = QApplication::focusWidget();
        // The key goes to the box that has the focus, as it would when typed, so the entry must
        // also react when the key arrives through a child. If the focus is elsewhere or nowhere,
        // the entry gets it directly.
        testenv::pressKey(entry, focused && entry->isAncestorOf(focused) ? focused : entry, Qt::Key_F9);
        settle();
        EXPECT_EQ(current(), l.list) << "the list the entry was opened from";
        // The next round starts with an empty area, so its report and list are newly opened and no
        // origin is carried over.
        for (QMdiSubWindow* sub : area->subWindowList()) sub->close();
        settle();
    }
    testenv::prompter().clear();
    delete m;
}

// A screen that does not fit still gets its centre on the centre of the area, even if its title
// bar ends up outside.
TEST_F(MainWindowTest, AScreenLargerThanTheFrameIsCentredWithoutClamping)
{
    loginAs(2, QStringLiteral("clerk"));
    frmMain* m = openMain();
    m->resize(500, 400);
    registerScreen(QStringLiteral("frmTestScreen"), [] {
        auto* w = new QWidget;
        w->setFixedSize(1400, 900);
        return w;
    });
    QWidget* screen = m->OpenScreen(QStringLiteral("frmTestScreen"));
    ASSERT_TRUE(screen);
    auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
    ASSERT_TRUE(sub);
    const QSize area = m->mdiArea()->viewport()->size();
    // For example, an area of 500 by 400 and a window of 1400 by 900 give x = (500 - 1400) / 2 =
    // -450 and y = (400 - 900) / 2 = -250. Clamping to the edge would give 0 instead.
    EXPECT_LT(sub->x(), 0);
    EXPECT_LT(sub->y(), 0);
    EXPECT_EQ(sub->pos(), CentredPosition(area, sub->size()));
    delete m;
}

// An empty list would leave the user nothing to choose, so a message takes its place and the
// current choice stays.
TEST_F(MainWindowTest, ListsThatWouldOfferNothingAreNotShown)
{
    loginAs(2, QStringLiteral("clerk"));
    ctx().CurrentProductCode = QStringLiteral("VSP");
    ctx().CurrentSchemeCode = QStringLiteral("CMB00001");
    frmMain* m = openMain();
    db().exec(QStringLiteral("DELETE FROM schemecombination WHERE comb_product_code = 'VSP'"));
    testenv::prompter().clear();
    m->MenuItem_Click(QStringLiteral("mnuChangeScheme"));
    EXPECT_TRUE(modals.empty());
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{frmMain::kNoSchemeToChoose});
    EXPECT_EQ(ctx().CurrentSchemeCode, QStringLiteral("CMB00001"));

    // Going by the result, the value 1 takes a product off the list in spite of the column's name:
    // with it in all rows there is nothing to offer.
    db().exec(QStringLiteral("UPDATE productmaster SET product_isvisible = 1"));
    testenv::prompter().clear();
    m->MenuItem_Click(QStringLiteral("mnuChangeProduct"));
    // The menu item and the tool bar button reach the list by different ways, so the message is
    // expected twice.
    m->tblMain_ButtonClick(QStringLiteral("Products"));
    EXPECT_TRUE(modals.empty());
    EXPECT_EQ(testenv::prompter().texts(),
              (std::vector<QString>{frmMain::kNoProductToChoose, frmMain::kNoProductToChoose}));
    // With no screen or list open the count is 1, the main window itself. A higher number would
    // mean that a list was built and left behind.
    EXPECT_EQ(m->LoadedFormCount(), 1);
    delete m;
}

// Locks belong to a unit and a user. Leaving the program may release just the pair that is logged
// in.
TEST_F(MainWindowTest, ExitDeletesOnlyThisUsersLocksOfTheCurrentUnit)
{
    // Two of the four rows match unit HQO and user 2. The third differs in the user and the fourth
    // in the unit, so a delete that ignores either column would bring the count below 2.
    db().exec(QStringLiteral("INSERT INTO circ_lockmaster (unit_code, user_id, agent_code) VALUES "
                             "('HQO', 2, 'A1'), ('HQO', 2, 'A2'), ('HQO', 1, 'A3'), ('BRN', 2, 'A1')"));
    auto locks = [this] { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM circ_lockmaster")).toInt(); };
    loginAs(2, QStringLiteral("clerk"));
    frmMain* m = openMain();

    testenv::prompter().answers = {plat::Answer::No};
    EXPECT_FALSE(m->mnuQuit_Click());
    EXPECT_EQ(testenv::prompter().last(), QStringLiteral("Are you sure you want to exit?"));
    EXPECT_EQ(testenv::prompter().shown.back().title, plat::kQuestionTitle);
    EXPECT_EQ(testenv::prompter().shown.back().icon, plat::Icon::Question);
    EXPECT_EQ(locks(), 4);
    EXPECT_EQ(ends, 0);

    {
        // While the guard lives, Exit does not ask at all: it names the running work in a message
        // with a single Ok button. The block ends before the next attempt, which would be refused
        // as well otherwise.
        plat::BusyGuard busy(QStringLiteral("Bill run"));
        testenv::prompter().clear();
        m->tblMain_ButtonClick(QStringLiteral("Exit"));
        ASSERT_EQ(testenv::prompter().shown.size(), 1u);
        EXPECT_EQ(testenv::prompter().shown[0].buttons, plat::Buttons::Ok);
        EXPECT_TRUE(testenv::prompter().last().contains(QStringLiteral("Bill run")));
        EXPECT_EQ(ends, 0);
    }

    testenv::prompter().answers = {plat::Answer::Yes};
    m->tblMain_ButtonClick(QStringLiteral("Exit"));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(locks(), 2);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM circ_lockmaster WHERE unit_code = 'HQO' AND user_id = 2"))
                  .toInt(),
              0);
    delete m;
}

// The window's close button takes the same question as Exit. On No the close event is ignored, so
// close() returns false and the program goes on.
TEST_F(MainWindowTest, ClosingTheWindowAsksFirst)
{
    loginAs(2, QStringLiteral("clerk"));
    frmMain* m = openMain();
    testenv::prompter().answers = {plat::Answer::No};
    EXPECT_FALSE(m->close());
    EXPECT_EQ(ends, 0);
    testenv::prompter().answers = {plat::Answer::Yes};
    EXPECT_TRUE(m->close());
    EXPECT_EQ(ends, 1);
    delete m;
}

// The Export menu does not know the reports. A report registers up to two callbacks under its
// screen name, and ExportRequester says which screen the menu currently serves.
TEST_F(MainWindowTest, ExportMenuCallsBackTheRequestingScreen)
{
    loginAs(2, QStringLiteral("clerk"));
    frmMain* m = openMain();
    std::vector<QString> calls;
    int made = 0;
    registerScreen(QStringLiteral("frmrptSevenDayPrintOrder"), [&made] {
        ++made;
        return new QWidget;
    });
    // The first callback answers mnuRpt and the second mnuSummary. The texts they record show that
    // the two are not mixed up.
    registerExport(QStringLiteral("frmrptSevenDayPrintOrder"),
                   {[&calls](QWidget*) { calls.push_back(QStringLiteral("despatch")); },
                    [&calls](QWidget*) { calls.push_back(QStringLiteral("summary")); }});

    ctx().ExportRequester.clear(); // no screen asked yet: nothing happens
    m->mnuRpt_Click();
    m->mnuSummary_Click();
    EXPECT_TRUE(calls.empty());

    // The requester names a screen that is not open: nothing happens either.
    ctx().ExportRequester = QStringLiteral("frmrptSevenDayPrintOrder");
    // The screen is registered but has no open window to pass to the callback. The made counter
    // proves that the menu does not build one just for this.
    m->mnuRpt_Click();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(made, 0);

    m->MenuItem_Click(QStringLiteral("mnuSevenDayPo"));
    m->mnuRpt_Click();
    m->mnuSummary_Click();
    EXPECT_EQ(calls, (std::vector<QString>{QStringLiteral("despatch"), QStringLiteral("summary")}));
    EXPECT_EQ(made, 1); // the open screen is called back, not opened again

    // A seven-day screen not built shows so.
    unregisterScreen(QStringLiteral("frmrptSevenDayPrintOrderVSP"));
    ctx().ExportRequester = QStringLiteral("frmrptSevenDayPrintOrderVSP");
    m->mnuRpt_Click();
    EXPECT_EQ(testenv::prompter().last(), QStringLiteral("frmrptSevenDayPrintOrderVSP is not available yet."));
    EXPECT_EQ(calls.size(), 2u);

    // Any other screen that registered its exports is called back too.
    registerScreen(QStringLiteral("frmrptLines"), [] { return new QWidget; });
    // A screen may supply only one of the two exports. A null first callback marks the other as
    // absent.
    registerExport(QStringLiteral("frmrptLines"),
                   {nullptr, [&calls](QWidget*) { calls.push_back(QStringLiteral("lines summary")); }});
    // showChild takes the factory directly, which suits a screen that no menu item of this test
    // leads to.
    m->showChild(QStringLiteral("frmrptLines"), *findScreen(QStringLiteral("frmrptLines")));
    ctx().ExportRequester = QStringLiteral("frmrptLines");
    m->mnuSummary_Click();
    EXPECT_EQ(calls.back(), QStringLiteral("lines summary"));
    unregisterScreen(QStringLiteral("frmrptLines"));
    delete m;
}

// Hiding the menu is only a matter of display. The right is checked when the screen is opened, so
// a command that arrives by another way is refused too.
TEST_F(MainWindowTest, AdministrationScreensCheckTheAdminFlagThemselves)
{
    loginAs(2, QStringLiteral("clerk"));
    frmMain* m = openMain();
    m->MenuItem_Click(QStringLiteral("mnuCreateUser")); // reached although the menu is hidden
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{kNotPermitted});
    EXPECT_EQ(m->openChildCount(), 0);
    delete m;

    testenv::prompter().clear();
    loginAs(1, QStringLiteral("boss"));
    m = openMain();
    m->MenuItem_Click(QStringLiteral("mnuCreateUser"));
    m->MenuItem_Click(QStringLiteral("mnuUserGroups"));
    // The count of two shows that these screens may be open side by side, unlike the unit change,
    // which needs an empty area.
    EXPECT_EQ(m->openChildCount(), 2);
    delete m;
}

// Some items act according to the current product, which is read at the click and not when the
// window was built.
TEST_F(MainWindowTest, QuitMenuAboutAndProductDependentItems)
{
    loginAs(2, QStringLiteral("clerk"));
    frmMain* m = openMain();
    m->MenuItem_Click(QStringLiteral("mnuAbout"));
    EXPECT_EQ(abouts, 1);
    m->MenuItem_Click(QStringLiteral("mnuViewBill")); // nothing with the daily
    EXPECT_TRUE(testenv::prompter().shown.empty());
    m->MenuItem_Click(QStringLiteral("mnuOutStandingList")); // the daily's outstanding list
    EXPECT_EQ(m->openChildCount(), 1);
    registerScreen(QStringLiteral("frmrptSevenDayPrintOrder"), [] { return new QWidget; });
    m->MenuItem_Click(QStringLiteral("mnuSevenDayPrintOrder"));
    EXPECT_EQ(m->openChildCount(), 2);
    // The product is changed in the context alone, without the list. The same item now has to open
    // the other product's screen, so the count rises to 3; reusing the first screen would leave it
    // at 2.
    ctx().CurrentProductCode = QStringLiteral("VSP");
    testenv::prompter().clear();
    registerScreen(QStringLiteral("frmrptSevenDayPrintOrderVSP"), [] {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("unsold"));
        return w;
    });
    m->MenuItem_Click(QStringLiteral("mnuSevenDayPrintOrder"));
    EXPECT_EQ(m->openChildCount(), 3);
    delete m;
}

} // namespace

TEST_F(MainWindowTest, GenerateBillOpensFromTheCorporateOfficeMenuOnce)
{
    loginAs(2, QStringLiteral("clerk"));
    ctx().StartupUnitCode = QStringLiteral("HQO");
    frmMain* m = openMain();
    m->MenuItem_Click(QStringLiteral("mnuGenerateBill"));
    auto* screen = m->mdiArea()->findChild<frmGenerateBill*>();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Generate Bill"));
    // Chosen again, the open screen comes forward with the dates the user left in it.
    screen->DtFrom->setDate(QDate(2026, 3, 1));
    m->MenuItem_Click(QStringLiteral("mnuGenerateBill"));
    EXPECT_EQ(m->openChildCount(), 1);
    EXPECT_EQ(screen->DtFrom->date(), QDate(2026, 3, 1));
    delete m;

    // Outside the head office the menu is hidden; reached all the same, the screen refuses.
    ctx().StartupUnitCode = QStringLiteral("BRN");
    m = openMain();
    m->MenuItem_Click(QStringLiteral("mnuGenerateBill"));
    // The prompter was not cleared after the first half, so a single text also proves that opening
    // the screen in the head office gave no message.
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{kNotPermitted});
    EXPECT_EQ(m->openChildCount(), 0);
    delete m;
}

namespace {

// Top-level windows of the program with that name that are shown.
int shownWindows(const char* name)
{
    int n = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->objectName() == QLatin1String(name)) ++n;
    return n;
}

// This one runs the real event loop and the window's own endProgram, because an open top-level
// window could keep the program alive after the answer.
TEST_F(MainWindowTest, ExitEndsTheProgramWhileTheToolBarsProductListIsOpen)
{
    loginAs(2, QStringLiteral("clerk"));
    auto* m = new frmMain; // its own way of ending the program
    m->show();
    m->tblMain_ButtonClick(QStringLiteral("Products"));
    ASSERT_EQ(shownWindows("frmProductList"), 1); // a list that closes only on a choice

    testenv::prompter().answers = {plat::Answer::Yes};
    // Exit has to be triggered from inside the loop, since a request to quit made before exec()
    // starts has no effect. The zero timer fires as soon as the loop runs.
    QTimer::singleShot(0, m, [m] { m->tblMain_ButtonClick(QStringLiteral("Exit")); });
    QTimer stillRunning;
    stillRunning.setSingleShot(true);
    // This is the way out if Exit does not end the loop: after 5000 ms it returns 99, so the test
    // fails instead of hanging.
    QObject::connect(&stillRunning, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    stillRunning.start(5000);
    EXPECT_EQ(QApplication::exec(), 0) << "the program was still running 5 s after Yes";
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{frmMain::kExitQuestion});
}

// A database error while a window fills its list or takes a choice is shown, and the
// program goes on: the same command works once the table is back.
TEST_F(MainWindowTest, DatabaseErrorsWhileChoosingAreShownAndTheProgramGoesOn)
{
    loginAs(2, QStringLiteral("clerk"));
    frmMain* m = openMain();
    struct Case {
        const char* what;
        const char* table;
        std::function<void()> command;
        std::function<bool()> done; // what the command does once the table is back
    };
    // The commands go through trigger(), the same signal a click sends, so that the error passes
    // through the handling around the commands and not only through the called method.
    const Case cases[] = {
        {"Change Product", "productmaster", [m] { m->item(QStringLiteral("mnuChangeProduct"))->trigger(); },
         [this] { return !modals.empty() && modals.back() == QLatin1String("frmProductList"); }},
        {"Change Scheme", "schemecombination", [m] { m->item(QStringLiteral("mnuChangeScheme"))->trigger(); },
         [this] { return !modals.empty() && modals.back() == QLatin1String("frmSchemeList"); }},
        {"Products on the tool bar", "productmaster",
         [m] { m->tblMain()->findChild<QAction*>(QStringLiteral("tblProducts"))->trigger(); },
         [] { return shownWindows("frmProductList") == 1; }},
        {"Change Unit", "unitaccess", [m] { m->item(QStringLiteral("mnuChangeUnit"))->trigger(); },
         [m] { return m->openChildCount() == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        modals.clear();
        testenv::prompter().clear();
        {
            // The table is away only inside this block. It is back when the guard goes out of
            // scope, and the second run of the command depends on that.
            apptest::TableGone gone(db(), QString::fromLatin1(c.table));
            c.command();
        }
        ASSERT_EQ(testenv::prompter().shown.size(), 1u);
        EXPECT_TRUE(testenv::prompter().last().contains(QString::fromLatin1(c.table))) << testenv::prompter().last().toStdString();
        EXPECT_EQ(testenv::prompter().shown[0].icon, plat::Icon::Critical);
        EXPECT_TRUE(modals.empty());
        // The error can strike while a window is half built. The count must still be that of the
        // main window alone, or later product and unit changes would be refused.
        EXPECT_EQ(m->LoadedFormCount(), 1);

        testenv::prompter().clear();
        c.command();
        EXPECT_TRUE(c.done());
        EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
        // Windows opened by the second run are removed here, because the next case may be refused
        // while a child is open and expects exactly one shown product list at most.
        m->mdiArea()->closeAllSubWindows();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("frmProductList")) delete top;
    }

    // Choosing a product: the choice reads before it changes anything.
    for (const char* table : {"productmaster", "schemecombination"}) {
        SCOPED_TRACE(table);
        testenv::prompter().clear();
        m->tblMain_ButtonClick(QStringLiteral("Products"));
        auto* list = qobject_cast<frmProductList*>(
            [] { for (QWidget* t : QApplication::topLevelWidgets()) if (t->isVisible() && t->objectName() == QLatin1String("frmProductList")) return t; return static_cast<QWidget*>(nullptr); }());
        ASSERT_TRUE(list);
        list->LvProducts->setCurrentItem(list->LvProducts->topLevelItem(1)); // Vesper
        testenv::prompter().answers = {plat::Answer::Yes};
        {
            apptest::TableGone gone(db(), QString::fromLatin1(table));
            // The signal is sent instead of calling LvProducts_DblClick, so that the error travels
            // the way it does after a real double click.
            emit list->LvProducts->itemDoubleClicked(list->LvProducts->currentItem(), 0);
        }
        ASSERT_EQ(testenv::prompter().shown.size(), 2u); // the question, then the error
        EXPECT_TRUE(testenv::prompter().last().contains(QString::fromLatin1(table)));
        EXPECT_EQ(ctx().CurrentProductCode, QStringLiteral("DLY"));
        EXPECT_EQ(ctx().CurrentSchemeCode, QStringLiteral("CMB00004"));
        EXPECT_TRUE(list->isVisible()) << "the list stays for another try";
        EXPECT_FALSE(list->chosen());
        // The list has stayed open after the error. It is deleted so that the next round finds a
        // new one and not this one.
        delete list;
    }
    delete m;
}

// The error is raised inside the screen's factory, before there is a widget. Its text is shown as
// it is, and no empty child window may remain.
TEST_F(MainWindowTest, AScreenThatCannotBeBuiltIsShownAsAnErrorAndTheProgramGoesOn)
{
    loginAs(2, QStringLiteral("clerk"));
    frmMain* m = openMain();
    registerScreen(QStringLiteral("frmrptOpBalTest"),
                   []() -> QWidget* { throw plat::DbError(QStringLiteral("Lost connection to server during query")); });
    m->item(QStringLiteral("mnuOPbalTest"))->trigger();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{QStringLiteral("Lost connection to server during query")});
    EXPECT_EQ(testenv::prompter().shown.back().icon, plat::Icon::Critical);
    EXPECT_EQ(m->openChildCount(), 0);

    testenv::prompter().clear();
    m->item(QStringLiteral("mnuChangePassword"))->trigger(); // the next command works
    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    EXPECT_EQ(m->openChildCount(), 1);
    delete m;
}

// The menu shortcuts work from a text box of a child window, typed as real keys; the
// text box gets none of them (Shift+Ins would otherwise paste).
TEST_F(MainWindowTest, MenuShortcutsWorkFromATextBoxOfAChildWindow)
{
    loginAs(2, QStringLiteral("clerk"));
    frmMain* m = openMain();
    registerScreen(QStringLiteral("frmTestScreen"), [] {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("frmTestScreen"));
        auto* box = new QLineEdit(w);
        box->setObjectName(QStringLiteral("TxBox"));
        w->setFixedSize(300, 100);
        return w;
    });
    int monitors = 0;
    // Shift+Ins belongs to mnuChqBounceFrequency, which opens this screen. The counter tells that
    // the shortcut ran, since the screen leaves no prompt or modal name to check.
    registerScreen(QStringLiteral("frmDCmonitor"), [&monitors] {
        ++monitors;
        auto* w = new QWidget;
        w->setFixedSize(100, 100);
        return w;
    });
    m->show();
    QApplication::setActiveWindow(m);
    ASSERT_TRUE(QTest::qWaitForWindowActive(m));
    // The clipboard must hold text: with an empty one a paste would leave the box empty as well,
    // and the check would prove nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("PASTED"));

    struct Case {
        const char* keys;
        QKeyCombination key;
        std::function<bool()> happened;
    };
    const Case cases[] = {
        {"Shift+Ins", Qt::SHIFT | Qt::Key_Insert, [&monitors] { return monitors == 1; }},
        {"Ctrl+S", Qt::CTRL | Qt::Key_S,
         [this] { return modals == std::vector<QString>{QStringLiteral("frmSchemeList")}; }},
        // Change Product and Change Unit are refused while a screen is open: they ran.
        {"Ctrl+P", Qt::CTRL | Qt::Key_P,
         [] { return testenv::prompter().texts() == std::vector<QString>{frmMain::kCloseAllForms}; }},
        {"Ctrl+N", Qt::CTRL | Qt::Key_N,
         [] { return testenv::prompter().texts() == std::vector<QString>{frmMain::kCloseAllForms}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // The open screen has two uses: it supplies the box that receives the key, and it makes
        // Ctrl+P and Ctrl+N answer with the refusal by which they are recognised.
        QWidget* screen = m->OpenScreen(QStringLiteral("frmTestScreen"));
        ASSERT_TRUE(screen);
        auto* box = screen->findChild<QLineEdit*>(QStringLiteral("TxBox"));
        box->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), box);
        modals.clear();
        monitors = 0;
        testenv::prompter().clear();

        QTest::keyClick(box, c.key.key(), c.key.keyboardModifiers());
        EXPECT_TRUE(c.happened());
        EXPECT_EQ(box->text(), QString()) << "the text box took the key";
        m->mdiArea()->closeAllSubWindows();
        // Objects deleted later are not destroyed by a plain processEvents call at this level.
        // Sending those events explicitly makes sure the next pass opens a new screen with an
        // empty box.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    delete m;
}

TEST_F(MainWindowTest, AboutTwiceBringsTheOpenBoxForward)
{
    loginAs(2, QStringLiteral("clerk"));
    // openMain would replace showAbout by a counter, so the window is created directly here to get
    // its real box.
    auto* m = new frmMain; // its own About box
    m->MenuItem_Click(QStringLiteral("mnuAbout"));
    m->MenuItem_Click(QStringLiteral("mnuAbout"));
    EXPECT_EQ(shownWindows("frmAbout"), 1);
    delete m; // takes its About box with it
    EXPECT_EQ(shownWindows("frmAbout"), 0);
}

// The password window can be left only through its own controls, so its frame has a title but no
// close button or system menu.
TEST_F(MainWindowTest, ChangePasswordHasNoCloseButtonOrSystemMenu)
{
    loginAs(2, QStringLiteral("clerk"));
    frmMain* m = openMain();
    registerTestScreen(); // a fixed-size screen of the usual kind, for comparison
    struct Case {
        const char* item;
        const char* screen;
        bool controlBox;
    };
    const Case cases[] = {
        {"mnuChangePassword", "frmChangePassword", false},
        {nullptr, "frmTestScreen", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        if (c.item)
            m->MenuItem_Click(QString::fromLatin1(c.item));
        else
            m->OpenScreen(QString::fromLatin1(c.screen));
        // The sub window itself carries the screen's name, so it can be found without going
        // through the widget inside it.
        QMdiSubWindow* sub = m->mdiArea()->findChild<QMdiSubWindow*>(QString::fromLatin1(c.screen));
        ASSERT_TRUE(sub);
        EXPECT_TRUE(sub->windowFlags().testFlag(Qt::WindowTitleHint));
        EXPECT_EQ(sub->windowFlags().testFlag(Qt::WindowCloseButtonHint), c.controlBox);
        EXPECT_EQ(sub->windowFlags().testFlag(Qt::WindowSystemMenuHint), c.controlBox);
        EXPECT_FALSE(sub->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(sub->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    }
    delete m;
}

} // namespace

// Three different windows have to result, and the tool bar has to reach the same receipt list as
// the menu.
TEST_F(MainWindowTest, TheReceiptScreensOpenFromTheirMenuItemsAndTheToolBar)
{
    loginAs(1, QStringLiteral("boss"));
    frmMain* m = openMain();
    const std::vector<std::pair<const char*, const char*>> items = {
        {"mnuDailyReceipts", "frmReceiptList"},
        {"mnuDailyFinalizeRecepts", "frmFinalizeReceipt"},
        {"mnuReceiptListUpdate", "frmReceiptListUpdate"},
    };
    for (const auto& [item, screen] : items) {
        SCOPED_TRACE(item);
        m->MenuItem_Click(QString::fromLatin1(item));
        EXPECT_TRUE(m->mdiArea()->findChild<QWidget*>(QString::fromLatin1(screen))) << screen;
    }
    EXPECT_EQ(m->openChildCount(), 3);
    // The tool bar's Receipt brings the open list forward.
    m->tblMain()->findChild<QAction*>(QStringLiteral("tblReceipt"))->trigger();
    // Still three: the tool bar names the same screen, so the list opened by mnuDailyReceipts is
    // reused.
    EXPECT_EQ(m->openChildCount(), 3);
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{});
    delete m;
}

// The screens stay open while the next items are chosen, so this also shows that none of them
// needs the others closed.
TEST_F(MainWindowTest, TheChequeScreensOpenFromTheirMenuItems)
{
    loginAs(1, QStringLiteral("boss"));
    frmMain* m = openMain();
    const std::vector<std::pair<const char*, const char*>> items = {
        {"nuPDCheques", "frmPDCList"},
        {"mnuPDCEntry", "frmCircPDC"},
        {"mnuTransferPDCheques", "frmTransferPDC"},
        {"mnuDailyFinalizePDC", "frmFinalizePDC"},
        {"mnuDisChqMonitor", "frmDisChq"},
        {"mnuChqBounceSum", "frmCirDisChqSum"},
    };
    for (const auto& [item, screen] : items) {
        SCOPED_TRACE(item);
        m->MenuItem_Click(QString::fromLatin1(item));
        // The check does not stop the test, so one wrong pair is reported and the remaining items
        // are still tried.
        EXPECT_TRUE(m->mdiArea()->findChild<QWidget*>(QString::fromLatin1(screen))) << screen;
    }
    EXPECT_EQ(m->openChildCount(), 6);
    // Chosen again, an open screen only comes to the front.
    m->MenuItem_Click(QStringLiteral("nuPDCheques"));
    EXPECT_EQ(m->openChildCount(), 6);
    // No message at all may have appeared, neither a refusal nor the note that a screen is not
    // available yet.
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{});
    delete m;
}

// The journal items are tried with the administrator, one window each, in the same way as the
// receipt and cheque items.
TEST_F(MainWindowTest, TheJournalScreensOpenFromTheirMenuItems)
{
    loginAs(1, QStringLiteral("boss"));
    frmMain* m = openMain();
    const std::vector<std::pair<const char*, const char*>> items = {
        {"mnuDailyJournal", "frmJournalEntryList"},
        {"mnuAdjustBill", "frmAdjustBill"},
        {"mnuDailyFinalizeJournal", "frmFinalizeJournal"},
    };
    for (const auto& [item, screen] : items) {
        SCOPED_TRACE(item);
        m->MenuItem_Click(QString::fromLatin1(item));
        EXPECT_TRUE(m->mdiArea()->findChild<QWidget*>(QString::fromLatin1(screen))) << screen;
    }
    EXPECT_EQ(m->openChildCount(), 3);
    // Chosen again, an open screen only comes to the front.
    m->MenuItem_Click(QStringLiteral("mnuAdjustBill"));
    // A second window for mnuAdjustBill would raise the count to 4.
    EXPECT_EQ(m->openChildCount(), 3);
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{});
    delete m;
}
