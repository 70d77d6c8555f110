// The users and user-groups screens, only where they depart from the master frame:
// the administrator's right checked again on opening, passwords stored as hashes,
// blank passwords and users without a group refused, the user number taken under a
// lock, other units' users and groups never changed.
#include <QDir>
#include <QKeyEvent>
#include <QPointer>
#include <atomic>
#include <chrono>
#include <thread>

#include "common/passwords.h"
#include "common/rights.h"
#include "platform/ui.h"
#include "probe_master.h"
#include "users/frmUserDetails.h"
#include "users/frmUserGroups.h"

using common::MasterFrame;

namespace {

// Drives the users and user-groups screens by calling their button handlers directly, then
// compares the tables, the grids and the prompter's recorded messages with what each action should
// leave. SetUp seeds three users and three groups over the units HQO and KNR and logs in as user
// 7, so every count and number the tests expect is worked out from those rows. CmNew_Click both
// opens an entry and saves the open one, which is why it appears twice around the filling of the
// boxes. The context's user must be set before a screen is built, because its constructor checks
// the right.
class UsersTest : public testenv::DbTest {
protected:
    // The base fixture is set up first, then the context, then the rows. Tests that count users
    // expect 3, and the next free user number is 8 because 7 is the largest seeded here.
    void SetUp() override
    {
        testenv::DbTest::SetUp();
        auto& c = mdlSotrava::ctx();
        c.CurrentUnitCode = QStringLiteral("HQO");
        c.CurrentUserId = QStringLiteral("7");
        // The administrator at work, a clerk, and groups in two units.
        addUser(QStringLiteral("HQO"), 7, QStringLiteral("admin"), QStringLiteral("G1"), 1);
        addUser(QStringLiteral("HQO"), 3, QStringLiteral("clerk"), QStringLiteral("G2"), 0);
        addUser(QStringLiteral("KNR"), 5, QStringLiteral("kannan"), QStringLiteral("G3"), 0);
        addGroup(QStringLiteral("HQO"), QStringLiteral("G1"), QStringLiteral("Administrators"));
        addGroup(QStringLiteral("HQO"), QStringLiteral("G2"), QStringLiteral("Clerks"));
        addGroup(QStringLiteral("KNR"), QStringLiteral("G3"), QStringLiteral("Kannur Clerks"));
        // The series holds the next code to give out, not the last one used: the first new group
        // gets HQOGRP0001 and the save moves the value on to HQOGRP0002.
        db().exec(QStringLiteral("INSERT INTO numbersetup (no_id, no_value) VALUES ('GRP_HQO', 'HQOGRP0001')"));
    }
    // The caller chooses the number, so no lock or series is involved. Everyone gets the password
    // "pw", stored as a hash, and a user_login_circ of 1, the value that the delete test expects
    // to fall to 0.
    void addUser(const QString& unit, int id, const QString& name, const QString& group, int admin)
    {
        db().exec(QStringLiteral("INSERT INTO userdetails (unit_code, user_id, user_name, user_group_code, "
                                 "user_password, user_admin, user_login_circ) VALUES (?, ?, ?, ?, ?, ?, 1)"),
                  {unit, id, name, group, mdlSotrava::HashPassword(QStringLiteral("pw")), admin});
    }
    void addGroup(const QString& unit, const QString& code, const QString& name)
    {
        db().exec(QStringLiteral("INSERT INTO usergroups (unit_code, user_group_code, user_group_name) VALUES (?, ?, ?)"),
                  {unit, code, name});
    }
    // Hands the row straight to the group box's take(), as if it had been chosen from the list, so
    // no list window has to open. The order matters: code first, then the name that the box shows.
    static void pick(frmUserDetails& s, const QString& code, const QString& name)
    {
        s.Group->take(PickedRow{{code, name}});
    }
    // Finds a user by name in whatever unit they are. Tests read the result by position (0 number,
    // 1 unit, 2 group, 3 password, 4 created_by, 5 modified_by), so a further column belongs at
    // the end.
    plat::Rows user(const QString& name) const
    {
        return db().query(QStringLiteral("SELECT user_id, unit_code, user_group_code, user_password, created_by, "
                                         "modified_by FROM userdetails WHERE user_name = ?"),
                          {name});
    }
    int users() const { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM userdetails")).toInt(); }
};

// Row 0 holds the headings, so the search starts at 1. The first exact match wins and -1 means not
// found; an empty text finds the first blank row, which the delete test relies on.
int gridRowOf(plat::FlexGrid* g, int col, const QString& text)
{
    for (int r = 1; r < g->rows(); ++r)
        if (g->textMatrix(r, col) == text) return r;
    return -1;
}

} // namespace

TEST_F(UsersTest, BothScreensOpenForAnAdministratorOnly)
{
    mdlSotrava::ctx().CurrentUserId = QStringLiteral("3");  // the clerk
    // Both screens are made with new because a refused screen deletes itself; one on the stack
    // would be destroyed a second time at the end of the test.
    auto* u = new frmUserDetails;
    auto* g = new frmUserGroups;
    QPointer<frmUserDetails> ug(u);
    QPointer<frmUserGroups> gg(g);
    EXPECT_EQ(testenv::prompter().texts(), (std::vector<QString>{mdlSotrava::kNotPermitted, mdlSotrava::kNotPermitted}));
    EXPECT_TRUE(u->refused());
    EXPECT_TRUE(g->refused());
    EXPECT_TRUE(u->Grid->textMatrix(1, 1).isEmpty()) << "nothing is read for a refused user";
    EXPECT_TRUE(g->Grid->textMatrix(1, 2).isEmpty());
    // New on a refused screen has no effect: the state stays View instead of going to New.
    u->CmNew_Click();
    EXPECT_EQ(u->state(), MasterFrame::State::View);
    // The deletion is deferred, so u and g may be used up to here. Afterwards they dangle, and
    // only the QPointers, which turn null by themselves, can be asked.
    probe::settle();
    EXPECT_TRUE(ug.isNull()) << "a refused screen closes itself";
    EXPECT_TRUE(gg.isNull());

    // Drops the two refusals, so that the empty check below speaks only for the administrator's
    // screen.
    testenv::prompter().clear();
    mdlSotrava::ctx().CurrentUserId = QStringLiteral("7");
    frmUserDetails ok;
    EXPECT_FALSE(ok.refused());
    EXPECT_TRUE(testenv::prompter().shown.empty());
}

TEST_F(UsersTest, ANewUserGetsTheNextNumberAndAHashedPassword)
{
    frmUserDetails s;
    // The current unit's users with their groups' names; column 3 holds the number.
    EXPECT_EQ(s.GrUserDetails->textMatrix(0, 1), QStringLiteral("User Name"));
    EXPECT_EQ(s.GrUserDetails->textMatrix(0, 2), QStringLiteral("User Group"));
    EXPECT_EQ(s.GrUserDetails->textMatrix(1, 1), QStringLiteral("admin"));
    EXPECT_EQ(s.GrUserDetails->textMatrix(2, 1), QStringLiteral("clerk"));
    EXPECT_EQ(s.GrUserDetails->textMatrix(2, 2), QStringLiteral("Clerks"));
    // Column 0 carries the group's code beside its name in column 2; an Edit needs the code, since
    // the box itself shows only the name.
    EXPECT_EQ(s.GrUserDetails->textMatrix(2, 0), QStringLiteral("G2"));
    EXPECT_EQ(s.GrUserDetails->textMatrix(2, 3), QStringLiteral("3"));
    EXPECT_EQ(gridRowOf(s.GrUserDetails, 1, QStringLiteral("kannan")), -1) << "another unit's user is not listed";

    s.CmNew_Click();
    EXPECT_EQ(s.focusWidget(), s.TxUserGroup);
    pick(s, QStringLiteral("G2"), QStringLiteral("Clerks"));
    EXPECT_EQ(s.TxUserGroup->text(), QStringLiteral("Clerks"));
    EXPECT_EQ(s.groupCode(), QStringLiteral("G2")) << "the box shows the name and keeps the code";
    // The spaces around the name must go before it is stored: the lookup below asks for "ravi"
    // without them.
    s.TxUserName->setText(QStringLiteral("  ravi  "));
    s.TxPwd->setText(QStringLiteral("  s3cret pass  "));
    s.CmNew_Click();
    ASSERT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();

    plat::Rows r = user(QStringLiteral("ravi"));
    ASSERT_EQ(r.size(), 1);
    // The seeded numbers are 7, 3 and 5, so the new one is 7 + 1 = 8.
    EXPECT_EQ(r[0].toInt(0), 8) << "one more than the largest number over all units";
    EXPECT_EQ(r[0].text(1), QStringLiteral("HQO"));
    EXPECT_EQ(r[0].text(2), QStringLiteral("G2"));
    const QString stored = r[0].text(3);
    EXPECT_NE(stored, QStringLiteral("s3cret pass"));
    EXPECT_FALSE(stored.contains(QStringLiteral("s3cret")));
    EXPECT_TRUE(mdlSotrava::IsPasswordHash(stored));
    // The outer spaces are cut but the inner one stays, so "s3cret pass" is what the user must
    // type to log in.
    EXPECT_TRUE(mdlSotrava::CheckPassword(QStringLiteral("s3cret pass"), stored)) << "the trimmed password";
    EXPECT_EQ(r[0].toInt(4), 7);
    EXPECT_EQ(s.state(), MasterFrame::State::View);

    // Listed with its group; no cell of the grid holds a password.
    const int row = gridRowOf(s.GrUserDetails, 1, QStringLiteral("ravi"));
    // Stops the test when the user is not listed, since -1 would then be used as a row below.
    ASSERT_GT(row, 0);
    EXPECT_EQ(s.GrUserDetails->textMatrix(row, 2), QStringLiteral("Clerks"));
    EXPECT_EQ(s.GrUserDetails->textMatrix(row, 3), QStringLiteral("8"));
    for (int rr = 0; rr < s.GrUserDetails->rows(); ++rr)
        for (int c = 0; c < s.GrUserDetails->cols(); ++c)
            EXPECT_FALSE(s.GrUserDetails->textMatrix(rr, c).contains(QStringLiteral("s3cret")));
}

TEST_F(UsersTest, UsersWithoutNameGroupOrPasswordOrWithATakenNameAreRefused)
{
    // Each case has one thing wrong and expects exactly one message. The last gives " Kannan "
    // against the seeded "kannan" of KNR, so the check must trim, ignore case and look beyond the
    // current unit.
    struct Case {
        const char* what;
        bool group;
        const char* name;
        const char* password;
        QString message;
    } cases[] = {
        {"no name", true, "  ", "pw", QStringLiteral("Please Enter the User Name.   ")},
        {"no group", false, "ravi", "pw", QStringLiteral("Please select the User Group (F1 lists the groups).   ")},
        {"empty password", true, "ravi", "", mdlSotrava::kBlankPasswordRefused},
        {"blank password", true, "ravi", "     ", mdlSotrava::kBlankPasswordRefused},
        {"name of another unit's user", true, " Kannan ", "pw",
         QStringLiteral("User Already Exists.  May be in Other Units.   ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testenv::prompter().clear();
        // A new screen for each case keeps text or a picked group of the case before from filling
        // a box that should be empty.
        frmUserDetails s;
        s.CmNew_Click();
        if (c.group) pick(s, QStringLiteral("G2"), QStringLiteral("Clerks"));
        s.TxUserName->setText(QString::fromUtf8(c.name));
        s.TxPwd->setText(QString::fromUtf8(c.password));
        s.CmNew_Click();
        EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{c.message});
        EXPECT_EQ(users(), 3);
        // A refused save leaves the entry open, so the user can correct it without typing
        // everything again.
        EXPECT_EQ(s.state(), MasterFrame::State::New);
    }
}

TEST_F(UsersTest, AnEditChangesNameAndGroupButNeverThePassword)
{
    frmUserDetails s;
    // The stored string is kept, not the password, so that even a fresh hash of the same password
    // would be noticed after the edit.
    const QString before = user(QStringLiteral("clerk"))[0].text(3);
    // Edit works on the grid's current row, so the row has to be made current first.
    s.GrUserDetails->setCurrentCell(gridRowOf(s.GrUserDetails, 1, QStringLiteral("clerk")), 1);
    s.CmEdit_Click();
    EXPECT_EQ(s.TxUserName->text(), QStringLiteral("clerk"));
    EXPECT_EQ(s.TxUserGroup->text(), QStringLiteral("Clerks"));
    EXPECT_EQ(s.groupCode(), QStringLiteral("G2"));
    EXPECT_TRUE(s.TxPwd->text().isEmpty()) << "the password box is not loaded";
    s.TxUserName->setText(QStringLiteral(" clerk one "));
    pick(s, QStringLiteral("G1"), QStringLiteral("Administrators"));
    s.CmNew_Click();
    ASSERT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    plat::Rows r = user(QStringLiteral("clerk one"));
    ASSERT_EQ(r.size(), 1);
    // The same number under the new name shows that the row was updated and no second one
    // inserted.
    EXPECT_EQ(r[0].toInt(0), 3);
    EXPECT_EQ(r[0].text(2), QStringLiteral("G1"));
    EXPECT_EQ(r[0].text(3), before);
    EXPECT_EQ(r[0].toInt(5), 7);
    // The row is rewritten in place; a second Edit without a pick keeps the new group.
    const int row = gridRowOf(s.GrUserDetails, 1, QStringLiteral("clerk one"));
    ASSERT_GT(row, 0);
    EXPECT_EQ(s.GrUserDetails->textMatrix(row, 2), QStringLiteral("Administrators"));
    EXPECT_EQ(s.GrUserDetails->textMatrix(row, 0), QStringLiteral("G1"));
    // Saves again with nothing changed. The group code now has to come from the rewritten grid
    // row; an old code left there would put the user back into G2.
    s.GrUserDetails->setCurrentCell(row, 1);
    s.CmEdit_Click();
    s.CmNew_Click();
    EXPECT_EQ(user(QStringLiteral("clerk one"))[0].text(2), QStringLiteral("G1"));

    // Taking another user's name (of any unit) is refused.
    s.CmEdit_Click();
    s.TxUserName->setText(QStringLiteral("kannan"));
    s.CmNew_Click();
    EXPECT_EQ(testenv::prompter().last(), QStringLiteral("User Name Already Exists.   "));
    // The refused edit stays open, and the next step goes on from it without another CmEdit_Click.
    EXPECT_EQ(s.state(), MasterFrame::State::Edit);

    // A user moved to another unit meanwhile is not changed, and the screen says so.
    db().exec(QStringLiteral("UPDATE userdetails SET unit_code = 'KNR' WHERE user_id = 3"));
    // The screen still holds user 3 as a user of HQO while the row now says KNR. The save
    // therefore finds no row it may change and must report that instead of ending quietly.
    s.TxUserName->setText(QStringLiteral("clerk two"));
    s.CmNew_Click();
    EXPECT_TRUE(testenv::prompter().last().startsWith(QStringLiteral("Not saved")));
    EXPECT_EQ(user(QStringLiteral("clerk two")).size(), 0);
    EXPECT_EQ(s.state(), MasterFrame::State::Edit);
}

// Delete takes a user out, after a question: the row stays (its number is in every
// table's created_by), and the user may no longer log in.
TEST_F(UsersTest, DeleteTakesAUserOutAfterAQuestion)
{
    frmUserDetails s;
    // Reads the login mark from the table each time, as the grid would not show whether the change
    // was really stored.
    const auto loginCirc = [this](int id) {
        return db().scalar(QStringLiteral("SELECT user_login_circ FROM userdetails WHERE user_id = ?"), {id}).toInt();
    };
    const QString question = QStringLiteral("Take the user \"clerk\" out? They will no longer be able to log in.   ");
    // One screen serves all the cases, so their order counts: the Yes case changes the clerk's row
    // and has to come last. An answer of nullopt stands for a case that must end before any
    // question is put.
    struct Case {
        const char* what;
        QString row;          ///< the user of the current row ("": an empty row)
        std::optional<plat::Answer> answer;
        std::vector<QString> told;
        int clerkLoginCirc;
    };
    const Case cases[] = {
        {"an empty row", QString(), std::nullopt, {QStringLiteral("Please select the user to take out.   ")}, 1},
        {"the administrator at work", QStringLiteral("admin"), std::nullopt, {QStringLiteral("You cannot take yourself out.   ")}, 1},
        {"answered No", QStringLiteral("clerk"), plat::Answer::No, {question}, 1},
        {"answered Yes", QStringLiteral("clerk"), plat::Answer::Yes,
         {question, QStringLiteral("The user \"clerk\" is taken out and can no longer log in.   ")}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testenv::prompter().clear();
        // For the first case c.row is a null QString, which equals an empty text, so the first
        // blank grid row becomes current.
        s.GrUserDetails->setCurrentCell(gridRowOf(s.GrUserDetails, 1, c.row), 1);
        // Queued before the click, because the question is put and answered while CmDelete_Click
        // is still running.
        if (c.answer) testenv::prompter().answers.push_back(*c.answer);
        s.CmDelete_Click();
        EXPECT_EQ(testenv::prompter().texts(), c.told);
        EXPECT_EQ(loginCirc(3), c.clerkLoginCirc);
        // Checked after every case, so that no path, least of all the one on the administrator's
        // own row, takes user 7 out.
        EXPECT_EQ(loginCirc(7), 1);
    }
    EXPECT_EQ(users(), 3) << "the row stays";
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT modified_by FROM userdetails WHERE user_id = 3")).toInt(), 7);
    // Not while an entry is open.
    s.CmNew_Click();
    EXPECT_FALSE(s.CmDelete->isEnabled());
}

TEST_F(UsersTest, TwoWorkstationsAddingUsersAtOnceGetTwoNumbers)
{
    // Another workstation has read the largest number under its lock and inserted
    // user 8 but not yet committed: this save waits for it and takes 9.
    std::atomic<int> stage{0};
    // Plays the other workstation. It needs a connection of its own, because row locks hold only
    // between different transactions, not within one.
    std::thread other([&stage] {
        plat::ConnectionParams p = testenv::serverParams();
        p.database = testenv::databaseName();
        plat::OwnConnection own(p);
        {
            plat::Transaction t(own.db());
            // FOR UPDATE keeps the row with the largest number locked until the commit, so a
            // second transaction making the same locking read has to wait.
            own.db().query(QStringLiteral("SELECT user_id FROM userdetails ORDER BY user_id DESC LIMIT 1 FOR UPDATE"));
            own.db().exec(QStringLiteral("INSERT INTO userdetails (unit_code, user_id, user_name, user_group_code) "
                                         "VALUES ('KNR', 8, 'elsewhere', 'G3')"));
            // Set only after the insert, so the main thread, which waits for it, starts its save
            // while this transaction is open.
            stage = 1;
            // Keeps the transaction open long enough for the main thread to build the screen, fill
            // it and reach its own locking read.
            std::this_thread::sleep_for(std::chrono::milliseconds(700));
            t.commit();
        }
        stage = 2;
    });
    while (stage == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));

    frmUserDetails s;
    s.CmNew_Click();
    pick(s, QStringLiteral("G2"), QStringLiteral("Clerks"));
    s.TxUserName->setText(QStringLiteral("ravi"));
    s.TxPwd->setText(QStringLiteral("pw"));
    s.CmNew_Click();
    // Joined before the first ASSERT, which returns from the test on failure: destroying a thread
    // that is still joinable ends the whole program.
    other.join();
    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    ASSERT_EQ(user(QStringLiteral("ravi")).size(), 1);
    // User 8 belongs to KNR and the save is for HQO, yet 9 is taken, so the numbers run over all
    // units. Without the wait the save would have seen 7 as the largest and tried 8 as well.
    EXPECT_EQ(user(QStringLiteral("ravi"))[0].toInt(0), 9);
    EXPECT_EQ(user(QStringLiteral("elsewhere"))[0].toInt(0), 8);
}

TEST_F(UsersTest, GroupsOfEveryUnitAreListedButOnlyTheCurrentUnitsAreChanged)
{
    frmUserGroups g;
    EXPECT_EQ(g.GrUser->textMatrix(0, 2), QStringLiteral("User Group"));
    EXPECT_GT(gridRowOf(g.GrUser, 2, QStringLiteral("Kannur Clerks")), 0) << "every unit's groups are listed";

    // A new group takes the unit's series code, in the saving transaction.
    g.CmNew_Click();
    // The code is shown as soon as the entry opens, but the user cannot type over it.
    EXPECT_EQ(g.TxCode->text(), QStringLiteral("HQOGRP0001"));
    EXPECT_TRUE(g.TxCode->isReadOnly());
    g.TxName->setText(QStringLiteral(" Kannur Clerks "));  // another unit's name is free here
    g.CmNew_Click();
    ASSERT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT user_group_name FROM usergroups WHERE user_group_code = "
                                         "'HQOGRP0001' AND unit_code = 'HQO'"))
                  .toString(),
              QStringLiteral("Kannur Clerks"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = 'GRP_HQO'")).toString(),
              QStringLiteral("HQOGRP0002"));

    // A second group of one name in one unit is refused.
    g.CmNew_Click();
    // Differs from the seeded "Clerks" only in case, and is still the same name within the unit.
    g.TxName->setText(QStringLiteral("clerks"));
    g.CmNew_Click();
    EXPECT_EQ(testenv::prompter().last(), QStringLiteral("The Same user group already exists for this unit.   "));
    // Leaves the refused entry, so that a row can be picked for editing; clearing the prompter
    // then lets the size check below count one message.
    g.CmCancel_Click();
    testenv::prompter().clear();

    // Editing another unit's group writes nothing and is told as a failure.
    g.GrUser->setCurrentCell(gridRowOf(g.GrUser, 1, QStringLiteral("G3")), 1);
    g.CmEdit_Click();
    EXPECT_EQ(g.TxName->text(), QStringLiteral("Kannur Clerks"));
    g.TxName->setText(QStringLiteral("Renamed"));
    g.CmNew_Click();
    ASSERT_EQ(testenv::prompter().shown.size(), 1u);
    EXPECT_EQ(testenv::prompter().last(),
              QStringLiteral("Not saved: this user group belongs to another unit and can be changed there only.   "));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT user_group_name FROM usergroups WHERE user_group_code = 'G3'")).toString(),
              QStringLiteral("Kannur Clerks"));
    EXPECT_EQ(g.state(), MasterFrame::State::Edit);

    // The current unit's own group is renamed.
    testenv::prompter().clear();
    g.GrUser->setCurrentCell(gridRowOf(g.GrUser, 1, QStringLiteral("G2")), 1);
    // The refused edit of G3 is still open here. Clicking the G2 row turns it to that group, so
    // the save that follows renames G2 with no further CmEdit_Click.
    g.GrUser_Click();
    g.TxName->setText(QStringLiteral("Counter Clerks"));
    g.CmNew_Click();
    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT user_group_name FROM usergroups WHERE user_group_code = 'G2'")).toString(),
              QStringLiteral("Counter Clerks"));
    EXPECT_EQ(g.GrUser->textMatrix(gridRowOf(g.GrUser, 1, QStringLiteral("G2")), 2), QStringLiteral("Counter Clerks"));
}

TEST_F(UsersTest, EnterMovesOnOnlyFromFilledBoxes)
{
    frmUserDetails s;
    s.show();
    s.CmNew_Click();
    // sendEvent delivers the key to the box at once, without the event queue, so the focus can be
    // checked on the very next line.
    auto enter = [](QWidget* w) {
        QKeyEvent ev(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w, &ev);
    };
    enter(s.TxUserGroup);
    EXPECT_EQ(s.focusWidget(), s.TxUserGroup) << "no group chosen yet";
    pick(s, QStringLiteral("G2"), QStringLiteral("Clerks"));
    enter(s.TxUserGroup);
    EXPECT_EQ(s.focusWidget(), s.TxUserName);
    s.TxUserName->setText(QStringLiteral("   "));
    enter(s.TxUserName);
    EXPECT_EQ(s.focusWidget(), s.TxUserName) << "a blank name keeps the focus";
    s.TxUserName->setText(QStringLiteral("ravi"));
    enter(s.TxUserName);
    EXPECT_EQ(s.focusWidget(), s.TxPwd);
    // Nothing was typed into the password box, yet Enter moves on to the button: a blank password
    // is refused only on saving.
    enter(s.TxPwd);
    EXPECT_EQ(s.focusWidget(), s.CmNew);
}

TEST_F(UsersTest, EscLeavesTheUsersScreenOpen)
{
    frmUserDetails s;
    // Esc is checked both as a shortcut and through the key handler, since either one could close
    // the screen. The groups screen does have the shortcut.
    EXPECT_FALSE(probe::hasShortcut(&s, Qt::Key_Escape));
    EXPECT_FALSE(s.Form_KeyDown(Qt::Key_Escape));
    frmUserGroups g;
    EXPECT_TRUE(probe::hasShortcut(&g, Qt::Key_Escape));
}

TEST_F(UsersTest, BothScreensHaveTheirOwnSizesAndEveryControlInside)
{
    frmUserDetails u;
    frmUserGroups g;
    struct Case {
        const char* what;
        MasterFrame* screen;
        int widthTwips, heightTwips;
        QString title;
    } cases[] = {{"users", &u, 6345, 6255, QStringLiteral("User Details")},
                 {"groups", &g, 6540, 6030, QStringLiteral("User Groups")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The expected sizes are in twips and go through the same conversion to pixels as plat
        // offers, so the check does not depend on a fixed pixel count.
        EXPECT_EQ(c.screen->size(), QSize(plat::twipsToPx(c.widthTwips), plat::twipsToPx(c.heightTwips)));
        EXPECT_EQ(c.screen->windowTitle(), c.title);
        EXPECT_EQ(c.screen->Title->text(), c.title);
        // Direct children only, because geometry() is relative to the parent: a nested control's
        // position could not be compared with the screen's own rect.
        for (QWidget* w : c.screen->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            // Child windows are left out, as their geometry is not measured inside the screen, and
            // so are controls with no width.
            if (!w->isWindow() && w->width() > 0) {
                EXPECT_TRUE(c.screen->rect().contains(w->geometry())) << w->objectName().toStdString();
            }
        }
    }
}

// A picture of the users screen with a few rows, for the README. Runs only when
// SOTRAVA_SCREENSHOT_DIR names a folder (on a real display, such as xvfb-run).
TEST_F(UsersTest, Picture)
{
    const QString dir = qEnvironmentVariable("SOTRAVA_SCREENSHOT_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "SOTRAVA_SCREENSHOT_DIR not set";
    addUser(QStringLiteral("HQO"), 9, QStringLiteral("ravi"), QStringLiteral("G2"), 0);
    addUser(QStringLiteral("HQO"), 10, QStringLiteral("meera"), QStringLiteral("G2"), 0);
    addUser(QStringLiteral("HQO"), 11, QStringLiteral("joseph"), QStringLiteral("G1"), 0);
    frmUserDetails s;
    s.show();
    s.GrUserDetails->setCurrentCell(2, 1);
    s.CmEdit_Click();
    // Lets pending paint and layout events run before the picture is taken.
    QApplication::processEvents();
    // Makes the folder with any missing parents, since saving an image does not create folders.
    QDir().mkpath(dir);
    EXPECT_TRUE(s.grab().save(dir + QStringLiteral("/users.png")));
}
