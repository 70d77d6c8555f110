// The screens of the batch bills and the circulation ledger, tested once for their
// base: opening, the period pick per product and screen, the Enter order, typing in the
// agent box, Show with its messages and caption, the drill-down on agent rows, Export,
// and the Reports menu's two items.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "app/frmmain.h"
#include "bills/batch_bill_screens.h"
#include "bills/bills.h"
#include "common/context.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "tests/bills/bills_fixture.h"

namespace {

class BatchBillScreens : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        billtest::masters(db());
        billtest::buildDaily(db());
        billtest::buildVesper(db());
        login(QStringLiteral("DLY"));
        plat::Settings::Set(QStringLiteral("Print"), QStringLiteral("Spooler"), QStringLiteral("/bin/true"));
        QDir(plat::exportFolder()).removeRecursively();
    }
    void TearDown() override
    {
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
    static QStringList shown()
    {
        const std::vector<QString> texts = testenv::prompter().texts();
        return QStringList(texts.begin(), texts.end());
    }
};

TEST_F(BatchBillScreens, OpeningAndThePeriodPickPerProductAndScreen)
{
    {
        frmDailyBill s;
        EXPECT_EQ(s.windowTitle(), QStringLiteral("Daily Bill"));
        EXPECT_EQ(s.DTFrom->date(), QDate::currentDate());
        EXPECT_EQ(s.DTTo->date(), QDate::currentDate());
        EXPECT_TRUE(s.TxPeriod->text().isEmpty());
        EXPECT_EQ(s.TxSlNo, nullptr);
        EXPECT_EQ(s.cell(1, 1), QStringLiteral("VS - Daily"));
        EXPECT_EQ(s.cell(3, 1), QStringLiteral("Circulation Agents Bill From "));
        EXPECT_EQ(s.cell(4, 7), QStringLiteral("Agentcode"));
        EXPECT_EQ(s.cell(5, 7), QString());
        s.CmExport_Click();
        EXPECT_EQ(testenv::prompter().last(), QStringLiteral("No details found.   "));

        // The daily's periods: the first listed is January.
        EXPECT_EQ(testenv::pressKeyPickingFirst(&s, s.TxPeriod, Qt::Key_F1),
                  QStringLiteral("Billing Periods|Entry Date|Billing Periods"));
        EXPECT_EQ(s.TxPeriod->text(), QStringLiteral("01-Jan-2026 To 31-Jan-2026"));
        EXPECT_EQ(s.DTFrom->date(), QDate(2026, 1, 1));
        EXPECT_EQ(s.DTTo->date(), QDate(2026, 1, 31));
        // No billed period left: the box emptied, the last thirty days.
        db().exec(QStringLiteral("DELETE FROM circ_finalize WHERE product_code = 'DLY'"));
        EXPECT_EQ(testenv::pressKeyPickingFirst(&s, s.TxPeriod, Qt::Key_F1), QString());
        EXPECT_TRUE(s.TxPeriod->text().isEmpty());
        EXPECT_EQ(s.DTFrom->date(), QDate::currentDate().addDays(-30));
        EXPECT_EQ(s.DTTo->date(), QDate::currentDate());
    }
    {
        frmCirculationLedger s;
        EXPECT_EQ(s.windowTitle(), QStringLiteral("Circulation Ledger"));
        EXPECT_EQ(s.TxSlNo->text(), QStringLiteral("#"));
        EXPECT_EQ(s.cell(3, 1), QStringLiteral("Agents Ledger From "));
        s.TxPeriod->setText(QStringLiteral("kept"));
        EXPECT_EQ(testenv::pressKeyPickingFirst(&s, s.TxPeriod, Qt::Key_F1), QString());
        EXPECT_EQ(s.TxPeriod->text(), QStringLiteral("kept"));
        EXPECT_EQ(s.DTFrom->date(), QDate::currentDate());
    }
    login(QStringLiteral("VSP"));
    for (int screen = 0; screen < 2; ++screen) {
        SCOPED_TRACE(screen);
        std::unique_ptr<bills::BatchBillScreen<bills::DailyBillReport>> bill;
        std::unique_ptr<bills::BatchBillScreen<bills::CirculationLedgerReport>> ledger;
        QWidget* w = nullptr;
        QLineEdit* period = nullptr;
        QDateEdit *from = nullptr, *to = nullptr;
        if (screen == 0) {
            bill.reset(new frmDailyBill);
            w = bill.get(), period = bill->TxPeriod, from = bill->DTFrom, to = bill->DTTo;
        } else {
            ledger.reset(new frmCirculationLedger);
            w = ledger.get(), period = ledger->TxPeriod, from = ledger->DTFrom, to = ledger->DTTo;
        }
        testenv::pressKeyPickingFirst(w, period, Qt::Key_F1);
        EXPECT_EQ(period->text(), QStringLiteral("02-Mar-2026 To 08-Mar-2026"));
        EXPECT_EQ(from->date(), QDate(2026, 3, 2));
        EXPECT_EQ(to->date(), QDate(2026, 3, 8));
        // The Vesper paper without a billed period: the dates stay.
        db().exec(QStringLiteral("DELETE FROM circ_finalize WHERE product_code = 'VSP'"));
        testenv::pressKeyPickingFirst(w, period, Qt::Key_F1);
        EXPECT_EQ(period->text().isEmpty(), screen == 0);  // the bill screen empties its box
        EXPECT_EQ(from->date(), QDate(2026, 3, 2));
        EXPECT_EQ(to->date(), QDate(2026, 3, 8));
        db().exec(QStringLiteral("INSERT INTO circ_finalize (unit_code, product_code, entry_type, entry_date, "
                                 "entry_period) VALUES ('KTM', 'VSP', 'BILL', '2026-03-08', '02-Mar-2026 To 08-Mar-2026')"));
    }
}

TEST_F(BatchBillScreens, EnterOrderAndTheAgentBox)
{
    frmDailyBill s;
    s.show();
    struct Step {
        QWidget* from;
        QWidget* to;
    };
    for (Step st : {Step{s.TxPeriod, s.TxAgentCode}, Step{s.TxAgentCode, s.CmShow}, Step{s.DTFrom, s.DTTo},
                    Step{s.DTTo, s.CmShow}}) {
        testenv::pressKey(&s, st.from, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), st.to) << st.from->objectName().toStdString();
    }
    // F1 in the agent box: the agents of the product and scheme; lower case typed is
    // shown in upper case with the caret at the end, and empties the name.
    s.TxAgentCode->setText(QStringLiteral("A00"));
    EXPECT_EQ(testenv::pressKeyPickingFirst(&s, s.TxAgentCode, Qt::Key_F1), QStringLiteral("Agents|Agent Code|Agent Name"));
    EXPECT_EQ(s.TxAgentCode->text(), QStringLiteral("A001"));
    EXPECT_EQ(s.LbName->text(), QStringLiteral("Raman"));
    s.TxAgentCode->setFocus();
    s.TxAgentCode->end(false);
    QTest::keyClicks(s.TxAgentCode, QStringLiteral("x"));
    EXPECT_EQ(s.TxAgentCode->text(), QStringLiteral("A001X"));
    EXPECT_EQ(s.TxAgentCode->cursorPosition(), 5);
    EXPECT_TRUE(s.LbName->text().isEmpty());
    // No agent starts so: the box and the name emptied.
    s.TxAgentCode->setText(QStringLiteral("Q"));
    testenv::pressKeyPickingFirst(&s, s.TxAgentCode, Qt::Key_F1);
    EXPECT_TRUE(s.TxAgentCode->text().isEmpty());

    // The ledger: Enter in the agent box goes nowhere; typing keeps the picked name.
    frmCirculationLedger l;
    l.show();
    testenv::pressKeyPickingFirst(&l, l.TxAgentCode, Qt::Key_F1);
    EXPECT_EQ(l.LbName->text(), QStringLiteral("Raman"));
    testenv::pressKey(&l, l.TxAgentCode, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), l.TxAgentCode);
    l.TxAgentCode->setText(QStringLiteral("a002"));
    EXPECT_EQ(l.TxAgentCode->text(), QStringLiteral("A002"));
    EXPECT_EQ(l.LbName->text(), QStringLiteral("Raman"));
}

TEST_F(BatchBillScreens, ShowDrillDownAndExport)
{
    std::vector<std::tuple<QString, QDate, QDate>> opened;
    bills::SetLedgerOpener([&](const QString& code, const QDate& from, const QDate& to) {
        opened.emplace_back(code, from, to);
    });
    frmDailyBill s;
    s.TxPeriod->setText(QStringLiteral("01-Jan-2026 To 31-Jan-2026"));
    s.DTFrom->setDate({2026, 1, 1});
    s.DTTo->setDate({2026, 1, 31});
    testenv::prompter().clear();
    s.CmShow_Click();
    EXPECT_EQ(s.GridRow, 32);
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Agents Ledger Generated Successfully.   ")});
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Circulation Agents Ledger "));
    EXPECT_TRUE(s.CmShow->isEnabled());

    // Only an agent heading row opens the ledger, with the dates in the boxes now.
    s.DTTo->setDate({2026, 1, 20});
    for (int row : {1, 4, 5, 7, 8, 22, 25}) s.FBook_DblClick(row);
    EXPECT_TRUE(opened.empty());
    s.FBook_DblClick(6);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], std::make_tuple(QStringLiteral("A001"), QDate(2026, 1, 1), QDate(2026, 1, 20)));

    // Export proposes the caption as the run left it and To.
    const QString path = QDir(plat::exportFolder()).filePath(QStringLiteral("bills.xlsx"));
    testenv::mainWindow().savePaths.push_back(path);
    s.CmExport_Click();
    EXPECT_TRUE(QFile::exists(path));
    // The hidden columns go with it: the row kinds and the agent code.
    const QString strings = testenv::workbookPart(path, QStringLiteral("xl/sharedStrings.xml"));
    EXPECT_TRUE(strings.contains(QStringLiteral(">ag<")));
    EXPECT_TRUE(strings.contains(QStringLiteral(">total<")));
    bills::BatchBillParams p;
    p.caption = s.windowTitle();
    p.to = {2026, 3, 31};
    EXPECT_EQ(s.report.exportFileName(s.caption(), p), QStringLiteral("Circulation Agents Ledger  - 31-Mar-2026"));

    // From after To: refused, the focus to From, the grid titled only.
    s.show();
    s.DTFrom->setDate({2026, 2, 1});
    s.CmShow_Click();
    EXPECT_EQ(testenv::prompter().last(), QStringLiteral("Please check the dates.   "));
    EXPECT_EQ(s.focusWidget(), s.DTFrom);
    EXPECT_LE(s.GridRow, 4);
}

TEST_F(BatchBillScreens, ReportsMenuOpensBothScreens)
{
    mdlSotrava::ctx().CurrentUserId = QStringLiteral("1");
    bills::registerBillScreens();
    auto* m = new mdlSotrava::frmMain;
    testenv::prompter().clear();
    for (auto [item, screen] : {std::pair{"mnuCirculationBill", "frmDailyBill"}, std::pair{"mnuLedger", "frmCirculationLedger"}}) {
        SCOPED_TRACE(item);
        m->MenuItem_Click(QString::fromLatin1(item));
        bool found = false;
        for (QMdiSubWindow* w : m->mdiArea()->subWindowList())
            found = found || (w->widget() && w->widget()->objectName() == QLatin1String(screen));
        EXPECT_TRUE(found);
    }
    // Chosen again: the same window comes forward.
    m->MenuItem_Click(QStringLiteral("mnuLedger"));
    EXPECT_EQ(m->openChildCount(), 2);
    delete m;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
