// Change Password and the rows a new database receives.
#include <QApplication>
#include <QKeyEvent>

#include "app/bootstrap.h"
#include "app/frmchangepassword.h"
#include "common/numbers.h"
#include "common/passwords.h"
#include "platform/settings.h"
#include "tests/app/app_fixture.h"

namespace {
using namespace mdlSotrava;
using apptest::hashOf;
using apptest::UserRow;

// Fixture in which user 4, "clerk", is logged in with the password "current" stored as a hash. A
// test fills the three boxes through window(), presses Accept by calling CmAccept_Click() or by
// key, and judges the outcome by the messages shown and by the column that stored() reads.
class ChangePasswordTest : public apptest::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        UserRow u;
        u.id = 4;
        u.name = QStringLiteral("clerk");
        u.storedPassword = hashOf(QStringLiteral("current"));
        // Both units are given, so the BRN case in RefusalsKeepThePassword is refused because of
        // where the user's row belongs, not because BRN is absent from this list.
        u.units = {QStringLiteral("HQO"), QStringLiteral("BRN")};
        addUser(u);
        loginAs(4, QStringLiteral("clerk"));
        plat::Settings::Set(QStringLiteral("Login"), QStringLiteral("User"), QStringLiteral("clerk"));
    }
    std::unique_ptr<frmChangePassword> window(const QString& cur, const QString& fresh, const QString& confirm)
    {
        auto w = std::make_unique<frmChangePassword>();
        // The unique_ptr owns the window. With delete-on-close left on, a close would destroy it
        // while the test still reads it, and the pointer would then delete it a second time.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->TxCurPwd->setText(cur);
        w->TxNewPwd->setText(fresh);
        w->TxConfirmPwd->setText(confirm);
        return w;
    }
    // Reads the column from the database on each call, so a check sees what was really written and
    // not what the window holds.
    QString stored()
    {
        return db().scalar(QStringLiteral("SELECT user_password FROM userdetails WHERE user_id = 4")).toString();
    }
};

TEST_F(ChangePasswordTest, RefusalsKeepThePassword)
{
    struct Case {
        QString unit, cur, fresh, confirm, message;
    };
    // Each row breaks one rule. "new one" against "new 1" is a mismatch; two blanks against an
    // empty confirmation gets the blank refusal and not the mismatch one; "Current" fails because
    // the comparison respects letter case. Messages are compared exactly, trailing blanks
    // included.
    const Case cases[] = {
        {QStringLiteral("HQO"), QStringLiteral("current"), QStringLiteral("new one"), QStringLiteral("new 1"),
         QStringLiteral("Password not matching.   ")},
        {QStringLiteral("HQO"), QStringLiteral("current"), QStringLiteral("  "), QString(), kBlankPasswordRefused},
        {QStringLiteral("HQO"), QStringLiteral("Current"), QStringLiteral("new one"), QStringLiteral("new one"),
         QStringLiteral("Invalid Password.  ")},
        // The user's own row belongs to HQO: in another unit it is not found.
        {QStringLiteral("BRN"), QStringLiteral("current"), QStringLiteral("new one"), QStringLiteral("new one"),
         QStringLiteral("Invalid Password.  ")},
    };
    // Taken once for all cases: no refusal may alter the row, so each case starts from the same
    // password without a reset.
    const QString before = stored();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        ctx().CurrentUnitCode = c.unit;
        // The check below wants exactly one message, so those of the previous case must go first.
        testenv::prompter().clear();
        auto w = window(c.cur, c.fresh, c.confirm);
        EXPECT_EQ(w->LbUserName->text(), QStringLiteral("clerk"));
        EXPECT_FALSE(w->CmAccept_Click());
        EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{c.message});
        EXPECT_EQ(stored(), before);
    }
}

TEST_F(ChangePasswordTest, AcceptStoresTheHashOfTheTrimmedPassword)
{
    // Blanks around the entries do not count: " current " passes as "current", and "  Fresh Pass "
    // equals its confirmation once trimmed. The blank inside "Fresh Pass" stays.
    auto w = window(QStringLiteral(" current "), QStringLiteral("  Fresh Pass "), QStringLiteral("Fresh Pass"));
    EXPECT_TRUE(w->CmAccept_Click());
    EXPECT_EQ(testenv::prompter().texts(),
              std::vector<QString>{QStringLiteral("Your password has been changed succssfully.   ")});
    const QString now = stored();
    // The first check rules out plain text in the column; the next two show which password the
    // hash accepts.
    EXPECT_TRUE(IsPasswordHash(now));
    EXPECT_TRUE(CheckPassword(QStringLiteral("Fresh Pass"), now));
    EXPECT_FALSE(CheckPassword(QStringLiteral("current"), now));
    const plat::Rows r = db().query(
        QStringLiteral("SELECT modified_by, modified_date FROM userdetails WHERE user_id = 4"));
    EXPECT_EQ(r[0].toInt(0), 4);
    EXPECT_EQ(r[0].date(1), QDate::currentDate());
}

TEST_F(ChangePasswordTest, EnterFromTheConfirmationLeadsToAcceptWhichEnterPresses)
{
    auto w = window(QStringLiteral("current"), QStringLiteral("next"), QStringLiteral("next"));
    // The window must be shown and its events processed before focus is set, since focusWidget()
    // reports a widget only in an active window.
    w->show();
    QApplication::processEvents();
    w->TxConfirmPwd->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    // sendEvent() delivers at once and leaves ownership with the caller, so the event can live on
    // the stack and the focus can be checked on the next line.
    QApplication::sendEvent(w->TxConfirmPwd, &enter);
    EXPECT_EQ(QApplication::focusWidget(), w->CmAccept);
    EXPECT_TRUE(testenv::prompter().shown.empty()); // moving there does not press it
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(w->CmAccept, &again);
    EXPECT_EQ(testenv::prompter().texts(),
              std::vector<QString>{QStringLiteral("Your password has been changed succssfully.   ")});
    EXPECT_TRUE(CheckPassword(QStringLiteral("next"), stored()));
}

TEST_F(ChangePasswordTest, LegacyCurrentPasswordIsAccepted)
{
    // Replaces the fixture's hash with plain text. The old value must still be accepted as the
    // current password, while the new one is checked through CheckPassword.
    db().exec(QStringLiteral("UPDATE userdetails SET user_password = 'plain old' WHERE user_id = 4"));
    auto w = window(QStringLiteral("plain old"), QStringLiteral("next"), QStringLiteral("next"));
    EXPECT_TRUE(w->CmAccept_Click());
    EXPECT_TRUE(CheckPassword(QStringLiteral("next"), stored()));
}

// Built on DbTest and not AppTest, because seeding has to be tried on a database that has no
// administrator yet.
class BootstrapTest : public testenv::DbTest {};

TEST_F(BootstrapTest, NewDatabaseGetsWhatStartUpNeedsOnce)
{
    // A password of blanks alone counts as none. The zero count that follows shows that the
    // refusal leaves no unit row behind.
    EXPECT_THROW(SeedStartupRows(db(), QStringLiteral("admin"), QStringLiteral("   ")), plat::DbError);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM unitmaster")).toInt(), 0); // nothing written

    ASSERT_TRUE(NeedsFirstAdministrator(db()));
    SeedStartupRows(db(), QStringLiteral("admin"), QStringLiteral(" s3cret "));
    EXPECT_FALSE(NeedsFirstAdministrator(db()));

    auto count = [this](const char* sql) { return db().scalar(QString::fromLatin1(sql)).toInt(); };
    EXPECT_EQ(count("SELECT COUNT(*) FROM unitmaster WHERE unit_code = 'HQO' AND unit_app_circ = 0"), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT version_code FROM versionmaster WHERE pack_code = 'circ'")).toString(),
              QStringLiteral("V11"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM schemecombination WHERE comb_code = 'CMB00004' AND comb_product_code = 'DLY' "
                    "AND comb_scheme_code = 'SCH00000001'"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM productmaster WHERE product_code = 'DLY' AND product_isvisible = 0"), 1);
    // The inner join also tests the group: an administrator whose group code has no usergroups row
    // would give no result and stop at the size check, before admin[0] is read.
    const plat::Rows admin = db().query(QStringLiteral(
        "SELECT u.user_id, u.user_name, u.user_password, u.user_admin, u.user_login_circ, g.user_group_name "
        "FROM userdetails u JOIN usergroups g ON g.user_group_code = u.user_group_code"));
    ASSERT_EQ(admin.size(), 1);
    EXPECT_EQ(admin[0].toInt(0), 1);
    EXPECT_EQ(admin[0].text(1), QStringLiteral("admin"));
    EXPECT_TRUE(CheckPassword(QStringLiteral("s3cret"), admin[0].text(2)));
    EXPECT_EQ(admin[0].toInt(3), 1);
    EXPECT_EQ(admin[0].toInt(4), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM unitaccess WHERE user_id = 1 AND unit_code = 'HQO'"), 1);
    // Every start-up row carries the audit columns, on behalf of the first administrator.
    for (const char* table : {"unitmaster", "usergroups", "userdetails", "productmaster", "schememaster",
                              "schemecombination", "departmentmaster", "accountheads", "paymenttype"}) {
        // In MySQL a condition counts as 1 or 0, so the sum equals the row count only if every row
        // passes. Three rows, one with a null created_date, give 3 and 2. An empty table is caught
        // by the check for more than zero.
        const plat::Rows r = db().query(
            QStringLiteral("SELECT COUNT(*), SUM(created_by = 1 AND created_date = CURDATE() AND created_time IS NOT NULL) "
                           "FROM %1").arg(QLatin1String(table)));
        EXPECT_GT(r[0].toInt(0), 0) << table;
        EXPECT_EQ(r[0].toInt(1), r[0].toInt(0)) << table;
    }
    // The series start beyond the combinations written here.
    EXPECT_EQ(GetNumberSetup(QStringLiteral("COMB_NO")).value,
              NextCode(db().scalar(QStringLiteral("SELECT MAX(comb_code) FROM schemecombination")).toString()));
    EXPECT_FALSE(GetNumberSetup(QStringLiteral("DCIR_HQO")).value.isEmpty());

    // A second run changes nothing, and needs no password.
    const QString hash = admin[0].text(2);
    const int series = count("SELECT COUNT(*) FROM numbersetup");
    // A marker: a second run that rewrote the unit row would lose the name 'Kept'.
    db().exec(QStringLiteral("UPDATE unitmaster SET unit_name = 'Kept' WHERE unit_code = 'HQO'"));
    // The empty password would be refused on a new database, but passes here because an
    // administrator exists. The different name would show up as a second user if the run added
    // one.
    SeedStartupRows(db(), QStringLiteral("other"), QString());
    EXPECT_EQ(count("SELECT COUNT(*) FROM userdetails"), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT user_password FROM userdetails")).toString(), hash);
    EXPECT_EQ(count("SELECT COUNT(*) FROM numbersetup"), series);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT unit_name FROM unitmaster WHERE unit_code = 'HQO'")).toString(),
              QStringLiteral("Kept"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM usergroups"), 1);
    EXPECT_TRUE(testenv::prompter().shown.empty());
}

} // namespace
