// The tool bar's "Insurance" starts a new enrolment on the enrolment screen; pressed
// again while one is being entered, it brings that screen forward and keeps the entry.
#include <QApplication>
#include <QMdiArea>

#include "app/frmmain.h"
#include "insurance/enrolment.h"
#include "insurance/frmInsurance.h"
#include "tests/app/app_fixture.h"

namespace {

class InsuranceToolbarTest : public apptest::AppTest {};

TEST_F(InsuranceToolbarTest, TheToolBarStartsANewEnrolment)
{
    apptest::UserRow clerk;
    addUser(clerk);
    loginAs(2, QStringLiteral("clerk"));
    db().execRaw(QStringLiteral("INSERT INTO numbersetup (no_id, no_value) VALUES ('INS_HQO', 'HQOIN00000001')"));
    auto* m = new mdlSotrava::frmMain;
    m->tblMain_ButtonClick(QStringLiteral("Insurance"));
    QApplication::processEvents();
    auto screens = m->mdiArea()->findChildren<insurance::frmInsurance*>();
    ASSERT_EQ(screens.size(), 1);
    insurance::frmInsurance* f = screens[0];
    EXPECT_TRUE(f->isEntryOpen());
    EXPECT_EQ(f->LbInsCode->text(), QStringLiteral("HQOIN00000001"));
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{});

    f->TxSubName->setText(QStringLiteral("Ravi"));
    m->tblMain_ButtonClick(QStringLiteral("Insurance"));
    QApplication::processEvents();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{insurance::kEntryOpen});
    EXPECT_EQ(m->mdiArea()->findChildren<insurance::frmInsurance*>().size(), 1);
    EXPECT_TRUE(f->isEntryOpen());
    EXPECT_EQ(f->TxSubName->text(), QStringLiteral("Ravi"));
    delete m;
}

} // namespace
