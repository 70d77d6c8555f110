// The three print-order screens: what they show when they open, their keys and pickers,
// and Show, Print and Export through the report frame with the report choice.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <memory>

#include "circulation/frmrptPrintOrder.h"
#include "circulation/frmrptPrintOrderCons.h"
#include "circulation/frmrptPrintOrderSpeed.h"
#include "common/context.h"
#include "common/frmListView.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "tests/circulation_po/po_fixture.h"

namespace {

// Drives the forms as live widgets over a small database unit: a test sets the dates and boxes,
// calls the click slots or sends keys, then reads the grid cells, GridRow, the recorded prompts
// and the files written. The login context is shared by the whole program, so SetUp fills it
// before a form is built, and a later login also reaches a form that is already open. Save paths,
// prompt answers and picker choices have to be in place before the call that asks for them.
class PrintOrderScreens : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        potest::buildSmallUnit(db());
        circrows::Rows(db()).unitAccess(QStringLiteral("7"), QStringLiteral("KTM"));
        login(QStringLiteral("DLY"));
        // With /bin/true as the spooler command, Print succeeds without a printer, and the .prn
        // file it leaves can be compared with the stored one.
        plat::Settings::Set(QStringLiteral("Print"), QStringLiteral("Spooler"), QStringLiteral("/bin/true"));
        // Two tests export to the same name, "Print Order -  KTM 07-Mar-2024.xlsx". A workbook
        // left from one would bring up the overwrite question in the other and upset its count of
        // prompts.
        QDir(plat::exportFolder()).removeRecursively();
    }
    // Overwrites the shared context in place, so only the product differs between calls; user 7
    // matches the access row that SetUp adds for KTM.
    static void login(const QString& product)
    {
        mdlSotrava::LoginContext& c = mdlSotrava::ctx();
        c.CurrentUnitCode = QStringLiteral("KTM");
        c.CurrentUnitName = QStringLiteral("Kottayam Unit");
        c.CurrentProductCode = product;
        c.CurrentUserId = QStringLiteral("7");
        c.CurrentUserType = false;
    }
    /// Answers the next picker: types `search` and presses Enter in its search box. The
    /// answer waits for the picker to be shown (events run before it opens, too), and
    /// gives up after a while so that a picker that never opens fails the test only.
    static void pickWhenShown(const QString& search, QString* caption = nullptr)
    {
        // The timer has no parent because it must outlive this function, which returns before the
        // picker opens. Both ways out of the handler therefore have to call deleteLater.
        auto* timer = new QTimer;
        // The count lives on the heap because the handler is a stored lambda whose copied captures
        // are read-only; the shared pointer still lets it change the number behind it.
        auto tries = std::make_shared<int>(0);
        QObject::connect(timer, &QTimer::timeout, [timer, tries, search, caption] {
            auto* form = qobject_cast<frmListView*>(QApplication::activeModalWidget());
            if (!form) {
                // At 10 ms a tick, the 201st tick without a picker gives up, after about two
                // seconds. Another kind of modal window also counts as no picker, since the cast
                // gives null for it.
                if (++*tries > 200) timer->deleteLater();
                return;
            }
            // Stopped before the picker is touched, so that no second tick can answer it again
            // while the search is being handled.
            timer->stop();
            timer->deleteLater();
            // The title is read before Enter is sent, while the picker is still open. The pointer
            // is to a local of the test, which stays alive because the key press that opens the
            // picker returns only once it is answered.
            if (caption) *caption = form->windowTitle();
            form->txtSearch->setText(search);
            form->txtSearch_Return();
        });
        timer->start(10);
    }
    static QString exportPath(const QString& name) { return QDir(plat::exportFolder()).filePath(name); }
};

TEST_F(PrintOrderScreens, PrintOrderIOpensEmptyAndShowsADay)
{
    frmrptPrintOrder screen;
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Print Order Report"));
    EXPECT_EQ(screen.DTFrom->date(), QDate::currentDate());
    EXPECT_EQ(screen.CbReport->currentText(), QStringLiteral("Despatch"));
    EXPECT_FALSE(screen.ChDisable->isChecked());
    EXPECT_FALSE(screen.ChSundry->isChecked());
    EXPECT_EQ(screen.cell(1, 1), QStringLiteral("VS - Daily"));
    EXPECT_EQ(screen.cell(3, 1), QStringLiteral("Despatch List"));
    EXPECT_EQ(screen.FBookPO->model().text(1, 1), QStringLiteral("Print Order"));
    // GridRow is 0 until the first Show. After a Show that finds a holiday it is 4, the last
    // heading row, so the two empty states can be told apart.
    EXPECT_EQ(screen.GridRow, 0);

    screen.DTFrom->setDate(potest::kDay);
    screen.ChSundry->setChecked(true);
    screen.CmShow_Click();
    // Sundry adds one row here: the same day ends at row 19 when the box is left unticked, as the
    // print and export test expects.
    EXPECT_EQ(screen.GridRow, 20);
    EXPECT_EQ(screen.cell(9, 1), QStringLiteral("SA001"));
    EXPECT_EQ(screen.FBookPO->model().text(3, 1), QStringLiteral("R1"));
    EXPECT_TRUE(testenv::prompter().shown.empty());

    // A holiday clears both grids to their titles and headings.
    circrows::Rows(db()).holiday(QStringLiteral("KTM"), QStringLiteral("DLY"), potest::kDay);
    screen.CmShow_Click();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{QStringLiteral("The Selected Date is a Holiday.   ")});
    EXPECT_EQ(testenv::prompter().shown[0].title, plat::applicationTitle()) << "the program's own title";
    EXPECT_EQ(screen.cell(3, 1), QStringLiteral("Despatch List"));
    EXPECT_EQ(screen.cell(5, 1), QString());
    EXPECT_EQ(screen.FBookPO->model().text(3, 1), QString());
    EXPECT_EQ(screen.GridRow, 4);
    // The recorded prompts pile up, so the holiday message has to go before the exact one-message
    // comparison after Export.
    testenv::prompter().clear();
    screen.CbReport->setCurrentIndex(1);
    screen.CmExport_Click();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{QStringLiteral("No details found.   ")});
}

TEST_F(PrintOrderScreens, KeysOfTheDateAndRouteBoxes)
{
    frmrptPrintOrder screen;
    // The form must be shown and its events processed first, because focusWidget() reports a focus
    // only for a window that is really active.
    screen.show();
    QApplication::processEvents();
    testenv::pressKey(&screen, screen.DTFrom, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), screen.TxRoute);
    testenv::pressKey(&screen, screen.TxRoute, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), screen.CmShow);
    EXPECT_EQ(screen.GridRow, 0) << "Enter moves to Show without pressing it";
    for (int key : {Qt::Key_F5, Qt::Key_F7, Qt::Key_F11, Qt::Key_F9}) testenv::pressKey(&screen, screen.TxRoute, key);
    EXPECT_EQ(screen.GridRow, 0) << "the captions' function keys are not bound";
    EXPECT_TRUE(screen.isVisible());
    EXPECT_TRUE(testenv::prompter().shown.empty());

    // F1: the routes of the product that hold an agent of the unit; the box takes the code.
    QString caption;
    // Armed before F1 is pressed, since the key press does not come back while the picker is open.
    // The search "pal" leads to route R2.
    pickWhenShown(QStringLiteral("pal"), &caption);
    testenv::pressKey(&screen, screen.TxRoute, Qt::Key_F1);
    EXPECT_EQ(caption, QStringLiteral("Route"));
    EXPECT_EQ(screen.TxRoute->text(), QStringLiteral("R2"));
    testenv::pressKey(&screen, screen.TxRoute, Qt::Key_Delete);
    EXPECT_EQ(screen.TxRoute->text(), QString());

    // No route of the product: no picker, and the box is emptied.
    login(QStringLiteral("WKLY"));
    screen.TxRoute->setText(QStringLiteral("R1"));
    testenv::pressKey(&screen, screen.TxRoute, Qt::Key_F1);
    EXPECT_EQ(screen.TxRoute->text(), QString());
}

TEST_F(PrintOrderScreens, PrintAndExportFollowTheReportChoice)
{
    frmrptPrintOrder screen;
    screen.DTFrom->setDate(potest::kDay);
    screen.CmShow_Click();
    // Later checks compare against this shown day, so the test stops here if Show did not fill the
    // grid.
    ASSERT_EQ(screen.GridRow, 19);

    // Print Order chosen: the print order's file and workbook; both grids stay.
    screen.CbReport->setCurrentIndex(1);
    screen.CmPrint_Click();
    EXPECT_EQ(potest::readFile(QDir(plat::appFolder()).filePath(QStringLiteral("07.prn"))),
              potest::readFile(potest::dataFile("po1_07.prn")));
    const QString poPath = exportPath(QStringLiteral("Print Order -  KTM 07-Mar-2024.xlsx"));
    // Each export takes one path from this queue in place of the save dialog, so a path is pushed
    // before every CmExport_Click that gets that far.
    testenv::mainWindow().savePaths.push_back(poPath);
    screen.CmExport_Click();
    ASSERT_TRUE(QFile::exists(poPath));
    // An .xlsx file is a zip archive that can keep its cell texts in this one part, so searching
    // it covers the texts of the whole workbook without reading cells.
    const QString strings = testenv::workbookPart(poPath, QStringLiteral("xl/sharedStrings.xml"));
    EXPECT_TRUE(strings.contains(QStringLiteral("Print Order on 07-Mar-2024")));
    EXPECT_FALSE(strings.contains(QStringLiteral("Raman"))) << "the despatch list is not in it";

    // Back to Despatch without a new Show; an existing file is replaced only after Yes.
    screen.CbReport->setCurrentIndex(0);
    const QString dPath = exportPath(QStringLiteral("Despatch Report -  KTM 07-Mar-2024.xlsx"));
    testenv::mainWindow().savePaths.push_back(dPath);
    screen.CmExport_Click();
    EXPECT_TRUE(testenv::workbookPart(dPath, QStringLiteral("xl/sharedStrings.xml")).contains(QStringLiteral("Raman Pillai")));
    testenv::mainWindow().savePaths.push_back(dPath);
    testenv::prompter().answers.push_back(plat::Answer::No);
    screen.CmExport_Click();
    // Exactly one prompt in the whole test so far: the two first-time exports asked nothing, and
    // only the second export to dPath found a file there.
    ASSERT_EQ(testenv::prompter().shown.size(), 1u);
    EXPECT_EQ(testenv::prompter().shown[0].text, QStringLiteral("Are you sure you want to overwrite"));
    EXPECT_EQ(testenv::prompter().shown[0].title, plat::applicationTitle());
    screen.CmPrint_Click();
    EXPECT_EQ(potest::readFile(QDir(plat::appFolder()).filePath(QStringLiteral("dlist.prn"))),
              potest::readFile(potest::dataFile("po1_dlist.prn")));
    // Still 19 after two prints and three exports with the choice changed in between: output is
    // taken from the grids already filled, without a new Show.
    EXPECT_EQ(screen.GridRow, 19);
}

TEST_F(PrintOrderScreens, PrintOrderIIIVehicleSwitchAndPicker)
{
    frmrptPrintOrderSpeed screen;
    EXPECT_EQ(screen.cell(3, 1), QStringLiteral("Despatch List on ") + QDate::currentDate().toString(QStringLiteral("dd-MMM-yyyy")));
    EXPECT_EQ(screen.LbRoute->text(), QStringLiteral("Edition"));
    EXPECT_TRUE(screen.ChkVehicle->isEnabled());
    screen.ChkVehicle->setChecked(true);
    EXPECT_EQ(screen.LbRoute->text(), QStringLiteral("Vehicle"));
    screen.show();
    QApplication::processEvents();
    QString caption;
    pickWhenShown(QStringLiteral("van t"), &caption);
    testenv::pressKey(&screen, screen.TxRoute, Qt::Key_F1);
    EXPECT_EQ(caption, QStringLiteral("Vehicle"));
    EXPECT_EQ(screen.TxRoute->text(), QStringLiteral("V2"));

    // The box and the two check boxes change nothing in the report.
    screen.DTFrom->setDate(potest::kDay);
    screen.ChSundry->setChecked(true);
    screen.Check1->setChecked(true);
    screen.CmShow_Click();
    EXPECT_EQ(screen.GridRow, 20);
    EXPECT_EQ(screen.cell(5, 1), QStringLiteral("No Route"));
    screen.ChkVehicle->setChecked(false);
    EXPECT_EQ(screen.LbRoute->text(), QStringLiteral("Edition"));
    EXPECT_EQ(screen.TxRoute->text(), QStringLiteral("V2")) << "the code stays";

    // The Vesper paper is always grouped by route.
    login(QStringLiteral("VSP"));
    frmrptPrintOrderSpeed vesper;
    EXPECT_FALSE(vesper.ChkVehicle->isEnabled());
    EXPECT_EQ(vesper.cell(4, 4), QStringLiteral("Sponsored"));
    EXPECT_EQ(vesper.FBookPO->model().text(2, 3), QStringLiteral("Spons"));
}

TEST_F(PrintOrderScreens, ConsolidatedScreen)
{
    frmrptPrintOrderCons screen;
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Consolidated Print Order Report"));
    EXPECT_EQ(screen.DTFrom->date(), QDate::currentDate().addDays(-7));
    EXPECT_EQ(screen.DTTo->date(), QDate::currentDate());
    EXPECT_EQ(screen.FBookPO->objectName(), QStringLiteral("FBookPO"));
    screen.show();
    QApplication::processEvents();
    testenv::pressKey(&screen, screen.DTTo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), screen.CmShow);
    EXPECT_EQ(screen.GridRow, 0);

    // Export before any Show finds GridRow at 0 and is refused with a message, so no save path is
    // needed yet.
    screen.CmExport_Click();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{QStringLiteral("No details found.   ")});
    // The same day at both ends is a valid period, and the exported file name then carries that
    // single date.
    screen.DTFrom->setDate(potest::kDay);
    screen.DTTo->setDate(potest::kDay);
    screen.CmShow_Click();
    EXPECT_EQ(screen.GridRow, 8);
    EXPECT_EQ(screen.cell(6, 1), QStringLiteral("Kottayam Unit"));
    const QString path = exportPath(QStringLiteral("Print Order -  KTM 07-Mar-2024.xlsx"));
    testenv::mainWindow().savePaths.push_back(path);
    screen.CmExport_Click();
    EXPECT_TRUE(QFile::exists(path));
}

} // namespace
