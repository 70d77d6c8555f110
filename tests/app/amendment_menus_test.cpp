// The main window's items open the amendment and returns screens: Amendments (also the
// tool bar's button), Vesper Returns, Finalize Amendments, and Amendment Update for an
// administrator only.
#include <QMdiSubWindow>

#include "app/frmmain.h"
#include "common/rights.h"
#include "tests/circulation_amend/amend_fixture.h"

namespace {
using amendtest::AmendTest;

// Runs the amendment fixture with a real main window on top of it, so that a test can press a menu
// item and look for the screen by its object name.
class AmendmentMenuTest : public AmendTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the inserts below need its database.
        AmendTest::SetUp();
        db().exec(QStringLiteral("INSERT INTO unitmaster (unit_code, unit_name, unit_priority, unit_app_circ) "
                                 "VALUES ('HQO', 'Head Office', 1, 0)"));
        // User 1 has user_admin 1 and user 7 has 0; the tests switch between the two by logging in
        // with the other id.
        db().exec(QStringLiteral("INSERT INTO userdetails (unit_code, user_id, user_name, user_group_code, "
                                 "user_admin, user_login_circ) VALUES ('HQO', 1, 'boss', 'G1', 1, 1), "
                                 "('HQO', 7, 'clerk', 'G1', 0, 1)"));
        db().exec(QStringLiteral("INSERT INTO usergroups (unit_code, user_group_code, user_group_name) "
                                 "VALUES ('HQO', 'G1', 'Clerks')"));
        login(QStringLiteral("VSP"), QStringLiteral("1"));
        auto& c = mdlSotrava::ctx();
        c.CurrentUserGroupCode = QStringLiteral("G1");
        c.StartupUnitCode = QStringLiteral("HQO");
        c.CurrentUnitName = QStringLiteral("Head Office");
        main = new mdlSotrava::frmMain;
        // A modal dialog is deleted instead of run, since nobody is there to close it and its loop
        // would block the test.
        main->runModal = [](QDialog* d) { delete d; };
        main->endProgram = [] {};
    }
    void TearDown() override
    {
        // The window goes while the base fixture still stands, as it was made after that fixture's
        // set-up.
        delete main;
        AmendTest::TearDown();
    }
    /// The screen open in the main window under that name, or null.
    QWidget* open(const char* screen) const
    {
        for (QMdiSubWindow* sub : main->findChildren<QMdiSubWindow*>())
            if (sub->widget() && sub->widget()->objectName() == QLatin1String(screen)) return sub->widget();
        return nullptr;
    }
    mdlSotrava::frmMain* main = nullptr;
};

TEST_F(AmendmentMenuTest, EachItemOpensItsScreen)
{
    const struct {
        const char* item;
        const char* screen;
    } items[] = {
        {"mnuAmendments", "frmAmentmendList"},
        {"mnuReturns", "frmReturnList"},
        {"mnuFinalizeAmendments", "frmFinalizeAmendment"},
        {"mnuAmendmentUpdate", "frmAmendmentUpdate"},
    };
    for (const auto& i : items) {
        main->MenuItem_Click(QString::fromLatin1(i.item));
        QWidget* screen = open(i.screen);
        ASSERT_TRUE(screen) << i.item;
        // Each screen is closed before the next item is tried, so the rounds do not build on each
        // other's windows.
        screen->close();
        settle();
    }
    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();

    // The loop closed its own amendment list, so the one looked for here has to come from the tool
    // bar's button.
    main->tblMain_ButtonClick(QStringLiteral("Amendments"));
    EXPECT_TRUE(open("frmAmentmendList"));
}

TEST_F(AmendmentMenuTest, TheBatchUpdateIsAnAdministratorsScreen)
{
    // The main window was built under user 1, so this also shows that the right is looked up when
    // the item is clicked, not when the window is made.
    login(QStringLiteral("DLY"), QStringLiteral("7"));
    main->MenuItem_Click(QStringLiteral("mnuAmendmentUpdate"));
    EXPECT_FALSE(open("frmAmendmentUpdate"));
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{mdlSotrava::kNotPermitted});
}

} // namespace
