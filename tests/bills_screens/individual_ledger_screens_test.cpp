// The individual ledger screens: SetForm locks the inputs and shows, the inputs of an
// opening from the menu (From moving To, Enter, the picker, a typed code), the
// unlocked opening of the reports, the drill-downs of the bill and ledger screens each
// giving a further window, the calendar twin, Export, and the Reports menu's two items.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/frmmain.h"
#include "bills/batch_bill_screens.h"
#include "bills/bills.h"
#include "bills/individual_ledger_screen.h"
#include "common/context.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "tests/bills/ledger_fixture.h"

namespace {

class LedgerScreens : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ledgertest::build(db());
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
        c.CurrentSchemeCode = product == QLatin1String("VSP") ? QStringLiteral("CMB00001") : QStringLiteral("CMB00004");
        c.CurrentUserId = QStringLiteral("2");
        c.CurrentUserType = false;
    }
    static std::vector<frmIndividualLedger*> ledgers()
    {
        std::vector<frmIndividualLedger*> out;
        for (QWidget* w : testenv::mainWindow().children)
            if (auto* l = dynamic_cast<frmIndividualLedger*>(w)) out.push_back(l);
        return out;
    }
};

TEST_F(LedgerScreens, SetFormLocksTheInputsAndShows)
{
    frmIndividualLedger s;
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Individual Ledger"));
    EXPECT_EQ(s.cell(3, 1), QStringLiteral("Varnel Sotrava Bill From 28-May-2006  To 28-May-2006"));
    EXPECT_EQ(s.DTFrom->date(), QDate::currentDate());
    EXPECT_EQ(s.DTTo->date(), QDate::currentDate());

    // From in a leap February, To in another month: To stays as given.
    s.SetForm(QStringLiteral("L001"), {2024, 2, 10}, {2026, 2, 28});
    EXPECT_EQ(s.DTTo->date(), QDate(2026, 2, 28));
    s.SetForm(QStringLiteral("L001"), {2026, 1, 1}, {2026, 2, 28});
    EXPECT_TRUE(s.locked());
    EXPECT_FALSE(s.DTFrom->isEnabled());
    EXPECT_FALSE(s.DTTo->isEnabled());
    EXPECT_EQ(s.LbAgentName->text(), QStringLiteral("   Leela"));
    EXPECT_EQ(s.GridRow, 34);
    EXPECT_EQ(s.cell(3, 1), QStringLiteral("Varnel Sotrava Bill From 01-Jan-2026  To 28-Feb-2026"));
    EXPECT_EQ(s.cell(5, 2), QStringLiteral("LB01"));

    // F5 builds the same agent and dates again.
    EXPECT_TRUE(s.Form_KeyDown(Qt::Key_F5));
    EXPECT_EQ(s.GridRow, 34);
    EXPECT_EQ(s.cell(38, 2), QString());

    // Export proposes the caption, the agent without the name's blanks, and From.
    bills::LedgerParams p;
    p.agentCode = s.TxAgentCode->text();
    p.agentName = s.LbAgentName->text();
    p.from = s.DTFrom->date();
    EXPECT_EQ(s.report.exportFileName(s.caption(), p), QStringLiteral("Individual Ledger [L001-Leela] Dated 01-Jan-2026"));
    const QString path = QDir(plat::exportFolder()).filePath(QStringLiteral("ledger.xlsx"));
    testenv::mainWindow().savePaths.push_back(path);
    s.CmExport_Click();
    EXPECT_TRUE(QFile::exists(path));

    // An unknown agent: the name label keeps its three blanks, the grid is empty.
    frmIndividualLedger unknown;
    testenv::prompter().clear();
    unknown.SetForm(QStringLiteral("L009"), {2026, 1, 1}, {2026, 1, 31});
    EXPECT_EQ(unknown.LbAgentName->text(), QStringLiteral("   "));
    EXPECT_EQ(unknown.GridRow, 4);
    EXPECT_TRUE(testenv::prompter().texts().empty());
    unknown.CmExport_Click();
    EXPECT_EQ(testenv::prompter().last(), QStringLiteral("No details found.   "));

    // A nameless agent: the three blanks alone, as for an unknown code.
    billtest::agent(db(), "S39", "", "Pala", {billtest::line("N001", "DLY", "CMB00004")});
    db().exec(QStringLiteral("UPDATE circ_agentmaster SET agent_name = NULL WHERE agent_serialno = 'S39'"));
    frmIndividualBill nameless;
    nameless.SetForm(QStringLiteral("N001"), {2026, 1, 1}, {2026, 1, 31});
    EXPECT_EQ(nameless.LbAgentName->text(), QStringLiteral("   "));
}

TEST_F(LedgerScreens, InputsOfAnOpeningFromTheMenu)
{
    frmIndividualLedger s;
    s.show();
    // A change of From moves To to the end of From's month.
    s.DTFrom->setDate({2024, 2, 10});
    EXPECT_EQ(s.DTTo->date(), QDate(2024, 2, 29));
    s.DTFrom->setDate({2026, 4, 3});
    EXPECT_EQ(s.DTTo->date(), QDate(2026, 4, 30));

    // Enter: code -> From -> To -> Show.
    testenv::pressKey(&s, s.TxAgentCode, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), s.DTFrom);
    testenv::pressKey(&s, s.DTFrom, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), s.DTTo);
    testenv::pressKey(&s, s.DTTo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), s.CmShow);

    // F1 picks an agent of the product and scheme: three blanks before the name.
    testenv::pressKeyPickingFirst(&s, s.TxAgentCode, Qt::Key_F1);
    EXPECT_EQ(s.TxAgentCode->text(), QStringLiteral("L001"));
    EXPECT_EQ(s.LbAgentName->text(), QStringLiteral("   Leela"));
    // Typing empties the name; a typed code is built all the same.
    s.TxAgentCode->setText(QStringLiteral("L001"));
    s.TxAgentCode->setText(QStringLiteral("L00"));
    EXPECT_EQ(s.LbAgentName->text(), QString());
    s.TxAgentCode->setText(QStringLiteral("L001"));
    s.DTFrom->setDate({2026, 3, 1});
    s.CmShow_Click();
    EXPECT_EQ(s.GridRow, 19);
    EXPECT_EQ(s.cell(5, 2), QStringLiteral("Bill not yet generated for this period"));
    EXPECT_FALSE(s.locked());

    // An empty code box: refused, the focus to the box.
    s.TxAgentCode->clear();
    s.CmShow_Click();
    EXPECT_EQ(testenv::prompter().last(), QStringLiteral("Please Select the agent code.   "));
    EXPECT_EQ(s.focusWidget(), s.TxAgentCode);
    EXPECT_LE(s.GridRow, 4);

    // F1 without a pick (no agent begins with the text): the code emptied, three blanks.
    s.TxAgentCode->setText(QStringLiteral("Z9"));
    EXPECT_EQ(testenv::pressKeyPickingFirst(&s, s.TxAgentCode, Qt::Key_F1), QString());
    EXPECT_EQ(s.TxAgentCode->text(), QString());
    EXPECT_EQ(s.LbAgentName->text(), QStringLiteral("   "));
}

TEST_F(LedgerScreens, DrillDownsOpenFurtherWindows)
{
    bills::registerBillScreens();
    frmDailyBill bill;
    bill.TxPeriod->setText(QStringLiteral("01-Jan-2026 To 31-Jan-2026"));
    bill.DTFrom->setDate({2026, 1, 1});
    bill.DTTo->setDate({2026, 1, 31});
    bill.CmShow_Click();
    ASSERT_EQ(bill.cell(6, 1), QStringLiteral("Agent "));
    bill.FBook_DblClick(6);
    ASSERT_EQ(ledgers().size(), 1u);
    frmIndividualLedger* first = ledgers()[0];
    EXPECT_TRUE(first->locked());
    EXPECT_EQ(first->TxAgentCode->text(), QStringLiteral("L001"));
    EXPECT_EQ(first->GridRow, 30);  // January alone

    // The circulation ledger's drill-down gives a second window; the first is as it was.
    frmCirculationLedger ledger;
    ledger.Period->take(PickedRow{{QStringLiteral("31-Jan-2026"), QStringLiteral("01-Jan-2026 To 31-Jan-2026")}});
    ledger.DTFrom->setDate({2026, 1, 1});
    ledger.DTTo->setDate({2026, 2, 28});
    ledger.CmShow_Click();
    ledger.FBook_DblClick(6);
    ASSERT_EQ(ledgers().size(), 2u);
    EXPECT_EQ(ledgers()[1]->GridRow, 34);
    EXPECT_TRUE(ledgers()[1]->locked());
    EXPECT_EQ(first->GridRow, 30);
    EXPECT_EQ(first->DTTo->date(), QDate(2026, 1, 31));

    // The reports' opening: the row's name as it stands, the inputs open.
    QPointer<frmIndividualLedger> open =
        bills::OpenLedgerFor(QStringLiteral("L001"), QStringLiteral("Leela"), {2026, 3, 1}, {2026, 3, 31});
    ASSERT_TRUE(open);
    EXPECT_EQ(ledgers().size(), 3u);
    EXPECT_FALSE(open->locked());
    EXPECT_EQ(open->LbAgentName->text(), QStringLiteral("Leela"));
    EXPECT_EQ(open->GridRow, 19);
}

TEST_F(LedgerScreens, CalendarTwin)
{
    frmCalIndividualLedger s;
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Individual Ledger"));
    s.TxAgentCode->setText(QStringLiteral("L001"));
    testenv::prompter().clear();
    s.CmShow_Click();
    EXPECT_EQ(testenv::prompter().last(), QStringLiteral("Please Switch the product to Calender.   "));
    EXPECT_EQ(s.GridRow, 4);
    s.CmExport_Click();
    EXPECT_EQ(testenv::prompter().last(), QStringLiteral("No details found.   "));
}

TEST_F(LedgerScreens, ReportsMenuOpensNewWindows)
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
    m->MenuItem_Click(QStringLiteral("mnuIndividualLedger"));
    m->MenuItem_Click(QStringLiteral("mnuIndividualLedger"));
    m->MenuItem_Click(QStringLiteral("mnuCalIndividualLedger"));
    EXPECT_EQ(count("frmIndividualLedger"), 2);
    EXPECT_EQ(count("frmCalIndividualLedger"), 1);
    EXPECT_EQ(m->item(QStringLiteral("mnuCalIndividualLedger"))->text(), QStringLiteral("Calender Ledger"));
    delete m;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
