// The first daily collection analysis screen: its boxes at opening, the period pick with
// its Till Date, Show by promoter, a Show refused without a period, the data area's lines
// after a refused Show, the login unit in row 2 and a typed period taken as its pick or
// refused, and the menu item that opens a further window at each use.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <optional>
#include <vector>

#include "common/context.h"
#include "common/screens.h"
#include "mis/collection/collection_first_daily_screen.h"
#include "mis/mis.h"
#include "platform/paths.h"
#include "tests/mis_collection/collection_fixture.h"
#include "tests/support/test_env.h"

using mis::frmrptDlyCollectionAlanysis;

namespace {

class FirstCollectionScreen : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        colltest::build(db());
        colltest::loginToKottayamDaily();
    }
};

TEST_F(FirstCollectionScreen, OpeningPickShowAndRefusal)
{
    testenv::prompter().clear();
    frmrptDlyCollectionAlanysis screen;
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Collection Analysis Chart"));
    EXPECT_EQ(screen.TxUnitCode->text(), QStringLiteral("KTM"));
    EXPECT_EQ(screen.cell(3, 1), QStringLiteral("Outstanding Report "));
    EXPECT_EQ(screen.CbCategory->count(), 4);
    EXPECT_EQ(screen.CbCategory->itemText(2), QStringLiteral("Bureau"));
    EXPECT_EQ(screen.CbCategory->currentIndex(), -1);

    // Export before any Show has no details; Show without a period is refused.
    screen.CmExport_Click();
    EXPECT_EQ(testenv::prompter().last(), common::ReportFrame::kNoDetails);
    screen.CmShow_Click();
    EXPECT_EQ(testenv::prompter().last(), mis::kSelectBillingPeriod);
    // The build had set its counter on the headings before the check: Export after it
    // saves the titles and headings.
    EXPECT_EQ(screen.GridRow, 5);
    const QString path = QDir(plat::exportFolder()).filePath(QStringLiteral("first-refused.xlsx"));
    QFile::remove(path);
    testenv::mainWindow().savePaths.push_back(path);
    testenv::prompter().clear();
    screen.CmExport_Click();
    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    ASSERT_TRUE(QFile::exists(path));
    const QString strings = testenv::workbookPart(path, QStringLiteral("xl/sharedStrings.xml"));
    for (const QString& text : {QStringLiteral("VS - Daily"), QStringLiteral("Outstanding Report"),
                                QStringLiteral("Opening")})
        EXPECT_TRUE(strings.contains(text)) << text.toStdString();
    testenv::prompter().clear();

    // The pick sets the period's dates and the last day of the next month; a Till Date
    // set later stays within that month.
    screen.Period->take(PickedRow{{"2024-03-31", colltest::kPeriod}});
    EXPECT_EQ(screen.DTFrom->date(), colltest::kFrom);
    EXPECT_EQ(screen.DTTo->date(), colltest::kTo);
    EXPECT_EQ(screen.DTDate->date(), QDate(2024, 4, 30));
    screen.DTDate->setDate({2024, 5, 3});
    EXPECT_EQ(screen.DTDate->date(), QDate(2024, 4, 30));
    screen.DTDate->setDate(colltest::kTill);

    screen.CbCategory->setCurrentIndex(0);
    screen.ChkActive->setChecked(true);
    screen.ChkInactive->setChecked(true);
    EXPECT_FALSE(screen.ChkActive->isChecked());
    screen.ChkInactive->setChecked(false);
    screen.CmShow_Click();
    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    EXPECT_EQ(screen.cell(3, 1), QStringLiteral("Promoterwise Outstanding Report of March upto 15-Apr-2024"));
    // A007 (no promoter master), then "ZONE A" (A001, A002, A006), "ZONE B" has no
    // outstanding row, "Zone a" (A005).
    EXPECT_EQ(screen.cell(6, 2), QStringLiteral("A007"));
    EXPECT_EQ(screen.cell(7, 1), QStringLiteral("Sub Total"));
    EXPECT_EQ(screen.cell(9, 1), QStringLiteral("ZONE A"));
    EXPECT_EQ(screen.cell(13, 1), QStringLiteral("Sub Total"));
    EXPECT_EQ(screen.cell(15, 1), QStringLiteral("Zone a"));
    EXPECT_EQ(screen.cell(20, 1), QStringLiteral("Grand Total"));
    mis::CollectionAnalysisParams shown;
    shown.request.unitCode = QStringLiteral("HQO");
    shown.request.from = QDate(2007, 11, 1);
    EXPECT_EQ(screen.report.exportFileName(screen.caption(), shown),
              QStringLiteral("Collection Analysis Chart HQO 01-Nov-2007"));
}

TEST_F(FirstCollectionScreen, ARefusedShowKeepsTheDataAreaLines)
{
    // The Show clears the data rows and draws the data area's lines again before its
    // checks: a Show refused by either of them leaves columns 5 to 21 ruled down to the
    // sheet's last row, as the opening and a built report do; columns 1 to 4 stay
    // without lines.
    struct Case {
        const char* name;
        std::optional<PickedRow> period;  ///< none: no period chosen
        QString refusal;
    };
    const Case cases[] = {
        {"no period", std::nullopt, QStringLiteral("Please Select the billing period.   ")},
        {"a period from 1 January 2007", PickedRow{{"2007-01-31", "01-Jan-2007 To 31-Jan-2007"}},
         QStringLiteral("Collection Report of January Is Unavailable.    ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmrptDlyCollectionAlanysis screen;
        // A built report first, so the refused Show has rows and looks to clear.
        screen.Period->take(PickedRow{{"2024-03-31", colltest::kPeriod}});
        screen.DTDate->setDate(colltest::kTill);
        testenv::prompter().clear();
        screen.CmShow_Click();
        ASSERT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
        ASSERT_GT(screen.GridRow, 6);

        screen.TxPeriod->clear();
        if (c.period) screen.Period->take(*c.period);
        screen.CmShow_Click();
        EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{c.refusal});
        EXPECT_TRUE(screen.cell(6, 2).isEmpty()) << "no data row stays";
        const plat::SheetModel& sheet = screen.sheet();
        ASSERT_GT(sheet.lastRow(), 7);
        for (int row : {6, 7, sheet.lastRow()}) {
            SCOPED_TRACE(row);
            for (int col : {5, 13, 21}) {
                EXPECT_EQ(sheet.style(row, col).side[0], plat::Line::Thin) << "left of column " << col;
                EXPECT_EQ(sheet.style(row, col).side[1], plat::Line::Thin) << "right of column " << col;
            }
            EXPECT_EQ(sheet.style(row, 3).side[0], plat::Line::None);
        }
    }
}

TEST_F(FirstCollectionScreen, LoginUnitInRowTwoAndATypedPeriod)
{
    struct LoginUnitName {
        QString was = mdlSotrava::ctx().CurrentUnitName;
        LoginUnitName() { mdlSotrava::ctx().CurrentUnitName = QStringLiteral("Kottayam Unit"); }
        ~LoginUnitName() { mdlSotrava::ctx().CurrentUnitName = was; }
    } loginUnit;
    // The typed period is billed in the unit the Show reads.
    db().exec(QStringLiteral("INSERT INTO circ_finalize (unit_code, product_code, entry_type, entry_date, entry_period) "
                             "VALUES ('TVM', 'DLY', 'BILL', '2024-03-31', ?)"),
              {colltest::kPeriod});
    frmrptDlyCollectionAlanysis screen;
    screen.show();
    // Row 2 holds the login unit's name from the opening, and keeps it for another unit.
    EXPECT_EQ(screen.cell(2, 1), QStringLiteral("Kottayam Unit"));
    // The period box takes typing like any text box.
    testenv::pressKey(&screen, screen.TxPeriod, Qt::Key_End);
    ASSERT_EQ(QApplication::focusWidget(), screen.TxPeriod);
    QTest::keyClicks(QApplication::focusWidget(), colltest::kPeriod);
    EXPECT_EQ(screen.TxPeriod->text(), colltest::kPeriod);
    screen.Unit->take(PickedRow{{QStringLiteral("TVM"), QStringLiteral("Trivandrum Unit")}});
    EXPECT_EQ(screen.TxUnitName->text(), QStringLiteral("Trivandrum Unit"));
    testenv::prompter().clear();
    screen.CmShow_Click();
    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    EXPECT_EQ(screen.cell(2, 1), QStringLiteral("Kottayam Unit"));
}

// Only the list sets From and To: a typed period that is a billed period of the unit is
// taken as its pick (Enter in the box, or Show), letter case and trailing blanks aside;
// any other text is refused in words with the focus back in the box, and Show builds
// nothing for it.
TEST_F(FirstCollectionScreen, ATypedPeriodIsTakenAsItsPickOrRefused)
{
    db().exec(QStringLiteral("INSERT INTO circ_finalize (unit_code, product_code, entry_type, entry_date, entry_period) "
                             "VALUES ('KTM', 'DLY', 'BILL', '2024-03-31', ?), ('TVM', 'DLY', 'BILL', '2024-02-29', "
                             "'01-Feb-2024 To 29-Feb-2024')"),
              {colltest::kPeriod});
    struct Case {
        const char* typed;
        int key;        ///< Enter in the box, or F5 for Show
        bool taken;
    };
    const Case cases[] = {
        {"01-Mar-2024 To 31-Mar-2024", Qt::Key_Return, true},
        {"01-mar-2024 to 31-MAR-2024  ", Qt::Key_Return, true},
        {"01-Mar-2024 To 31-Mar-2024", Qt::Key_F5, true},
        {"01-Feb-2024 To 29-Feb-2024", Qt::Key_Return, false},  // billed in another unit
        {"March 2024", Qt::Key_Return, false},
        {"01-Feb-2024 To 29-Feb-2024", Qt::Key_F5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.key == Qt::Key_F5 ? " Show" : " Enter"));
        frmrptDlyCollectionAlanysis screen;
        screen.show();
        const QDate today = screen.DTTo->date();
        testenv::pressKey(&screen, screen.TxPeriod, Qt::Key_End);
        QTest::keyClicks(screen.TxPeriod, QString::fromLatin1(c.typed));
        testenv::prompter().clear();
        testenv::pressKey(&screen, screen.TxPeriod, c.key);
        if (c.taken) {
            EXPECT_EQ(screen.TxPeriod->text(), colltest::kPeriod) << "the stored text";
            EXPECT_EQ(screen.DTFrom->date(), colltest::kFrom);
            EXPECT_EQ(screen.DTTo->date(), colltest::kTo);
            if (c.key == Qt::Key_Return) {
                EXPECT_EQ(screen.DTDate->date(), QDate(2024, 4, 30));
                EXPECT_TRUE(testenv::prompter().texts().empty());
                EXPECT_EQ(QApplication::focusWidget(), screen.CmShow);
            } else {
                EXPECT_EQ(screen.cell(3, 1).left(28), QStringLiteral("Outstanding Report of March "));
            }
        } else {
            EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{billing::BilledPeriodBox::kNotABilledPeriod});
            EXPECT_EQ(QApplication::focusWidget(), screen.TxPeriod);
            EXPECT_EQ(screen.DTTo->date(), today) << "no date moved";
            EXPECT_EQ(screen.GridRow, 0) << "nothing built";
            EXPECT_EQ(screen.cell(3, 1), QStringLiteral("Outstanding Report "));
        }
    }
}

TEST_F(FirstCollectionScreen, RegisteredUnderItsName)
{
    mis::registerMisScreens();
    const mdlSotrava::ScreenFactory* make = mdlSotrava::findScreen(QStringLiteral("frmrptDlyCollectionAlanysis"));
    ASSERT_NE(make, nullptr);
    std::unique_ptr<QWidget> first((*make)()), second((*make)());
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->objectName(), QStringLiteral("frmrptDlyCollectionAlanysis"));
}

} // namespace
