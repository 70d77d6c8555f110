// The audit book screens: the period pick by screen and product, the two drill-downs
// (a receipt row into its receipt, a trial-balance row into a new ledger window), the
// formula typed into its box, and the menus opening each screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <memory>

#include "app/frmmain.h"
#include "bills/individual_ledger_screen.h"
#include "common/context.h"
#include "platform/settings.h"
#include "receipts/receipt_entry.h"
#include "reports/audit_books_screen.h"
#include "tests/reports_audit/audit_fixture.h"
#include "tests/support/test_env.h"

using namespace reports;

namespace {

// Each test starts with the audit rows built, user 7 logged in to the daily, and no messages or
// opened screens left over. Screens opened by a double-click are found through the children list
// of the test main window: opened() searches it and TearDown deletes what it holds, so a test must
// not delete such a screen itself.
class AuditScreens : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        audittest::build(db());
        login(QStringLiteral("DLY"));
        plat::Settings::Set(QStringLiteral("Print"), QStringLiteral("Spooler"), QStringLiteral("/bin/true"));
        testenv::prompter().clear();
        testenv::mainWindow().children.clear();
    }
    void TearDown() override
    {
        // The list holds plain pointers, so it is emptied straight after the deletes; otherwise it
        // would keep pointing at destroyed widgets.
        for (QWidget* w : testenv::mainWindow().children) delete w;
        testenv::mainWindow().children.clear();
        DbTest::TearDown();
    }
    // Writes the shared login context, so a call in mid-test affects what runs after it. A product
    // other than VSP gets scheme CMB00004, and the user type goes back to false, so a test that
    // needs it true must set it afterwards.
    static void login(const QString& product)
    {
        mdlSotrava::LoginContext& c = mdlSotrava::ctx();
        c.CurrentUnitCode = audittest::kUnit;
        c.CurrentUnitName = QStringLiteral("Kottayam Unit");
        c.CurrentProductCode = product;
        c.CurrentSchemeCode = product == QLatin1String("VSP") ? QStringLiteral("CMB00001") : QStringLiteral("CMB00004");
        c.CurrentUserId = QStringLiteral("7");
        c.CurrentUserType = false;
    }
    // Gives the listed screens of type W in list order, which lets a test take the newest with
    // back() or the second with [1]. The cast skips screens of other types, and the pointers stay
    // owned by the fixture.
    template <class W>
    static std::vector<W*> opened()
    {
        std::vector<W*> out;
        for (QWidget* w : testenv::mainWindow().children)
            if (auto* s = dynamic_cast<W*>(w)) out.push_back(s);
        return out;
    }
    /// A key typed into `box`: Enter, or the key of a digit or a letter.
    static void key(QWidget* box, int k, const QString& text = {})
    {
        // With k 0 the key code comes from the text, which must not be empty then: "a" becomes
        // 'A', 65, which is Qt::Key_A, and "1" becomes 49, Qt::Key_1.
        if (k == 0) k = text.at(0).toUpper().unicode();
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        // sendEvent delivers before it returns, so the event may live on the stack and the next
        // line of a test already sees the effect.
        QApplication::sendEvent(box, &press);
    }
};

TEST_F(AuditScreens, PeriodPickByScreenAndProduct)
{
    struct Case {
        const char* what;
        const char* product;
        std::function<std::pair<QDate, QDate>(const PickedRow&)> pick;
        QDate from, to;
    };
    const QDate today = QDate::currentDate();
    // The screen is made inside the returned function, not when the table is built, so it is
    // constructed after the login of its own case. The dates are copied out before the screen is
    // destroyed.
    auto pick = [](auto make) {
        return [make](const PickedRow& row) {
            auto screen = make();
            screen->Period->take(row);
            return std::pair{screen->DtFrom->date(), screen->DtTo->date()};
        };
    };
    const auto cash = pick([] { return std::make_unique<frmrptCashBook>(); });
    const auto tb = pick([] { return std::make_unique<frmrptTrialBalance>(); });
    // The same row is picked in every case, and its second cell says 01-Feb. The VSP cases still
    // expect 23-Feb, seven days ending on the 29th, so From follows the product and not that text.
    // For WKLY only To moves, and From keeps today's date.
    const std::vector<Case> cases{
        {"cash book, the daily: the month", "DLY", cash, {2024, 2, 1}, {2024, 2, 29}},
        {"cash book, the Vesper paper: the week", "VSP", cash, {2024, 2, 23}, {2024, 2, 29}},
        {"trial balance, the daily", "DLY", tb, {2024, 2, 1}, {2024, 2, 29}},
        {"trial balance, the Vesper paper", "VSP", tb, {2024, 2, 23}, {2024, 2, 29}},
        {"trial balance, another product: From stays", "WKLY", tb, today, {2024, 2, 29}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        login(QString::fromLatin1(c.product));
        const auto [from, to] = c.pick(PickedRow{{QStringLiteral("29-Feb-2024"), QStringLiteral("01-Feb-2024 To 29-Feb-2024")}});
        EXPECT_EQ(from, c.from);
        EXPECT_EQ(to, c.to);
    }
    // A trial balance's close without a pick: To today, the box emptied.
    login(QStringLiteral("DLY"));
    frmrptTrialBalance s;
    s.Period->take(PickedRow{{QStringLiteral("29-Feb-2024"), QStringLiteral("01-Feb-2024 To 29-Feb-2024")}});
    s.Period->take(std::nullopt);
    EXPECT_EQ(s.DtTo->date(), today);
    EXPECT_TRUE(s.TxPeriod->text().isEmpty());
}

TEST_F(AuditScreens, CashBookOpensTheReceiptOfARow)
{
    frmrptCashBook book;
    book.Period->take(PickedRow{{QStringLiteral("31-Mar-2024"), QStringLiteral("01-Mar-2024 To 31-Mar-2024")}});
    book.CmShow_Click();
    // The row numbers below depend on this layout; the assertion stops the test if the rows have
    // shifted.
    ASSERT_EQ(book.GridRow, 15);
    // A total or a blank row opens nothing.
    book.FBook_DblClick(6, 1);
    book.FBook_DblClick(7, 1);
    EXPECT_TRUE(opened<receipts::ReceiptEntry>().empty());
    book.FBook_DblClick(8, 3);
    ASSERT_EQ(opened<receipts::ReceiptEntry>().size(), 1u);
    receipts::ReceiptEntry* shown = opened<receipts::ReceiptEntry>()[0];
    EXPECT_EQ(shown->receiptNo(), QStringLiteral("R3"));
    EXPECT_EQ(shown->TxAgentCode->text(), QStringLiteral("D001"));
    EXPECT_EQ(shown->TxAmount->text().remove(QLatin1Char(',')).toDouble(), 300.0);

    // A user of user type 1 sees second numbers; the row still opens its own receipt,
    // of the Vesper paper too.
    login(QStringLiteral("VSP"));
    mdlSotrava::ctx().CurrentUserType = true;
    frmrptCashBook vesper;
    vesper.Period->take(PickedRow{{QStringLiteral("07-Mar-2024"), QStringLiteral("01-Mar-2024 To 07-Mar-2024")}});
    vesper.CmShow_Click();
    // The cell shows XV10 while the receipt to open is V10, so the shown text is not itself the
    // receipt number.
    ASSERT_EQ(vesper.cell(5, 1), QStringLiteral("XV10"));
    vesper.FBook_DblClick(5, 1);
    // R3 from the first book is still in the list, so back() is the newly opened one; if the click
    // opened nothing, back() would be R3 and the comparison would fail.
    ASSERT_FALSE(opened<receipts::ReceiptEntry>().empty());
    EXPECT_EQ(opened<receipts::ReceiptEntry>().back()->receiptNo(), QStringLiteral("V10"));
}

TEST_F(AuditScreens, TrialBalancesOpenTheLedgerOfARow)
{
    frmrptTrialBalance tb;
    tb.Period->take(PickedRow{{QStringLiteral("29-Feb-2024"), QStringLiteral("01-Feb-2024 To 29-Feb-2024")}});
    tb.CmShow_Click();
    ASSERT_EQ(tb.GridRow, 7);
    tb.FBook_DblClick(5, 4);
    ASSERT_EQ(opened<frmIndividualLedger>().size(), 1u);
    frmIndividualLedger* ledger = opened<frmIndividualLedger>()[0];
    EXPECT_EQ(ledger->TxAgentCode->text(), QStringLiteral("D001"));
    EXPECT_EQ(ledger->LbAgentName->text(), QStringLiteral("Ravi"));
    EXPECT_EQ(ledger->DTFrom->date(), QDate(2024, 2, 1));
    EXPECT_EQ(ledger->DTTo->date(), QDate(2024, 2, 29));
    EXPECT_FALSE(ledger->locked());

    frmrptOpBalTest test;
    test.DtFrom->setDate({2024, 5, 1});
    test.DtTo->setDate({2024, 5, 31});
    test.CmShow_Click();
    EXPECT_EQ(testenv::prompter().last(), kOpeningBalanceDone + QStringLiteral("1060.00"));
    ASSERT_EQ(test.GridRow, 9);
    test.FBook_DblClick(6, 1);
    // The second double-click adds a window: the D001 ledger is still there at index 0 and the new
    // one follows at 1.
    ASSERT_EQ(opened<frmIndividualLedger>().size(), 2u);
    ledger = opened<frmIndividualLedger>()[1];
    EXPECT_EQ(ledger->TxAgentCode->text(), QStringLiteral("D002"));
    EXPECT_EQ(ledger->DTFrom->date(), QDate(2024, 5, 1));
    EXPECT_EQ(ledger->DTTo->date(), QDate(2024, 5, 31));

    // From after To: refused, the focus on To.
    test.DtFrom->setDate({2024, 6, 1});
    // Without this, last() could still return the closing message of the earlier Show.
    testenv::prompter().clear();
    test.CmShow_Click();
    EXPECT_EQ(testenv::prompter().last(), kToBeforeFrom);
    EXPECT_EQ(test.GridRow, 4);
}

TEST_F(AuditScreens, FormulaTypedIntoItsBox)
{
    frmrptBankDebts debts;
    EXPECT_EQ(debts.DTFrom->date(), QDate(2001, 7, 1));
    // Before a Show: Enter changes nothing.
    debts.FBook->setActiveCell(6, 5);
    debts.CbOperator->setCurrentIndex(0);
    debts.TxValue->setText(QStringLiteral("100"));
    key(debts.TxValue, Qt::Key_Return);
    EXPECT_TRUE(debts.cell(6, 5).isEmpty());

    debts.DTFrom->setDate({2024, 3, 1});
    debts.DTTo->setDate({2024, 3, 31});
    debts.CmShow_Click();
    ASSERT_EQ(debts.TotalRow(), 10);
    debts.TxValue->clear();
    // The active cell decides how the box treats keys: in column 5 letters are dropped and Enter
    // applies the formula to that cell, in column 3 neither happens.
    debts.FBook->setActiveCell(6, 5);
    for (const char* k : {"1", "0", "a", "0"}) key(debts.TxValue, 0, QString::fromLatin1(k));
    EXPECT_EQ(debts.TxValue->text(), QStringLiteral("100"));  // the letter dropped
    key(debts.TxValue, Qt::Key_Return);
    EXPECT_EQ(debts.cell(6, 5), QStringLiteral("3100"));
    EXPECT_EQ(debts.cell(10, 5), QStringLiteral("3600.00"));
    EXPECT_EQ(debts.TxValue->text(), QStringLiteral("100"));  // Enter never reaches the box

    // In another column the keys go into the box as typed and Enter does nothing.
    debts.FBook->setActiveCell(6, 3);
    key(debts.TxValue, 0, QStringLiteral("a"));
    key(debts.TxValue, Qt::Key_Return);
    EXPECT_EQ(debts.cell(6, 5), QStringLiteral("3100"));
    EXPECT_TRUE(debts.TxValue->text().endsWith(QLatin1Char('a')));
}

TEST_F(AuditScreens, MenusOpenEveryScreen)
{
    mdlSotrava::ctx().CurrentUserId = QStringLiteral("1");
    auto* m = new mdlSotrava::frmMain;
    // Counts windows by the object name of the screen inside; a sub-window without a widget adds
    // 0.
    auto count = [&](const char* screen) {
        int n = 0;
        for (QMdiSubWindow* w : m->mdiArea()->subWindowList())
            n += w->widget() && w->widget()->objectName() == QLatin1String(screen);
        return n;
    };
    // Four items are chosen twice, to tell screens that open a further window each time from those
    // that keep to one: the cash book and the trial balance reach 2, frmrptSalesDayBook and
    // frmrptOpBalTest stay at 1.
    for (const char* item : {"mnuCashBook", "mnuCashBook", "mnuSalesDayBook", "mnuSalesDayBook", "mnuWeeklySalesDayBook",
                             "mnuTrialBalance", "mnuTrialBalance", "mnuOPbalTest", "mnuOPbalTest", "mnuBankDebts"})
        m->MenuItem_Click(QString::fromLatin1(item));
    EXPECT_EQ(count("frmrptCashBook"), 2);  // a further window at every choice
    EXPECT_EQ(count("frmrptTrialBalance"), 2);
    EXPECT_EQ(count("frmrptSalesDayBook"), 1);
    EXPECT_EQ(count("frmSalesDayBookOther"), 1);
    EXPECT_EQ(count("frmrptOpBalTest"), 1);
    EXPECT_EQ(count("frmrptBankDebts"), 1);
    delete m;
    // Objects given to deleteLater() are destroyed only when their DeferredDelete event is
    // handled. No event loop runs here, so the events are sent by hand, for every receiver, before
    // the test ends.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
