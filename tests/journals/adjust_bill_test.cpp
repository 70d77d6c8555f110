// Bill adjustment: the lists of an agent and their rules, a debit settled in part and
// in full from either side, the cut remit, the refused negative balance, the agent
// lock, and Apply reading the open amounts again under that lock.
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QMouseEvent>
#include <QTimer>
#include <memory>

#include "common/agent_lock.h"
#include "common/code_box.h"
#include "common/frmListView.h"
#include "journals/bill_matching.h"
#include "journals/frmAdjustBill.h"
#include "tests/journals/journal_fixture.h"
#include "tests/support/lost_answer.h"

namespace {

using jrnltest::JournalTest;
using namespace journals;

class AdjustBillTest : public JournalTest {
protected:
    /// The agent in the code box and Enter pressed on it, as the user does.
    static void load(frmAdjustBill& a, const QString& code = QStringLiteral("A001"))
    {
        a.TxAgentCode->setText(code);
        testenv::pressKey(&a, a.TxAgentCode, Qt::Key_Return);
    }
    /// Runs `action`; the agent picker it opens is answered with Esc (its first row).
    template <class F>
    static void escapingPicker(F&& action)
    {
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [] {
            auto* f = qobject_cast<frmListView*>(QApplication::activeModalWidget());
            if (f && f->isVisible()) f->Form_Escape();
        });
        watch.start();
        action();
    }
    static void apply(frmAdjustBill& a)
    {
        escapingPicker([&a] { a.cmdApply_Click(); });
    }
    /// A left click on an item as the user makes it (press and release).
    static void clickItem(plat::ItemList* list, int item)
    {
        QWidget* port = list->viewport();
        const QPointF at = list->visualItemRect(list->topLevelItem(item)).center();
        const QPointF global = port->mapToGlobal(at);
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(t, at, global, Qt::LeftButton, t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
            QApplication::sendEvent(port, &e);
        }
    }
    static QStringList ids(const plat::ItemList* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->cell(i, 0) + list->cell(i, 1);
        return out;
    }
    /// A tick by the user, answering the remit box with `answers`.
    static void tick(frmAdjustBill& a, plat::ItemList* list, int item, std::initializer_list<const char*> answers)
    {
        for (const char* answer : answers)
            testenv::prompter().inputs.push_back(answer ? std::optional<QString>(QString::fromLatin1(answer))
                                                        : std::optional<QString>());
        list->setChecked(item, true);
        a.List_ItemCheck(list, item, true);
    }
    QStringList adjustments() const
    {
        QStringList out;
        for (const auto& r : db().query(QStringLiteral(
                 "SELECT adjust_no, adjust_entry_type, adjust_entry_id, adjust_type, adjust_id, adjust_amount "
                 "FROM circ_adjustbill ORDER BY adjust_no")))
            out << QStringLiteral("%1 %2%3 %4%5 %6").arg(r.text(0), r.text(1), r.text(2), r.text(3), r.text(4),
                                                          r.dec(5).format(2));
        return out;
    }
    int flagOfReceipt(const QString& no) const
    {
        return db().scalar(QStringLiteral("SELECT rec_util_flag FROM circ_receipt WHERE rec_no = ?"), {no}).toInt();
    }
};

TEST_F(AdjustBillTest, TheListsHoldTheAgentsOpenItemsByTheirOwnRules)
{
    addBill(QStringLiteral("T1"), QStringLiteral("400"));
    addBill(QStringLiteral("T2"), QStringLiteral("300"), QStringLiteral("PNGM"));  // a product without priority
    addBill(QStringLiteral("T3"), QStringLiteral("100"));
    db().execRaw(QStringLiteral("UPDATE circ_dlybilldetails SET bill_util_flag = 1 WHERE bill_trans_id = 'T3'"));
    addJournal(QStringLiteral("J1"), QStringLiteral("50"));
    addJournal(QStringLiteral("J2"), QStringLiteral("60"), QStringLiteral("VSP"));
    addJournal(QStringLiteral("J3"), QStringLiteral("70"), QStringLiteral("DLY"), QStringLiteral("JE00020"),
               QDate(2026, 11, 15), 1);
    addReceipt(QStringLiteral("R1"), QStringLiteral("250"));
    addReceipt(QStringLiteral("R2"), QStringLiteral("90"), QStringLiteral("A001"), QStringLiteral("DLY"), 1);  // security
    addReceipt(QStringLiteral("R3"), QStringLiteral("80"), QStringLiteral("A001"), QStringLiteral("VSP"));
    addReceipt(QStringLiteral("R4"), QStringLiteral("70"), QStringLiteral("A001"), QStringLiteral("DLY"), 0, 2, 1);  // hidden
    addCreditJournal(QStringLiteral("C1"), QStringLiteral("30"));
    // R1 is partly used already by an earlier adjustment.
    db().execRaw(QStringLiteral("INSERT INTO circ_adjustbill VALUES ('ZET', 'X1', 'R', 'R1', 'B', 'T9', 100, 1, "
                                "'2026-12-01', '10:00:00', 0)"));

    frmAdjustBill a;
    load(a);
    EXPECT_EQ(ids(a.lvDebit), (QStringList{QStringLiteral("BT1"), QStringLiteral("BT2"), QStringLiteral("DJ1")}));
    EXPECT_EQ(ids(a.lvCredit), (QStringList{QStringLiteral("RR1"), QStringLiteral("CC1")}));
    EXPECT_EQ(a.lvDebit->cell(1, 3), QStringLiteral("PNGM - BILL-T2"));
    EXPECT_EQ(a.lvDebit->cell(2, 3), QStringLiteral("Misc Debit"));
    EXPECT_EQ(a.lvCredit->cell(0, 3), QStringLiteral("Cash"));
    EXPECT_EQ(a.lvCredit->cell(0, 4), QStringLiteral("150.00"));
    EXPECT_EQ(a.lvDebit->heading(5), QStringLiteral("Balance"));
    EXPECT_EQ(a.lvCredit->heading(5), QStringLiteral("Remit"));
    EXPECT_EQ(a.lvDebit->cell(0, 5), QStringLiteral("400.00"));  // the chosen debit's balance
    EXPECT_TRUE(a.lvCredit->isCheckable());
    EXPECT_FALSE(a.lvDebit->isCheckable());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_lockmaster WHERE agent_code = 'A001'")), 1);

    // A user whose user type is set sees the hidden receipt too; it says "Cheque".
    mdlSotrava::ctx().CurrentUserType = true;
    escapingPicker([&a] { a.TxAgentCode_F1(); });  // releases the lock; the picker gives A001 back
    load(a);
    EXPECT_EQ(ids(a.lvCredit), (QStringList{QStringLiteral("RR1"), QStringLiteral("RR4"), QStringLiteral("CC1")}));
    EXPECT_EQ(a.lvCredit->cell(1, 3), QStringLiteral("Cheque"));
}

TEST_F(AdjustBillTest, ADebitIsSettledInPartThenInFullAndTheCreditsFlaggedAsTheyAreUsed)
{
    addBill(QStringLiteral("T1"), QStringLiteral("1400"));
    addReceipt(QStringLiteral("R1"), QStringLiteral("250"));
    addCreditJournal(QStringLiteral("C1"), QStringLiteral("2000"));
    frmAdjustBill a;
    load(a);
    // R1: an answer of nothing, of zero and of text is asked again; 300 is cut to 250.
    tick(a, a.lvCredit, 0, {nullptr, "0", "abc", "300"});
    EXPECT_EQ(a.lvCredit->cell(0, 5), QStringLiteral("250.00"));
    EXPECT_EQ(a.lvDebit->cell(0, 5), QStringLiteral("1,150.00"));
    // C1: "1,000" is a thousand.
    tick(a, a.lvCredit, 1, {"1,000"});
    EXPECT_EQ(a.lvDebit->cell(0, 5), QStringLiteral("150.00"));
    apply(a);
    EXPECT_EQ(adjustments(), (QStringList{QStringLiteral("ZETADJ00001 BT1 RR1 250.00"),
                                          QStringLiteral("ZETADJ00002 BT1 CC1 1000.00")}));
    EXPECT_EQ(flagOfReceipt(QStringLiteral("R1")), 1);     // all of it used
    EXPECT_EQ(flagOfJournal(QStringLiteral("C1")), 0);     // 1000 of 2000 left
    EXPECT_EQ(flagOfBill(QStringLiteral("T1")), 0);        // 150 still open
    EXPECT_EQ(series(QStringLiteral("ADJUST_ZET")), QStringLiteral("ZETADJ00003"));
    EXPECT_EQ(a.lvDebit->count(), 0);                      // back to the picker
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_lockmaster")), 0);

    // The rest from the credit's side: C1 chosen, T1 ticked for what is left.
    load(a);
    EXPECT_EQ(a.lvDebit->cell(0, 4), QStringLiteral("150.00"));
    EXPECT_EQ(a.lvCredit->cell(0, 4), QStringLiteral("1,000.00"));
    a.optCredit->setChecked(true);
    EXPECT_EQ(a.lvCredit->heading(5), QStringLiteral("Balance"));
    EXPECT_EQ(a.lvCredit->cell(0, 5), QStringLiteral("1,000.00"));
    tick(a, a.lvDebit, 0, {"150"});
    EXPECT_EQ(a.lvCredit->cell(0, 5), QStringLiteral("850.00"));
    apply(a);
    EXPECT_EQ(adjustments().last(), QStringLiteral("ZETADJ00003 CC1 BT1 150.00"));
    EXPECT_EQ(flagOfBill(QStringLiteral("T1")), 1);
    EXPECT_EQ(flagOfJournal(QStringLiteral("C1")), 0);

    // Cancelling the receipt later gives its part back to the bill.
    db().execRaw(QStringLiteral("UPDATE circ_receipt SET rec_cancel_flag = 1 WHERE rec_no = 'R1'"));
    {
        plat::Transaction t(db());
        receipts::UndoCreditAdjustments(db(), QStringLiteral("ZET"), QStringLiteral("R1"));
        t.commit();
    }
    EXPECT_EQ(flagOfBill(QStringLiteral("T1")), 0);
    load(a);
    EXPECT_EQ(a.lvDebit->cell(0, 4), QStringLiteral("250.00"));
}

TEST_F(AdjustBillTest, TheChosenItemIsFlaggedWhenItsBalanceComesToZero)
{
    addJournal(QStringLiteral("J1"), QStringLiteral("100"));
    addReceipt(QStringLiteral("R1"), QStringLiteral("60"));
    addReceipt(QStringLiteral("R2"), QStringLiteral("40"));
    addReceipt(QStringLiteral("R3"), QStringLiteral("500"));
    frmAdjustBill a;
    load(a);
    tick(a, a.lvCredit, 0, {"60"});
    tick(a, a.lvCredit, 1, {"40"});
    tick(a, a.lvCredit, 2, {"5"});
    EXPECT_EQ(a.lvDebit->cell(0, 5), QStringLiteral("-5.00"));
    a.cmdApply_Click();
    EXPECT_EQ(testenv::prompter().last(), QStringLiteral("Remit amount cannot be higher than 100.00"));
    EXPECT_EQ(testenv::prompter().shown.back().title, QStringLiteral("Adjust Bill"));
    EXPECT_TRUE(adjustments().isEmpty());
    // Unticking gives the remit back; then the journal is paid exactly.
    a.lvCredit->setChecked(2, false);
    a.List_ItemCheck(a.lvCredit, 2, false);
    EXPECT_EQ(a.lvDebit->cell(0, 5), QStringLiteral("0.00"));
    apply(a);
    EXPECT_EQ(adjustments(), (QStringList{QStringLiteral("ZETADJ00001 DJ1 RR1 60.00"),
                                          QStringLiteral("ZETADJ00002 DJ1 RR2 40.00")}));
    EXPECT_EQ(flagOfJournal(QStringLiteral("J1")), 1);
    EXPECT_EQ(flagOfReceipt(QStringLiteral("R1")), 1);
    EXPECT_EQ(flagOfReceipt(QStringLiteral("R3")), 0);
}

TEST_F(AdjustBillTest, AnItemWithNothingLeftTakesAZeroRemitAndIsFlagged)
{
    // T1 is used up by a live adjustment but was never flagged.
    addBill(QStringLiteral("T1"), QStringLiteral("100"));
    db().execRaw(QStringLiteral("INSERT INTO circ_adjustbill VALUES ('ZET', 'X1', 'R', 'R9', 'B', 'T1', 100, 1, "
                                "'2026-12-01', '10:00:00', 0)"));
    addReceipt(QStringLiteral("R1"), QStringLiteral("50"));
    frmAdjustBill a;
    load(a);
    EXPECT_EQ(a.lvDebit->cell(0, 4), QStringLiteral("0.00"));
    a.optCredit->setChecked(true);
    tick(a, a.lvDebit, 0, {"30"});
    EXPECT_EQ(a.lvDebit->cell(0, 5), QStringLiteral("0.00"));
    EXPECT_EQ(a.lvCredit->cell(0, 5), QStringLiteral("50.00"));
    apply(a);
    EXPECT_EQ(adjustments().last(), QStringLiteral("ZETADJ00001 RR1 BT1 0.00"));
    EXPECT_EQ(flagOfBill(QStringLiteral("T1")), 1);
    EXPECT_EQ(flagOfReceipt(QStringLiteral("R1")), 0);
}

TEST_F(AdjustBillTest, ChoosingAnotherItemOrModeDiscardsTheTicks)
{
    addBill(QStringLiteral("T1"), QStringLiteral("100"));
    addBill(QStringLiteral("T2"), QStringLiteral("200"));
    addReceipt(QStringLiteral("R1"), QStringLiteral("60"));
    frmAdjustBill a;
    load(a);
    tick(a, a.lvCredit, 0, {"60"});
    a.lvDebit->setSelected(1);  // a click on T2
    EXPECT_EQ(a.matching().chosen(), 1);
    EXPECT_FALSE(a.lvCredit->isChecked(0));
    EXPECT_EQ(a.lvCredit->cell(0, 5), QString());
    EXPECT_EQ(a.lvDebit->cell(1, 5), QStringLiteral("200.00"));
    EXPECT_EQ(a.lvDebit->cell(0, 5), QString());
    // A click on the item already chosen starts it afresh as well.
    tick(a, a.lvCredit, 0, {"30"});
    EXPECT_EQ(a.lvDebit->cell(1, 5), QStringLiteral("170.00"));
    a.show();
    clickItem(a.lvDebit, 1);
    EXPECT_EQ(a.matching().chosen(), 1);
    EXPECT_FALSE(a.lvCredit->isChecked(0));
    EXPECT_EQ(a.lvCredit->cell(0, 5), QString());
    EXPECT_EQ(a.lvDebit->cell(1, 5), QStringLiteral("200.00"));
    tick(a, a.lvCredit, 0, {"10"});
    a.optCredit->setChecked(true);
    a.optDebit->setChecked(true);
    EXPECT_FALSE(a.lvCredit->isChecked(0));
    EXPECT_EQ(a.lvDebit->cell(0, 5), QStringLiteral("100.00"));
}

TEST_F(AdjustBillTest, TheAgentLockRefusesASecondLoadAndApplyRereadsUnderIt)
{
    addBill(QStringLiteral("T1"), QStringLiteral("400"));
    addReceipt(QStringLiteral("R1"), QStringLiteral("250"));
    frmAdjustBill a;
    load(a);
    // The user's own lock counts: a second Enter is refused and changes nothing.
    load(a);
    EXPECT_EQ(testenv::prompter().last(), mdlSotrava::kAgentInUseMessage);
    EXPECT_EQ(testenv::prompter().shown.back().title, mdlSotrava::kAgentInUseTitle);
    EXPECT_EQ(a.lvDebit->count(), 1);

    tick(a, a.lvCredit, 0, {"250"});
    // Meanwhile the bill was partly settled elsewhere (a cheque allocated before the
    // lock was taken): Apply reads the amounts again and writes nothing.
    db().execRaw(QStringLiteral("INSERT INTO circ_adjustbill VALUES ('ZET', 'X1', 'R', 'P9', 'B', 'T1', 300, 1, "
                                "'2026-12-01', '10:00:00', 0)"));
    a.cmdApply_Click();
    EXPECT_EQ(testenv::prompter().last(), kItemsChanged);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_adjustbill")), 1);
    EXPECT_EQ(flagOfReceipt(QStringLiteral("R1")), 0);

    // A lock released under the screen (the user's other screen took another agent)
    // refuses Apply as well.
    db().execRaw(QStringLiteral("DELETE FROM circ_adjustbill"));
    mdlSotrava::ReleaseAgentLocks(db());
    a.cmdApply_Click();
    EXPECT_EQ(testenv::prompter().last(), kItemsChanged);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_adjustbill")), 0);
}

// Apply whose answer was lost asks the server by its save key, as the entries do: kept,
// it says so and goes on as after an Apply; not kept, it says nothing was adjusted, and
// the next Apply adjusts (the agent taken again for the connection made again), never
// told that the open amounts changed meanwhile. While the server cannot be asked, the
// screen takes no changes and Apply only asks.
TEST_F(AdjustBillTest, AnApplyWhoseAnswerWasLostIsAskedAboutByItsKey)
{
    addBill(QStringLiteral("T1"), QStringLiteral("400"));
    addReceipt(QStringLiteral("R1"), QStringLiteral("250"));
    std::vector<testenv::LostAnswer> cases = testenv::kLostAnswers;
    cases.push_back(testenv::kHeldBack);
    for (const testenv::LostAnswer& how : cases) {
        SCOPED_TRACE(how.name);
        db().execRaw(QStringLiteral("DELETE FROM circ_adjustbill"));
        db().execRaw(QStringLiteral("DELETE FROM circ_lockmaster"));
        db().execRaw(QStringLiteral("UPDATE numbersetup SET no_value = 'ZETADJ00001' WHERE no_id = 'ADJUST_ZET'"));
        db().execRaw(QStringLiteral("UPDATE circ_receipt SET rec_util_flag = 0"));
        testenv::CommitCutter cutter;
        testenv::SharedConnectionThrough through(cutter);
        frmAdjustBill a;
        load(a);
        tick(a, a.lvCredit, 0, {"250"});
        cutter.arm(how.cut);
        cutter.refuseConnections(how.askedLater);
        testenv::prompter().clear();
        apply(a);
        ASSERT_TRUE(cutter.cutMade());
        if (how.askedLater) {
            ASSERT_EQ(testenv::prompter().texts().size(), 1u);
            EXPECT_TRUE(testenv::prompter().last().startsWith(kApplyWords.notAsked.section(QStringLiteral("(%1)"), 0, 0)))
                << testenv::prompter().last().toStdString();
            EXPECT_FALSE(a.lvCredit->isEnabled());
            EXPECT_FALSE(a.TxAgentCode->isEnabled());
            EXPECT_TRUE(a.cmdApply->isEnabled());
            cutter.refuseConnections(false);
            testenv::prompter().clear();
            apply(a);  // asks, and only asks
        }
        if (how.kept()) {
            EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{kApplyWords.kept.arg(QStringLiteral("T1"))});
            EXPECT_EQ(a.lvDebit->count(), 0) << "as after an Apply: the lists emptied";
        } else {
            EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{kApplyWords.notKept});
            EXPECT_EQ(adjustments(), QStringList{});
            EXPECT_EQ(a.lvCredit->cell(0, 5), QStringLiteral("250.00")) << "the ticks stay for Apply";
            EXPECT_TRUE(a.lvCredit->isEnabled());
            testenv::prompter().clear();
            apply(a);
            EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{});
        }
        EXPECT_EQ(adjustments(), QStringList{QStringLiteral("ZETADJ00001 BT1 RR1 250.00")});
        EXPECT_EQ(flagOfReceipt(QStringLiteral("R1")), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_lockmaster")), 0) << "released as after an Apply";
    }
}

TEST_F(AdjustBillTest, EnterOnNothingDoesNothingAndAnUnknownCodeListsNothing)
{
    QPointer<frmAdjustBill> a = new frmAdjustBill;
    a->show();
    testenv::pressKey(a, a->TxAgentCode, Qt::Key_Return);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_lockmaster")), 0);
    load(*a, QStringLiteral("NOBODY"));
    EXPECT_EQ(a->lvDebit->count(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_lockmaster WHERE agent_code = 'NOBODY'")), 1);
    a->cmdApply_Click();  // nothing listed: nothing happens
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{});
    // F9 does not close the screen; Close releases the lock.
    testenv::pressKey(a, a->TxAgentCode, Qt::Key_F9);
    EXPECT_FALSE(a.isNull());
    a->CmClose_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(a.isNull());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_lockmaster")), 0);
}

} // namespace
