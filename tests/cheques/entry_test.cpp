// The post-dated cheque entry through its handlers: a cheque taken for an agent with
// open debits (lock, allocation, save in one transaction, the list's new row), the
// due day, the agent checked again at save, and the lock between two workstations.
#include <memory>

#include <QApplication>
#include <QTimer>

#include "cheques/frmCircPDC.h"
#include "cheques/frmPDCList.h"
#include "common/agent_lock.h"
#include "common/code_box.h"
#include "common/frmListView.h"
#include "receipts/receipt_record.h"
#include "tests/cheques/cheque_fixture.h"
#include "tests/support/lost_answer.h"

namespace {

using chqtest::ChequeTest;
using namespace cheques;

// Drives the post-dated cheque entry through its handlers and reads the outcome from its boxes,
// the prompter's messages and the tables. An entry runs in a fixed order: a day is set,
// CmNew_Click opens the entry, an agent is picked, TxAgentCode_Enter locks the agent and lists the
// open debits, the amount spreads over them, and a second CmNew_Click saves. The helpers here
// carry a screen as far as the loaded agent. Cheques, debits, number series and agent locks are
// checked in the fixture's database, while the user type and the key of a record to view travel
// through the shared context.
class EntryTest : public ChequeTest {
protected:
    // Counted from the real clock because the screen compares the due day with today; one day
    // ahead is the nearest day it accepts.
    static QDate tomorrow() { return QDate::currentDate().addDays(1); }
    static void pickAgent(frmCircPDC& e, bool first = true)
    {
        // Hands the box a finished pick, so no list window has to open. Callers that need the lock
        // and the debits call TxAgentCode_Enter afterwards.
        e.Agent->take(agentRow(first ? QStringLiteral("A001") : QStringLiteral("A002"),
                               first ? QStringLiteral("Anil") : QStringLiteral("Babu"),
                               first ? QStringLiteral("S1") : QStringLiteral("S2"),
                               first ? QStringLiteral("Kochi") : QStringLiteral("Aluva")));
    }
    /// New on `e` for A001, due tomorrow, the agent loaded.
    static void start(frmCircPDC& e)
    {
        // The day goes in first because New keeps whatever day stands there, and a day that is not
        // after today would be refused at save.
        e.DtReceipt->setDate(tomorrow());
        // The same button opens and saves, told apart by its caption, so this helper needs a
        // screen whose button reads New, not one in the middle of an entry.
        e.CmNew_Click();
        pickAgent(e);
        // Entering the code box with an agent picked takes the lock and fills lvDebit. An agent
        // who is already locked leaves the list empty and the screen back at New.
        e.TxAgentCode_Enter();
    }
};

TEST_F(EntryTest, AChequeIsSetAgainstTheOpenDebitsAndSavedWithItsAdjustmentsIntoTheList)
{
    // Open debits of 300, 200 and 100, which are listed in this order, the bills before the
    // journal. Together they come to 600, less than the 1000 finally saved.
    addBill(QStringLiteral("T1"), QStringLiteral("300"));
    addBill(QStringLiteral("T2"), QStringLiteral("200"));
    addJournal(QStringLiteral("J1"), QStringLiteral("100"), QStringLiteral("WKLY"));
    frmPDCList list;
    list.DtReceipt->setDate(tomorrow().addDays(5));  // the list shows another day: the row is added all the same
    list.CmNew_Click();
    frmCircPDC* e = list.entryScreen();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->CmNew->text(), QStringLiteral("Save - F5"));
    EXPECT_EQ(e->LbReceipt->text(), QStringLiteral("ZETDCPD00001"));
    e->DtReceipt->setDate(tomorrow());
    pickAgent(*e);
    e->TxAgentCode_Enter();
    // The lock is written at the load, not at the save, so the agent is held while the clerk is
    // still typing.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_lockmaster WHERE agent_code = 'A001' AND user_id = 1")), 1);
    ASSERT_EQ(e->lvDebit->count(), 3);
    // The amount is spread from the top of the list: 450 covers T1's 300 in full, leaves 150 for
    // T2 and nothing for J1, whose cell stays empty rather than showing a zero.
    e->TxAmount->setText(QStringLiteral("450"));
    EXPECT_EQ(e->lvDebit->cell(0, 5), QStringLiteral("300.00"));
    EXPECT_EQ(e->lvDebit->cell(1, 5), QStringLiteral("150.00"));
    EXPECT_EQ(e->lvDebit->cell(2, 5), QString());
    e->CbPayType->setCurrentIndex(1);
    e->CbChequeType->setCurrentIndex(0);
    e->TxChqNo->setText(QStringLiteral("778899"));
    e->Bank->take(PickedRow{{QStringLiteral("B01"), QStringLiteral("State Bank"), QStringLiteral("Kochi")}});
    // Typing a new amount spreads it afresh: 300, 200 and 100 are now covered, which is why three
    // adjustments are expected below.
    e->TxAmount->setText(QStringLiteral("1,000"));  // read whole: 1000
    e->CmNew_Click();
    // An empty list of messages shows that neither the load nor the save had anything to ask or
    // refuse.
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{});
    EXPECT_EQ(e->CmNew->text(), QStringLiteral("New - F2"));

    // With no WHERE clause, the single row expected also proves that the save stored no second
    // cheque.
    const auto p = db().query(QStringLiteral(
        "SELECT pdc_no, pdc_date, pdc_agent_code, pdc_agent_serialno, pdc_pay_type, pdc_sales_security, pdc_bank_code, "
        "pdc_chq_type, pdc_chq_no, pdc_total, pdc_scheme_code, pdc_util_flag, pdc_transfer_flag, created_by "
        "FROM circ_pdc"));
    ASSERT_EQ(p.size(), 1);
    EXPECT_EQ(p[0].text(0), QStringLiteral("ZETDCPD00001"));
    EXPECT_EQ(p[0].date(1), tomorrow());
    EXPECT_EQ(p[0].text(3), QStringLiteral("S1"));
    EXPECT_EQ(p[0].toInt(4), 1);
    EXPECT_EQ(p[0].text(6), QStringLiteral("B01"));
    EXPECT_EQ(p[0].text(8), QStringLiteral("778899"));
    EXPECT_EQ(p[0].dec(9), chqtest::dec("1000"));
    EXPECT_EQ(p[0].text(10), QStringLiteral("CMB00004"));
    EXPECT_EQ(p[0].toInt(11), 0);  // 400 of it stays unallocated
    EXPECT_EQ(p[0].toInt(13), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_adjustbill WHERE adjust_entry_type = 'R' "
                                   "AND adjust_entry_id = 'ZETDCPD00001'")), 3);
    // Each debit was covered in full, so the bills and the journal alike are marked settled.
    EXPECT_EQ(flagOfBill(QStringLiteral("T1")), 1);
    EXPECT_EQ(flagOfBill(QStringLiteral("T2")), 1);
    EXPECT_EQ(flagOfJournal(QStringLiteral("J1")), 1);
    // The series row holds the next number to give out, so one cheque moves it from 00001 to
    // 00002.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = 'DCPD_ZET'")).toString(),
              QStringLiteral("ZETDCPD00002"));
    // Three adjustments took three numbers of their own series, which leaves 00004 as the next.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = 'ADJUST_ZET'")).toString(),
              QStringLiteral("ZETADJ00004"));
    // A completed save lets the agent go; the next start on A001 depends on that, since even the
    // user's own lock would refuse it.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_lockmaster")), 0);

    // The new row appears although the list stands on a day five days later than the cheque's.
    EXPECT_EQ(list.Gr->textMatrix(1, 1), QStringLiteral("ZETDCPD00001"));
    EXPECT_EQ(list.Gr->textMatrix(1, 4), QStringLiteral("Cheque"));
    EXPECT_EQ(list.Gr->textMatrix(1, 5), QStringLiteral("1000.00"));
    EXPECT_EQ(list.Gr->textMatrix(1, 7), QStringLiteral("State Bank, Kochi"));
    EXPECT_EQ(list.TxSales->text(), QStringLiteral("1000.00"));

    // Another cheque that settles exactly: its settled flag is 1; Security sets nothing.
    addBill(QStringLiteral("T3"), QStringLiteral("250"));
    // The save left the button at New, so the same screen can take the next cheque without being
    // reopened.
    start(*e);
    e->TxAmount->setText(QStringLiteral("250"));
    e->CbPayType->setCurrentIndex(0);
    e->CmNew_Click();
    // 250 against T3's 250 leaves nothing over, so the flag is 1; the first cheque kept 400
    // unallocated and stayed at 0.
    EXPECT_EQ(chequeFlag(QStringLiteral("ZETDCPD00002"), "pdc_util_flag"), 1);
    // A cash entry has no cheque type and stores -1, the index a Qt combo box reports when nothing
    // is chosen.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT pdc_chq_type FROM circ_pdc WHERE pdc_no = 'ZETDCPD00002'")).toInt(), -1);
    EXPECT_EQ(list.Gr->textMatrix(2, 4), QStringLiteral("Cash"));
    // The list's total grows with each row added: 1000 and 250 make 1250.
    EXPECT_EQ(list.TxSales->text(), QStringLiteral("1250.00"));
    start(*e);
    e->ChSecurity->setChecked(true);
    e->TxAmount->setText(QStringLiteral("75"));
    e->CmNew_Click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_adjustbill WHERE adjust_entry_id = 'ZETDCPD00003'")), 0);
    // A security amount is added up in a box of its own, so 75 shows here and not in the sales
    // total.
    EXPECT_EQ(list.TxSecurity->text(), QStringLiteral("75.00"));
}

TEST_F(EntryTest, TheDueDayMustLieAfterTodayWhenChosenAndAtSave)
{
    frmCircPDC e;
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Post Dated Cheques"));
    // Today itself does not count as post-dated. The entry can still be opened and filled on it,
    // and the refusal comes at the save.
    e.DtReceipt->setDate(QDate::currentDate());
    e.CmNew_Click();  // New keeps the day: today
    e.CbPayType->setCurrentIndex(0);  // paid in cash: no bank inputs to fill
    pickAgent(e);
    e.TxAgentCode_Enter();
    e.TxAmount->setText(QStringLiteral("100"));
    e.CmNew_Click();
    EXPECT_EQ(testenv::prompter().last(), kNotPostDated);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_pdc")), 0);
    // After the refusal the entry is still open with its contents, so the clerk need only correct
    // the day.
    EXPECT_EQ(e.CmNew->text(), QStringLiteral("Save - F5"));

    // A past day is refused as soon as it is chosen, and the box falls back to today instead of
    // keeping it.
    e.DtReceipt->setDate(QDate::currentDate().addDays(-3));
    EXPECT_EQ(testenv::prompter().last(), kNotPostDated);
    EXPECT_EQ(e.DtReceipt->date(), QDate::currentDate());
    // The number of messages is noted so that the accepted day can be shown to raise no new one.
    const auto shown = testenv::prompter().texts().size();
    e.DtReceipt->setDate(tomorrow());
    EXPECT_EQ(testenv::prompter().texts().size(), shown);
    // The entry refused earlier now saves as it stands, without a new pick or a second load of the
    // agent.
    e.CmNew_Click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_pdc")), 1);
}

TEST_F(EntryTest, TheAgentIsCheckedAgainAtSave)
{
    frmCircPDC e;
    start(e);
    e.CbPayType->setCurrentIndex(0);  // paid in cash: no bank inputs to fill
    e.TxAmount->setText(QStringLiteral("100"));
    // A retyped code clears the picked name and serial number: no agent to save for.
    e.TxAgentCode->setText(QStringLiteral("A002"));
    EXPECT_EQ(e.TxAgentName->text(), QString());
    EXPECT_EQ(e.LbSerialNo->text(), QString());
    // The agent loaded earlier is still locked, but the save goes by what the boxes hold now.
    e.CmNew_Click();
    EXPECT_EQ(testenv::prompter().last(), receipts::kNoAgent);

    // The agent's detail row moved to another scheme after the pick.
    pickAgent(e);
    // The picked row on screen is unchanged; just the stored scheme differs from the fixture's
    // CMB00004. A refusal here shows that the save reads the agent's details from the database
    // again.
    db().execRaw(QStringLiteral("UPDATE circ_agentdetails SET agent_scheme_code = 'CMB00009' WHERE agent_serialno = 'S1'"));
    e.CmNew_Click();
    EXPECT_EQ(testenv::prompter().last(), receipts::kNoAgent);
    // One count at the end covers both refused saves, as neither may leave a row behind.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_pdc")), 0);
}

TEST_F(EntryTest, AHeldAgentIsRefusedThroughTheCaptionAndCancelKeepsTheLock)
{
    auto* screen = new frmCircPDC;  // Close deletes it
    frmCircPDC& e = *screen;
    start(e);
    e.CmCancel_Click();
    // Cancel gives up the entry but not the agent, and that leftover lock is what the next start
    // runs into.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_lockmaster WHERE agent_code = 'A001'")), 1);
    // The user's own lock refuses the same agent again.
    start(e);
    // This refusal is shown in the window's caption, not as a message. The entry is closed again
    // and no debits are listed.
    EXPECT_EQ(e.windowTitle(), mdlSotrava::kAgentInUseCaption);
    EXPECT_EQ(e.CmNew->text(), QStringLiteral("New - F2"));
    EXPECT_EQ(e.lvDebit->count(), 0);

    // Loading another agent releases the first.
    e.DtReceipt->setDate(tomorrow());
    e.CmNew_Click();
    pickAgent(e, false);
    e.TxAgentCode_Enter();
    // A user's lock moves with the agent loaded: taking A002 frees A001, so one row remains and
    // not two.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_lockmaster WHERE agent_code = 'A001'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_lockmaster WHERE agent_code = 'A002'")), 1);
    // Close releases the last lock and deletes the screen, so nothing below may use e or screen;
    // the final check reads the table alone.
    e.CmClose_Click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_lockmaster")), 0);
}

TEST_F(EntryTest, ARecentDishonouredChequeAlertsAtTheAgentLoad)
{
    // The journal's day is counted back from today, so it stays equally recent whenever the test
    // runs, and the alert must name that same day.
    addJournal(QStringLiteral("J9"), QStringLiteral("500"), QStringLiteral("DLY"), QStringLiteral("JE00011"),
               QDate::currentDate().addDays(-209));
    frmCircPDC e;
    start(e);
    ASSERT_FALSE(testenv::prompter().texts().empty());
    EXPECT_EQ(testenv::prompter().last(),
              QStringLiteral("Alert !!! Dishonoured Cheque. on  ") + plat::shortDate(QDate::currentDate().addDays(-209)));
}

TEST_F(EntryTest, TheScreenOpensOnTheChequePayTypeWithItsBankInputsOpenAtNew)
{
    frmCircPDC e;
    // Read before New as well as after it, since opening an entry must not reset the pay type.
    EXPECT_EQ(e.CbPayType->currentIndex(), 1);
    start(e);
    EXPECT_EQ(e.CbPayType->currentIndex(), 1);
    // The casts give the list a single element type; without them the differing widget classes
    // would leave the loop nothing to deduce.
    for (QWidget* w : {static_cast<QWidget*>(e.TxBankCode), static_cast<QWidget*>(e.TxBankLocation),
                       static_cast<QWidget*>(e.CbChequeType), static_cast<QWidget*>(e.TxChqNo),
                       static_cast<QWidget*>(e.DtChq)})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
}

TEST_F(EntryTest, ThePickerListsTheAgentsByCode)
{
    // Aaron comes first by name but last by code, so the expected order can come from the code
    // alone.
    addAgent(QStringLiteral("ZET"), QStringLiteral("S9"), QStringLiteral("A009"), QStringLiteral("Aaron"),
             QStringLiteral("Kochi"));
    frmCircPDC e;
    // Runs the picker's own query with its binds, which tests the order without opening the list
    // window.
    const auto q = e.Agent->description().picker.query();
    QStringList codes;
    for (const auto& r : db().query(q.sql, q.binds)) codes << r.text(0);
    EXPECT_EQ(codes, QStringList({QStringLiteral("A001"), QStringLiteral("A002"), QStringLiteral("A009")}));
}

TEST_F(EntryTest, ViewShowsASavedCheque)
{
    // Number, day and amount are given; the agent A001, serial number S1 and bank B01 checked
    // below come from the struct's defaults.
    addCheque({QStringLiteral("P1"), tomorrow(), QStringLiteral("321.5")});
    // The key must be set before the screen is made: the constructor reads it, shows that cheque
    // and empties it, so the next screen does not open on the same record.
    mdlSotrava::ctx().SelectedRecordKey = QStringLiteral("P1");
    frmCircPDC e;
    EXPECT_TRUE(mdlSotrava::ctx().SelectedRecordKey.isEmpty());
    EXPECT_EQ(e.LbReceipt->text(), QStringLiteral("P1"));
    EXPECT_EQ(e.TxAgentName->text(), QStringLiteral("Anil"));
    EXPECT_EQ(e.LbSerialNo->text(), QStringLiteral("S1"));
    EXPECT_EQ(e.TxAmount->text(), QStringLiteral("321.50"));
    EXPECT_EQ(e.TxBankName->text(), QStringLiteral("State Bank"));
    EXPECT_EQ(e.DtReceipt->date(), tomorrow());
    // A saved cheque cannot be changed here: Edit answers with a message.
    e.CmEdit_Click();
    EXPECT_EQ(testenv::prompter().last(), receipts::kNoEdit);

    // A cheque of a day gone by shows its own day, without the due-day refusal.
    addCheque({QStringLiteral("P0"), QDate::currentDate().addDays(-4), QStringLiteral("10")});
    // Noted before the old cheque is shown, because filling the date box from a record must not
    // set off the check meant for the user's choice.
    const auto shown = testenv::prompter().texts().size();
    e.ShowPDC(QStringLiteral("P0"));
    EXPECT_EQ(e.DtReceipt->date(), QDate::currentDate().addDays(-4));
    EXPECT_EQ(testenv::prompter().texts().size(), shown);
    // Outside an entry the user's own choice of a past day is refused at once.
    e.DtReceipt->setDate(QDate::currentDate().addDays(-1));
    EXPECT_EQ(testenv::prompter().last(), kNotPostDated);
    EXPECT_EQ(e.DtReceipt->date(), QDate::currentDate());
    e.CmEdit_Click();
    EXPECT_EQ(testenv::prompter().last(), receipts::kNoEdit);
}

TEST_F(EntryTest, TheBanksPlaceHasItsOwnBoxFilledByThePickerAndKeptByNew)
{
    frmCircPDC e;
    // The window has to be visible, as the key presses and focus checks below rely on real focus.
    e.show();
    e.DtReceipt->setDate(tomorrow());
    e.CmNew_Click();
    ASSERT_NE(e.TxBankLocation, nullptr);
    e.CbPayType->setCurrentIndex(1);
    EXPECT_TRUE(e.TxBankLocation->isEnabled());
    pickAgent(e);
    e.TxAgentCode_Enter();

    // F1 in the bank code: the code, the name and the place each in its own box.
    QTimer watch;
    // F1 opens a modal list, and the key press does not return until it closes. The timer keeps
    // firing inside that list's own event loop, finds the visible window and closes it.
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [] {
        auto* f = qobject_cast<frmListView*>(QApplication::activeModalWidget());
        if (f && f->isVisible()) f->Form_Escape();  // the first row, as the user takes it
    });
    watch.start();
    testenv::pressKey(&e, e.TxBankCode, Qt::Key_F1);
    watch.stop();
    EXPECT_EQ(e.TxBankCode->text(), QStringLiteral("B01"));
    EXPECT_EQ(e.TxBankName->text(), QStringLiteral("State Bank"));
    EXPECT_EQ(e.TxBankLocation->text(), QStringLiteral("Kochi"));

    // Enter: the bank code, its place, the cheque type.
    const auto enterOn = [&e](QWidget* box) {
        // Gives the name of the box that holds the focus after Enter; pending events are processed
        // first so that a queued focus change has taken place.
        testenv::pressKey(&e, box, Qt::Key_Return);
        QApplication::processEvents();
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QStringLiteral("(none)");
    };
    EXPECT_EQ(enterOn(e.TxBankCode), QStringLiteral("TxBankLocation"));
    EXPECT_EQ(enterOn(e.TxBankLocation), QStringLiteral("CbChequeType"));

    // A retyped code empties the name only; cash closes the place with the other bank inputs.
    e.TxBankCode->setText(QStringLiteral("B0"));
    EXPECT_EQ(e.TxBankName->text(), QString());
    EXPECT_EQ(e.TxBankLocation->text(), QStringLiteral("Kochi"));
    // Cash also empties the bank code but leaves the place's text, so a closed box may still hold
    // Kochi.
    e.CbPayType->setCurrentIndex(0);
    for (QWidget* w : std::initializer_list<QWidget*>{e.TxBankCode, e.TxBankName, e.TxBankLocation, e.CbChequeType,
                                                      e.TxChqNo, e.DtChq})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(e.TxBankCode->text(), QString());
    EXPECT_EQ(e.TxBankLocation->text(), QStringLiteral("Kochi"));
    e.CbPayType->setCurrentIndex(2);
    for (QWidget* w : std::initializer_list<QWidget*>{e.TxBankCode, e.TxBankName, e.TxBankLocation, e.CbChequeType,
                                                      e.TxChqNo, e.DtChq})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();

    // The view state closes it; New opens it again and keeps its text while emptying the bank.
    e.Bank->take(PickedRow{{QStringLiteral("B01"), QStringLiteral("State Bank"), QStringLiteral("Kochi")}});
    e.CmCancel_Click();
    EXPECT_FALSE(e.TxBankLocation->isEnabled());
    e.CmNew_Click();
    EXPECT_TRUE(e.TxBankLocation->isEnabled());
    EXPECT_EQ(e.TxBankCode->text(), QString());
    EXPECT_EQ(e.TxBankName->text(), QString());
    EXPECT_EQ(e.TxBankLocation->text(), QStringLiteral("Kochi"));
}

TEST_F(EntryTest, TheListRowNamesTheBankAndItsPlaceAsTyped)
{
    frmPDCList list;
    list.DtReceipt->setDate(tomorrow());
    list.CmNew_Click();
    frmCircPDC* e = list.entryScreen();
    ASSERT_NE(e, nullptr);
    e->DtReceipt->setDate(tomorrow());
    pickAgent(*e);
    e->TxAgentCode_Enter();
    e->CbPayType->setCurrentIndex(1);
    e->CbChequeType->setCurrentIndex(1);
    e->TxChqNo->setText(QStringLiteral("100200"));
    e->Bank->take(PickedRow{{QStringLiteral("B01"), QStringLiteral("State Bank"), QStringLiteral("Kochi")}});
    // Typed after the pick, because the pick fills this box with the bank's own place and would
    // overwrite it.
    e->TxBankLocation->setText(QStringLiteral("Ernakulam"));  // the place may be typed over
    e->TxAmount->setText(QStringLiteral("120"));
    e->CmNew_Click();
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_pdc")), 1);
    // The row joins the bank's name to the text in the place box, not to the Kochi that came with
    // the pick.
    EXPECT_EQ(list.Gr->textMatrix(1, 7), QStringLiteral("State Bank, Ernakulam"));
    // The saved cheque shown again: the bank's name alone in its box; the place stays as it was.
    e->ShowPDC(db().scalar(QStringLiteral("SELECT pdc_no FROM circ_pdc")).toString());
    EXPECT_EQ(e->TxBankName->text(), QStringLiteral("State Bank"));
    EXPECT_FALSE(e->TxBankLocation->isEnabled());
}

TEST_F(EntryTest, TheDailyReceiptEntryHasNoPlaceBoxAndShowsTheBanksPlaceWithItsName)
{
    receipts::frmCirculationReceipt r;
    // The member exists on this screen too but stays null, so code shared with the cheque entry
    // must test it before use.
    EXPECT_EQ(r.TxBankLocation, nullptr);
    EXPECT_EQ(r.findChild<QWidget*>(QStringLiteral("TxBankLocation")), nullptr);
    r.Bank->take(PickedRow{{QStringLiteral("B01"), QStringLiteral("State Bank"), QStringLiteral("Kochi")}});
    // Without a box for it, the place is appended to the name after a comma, where the cheque
    // entry would show State Bank alone.
    EXPECT_EQ(r.TxBankName->text(), QStringLiteral("State Bank, Kochi"));
}



TEST_F(EntryTest, FlaggedDebitsAreHiddenFromUserTypeZeroOnlyAndAJournalReadsAsItsHead)
{
    addBill(QStringLiteral("T1"), QStringLiteral("300"));
    addBill(QStringLiteral("T2"), QStringLiteral("200"));
    addJournal(QStringLiteral("J1"), QStringLiteral("100"), QStringLiteral("WKLY"));
    addJournal(QStringLiteral("J2"), QStringLiteral("60"));
    // One bill and one journal are flagged, so each kind of debit has a hidden and a visible
    // example.
    db().execRaw(QStringLiteral("UPDATE circ_dlybilldetails SET bill_use_flag = 1 WHERE bill_trans_id = 'T2'"));
    db().execRaw(QStringLiteral("UPDATE circ_journalentry SET je_use_flag = 1 WHERE je_code = 'J2'"));
    // Joins the debit's number and its description into one string per row, so that a single
    // comparison checks content, order and row count.
    const auto listed = [](const frmCircPDC& e) {
        QStringList out;
        for (int i = 0; i < e.lvDebit->count(); ++i) out << e.lvDebit->cell(i, 1) + u'|' + e.lvDebit->cell(i, 3);
        return out;
    };
    for (const bool userType : {false, true}) {
        SCOPED_TRACE(userType ? "user type set" : "user type 0");
        // Set before the screen is built and the agent loaded, so that the load lists the debits
        // for this user type.
        mdlSotrava::ctx().CurrentUserType = userType;
        frmCircPDC e;
        start(e);
        if (userType)
            EXPECT_EQ(listed(e), (QStringList{"T1|DLY - BILL-T1", "T2|DLY - BILL-T2", "J1|Misc Debit", "J2|Misc Debit"}));
        else
            EXPECT_EQ(listed(e), (QStringList{"T1|DLY - BILL-T1", "J1|Misc Debit"}));
        // Both passes load A001, and a lock still held, even by the same user, would refuse the
        // second one and leave its list empty.
        mdlSotrava::ReleaseAgentLocks();
    }
}

// The answer to the save's commit lost: one cheque and its allocation, whatever the
// server kept, and each press says what it did.
TEST_F(EntryTest, ASaveWhoseAnswerWasLostIsStoredOnceWhateverTheServerKept)
{
    addBill(QStringLiteral("T1"), QStringLiteral("300"));
    for (const testenv::LostAnswer& how : testenv::kLostAnswers) {
        SCOPED_TRACE(how.name);
        // Each pass starts from the same state: no cheque, no adjustment, T1 open and the series
        // back at 00001. Otherwise the number and counts expected below would hold for the first
        // pass alone.
        db().execRaw(QStringLiteral("DELETE FROM circ_pdc"));
        db().execRaw(QStringLiteral("DELETE FROM circ_adjustbill"));
        db().execRaw(QStringLiteral("UPDATE circ_dlybilldetails SET bill_util_flag = 0"));
        db().execRaw(QStringLiteral("UPDATE numbersetup SET no_value = 'ZETDCPD00001' WHERE no_id = 'DCPD_ZET'"));
        testenv::CommitCutter cutter;
        // Routes the shared connection through the cutter for this pass. It is declared after the
        // cutter and so is destroyed before it.
        testenv::SharedConnectionThrough through(cutter);
        frmCircPDC e;
        start(e);
        e.CbPayType->setCurrentIndex(1);
        e.CbChequeType->setCurrentIndex(0);
        e.TxChqNo->setText(QStringLiteral("778899"));
        e.Bank->take(PickedRow{{QStringLiteral("B01"), QStringLiteral("State Bank"), QStringLiteral("Kochi")}});
        e.TxAmount->setText(QStringLiteral("120"));
        // The helper is given the number the cheque should carry and a way to count the stored
        // ones, which it needs because the commit may or may not have reached the table.
        testenv::saveLosingTheAnswer(e, cutter, how, QStringLiteral("ZETDCPD00001"), [this] {
            return count(QStringLiteral("SELECT COUNT(*) FROM circ_pdc WHERE pdc_total = 120"));
        });
        EXPECT_EQ(e.LbReceipt->text(), QStringLiteral("ZETDCPD00001"));
        // 120 fits within T1's 300, so one cheque means exactly one adjustment; a second would
        // betray a repeated save.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_adjustbill")), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_lockmaster")), 0) << "released as after a save";
    }
}

} // namespace
