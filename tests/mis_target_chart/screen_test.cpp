// The collection target chart's screen: opened from the MIS menu, its start-up over its
// own connection, the two kinds of change (what is read, a filter), "3 Months Short",
// and Apply Filter against Display.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "app/frmmain.h"
#include "common/context.h"
#include "common/dbsettings.h"
#include "mis/monitors/target_chart_screen.h"
#include "platform/settings.h"
#include "platform/ui.h"
#include "tests/mis_target_chart/chart_fixture.h"
#include "tests/support/test_env.h"

namespace {

// Each test gets the screen as a user would, opened from the main window's menu. The pointer s
// refers to a widget inside main's MDI area, so it goes when main is deleted and no test deletes
// it. If an ASSERT in SetUp fails, the test body is not run, but TearDown still is.
class TargetChartScreen : public testenv::DbTest {
protected:
    mdlSotrava::frmMain* main = nullptr;
    mis::frmCollTargetChart* s = nullptr;

    void SetUp() override
    {
        DbTest::SetUp();
        charttest::build(db());
        // User 7 is the CurrentUserId set below, and KTM the unit it is given. The two inspectors
        // differ in product code: ANOTHER has DLY, the screen's product, and WEEKLY MAN has VSP,
        // so a list for the daily must leave him out.
        db().exec(QStringLiteral("INSERT INTO unitaccess (user_id, unit_code) VALUES (7, 'KTM')"));
        db().exec(QStringLiteral("INSERT INTO fieldinspector (unit_code, ins_code, ins_name, ins_product_code) "
                                 "VALUES ('KTM', 'I2', 'ANOTHER', 'DLY'), ('KTM', 'I3', 'WEEKLY MAN', 'VSP')"));
        // The connection settings and the context have to be in place before the menu is used,
        // because the screen opens its own connection while it starts up.
        plat::Settings::Set(QStringLiteral("Database"), QStringLiteral("SharedUser"), QStringLiteral("root"));
        plat::Settings::Set(QStringLiteral("Database"), QStringLiteral("LocalUser"), QStringLiteral("root"));
        plat::Settings::Set(QStringLiteral("Database"), QStringLiteral("Socket"),
                            qEnvironmentVariable("SOTRAVA_TEST_SOCKET"));
        plat::Settings::Set(QStringLiteral("Database"), QStringLiteral("Name"), testenv::databaseName());
        auto& c = mdlSotrava::ctx();
        c.ConnectionMode = QStringLiteral("Linux");
        c.ServerAddress = QStringLiteral("127.0.0.1");
        c.CurrentUserId = QStringLiteral("7");
        c.CurrentUnitCode = QStringLiteral("KTM");
        c.CurrentProductCode = QStringLiteral("DLY");

        plat::setMainWindow(nullptr);
        main = new mdlSotrava::frmMain;
        main->show();
        // The menu item is used twice on purpose. The loop counts all the chart screens in the MDI
        // area, so a second window would make open 2 and stop the test.
        main->MenuItem_Click(QStringLiteral("mnuCollTargetChart"));
        main->MenuItem_Click(QStringLiteral("mnuCollTargetChart"));
        int open = 0;
        for (QMdiSubWindow* w : main->mdiArea()->subWindowList())
            if (auto* found = dynamic_cast<mis::frmCollTargetChart*>(w->widget())) s = found, ++open;
        ASSERT_EQ(open, 1) << "a second use of the menu brings the one screen forward";
        // Messages from opening are dropped here, so a test that counts the prompter's messages
        // counts only its own.
        testenv::prompter().clear();
    }
    void TearDown() override
    {
        // The window goes first, so the screen is taken down while the base fixture is still
        // standing.
        delete main;
        DbTest::TearDown();
    }
    // The date must be set first, since the screen starts on today and the chart data is for kEnd.
    // The ASSERT leaves only this helper; a test that calls it goes on after a failure.
    void display()
    {
        s->dtpEnd->setDate(charttest::kEnd);
        s->CmShow_Click();
        ASSERT_EQ(s->report.table.rows.size(), 2);
    }
    /// The data rows as text, columns 1 to 37.
    QStringList dataRows() const
    {
        QStringList out;
        // Data starts at row 4, below the title and headings. An emptied sheet still has lastRow
        // 4, so it gives one line of 36 bars, not an empty list.
        for (int r = 4; r <= s->sheet().lastRow(); ++r) {
            QStringList cells;
            for (int c = 1; c <= 37; ++c) cells << s->cell(r, c);
            out << cells.join('|');
        }
        return out;
    }
};

TEST_F(TargetChartScreen, StartUpAndDisplay)
{
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Collection Target"));
    EXPECT_EQ(s->cmbUnit->currentText(), QStringLiteral("KTM"));
    EXPECT_EQ(s->cmbType->currentText(), QStringLiteral("Promoter"));
    EXPECT_EQ(s->cmbSubType->count(), 1);
    EXPECT_EQ(s->cmbSubType->currentIndex(), -1);
    EXPECT_EQ(s->cmbProduct->currentText(), QStringLiteral("DLY"));
    EXPECT_TRUE(s->chkShort3->isChecked());
    EXPECT_TRUE(s->chkActive->isChecked());
    EXPECT_FALSE(s->chkInactive->isChecked());
    EXPECT_EQ(s->dtpEnd->date(), QDate::currentDate());
    // The ending follows the two tick boxes: with only active agents ticked it is there, and with
    // inactive ones ticked as well it is gone, as the next test shows.
    EXPECT_TRUE(s->cell(1, 1).endsWith(QStringLiteral(" (Active Agents)")));
    EXPECT_TRUE(s->lvAgent->isHidden());

    display();
    EXPECT_EQ(s->chkPrev->text(), QStringLiteral("Feb-2008 Short >"));
    ASSERT_EQ(testenv::prompter().shown.size(), 1u);
    // The text is compared only up to the minutes, so the seconds may vary, but a run of a minute
    // or longer would fail.
    EXPECT_TRUE(testenv::prompter().last().startsWith(QStringLiteral("Time taken to finish Report - 00:00:")));
    EXPECT_EQ(s->cell(6, 2), QStringLiteral("A001"));
    EXPECT_EQ(s->cell(6, 19), QStringLiteral("2000"));
    EXPECT_EQ(s->cell(6, 26), QStringLiteral("51.5"));  // 1030 x 100 / 2000
    EXPECT_EQ(s->cell(7, 2), QStringLiteral("A002"));
    EXPECT_TRUE(s->dtpEnd->isEnabled()) << "the inputs are free again";
    EXPECT_TRUE(s->lvAgent->isHidden());
    EXPECT_EQ(s->lvAgent->topLevelItemCount(), 2);
}

TEST_F(TargetChartScreen, WhatIsReadEmptiesSheetAndTable)
{
    display();
    QTest::keyClick(s->txtAgCode, Qt::Key_A);
    ASSERT_EQ(s->txtAgCode->text(), QStringLiteral("a"));
    // The agent code decides what is read, so a change makes the loaded rows stale: the table is
    // emptied along with the sheet. A filter, in the test after this one, empties the sheet alone.
    EXPECT_TRUE(s->report.table.rows.isEmpty());
    EXPECT_EQ(s->sheet().lastRow(), 4);
    EXPECT_TRUE(s->cell(4, 1).isEmpty());
    s->cmdFilter_Click();
    EXPECT_TRUE(s->cell(4, 1).isEmpty()) << "Apply Filter has nothing to list";

    s->txtAgCode->clear();
    // The table must be full again, or the check after the next change would pass on a table that
    // was empty already.
    display();
    s->chkInactive->setChecked(true);
    EXPECT_TRUE(s->report.table.rows.isEmpty());
    EXPECT_EQ(s->cell(1, 1), QStringLiteral("Collection Target Report as on 15-Mar-2008"));

    // Inspector: the unit's inspectors of the daily, none chosen.
    s->cmbType->setCurrentIndex(1);
    QStringList names;
    for (int i = 0; i < s->cmbSubType->count(); ++i) names << s->cmbSubType->itemText(i);
    EXPECT_EQ(names, (QStringList{"ANOTHER", "INS ONE"}));
    EXPECT_EQ(s->cmbSubType->currentIndex(), -1);
}

TEST_F(TargetChartScreen, FiltersKeepTheTableAndApplyFilterEqualsDisplay)
{
    display();
    const QStringList shown = dataRows();
    const QString title = s->cell(1, 1), heading = s->cell(2, 18);

    // The box only narrows what is already loaded. The sheet is emptied so that it cannot show
    // rows that disagree with the filter, while table, title and heading stay for Apply Filter.
    s->txtCurShortMin->setText(QStringLiteral("5"));
    EXPECT_EQ(s->sheet().lastRow(), 4);
    EXPECT_TRUE(s->cell(4, 1).isEmpty());
    EXPECT_EQ(s->cell(1, 1), title);
    EXPECT_EQ(s->cell(2, 18), heading);
    EXPECT_EQ(s->report.table.rows.size(), 2);

    s->chkCur->setChecked(true);
    EXPECT_TRUE(s->cell(4, 1).isEmpty());
    s->cmdFilter_Click();
    EXPECT_EQ(s->cell(6, 2), QStringLiteral("A001"));
    EXPECT_EQ(s->cell(7, 2), QStringLiteral("Sub Total")) << "A002's current short of -100 is below 5";

    // The minimum of 5 is still in its box. With the tick gone it no longer counts, and both
    // agents come back.
    s->chkCur->setChecked(false);
    s->cmdFilter_Click();
    EXPECT_EQ(dataRows(), shown) << "the same 37 columns as Display";

    // "3 Months Short" hides 10 to 15 and keeps their values.
    s->chkShort3->setChecked(false);
    // Hiding means a width of 0, so the cells can still be read, and ticking the box again gives
    // each column its own width back without a new read.
    for (int c = 10; c <= 15; ++c) EXPECT_EQ(s->sheet().colWidth(c), 0) << c;
    EXPECT_EQ(s->cell(6, 11), QStringLiteral("700"));
    s->chkShort3->setChecked(true);
    EXPECT_EQ(s->sheet().colWidth(11), 2000);
    EXPECT_EQ(s->sheet().colWidth(15), 250);
    EXPECT_EQ(dataRows(), shown);
}

TEST_F(TargetChartScreen, AModeWithoutServerIsTold)
{
    // The mode is changed after the screen has opened, so the failure comes when the new type
    // needs its list from the server. The list ends up empty and does not keep the single entry of
    // the former type.
    mdlSotrava::ctx().ConnectionMode = QStringLiteral("Windows");
    s->cmbType->setCurrentIndex(1);
    EXPECT_EQ(testenv::prompter().last(), common::noSecondServerText(QStringLiteral("Windows")));
    EXPECT_EQ(s->cmbSubType->count(), 0);
}

} // namespace
