// The screens of the print order analysis chart and the monthly sale confirmation: what
// they open with, their keys and boxes, the refusal's focus, the category picker of the
// chosen unit, and Print and Export through the report frame.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>

#include "circulation/frmRptPrintOrderAnalysisChart.h"
#include "circulation/frmrptMonthlyPrintOrder.h"
#include "common/context.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "tests/circulation_sale/sale_fixture.h"

using saletest::day;

namespace {

// Runs the two sale screens on the unit built by buildUnit, as user 7 logged into Kottayam with
// the daily and its sale scheme. The tests drive the screens by keys and clicks and then read back
// the sheet cells, the focus, the recorded messages and the written files.
class SaleScreens : public testenv::DbTest {
protected:
    // The base SetUp runs first because buildUnit needs its database. The login context has to be
    // filled before a test constructs a screen, since the screens open with the current unit's
    // code and name.
    void SetUp() override
    {
        DbTest::SetUp();
        saletest::buildUnit(db());
        mdlSotrava::LoginContext& c = mdlSotrava::ctx();
        c.CurrentUnitCode = QStringLiteral("KTM");
        c.CurrentUnitName = QStringLiteral("Kottayam Unit");
        c.CurrentProductCode = QStringLiteral("DLY");
        c.CurrentSchemeCode = QStringLiteral("CMB00004");
        c.CurrentUserId = QStringLiteral("7");
        c.CurrentUserType = false;
        // The command /bin/true exits with success and does nothing, so a print needs no real
        // printer.
        plat::Settings::Set(QStringLiteral("Print"), QStringLiteral("Spooler"), QStringLiteral("/bin/true"));
        // Files left by an earlier run would make the existence check in exportTo pass without a
        // new export.
        QDir(plat::exportFolder()).removeRecursively();
        // The tests compare the whole list of messages, so each one has to start from an empty
        // list, and is cleared again after each expected message.
        testenv::prompter().clear();
    }
    // Exports to the given name in the export folder and tells whether the file is there
    // afterwards. The path is queued before the click, because the click is what uses it up as the
    // answer to the save dialog.
    static bool exportTo(common::ReportFrame& screen, const QString& name)
    {
        const QString path = QDir(plat::exportFolder()).filePath(name);
        testenv::mainWindow().savePaths.push_back(path);
        screen.CmExport_Click();
        return QFile::exists(path);
    }
};

TEST_F(SaleScreens, AnalysisChartOfAnotherUnitByItsBoxes)
{
    frmRptPrintOrderAnalysisChart screen;
    screen.show();
    QApplication::processEvents();
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Print Order Analysis Chart"));
    EXPECT_EQ(screen.TxUnitCode->text(), QStringLiteral("KTM"));
    EXPECT_EQ(screen.TxUnitName->text(), QStringLiteral("Kottayam Unit"));
    EXPECT_EQ(screen.DTFrom->date(), QDate::currentDate().addDays(-7));
    EXPECT_EQ(screen.CbCategory->currentText(), QStringLiteral("Inspector"));
    EXPECT_EQ(screen.CbCategory->count(), 2);
    EXPECT_TRUE(screen.CmPrint->isHidden());
    testenv::pressKey(&screen, screen.TxUnitCode, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), screen.CmShow);

    // From after To: the message, the focus on From.
    screen.DTFrom->setDate(day(8));
    // From is the 8th and To the 7th, so F5 refuses the period. Nothing was listed, which is why
    // the export that follows finds no details.
    screen.DTTo->setDate(day(7));
    testenv::pressKey(&screen, screen.TxUnitCode, Qt::Key_F5);
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{QStringLiteral("From Date Must Be Less Than To Date.   ")});
    EXPECT_EQ(QApplication::focusWidget(), screen.DTFrom);
    testenv::prompter().clear();
    screen.CmExport_Click();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{QStringLiteral("No details found.   ")});
    testenv::prompter().clear();

    // Another unit the user may work in: its inspectors in the picker, its agents listed.
    screen.DTFrom->setDate(day(1));
    // To still stands at the 7th from the refused attempt, so the period is now 1 to 7 March; the
    // export name below ends in that date.
    screen.TxUnitCode->setText(QStringLiteral("EKM"));
    // The returned text is the picker's title and column headings. Ernakulam has the single
    // inspector I9, so picking the first row must give I9, whereas Kottayam's would give another
    // code.
    EXPECT_EQ(testenv::pressKeyPickingFirst(&screen, screen.TxCategoryCode, Qt::Key_F1),
              QStringLiteral("Field Inspector|Inspector Code|Inspector Name"));
    EXPECT_EQ(screen.TxCategoryCode->text(), QStringLiteral("I9"));
    EXPECT_EQ(screen.TxCategoryName->text(), QStringLiteral("  East"));
    screen.CmShow_Click();
    EXPECT_EQ(screen.GridRow, 9);
    EXPECT_EQ(screen.cell(2, 1), QStringLiteral("Kottayam Unit"));
    EXPECT_EQ(screen.cell(6, 2), QStringLiteral("B001"));
    EXPECT_TRUE(exportTo(screen, QStringLiteral("Print Order Analysis Chart EKM 07-Mar-2024.xlsx")));

    // A unit the user may not use: its picker lists nothing.
    screen.TxUnitCode->setText(QStringLiteral("TVM"));
    // Without this the I9 picked above would still be in the box and the check for an empty code
    // could not hold.
    screen.TxCategoryCode->clear();
    testenv::pressKeyPickingFirst(&screen, screen.TxCategoryCode, Qt::Key_F1);
    EXPECT_EQ(screen.TxCategoryCode->text(), QString());
}

TEST_F(SaleScreens, MonthlyConfirmationShowsPrintsAndExports)
{
    frmrptMonthlyPrintOrder screen;
    screen.show();
    QApplication::processEvents();
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Monthly Sales Confirmation Report"));
    // Eight day columns from seven days before today, no agent.
    EXPECT_EQ(screen.sheet().lastCol(), 10);
    EXPECT_EQ(screen.cell(4, 3), QDate::currentDate().addDays(-7).toString(QStringLiteral("dd-MM-yy")));
    // Only the start is compared, since the rest depends on today's date.
    EXPECT_TRUE(screen.cell(3, 1).startsWith(QStringLiteral("Monthly Sales Confirmation Statement From ")));
    screen.CmExport_Click();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{QStringLiteral("No details found.   ")});
    testenv::prompter().clear();

    screen.DtFrom->setDate(day(1));
    screen.DTTo->setDate(day(31));
    testenv::pressKey(&screen, screen.DTTo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), screen.CmShow);
    testenv::pressKey(&screen, screen.DTTo, Qt::Key_F5);
    EXPECT_EQ(screen.GridRow, 11);
    EXPECT_EQ(screen.cell(11, 1), QStringLiteral("SubTotal"));
    // Column 33 is 31 March (3 + 30). The 51 is A001 with 12 + 2, A002 with 20, A003 with 8, A004
    // with 0 and A006 with 9. The hidden agent's 7, the hidden amendment to 25 and the free copies
    // stay out.
    EXPECT_EQ(screen.cell(11, 33), QStringLiteral("51"));
    // Removed first so that the file found after F7 can only come from this print.
    QFile::remove(QDir(plat::appFolder()).filePath(QStringLiteral("dlist.prn")));
    testenv::pressKey(&screen, screen.DTTo, Qt::Key_F7);
    EXPECT_TRUE(QFile::exists(QDir(plat::appFolder()).filePath(QStringLiteral("dlist.prn"))));
    EXPECT_TRUE(exportTo(screen, QStringLiteral("march.xlsx")));
}

} // namespace
