// The receipt entry screens under the keyboard: Enter walks the inputs in the order
// the counter clerk types them (the bank's name is skipped), the dishonoured-cheque
// alert on the cheque pay type, the amount box, the caption after a refused lock, and
// what the Vesper screen does differently. Keys are real key events on the focused box.
#include <QApplication>
#include <QKeyEvent>

#include "common/agent_lock.h"
#include "common/code_box.h"
#include "receipts/receipt_day.h"
#include "receipts/receipt_entry.h"
#include "receipts/receipt_record.h"
#include "tests/receipts/receipt_fixture.h"

namespace {

using rcpttest::ReceiptTest;
using namespace receipts;

// Shares what the key tests need: pressing Enter on a box and reading where the focus lands, the
// receipt day of a product, a journal row of a chosen age, and agent A001 taken as if from the
// picker. Focus is compared by object name, so a failed check prints the box that was reached.
class KeysTest : public ReceiptTest {
protected:
    /// Enter on `box` of the screen; the control that has the focus afterwards.
    static QWidget* enterOn(ReceiptEntry& r, QWidget* box)
    {
        testenv::pressKey(&r, box, Qt::Key_Return);
        // Events that the key press left in the queue are delivered here, so the focus read next
        // is the settled one.
        QApplication::processEvents();
        return QApplication::focusWidget();
    }
    // Qt gives a null focus widget when nothing has the focus; "(none)" then fails the comparison
    // readably instead of dereferencing null.
    static QString name(const QWidget* w) { return w ? w->objectName() : QStringLiteral("(none)"); }
    static QDate day(const char* product = "DLY")
    {
        return NextReceiptDay(QStringLiteral("ZET"), QString::fromLatin1(product));
    }
    // Stores a JE00011 journal for A001 dated that many days before today. The code is built from
    // the age, so 209 gives DH209 and rows of different ages do not share a code. Both amounts are
    // 0, so the row brings no debt with it.
    void dishonouredJournal(int daysAgo)
    {
        db().exec(QStringLiteral("INSERT INTO circ_journalentry (unit_code, je_code, je_product_code, je_date, "
                                 "je_agent_code, je_agent_serialno, je_journal_code, je_debit_amt, je_credit_amt) "
                                 "VALUES ('ZET', ?, 'DLY', ?, 'A001', 'S1', 'JE00011', 0, 0)"),
                  {QStringLiteral("DH%1").arg(daysAgo), plat::dbDate(QDate::currentDate().addDays(-daysAgo))});
    }
    static void pick(ReceiptEntry& r)
    {
        r.Agent->take(agentRow(QStringLiteral("A001"), QStringLiteral("Anil"), QStringLiteral("S1"),
                               QStringLiteral("Kochi")));
    }
};

TEST_F(KeysTest, EnterWalksTheDailyEntryInTheClerksOrderAndSkipsTheBankName)
{
    frmCirculationReceipt r;
    // Qt gives the keyboard focus only to widgets in a shown window, so tests that follow the
    // focus call show() first; those that only look at texts leave it out.
    r.show();
    ASSERT_TRUE(r.SetForm(day()));
    EXPECT_EQ(name(enterOn(r, r.DtReceipt)), QStringLiteral("TxAgentCode"));
    pick(r);
    EXPECT_EQ(name(enterOn(r, r.TxAgentCode)), QStringLiteral("TxLocation"));
    EXPECT_EQ(name(enterOn(r, r.TxLocation)), QStringLiteral("CbPayType"));
    EXPECT_EQ(name(enterOn(r, r.CbPayType)), QStringLiteral("ChSecurity"));
    EXPECT_EQ(name(enterOn(r, r.ChSecurity)), QStringLiteral("TxRemarks")) << "cash asks for no bank";

    // Index 1 is the cheque. The same Enter on ChSecurity that went to the remarks under cash must
    // now lead into the bank inputs.
    r.CbPayType->setCurrentIndex(1);
    EXPECT_EQ(name(enterOn(r, r.ChSecurity)), QStringLiteral("TxBankCode"));
    // The row holds code, bank name and place in that order; the name box joins the last two as
    // "State Bank, Kochi".
    r.Bank->take(PickedRow{{QStringLiteral("B01"), QStringLiteral("State Bank"), QStringLiteral("Kochi")}});
    EXPECT_EQ(r.TxBankName->text(), QStringLiteral("State Bank, Kochi"));
    EXPECT_EQ(name(enterOn(r, r.TxBankCode)), QStringLiteral("CbChequeType"));
    // Emptied so that the message read below can only come from the Enter that follows. With no
    // cheque type chosen that Enter must hold the focus where it is.
    testenv::prompter().clear();
    EXPECT_EQ(name(enterOn(r, r.CbChequeType)), QStringLiteral("CbChequeType"));
    EXPECT_EQ(testenv::prompter().last(), QStringLiteral("Please Select the Cheque Type.   "));
    r.CbChequeType->setCurrentIndex(0);
    EXPECT_EQ(name(enterOn(r, r.CbChequeType)), QStringLiteral("TxChqNo"));
    EXPECT_EQ(name(enterOn(r, r.TxChqNo)), QStringLiteral("DtChq"));
    EXPECT_EQ(name(enterOn(r, r.DtChq)), QStringLiteral("TxRemarks"));
    EXPECT_EQ(name(enterOn(r, r.TxRemarks)), QStringLiteral("TxAmount"));
    // The comma is accepted while typing. Enter rewrites the box with two decimals and no
    // separator, so "1,500" becomes "1500.00", and the walk ends on the New button.
    r.TxAmount->setText(QStringLiteral("1,500"));
    EXPECT_EQ(name(enterOn(r, r.TxAmount)), QStringLiteral("CmNew"));
    EXPECT_EQ(r.TxAmount->text(), QStringLiteral("1500.00"));
}

// The daily and the Vesper screen must describe the bank picker in the same words and widths, so
// changing one of them alone fails here. Only the description is read; no picker is opened.
TEST_F(KeysTest, TheBankPickerSpeaksAsTheReceiptScreensAlwaysHave)
{
    for (ReceiptEntry* r : std::initializer_list<ReceiptEntry*>{new frmCirculationReceipt, new frmCircReceipt}) {
        const common::PickerSpec& p = r->Bank->description().picker;
        EXPECT_EQ(p.caption, QStringLiteral("Agents"));
        EXPECT_EQ(p.widthTwips, 9200);
        // Asserted, not just expected, because the lines below index columns 0 to 2.
        ASSERT_EQ(p.columns.size(), 3u);
        EXPECT_EQ(p.columns[0].heading, QStringLiteral("Agent Code"));
        EXPECT_EQ(p.columns[0].width, 1200);
        EXPECT_EQ(p.columns[1].heading, QStringLiteral("Bank Name"));
        EXPECT_EQ(p.columns[2].heading, QStringLiteral("Location"));
        delete r;
    }
}

TEST_F(KeysTest, TheChequePayTypeWarnsOfADishonouredChequeOfTheLastSevenMonthsOnClickAndOnEnter)
{
    const QString alert = QStringLiteral("Alert !!! Dishonoured Cheque.   ");
    struct Case {
        int daysAgo;
        int alerts;  // on the click and again on Enter
    };
    // The two ages sit on either side of the limit, which counts seven months as 7 x 30 = 210
    // days: a journal 209 days old still warns, one exactly 210 days old no longer does.
    for (const Case c : {Case{209, 2}, Case{210, 0}}) {
        SCOPED_TRACE(c.daysAgo);
        // Without this the 209-day row of the first round would still raise the alert in the
        // second, where none is expected.
        db().execRaw(QStringLiteral("DELETE FROM circ_journalentry"));
        dishonouredJournal(c.daysAgo);
        frmCirculationReceipt r;
        r.show();
        ASSERT_TRUE(r.SetForm(day()));
        pick(r);
        testenv::prompter().clear();
        // Changing the index stands for the click and raises the first alert; Enter on the same
        // box raises the second, which makes the 2 of the first case.
        r.CbPayType->setCurrentIndex(1);
        enterOn(r, r.CbPayType);
        int shown = 0;
        for (const auto& m : testenv::prompter().shown) {
            // Only messages opening with the alert text are counted; the rest of each must be the
            // date of the journal that caused it.
            if (!m.text.startsWith(alert)) continue;
            ++shown;
            EXPECT_EQ(m.text, alert + plat::shortDate(QDate::currentDate().addDays(-c.daysAgo)));
            EXPECT_EQ(m.icon, plat::Icon::Critical);
        }
        EXPECT_EQ(shown, c.alerts);
        // The alert only warns. In both cases Enter still moves on to the next input.
        EXPECT_EQ(name(QApplication::focusWidget()), QStringLiteral("ChSecurity"));
    }
}

TEST_F(KeysTest, TheAmountBoxTakesNumbersOnlyAndAnEmptyAmountIsAZeroAmount)
{
    // One open bill of 400 gives the debit list a single line, so an amount of 300 shows up whole
    // as that line's remit in column 5.
    addBill(QStringLiteral("T1"), QStringLiteral("400"));
    frmCirculationReceipt r;
    ASSERT_TRUE(r.SetForm(day()));
    pick(r);
    r.TxAgentCode_Enter();
    r.TxAmount->setText(QStringLiteral("300"));
    EXPECT_EQ(r.lvDebit->cell(0, 5), QStringLiteral("300.00"));
    r.TxAmount->setText(QStringLiteral("1,"));  // on the way to "1,500": kept, the remit as it was
    EXPECT_EQ(r.TxAmount->text(), QStringLiteral("1,"));
    EXPECT_EQ(r.lvDebit->cell(0, 5), QStringLiteral("300.00"));
    r.TxAmount->setText(QStringLiteral("30x"));  // letters empty the box
    EXPECT_EQ(r.TxAmount->text(), QString());
    // The box was emptied by the letters above, so the save sees no amount, refuses it as zero and
    // stores nothing.
    r.CmNew_Click();
    EXPECT_EQ(testenv::prompter().last(), kZeroAmount);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_receipt")), 0);
}

TEST_F(KeysTest, ACodeTypedAfterAPickKeepsTheSerialButNotTheNameOrPlace)
{
    frmCirculationReceipt r;
    ASSERT_TRUE(r.SetForm(day()));
    pick(r);
    // Setting the text stands for typing over the picked code. Name and place belonged to A001 and
    // must go, while the serial stays.
    r.TxAgentCode->setText(QStringLiteral("A002"));
    EXPECT_EQ(r.LbSerialNo->text(), QStringLiteral("S1"));
    EXPECT_EQ(r.TxAgentName->text(), QString());
    EXPECT_EQ(r.TxLocation->text(), QString());
    // A valid amount is given so that the refusal below can only be about the agent: a code and a
    // serial without a name are not enough to save.
    r.TxAmount->setText(QStringLiteral("10"));
    r.CmNew_Click();
    EXPECT_EQ(testenv::prompter().last(), kNoAgent);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_receipt")), 0);
}

TEST_F(KeysTest, TheCaptionTellsOfARefusedLockUntilTheNextKeyInTheCodeBox)
{
    // Held by user 7 on another workstation that is at work.
    plat::ConnectionParams p = testenv::serverParams();
    p.database = testenv::databaseName();
    // A second connection to the same test database plays the other workstation, and it stays open
    // until the test ends.
    plat::OwnConnection other(p);
    ASSERT_TRUE(mdlSotrava::LockAgent(QStringLiteral("A001"), other.db(), {QStringLiteral("ZET"), QStringLiteral("7")}));
    frmCirculationReceipt r;
    r.show();
    ASSERT_TRUE(r.SetForm(day()));
    pick(r);
    // Enter on the code box is where the lock on A001 is tried. It is refused, so the caption
    // changes and no entry opens.
    enterOn(r, r.TxAgentCode);
    EXPECT_EQ(r.windowTitle(), QStringLiteral("Database in use !.... Please Try Again Later"));
    EXPECT_FALSE(r.isEntryOpen());
    r.CmNew_Click();
    EXPECT_EQ(r.windowTitle(), QStringLiteral("Database in use !.... Please Try Again Later"));
    r.TxAgentCode->setText(QStringLiteral("ZZ"));  // no agent's code starts so: F1 opens no picker
    EXPECT_EQ(r.windowTitle(), QStringLiteral("Database in use !.... Please Try Again Later"));
    // Neither New nor a text set from code restores the caption; it takes a real key event in the
    // code box, which is why F1 is sent and not another setText.
    testenv::pressKey(&r, r.TxAgentCode, Qt::Key_F1);
    EXPECT_EQ(r.windowTitle(), QStringLiteral("Receipts"));
}

TEST_F(KeysTest, TheVesperScreenLooksThePlaceUpOnEnterAndOpensTheBankInputsOnlyForAChosenPayType)
{
    // The current product is shared state, so it is set before the screen is built.
    mdlSotrava::ctx().CurrentProductCode = QStringLiteral("VSP");
    addAgent(QStringLiteral("ZET"), QStringLiteral("S4"), QStringLiteral("V001"), QStringLiteral("Vimal"),
             QStringLiteral("Edappally"), QStringLiteral("VSP"));
    frmCircReceipt r;
    r.show();
    ASSERT_TRUE(r.SetForm(day("VSP")));
    EXPECT_EQ(r.windowTitle(), QStringLiteral("Receipt"));
    // The picked row carries an empty place although the agent is stored with Edappally, so the
    // place seen after Enter must come from the lookup.
    r.Agent->take(agentRow(QStringLiteral("V001"), QStringLiteral("Vimal"), QStringLiteral("S4"), QString()));
    EXPECT_EQ(r.TxLocation->text(), QString()) << "the place is not taken from the picker";
    EXPECT_EQ(name(enterOn(r, r.TxAgentCode)), QStringLiteral("TxLocation"));
    EXPECT_EQ(r.TxLocation->text(), QStringLiteral("Edappally"));
    EXPECT_EQ(r.windowTitle(), QStringLiteral("Receipt"));
    r.TxAgentCode->setText(QStringLiteral("V00"));  // a typed code: no name, no place
    EXPECT_EQ(r.TxLocation->text(), QString());
    EXPECT_EQ(name(enterOn(r, r.TxAgentCode)), QStringLiteral("TxLocation")) << "a code is there";

    // A cheque receipt saved; the next New keeps the pay type but not the bank inputs.
    r.Agent->take(agentRow(QStringLiteral("V001"), QStringLiteral("Vimal"), QStringLiteral("S4"), QString()));
    r.CbPayType->setCurrentIndex(1);
    EXPECT_TRUE(r.TxBankCode->isEnabled());
    r.CbChequeType->setCurrentIndex(0);
    r.TxChqNo->setText(QStringLiteral("482913"));
    r.TxAmount->setText(QStringLiteral("250"));
    // The first click saves the open entry and the second opens the next one, so the checks below
    // see a fresh entry that follows a cheque.
    r.CmNew_Click();
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_receipt")), 1);
    r.CmNew_Click();
    ASSERT_TRUE(r.isEntryOpen());
    EXPECT_EQ(r.CbPayType->currentIndex(), 1);
    for (QWidget* w : std::initializer_list<QWidget*>{r.TxBankCode, r.TxBankName, r.CbChequeType, r.TxChqNo, r.DtChq})
        EXPECT_FALSE(w->isEnabled()) << name(w).toStdString();
    EXPECT_EQ(r.DtChq->date(), QDate::currentDate());
    EXPECT_EQ(name(enterOn(r, r.ChSecurity)), QStringLiteral("TxRemarks")) << "past the closed bank inputs";
    // The index is 1 already, so setCurrentIndex(1) would signal no change. Qt emits activated
    // even when the user picks the current item again, and that is what must reopen the bank
    // inputs.
    emit r.CbPayType->activated(1);  // the cheque chosen again from the list
    for (QWidget* w : std::initializer_list<QWidget*>{r.TxBankCode, r.CbChequeType, r.TxChqNo, r.DtChq})
        EXPECT_TRUE(w->isEnabled()) << name(w).toStdString();

    // The Vesper screen keeps what is typed in the amount; a save reads it whole.
    r.Agent->take(agentRow(QStringLiteral("V001"), QStringLiteral("Vimal"), QStringLiteral("S4"), QString()));
    // Back to cash, so that no bank or cheque input can be the reason for the refusals below.
    r.CbPayType->setCurrentIndex(0);
    testenv::prompter().clear();
    // An empty box counts as zero, while trailing letters and a negative number are bad amounts:
    // "12abc" must not be read as 12.
    for (const auto& [typed, message] : {std::pair{"12abc", kBadAmount}, std::pair{"", kZeroAmount},
                                         std::pair{"-50", kBadAmount}}) {
        r.TxAmount->setText(QString::fromLatin1(typed));
        EXPECT_EQ(r.TxAmount->text(), QString::fromLatin1(typed));
        r.CmNew_Click();
        EXPECT_EQ(testenv::prompter().last(), message) << typed;
    }
    // Still the one cheque receipt saved earlier; none of the three refused amounts was stored.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_receipt")), 1);
}

} // namespace
