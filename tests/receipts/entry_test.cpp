// The receipt entry screens through their handlers: a daily receipt taken for an agent
// with open debits (lock, allocation, save in one transaction), the refusals of a
// save, the lock between two workstations and after a lost connection, and the Vesper
// screen's own numbers.
#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTest>
#include <memory>
#include <thread>

#include "common/agent_lock.h"
#include "common/code_box.h"
#include "common/numbers.h"
#include "receipts/frmReceiptList.h"
#include "receipts/receipt_day.h"
#include "receipts/receipt_entry.h"
#include "receipts/receipt_record.h"
#include "tests/receipts/receipt_fixture.h"
#include "tests/support/commit_cutter.h"
#include "tests/support/lost_answer.h"
#include "tests/support/second_connection.h"
#include "tests/support/workstations.h"

namespace {

using rcpttest::ReceiptTest;
using namespace receipts;

class EntryTest : public ReceiptTest {
protected:
    plat::Db second() { return second_.db(); }
    static QDate receiptDay() { return NextReceiptDay(QStringLiteral("ZET"), QStringLiteral("DLY")); }
    static void pickAgent(ReceiptEntry& r, const char* code = "A001")
    {
        const bool first = QLatin1String(code) == QLatin1String("A001");
        r.Agent->take(agentRow(QString::fromLatin1(code), first ? QStringLiteral("Anil") : QStringLiteral("Babu"),
                               first ? QStringLiteral("S1") : QStringLiteral("S2"),
                               first ? QStringLiteral("Kochi") : QStringLiteral("Aluva")));
    }
    /// A daily receipt of `amount` for A001, entered and saved on `r`.
    void enter(ReceiptEntry& r, const QString& amount)
    {
        ASSERT_TRUE(r.SetForm(receiptDay()));
        pickAgent(r);
        r.TxAgentCode_Enter();
        r.TxAmount->setText(amount);
        r.CmNew_Click();
    }
    testenv::SecondConnection second_;
};

TEST_F(EntryTest, ADailyReceiptIsAllocatedAtEntryAndSavedWithItsAdjustmentsInOneGo)
{
    addBill(QStringLiteral("T1"), QStringLiteral("400"));
    addBill(QStringLiteral("T2"), QStringLiteral("400"));
    addJournal(QStringLiteral("J1"), QStringLiteral("300"), QStringLiteral("WKLY"));
    frmCirculationReceipt r;
    ASSERT_TRUE(r.SetForm(receiptDay()));
    EXPECT_EQ(r.LbReceipt->text(), QStringLiteral("ZETDCIR00001"));
    EXPECT_EQ(r.CmNew->text(), QStringLiteral("Save - F5"));
    pickAgent(r);
    r.TxAgentCode_Enter();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_lockmaster WHERE agent_code = 'A001' AND user_id = 1")), 1);
    ASSERT_EQ(r.lvDebit->count(), 3);
    r.TxAmount->setText(QStringLiteral("1,000"));
    EXPECT_EQ(r.lvDebit->cell(0, 5), QStringLiteral("400.00"));
    EXPECT_EQ(r.lvDebit->cell(1, 5), QStringLiteral("400.00"));
    EXPECT_EQ(r.lvDebit->cell(2, 5), QStringLiteral("200.00"));
    r.ChSecurity->setChecked(true);  // a deposit takes nothing
    EXPECT_EQ(r.lvDebit->cell(0, 5), QString());
    r.ChSecurity->setChecked(false);

    // Meanwhile another receipt (a post-dated cheque, say) settled T2: the save works
    // from the debits as they stand then, not from what the screen showed.
    db().execRaw(QStringLiteral("UPDATE circ_dlybilldetails SET bill_util_flag = 1 WHERE bill_trans_id = 'T2'"));
    r.CmNew_Click();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{});
    EXPECT_EQ(r.CmNew->text(), QStringLiteral("New - F2"));
    const auto rows = db().query(QStringLiteral("SELECT rec_no, rec_total, rec_util_flag, rec_use_flag, rec_chq_type, "
                                                "rec_bank_code, rec_product_code, rec_scheme_code, rec_agent_serialno, "
                                                "rec_date FROM circ_receipt"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].text(0), QStringLiteral("ZETDCIR00001"));
    EXPECT_EQ(rows[0].dec(1).format(2), QStringLiteral("1000.00"));
    EXPECT_EQ(rows[0].toInt(2), 0);  // 300 stays on account: T1 400 and J1 300 take 700
    EXPECT_EQ(rows[0].toInt(3), 0);
    EXPECT_EQ(rows[0].toInt(4), -1);  // cash: no cheque type
    EXPECT_EQ(rows[0].text(5), QString());
    EXPECT_EQ(rows[0].text(6), QStringLiteral("DLY"));
    EXPECT_EQ(rows[0].text(7), QStringLiteral("CMB00004"));
    EXPECT_EQ(rows[0].text(8), QStringLiteral("S1"));
    EXPECT_EQ(rows[0].date(9), receiptDay());
    EXPECT_EQ(flagOfBill(QStringLiteral("T1")), 1);
    EXPECT_EQ(flagOfJournal(QStringLiteral("J1")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_adjustbill WHERE adjust_id = 'T2'")), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = 'DCIR_ZET'")).toString(),
              QStringLiteral("ZETDCIR00002"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_lockmaster")), 0);  // released after the save
    EXPECT_EQ(r.receiptNo(), QStringLiteral("ZETDCIR00001"));
    EXPECT_TRUE(r.CmPrint->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{r.TxAgentCode, r.TxAmount, r.TxBankCode, r.TxBankName,
                                                       r.CbChequeType, r.TxChqNo, r.DtChq})
        EXPECT_FALSE(w->isEnabled()) << "the saved receipt is shown, not open for input: " << w->objectName().toStdString();
}

TEST_F(EntryTest, TheSaveRefusesInTheOrderOfItsChecksAndWritesNothing)
{
    struct Case {
        const char* name;
        std::function<void(ReceiptEntry&)> fill;
        QString message;
    };
    const std::vector<Case> cases = {
        {"a typed code without the picker", [](ReceiptEntry& r) { r.TxAgentCode->setText(QStringLiteral("A001")); },
         kNoAgent},
        {"an amount of zero", [](ReceiptEntry& r) { pickAgent(r); }, kZeroAmount},
        {"an amount with letters (the box empties as they are typed)",
         [](ReceiptEntry& r) { pickAgent(r), r.TxAmount->setText(QStringLiteral("12abc")); }, kZeroAmount},
        {"a negative amount", [](ReceiptEntry& r) { pickAgent(r), r.TxAmount->setText(QStringLiteral("-50")); },
         kBadAmount},
        {"a cheque without its type",
         [](ReceiptEntry& r) {
             pickAgent(r);
             r.TxAmount->setText(QStringLiteral("10"));
             r.CbPayType->setCurrentIndex(1);
         },
         kNoChequeTypeAtSave},
        {"a cheque without its number",
         [](ReceiptEntry& r) {
             pickAgent(r);
             r.TxAmount->setText(QStringLiteral("10"));
             r.CbPayType->setCurrentIndex(1);
             r.CbChequeType->setCurrentIndex(0);
         },
         kNoChequeNo},
        {"a date other than the receipt day",
         [](ReceiptEntry& r) {
             pickAgent(r);
             r.TxAgentCode_Enter();
             r.TxAmount->setText(QStringLiteral("10"));
             r.DtReceipt->setDate(r.DtReceipt->date().addDays(1));
         },
         kNotReceiptDay + plat::shortDate(receiptDay()) + QStringLiteral(".   ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testenv::prompter().clear();
        frmCirculationReceipt r;
        ASSERT_TRUE(r.SetForm(receiptDay()));
        c.fill(r);
        r.CmNew_Click();
        EXPECT_EQ(testenv::prompter().last().toStdString(), c.message.toStdString());
        EXPECT_TRUE(r.isEntryOpen());
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_receipt")), 0);
    }
}

TEST_F(EntryTest, NoReceiptIsSavedIntoADayClosedMeanwhile)
{
    addBill(QStringLiteral("T1"), QStringLiteral("400"));
    frmCirculationReceipt r;
    ASSERT_TRUE(r.SetForm(receiptDay()));
    pickAgent(r);
    r.TxAgentCode_Enter();
    r.TxAmount->setText(QStringLiteral("100"));
    closeDay(r.DtReceipt->date());  // another workstation finalised the day
    r.CmNew_Click();
    EXPECT_EQ(testenv::prompter().last(), kDayClosed);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_receipt")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_adjustbill")), 0);
    EXPECT_EQ(flagOfBill(QStringLiteral("T1")), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = 'DCIR_ZET'")).toString(),
              QStringLiteral("ZETDCIR00001"));
}

TEST_F(EntryTest, TheAgentLockKeepsASecondWorkstationOffTheAgentUntilTheFirstSaves)
{
    addBill(QStringLiteral("T1"), QStringLiteral("400"));
    frmCirculationReceipt a;
    frmCirculationReceipt b;
    b.useConnection(second());
    ASSERT_TRUE(a.SetForm(receiptDay()));
    pickAgent(a);
    a.TxAgentCode_Enter();

    mdlSotrava::ctx().CurrentUserId = QStringLiteral("2");
    ASSERT_TRUE(b.SetForm(receiptDay()));
    pickAgent(b);
    b.TxAgentCode_Enter();
    EXPECT_EQ(b.windowTitle(), mdlSotrava::kAgentInUseCaption);
    EXPECT_FALSE(b.isEntryOpen());  // refused: the entry is cancelled
    EXPECT_EQ(b.lvDebit->count(), 0);

    mdlSotrava::ctx().CurrentUserId = QStringLiteral("1");
    a.TxAmount->setText(QStringLiteral("400"));
    a.CmNew_Click();
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_receipt")), 1);

    // Freed by the save: the second workstation takes the agent, and finds T1 settled.
    mdlSotrava::ctx().CurrentUserId = QStringLiteral("2");
    ASSERT_TRUE(b.SetForm(receiptDay()));
    pickAgent(b);
    b.TxAgentCode_Enter();
    EXPECT_EQ(b.windowTitle(), QStringLiteral("Receipts"));
    EXPECT_EQ(b.lvDebit->count(), 0);
}

TEST_F(EntryTest, ALockReleasedUnderAnOpenEntryRefusesItsSave)
{
    frmCirculationReceipt r;
    ASSERT_TRUE(r.SetForm(receiptDay()));
    pickAgent(r);
    r.TxAgentCode_Enter();
    r.TxAmount->setText(QStringLiteral("100"));
    db().execRaw(QStringLiteral("DELETE FROM circ_lockmaster"));  // released by another screen of the user
    r.CmNew_Click();
    EXPECT_EQ(testenv::prompter().last(), r.description().msgLockLost);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_receipt")), 0);
}

// The server's session of this workstation ends between Enter and Save (killed from
// another connection, as a server restart ends it): the agent went with it. The save
// takes the agent again when it is free; when another workstation took it meanwhile,
// the save is refused in words that say so, and goes through once that one lets go.
TEST_F(EntryTest, AnEntryWhoseConnectionWasLostTakesItsAgentAgainUnlessAnotherWorkstationHasIt)
{
    addBill(QStringLiteral("T1"), QStringLiteral("400"));
    const mdlSotrava::LockHolder other{QStringLiteral("ZET"), QStringLiteral("2")};
    for (const bool takenMeanwhile : {false, true}) {
        SCOPED_TRACE(takenMeanwhile ? "another workstation took the agent" : "the agent is free");
        testenv::fixtureDb().execRaw(QStringLiteral("DELETE FROM circ_receipt"));
        db().execRaw(QStringLiteral("DELETE FROM circ_adjustbill"));
        db().execRaw(QStringLiteral("UPDATE circ_dlybilldetails SET bill_util_flag = 0"));
        frmCirculationReceipt r;
        ASSERT_TRUE(r.SetForm(receiptDay()));
        pickAgent(r);
        r.TxAgentCode_Enter();
        r.TxAmount->setText(QStringLiteral("400"));
        const qint64 session = db().session();
        ASSERT_TRUE(testenv::killConnection(second(), db().scalar(QStringLiteral("SELECT CONNECTION_ID()")).toString()));
        if (takenMeanwhile) { ASSERT_TRUE(mdlSotrava::LockAgent(QStringLiteral("A001"), second(), other)); }

        testenv::prompter().clear();
        r.CmNew_Click();
        EXPECT_NE(db().session(), session) << "the connection was made again";
        if (takenMeanwhile) {
            EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{r.description().msgLockTakenElsewhere});
            EXPECT_TRUE(r.isEntryOpen());
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_receipt")), 0);
            EXPECT_TRUE(mdlSotrava::HoldsAgentLock(QStringLiteral("A001"), second(), other)) << "the other keeps it";
            // Once the other workstation lets the agent go, Save goes through.
            mdlSotrava::ReleaseAgentLocks(second(), other);
            testenv::prompter().clear();
            r.CmNew_Click();
        }
        EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{});
        EXPECT_FALSE(r.isEntryOpen());
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_receipt WHERE rec_total = 400 AND rec_util_flag = 1")),
                  1);
        EXPECT_EQ(flagOfBill(QStringLiteral("T1")), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_lockmaster")), 0) << "released after the save";
    }
}

// The answer to a save's commit is lost (the server stopped, or the network was cut, at
// that moment). The entry asks the server by the save's key instead of saving again,
// once the lost session can no longer commit: a receipt the server kept (also one whose
// COMMIT reached the server a moment after the cut) is told with its number and the
// entry ends as after a save; one it did not keep is told as unsaved, and the next Save
// stores it; while the server cannot be asked, the next Save only asks. A session the
// server holds with its transaction open is ended by the asking connection. One receipt,
// one allocation, whatever happened.
TEST_F(EntryTest, ASaveWhoseAnswerWasLostIsStoredOnceWhateverTheServerKept)
{
    addBill(QStringLiteral("T1"), QStringLiteral("400"));
    std::vector<testenv::LostAnswer> cases = testenv::kLostAnswers;
    cases.push_back(testenv::kHeldBack);
    for (const testenv::LostAnswer& how : cases) {
        SCOPED_TRACE(how.name);
        testenv::fixtureDb().execRaw(QStringLiteral("DELETE FROM circ_receipt"));
        db().execRaw(QStringLiteral("DELETE FROM circ_adjustbill"));
        db().execRaw(QStringLiteral("UPDATE circ_dlybilldetails SET bill_util_flag = 0"));
        db().execRaw(QStringLiteral("UPDATE numbersetup SET no_value = 'ZETDCIR00001' WHERE no_id = 'DCIR_ZET'"));
        testenv::CommitCutter cutter;
        testenv::SharedConnectionThrough through(cutter);
        frmCirculationReceipt r;
        ASSERT_TRUE(r.SetForm(receiptDay()));
        pickAgent(r);
        r.TxAgentCode_Enter();
        r.TxAmount->setText(QStringLiteral("25"));
        testenv::saveLosingTheAnswer(r, cutter, how, QStringLiteral("ZETDCIR00001"), [this] {
            return count(QStringLiteral("SELECT COUNT(*) FROM circ_receipt WHERE rec_total = 25"));
        });
        EXPECT_EQ(r.LbReceipt->text(), QStringLiteral("ZETDCIR00001"));
        EXPECT_EQ(r.CmNew->text(), QStringLiteral("New - F2"));
        EXPECT_TRUE(r.CmPrint->isEnabled());
        EXPECT_FALSE(r.TxAmount->isEnabled());
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_adjustbill")), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT CAST(SUM(adjust_amount) AS SIGNED) FROM circ_adjustbill")), 25);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_lockmaster")), 0) << "released as after a save";
    }
}

// While the server cannot be asked whether it kept the receipt, the entry takes no
// changes: the clerk's 30 typed over the 25 being saved is refused, and the receipt the
// server kept is told over the figures it stored. Cancel does not drop the entry unasked.
TEST_F(EntryTest, WhileTheServerCannotBeAskedTheEntryTakesNoChanges)
{
    addBill(QStringLiteral("T1"), QStringLiteral("400"));
    testenv::CommitCutter cutter;
    testenv::SharedConnectionThrough through(cutter);
    QPointer<frmCirculationReceipt> r = new frmCirculationReceipt;
    r->show();
    ASSERT_TRUE(r->SetForm(receiptDay()));
    pickAgent(*r);
    r->TxAgentCode_Enter();
    r->TxAmount->setText(QStringLiteral("25"));
    cutter.arm(testenv::CommitCutter::AfterTheServerAnswers);
    cutter.refuseConnections(true);
    r->CmNew_Click();
    ASSERT_TRUE(testenv::prompter().last().startsWith(testenv::notAskedWords()));
    cutter.refuseConnections(false);

    r->TxAmount->setFocus();
    QTest::keyClick(r->TxAmount, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(r->TxAmount, QStringLiteral("30"));
    EXPECT_EQ(r->TxAmount->text(), QStringLiteral("25"));
    EXPECT_FALSE(r->CmCancel->isEnabled());
    testenv::prompter().clear();
    r->Form_KeyDown(Qt::Key_F8);
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{common::kMsgSaveUnanswered});
    EXPECT_TRUE(r->isEntryOpen());

    testenv::prompter().clear();
    r->CmNew_Click();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{common::kMsgSaveKept.arg("ZETDCIR00001")});
    EXPECT_FALSE(r->isEntryOpen());
    EXPECT_EQ(r->TxAmount->text(), QStringLiteral("25.00"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_receipt")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_receipt WHERE rec_total = 25")), 1);
    delete r;
}

// Two workstations taking turns on one agent for a while: every receipt has a number
// of its own, and no line is settled twice (its adjustments never exceed it).
TEST_F(EntryTest, TwoWorkstationsTakingReceiptsForOneAgentNeverSettleALineTwice)
{
    for (int i = 1; i <= 12; ++i) addBill(QStringLiteral("T%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("150"));
    frmCirculationReceipt a;
    frmCirculationReceipt b;
    b.useConnection(second());
    for (int turn = 0; turn < 10; ++turn) {
        const bool first = turn % 2 == 0;
        mdlSotrava::ctx().CurrentUserId = first ? QStringLiteral("1") : QStringLiteral("2");
        enter(first ? a : b, QStringLiteral("100"));
    }
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT rec_no) FROM circ_receipt")), 10);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM (SELECT adjust_id, SUM(adjust_amount) s FROM circ_adjustbill "
                                   "WHERE adjust_cancel_flag = 0 GROUP BY adjust_id) x WHERE x.s > 150")),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT CAST(SUM(adjust_amount) AS SIGNED) FROM circ_adjustbill")), 1000);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_dlybilldetails WHERE bill_util_flag = 1")), 6);
}

// The saving steps themselves on two connections at the same moment (threads): the
// numbers and the debits are taken under lock, so the numbers differ and the
// allocations add up.
TEST_F(EntryTest, TwoSavesAtTheSameMomentTakeDistinctNumbersAndDistinctMoney)
{
    for (int i = 1; i <= 8; ++i) addBill(QStringLiteral("T%1").arg(i), QStringLiteral("100"));
    const MoneyScope scope = MoneyScope::current();
    const auto worker = [scope](int receipts, QStringList* numbers) {
        plat::ConnectionParams p = testenv::serverParams();
        p.database = testenv::databaseName();
        plat::OwnConnection own(p);
        for (int i = 0; i < receipts; ++i) {
            plat::Transaction t(own.db());
            const QString no = mdlSotrava::TakeNextNumber(own.db(), QStringLiteral("DCIR_ZET"));
            OpenDebits d = LoadOpenDebits(own.db(), scope, QStringLiteral("A001"), true);
            AllocateReceipt(d, rcpttest::dec("150"), false);
            own.db().exec(QStringLiteral("INSERT INTO circ_receipt (unit_code, rec_no, rec_total) VALUES ('ZET', ?, 150)"),
                          {no});
            WriteAdjustments(own.db(), scope, d, QStringLiteral("A001"), no);
            t.commit();
            numbers->append(no);
        }
    };
    QStringList n1, n2;
    std::thread t1(worker, 2, &n1);
    std::thread t2(worker, 2, &n2);
    t1.join();
    t2.join();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT rec_no) FROM circ_receipt")), 4);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM (SELECT adjust_id, SUM(adjust_amount) s FROM circ_adjustbill "
                                   "GROUP BY adjust_id) x WHERE x.s > 100")),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT CAST(SUM(adjust_amount) AS SIGNED) FROM circ_adjustbill")), 600);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT adjust_no) FROM circ_adjustbill")),
              count(QStringLiteral("SELECT COUNT(*) FROM circ_adjustbill")));
}

TEST_F(EntryTest, TheVesperScreenNumbersFromItsProductsSeriesAndTakesNoLock)
{
    mdlSotrava::ctx().CurrentProductCode = QStringLiteral("VSP");
    addAgent(QStringLiteral("ZET"), QStringLiteral("S4"), QStringLiteral("V001"), QStringLiteral("Vimal"),
             QStringLiteral("Kochi"), QStringLiteral("VSP"));
    frmCircReceipt r;
    ASSERT_TRUE(r.SetForm(NextReceiptDay(QStringLiteral("ZET"), QStringLiteral("VSP"))));
    EXPECT_EQ(r.LbReceipt->text(), QStringLiteral("ZETVCIR00001"));
    r.Agent->take(agentRow(QStringLiteral("V001"), QStringLiteral("Vimal"), QStringLiteral("S4"), QStringLiteral("Kochi")));
    r.TxAgentCode_Enter();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_lockmaster")), 0);
    r.CbPayType->setCurrentIndex(2);  // a demand draft asks for no cheque details
    r.TxAmount->setText(QStringLiteral("250"));
    r.CmNew_Click();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{});
    const auto rows = db().query(QStringLiteral("SELECT rec_no, rec_pay_type, rec_util_flag FROM circ_receipt"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].text(0), QStringLiteral("ZETVCIR00001"));
    EXPECT_EQ(rows[0].toInt(1), 2);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = 'VCIR_ZET'")).toString(),
              QStringLiteral("ZETVCIR00002"));
    // On the daily the Vesper screen neither starts nor saves a receipt.
    mdlSotrava::ctx().CurrentProductCode = QStringLiteral("DLY");
    r.CmNew_Click();
    EXPECT_FALSE(r.isEntryOpen());
}

TEST_F(EntryTest, EditIsRefusedAndAnOpenEntryIsNeverSavedByTheListsNew)
{
    frmCirculationReceipt r;
    r.CmEdit_Click();
    EXPECT_EQ(testenv::prompter().last(), kNoEdit);
    ASSERT_TRUE(r.SetForm(receiptDay()));
    pickAgent(r);
    r.TxAmount->setText(QStringLiteral("100"));
    EXPECT_FALSE(r.SetForm(receiptDay()));
    EXPECT_EQ(testenv::prompter().last(), kEntryOpen);
    EXPECT_TRUE(r.isEntryOpen());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_receipt")), 0);
}

} // namespace

namespace {

// Pictures of the two receipt screens in the middle of an entry, for the README. Runs
// only when SOTRAVA_SCREENSHOT_DIR names a folder (on a real display, such as xvfb-run).
TEST_F(EntryTest, Picture)
{
    const QString dir = qEnvironmentVariable("SOTRAVA_SCREENSHOT_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "SOTRAVA_SCREENSHOT_DIR not set";
    QDir().mkpath(dir);
    addBill(QStringLiteral("BTR0001"), QStringLiteral("400"));
    addBill(QStringLiteral("BTR0002"), QStringLiteral("650"));
    addJournal(QStringLiteral("JE0001"), QStringLiteral("300"), QStringLiteral("WKLY"));
    frmCirculationReceipt daily;
    daily.show();
    ASSERT_TRUE(daily.SetForm(receiptDay()));
    pickAgent(daily);
    daily.TxAgentCode_Enter();
    daily.TxRemarks->setText(QStringLiteral("November bill"));
    daily.TxAmount->setText(QStringLiteral("1,200"));
    QApplication::processEvents();
    EXPECT_TRUE(daily.grab().save(dir + QStringLiteral("/receipt-daily.png")));
    daily.CmNew_Click();

    mdlSotrava::ctx().CurrentProductCode = QStringLiteral("VSP");
    frmCircReceipt vesper;
    vesper.show();
    ASSERT_TRUE(vesper.SetForm(NextReceiptDay(QStringLiteral("ZET"), QStringLiteral("VSP"))));
    vesper.Agent->take(agentRow(QStringLiteral("V001"), QStringLiteral("Vimal"), QStringLiteral("S4"), QStringLiteral("Kochi")));
    vesper.CbPayType->setCurrentIndex(1);
    vesper.Bank->take(PickedRow{{QStringLiteral("B01"), QStringLiteral("State Bank"), QStringLiteral("Kochi")}});
    vesper.CbChequeType->setCurrentIndex(0);
    vesper.TxChqNo->setText(QStringLiteral("482913"));
    vesper.TxAmount->setText(QStringLiteral("2500.00"));
    QApplication::processEvents();
    EXPECT_TRUE(vesper.grab().save(dir + QStringLiteral("/receipt-vesper.png")));
}

} // namespace
