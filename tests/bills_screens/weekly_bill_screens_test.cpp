// The calendar bill, Vesper Bill and individual bill screens, where they add to their
// bases: the period picks per product, the Vesper Bill's agent box and its refusal,
// drill-down and Export, the individual bill's SetForm and its From, and the menus that
// open them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/frmmain.h"
#include "bills/batch_bill_screens.h"
#include "bills/bills.h"
#include "bills/circulation_bill_screen.h"
#include "bills/individual_ledger_screen.h"
#include "common/context.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "tests/bills_weekly/weekly_fixture.h"

namespace {

class WeeklyBillScreens : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        billtest::masters(db());
        weeklytest::buildCalendar(db());
        weeklytest::buildVesperWeeks(db());
        weeklytest::buildVdlyWeek(db());
        login(QStringLiteral("DLY"));
        plat::Settings::Set(QStringLiteral("Print"), QStringLiteral("Spooler"), QStringLiteral("/bin/true"));
        QDir(plat::exportFolder()).removeRecursively();
        testenv::mainWindow().children.clear();
    }
    void TearDown() override
    {
        for (QWidget* w : testenv::mainWindow().children) delete w;
        testenv::mainWindow().children.clear();
        bills::SetLedgerOpener({});
        DbTest::TearDown();
    }
    static void login(const QString& product)
    {
        mdlSotrava::LoginContext& c = mdlSotrava::ctx();
        c.CurrentUnitCode = billtest::kUnit;
        c.CurrentUnitName = QStringLiteral("Kottayam Unit");
        c.CurrentProductCode = product;
        c.CurrentSchemeCode = product == QLatin1String("VSP")    ? QStringLiteral("CMB00001")
                              : product == QLatin1String("VDLY") ? QStringLiteral("CMB00026")
                                                                 : QStringLiteral("CMB00004");
        c.CurrentUserId = QStringLiteral("2");
        c.CurrentUserType = false;
    }
};

TEST_F(WeeklyBillScreens, CalendarBillPeriodsAndShow)
{
    {
        frmCalenderBill s;
        EXPECT_EQ(s.windowTitle(), QStringLiteral("Calender Bill"));
        EXPECT_EQ(s.cell(1, 1), QStringLiteral("VS - CALENDER"));
        // The daily's periods: From the first of the picked month.
        testenv::pressKeyPickingFirst(&s, s.TxPeriod, Qt::Key_F1);
        EXPECT_EQ(s.DTFrom->date(), QDate(2026, 1, 1));
        EXPECT_EQ(s.DTTo->date(), QDate(2026, 1, 31));
        testenv::prompter().clear();
        s.CmShow_Click();
        EXPECT_EQ(s.GridRow, 24);
        EXPECT_EQ(s.windowTitle(), QStringLiteral("Circulation Agents Ledger "));
        // The agent list offers the agents whatever their use flag.
        s.TxAgentCode->setText(QStringLiteral("C002"));
        EXPECT_EQ(testenv::pressKeyPickingFirst(&s, s.TxAgentCode, Qt::Key_F1), QStringLiteral("Agents|Agent Code|Agent Name"));
        EXPECT_EQ(s.LbName->text(), QStringLiteral("Beena"));
    }
    login(QStringLiteral("VSP"));
    frmCalenderBill v;
    testenv::pressKeyPickingFirst(&v, v.TxPeriod, Qt::Key_F1);
    EXPECT_EQ(v.DTFrom->date(), QDate(2026, 3, 2));
    EXPECT_EQ(v.DTTo->date(), QDate(2026, 3, 8));
    // No billed period under the Vesper paper: From stays, To today, the box emptied.
    db().exec(QStringLiteral("DELETE FROM circ_finalize WHERE product_code = 'VSP'"));
    testenv::pressKeyPickingFirst(&v, v.TxPeriod, Qt::Key_F1);
    EXPECT_TRUE(v.TxPeriod->text().isEmpty());
    EXPECT_EQ(v.DTFrom->date(), QDate(2026, 3, 2));
    EXPECT_EQ(v.DTTo->date(), QDate::currentDate());
}

TEST_F(WeeklyBillScreens, VesperBillInputsShowDrillDownAndExport)
{
    std::vector<std::tuple<QString, QDate, QDate>> opened;
    bills::SetLedgerOpener([&](const QString& code, const QDate& from, const QDate& to) {
        opened.emplace_back(code, from, to);
    });
    login(QStringLiteral("VDLY"));
    frmCirculationBill s;
    s.show();
    EXPECT_EQ(s.windowTitle(), QStringLiteral(" "));
    EXPECT_EQ(s.cell(3, 1), QStringLiteral("Varnel Sotrava Vesper Bill From "));
    EXPECT_FALSE(s.DTFrom->isVisible());
    testenv::prompter().clear();
    s.CmExport_Click();
    EXPECT_EQ(testenv::prompter().last(), QStringLiteral("No details found.   "));

    // The second daily's own periods: From the period's first day.
    EXPECT_EQ(testenv::pressKeyPickingFirst(&s, s.TxPeriod, Qt::Key_F1),
              QStringLiteral("Billing Periods|Entry Date|Billing Periods"));
    EXPECT_EQ(s.TxPeriod->text(), QStringLiteral("02-Mar-2026 To 08-Mar-2026"));
    EXPECT_EQ(s.DTFrom->date(), QDate(2026, 3, 2));
    EXPECT_EQ(s.DTTo->date(), QDate(2026, 3, 8));

    // Enter: period -> agent -> Show.
    testenv::pressKey(&s, s.TxPeriod, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), s.TxAgentCode);
    testenv::pressKey(&s, s.TxAgentCode, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), s.CmShow);

    // A typed code is refused until picked; typed in lower case it shows in capitals.
    s.TxAgentCode->setText(QStringLiteral("d001"));
    EXPECT_EQ(s.TxAgentCode->text(), QStringLiteral("D001"));
    s.CmShow_Click();
    EXPECT_EQ(testenv::prompter().last(), QStringLiteral("Please Select the Agent Code..   "));
    EXPECT_EQ(s.focusWidget(), s.TxAgentCode);
    EXPECT_LE(s.GridRow, 4);
    // Picked: the agents after it (none here).
    testenv::pressKeyPickingFirst(&s, s.TxAgentCode, Qt::Key_F1);
    EXPECT_EQ(s.LbAgentName->text(), QStringLiteral("Das"));
    s.CmShow_Click();
    EXPECT_EQ(s.GridRow, 4);
    // Every agent.
    s.TxAgentCode->clear();
    testenv::prompter().clear();
    s.CmShow_Click();
    EXPECT_EQ(s.GridRow, 18);
    EXPECT_EQ(testenv::prompter().last(), QStringLiteral("Bill Generated Successfully.   "));

    for (int row : {1, 5, 7, 13}) s.FBook_DblClick(row);
    EXPECT_TRUE(opened.empty());
    s.FBook_DblClick(6);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], std::make_tuple(QStringLiteral("D001"), QDate(2026, 3, 2), QDate(2026, 3, 8)));

    const QString path = QDir(plat::exportFolder()).filePath(QStringLiteral("vesper.xlsx"));
    testenv::mainWindow().savePaths.push_back(path);
    s.CmExport_Click();
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(WeeklyBillScreens, IndividualBillSetFormAndItsFrom)
{
    frmIndividualBill s;
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Individual Bill"));
    // From leaves To alone.
    s.DTTo->setDate({2026, 1, 20});
    s.DTFrom->setDate({2026, 1, 5});
    EXPECT_EQ(s.DTTo->date(), QDate(2026, 1, 20));

    billtest::dailyBill(db(), QStringLiteral("DBX"), QStringLiteral("S21"), QStringLiteral("C001"),
                        QStringLiteral("2026-01-31"), {{"2026-01-20", "RCPT", 2, "0", "5", 0, "", "0", "0", "R9"}});
    // The typed opener: a new window, the inputs locked, shown at once.
    QPointer<frmIndividualBill> w = bills::OpenIndividualBill(QStringLiteral("C001"), {2026, 1, 1}, {2026, 1, 31});
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->locked());
    EXPECT_EQ(w->LbAgentName->text(), QStringLiteral("   Anil"));
    EXPECT_EQ(w->cell(3, 1), QStringLiteral("Varnel Sotrava Bill From 01-Jan-2026  To 31-Jan-2026"));
    EXPECT_EQ(w->cell(5, 2), QStringLiteral("DBX"));  // C001's daily bill, the calendar lines aside
    EXPECT_EQ(w->cell(7, 2), QStringLiteral("RCPT - [R9]"));
    EXPECT_EQ(w->report.exportFileName(w->caption(), {billtest::scope(QStringLiteral("DLY")), QStringLiteral("C001"),
                                                       QStringLiteral("   Anil"), {2026, 1, 1}, {2026, 1, 31}}),
              QStringLiteral("Individual Bill [C001-Anil] Dated 01-Jan-2026"));
}

TEST_F(WeeklyBillScreens, MenusOpenTheScreens)
{
    mdlSotrava::ctx().CurrentUserId = QStringLiteral("1");
    bills::registerBillScreens();
    auto* m = new mdlSotrava::frmMain;
    auto count = [&](const char* screen) {
        int n = 0;
        for (QMdiSubWindow* w : m->mdiArea()->subWindowList())
            n += w->widget() && w->widget()->objectName() == QLatin1String(screen);
        return n;
    };
    // Under the daily the Vesper Bill opens nothing.
    m->MenuItem_Click(QStringLiteral("mnuViewBill"));
    EXPECT_EQ(count("frmCirculationBill"), 0);
    // The calendar bill once; the individual bill at each use.
    m->MenuItem_Click(QStringLiteral("mnuCalenderBill"));
    m->MenuItem_Click(QStringLiteral("mnuCalenderBill"));
    EXPECT_EQ(count("frmCalenderBill"), 1);
    m->MenuItem_Click(QStringLiteral("mnuIndividualBill"));
    m->MenuItem_Click(QStringLiteral("mnuIndividualBill"));
    EXPECT_EQ(count("frmIndividualBill"), 2);
    EXPECT_EQ(m->item(QStringLiteral("mnuIndividualBill"))->text(), QStringLiteral("Individual Bill"));
    delete m;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Under the Vesper paper: a new window at each use.
    login(QStringLiteral("VSP"));
    m = new mdlSotrava::frmMain;
    m->MenuItem_Click(QStringLiteral("mnuViewBill"));
    m->MenuItem_Click(QStringLiteral("mnuViewBill"));
    EXPECT_EQ(count("frmCirculationBill"), 2);
    delete m;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
