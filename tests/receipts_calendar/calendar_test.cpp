// Calendar receipts: the remits a user puts on the open lines (a table of cases), the
// lines offered with what is left on each, a save's rows, two workstations remitting
// on one line, the cancellation, the day list and the print file.
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QKeyEvent>

#include "receipts/calendar_receipts.h"
#include "receipts/frmCalReceipt.h"
#include "receipts/frmCalReceiptList.h"
#include "receipts/receipt_entry.h"
#include "receipts/receipt_record.h"
#include "tests/receipts_calendar/calendar_fixture.h"
#include "tests/support/lost_answer.h"
#include "tests/support/workstations.h"

namespace {

using caltest::CalendarTest;
using caltest::dec;
using caltest::sp;
using namespace receipts;
using Result = CalendarRemits::Result;

// The arguments come as id, then bill, while the braces fill the bill first, so keep the two apart
// when editing. Amount and balance get the same value, as on a line that nothing has been remitted
// on yet.
CalendarLine line(const char* id, const char* bill, const char* balance)
{
    return {QString::fromLatin1(bill), QString::fromLatin1(id), QDate(2026, 11, 30), dec(balance), dec(balance)};
}

// Every case starts from the same two lines, T1 with 600 and T2 with 500 left. The steps run in
// order on one CalendarRemits, so a later step meets what the earlier ones took, and the sums are
// checked after the last step.
TEST(CalendarRemitsTest, RemitsStayWithinEachBalanceAndTheAmount)
{
    // One call of remit(): line counts from 0 in the order given to setLines, unlike the grid rows
    // of the screen tests, which start at 1 below the heading.
    struct Step {
        int line;
        const char* remit;
        Result result;
    };
    // The last three fields are the expected state after all steps. In these cases utilFlag is 1
    // where nothing is left on account and 0 where some of the amount is.
    struct Case {
        const char* name;
        const char* amount;
        std::vector<Step> steps;
        std::vector<const char*> remits;  // per line, "" for none
        const char* total;
        const char* onAccount;
        int utilFlag;
    };
    // In the second case 600 of the 1000 goes on T1, which leaves 400. The 500 then fits T2's
    // balance but not the 400, so it is AboveAmount, and 400 is taken. In the third case 700 is
    // within the 1000 but above T2's 500, so the balance refuses it and the earlier 200 stands.
    const std::vector<Case> cases{
        {"part of a line", "300", {{0, "300", Result::Taken}}, {"300", ""}, "300.00", "0.00", 1},
        {"a whole line and part of the next", "1000",
         {{0, "600", Result::Taken}, {1, "500", Result::AboveAmount}, {1, "400", Result::Taken}},
         {"600", "400"}, "1000.00", "0.00", 1},
        {"above the balance keeps the earlier remit", "1000",
         {{1, "200", Result::Taken}, {1, "700", Result::AboveBalance}}, {"", "200"}, "200.00", "800.00", 0},
        {"below zero keeps the earlier remit", "300",
         {{0, "100", Result::Taken}, {0, "-50", Result::BelowZero}}, {"100", ""}, "100.00", "200.00", 0},
        {"nothing remitted stays on account", "300", {}, {"", ""}, "0.00", "300.00", 0},
        {"a remit of 0 leaves all on account", "250", {{0, "0", Result::Taken}}, {"0", ""}, "0.00", "250.00", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalendarRemits r;
        r.setLines({line("T1", "B1", "600"), line("T2", "B2", "500")});
        // The amount has to be set before the steps, because setting it empties the remits.
        r.setAmount(dec(c.amount));
        for (const Step& s : c.steps) EXPECT_EQ(r.remit(s.line, dec(s.remit)), s.result);
        for (int i = 0; i < 2; ++i) {
            // A line without a remit gives no value, shown here as an empty text, while a remit of
            // 0 gives "0". The table keeps these two apart.
            const auto got = r.remitOf(i);
            EXPECT_EQ(got ? got->toString() : QString(), QString::fromLatin1(c.remits[size_t(i)]));
            // A line without a remit counts as 0 here, so its whole balance remains.
            EXPECT_EQ(r.remaining(i), r.lines()[size_t(i)].balance - got.value_or(plat::Decimal()));
        }
        EXPECT_EQ(r.total().format(2), QString::fromLatin1(c.total));
        EXPECT_EQ(r.onAccount().format(2), QString::fromLatin1(c.onAccount));
        EXPECT_EQ(r.utilFlag(), c.utilFlag);
    }
    // A new amount empties every remit.
    CalendarRemits r;
    r.setLines({line("T1", "B1", "600")});
    r.setAmount(dec("600"));
    r.remit(0, dec("600"));
    r.setAmount(dec("500"));
    EXPECT_FALSE(r.remitOf(0).has_value());
    EXPECT_EQ(r.onAccount(), dec("500"));
}

// T1 has 500 less the live 200, so 300 is left: the 50 of X2 carries the cancel flag 1 and does
// not count. T2 keeps its 300 although it shares BILL1 with T1, because remits are matched by the
// line's id and not by the bill number, and X3 belongs to unit KNR.
TEST_F(CalendarTest, EachOpenLineShowsItsOwnAmountLessItsOwnLiveRemits)
{
    addLine(QStringLiteral("T1"), QStringLiteral("BILL1"), QStringLiteral("500"));
    // The later date puts T2 behind T3 in the result, although it is added first.
    addLine(QStringLiteral("T2"), QStringLiteral("BILL1"), QStringLiteral("300"), QStringLiteral("A001"),
            QStringLiteral("ZET"), 0, QDate(2026, 12, 1));
    addLine(QStringLiteral("T3"), QStringLiteral("BILL1"), QStringLiteral("0"));  // a receipt line of the bill
    addLine(QStringLiteral("T4"), QStringLiteral("BILL2"), QStringLiteral("100"), QStringLiteral("A001"),
            QStringLiteral("ZET"), 1);  // settled
    addLine(QStringLiteral("T5"), QStringLiteral("BILL9"), QStringLiteral("700"), QStringLiteral("A001"),
            QStringLiteral("KNR"));  // another unit's
    // An open line of another agent, which must not show up for A001.
    addLine(QStringLiteral("T6"), QStringLiteral("BILL3"), QStringLiteral("50"), QStringLiteral("A002"));
    // No columns are named, so the values go by the table's own column order and a change to the
    // table breaks this insert. The last value is the cancel flag.
    db().execRaw(QStringLiteral("INSERT INTO circ_caladjustbill VALUES "
                                "('ZET', 'X1', 'R', 'R1', 'B', 'T1', 200, 1, NULL, NULL, 0), "
                                "('ZET', 'X2', 'R', 'R2', 'B', 'T1', 50, 1, NULL, NULL, 1), "
                                "('KNR', 'X3', 'R', 'R3', 'B', 'T2', 70, 1, NULL, NULL, 0)"));
    QStringList got;
    for (const CalendarLine& l : LoadCalendarLines(db(), MoneyScope::current(), QStringLiteral("A001")))
        got << l.transId + QLatin1Char('|') + l.billNo + QLatin1Char('|') + l.amount.format(2) + QLatin1Char('|') +
                   l.balance.format(2);
    // The order is by bill date: T1 and T3 of 30 November come before T2 of 1 December. T3 is
    // offered with 0.00 because its settled flag is 0, whatever its amount.
    EXPECT_EQ(got, (QStringList{QStringLiteral("T1|BILL1|500.00|300.00"), QStringLiteral("T3|BILL1|0.00|0.00"),
                                QStringLiteral("T2|BILL1|300.00|300.00")}));
}

// Gives the entry screen three open lines of A001: T1 with 600, T2 with 500 and T3 with 250. Their
// rising dates make them grid rows 1, 2 and 3, and the tests rely on those row numbers. T1 and T2
// share BILL1, so a mix-up between a bill and its line would show.
class CalReceiptScreenTest : public CalendarTest {
protected:
    void SetUp() override
    {
        CalendarTest::SetUp();
        addLine(QStringLiteral("T1"), QStringLiteral("BILL1"), QStringLiteral("600"));
        addLine(QStringLiteral("T2"), QStringLiteral("BILL1"), QStringLiteral("500"), QStringLiteral("A001"),
                QStringLiteral("ZET"), 0, QDate(2026, 12, 1));
        addLine(QStringLiteral("T3"), QStringLiteral("BILL2"), QStringLiteral("250"), QStringLiteral("A001"),
                QStringLiteral("ZET"), 0, QDate(2026, 12, 31));
    }
    /// A new receipt of `amount` for A001, its lines loaded.
    void enter(frmCalReceipt& s, const QString& amount, const QDate& day = QDate(2026, 12, 5))
    {
        // A failed ASSERT in a helper leaves the helper and not the test, so the test goes on with
        // a half-filled form.
        ASSERT_TRUE(s.SetForm(day));
        // The agent must be taken before LoadLines, which loads the lines of the agent on the
        // form. The amount comes last here but must be in place before any remit, as changing it
        // empties them.
        s.Agent->take(anil());
        s.LoadLines();
        s.TxAmount->setText(amount);
    }
    /// Types a remit on grid row `row` and presses Enter in the remit box.
    static void remit(frmCalReceipt& s, int row, const QString& value)
    {
        s.GrCal_Click(row, 4);
        ASSERT_EQ(s.remitRow(), row);
        s.TxAdj->setText(value);
        // The argument 1 is the step to the next row. A remit that is taken moves the box on by
        // it, while a refused one leaves the box where it was.
        s.TakeRemit(1);
    }
};

// The 1000 is split as 600 on T1, 300 on T2 and 100 on T3. T1 is thereby paid in full, while T2
// keeps 200 and T3 keeps 150, which the second screen at the end must offer.
TEST_F(CalReceiptScreenTest, ASaveStoresTheReceiptItsRemitsAndTheLinesPaidInFull)
{
    frmCalReceipt s;
    enter(s, QStringLiteral("1000"));
    EXPECT_EQ(s.LbReceipt->text(), QStringLiteral("ZETCR00000001"));  // shown under the daily
    EXPECT_EQ(s.GrCal->rows(), 7);  // heading, six rows
    EXPECT_EQ(s.GrCal->textMatrix(1, 3), QStringLiteral("600.00"));
    EXPECT_EQ(s.GrCal->textMatrix(3, 6), QStringLiteral("BILL2"));
    remit(s, 1, QStringLiteral("600"));
    EXPECT_EQ(s.remitRow(), 2);  // moved on
    // 500 equals T2's whole balance, but after the 600 on T1 the receipt has 400 left, so the
    // amount refuses it.
    s.TxAdj->setText(QStringLiteral("500"));
    s.TakeRemit(1);
    EXPECT_EQ(testenv::prompter().last(), kRemitAboveAmount);
    EXPECT_EQ(s.remitRow(), 2);  // stays
    s.TxAdj->setText(QStringLiteral("300"));
    s.TakeRemit(1);
    remit(s, 3, QStringLiteral("100"));
    EXPECT_EQ(s.TxAdjustAmt->text(), QStringLiteral("1000.00"));
    EXPECT_EQ(s.TxOnAccount->text(), QStringLiteral("0.00"));
    // The spaces at both ends must be gone in the stored row, which holds "calendars".
    s.TxRemarks->setText(QStringLiteral("  calendars  "));
    // The refusal of the 500 is still recorded, so it is cleared to let the next check speak for
    // the save alone.
    testenv::prompter().clear();
    // With an entry open this button saves it, and a save that succeeds closes the entry.
    s.CmNew_Click();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{});
    EXPECT_FALSE(s.isEntryOpen());
    EXPECT_EQ(s.LbReceipt->text(), QStringLiteral("ZETCR00000001"));

    // The receipt is stored under CLNDR and CMB00017, the agent's calendar line, although the
    // session runs under DLY and CMB00004. rec_util_flag is 1 because the whole amount was
    // remitted, and a cash receipt has -1 as its cheque type.
    EXPECT_EQ(rows(QStringLiteral("SELECT unit_code, rec_product_code, rec_date, rec_no, rec_agent_code, "
                                  "rec_agent_serialno, rec_pay_type, rec_sales_security, rec_bank_code, rec_chq_type, "
                                  "rec_remarks, rec_total, rec_status, rec_cancel_flag, rec_scheme_code, created_by, "
                                  "rec_util_flag, rec_use_flag, rec_print_flag, x_rec_no FROM circ_receipt")),
              QStringList{QStringLiteral("ZET|CLNDR|05-Dec-2026|ZETCR00000001|A001|S1|0|0||-1|calendars|1000|0|0|"
                                         "CMB00017|1|1|0|0|")});
    // There is one row for each remit, numbered in line order, with adjust_id holding the line's
    // id and not its bill number.
    EXPECT_EQ(rows(QStringLiteral("SELECT unit_code, adjust_no, adjust_entry_type, adjust_entry_id, adjust_type, "
                                  "adjust_id, adjust_amount, created_by, adjust_cancel_flag FROM circ_caladjustbill "
                                  "ORDER BY adjust_no")),
              (QStringList{QStringLiteral("ZET|ZETCD00000001|R|ZETCR00000001|B|T1|600|1|0"),
                           QStringLiteral("ZET|ZETCD00000002|R|ZETCR00000001|B|T2|300|1|0"),
                           QStringLiteral("ZET|ZETCD00000003|R|ZETCR00000001|B|T3|100|1|0")}));
    // Only the line paid in full is settled; its sibling of the same bill stays open.
    EXPECT_EQ(rows(QStringLiteral("SELECT bill_trans_id, bill_util_flag FROM circ_calbilldetails ORDER BY bill_trans_id")),
              (QStringList{QStringLiteral("T1|1"), QStringLiteral("T2|0"), QStringLiteral("T3|0")}));
    EXPECT_EQ(value(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = 'CALR_ZET'")),
              QStringLiteral("ZETCR00000002"));
    // Three remits used up the numbers 1 to 3, so the series stands at 4.
    EXPECT_EQ(value(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = 'ADJ_ZET'")),
              QStringLiteral("ZETCD00000004"));

    // The next receipt sees what is left.
    frmCalReceipt next;
    enter(next, QStringLiteral("100"));
    // T1 is settled and no longer offered. T2 and T3 move up to rows 1 and 2 with 500 - 300 = 200
    // and 250 - 100 = 150 left.
    EXPECT_EQ(next.remits().lines().size(), 2u);
    EXPECT_EQ(next.GrCal->textMatrix(1, 3), QStringLiteral("200.00"));
    EXPECT_EQ(next.GrCal->textMatrix(2, 3), QStringLiteral("150.00"));
}

// The answer to the save's commit lost: the receipt, its remits and the lines it paid
// are stored once, told as kept, or saved by the next Save when the server did not keep them.
TEST_F(CalReceiptScreenTest, ASaveWhoseAnswerWasLostIsStoredOnceWhateverTheServerKept)
{
    for (const testenv::LostAnswer& how : testenv::kLostAnswers) {
        SCOPED_TRACE(how.name);
        // All turns share one database, so the receipts, remits and settled flags of the turn
        // before are cleared here. The number series are left as they are.
        testenv::fixtureDb().execRaw(QStringLiteral("DELETE FROM circ_receipt"));
        db().execRaw(QStringLiteral("DELETE FROM circ_caladjustbill"));
        db().execRaw(QStringLiteral("UPDATE circ_calbilldetails SET bill_util_flag = 0"));
        testenv::CommitCutter cutter;
        // The screen is declared after these two and so is destroyed before them at the end of a
        // turn, while the shared connection still goes through the cutter.
        testenv::SharedConnectionThrough through(cutter);
        frmCalReceipt s;
        enter(s, QStringLiteral("600"));
        // The series runs on from turn to turn, so the expected number is read off the screen
        // before the save and not written out.
        const QString number = s.LbReceipt->text();
        remit(s, 1, QStringLiteral("600"));
        testenv::saveLosingTheAnswer(s, cutter, how, number, [this] {
            return value(QStringLiteral("SELECT COUNT(*) FROM circ_receipt")).toInt();
        });
        // A second row here would mean that a repeated save had put the 600 on the line twice.
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM circ_caladjustbill WHERE adjust_cancel_flag = 0")),
                  QStringLiteral("1"));
        EXPECT_EQ(value(QStringLiteral("SELECT bill_util_flag FROM circ_calbilldetails WHERE bill_trans_id = 'T1'")),
                  QStringLiteral("1"));
    }
}

TEST_F(CalReceiptScreenTest, WithoutRemitsTheWholeAmountStaysOnAccountAndTheAdjustmentSeriesIsUntouched)
{
    // Under the calendar product itself the label stays empty during the entry and shows the
    // number after the save.
    mdlSotrava::ctx().CurrentProductCode = QStringLiteral("CLNDR");
    frmCalReceipt s;
    enter(s, QStringLiteral("300"));
    EXPECT_EQ(s.LbReceipt->text(), QString());  // no number shown under the calendar itself
    s.CbPayType->setCurrentIndex(1);
    // A cheque without a cheque type is refused, and the entry stays open, so the same form is
    // completed below and saved again.
    s.CmNew_Click();
    EXPECT_EQ(testenv::prompter().last(), kNoChequeTypeAtSave);
    s.CbChequeType->setCurrentIndex(0);
    s.TxChqNo->setText(QStringLiteral("123456"));
    s.ChSecurity->setChecked(true);
    s.CmNew_Click();
    EXPECT_FALSE(s.isEntryOpen());
    EXPECT_EQ(s.LbReceipt->text(), QStringLiteral("ZETCR00000001"));
    // The chosen cheque type is stored as its index 0. rec_util_flag is 0 because the 300 stays on
    // account.
    EXPECT_EQ(rows(QStringLiteral("SELECT rec_product_code, rec_pay_type, rec_sales_security, rec_chq_type, rec_chq_no, "
                                  "rec_total, rec_util_flag FROM circ_receipt")),
              QStringList{QStringLiteral("CLNDR|1|1|0|123456|300|0")});
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM circ_caladjustbill")), QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = 'ADJ_ZET'")),
              QStringLiteral("ZETCD00000001"));
}

TEST_F(CalReceiptScreenTest, AMissingAdjustmentSeriesStoresNothing)
{
    testenv::fixtureDb().execRaw(QStringLiteral("DELETE FROM numbersetup WHERE no_id = 'ADJ_ZET'"));
    frmCalReceipt s;
    enter(s, QStringLiteral("300"));
    // The remit is what makes this save need the missing series; without remits no adjustment
    // number is drawn.
    remit(s, 1, QStringLiteral("300"));
    s.CmNew_Click();
    EXPECT_TRUE(s.isEntryOpen());
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM circ_receipt")), QStringLiteral("0"));
    // The receipt's own number must not be used up either, or the failed save would leave a gap in
    // the series.
    EXPECT_EQ(value(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = 'CALR_ZET'")),
              QStringLiteral("ZETCR00000001"));
}

// The first screen loads T1 at 600 and remits all of it, then the second one stores 100 on the
// same line. The 600 fitted when it was typed but is above the 500 left at the save, so the save
// has to compare with the balance as stored by then.
TEST_F(CalReceiptScreenTest, AnotherWorkstationsRemitMeanwhileRefusesARemitAboveWhatIsLeft)
{
    frmCalReceipt first;
    enter(first, QStringLiteral("600"));
    remit(first, 1, QStringLiteral("600"));
    // A second workstation pays 100 on the same line and saves first.
    frmCalReceipt second;
    enter(second, QStringLiteral("100"), QDate(2026, 12, 6));
    remit(second, 1, QStringLiteral("100"));
    second.CmNew_Click();
    ASSERT_FALSE(second.isEntryOpen());
    // Makes sure that the message read next comes from the first screen's save.
    testenv::prompter().clear();
    first.CmNew_Click();
    EXPECT_EQ(testenv::prompter().last(), kRemitTakenMeanwhile);
    EXPECT_TRUE(first.isEntryOpen());
    EXPECT_EQ(first.GrCal->textMatrix(1, 3), QStringLiteral("500.00"));  // the balance as it stands now
    // The sum is the second receipt's 100, so nothing of the refused 600 was stored.
    EXPECT_EQ(value(QStringLiteral("SELECT SUM(adjust_amount) FROM circ_caladjustbill WHERE adjust_id = 'T1'")),
              QStringLiteral("100"));
}

// Both savers read the balance of 500 before either writes. The first then holds its transaction
// open while the second runs into it, so the second must wait and look at the balance again.
// Without the recheck under that wait both 400s would be stored, 800 on a line of 500.
TEST_F(CalendarTest, TwoWorkstationsRemittingOnOneLineAtOnceNeverPayMoreThanItsBalance)
{
    addLine(QStringLiteral("T1"), QStringLiteral("BILL1"), QStringLiteral("500"));
    const MoneyScope scope{QStringLiteral("ZET"), QStringLiteral("DLY"), QStringLiteral("CMB00004"), QStringLiteral("1"),
                           false};
    // Each workstation loaded the line at 500 and remits 400 on it.
    const auto save = [scope](const plat::Db& db, const QString& recNo) {
        // This part runs at once on the caller's connection, while the returned function runs
        // later on a workstation's own. The remits it carries are therefore based on the balance
        // from before either save.
        CalendarRemits r;
        r.setLines(LoadCalendarLines(db, scope, QStringLiteral("A001")));
        r.setAmount(dec("400"));
        r.remit(0, dec("400"));
        // It keeps its own copy of r, and mutable lets the calls inside change that copy.
        return [scope, r, recNo](const plat::Db& db) mutable -> QString {
            mdlSotrava::NumberDraw draw(db, QStringLiteral("ADJ_ZET"));
            // The recheck and the write must run in the same transaction, or another save could
            // come between them. An empty refusal means that the remits still fit.
            const QString refusal = RecheckRemits(db, scope, r);
            if (refusal.isEmpty()) WriteCalendarRemits(db, scope, draw, recNo, r);
            return refusal;
        };
    };
    testenv::Workstation a, b;
    auto saveA = save(db(), QStringLiteral("RA"));
    auto saveB = save(db(), QStringLiteral("RB"));
    QString refusalA, refusalB;
    // The transaction is opened by a plain statement so that it outlives this call; a
    // plat::Transaction would end with the function. It stays open until the COMMIT below.
    a.run([&](const plat::Db& db) {
        db.execRaw(QStringLiteral("START TRANSACTION"));
        refusalA = saveA(db);
    });
    // Posted and not run, because this call has to wait for the first workstation's transaction
    // and would otherwise block the test before the COMMIT.
    auto doneB = b.post([&](const plat::Db& db) {
        plat::Transaction t(db);
        refusalB = saveB(db);
        t.commit();
    });
    // Proves that the two saves overlap. If the first committed before the second had started, the
    // test would pass without any contest for the line.
    ASSERT_TRUE(testenv::waitUntilWaiting(db(), b.connectionId()));
    a.run([](const plat::Db& db) { db.execRaw(QStringLiteral("COMMIT")); });
    // refusalB is written on the other workstation's side, so it may be read only after this wait.
    doneB.get();
    EXPECT_EQ(refusalA, QString());
    // After the first commit 500 - 400 = 100 is left, less than the second's 400.
    EXPECT_EQ(refusalB, kRemitTakenMeanwhile);
    EXPECT_EQ(value(QStringLiteral("SELECT SUM(adjust_amount) FROM circ_caladjustbill")), QStringLiteral("400"));
}

TEST_F(CalReceiptScreenTest, CancellingAReceiptReopensWhatItSettledAndOnlyOnce)
{
    frmCalReceipt s;
    enter(s, QStringLiteral("850"));
    remit(s, 1, QStringLiteral("600"));
    // The box has moved on to T2 after the first remit. A remit of 0 there is taken but stores no
    // row, as the two adjustment rows further down show.
    s.TxAdj->setText(QStringLiteral("0"));
    s.TakeRemit(1);
    remit(s, 3, QStringLiteral("250"));
    s.CmNew_Click();
    ASSERT_FALSE(s.isEntryOpen());
    const QString recNo = s.receiptNo();
    EXPECT_EQ(rows(QStringLiteral("SELECT bill_trans_id FROM circ_calbilldetails WHERE bill_util_flag = 1 "
                                  "ORDER BY bill_trans_id")),
              (QStringList{QStringLiteral("T1"), QStringLiteral("T3")}));

    const MoneyScope scope = MoneyScope::current();
    // An empty text means that the cancellation went through; a refusal comes back as its message.
    EXPECT_EQ(CancelCalendarReceipt(db(), scope, recNo), QString());
    EXPECT_EQ(value(QStringLiteral("SELECT rec_cancel_flag FROM circ_receipt")), QStringLiteral("1"));
    EXPECT_EQ(rows(QStringLiteral("SELECT adjust_cancel_flag FROM circ_caladjustbill")),
              (QStringList{QStringLiteral("1"), QStringLiteral("1")}));
    EXPECT_EQ(value(QStringLiteral("SELECT SUM(bill_util_flag) FROM circ_calbilldetails")), QStringLiteral("0"));
    // A line paid again by another receipt stays settled when the cancellation is asked again.
    db().execRaw(QStringLiteral("UPDATE circ_calbilldetails SET bill_util_flag = 1 WHERE bill_trans_id = 'T1'"));
    // The second request must stop before it touches any line. Otherwise it would reopen T1, which
    // counts as paid by another receipt here.
    EXPECT_EQ(CancelCalendarReceipt(db(), scope, recNo), kAlreadyCancelled);
    EXPECT_EQ(value(QStringLiteral("SELECT bill_util_flag FROM circ_calbilldetails WHERE bill_trans_id = 'T1'")),
              QStringLiteral("1"));
    EXPECT_EQ(CancelCalendarReceipt(db(), scope, QStringLiteral("NOSUCH")), kNoSuchReceipt);

    // T1 is still marked as settled by the update above, so T2 is row 1 and T3 row 2. T3 has its
    // whole 250 back because the cancelled remit no longer counts.
    frmCalReceipt again;
    enter(again, QStringLiteral("100"));
    EXPECT_EQ(again.GrCal->textMatrix(2, 6), QStringLiteral("BILL2"));
    EXPECT_EQ(again.GrCal->textMatrix(2, 3), QStringLiteral("250.00"));
}

TEST_F(CalReceiptScreenTest, KeysWalkTheRemitBoxAndANewAmountEmptiesTheRemits)
{
    frmCalReceipt s;
    // The window has to be shown for the focus and visibility checks below to mean anything.
    s.show();
    enter(s, QStringLiteral("500"));
    testenv::pressKey(&s, s.TxAmount, Qt::Key_Return);
    ASSERT_EQ(s.remitRow(), 1);
    // 700 is above both the line's 600 and the receipt's 500, and the message about the balance is
    // the one that must come.
    s.TxAdj->setText(QStringLiteral("700"));
    testenv::pressKey(&s, s.TxAdj, Qt::Key_Return);
    EXPECT_EQ(testenv::prompter().last(), kRemitAboveBalance);
    EXPECT_EQ(s.remitRow(), 1);
    // A negative remit pasted in is not taken; one set by other means is refused.
    QApplication::clipboard()->setText(QStringLiteral("-50"));
    s.TxAdj->setText(QStringLiteral("0.00"));
    // The whole text is selected, so a paste that was let through would replace it with -50.
    s.TxAdj->selectAll();
    s.TxAdj->paste();
    EXPECT_EQ(s.TxAdj->text(), QStringLiteral("0.00"));
    s.TxAdj->setText(QStringLiteral("-50.00"));
    testenv::pressKey(&s, s.TxAdj, Qt::Key_Return);
    EXPECT_EQ(testenv::prompter().last(), kRemitBelowZero);
    EXPECT_EQ(s.remitRow(), 1);
    s.TxAdj->setText(QStringLiteral("200"));
    // The arrow keys take the typed remit as Enter does, here 200 on row 1, before they move the
    // box.
    testenv::pressKey(&s, s.TxAdj, Qt::Key_Down);
    EXPECT_EQ(s.remitRow(), 2);
    testenv::pressKey(&s, s.TxAdj, Qt::Key_Up);
    EXPECT_EQ(s.remitRow(), 1);
    testenv::pressKey(&s, s.TxAdj, Qt::Key_Up);  // above the first line: Save takes the focus
    // Row 0 means that the box stands on no line.
    EXPECT_EQ(s.remitRow(), 0);
    EXPECT_EQ(s.GrCal->textMatrix(1, 4), QStringLiteral("200.00"));
    EXPECT_EQ(s.TxOnAccount->text(), QStringLiteral("300.00"));
    // Changing the text is enough to empty the remits: the 200 goes, row 1 has its whole 600
    // remaining again and the new 400 is all on account.
    s.TxAmount->setText(QStringLiteral("400"));
    EXPECT_EQ(s.GrCal->textMatrix(1, 4), QString());
    EXPECT_EQ(s.GrCal->textMatrix(1, 5), QStringLiteral("600.00"));
    EXPECT_EQ(s.TxAdjustAmt->text(), QStringLiteral("0.00"));
    EXPECT_EQ(s.TxOnAccount->text(), QStringLiteral("400.00"));
    // Enter on the last line steps onto the free row below it; Enter there goes to Save.
    s.GrCal_Click(3, 4);
    ASSERT_EQ(s.remitRow(), 3);
    testenv::pressKey(&s, s.TxAdj, Qt::Key_Return);
    // Three lines are loaded, so row 4 has no line behind it. The box still opens there with 0.00,
    // and Enter must leave it without adding a remit.
    EXPECT_EQ(s.remitRow(), 4);
    EXPECT_TRUE(s.TxAdj->isVisible());
    EXPECT_EQ(s.TxAdj->text(), QStringLiteral("0.00"));
    testenv::pressKey(&s, s.TxAdj, Qt::Key_Return);
    EXPECT_EQ(s.remitRow(), 0);
    EXPECT_EQ(s.focusWidget(), s.CmNew);
    EXPECT_EQ(s.TxAdjustAmt->text(), QStringLiteral("0.00"));
    // The amount takes its keys through the decimal filter: digits, one point, two decimals.
    s.TxAmount->clear();
    s.TxAmount->setFocus();
    for (const QChar ch : QStringLiteral("12a.345-")) {
        // For digits and capital letters the Qt key code equals the character code, so the letter
        // is raised to upper case for the key while the event's text keeps it as typed.
        const int key = ch.isLetterOrNumber() ? int(ch.toUpper().unicode()) : ch == u'.' ? int(Qt::Key_Period) : int(Qt::Key_Minus);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(s.TxAmount, &press);
    }
    // From "12a.345-" the letter, the third decimal 5 and the minus are dropped.
    EXPECT_EQ(s.TxAmount->text(), QStringLiteral("12.34"));
    EXPECT_EQ(s.TxAmount->maxLength(), 12);
    s.TxAmount->setText(QStringLiteral("400"));
    // A click on the date does nothing; a change of agent empties the lines.
    s.GrCal_Click(1, 1);
    EXPECT_EQ(s.remitRow(), 0);
    // The lines belong to the agent who was on the form, so they must go as soon as the code
    // changes, or a remit could land on another agent's bill. The grid keeps its seven rows and
    // just empties them.
    s.TxAgentCode->setText(QStringLiteral("A00"));
    EXPECT_EQ(s.GrCal->textMatrix(1, 0), QString());
    EXPECT_EQ(s.GrCal->rows(), 7);
}

TEST_F(CalReceiptScreenTest, TheDayListShowsTheDaysReceiptsAndCancelsByTheReceiptsOwnNumber)
{
    auto* list = new frmCalReceiptList;
    // The same day as the default of enter(), so that the new receipt belongs to the day on show.
    list->DtReceipt->setDate(QDate(2026, 12, 5));
    frmCalReceipt s;
    s.setCalendarList(list);
    enter(s, QStringLiteral("600"));
    remit(s, 1, QStringLiteral("600"));
    s.CmNew_Click();
    ASSERT_FALSE(s.isEntryOpen());
    // Written in at once, the sales total counted with it and shown as a fill shows it.
    EXPECT_EQ(list->GrReceipt->textMatrix(1, 1), QStringLiteral("ZETCR00000001"));
    // Column 1 holds the number the user is shown and column 8 the receipt's own number. They are
    // equal here but differ for a user who sees second numbers.
    EXPECT_EQ(list->GrReceipt->textMatrix(1, 8), QStringLiteral("ZETCR00000001"));
    EXPECT_EQ(list->TxSales->text(), QStringLiteral("600.00"));

    // Other rows of the day: a second number, a flagged receipt, a cancelled one, another
    // scheme, an agent without a calendar line, another day.
    db().execRaw(QStringLiteral(
        "INSERT INTO circ_receipt (unit_code, rec_product_code, rec_date, rec_no, x_rec_no, rec_agent_code, "
        "rec_agent_serialno, rec_pay_type, rec_sales_security, rec_total, rec_remarks, rec_scheme_code, rec_use_flag, "
        "rec_cancel_flag) VALUES "
        "('ZET', 'CLNDR', '2026-12-05', 'ZETCR00000005', 'X5', 'A001', 'S1', 2, 1, 250, NULL, 'CMB00017', 1, 0), "
        "('ZET', 'CLNDR', '2026-12-05', 'ZETCR00000006', '', 'A001', 'S1', 1, 0, 100, 'chq', 'CMB00017', 0, 0), "
        "('ZET', 'CLNDR', '2026-12-05', 'ZETCR00000007', '', 'A001', 'S1', 0, 0, 999, NULL, 'CMB00017', 0, 1), "
        "('ZET', 'CLNDR', '2026-12-05', 'ZETCR00000008', '', 'A001', 'S1', 0, 0, 999, NULL, 'CMB00004', 0, 0), "
        "('ZET', 'CLNDR', '2026-12-05', 'ZETCR00000009', '', 'A002', 'S2', 0, 0, 999, NULL, 'CMB00017', 0, 0), "
        "('ZET', 'CLNDR', '2026-12-06', 'ZETCR00000010', '', 'A001', 'S1', 0, 0, 999, NULL, 'CMB00017', 0, 0)"));
    const auto listed = [&] {
        QStringList out;
        // The loop ends at an empty column 8 and not at an empty column 1, as a receipt without a
        // second number can have an empty first column.
        for (int r = 1; r < list->GrReceipt->rows() && !list->GrReceipt->textMatrix(r, 8).isEmpty(); ++r) {
            QStringList cells;
            for (int c = 1; c <= 8; ++c) cells << list->GrReceipt->textMatrix(r, c);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    };
    // The rows above went straight into the table, so the list has to be read again to meet them.
    list->Refresh();
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("ZETCR00000001|A001|Anil|Cash|600.00|Sales||ZETCR00000001"),
                                     QStringLiteral("ZETCR00000006|A001|Anil|Cheque|100.00|Sales|chq|ZETCR00000006")}));
    // 600 and 100 are the sales listed. The 250 of the flagged receipt is neither shown nor
    // counted, so the security total stays at 0.00.
    EXPECT_EQ(list->TxSales->text(), QStringLiteral("700.00"));
    EXPECT_EQ(list->TxSecurity->text(), QStringLiteral("0.00"));
    EXPECT_EQ(list->GrReceipt->rows(), 30);

    // A user who sees flagged receipts sees the second numbers; a receipt without one
    // shows an empty number and ends the list's searches.
    mdlSotrava::ctx().CurrentUserType = true;
    list->Refresh();
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("|A001|Anil|Cash|600.00|Sales||ZETCR00000001"),
                                     QStringLiteral("X5|A001|Anil|DD|250.00|Security||ZETCR00000005"),
                                     QStringLiteral("|A001|Anil|Cheque|100.00|Sales|chq|ZETCR00000006")}));
    EXPECT_EQ(list->TxSecurity->text(), QStringLiteral("250.00"));
    // Set back so that the next fill hides the flagged receipt again and ZETCR00000006 is row 2.
    mdlSotrava::ctx().CurrentUserType = false;

    // Delete: anyone but user 1 is refused; user 1 cancels the row's own receipt.
    list->Refresh();
    list->GrReceipt->setCurrentCell(2, 1);
    mdlSotrava::ctx().CurrentUserId = QStringLiteral("7");
    list->CmDelete_Click();
    EXPECT_EQ(testenv::prompter().last(), mdlSotrava::kNotPermitted);
    mdlSotrava::ctx().CurrentUserId = QStringLiteral("1");
    // The answer is queued before the click because the question is asked and answered within it.
    testenv::prompter().answers.push_back(plat::Answer::Yes);
    list->CmDelete_Click();
    // The question names the number from column 8, which is also the one that gets cancelled.
    EXPECT_EQ(testenv::prompter().shown.back().text,
              QStringLiteral("Are you sure you want to delete the selected receipt .. [ZETCR00000006]"));
    EXPECT_EQ(value(QStringLiteral("SELECT rec_cancel_flag FROM circ_receipt WHERE rec_no = 'ZETCR00000006'")),
              QStringLiteral("1"));
    // The cancelled receipt leaves the list and its total at once.
    EXPECT_EQ(list->GrReceipt->textMatrix(2, 1), QString());
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("ZETCR00000001|A001|Anil|Cash|600.00|Sales||ZETCR00000001")}));
    // 700 less the cancelled 100.
    EXPECT_EQ(list->TxSales->text(), QStringLiteral("600.00"));
    list->Refresh();
    // Reading the list again gives the same single receipt, so the row was cancelled in the table
    // and not just taken off the grid.
    EXPECT_EQ(listed().size(), 1);
    delete list;
}

TEST_F(CalReceiptScreenTest, PrintWritesTheShownReceiptOnTheStationeryAndFlagsIt)
{
    frmCalReceipt s;
    enter(s, QStringLiteral("1250"));
    s.ChSecurity->setChecked(true);
    s.TxRemarks->setText(QStringLiteral("deposit"));
    s.CmNew_Click();
    ASSERT_FALSE(s.isEntryOpen());
    s.TxRecCount->setText(QStringLiteral("1"));
    s.CmPrint_Click();
    // The words come from the same function that the program has for them, so this test fixes
    // their place and width on the paper but not their wording.
    const QString words = mdlSotrava::AmountInWords(dec("1250"));
    // The spaces fill fixed widths: "Anil, Kochi" has 11 characters and 29 spaces to make 40,
    // "deposit" has 7 and 73 to make 80, and the words are filled to 80 as well. The backslash
    // marks are part of the file's text and must match exactly.
    QStringList expected{
        QStringLiteral("\\R\\R\\R\\R\\R\\R\\R\\R"),
        sp(32) + QStringLiteral("0484-2222222") + sp(8) + sp(14) + QStringLiteral("0484-3333333") + sp(2),
        {}, {}, {},
        sp(67) + sp(9) + QStringLiteral("A001"),
        sp(5) + QStringLiteral("\\DZETCR00000001") + sp(2) + QStringLiteral("\\d") + sp(27) + QStringLiteral("SECURITY") +
            sp(8) + sp(2) + sp(3) + QStringLiteral("05-12-2026"),
        {},
        sp(20) + QStringLiteral("Anil, Kochi") + sp(29),
        {},
        words + sp(80 - int(words.size())),
        {},
        QStringLiteral("deposit") + sp(73),
        {},
        QStringLiteral("\\E") + sp(5) + QStringLiteral("1250.00\\e"),
    };
    while (expected.size() < 30) expected << QString();
    // The 15 lines above are filled with empty ones to 30. readPrintFile cuts the last line end
    // off before it splits, so the file's final CR LF does not add a line to the count.
    EXPECT_EQ(caltest::readPrintFile(QStringLiteral("rcpt.prn")), expected);
    EXPECT_EQ(value(QStringLiteral("SELECT rec_print_flag FROM circ_receipt")), QStringLiteral("1"));
    // The count typed on the form is kept in the settings, which SetUp had left empty.
    EXPECT_EQ(plat::Settings::Get(QStringLiteral("Receipt"), QStringLiteral("RecCount")), QStringLiteral("1"));
}

} // namespace
