// The journal entry screen through its handlers: the side taken from the head, the
// series of each product, the checks of a save, the head and agent read again at
// save, the group "3" rule, two workstations saving at once, and its keys.
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <functional>
#include <memory>

#include "common/code_box.h"
#include "common/numbers.h"
#include "common/rights.h"
#include "journals/frmGeneralJournal.h"
#include "journals/frmJournalEntryList.h"
#include "journals/journal_record.h"
#include "receipts/receipt_record.h"
#include "tests/support/lost_answer.h"
#include "tests/journals/journal_fixture.h"
#include "tests/support/second_connection.h"

namespace {

using jrnltest::JournalTest;
using namespace journals;

// Drives the journal entry screen by its handlers and checks what reaches circ_journalentry, the
// number series and the prompts. A test opens an entry with SetForm, fills the boxes with the
// helpers and calls CmNew_Click, which saves while an entry is open and starts a new one
// otherwise. The helpers hand rows straight to the agent and head pickers, so a test can also
// supply a choice that the lists would not offer. The forms use the shared connection unless a
// test gives one the second connection, which stands for another workstation.
class JournalEntryTest : public JournalTest {
protected:
    // Its changes are seen by the other screens only through the database, as with a separate
    // workstation.
    plat::Db second() { return second_.db(); }
    // Takes the head as if picked, without asking HeadQuery whether this user may have it. A code
    // that ReadHead does not find still gets a name, "?", so the pick is complete and any refusal
    // is left to the save.
    static void pickHead(frmGeneralJournal& j, const QString& code)
    {
        const auto h = ReadHead(plat::Db::shared(), code);
        j.Head->take(PickedRow{{code, h ? h->name : QStringLiteral("?")}});
    }
    /// Fills a new journal: agent A001 picked, the head, amount and voucher number.
    static void fill(frmGeneralJournal& j, const QString& head, const QString& amount,
                     const QString& voucher = QStringLiteral("V1"))
    {
        j.Agent->take(agentA001());
        pickHead(j, head);
        j.TxAmount->setText(amount);
        j.TxVoucherNo->setText(voucher);
        // The blanks around the text are deliberate: the save has to drop them, and the first test
        // expects "by hand" in the table.
        j.TxNarration->setText(QStringLiteral("  by hand  "));
    }
    // As a member it outlives the forms that a test body creates on it.
    testenv::SecondConnection second_;
};

// Saves the same 250 under four heads, so that only the head can account for the side and the
// security mark that are stored.
TEST_F(JournalEntryTest, TheHeadDecidesTheSideAndTheSecurityMark)
{
    struct Case {
        const char* head;
        const char* debit;
        const char* credit;
        int affSec;
    };
    const Case cases[] = {
        {"JE00020", "250.00", "0.00", 0},  // a debit head
        {"JE00030", "0.00", "250.00", 0},  // a credit head
        {"JE00004", "0.00", "250.00", 1},  // a credit head on the security deposit
        {"JE00040", "0.00", "250.00", 0},  // any mark but 0 is a credit
    };
    frmJournalEntryList list;
    frmGeneralJournal j;
    // The list has to be attached before the first save, since the saved rows are looked for in
    // its grid.
    j.setJournalList(&list);
    // Raised before it is used, so the first journal is expected in grid row 1 and the fourth in
    // row 4.
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head);
        // A save closes the entry and disables the boxes, so each turn has to open a new one
        // before filling it.
        ASSERT_TRUE(j.SetForm(QDate(2026, 12, 2)));
        fill(j, QString::fromLatin1(c.head), QStringLiteral("250"));
        j.CmNew_Click();
        EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{});
        // The label still shows the saved number after the save, which makes it the key for
        // finding the row.
        const auto rows = db().query(
            QStringLiteral("SELECT je_debit_amt, je_credit_amt, je_aff_sec, je_type, je_narration, je_agent_serialno, "
                           "je_product_code, je_date, created_by FROM circ_journalentry WHERE je_code = ?"),
            {j.LbJournal->text()});
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].dec(0).format(2), QString::fromLatin1(c.debit));
        EXPECT_EQ(rows[0].dec(1).format(2), QString::fromLatin1(c.credit));
        EXPECT_EQ(rows[0].toInt(2), c.affSec);
        EXPECT_EQ(rows[0].toInt(3), 0);
        EXPECT_EQ(rows[0].text(4), QStringLiteral("by hand"));
        EXPECT_EQ(rows[0].text(5), QStringLiteral("S1"));
        EXPECT_EQ(rows[0].text(6), QStringLiteral("DLY"));
        EXPECT_EQ(rows[0].date(7), QDate(2026, 12, 2));
        EXPECT_EQ(rows[0].toInt(8), 1);
        // The list takes the row under Debit or Credit; its totals stay.
        ++row;
        EXPECT_EQ(list.Gr->textMatrix(row, 1), j.LbJournal->text());
        EXPECT_EQ(list.Gr->textMatrix(row, 4), ReadHead(db(), QString::fromLatin1(c.head))->name);
        // The side that is not used is stored as zero but shown blank: for JE00020 column 6 shows
        // 250.00 and column 7 nothing, and for JE00030 the reverse.
        EXPECT_EQ(list.Gr->textMatrix(row, 6), rows[0].dec(0).isZero() ? QString() : QStringLiteral("250.00"));
        EXPECT_EQ(list.Gr->textMatrix(row, 7), rows[0].dec(1).isZero() ? QString() : QStringLiteral("250.00"));
        EXPECT_EQ(list.TxDebit->text(), QStringLiteral("0.00"));
        // The caption and the disabled amount box show that the entry is closed and that the next
        // click would start a new one.
        EXPECT_EQ(j.CmNew->text(), QStringLiteral("New - F2"));
        EXPECT_FALSE(j.TxAmount->isEnabled());
    }
}

// The answer to the save's commit lost: one journal, whatever the server kept.
TEST_F(JournalEntryTest, ASaveWhoseAnswerWasLostIsStoredOnceWhateverTheServerKept)
{
    for (const testenv::LostAnswer& how : testenv::kLostAnswers) {
        SCOPED_TRACE(how.name);
        // The cases share one database, so the table is emptied to let the count speak for this
        // case alone. The series is not set back, which is why the number is taken from the label
        // below and not written out.
        db().execRaw(QStringLiteral("DELETE FROM circ_journalentry"));
        // The order matters: the form is created after the shared connection has been led through
        // the cutter, and it is destroyed before that ends.
        testenv::CommitCutter cutter;
        testenv::SharedConnectionThrough through(cutter);
        frmGeneralJournal j;
        ASSERT_TRUE(j.SetForm(QDate(2026, 12, 2)));
        fill(j, QStringLiteral("JE00020"), QStringLiteral("250"));
        // The count is a function so that it is read when the helper calls it and not before the
        // save.
        testenv::saveLosingTheAnswer(j, cutter, how, j.LbJournal->text(), [this] {
            return db().scalar(QStringLiteral("SELECT COUNT(*) FROM circ_journalentry")).toInt();
        });
        // The screen must end as after a plain save in each of the cases.
        EXPECT_EQ(j.CmNew->text(), QStringLiteral("New - F2"));
        EXPECT_FALSE(j.TxAmount->isEnabled());
    }
}

TEST_F(JournalEntryTest, EachProductTakesItsOwnSeriesAndAProductWithoutOneSavesNothing)
{
    struct Case {
        const char* product;
        const char* series;
        const char* number;
    };
    // The order of the rows counts: DLY and CLNDR draw on the same series, so CLNDR gets number 2
    // only because DLY has saved number 1 before it. VDLY and VSP each start a series of their own
    // at 1.
    const Case cases[] = {
        {"DLY", "DJOUR_ZET", "ZETDJ00000001"},
        {"CLNDR", "DJOUR_ZET", "ZETDJ00000002"},
        {"VDLY", "VDJNR_ZET", "ZETYJ00000001"},
        {"VSP", "JOUR_ZET", "ZETVJ00000001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        const QString product = QString::fromLatin1(c.product);
        // The product has to be current before SetForm, because the number shown on opening
        // already comes from that product's series.
        mdlSotrava::ctx().CurrentProductCode = product;
        addAgent(QStringLiteral("ZET"), QStringLiteral("S-") + product, QStringLiteral("P-") + product,
                 QStringLiteral("Agent ") + product, QStringLiteral("Kochi"), product);
        frmGeneralJournal j;
        ASSERT_TRUE(j.SetForm(QDate(2026, 12, 2)));
        EXPECT_EQ(j.LbJournal->text(), QString::fromLatin1(c.number));
        j.Agent->take(agentRow(QStringLiteral("P-") + product, QStringLiteral("Agent ") + product,
                               QStringLiteral("S-") + product, QStringLiteral("Kochi")));
        pickHead(j, QStringLiteral("JE00020"));
        j.TxAmount->setText(QStringLiteral("10"));
        j.TxVoucherNo->setText(QStringLiteral("V"));
        // Read just before the save, so the check below shows that one save moves the series by
        // exactly one code.
        const QString before = series(QString::fromLatin1(c.series));
        j.CmNew_Click();
        EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{});
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_journalentry WHERE je_code = ? AND je_product_code = ?"),
                        {QString::fromLatin1(c.number), product}),
                  1);
        EXPECT_EQ(series(QString::fromLatin1(c.series)), mdlSotrava::NextCode(before));
    }
    // Two saves, DLY and CLNDR, took 1 and 2, which leaves 3 as the next number.
    EXPECT_EQ(series(QStringLiteral("DJOUR_ZET")), QStringLiteral("ZETDJ00000003"));

    // A product without a journal series: no number, and nothing is stored.
    mdlSotrava::ctx().CurrentProductCode = QStringLiteral("PNGM");
    addAgent(QStringLiteral("ZET"), QStringLiteral("S-P"), QStringLiteral("PN1"), QStringLiteral("Pn"),
             QStringLiteral("Kochi"), QStringLiteral("PNGM"));
    frmGeneralJournal j;
    ASSERT_TRUE(j.SetForm(QDate(2026, 12, 2)));
    // The entry opens even without a series, with an empty label. The refusal comes only at the
    // save.
    EXPECT_EQ(j.LbJournal->text(), QString());
    j.Agent->take(agentRow(QStringLiteral("PN1"), QStringLiteral("Pn"), QStringLiteral("S-P"), QStringLiteral("Kochi")));
    pickHead(j, QStringLiteral("JE00020"));
    j.TxAmount->setText(QStringLiteral("10"));
    j.TxVoucherNo->setText(QStringLiteral("V"));
    j.CmNew_Click();
    EXPECT_EQ(testenv::prompter().last(), j.description().msgNoNumber);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_journalentry WHERE je_product_code = 'PNGM'")), 0);
    EXPECT_TRUE(j.isEntryOpen());
    // New takes no number for it: the label keeps what it showed.
    j.CmCancel_Click();
    j.LbJournal->setText(QStringLiteral("ZETDJ00000001"));
    j.CmNew_Click();
    EXPECT_TRUE(j.isEntryOpen());
    EXPECT_EQ(j.LbJournal->text(), QStringLiteral("ZETDJ00000001"));
    // The new entry starts with an empty amount: the 10 typed before the cancel is gone.
    EXPECT_EQ(j.TxAmount->text(), QString());
}

TEST_F(JournalEntryTest, TheSaveRefusesInTheOrderOfItsChecksAndReadsTheAmountWhole)
{
    struct Case {
        const char* name;
        // Run after SetForm to bring the entry into the state to be refused. Inside the lambdas
        // below, fill means the helper of the fixture, not this member.
        std::function<void(frmGeneralJournal&)> fill;
        QString message;
    };
    // The first two cases leave the amount empty too and still get the agent's message, so the
    // agent is checked before the amount. 0.004 counts as no amount, because nothing is left of it
    // at two decimals, while 12.345 is refused for its decimals and not rounded to 12.35.
    const std::vector<Case> cases = {
        {"no agent code", [](frmGeneralJournal&) {}, kNoAgentCode},
        {"a code without its name",
         [](frmGeneralJournal& j) { j.TxAgentCode->setText(QStringLiteral("A404")); }, kBadAgent},
        {"no amount", [](frmGeneralJournal& j) { fill(j, QStringLiteral("JE00020"), QString()); }, kNoAmount},
        {"an amount of 0", [](frmGeneralJournal& j) { fill(j, QStringLiteral("JE00020"), QStringLiteral("0")); }, kNoAmount},
        {"a negative amount", [](frmGeneralJournal& j) { fill(j, QStringLiteral("JE00020"), QStringLiteral("-5")); },
         kNoAmount},
        {"text after the number", [](frmGeneralJournal& j) { fill(j, QStringLiteral("JE00020"), QStringLiteral("12ab")); },
         kNoAmount},
        // The amount is checked as it will be stored, to the paisa, never rounded after the save.
        {"less than a paisa", [](frmGeneralJournal& j) { fill(j, QStringLiteral("JE00020"), QStringLiteral("0.004")); },
         kNoAmount},
        {"three decimals", [](frmGeneralJournal& j) { fill(j, QStringLiteral("JE00020"), QStringLiteral("12.345")); },
         receipts::kAmountPlaces},
        {"more whole digits than the column keeps",
         [](frmGeneralJournal& j) { fill(j, QStringLiteral("JE00020"), QStringLiteral("1000000000000")); },
         receipts::kAmountTooLarge},
        {"no voucher", [](frmGeneralJournal& j) { fill(j, QStringLiteral("JE00020"), QStringLiteral("5"), QStringLiteral(" ")); },
         kNoVoucher},
        {"no head",
         [](frmGeneralJournal& j) {
             // Everything is filled in first and only the head removed, so the checks on the other
             // boxes pass and the head is what stops the save.
             fill(j, QStringLiteral("JE00020"), QStringLiteral("5"));
             j.Head->clear();
         },
         kNoHead},
        {"an agent of another scheme, typed with a name",
         [](frmGeneralJournal& j) {
             // The boxes look complete, with a code, a name and the serial number of A001, so only
             // reading the agent again at the save can refuse it.
             fill(j, QStringLiteral("JE00020"), QStringLiteral("5"));
             j.Agent->take(agentRow(QStringLiteral("A009"), QStringLiteral("Nobody"), QStringLiteral("S1"), QString()));
         },
         kBadAgent},
        {"a head that is gone",
         [](frmGeneralJournal& j) {
             // Handed over directly and not by pickHead, to give the missing code a believable
             // name. The save looks the code up and answers as if no head had been chosen.
             fill(j, QStringLiteral("JE00020"), QStringLiteral("5"));
             j.Head->take(PickedRow{{QStringLiteral("JE09999"), QStringLiteral("Gone")}});
         },
         kNoHead},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The prompter keeps its texts from one case to the next, so without this a case that
        // showed nothing could pass on an earlier message.
        testenv::prompter().clear();
        frmGeneralJournal j;
        ASSERT_TRUE(j.SetForm(QDate(2026, 12, 2)));
        c.fill(j);
        j.CmNew_Click();
        EXPECT_EQ(testenv::prompter().last(), c.message);
        // The entry stays open after a refusal, so the user can correct it and save again.
        EXPECT_TRUE(j.isEntryOpen());
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_journalentry")), 0);
        // A refused save must not use up a number: the series still stands at its first code after
        // every case.
        EXPECT_EQ(series(QStringLiteral("DJOUR_ZET")), QStringLiteral("ZETDJ00000001"));
    }

    // Digit grouping is read whole: "1,000" is a thousand, not one.
    testenv::prompter().clear();
    frmGeneralJournal j;
    ASSERT_TRUE(j.SetForm(QDate(2026, 12, 2)));
    // A box takes no more than its column keeps.
    EXPECT_EQ(j.TxVoucherNo->maxLength(), 30);
    EXPECT_EQ(j.TxNarration->maxLength(), 255);
    fill(j, QStringLiteral("JE00020"), QStringLiteral("1,000"));
    j.CmNew_Click();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{});
    // Only the first seven characters are compared, the length of "1000.00", so any further
    // decimals in the column's text do not matter.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT je_debit_amt FROM circ_journalentry")).toString().left(7),
              QStringLiteral("1000.00"));
    // The box is rewritten in the form that was stored, "1,000" becoming "1000.00".
    EXPECT_EQ(j.TxAmount->text(), QStringLiteral("1000.00"));
}

// Makes the screen's data go stale between the pick and the save, and expects the stored row to
// follow the tables and not the boxes.
TEST_F(JournalEntryTest, TheHeadAndTheAgentAreReadAgainAtSave)
{
    frmGeneralJournal j;
    ASSERT_TRUE(j.SetForm(QDate(2026, 12, 2)));
    fill(j, QStringLiteral("JE00020"), QStringLiteral("75"));
    // The mark from the pick, 0 for a debit. It is 1 after the save, which shows that the screen
    // takes over what it read again.
    EXPECT_EQ(j.debitCreditMark(), 0);
    // A stale pick: the serial number beside the code belongs to another agent, and the
    // head became a credit head after it was picked.
    j.LbSerialNo->setText(QStringLiteral("S2"));
    // Changed directly in the table, so the open screen hears nothing of it.
    db().execRaw(QStringLiteral("UPDATE accountheads SET ac_dr_cr = 1, ac_aff_sec = 1 WHERE ac_code = 'JE00020'"));
    j.CmNew_Click();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{});
    const auto rows = db().query(QStringLiteral(
        "SELECT je_agent_code, je_agent_serialno, je_debit_amt, je_credit_amt, je_aff_sec FROM circ_journalentry"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].text(0), QStringLiteral("A001"));
    // The serial number is found from the agent code, so S1 is stored although the label said S2.
    // The label is put right as well, as checked below.
    EXPECT_EQ(rows[0].text(1), QStringLiteral("S1"));
    // The 75 goes to the credit side, because the head is a credit head by the time of the save.
    EXPECT_TRUE(rows[0].dec(2).isZero());
    EXPECT_EQ(rows[0].dec(3).format(2), QStringLiteral("75.00"));
    EXPECT_EQ(rows[0].toInt(4), 1);
    EXPECT_EQ(j.LbSerialNo->text(), QStringLiteral("S1"));
    EXPECT_EQ(j.debitCreditMark(), 1);
}

// Checks the rule in two places, in the query that offers the heads and in the save, and then
// shows that it falls away in the head office.
TEST_F(JournalEntryTest, OutsideTheHeadOfficeGroupThreePostsTheDishonouredChequeHeadOnly)
{
    auto& c = mdlSotrava::ctx();
    c.CurrentUserGroupCode = QStringLiteral("3");
    {
        frmGeneralJournal j;
        ASSERT_TRUE(j.SetForm(QDate(2026, 12, 2)));
        // The picker and a typed code offer the one head.
        EXPECT_EQ(db().query(HeadQuery(QString()).first, HeadQuery(QString()).second).size(), 1);
        // JE00020 begins with the typed JE0002 and would be a match for other users, but the rule
        // for the group holds for typed codes too.
        EXPECT_EQ(db().query(HeadQuery(QStringLiteral("JE0002")).first, HeadQuery(QStringLiteral("JE0002")).second).size(),
                  0);
        // A head named beside its code by other means is refused at save.
        fill(j, QStringLiteral("JE00020"), QStringLiteral("40"));
        j.CmNew_Click();
        EXPECT_EQ(testenv::prompter().last(), mdlSotrava::kNotPermitted);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_journalentry")), 0);
        // The refused entry is still open, so only the head is changed before the second save goes
        // through.
        pickHead(j, kDishonouredHead);
        j.CmNew_Click();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_journalentry WHERE je_journal_code = 'JE00011'")), 1);
    }
    // In the head office the same user posts any head.
    c.CurrentUnitCode = QStringLiteral("HQO");
    // The head office needs its own agent and its own series, because the name of a series ends in
    // the unit code: DJOUR_HQO beside DJOUR_ZET.
    addAgent(QStringLiteral("HQO"), QStringLiteral("S7"), QStringLiteral("H001"), QStringLiteral("Hari"), QString());
    db().execRaw(QStringLiteral("INSERT INTO numbersetup (no_id, no_value) VALUES ('DJOUR_HQO', 'HQODJ00000001')"));
    // The same query that gave one head above now gives all five, with only the unit changed.
    EXPECT_EQ(db().query(HeadQuery(QString()).first, HeadQuery(QString()).second).size(), 5);
    frmGeneralJournal j;
    ASSERT_TRUE(j.SetForm(QDate(2026, 12, 2)));
    j.Agent->take(agentRow(QStringLiteral("H001"), QStringLiteral("Hari"), QStringLiteral("S7"), QString()));
    pickHead(j, QStringLiteral("JE00020"));
    j.TxAmount->setText(QStringLiteral("40"));
    j.TxVoucherNo->setText(QStringLiteral("V"));
    j.CmNew_Click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_journalentry WHERE unit_code = 'HQO'")), 1);
}

// Two open screens show the same number, and the saves decide who gets it. What happens to the
// later one depends on the journal date: on different days it moves on silently, on the same day
// it is refused once.
TEST_F(JournalEntryTest, TwoWorkstationsSavingTakeTwoNumbers)
{
    frmGeneralJournal here;
    frmGeneralJournal there;
    // Set before SetForm, so that the opening of the entry already goes over this connection.
    there.useConnection(second());
    ASSERT_TRUE(here.SetForm(QDate(2026, 12, 2)));
    ASSERT_TRUE(there.SetForm(QDate(2026, 12, 3)));
    // Showing a number does not reserve it, so both screens start with 1.
    EXPECT_EQ(here.LbJournal->text(), QStringLiteral("ZETDJ00000001"));
    EXPECT_EQ(there.LbJournal->text(), QStringLiteral("ZETDJ00000001"));
    fill(here, QStringLiteral("JE00020"), QStringLiteral("10"));
    fill(there, QStringLiteral("JE00020"), QStringLiteral("20"));
    // Takes number 1 for 2 December. The other screen, dated 3 December, still shows 1 when it
    // saves and ends up with 2 without a prompt.
    here.CmNew_Click();
    // The other workstation's journal of another day goes on under the next number.
    there.CmNew_Click();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{});
    EXPECT_EQ(there.LbJournal->text(), QStringLiteral("ZETDJ00000002"));

    // Shown number used meanwhile on the same day: refused, the next number shown, and
    // the second Save goes through under it.
    ASSERT_TRUE(here.SetForm(QDate(2026, 12, 3)));
    // Both entries are now dated 3 December and both are offered number 3.
    ASSERT_TRUE(there.SetForm(QDate(2026, 12, 3)));
    fill(here, QStringLiteral("JE00020"), QStringLiteral("30"));
    fill(there, QStringLiteral("JE00020"), QStringLiteral("40"));
    there.CmNew_Click();
    EXPECT_EQ(there.LbJournal->text(), QStringLiteral("ZETDJ00000003"));
    // Number 3 has just been stored for the same day, so this save writes nothing and the label
    // moves on to 4.
    here.CmNew_Click();
    EXPECT_EQ(testenv::prompter().last(), kCodeExists);
    EXPECT_EQ(here.LbJournal->text(), QStringLiteral("ZETDJ00000004"));
    here.CmNew_Click();
    EXPECT_FALSE(here.isEntryOpen());
    const auto codes = db().query(QStringLiteral("SELECT je_code, je_debit_amt FROM circ_journalentry ORDER BY je_code"));
    // Four journals from five clicks on Save, as the refused one left no row. In order of number
    // the amounts are 10, 20, 40 and 30, so the last row is the repeated save of 30.
    ASSERT_EQ(codes.size(), 4);
    EXPECT_EQ(codes[3].text(0), QStringLiteral("ZETDJ00000004"));
    EXPECT_EQ(codes[3].dec(1).format(2), QStringLiteral("30.00"));
    EXPECT_EQ(series(QStringLiteral("DJOUR_ZET")), QStringLiteral("ZETDJ00000005"));
}

// Enter leaves a box only when it holds something usable; otherwise the focus stays where it is.
TEST_F(JournalEntryTest, KeysMoveOnOnlyWithWhatTheNextStepNeeds)
{
    // Created on the heap because closing the screen deletes it. The QPointer turns null at that
    // moment, which is how the test sees the deletion.
    QPointer<frmGeneralJournal> j = new frmGeneralJournal;
    j->show();
    // Qt reports a focus widget only for the active window, so without this the focus checks below
    // would have nothing to compare.
    QApplication::setActiveWindow(j);
    ASSERT_TRUE(j->SetForm(QDate(2026, 12, 2)));
    EXPECT_EQ(QApplication::focusWidget(), j->TxAgentCode);
    testenv::pressKey(j, j->TxAgentCode, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), j->TxAgentCode);  // nothing typed
    j->Agent->take(agentA001());
    testenv::pressKey(j, j->TxAgentCode, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), j->TxJournalCode);
    j->TxAmount->setText(QStringLiteral("0"));
    testenv::pressKey(j, j->TxAmount, Qt::Key_Return);
    // An amount of 0 holds the focus, just as the save refuses it. With 15 the same key moves on
    // to the voucher number.
    EXPECT_EQ(QApplication::focusWidget(), j->TxAmount);
    j->TxAmount->setText(QStringLiteral("15"));
    testenv::pressKey(j, j->TxAmount, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), j->TxVoucherNo);
    testenv::pressKey(j, j->TxVoucherNo, Qt::Key_Return);
    // The voucher box is still empty, so Enter stays in it.
    EXPECT_EQ(QApplication::focusWidget(), j->TxVoucherNo);
    // F3 does nothing; F9 closes the screen in the entry state, unsaved.
    testenv::pressKey(j, j->TxAmount, Qt::Key_F3);
    EXPECT_TRUE(j->isEntryOpen());
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{});
    testenv::pressKey(j, j->TxAmount, Qt::Key_F9);
    // A deferred deletion waits for an event loop, and none runs in the test, so the pending event
    // is delivered by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(j.isNull());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_journalentry")), 0);
}

} // namespace
