// The tool bar's "Insurance" starts a new enrolment on the enrolment screen; pressed
// again while one is being entered, it brings that screen forward and keeps the entry.
// Reports > Insurance Search opens a dialog of fixed size.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/frmmain.h"
#include "insurance/enrolment.h"
#include "insurance/frmInsurance.h"
#include "insurance/frmInsuranceSearch.h"
#include "tests/app/app_fixture.h"

namespace {

class InsuranceToolbarTest : public apptest::AppTest {};

TEST_F(InsuranceToolbarTest, TheToolBarStartsANewEnrolment)
{
    apptest::UserRow clerk;
    addUser(clerk);
    loginAs(2, QStringLiteral("clerk"));
    // The enrolment number comes from this row: the label checked below shows exactly the value
    // stored here.
    db().execRaw(QStringLiteral("INSERT INTO numbersetup (no_id, no_value) VALUES ('INS_HQO', 'HQOIN00000001')"));
    auto* m = new mdlSotrava::frmMain;
    m->tblMain_ButtonClick(QStringLiteral("Insurance"));
    // Pending events are handled first, so that work the click has queued is done before the
    // screens are counted.
    QApplication::processEvents();
    auto screens = m->mdiArea()->findChildren<insurance::frmInsurance*>();
    ASSERT_EQ(screens.size(), 1);
    insurance::frmInsurance* f = screens[0];
    EXPECT_TRUE(f->isEntryOpen());
    EXPECT_EQ(f->LbInsCode->text(), QStringLiteral("HQOIN00000001"));
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{});

    // A typed name serves as the mark of the open entry: a restarted enrolment would lose it.
    f->TxSubName->setText(QStringLiteral("Ravi"));
    m->tblMain_ButtonClick(QStringLiteral("Insurance"));
    QApplication::processEvents();
    // The list is compared whole. The first press added nothing to it, so the second must have
    // shown this one message and no other.
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{insurance::kEntryOpen});
    EXPECT_EQ(m->mdiArea()->findChildren<insurance::frmInsurance*>().size(), 1);
    EXPECT_TRUE(f->isEntryOpen());
    EXPECT_EQ(f->TxSubName->text(), QStringLiteral("Ravi"));
    delete m;
}

} // namespace

namespace {

TEST_F(InsuranceToolbarTest, TheSearchIsADialogWithoutMinimiseOrMaximise)
{
    apptest::UserRow clerk;
    addUser(clerk);
    loginAs(2, QStringLiteral("clerk"));
    auto* m = new mdlSotrava::frmMain;
    m->MenuItem_Click(QStringLiteral("mnuSearchInsurance"));
    QApplication::processEvents();
    auto* search = m->mdiArea()->findChild<insurance::frmInsuranceSearch*>();
    ASSERT_TRUE(search);
    // The area wraps the screen in a sub-window, which becomes its parent; that frame carries the
    // title bar, so the button flags are read from it and not from the screen.
    auto* sub = qobject_cast<QMdiSubWindow*>(search->parentWidget());
    ASSERT_TRUE(sub);
    // Equal minimum and maximum sizes leave no room for resizing, which is how Qt expresses a
    // fixed size.
    EXPECT_EQ(search->minimumSize(), search->maximumSize()) << "a dialog of fixed size";
    EXPECT_FALSE(sub->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(sub->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // The close button must stay, or the user could not dismiss the dialog from its title bar.
    EXPECT_TRUE(sub->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    delete m;
}

} // namespace
