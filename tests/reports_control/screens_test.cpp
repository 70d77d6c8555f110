// The control account and journal screens: the control statement's period pick by
// product, the register's unit box, and the menus opening each screen.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/frmmain.h"
#include "common/context.h"
#include "platform/settings.h"
#include "reports/control_reports_screen.h"
#include "reports/outstanding.h"
#include "tests/reports_control/control_fixture.h"
#include "tests/support/test_env.h"

using namespace reports;

namespace {

// Each test starts from the fixture's rows, a daily login, a spooler command that does nothing and
// an empty message list. A test that needs another product calls login() again before it
// constructs its form.
class ControlScreens : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        controltest::build(db());
        login(QStringLiteral("DLY"));
        plat::Settings::Set(QStringLiteral("Print"), QStringLiteral("Spooler"), QStringLiteral("/bin/true"));
        // The checks read the latest message, so one left by an earlier test could satisfy them by
        // accident.
        testenv::prompter().clear();
    }
    // Writes into the shared context that ctx() returns by reference, so a login stays in force
    // until the next call. Only "VSP" gets scheme CMB00001; any other product code gets CMB00004.
    static void login(const QString& product)
    {
        mdlSotrava::LoginContext& c = mdlSotrava::ctx();
        c.CurrentUnitCode = controltest::kUnit;
        c.CurrentUnitName = QStringLiteral("Kottayam Unit");
        c.CurrentProductCode = product;
        c.CurrentSchemeCode = product == QLatin1String("VSP") ? QStringLiteral("CMB00001") : QStringLiteral("CMB00004");
        c.CurrentUserId = QStringLiteral("7");
        c.CurrentUserType = false;
    }
};

TEST_F(ControlScreens, PeriodPickByProduct)
{
    const QDate today(2024, 6, 15);
    struct Case {
        const char* what;
        const char* product;
        std::optional<PickedRow> pick;
        QDate from, to;
        QString period;
    };
    const PickedRow feb{{QStringLiteral("29-Feb-2024"), QStringLiteral("01-Feb-2024 To 29-Feb-2024")}};
    const PickedRow week{{QStringLiteral("07-Mar-2024"), controltest::kVesperWeek}};
    // A daily pick takes From by counting back from the last day: 29 February less 30 days is 30
    // January, not 1 February. Without a pick the daily moves only From (15 June less 30 days is
    // 16 May) and the Vesper paper only To.
    const std::vector<Case> cases{
        {"the daily: the last day less 30", "DLY", feb, {2024, 1, 30}, {2024, 2, 29}, feb.name()},
        {"the daily without a pick: From today less 30, To kept", "DLY", std::nullopt, {2024, 5, 16}, {2024, 1, 1}, {}},
        {"the Vesper paper: the week", "VSP", week, {2024, 3, 1}, {2024, 3, 7}, controltest::kVesperWeek},
        {"the Vesper paper without a pick: To today", "VSP", std::nullopt, {2024, 1, 1}, today, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        login(QString::fromLatin1(c.product));
        frmrptControl s;
        s.clock = [today] { return today; };
        // Both boxes start on a date that no case computes, so a box still showing 1 January was
        // left alone.
        s.DTFrom->setDate({2024, 1, 1});
        s.DTTo->setDate({2024, 1, 1});
        s.Period->take(c.pick);
        EXPECT_EQ(s.DTFrom->date(), c.from);
        EXPECT_EQ(s.DTTo->date(), c.to);
        EXPECT_EQ(s.TxPeriod->text(), c.period);
    }
    // Show on the Vesper paper without a period: the message, nothing to export.
    frmrptControl s;
    // This form relies on the Vesper login left behind by the last case of the table; a daily case
    // added at the end would change what Show is tested on.
    s.CmShow_Click();
    EXPECT_EQ(testenv::prompter().last(), kSelectBillingPeriod);
    s.CmExport_Click();
    EXPECT_EQ(testenv::prompter().last(), QStringLiteral("No details found.   "));
}

TEST_F(ControlScreens, SplitShortfallUnderTheBoxes)
{
    login(QStringLiteral("VSP"));
    frmrptControl s;
    // The pick goes first because it sets both date boxes to its week and would overwrite the
    // April dates.
    s.Period->take(PickedRow{{QStringLiteral("07-Mar-2024"), controltest::kVesperWeek}});
    s.DTFrom->setDate({2024, 4, 1});  // dates without a journal line
    s.DTTo->setDate({2024, 4, 7});
    s.ChkSplit->setChecked(true);
    s.CmShow_Click();
    EXPECT_TRUE(s.LbStatus->text().startsWith(QStringLiteral("Split: Debit is 4.00 less"))) << s.LbStatus->text().toStdString();
    // A second Show without the split must also remove the status text of the first.
    s.ChkSplit->setChecked(false);
    s.CmShow_Click();
    EXPECT_EQ(s.LbStatus->text(), QString());
}

TEST_F(ControlScreens, RegisterReadsItsUnitBox)
{
    frmrptJournalEntry s;
    EXPECT_EQ(s.TxUnitCode->text(), controltest::kUnit);
    EXPECT_TRUE(s.cell(2, 1).isEmpty());  // until the first Show
    s.DtFrom->setDate({2024, 3, 1});
    s.DtTo->setDate({2024, 3, 31});
    s.CmShow_Click();
    EXPECT_EQ(s.GridRow, 11);
    EXPECT_EQ(s.cell(2, 1), QStringLiteral("Kottayam Unit"));
    s.TxUnitCode->setText(QStringLiteral("EKM"));
    s.CmShow_Click();
    EXPECT_EQ(testenv::prompter().last(), kUnitNotAllowed);
    // The refused Show must not leave the 11 rows of the Kottayam register standing under the box
    // that now reads EKM.
    EXPECT_LE(s.GridRow, 4);
}

TEST_F(ControlScreens, MenusOpenEveryScreen)
{
    mdlSotrava::ctx().CurrentUserId = QStringLiteral("1");
    auto* m = new mdlSotrava::frmMain;
    auto count = [&](const char* screen) {
        int n = 0;
        for (QMdiSubWindow* w : m->mdiArea()->subWindowList())
            n += w->widget() && w->widget()->objectName() == QLatin1String(screen);
        return n;
    };
    // Repeated choices tell the screens apart: the control statement opens twice, while the
    // break-up and the journal register keep one window each.
    for (const char* item : {"mnuControlAccount", "mnuControlAccount", "mnuControlBreakup", "mnuControlBreakup",
                             "mnuJournalEntryStatement", "mnuJournals", "mnuJournals"})
        m->MenuItem_Click(QString::fromLatin1(item));
    EXPECT_EQ(count("frmrptControl"), 2);  // a further window at every choice
    EXPECT_EQ(count("frmrptControlBreakup"), 1);
    EXPECT_EQ(count("frmrptJournalEntryStatement"), 1);
    EXPECT_EQ(count("frmrptJournalEntry"), 1);
    delete m;
    // No event loop runs in the test, so objects waiting for a deferred delete are destroyed here,
    // before the next test starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
