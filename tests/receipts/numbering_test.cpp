// The second receipt numbering: numbers proposed from the typed one, written in one
// transaction, never one number on two receipts.
#include <QApplication>
#include <QLabel>

#include "receipts/frmReceiptListUpdate.h"
#include "receipts/second_numbers.h"
#include "tests/receipts/receipt_fixture.h"

namespace {

using rcpttest::ReceiptTest;
using namespace receipts;

// Checks the second number of a receipt, x_rec_no, from the proposal through the direct write to
// the screen that joins the two. Receipts are inserted straight into circ_receipt under unit ZET,
// the write or the screen runs on them, and the column is read back by receipt number.
// WriteSecondNumbers returns an empty text when the numbers are in and a refusal text otherwise.
// Product, scheme and user come from the shared context that the base fixture fills, so its SetUp
// has to run first.
const QDate kDay1(2026, 12, 1);
const QDate kDay2(2026, 12, 2);

class NumberingTest : public ReceiptTest {
protected:
    void SetUp() override
    {
        ReceiptTest::SetUp();
        // The base fixture makes user 1 the current user, so a test starts as an administrator;
        // user 7 is there to be refused.
        testenv::fixtureDb().execRaw(QStringLiteral("INSERT INTO userdetails (unit_code, user_id, user_name, user_admin) VALUES ('HQO', 1, 'boss', 1), "
                                    "('HQO', 7, 'clerk', 0)"));
    }
    // The default product and scheme equal those of the context, so a receipt belongs to the
    // current series unless a test says otherwise. An omitted second number is stored as an empty
    // string, not as null.
    void addReceipt(const QString& no, const QDate& day, int use = 0, int cancelled = 0, const QString& second = {},
                    const QString& product = QStringLiteral("DLY"), const QString& scheme = QStringLiteral("CMB00004"))
    {
        db().exec(QStringLiteral("INSERT INTO circ_receipt (unit_code, rec_product_code, rec_date, rec_no, rec_agent_code, "
                                 "rec_agent_serialno, rec_pay_type, rec_total, rec_scheme_code, rec_use_flag, "
                                 "rec_cancel_flag, x_rec_no) VALUES ('ZET', ?, ?, ?, 'A001', 'S1', 0, 10, "
                                 "?, ?, ?, ?)"),
                  {product, plat::dbDate(day), no, scheme, use, cancelled,
                   second.isEmpty() ? QVariant(QStringLiteral("")) : QVariant(second)});
    }
    // Searches by receipt number alone, so a test must not give two receipts the same one. Qt
    // treats a null and an empty QString as equal, so comparing with QString() works for a receipt
    // without a second number.
    QString secondOf(const QString& no) const
    {
        return db().scalar(QStringLiteral("SELECT x_rec_no FROM circ_receipt WHERE rec_no = ?"), {no}).toString();
    }
};

TEST_F(NumberingTest, NumbersContinueFromTheTypedOne)
{
    // The typed number counts as used: 0099 is followed by 0100, the carry running through the
    // zeros and the width of four kept.
    EXPECT_EQ(ProposeSecondNumbers(QStringLiteral("0099"), 3),
              (QStringList{QStringLiteral("0100"), QStringLiteral("0101"), QStringLiteral("0102")}));
    EXPECT_EQ(ProposeSecondNumbers(QString(), 2), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(ProposeSecondNumbers(QStringLiteral("ABC9"), 0), QStringList{});
}

TEST_F(NumberingTest, TheScreenNumbersTheRangeInDateAndNumberOrderWhateverTheUseFlag)
{
    addReceipt(QStringLiteral("R3"), kDay1);
    addReceipt(QStringLiteral("R1"), kDay2);
    addReceipt(QStringLiteral("R2"), kDay1, 1);
    addReceipt(QStringLiteral("R9"), kDay1, 0, 1, QStringLiteral("OLD"));  // cancelled: neither listed nor numbered
    frmReceiptListUpdate s;
    s.DtFromDate->setDate(kDay1);
    s.DTToDate->setDate(kDay2);
    s.Refresh();
    // The rows were inserted as R3, R1, R2, so this order cannot come from the order of storing.
    EXPECT_EQ(s.Gr->textMatrix(1, 1), QStringLiteral("R2"));
    EXPECT_EQ(s.Gr->textMatrix(2, 1), QStringLiteral("R3"));
    EXPECT_EQ(s.Gr->textMatrix(3, 1), QStringLiteral("R1"));
    s.TxCode->setText(QStringLiteral("A0099"));
    s.TxCode_KeyPress();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_receipt WHERE x_rec_no LIKE 'A01%'")), 0);  // only proposed
    mdlSotrava::ctx().CurrentUserId = QStringLiteral("7");  // not an administrator
    s.CmUpdate_Click();
    EXPECT_EQ(testenv::prompter().last(), QStringLiteral("You are not permitted to do this task.    "));
    EXPECT_EQ(secondOf(QStringLiteral("R2")), QString());
    mdlSotrava::ctx().CurrentUserId = QStringLiteral("1");
    // Nothing is typed or refreshed in between, so the proposal has to survive the refused click.
    s.CmUpdate_Click();
    EXPECT_EQ(testenv::prompter().last(), QStringLiteral("Completed.   "));
    EXPECT_EQ(secondOf(QStringLiteral("R2")), QStringLiteral("A0100"));
    EXPECT_EQ(secondOf(QStringLiteral("R3")), QStringLiteral("A0101"));
    EXPECT_EQ(secondOf(QStringLiteral("R1")), QStringLiteral("A0102"));
    EXPECT_EQ(secondOf(QStringLiteral("R9")), QStringLiteral("OLD"));
    // Numbering the same range again from the same number gives the same numbers.
    s.CmUpdate_Click();
    EXPECT_EQ(testenv::prompter().last(), QStringLiteral("Completed.   "));
    EXPECT_EQ(secondOf(QStringLiteral("R1")), QStringLiteral("A0102"));
}

TEST_F(NumberingTest, ANumberAnotherReceiptHoldsRefusesTheWholeNumbering)
{
    addReceipt(QStringLiteral("R1"), kDay1);
    addReceipt(QStringLiteral("R2"), kDay1);
    addReceipt(QStringLiteral("R7"), kDay2, 0, 0, QStringLiteral("0002"));  // numbered by an earlier run
    // 0001 is free and comes first, yet R1 must stay empty when 0002 is refused. R7 lies on
    // another day and outside the list, so the check has to look beyond the receipts being
    // numbered.
    const QString refusal = WriteSecondNumbers(db(), MoneyScope::current(),
                                               {{QStringLiteral("R1"), kDay1, QStringLiteral("0001")},
                                                {QStringLiteral("R2"), kDay1, QStringLiteral("0002")}});
    EXPECT_TRUE(refusal.contains(QStringLiteral("0002"))) << refusal.toStdString();
    EXPECT_EQ(secondOf(QStringLiteral("R1")), QString());  // nothing written
    // R5 was not inserted. The refusal names it, and R1, ahead of it in the list, again stays
    // unnumbered.
    EXPECT_EQ(WriteSecondNumbers(db(), MoneyScope::current(),
                                 {{QStringLiteral("R1"), kDay1, QStringLiteral("0001")},
                                  {QStringLiteral("R5"), kDay1, QStringLiteral("0003")}})
                  .contains(QStringLiteral("R5")),
              true);
    EXPECT_EQ(secondOf(QStringLiteral("R1")), QString());
}

TEST_F(NumberingTest, OnlyUncancelledReceiptsOfTheProductAndSchemeHoldANumber)
{
    addReceipt(QStringLiteral("R1"), kDay1);
    addReceipt(QStringLiteral("R2"), kDay1);
    addReceipt(QStringLiteral("R3"), kDay1);
    addReceipt(QStringLiteral("X1"), kDay1, 0, 1, QStringLiteral("0001"));  // cancelled after an earlier numbering
    addReceipt(QStringLiteral("X2"), kDay1, 0, 0, QStringLiteral("0002"), QStringLiteral("WKLY"));  // another product
    addReceipt(QStringLiteral("X3"), kDay1, 0, 0, QStringLiteral("0003"), QStringLiteral("DLY"),
               QStringLiteral("CMB00005"));  // another scheme
    addReceipt(QStringLiteral("Y1"), kDay2, 0, 0, QStringLiteral("0004"));  // the same series: still refused
    const std::vector<SecondNumber> range{{QStringLiteral("R1"), kDay1, QStringLiteral("0001")},
                                          {QStringLiteral("R2"), kDay1, QStringLiteral("0002")},
                                          {QStringLiteral("R3"), kDay1, QStringLiteral("0003")}};
    // X1, X2 and X3 hold these three numbers already, but none of them blocks the range.
    // Afterwards 0001 stands on both R1 and X1: a number is unique among the uncancelled receipts
    // of one product and scheme, not over the whole table.
    EXPECT_EQ(WriteSecondNumbers(db(), MoneyScope::current(), range), QString());
    EXPECT_EQ(secondOf(QStringLiteral("R1")), QStringLiteral("0001"));
    EXPECT_EQ(secondOf(QStringLiteral("R3")), QStringLiteral("0003"));
    EXPECT_EQ(secondOf(QStringLiteral("X1")), QStringLiteral("0001"));
    // A refused renumbering must leave the old number 0003 in place, not clear it.
    const QString refusal = WriteSecondNumbers(db(), MoneyScope::current(), {{QStringLiteral("R3"), kDay1, QStringLiteral("0004")}});
    EXPECT_TRUE(refusal.contains(QStringLiteral("0004"))) << refusal.toStdString();
    EXPECT_EQ(secondOf(QStringLiteral("R3")), QStringLiteral("0003"));
}

TEST_F(NumberingTest, TheScreenCarriesItsHeadingAndEnterInTheFromDateMovesToTheToDate)
{
    frmReceiptListUpdate w;
    // Qt gives keyboard focus only within a shown, active window, hence show() here and
    // setActiveWindow below.
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Receipt  Number Update"));
    auto* heading = w.findChild<QLabel*>(QStringLiteral("Label3"));
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->text(), QStringLiteral("Receipt Number Update"));
    EXPECT_EQ(w.GrReceipt->objectName(), QStringLiteral("GrReceipt"));
    // Leaving the from date by other means goes where the user goes.
    QApplication::setActiveWindow(&w);
    w.DtFromDate->setFocus();
    w.TxCode->setFocus();
    // Pending events run before the check, so a delayed jump to the to date would be seen.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w.TxCode);
    testenv::pressKey(&w, w.DtFromDate, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w.DTToDate);
}

} // namespace
