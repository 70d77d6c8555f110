// The cheque's life after its entry: listed by day, cancelled by user 1 with its
// allocation undone, transferred into a receipt of the receipt day, and what becomes
// of its adjustments once its receipt is cancelled.
#include <QLabel>

#include "cheques/frmPDCList.h"
#include "receipts/receipt_cancel.h"
#include "cheques/pdc_record.h"
#include "common/numbers.h"
#include "common/rights.h"
#include "receipts/frmReceiptList.h"
#include "receipts/receipt_entry.h"
#include "receipts/receipt_day.h"
#include "tests/cheques/cheque_fixture.h"

namespace {

using chqtest::ChequeTest;
using namespace cheques;

// The dates in these tests are counted from the current day, so a cheque that is due, late or not
// yet due stays so on whatever day they run.
QDate today() { return QDate::currentDate(); }

// Seven cheques differ from one another in one or two points each, so that every condition of the
// list has a row that shows it. They are added out of order; the list goes by cheque number.
TEST_F(ChequeTest, TheListShowsTheDaysChequesOfTheSchemeWithTheirTotals)
{
    const QDate day = today().addDays(3);
    addCheque({QStringLiteral("P2"), day, QStringLiteral("250"), 0});
    // A cheque without an amount is listed as 0.00 and adds nothing to the total. Pay types 1 and
    // 2 are both shown as Cheque, and 0 as Cash.
    addCheque({QStringLiteral("P1"), day, QVariant(), 2, 0, QStringLiteral("A002"), QStringLiteral("S2")});
    addCheque({QStringLiteral("P3"), day, QStringLiteral("75"), 1, 1, "A001", "S1", "CMB00004", QString()});
    addCheque({QStringLiteral("P4"), day, QStringLiteral("999"), 1, 0, "A001", "S1", "CMB00009"});  // another scheme
    addCheque({QStringLiteral("P5"), day, QStringLiteral("40"), 1, 0, "A001", "S1", "CMB00004", "B01", 1});  // hidden
    addCheque({QStringLiteral("P6"), day.addDays(1), QStringLiteral("999")});  // another day
    addCheque({QStringLiteral("P7"), day, QStringLiteral("60"), 1, 0, "A001", "S1", "CMB00004", "B01", 0, 0, 1});

    frmPDCList l;
    EXPECT_EQ(l.windowTitle(), QStringLiteral("Post Dated Cheques"));
    EXPECT_EQ(l.findChild<QLabel*>(QStringLiteral("Label3"))->text(), QStringLiteral("Post Dated Cheque List"));
    EXPECT_EQ(l.GrReceipt, l.Gr);
    EXPECT_EQ(l.DtReceipt->date(), today());
    // A new list is empty: its rows come with Refresh() and not with the window.
    EXPECT_EQ(l.Gr->textMatrix(1, 1), QString());
    l.DtReceipt->setDate(day);
    l.Refresh();
    const auto row = [&l](int r) {
        QStringList cells;
        for (int c = 1; c <= 7; ++c) cells << l.Gr->textMatrix(r, c);
        return cells.join(QLatin1Char('|'));
    };
    EXPECT_EQ(row(1), QStringLiteral("P1|A002|Babu|Cheque|0.00|Sales|State Bank, Kochi"));
    EXPECT_EQ(row(2), QStringLiteral("P2|A001|Anil|Cash|250.00|Sales|State Bank, Kochi"));
    EXPECT_EQ(row(3), QStringLiteral("P3|A001|Anil|Cheque|75.00|Security|, "));
    EXPECT_EQ(row(4), QStringLiteral("P7|A001|Anil|Cheque|60.00|Sales|State Bank, Kochi"));  // transferred: listed
    EXPECT_EQ(l.Gr->textMatrix(5, 1), QString());
    // Sales is 0 + 250 + 60 = 310. P3 is a security cheque and is added up by itself.
    EXPECT_EQ(l.TxSales->text(), QStringLiteral("310.00"));
    EXPECT_EQ(l.TxSecurity->text(), QStringLiteral("75.00"));

    // With this user type the hidden cheque P5 is listed too, in its place between P3 and P7, and
    // its 40 raises Sales from 310 to 350.
    mdlSotrava::ctx().CurrentUserType = true;
    l.Refresh();
    EXPECT_EQ(l.Gr->textMatrix(4, 1), QStringLiteral("P5"));
    EXPECT_EQ(l.TxSales->text(), QStringLiteral("350.00"));

    // The search does not mind capitals: "bA" finds Babu in row 1.
    l.TxSearch->setText(QStringLiteral("bA"));
    EXPECT_EQ(l.Gr->currentRow(), 1);
    // Row 1 also has "an", inside "State Bank", yet the row found is that of Anil: the bank's
    // column is not searched.
    l.TxSearch->setText(QStringLiteral("an"));
    EXPECT_EQ(l.Gr->currentRow(), 2);
    // A text that is not found leaves the current row where it was.
    l.TxSearch->setText(QStringLiteral("zz"));
    EXPECT_EQ(l.Gr->currentRow(), 2);

    l.DtReceipt->setDate(day.addDays(1));  // a new day: empty until F5
    EXPECT_EQ(l.Gr->textMatrix(1, 1), QString());
    EXPECT_EQ(l.TxSales->text(), QStringLiteral("0.00"));
}

// Both screens are driven through their common base ChequeList, so one loop holds for the two.
TEST_F(ChequeTest, BothListsRefuseDeleteToOthersThanUserOneWithAnErrorEvenOnAFreeRowAndKeepCodesLeft)
{
    // The agent code and the cheque number consist of digits alone, which a grid could take for
    // amounts and set to the right.
    addCheque({QStringLiteral("5678"), today(), QStringLiteral("10"), 1, 0, QStringLiteral("1234")});
    frmPDCList list;
    frmTransferPDC transfer;
    for (ChequeList* l : std::initializer_list<ChequeList*>{&list, &transfer}) {
        SCOPED_TRACE(l->objectName().toStdString());
        // The prompts of the list before are dropped, so that the counts below start from none for
        // each screen.
        testenv::prompter().clear();
        l->Gr->setCurrentCell(1, 1);  // nothing listed yet: a free row
        mdlSotrava::ctx().CurrentUserId = QStringLiteral("7");
        l->CmDelete_Click();
        // The refusal comes although no cheque stands in the row: the user's right is checked
        // before the row.
        ASSERT_EQ(testenv::prompter().shown.size(), 1u);
        EXPECT_EQ(testenv::prompter().shown.back().text, mdlSotrava::kNotPermitted);
        EXPECT_EQ(testenv::prompter().shown.back().icon, plat::Icon::Critical);
        mdlSotrava::ctx().CurrentUserId = QStringLiteral("1");
        l->CmDelete_Click();  // user 1 on a free row: nothing is asked
        // Still one prompt, that of user 7. For user 1 a free row ends the deletion before the
        // question.
        EXPECT_EQ(testenv::prompter().shown.size(), 1u);

        // A cheque number and an agent code of digits alone stand left like the name.
        l->Refresh();
        // An assertion, because the cells of row 1 are used through their pointers below, and the
        // row has to be filled for that.
        ASSERT_EQ(l->Gr->textMatrix(1, 2), QStringLiteral("1234"));
        for (int col = 1; col <= 4; ++col)
            EXPECT_EQ(l->Gr->item(1, col)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft) << "column " << col;
        // Column 5 is the amount, the one that does stand right.
        EXPECT_EQ(l->Gr->item(1, 5)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    }
}

// The cheque of 500 settles T1 in full with 400 and pays 100 of the 400 on T2. First come the
// cancellations that are refused, then the one that goes through.
TEST_F(ChequeTest, CancellationUndoesTheChequesAllocationAndChangesOnlyAnOpenCheque)
{
    addBill(QStringLiteral("T1"), QStringLiteral("400"));
    addBill(QStringLiteral("T2"), QStringLiteral("400"));
    // T1 is marked as settled, as a full allocation would leave it. T2 is paid in part and stays
    // open.
    db().execRaw(QStringLiteral("UPDATE circ_dlybilldetails SET bill_util_flag = 1 WHERE bill_trans_id = 'T1'"));
    const QDate day = today().addDays(2);
    addCheque({QStringLiteral("P1"), day, QStringLiteral("500")});
    addAdjustment(QStringLiteral("ADJ1"), QStringLiteral("P1"), QStringLiteral("T1"), QStringLiteral("400"));
    addAdjustment(QStringLiteral("ADJ2"), QStringLiteral("P1"), QStringLiteral("T2"), QStringLiteral("100"));
    // P2 is a printed cheque, which can't be cancelled even by user 1.
    addCheque({QStringLiteral("P2"), day, QStringLiteral("50"), 1, 0, "A001", "S1", "CMB00004", "B01", 0, 1});

    struct Case {
        const char* cheque;
        QString user;
        QString refusal;
    };
    // One refusal each for the user's right, the cheque's state and a cheque number that doesn't
    // exist.
    const Case refused[] = {
        {"P1", QStringLiteral("2"), QStringLiteral("You are not permitted to do this task.    ")},
        {"P2", QStringLiteral("1"), kPrintedCheque},
        {"P9", QStringLiteral("1"), kChequeGone},
    };
    for (const Case& c : refused) {
        if (c.user == QLatin1String("1")) {
            // CancelCheque() takes no user and so can't refuse one. The case of user 2 has to go
            // through the screen, in the branch below.
            EXPECT_EQ(CancelCheque(db(), receipts::MoneyScope::current(), QString::fromLatin1(c.cheque)), c.refusal) << c.cheque;
        } else {
            // The right is the screen's first check.
            mdlSotrava::ctx().CurrentUserId = c.user;
            frmPDCList l;
            l.DtReceipt->setDate(day);
            l.Refresh();
            l.Gr->setCurrentCell(1, 1);
            l.CmDelete_Click();
            EXPECT_EQ(testenv::prompter().last(), c.refusal);
            // Put back for the cases that follow and for the deletion after the loop, which only
            // user 1 may do.
            mdlSotrava::ctx().CurrentUserId = QStringLiteral("1");
        }
    }
    // None of the refused attempts has changed the cheque.
    EXPECT_EQ(chequeFlag(QStringLiteral("P1"), "pdc_cancel_flag"), 0);

    frmPDCList l;
    l.DtReceipt->setDate(day);
    l.Refresh();
    l.Gr->setCurrentCell(1, 1);
    // The answer is queued before the click, because the question is asked and answered within the
    // call.
    testenv::prompter().answers.push_back(plat::Answer::Yes);
    l.CmDelete_Click();
    EXPECT_EQ(testenv::prompter().texts().back(), kDeleteQuestion + QStringLiteral("P1]"));
    EXPECT_EQ(chequeFlag(QStringLiteral("P1"), "pdc_cancel_flag"), 1);
    // The bill that had been settled is open again. Both adjustments are still in the table,
    // marked as cancelled and not deleted.
    EXPECT_EQ(flagOfBill(QStringLiteral("T1")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_adjustbill WHERE adjust_cancel_flag = 1")), 2);
    EXPECT_EQ(l.Gr->textMatrix(1, 1), QStringLiteral("P2"));  // refilled without it
    // P1 is gone from the total, which leaves the 50 of P2.
    EXPECT_EQ(l.TxSales->text(), QStringLiteral("50.00"));
    // Cancelled once: a second cancellation changes nothing.
    EXPECT_EQ(CancelCheque(db(), receipts::MoneyScope::current(), QStringLiteral("P1")), kChequeGone);
}

// Follows two due cheques through the transfer screen, then shows that from that point the receipt
// decides about the cheque and its adjustments.
TEST_F(ChequeTest, ADueChequeBecomesAReceiptOfTheReceiptDayAndKeepsItsAdjustments)
{
    // The receipt day: the day after the last closed one, past a receipt holiday.
    closeDay(today().addDays(-3));
    db().exec(QStringLiteral("INSERT INTO holiday_master (unit_code, product_code, holiday_date, holiday_aff_rec) "
                             "VALUES ('ZET', 'DLY', ?, 1)"),
              {plat::dbDate(today().addDays(-2))});
    // The last closed day is three days ago and the day after it is a receipt holiday
    // (holiday_aff_rec 1), so yesterday is the receipt day. The receipts must carry this date, not
    // today's.
    const QDate receiptDay = today().addDays(-1);
    ASSERT_EQ(receipts::NextReceiptDay(QStringLiteral("ZET"), QStringLiteral("DLY")), receiptDay);

    addBill(QStringLiteral("T1"), QStringLiteral("400"));
    db().execRaw(QStringLiteral("UPDATE circ_dlybilldetails SET bill_util_flag = 1 WHERE bill_trans_id = 'T1'"));
    // Due for a week and not transferred yet: the transfer list takes in all due cheques and not
    // those of one day.
    addCheque({QStringLiteral("P1"), today().addDays(-7), QStringLiteral("400"), 1, 0, "A001", "S1", "CMB00004", "B01",
               0, 0, 0, 1});
    addAdjustment(QStringLiteral("ADJ1"), QStringLiteral("P1"), QStringLiteral("T1"), QStringLiteral("400"));
    // The opposite of P1 in most points: cash, security, another agent and no amount. Its receipt
    // shows that these values are carried over and not fixed.
    addCheque({QStringLiteral("P2"), today(), QVariant(), 0, 1, QStringLiteral("A002"), QStringLiteral("S2")});
    addCheque({QStringLiteral("P3"), today().addDays(1), QStringLiteral("80")});  // not yet due

    frmTransferPDC t;
    EXPECT_EQ(t.windowTitle(), QStringLiteral("Transfer Post Dated Cheques"));
    EXPECT_EQ(t.findChild<QLabel*>(QStringLiteral("Label3"))->text(), QStringLiteral("Post Dated Cheque List"));
    EXPECT_EQ(t.CmView->text(), QStringLiteral("Transfer - F3"));
    t.Refresh();
    EXPECT_EQ(t.Gr->textMatrix(1, 1), QStringLiteral("P1"));
    // The list puts a blank before and after the remark.
    EXPECT_EQ(t.Gr->textMatrix(1, 7), QStringLiteral(" on time "));
    EXPECT_EQ(t.Gr->textMatrix(2, 1), QStringLiteral("P2"));
    EXPECT_EQ(t.Gr->textMatrix(3, 1), QString());
    // P2 is a security cheque, so the total under Sales is the 400 of P1.
    EXPECT_EQ(t.TxSales->text(), QStringLiteral("400.00"));

    t.Gr->setCurrentCell(1, 1);
    // With No as the answer nothing may be written, which the count of receipts confirms.
    testenv::prompter().answers.push_back(plat::Answer::No);
    t.CmTransfer_Click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_receipt")), 0);

    testenv::prompter().answers.push_back(plat::Answer::Yes);
    t.CmTransfer_Click();
    // The first transfer has refilled the list, so P2 has moved up and row 1 is the right one
    // again.
    t.Gr->setCurrentCell(1, 1);
    testenv::prompter().answers.push_back(plat::Answer::Yes);
    t.CmTransfer_Click();
    EXPECT_EQ(t.Gr->textMatrix(1, 1), QString());
    EXPECT_EQ(t.TxSales->text(), QStringLiteral("0.00"));

    const auto r = db().query(QStringLiteral(
        "SELECT rec_no, rec_date, rec_chq_date, rec_agent_code, rec_agent_serialno, rec_pay_type, rec_sales_security, "
        "rec_bank_code, rec_chq_no, rec_remarks, rec_total, rec_scheme_code, rec_util_flag, rec_pdc_no, rec_cancel_flag "
        "FROM circ_receipt ORDER BY rec_no"));
    // An assertion, as both rows are read by index below.
    ASSERT_EQ(r.size(), 2);
    // The numbers are given in the order of the transfers: P1 has the first and P2 the second.
    EXPECT_EQ(r[0].text(0), QStringLiteral("ZETDCIR00001"));
    EXPECT_EQ(r[1].text(0), QStringLiteral("ZETDCIR00002"));
    for (const auto& row : r) {
        EXPECT_EQ(row.date(1), receiptDay);
        // The cheque date on the receipt is the receipt day as well, although P1 was dated a week
        // ago and P2 today.
        EXPECT_EQ(row.date(2), receiptDay);
    }
    EXPECT_EQ(r[0].text(3), QStringLiteral("A001"));
    EXPECT_EQ(r[0].text(7), QStringLiteral("B01"));
    EXPECT_EQ(r[0].text(8), QStringLiteral("123456"));
    // The remark itself, without the blanks that the list shows around it.
    EXPECT_EQ(r[0].text(9), QStringLiteral("on time"));
    EXPECT_EQ(r[0].dec(10), chqtest::dec("400"));
    EXPECT_EQ(r[0].toInt(12), 1);
    // The receipt keeps the number of its cheque, the link from the receipt back to P1.
    EXPECT_EQ(r[0].text(13), QStringLiteral("P1"));
    EXPECT_EQ(r[1].text(4), QStringLiteral("S2"));
    EXPECT_EQ(r[1].toInt(5), 0);
    EXPECT_EQ(r[1].toInt(6), 1);
    // The cheque without an amount becomes a receipt of 0 and not one with an empty total.
    EXPECT_EQ(r[1].dec(10), chqtest::dec("0"));
    // The setup holds the next free number: two have been used, so it stands at 3.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = 'DCIR_ZET'")).toString(),
              QStringLiteral("ZETDCIR00003"));
    EXPECT_EQ(chequeFlag(QStringLiteral("P1"), "pdc_transfer_flag"), 1);
    // The adjustments still name the cheque and its debit stays settled.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_adjustbill WHERE adjust_entry_id = 'P1' "
                                   "AND adjust_cancel_flag = 0")), 1);
    EXPECT_EQ(flagOfBill(QStringLiteral("T1")), 1);

    // Neither a second transfer nor a cancellation of its own touches the cheque now.
    EXPECT_EQ(TransferCheque(db(), receipts::MoneyScope::current(), QStringLiteral("P1")).refusal, kAlreadyTransferred);
    EXPECT_EQ(CancelCheque(db(), receipts::MoneyScope::current(), QStringLiteral("P1")), kTransferredNotCancelled);
    EXPECT_EQ(chequeFlag(QStringLiteral("P1"), "pdc_cancel_flag"), 0);

    // Its adjustments follow its receipt: cancelling the receipt reopens the debit.
    EXPECT_EQ(receipts::CancelReceipt(db(), receipts::MoneyScope::current(), QStringLiteral("ZETDCIR00001")), QString());
    EXPECT_EQ(flagOfBill(QStringLiteral("T1")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_adjustbill WHERE adjust_cancel_flag = 1")), 1);
}

// Each refusal must leave no receipt behind. The causes are a cancelled cheque, a product with no
// receipt series and a series that is missing from the number setup.
TEST_F(ChequeTest, TransferRefusesACancelledChequeAndAProductWithoutAReceiptSeries)
{
    addCheque({QStringLiteral("P1"), today(), QStringLiteral("10")});
    ASSERT_EQ(CancelCheque(db(), receipts::MoneyScope::current(), QStringLiteral("P1")), QString());
    EXPECT_EQ(TransferCheque(db(), receipts::MoneyScope::current(), QStringLiteral("P1")).refusal, kChequeGone);
    mdlSotrava::ctx().CurrentProductCode = QStringLiteral("VDLY");
    // The refusal for the product comes although P1 is cancelled as well: the series is checked
    // before the cheque.
    EXPECT_EQ(TransferCheque(db(), receipts::MoneyScope::current(), QStringLiteral("P1")).refusal, kNoReceiptSeries);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_receipt")), 0);
    // A missing receipt series refuses with the series' message and writes nothing.
    mdlSotrava::ctx().CurrentProductCode = QStringLiteral("DLY");
    addCheque({QStringLiteral("P2"), today(), QStringLiteral("10")});
    // The series of DLY is known but has no row to take a number from, so the transfer can't
    // number its receipt.
    testenv::fixtureDb().execRaw(QStringLiteral("DELETE FROM numbersetup WHERE no_id = 'DCIR_ZET'"));
    EXPECT_FALSE(TransferCheque(db(), receipts::MoneyScope::current(), QStringLiteral("P2")).refusal.isEmpty());
    // The cheque is not marked as transferred, so it stays open and can be transferred once the
    // series is there.
    EXPECT_EQ(chequeFlag(QStringLiteral("P2"), "pdc_transfer_flag"), 0);
}

} // namespace
