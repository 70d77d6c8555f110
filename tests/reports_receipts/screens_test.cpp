// The receipt report screens' shared base: what each screen opens with, the Enter walk
// and the keys, the unit box's check at Show, the drill-downs of each screen, and the
// menus opening them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>

#include "app/frmmain.h"
#include "cheques/frmCircPDC.h"
#include "cheques/frmPDCList.h"
#include "common/code_box.h"
#include "common/context.h"
#include "platform/settings.h"
#include "platform/sheet_grid.h"
#include "receipts/frmCircGeneralReceipt.h"
#include "receipts/frmGeneralReceiptList.h"
#include "receipts/receipt_entry.h"
#include "reports/outstanding.h"
#include "reports/receipt_report_screen.h"
#include "tests/reports_receipts/receipt_fixture.h"
#include "tests/support/test_env.h"

using namespace reports;

namespace {

class ReceiptScreens : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        rcpttest::build(db());
        mdlSotrava::LoginContext& c = mdlSotrava::ctx();
        c.CurrentUnitCode = rcpttest::kUnit;
        c.CurrentUnitName = QStringLiteral("Kottayam Unit");
        c.CurrentProductCode = QStringLiteral("DLY");
        c.CurrentSchemeCode = QStringLiteral("CMB00004");
        c.CurrentUserId = QStringLiteral("7");
        c.CurrentUserType = false;
        plat::Settings::Set(QStringLiteral("Print"), QStringLiteral("Spooler"), QStringLiteral("/bin/true"));
        testenv::prompter().clear();
        testenv::mainWindow().children.clear();
    }
    void TearDown() override
    {
        for (QWidget* w : testenv::mainWindow().children) delete w;
        testenv::mainWindow().children.clear();
        DbTest::TearDown();
    }
    template <class W>
    static std::vector<W*> opened()
    {
        std::vector<W*> out;
        for (QWidget* w : testenv::mainWindow().children)
            if (auto* s = dynamic_cast<W*>(w)) out.push_back(s);
        return out;
    }
    template <class S>
    static void march(S& screen)
    {
        screen.DTFrom->setDate({2024, 3, 2});
        screen.DTTo->setDate({2024, 3, 9});
    }
};

TEST_F(ReceiptScreens, OpeningBoxesAndKeys)
{
    frmrptReceipt receipt;
    receipt.show();
    QApplication::processEvents();
    EXPECT_EQ(receipt.windowTitle(), QStringLiteral("Receipt Report"));
    EXPECT_EQ(receipt.DTFrom->date(), QDate::currentDate());
    EXPECT_EQ(receipt.TxUnitCode->text(), rcpttest::kUnit);
    EXPECT_EQ(receipt.TxUnitName->text(), QStringLiteral("Kottayam Unit"));
    EXPECT_TRUE(receipt.cell(2, 1).isEmpty()) << "row 2 waits for the first Show";
    EXPECT_EQ(receipt.cell(3, 1), QStringLiteral("Receipt Report"));
    EXPECT_TRUE(receipt.ChSales->isChecked());
    EXPECT_FALSE(receipt.ChSecurity->isChecked());
    EXPECT_EQ(receipt.CbMode->currentIndex(), -1);
    EXPECT_EQ(receipt.CbMode->count(), 3);

    // Enter: agent -> From -> To -> Show; the unit box -> Show.
    testenv::pressKey(&receipt, receipt.TxAgentCode, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), receipt.DTFrom);
    testenv::pressKey(&receipt, receipt.DTFrom, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), receipt.DTTo);
    testenv::pressKey(&receipt, receipt.DTTo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), receipt.CmShow);
    testenv::pressKey(&receipt, receipt.TxUnitCode, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), receipt.CmShow);
    EXPECT_EQ(receipt.GridRow, 0);

    // Delete clears the mode, and empties both unit boxes; typing empties the agent's name.
    receipt.CbMode->setCurrentIndex(1);
    testenv::pressKey(&receipt, receipt.CbMode, Qt::Key_Delete);
    EXPECT_EQ(receipt.CbMode->currentIndex(), -1);
    receipt.TxAgentName->setText(QStringLiteral("Ravi"));
    receipt.TxAgentCode->setText(QStringLiteral("D0"));
    EXPECT_TRUE(receipt.TxAgentName->text().isEmpty());
    // F1 lists the agents of the unit's product and scheme beginning with the text.
    EXPECT_EQ(testenv::pressKeyPickingFirst(&receipt, receipt.TxAgentCode, Qt::Key_F1, Qt::ShiftModifier),
              QStringLiteral("Agents|Agent Code|Agent Name"))
        << "F1 with Shift, Ctrl or Alt held opens the picker too";
    EXPECT_EQ(receipt.TxAgentCode->text(), QStringLiteral("D001"));
    EXPECT_EQ(receipt.TxAgentName->text(), QStringLiteral("Ravi"));
    testenv::pressKey(&receipt, receipt.TxUnitCode, Qt::Key_Delete);
    EXPECT_TRUE(receipt.TxUnitCode->text().isEmpty());
    EXPECT_TRUE(receipt.TxUnitName->text().isEmpty());

    // F5 shows.
    march(receipt);
    receipt.TxAgentCode->clear();
    testenv::pressKey(&receipt, receipt.DTFrom, Qt::Key_F5);
    EXPECT_EQ(receipt.GridRow, 12) << "an emptied unit box lists nothing";

    // The other screens: their own boxes only.
    frmrptPDC pdc;
    EXPECT_EQ(pdc.windowTitle(), QStringLiteral("Post Dated Cheque Report"));
    EXPECT_EQ(pdc.CbMode, nullptr);
    EXPECT_EQ(pdc.ChSales, nullptr);
    EXPECT_EQ(pdc.TxUnitCode, nullptr);
    EXPECT_EQ(pdc.cell(2, 1), QStringLiteral("Kottayam Unit"));
    frmrptCalReceipt calendar;
    EXPECT_TRUE(calendar.ChSales->isChecked());
    EXPECT_FALSE(calendar.ChSales->isEnabled()) << "the calendar list takes both kinds";
    EXPECT_EQ(calendar.ChSecurity, nullptr);
    frmrptGenReceipt general;
    general.show();
    QApplication::processEvents();
    EXPECT_EQ(general.TxAgentCode, nullptr);
    testenv::pressKey(&general, general.TxHead, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), general.DTFrom);
    // F1 in the head box: schemes by name; the name stays when the head is typed over.
    general.TxHead->setText(QStringLiteral("Ex"));
    EXPECT_EQ(testenv::pressKeyPickingFirst(&general, general.TxHead, Qt::Key_F1),
              QStringLiteral("Scheme|Scheme Code|Scheme Name"));
    EXPECT_EQ(general.TxHead->text(), QStringLiteral("S02"));
    EXPECT_EQ(general.TxHeadName->text(), QStringLiteral("Exhibition"));
    general.TxHead->setText(QStringLiteral("S0"));
    EXPECT_EQ(general.TxHeadName->text(), QStringLiteral("Exhibition"));
}

TEST_F(ReceiptScreens, ShowChecksTheUnitBox)
{
    frmrptReceipt s;
    march(s);
    s.CmShow_Click();
    EXPECT_EQ(s.GridRow, 18);
    EXPECT_EQ(s.cell(2, 1), QStringLiteral("Kottayam Unit"));
    s.Unit->take(PickedRow{{QStringLiteral("EKM"), QStringLiteral("Ernakulam Unit")}});
    s.CmShow_Click();
    EXPECT_EQ(testenv::prompter().last(), kUnitNotAllowed);
    EXPECT_LE(s.GridRow, 4);
    s.CmExport_Click();
    EXPECT_EQ(testenv::prompter().last(), QStringLiteral("No details found.   "));
    s.Unit->take(PickedRow{{QStringLiteral("TCR"), QStringLiteral("Thrissur Unit")}});
    s.CmShow_Click();
    EXPECT_EQ(s.GridRow, 15);
    EXPECT_EQ(s.cell(2, 1), QStringLiteral("Thrissur Unit"));
    EXPECT_EQ(s.cell(5, 1), QStringLiteral("R11"));
}

TEST_F(ReceiptScreens, DrillDowns)
{
    // A receipt row opens its receipt; a total or blank row, or another unit's row, nothing.
    frmrptReceipt receipt;
    march(receipt);
    receipt.CmShow_Click();
    ASSERT_EQ(receipt.GridRow, 18);
    for (int row : {4, 9, 10, 12}) receipt.FBook_DblClick(row);
    EXPECT_TRUE(opened<receipts::ReceiptEntry>().empty());
    // A row whose body a failed fill emptied (its marker gone) opens nothing, key or not.
    const QString marker = receipt.cell(6, ReceiptListReport::Kind);
    receipt.sheet().clearContents(6, ReceiptListReport::Kind);
    receipt.FBook_DblClick(6);
    EXPECT_TRUE(opened<receipts::ReceiptEntry>().empty());
    receipt.sheet().setText(6, ReceiptListReport::Kind, marker);
    receipt.FBook_DblClick(6);
    ASSERT_EQ(opened<receipts::ReceiptEntry>().size(), 1u);
    EXPECT_EQ(opened<receipts::ReceiptEntry>()[0]->receiptNo(), QStringLiteral("R01"));

    // A user who sees second numbers: the row without one still opens its receipt.
    mdlSotrava::ctx().CurrentUserType = true;
    receipt.CmShow_Click();
    ASSERT_TRUE(receipt.cell(5, 1).isEmpty());
    receipt.FBook_DblClick(5);
    ASSERT_EQ(opened<receipts::ReceiptEntry>().size(), 2u);
    EXPECT_EQ(opened<receipts::ReceiptEntry>()[1]->receiptNo(), QStringLiteral("R09"));
    mdlSotrava::ctx().CurrentUserType = false;

    receipt.Unit->take(PickedRow{{QStringLiteral("TCR"), QStringLiteral("Thrissur Unit")}});
    receipt.CmShow_Click();
    ASSERT_EQ(receipt.cell(5, 1), QStringLiteral("R11"));
    receipt.FBook_DblClick(5);
    EXPECT_EQ(opened<receipts::ReceiptEntry>().size(), 2u) << "another unit's receipt opens nothing";

    // A calendar receipt opens under the calendar's product and scheme.
    frmrptCalReceipt calendar;
    march(calendar);
    calendar.CmShow_Click();
    calendar.FBook_DblClick(6);
    ASSERT_EQ(opened<receipts::ReceiptEntry>().size(), 3u);
    EXPECT_EQ(opened<receipts::ReceiptEntry>()[2]->receiptNo(), QStringLiteral("K02"));
    EXPECT_EQ(opened<receipts::ReceiptEntry>()[2]->TxAgentCode->text(), QStringLiteral("C001"));

    // A post-dated cheque opens in the cheque screen.
    frmrptPDC pdc;
    march(pdc);
    pdc.CmShow_Click();
    pdc.FBook_DblClick(8);  // the grand total
    EXPECT_TRUE(opened<cheques::frmCircPDC>().empty());
    pdc.FBook_DblClick(5);
    ASSERT_EQ(opened<cheques::frmCircPDC>().size(), 1u);
    EXPECT_EQ(opened<cheques::frmCircPDC>()[0]->receiptNo(), QStringLiteral("P01"));

    // A general receipt opens in the general receipt screen.
    frmrptGenReceipt general;
    march(general);
    general.CmShow_Click();
    general.FBook_DblClick(10);  // "Grand Total" in column 1
    EXPECT_TRUE(opened<receipts::frmCircGeneralReceipt>().empty());
    general.FBook_DblClick(5);
    ASSERT_EQ(opened<receipts::frmCircGeneralReceipt>().size(), 1u);
    EXPECT_EQ(opened<receipts::frmCircGeneralReceipt>()[0]->TxAgentName->text(), QStringLiteral("Anil Traders"));
}

TEST_F(ReceiptScreens, PayModeTotalLabelsFitTheirColumn)
{
    // The closing block's labels stand in the agent code's column, bordered on both sides:
    // a label wider than the column loses its last letters under the next cell's border.
    frmrptReceipt receipt;
    march(receipt);
    receipt.CmShow_Click();
    const plat::SheetModel& s = receipt.sheet();
    const int room = plat::SheetGrid::widthToPixels(s.colWidth(3)) - 2 * plat::SheetGrid::kTextInset;
    QStringList labels;
    for (int r = 5; r <= s.lastRow(); ++r) {
        const QString text = s.text(r, 3);
        if (!text.endsWith(QStringLiteral(" Total"))) continue;
        labels << text;
        QFont font(s.style(r, 3).fontName);
        font.setPointSizeF(s.style(r, 3).fontSize);
        font.setBold(s.style(r, 3).bold);
        EXPECT_LE(QFontMetrics(font).horizontalAdvance(text), room) << text.toStdString();
    }
    EXPECT_EQ(labels, (QStringList{"Cash Total", "Cheque Total", "DD Total", "Grand Total"}));
}

TEST_F(ReceiptScreens, MenusOpenEachScreenOnce)
{
    mdlSotrava::ctx().CurrentUserId = QStringLiteral("1");
    auto* m = new mdlSotrava::frmMain;
    auto count = [&](const char* screen) {
        int n = 0;
        for (QMdiSubWindow* w : m->mdiArea()->subWindowList())
            n += w->widget() && w->widget()->objectName() == QLatin1String(screen);
        return n;
    };
    for (const char* item : {"mnuCircRepReceipt", "mnuCircRepReceipt", "mnurptPDC", "mnurptPDC", "mnuCalenderRcpt",
                             "mnuGeneralReceiptRpt", "mnuGeneralReceiptRpt"})
        m->MenuItem_Click(QString::fromLatin1(item));
    EXPECT_EQ(count("frmrptReceipt"), 1);
    EXPECT_EQ(count("frmrptPDC"), 1);
    EXPECT_EQ(count("frmrptCalReceipt"), 1);
    EXPECT_EQ(count("frmrptGenReceipt"), 1);
    delete m;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ReceiptScreens, TheOverwriteQuestionCarriesTheApplicationsTitle)
{
    frmrptGenReceipt screen;
    march(screen);
    screen.CmShow_Click();
    ASSERT_GT(screen.GridRow, 4);
    const QString path = testenv::tempFolder() + QStringLiteral("/overwrite.xlsx");
    QFile existing(path);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    testenv::prompter().clear();
    testenv::mainWindow().savePaths.push_back(path);
    testenv::prompter().answers.push_back(plat::Answer::No);
    screen.CmExport_Click();
    ASSERT_FALSE(testenv::prompter().shown.empty());
    EXPECT_EQ(testenv::prompter().shown.back().text, common::ReportFrame::kOverwrite);
    EXPECT_EQ(testenv::prompter().shown.back().title, plat::applicationTitle());
}

// The report after Show is read from its beginning: its first data row stands whole in
// sight under the frozen title and heading rows, also when the fill scrolled along with
// its closing rows (one receipt ends on row 18, past the rows the grid shows).
TEST_F(ReceiptScreens, AReportAfterShowShowsItsFirstDataRow)
{
    frmrptGenReceipt general;
    general.show();
    QApplication::processEvents();
    general.DTFrom->setDate({2024, 3, 2});
    general.DTTo->setDate({2024, 3, 2});
    testenv::pressKey(&general, general.DTTo, Qt::Key_F5);
    ASSERT_EQ(general.GridRow, 18);
    ASSERT_EQ(general.cell(5, 4), QStringLiteral("Anil Traders"));
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 150) QApplication::processEvents();

    const QTableView* view = general.FBook->tableView();
    const QHeaderView* rows = view->verticalHeader();
    const int frozen = general.sheet().frozenRows();
    ASSERT_EQ(frozen, 4);
    const int frozenBottom = rows->sectionPosition(frozen - 1) + rows->sectionSize(frozen - 1);
    const QRect first = view->visualRect(view->model()->index(4, 0));
    EXPECT_EQ(general.FBook->topRow(), 5);
    EXPECT_GE(first.top(), frozenBottom) << "row 5 under the frozen headings";
    EXPECT_LE(first.bottom(), view->viewport()->height()) << "row 5 inside the grid";
    ASSERT_TRUE(general.grab().save(testenv::tempFolder() + QStringLiteral("/general-receipt-one.png")));
}

} // namespace
