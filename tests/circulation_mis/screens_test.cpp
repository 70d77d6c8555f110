// The screens of Print Order II, the agency status and the daily amendment report: what
// they open with, their keys, and Show, Print and Export through the report frame.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>

#include "circulation/frmAgencyStatus.h"
#include "circulation/frmRptAmendment.h"
#include "circulation/frmrptPromoterwiseDespatchList.h"
#include "circulation/frmrpPrintOrder.h"
#include "common/context.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "tests/circulation_mis/mis_fixture.h"

namespace {

// Drives the report screens as a user would, by keys and button clicks, and checks the focus, the
// grid, the messages and the files that result. SetUp enters one agent and fills the global login
// context, from which the screens take unit, product and user, so it must be complete before a
// screen is constructed. GridRow tells how far a Show has filled the grid and is 0 before the
// first one. Messages collect in the test prompter, and a test clears them after reading so that
// the next comparison starts from an empty list.
class MisScreens : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        mistest::Rows r(db());
        r.unit(QStringLiteral("KTM"), QStringLiteral("Kottayam Unit"));
        r.unit(QStringLiteral("EKM"), QStringLiteral("Ernakulam Unit"));
        r.product(QStringLiteral("DLY"), QStringLiteral("Daily"));
        r.unitAccess(QStringLiteral("7"), QStringLiteral("EKM"));
        r.unitAccess(QStringLiteral("7"), QStringLiteral("KTM"));
        r.route({.code = "R1", .name = "Ettumanoor"});
        r.agent({.serial = "S1", .name = "Raman", .location = "Kottayam"});
        // 25 sale copies are just enough for the bonus copy of the daily, which the Print Order II
        // test reads back from the grid.
        r.detail({.serial = "S1", .code = "A001", .baseCopy = 25, .route = "R1"});
        // The agency status screen opens with both dates on today, so a joining date of today puts
        // A001 in its period without the test setting any date.
        r.setDetail(QStringLiteral("A001"), QStringLiteral("agent_doj = ?"), {plat::dbDate(QDate::currentDate())});
        // A reference, so the assignments change the shared context itself and not a copy.
        mdlSotrava::LoginContext& c = mdlSotrava::ctx();
        c.CurrentUnitCode = QStringLiteral("KTM");
        c.CurrentUnitName = QStringLiteral("Kottayam Unit");
        c.CurrentProductCode = QStringLiteral("DLY");
        c.CurrentSchemeCode = QStringLiteral("CMB00004");
        c.CurrentUserId = QStringLiteral("7");
        c.CurrentUserType = false;
        // /bin/true ends with success and does nothing, so Print runs to its end without a printer
        // and leaves the print file to be checked.
        plat::Settings::Set(QStringLiteral("Print"), QStringLiteral("Spooler"), QStringLiteral("/bin/true"));
        // Workbooks of earlier runs are removed, otherwise exportTo could find an old file and
        // report an export that never took place.
        QDir(plat::exportFolder()).removeRecursively();
        testenv::prompter().clear();
    }
    /// Export into `name` under "Excel Files"; true when the workbook was written.
    static bool exportTo(common::ReportFrame& screen, const QString& name)
    {
        const QString path = QDir(plat::exportFolder()).filePath(name);
        // The path must be queued before the click: Export asks the main window for a file name,
        // and this answers in place of the save dialog.
        testenv::mainWindow().savePaths.push_back(path);
        screen.CmExport_Click();
        return QFile::exists(path);
    }
};

// Print Order II has no Print button, and its captions name no key. Export depends on a Show
// before it.
TEST_F(MisScreens, PrintOrderIIShowsAndExportsWithoutPrintOrKeys)
{
    frmrpPrintOrder screen;
    screen.show();
    QApplication::processEvents();
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("PrintOrder"));
    EXPECT_EQ(screen.CmShow->text(), QStringLiteral("Show"));
    EXPECT_EQ(screen.CmExport->text(), QStringLiteral("Export"));
    EXPECT_EQ(screen.CmClose->text(), QStringLiteral("Close"));
    EXPECT_TRUE(screen.CmPrint->isHidden());
    EXPECT_EQ(screen.cell(3, 1), QStringLiteral("Print Order List"));

    // Nothing has been shown yet, so Export answers with a message. The comparison is exact,
    // including the spaces at the end of the text.
    screen.CmExport_Click();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{QStringLiteral("No details found.   ")});
    testenv::prompter().clear();
    testenv::pressKey(&screen, screen.CmShow, Qt::Key_F5);
    EXPECT_EQ(screen.GridRow, 0) << "F5 is caption text only";

    screen.CmShow_Click();
    // Same layout as in the report's own test: A001 on row 6 and, with a single route, the Grand
    // Total on row 9.
    EXPECT_EQ(screen.GridRow, 9);
    EXPECT_EQ(screen.cell(6, 6), QStringLiteral("1"));
    EXPECT_TRUE(exportTo(screen, QStringLiteral("PrintOrder KTM.xlsx")));
    EXPECT_TRUE(testenv::prompter().shown.empty());
}

// Follows the screen from opening, through a Show without a status, to a Show that lists A001. The
// heading of column 5 depends on the status: Dropped Date at opening, Started Date once the first
// entry is chosen and shown.
TEST_F(MisScreens, AgencyStatusOpensWithoutStatusAndWalksByEnter)
{
    frmAgencyStatus screen;
    screen.show();
    QApplication::processEvents();
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Agency Status"));
    EXPECT_EQ(screen.CbStatus->currentIndex(), -1);
    EXPECT_EQ(screen.CbStatus->count(), 2);
    EXPECT_EQ(screen.DtFrom->date(), QDate::currentDate());
    EXPECT_EQ(screen.DtTo->date(), QDate::currentDate());
    EXPECT_EQ(screen.cell(4, 5), QStringLiteral("Dropped Date"));
    EXPECT_EQ(screen.CmShow->text(), QStringLiteral("Show - F5"));

    testenv::pressKey(&screen, screen.DtFrom, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), screen.DtTo);
    testenv::pressKey(&screen, screen.DtTo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), screen.CmShow);
    EXPECT_EQ(screen.GridRow, 0) << "Enter moves to Show without pressing it";

    // No status: titles and headings only; Export and a Print of it leave nothing to save.
    screen.CmShow_Click();
    // Row 4 holds the headings, so a GridRow of 4 means that no agent is listed.
    EXPECT_EQ(screen.GridRow, 4);
    screen.CmPrint_Click();
    EXPECT_TRUE(QFile::exists(mistest::appFile(QStringLiteral("rpt.prn"))));
    screen.CmExport_Click();
    // A single message after both clicks: Print wrote its file without one, and Export refused
    // because there is no row below the headings.
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{QStringLiteral("No details found.   ")});
    testenv::prompter().clear();

    screen.CbStatus->setCurrentIndex(0);
    screen.CmShow_Click();
    // One row more than the headings: A001, whose joining date lies in the period from today to
    // today.
    EXPECT_EQ(screen.GridRow, 5);
    EXPECT_EQ(screen.cell(4, 5), QStringLiteral("Started Date"));
    EXPECT_EQ(screen.cell(5, 2), QStringLiteral("A001"));
    EXPECT_TRUE(exportTo(screen, QStringLiteral("Agency Status.xlsx")));
    EXPECT_TRUE(testenv::prompter().shown.empty());
}

// The date leaves by Delete and not by Enter, while the unit box leaves by Enter and uses Delete
// to clear itself. The checks follow the focus from one to the other, so their order matters.
TEST_F(MisScreens, DailyAmendmentUnitBoxAndKeys)
{
    frmRptAmendment screen;
    screen.show();
    QApplication::processEvents();
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Daily Amendment"));
    EXPECT_EQ(screen.TxUnitCode->text(), QStringLiteral("KTM"));
    EXPECT_EQ(screen.TxUnitName->text(), QStringLiteral("Kottayam Unit"));
    EXPECT_EQ(screen.DTAmend->date(), QDate::currentDate());
    EXPECT_TRUE(screen.CmPrint->isHidden());

    testenv::pressKey(&screen, screen.DTAmend, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), screen.DTAmend) << "Enter in the date does nothing";
    testenv::pressKey(&screen, screen.DTAmend, Qt::Key_Delete);
    EXPECT_EQ(QApplication::focusWidget(), screen.TxUnitCode);
    testenv::pressKey(&screen, screen.TxUnitCode, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), screen.CmShow);
    // Still 0, so Enter in the unit box moved the focus to Show without running the report.
    EXPECT_EQ(screen.GridRow, 0);

    // F1 lists the user's units and takes the first (Ernakulam, by priority and code).
    EXPECT_EQ(testenv::pressKeyPickingFirst(&screen, screen.TxUnitCode, Qt::Key_F1),
              QStringLiteral("Unit Help|Unit Code|Unit Name"));
    EXPECT_EQ(screen.TxUnitCode->text(), QStringLiteral("EKM"));
    EXPECT_EQ(screen.TxUnitName->text(), QStringLiteral("Ernakulam Unit"));
    // Code and name must go together; a name left behind would show a unit that the report no
    // longer uses.
    testenv::pressKey(&screen, screen.TxUnitCode, Qt::Key_Delete);
    EXPECT_EQ(screen.TxUnitCode->text(), QString());
    EXPECT_EQ(screen.TxUnitName->text(), QString());

    screen.CmExport_Click();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{QStringLiteral("No details found.   ")});
    testenv::prompter().clear();
    // An empty box lists nothing: the Total row of zeros on row 6, which Export saves.
    testenv::pressKey(&screen, screen.TxUnitCode, Qt::Key_F5);
    // F5 in the unit box runs the report here, unlike in Print Order II. The Total on row 6 lies
    // below the headings, so Export accepts the sheet although it lists no amendment.
    EXPECT_EQ(screen.GridRow, 6);
    EXPECT_EQ(screen.cell(6, 3), QStringLiteral("Total"));
    EXPECT_TRUE(exportTo(screen, QStringLiteral("Daily Amendment.xlsx")));
}

// Shows the despatch list first for one picked promoter and then for all, with one agent under
// each. A category has to be chosen before Show does anything.
TEST_F(MisScreens, CategoryDespatchListPicksAMemberAndListsIt)
{
    mistest::Rows r(db());
    // Mohan is entered before Anil, so a help list in order of entry would pick P2 and fail the
    // test.
    r.promoter(QStringLiteral("P2"), QStringLiteral("Mohan"));
    r.promoter(QStringLiteral("P1"), QStringLiteral("Anil"));
    r.agent({.serial = "S2", .name = "Sita", .location = "Pala"});
    r.detail({.serial = "S2", .code = "A002", .baseCopy = 7, .route = "R1"});
    r.setDetail(QStringLiteral("A001"), QStringLiteral("agent_promoter_code = 'P1'"), {});
    r.setDetail(QStringLiteral("A002"), QStringLiteral("agent_promoter_code = 'P2'"), {});

    frmrptPromoterwiseDespatchList screen;
    screen.show();
    QApplication::processEvents();
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Promoter Wise Despatch List"));
    EXPECT_EQ(screen.CbCategory->currentIndex(), -1);
    EXPECT_EQ(screen.CbCategory->count(), 8);
    EXPECT_EQ(screen.cell(3, 1), QStringLiteral("Despatch List"));

    // No category: Show refuses and puts the focus on the list.
    screen.CmShow_Click();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{QStringLiteral("Select a Category.   ")});
    testenv::prompter().clear();

    // F1 lists the promoters by name; the first is Anil.
    screen.CbCategory->setCurrentIndex(0);
    EXPECT_EQ(screen.LbCategory->text(), QStringLiteral("Promoter"));
    // The returned text joins the title of the help window and its column headings with bars; the
    // pick itself is seen in the code box and the name label.
    EXPECT_EQ(testenv::pressKeyPickingFirst(&screen, screen.TxPromoterCode, Qt::Key_F1),
              QStringLiteral("Field Promoter|Promoter Code|Promoter Name"));
    EXPECT_EQ(screen.TxPromoterCode->text(), QStringLiteral("P1"));
    EXPECT_EQ(screen.LbPromoterName->text(), QStringLiteral("  Anil"));
    testenv::pressKey(&screen, screen.TxPromoterCode, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), screen.CmShow);

    screen.CmShow_Click();
    // Anil's group starts on row 5 with its one agent on row 6. The blank row 7 shows that Sita,
    // who belongs to Mohan, was left out.
    EXPECT_EQ(screen.GridRow, 10);
    EXPECT_EQ(screen.cell(5, 1), QStringLiteral("Anil"));
    EXPECT_EQ(screen.cell(6, 1), QStringLiteral("A001"));
    EXPECT_EQ(screen.cell(7, 1), QString());

    // Without the code every promoter's group.
    testenv::pressKey(&screen, screen.TxPromoterCode, Qt::Key_Delete);
    EXPECT_EQ(screen.TxPromoterCode->text(), QString());
    screen.CmShow_Click();
    // Mohan's group starts on row 10, where the sheet for one promoter ended, and moves the end by
    // the same five rows, from 10 to 15.
    EXPECT_EQ(screen.GridRow, 15);
    EXPECT_EQ(screen.cell(10, 1), QStringLiteral("Mohan"));
    screen.CmPrint_Click();
    EXPECT_TRUE(QFile::exists(mistest::appFile(QStringLiteral("dlist.prn"))));
    EXPECT_TRUE(exportTo(screen, QStringLiteral("Despatch.xlsx")));
}

} // namespace
