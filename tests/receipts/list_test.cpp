// The receipt list: listing a day for each user type, the entry screens writing into
// it, New, and cancellation by user 1 undoing the receipt's allocation.
#include <QLabel>

#include "common/code_box.h"
#include "common/rights.h"
#include "receipts/frmReceiptList.h"
#include "receipts/receipt_cancel.h"
#include "receipts/receipt_day.h"
#include "receipts/receipt_entry.h"
#include "receipts/receipt_record.h"
#include "tests/receipts/receipt_fixture.h"

namespace {

using rcpttest::ReceiptTest;
using namespace receipts;

// Writes receipts straight into the table, past the entry screens, so that a test can choose flags
// and numbers freely, and reads the grid back by column.
class ListTest : public ReceiptTest {
protected:
    // Stores a receipt of A001 on the current receipt day, by default a live sales receipt with
    // use flag 0 and no second number. The pay type is fixed at 1, which the list shows as
    // "Cheque". No adjustments are written, so these receipts cover no bill.
    void addReceipt(const QString& no, const QString& amount, int security = 0, int use = 0, const QString& second = {},
                    int cancelled = 0)
    {
        db().exec(QStringLiteral("INSERT INTO circ_receipt (unit_code, rec_product_code, rec_date, rec_no, rec_agent_code, "
                                 "rec_agent_serialno, rec_pay_type, rec_sales_security, rec_total, rec_scheme_code, "
                                 "rec_use_flag, x_rec_no, rec_cancel_flag) VALUES ('ZET', 'DLY', ?, ?, 'A001', 'S1', 1, ?, "
                                 "?, 'CMB00004', ?, ?, ?)"),
                  {plat::dbDate(day()), no, security, amount, use, second.isEmpty() ? QVariant(QStringLiteral("")) : QVariant(second), cancelled});
    }
    static QDate day() { return NextReceiptDay(QStringLiteral("ZET"), QStringLiteral("DLY")); }
    // Receipts start at grid row 1. Asking for one row more than expected returns an empty text
    // there, which shows that the list ends.
    static QStringList column(const frmReceiptList& l, int col, int rows)
    {
        QStringList out;
        for (int r = 1; r <= rows; ++r) out << l.Gr->textMatrix(r, col);
        return out;
    }
};

TEST_F(ListTest, TheDayIsListedWithItsTotalsAndTheNumbersEachUserTypeSees)
{
    // R2 is stored before R1 to show that the list orders by number and not by insertion.
    addReceipt(QStringLiteral("R2"), QStringLiteral("200"), 0, 1, QStringLiteral("X2"));
    addReceipt(QStringLiteral("R1"), QStringLiteral("100"), 0, 0, QStringLiteral("X1"));
    addReceipt(QStringLiteral("R3"), QStringLiteral("50"), 1, 0);
    addReceipt(QStringLiteral("R4"), QStringLiteral("999"), 0, 0, {}, 1);  // cancelled
    frmReceiptList l;
    EXPECT_EQ(l.DtReceipt->date(), day());
    l.Refresh();
    // This user type does not see R2, whose use flag is 1, nor the cancelled R4. Sales are
    // therefore R1's 100.00, and R3's 50.00 counts as security only.
    EXPECT_EQ(column(l, 1, 3), (QStringList{QStringLiteral("R1"), QStringLiteral("R3"), QString()}));
    EXPECT_EQ(l.Gr->textMatrix(1, 4), QStringLiteral("Cheque"));
    EXPECT_EQ(l.Gr->textMatrix(2, 6), QStringLiteral("Security"));
    EXPECT_EQ(l.TxSales->text(), QStringLiteral("100.00"));
    EXPECT_EQ(l.TxSecurity->text(), QStringLiteral("50.00"));

    // The other user type sees all three live receipts. Column 1 then holds the second number,
    // blank for R3, which has none, and column 8 the receipt's own number. Sales become 100 + 200
    // = 300.00.
    mdlSotrava::ctx().CurrentUserType = true;
    l.Refresh();
    EXPECT_EQ(column(l, 1, 3), (QStringList{QStringLiteral("X1"), QStringLiteral("X2"), QString()}));
    EXPECT_EQ(column(l, 8, 3), (QStringList{QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("R3")}));
    EXPECT_EQ(l.TxSales->text(), QStringLiteral("300.00"));
}

TEST_F(ListTest, CancellationByUserOneUndoesTheAllocationOfTheReceiptItNames)
{
    addBill(QStringLiteral("T1"), QStringLiteral("400"));
    frmReceiptList l;
    // The receipt is made through the real entry screen and not by addReceipt, because the
    // cancellation needs an allocation to undo.
    l.CmNew_Click();  // unit ZET: the daily's entry opens on the receipt day
    ReceiptEntry* r = l.entryScreen();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(r->isEntryOpen());
    r->Agent->take(agentRow(QStringLiteral("A001"), QStringLiteral("Anil"), QStringLiteral("S1"), QStringLiteral("Kochi")));
    r->TxAgentCode_Enter();
    r->TxAmount->setText(QStringLiteral("1,500"));
    r->CmNew_Click();
    // 1,500 more than covers the bill of 400, so the bill is flagged as settled.
    ASSERT_EQ(flagOfBill(QStringLiteral("T1")), 1);
    // Written into the list's first free row, and into the sales total as a fill shows it.
    EXPECT_EQ(l.Gr->textMatrix(1, 1), QStringLiteral("ZETDCIR00001"));
    EXPECT_EQ(l.Gr->textMatrix(1, 5), QStringLiteral("1500.00"));
    EXPECT_EQ(l.TxSales->text(), QStringLiteral("1500.00"));

    // Another user is refused before anything is asked.
    mdlSotrava::ctx().CurrentUserId = QStringLiteral("7");
    // Delete acts on the grid's current row; the same selection serves the refused attempt and the
    // permitted one.
    l.Gr->setCurrentCell(1, 1);
    l.CmDelete_Click();
    EXPECT_EQ(testenv::prompter().last(), mdlSotrava::kNotPermitted);
    // With a single receipt stored, count() returns the flag itself here: 0 is live, 1 is
    // cancelled.
    EXPECT_EQ(count(QStringLiteral("SELECT rec_cancel_flag FROM circ_receipt")), 0);

    mdlSotrava::ctx().CurrentUserId = QStringLiteral("1");
    // The answer must be queued before the click, since the question is asked and answered within
    // it.
    testenv::prompter().answers.push_back(plat::Answer::Yes);
    l.CmDelete_Click();
    EXPECT_EQ(testenv::prompter().shown.back().text,
              QStringLiteral("Are you sure you want to delete the selected receipt .. [ZETDCIR00001]"));
    EXPECT_EQ(count(QStringLiteral("SELECT rec_cancel_flag FROM circ_receipt")), 1);
    // Cancelling has to reverse both halves of the allocation: the bill is open again and no live
    // adjustment is left.
    EXPECT_EQ(flagOfBill(QStringLiteral("T1")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_adjustbill WHERE adjust_cancel_flag = 0")), 0);
    // The cancelled receipt leaves the list and its total without F5.
    EXPECT_EQ(l.Gr->textMatrix(1, 1), QString());
    EXPECT_EQ(l.TxSales->text(), QStringLiteral("0.00"));
    // Reading the day again from the database must agree with what the cancellation already did to
    // the grid and the total.
    l.Refresh();
    EXPECT_EQ(l.Gr->textMatrix(1, 1), QString());
    EXPECT_EQ(l.TxSales->text(), QStringLiteral("0.00"));
}

TEST_F(ListTest, AReceiptOfAClosedDayOrOneCancelledAlreadyIsNotCancelled)
{
    addReceipt(QStringLiteral("R1"), QStringLiteral("100"));
    // CancelReceipt returns the reason for a refusal, and an empty text when the receipt was
    // cancelled.
    EXPECT_EQ(CancelReceipt(db(), MoneyScope::current(), QStringLiteral("NOPE")), kNoSuchReceipt);
    closeDay(day());
    EXPECT_EQ(CancelReceipt(db(), MoneyScope::current(), QStringLiteral("R1")), kDayClosed);
    EXPECT_EQ(count(QStringLiteral("SELECT rec_cancel_flag FROM circ_receipt")), 0);
    // Reopens the day. The same receipt can now be cancelled, which proves that the closed day
    // alone stood in the way; a second call then finds it cancelled already.
    testenv::fixtureDb().execRaw(QStringLiteral("DELETE FROM circ_finalize"));
    EXPECT_EQ(CancelReceipt(db(), MoneyScope::current(), QStringLiteral("R1")), QString());
    EXPECT_EQ(CancelReceipt(db(), MoneyScope::current(), QStringLiteral("R1")), kAlreadyCancelled);
}

TEST_F(ListTest, NewIsBlockedForTheDailyOutsideItsUnitAndViewShowsTheReceipt)
{
    // Under unit KNR, New is refused with a message and no entry screen is created. The inner
    // block destroys this list before the unit is switched back.
    mdlSotrava::ctx().CurrentUnitCode = QStringLiteral("KNR");
    {
        frmReceiptList l;
        l.CmNew_Click();
        EXPECT_EQ(testenv::prompter().last(), kDailyBlocked);
        EXPECT_EQ(l.entryScreen(), nullptr);
    }
    mdlSotrava::ctx().CurrentUnitCode = QStringLiteral("ZET");
    addReceipt(QStringLiteral("R1"), QStringLiteral("100"), 0, 0, QStringLiteral("X1"));
    mdlSotrava::ctx().CurrentUserType = true;  // sees X1, and View still finds R1
    frmReceiptList l;
    l.Refresh();
    l.Gr->setCurrentCell(1, 1);
    l.CmView_Click();
    // The viewer is taken as the window opened last in the main window. The cast gives null if
    // nothing opened or if it is not a receipt screen, and the assert below stops there.
    auto* viewer = qobject_cast<ReceiptEntry*>(testenv::mainWindow().children.empty()
                                                   ? nullptr
                                                   : testenv::mainWindow().children.back());
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->receiptNo(), QStringLiteral("R1"));
    // The label shows the number this user type sees, X1, while receiptNo() keeps R1, the number
    // the receipt is stored under.
    EXPECT_EQ(viewer->LbReceipt->text(), QStringLiteral("X1"));
    EXPECT_EQ(viewer->TxAgentName->text(), QStringLiteral("Anil"));
    EXPECT_EQ(viewer->TxAmount->text(), QStringLiteral("100.00"));
    // View only shows the receipt; it must not leave an entry open that New could save.
    EXPECT_FALSE(viewer->isEntryOpen());
}

TEST_F(ListTest, TheListCarriesItsHeadingAndRefusesDeleteToOthersThanUserOneEvenOnAFreeRow)
{
    frmReceiptList l;
    auto* heading = l.findChild<QLabel*>(QStringLiteral("Label3"));
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->text(), QStringLiteral("Receipt List"));
    // Both names must point to the same grid, so code using either one works on the same rows.
    EXPECT_EQ(l.GrReceipt, l.Gr);
    EXPECT_EQ(l.GrReceipt->objectName(), QStringLiteral("GrReceipt"));
    EXPECT_EQ(l.GrReceipt->rows(), 30);

    l.Gr->setCurrentCell(1, 1);  // a free row
    mdlSotrava::ctx().CurrentUserId = QStringLiteral("7");
    // The right is checked before the row: user 7 gets the refusal even where there is nothing to
    // delete.
    l.CmDelete_Click();
    ASSERT_EQ(testenv::prompter().shown.size(), 1u);
    EXPECT_EQ(testenv::prompter().shown.back().text, mdlSotrava::kNotPermitted);
    EXPECT_EQ(testenv::prompter().shown.back().icon, plat::Icon::Critical);
    mdlSotrava::ctx().CurrentUserId = QStringLiteral("1");
    l.CmDelete_Click();  // user 1 on a free row: nothing is asked
    EXPECT_EQ(testenv::prompter().shown.size(), 1u);
}

} // namespace
