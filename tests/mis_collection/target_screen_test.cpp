// The collection target screen: its boxes at opening, the billing month following the
// Till Date, Export before a Show, Show by promoter on the chart's fixture (whose
// contributions are empty: every collectable 0), the export name, and the menu's screen.
#include <gtest/gtest.h>

#include "common/context.h"
#include "common/screens.h"
#include "mis/collection/collection_target_screen.h"
#include "mis/mis.h"
#include "tests/mis_collection/collection_fixture.h"
#include "tests/support/test_env.h"

using mis::frmrptDlyCollectionTarget;

namespace {

class CollectionTargetScreen : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        colltest::build(db());
        colltest::loginToKottayamDaily();
    }
};

TEST_F(CollectionTargetScreen, OpeningTillDateShowAndExportName)
{
    testenv::prompter().clear();
    frmrptDlyCollectionTarget screen;
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Collection Target"));
    EXPECT_EQ(screen.TxUnitCode->text(), QStringLiteral("KTM"));
    EXPECT_EQ(screen.cell(3, 1), QStringLiteral("Collection Target"));
    EXPECT_EQ(screen.CbCategory->count(), 3);
    EXPECT_EQ(screen.CbCategory->itemText(2), QStringLiteral("Edition"));
    EXPECT_EQ(screen.CbCategory->currentIndex(), -1);
    EXPECT_TRUE(screen.TxPeriod->isReadOnly());
    EXPECT_FALSE(screen.DTFrom->isVisibleTo(&screen));
    EXPECT_EQ(screen.DTDate->date(), QDate::currentDate());

    screen.CmExport_Click();
    EXPECT_EQ(testenv::prompter().last(), common::ReportFrame::kNoDetails);
    testenv::prompter().clear();

    screen.DTDate->setDate({2008, 3, 1});
    EXPECT_EQ(screen.TxPeriod->text(), QStringLiteral("01-Feb-2008 To 29-Feb-2008"));
    screen.DTDate->setDate(colltest::kTill);
    EXPECT_EQ(screen.DTFrom->date(), colltest::kFrom);
    EXPECT_EQ(screen.DTTo->date(), colltest::kTo);

    screen.CbCategory->setCurrentIndex(0);
    screen.ChkActive->setChecked(true);
    screen.ChkInactive->setChecked(true);
    EXPECT_FALSE(screen.ChkActive->isChecked());
    screen.ChkInactive->setChecked(false);
    screen.CmShow_Click();
    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    EXPECT_EQ(screen.cell(3, 1), QStringLiteral("Promoterwise Outstanding Report of April as on 15-Apr-2024"));
    EXPECT_EQ(screen.cell(4, 6), QStringLiteral("March"));
    EXPECT_EQ(screen.cell(4, 7), QStringLiteral("February"));
    // Agents with a promoter master only: "ZONE A" (A001, A002, A006), "ZONE B" (A003),
    // "Zone a" (A005). The contributions are empty: A001 owes its ledger balance.
    EXPECT_EQ(screen.cell(6, 1), QStringLiteral("ZONE A"));
    EXPECT_EQ(screen.cell(7, 2), QStringLiteral("A001"));
    EXPECT_EQ(screen.cell(7, 5), QStringLiteral("1,235"));
    EXPECT_EQ(screen.cell(7, 8), QString());
    EXPECT_EQ(screen.cell(10, 1), QStringLiteral("Sub Total"));
    EXPECT_EQ(screen.cell(12, 1), QStringLiteral("ZONE B"));

    mis::CollectionAnalysisParams shown;
    shown.request.unitCode = QStringLiteral("HQO");
    shown.request.from = QDate(2007, 11, 1);
    EXPECT_EQ(screen.report.exportFileName(screen.caption(), shown),
              QStringLiteral("Collection Target HQO 01-Nov-2007"));
}

TEST_F(CollectionTargetScreen, RegisteredUnderItsName)
{
    mis::registerMisScreens();
    const mdlSotrava::ScreenFactory* make = mdlSotrava::findScreen(QStringLiteral("frmrptDlyCollectionTarget"));
    ASSERT_NE(make, nullptr);
    std::unique_ptr<QWidget> screen((*make)());
    EXPECT_EQ(screen->objectName(), QStringLiteral("frmrptDlyCollectionTarget"));
}

} // namespace
