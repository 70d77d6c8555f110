// The journal list: the day it opens on and the day New starts a journal on, the fill
// with its totals and hidden rows, the search, View into the entry screen, and the
// row a saved journal takes.
#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "common/finalize.h"
#include "journals/frmGeneralJournal.h"
#include "journals/frmJournalEntryList.h"
#include "journals/journal_record.h"
#include "tests/journals/journal_fixture.h"

namespace {

using jrnltest::JournalTest;
using namespace journals;

// Adds two row writers to the journal fixture. Both insert straight into the tables, so a test
// sets up closed days and journals without going through the screens it checks.
class JournalListTest : public JournalTest {
protected:
    // The product given here has to be the one in the context when the day is worked out, or the
    // closed day belongs to another paper.
    void closeJournalDay(const QDate& day, const QString& product = QStringLiteral("DLY"))
    {
        db().exec(QStringLiteral("INSERT INTO circ_finalize (unit_code, product_code, entry_type, entry_date) "
                                 "VALUES ('ZET', ?, 'JOUR', ?)"),
                  {product, plat::dbDate(day)});
    }
    // Product, agent, serial number and voucher are fixed, so rows differ only in what a test
    // passes. Amounts are texts, so "40.5" reaches the database as written and the two-decimal
    // form seen later comes from the list.
    void addKeyed(const QString& code, const QDate& day, const QString& debit, const QString& credit,
                  const QString& head = QStringLiteral("JE00020"), int use = 0, int cancelled = 0)
    {
        db().exec(QStringLiteral("INSERT INTO circ_journalentry (unit_code, je_code, je_product_code, je_date, "
                                 "je_agent_code, je_agent_serialno, je_journal_code, je_voucher_no, je_debit_amt, "
                                 "je_credit_amt, je_use_flag, je_cancel_flag) "
                                 "VALUES ('ZET', ?, 'DLY', ?, 'A001', 'S1', ?, 'V9', ?, ?, ?, ?)"),
                  {code, plat::dbDate(day), head, debit, credit, use, cancelled});
    }
};

// Both functions are run over one table of cases, with today passed in as a fixed Wednesday so the
// results do not hang on the clock.
TEST_F(JournalListTest, TheListDayAndTheNewJournalDay)
{
    const QDate wed(2026, 12, 16);  // a Wednesday
    struct Case {
        const char* name;
        const char* product;
        QDate closed;   ///< the last closed journal day (invalid: none)
        QDate holiday;  ///< a day without issue of the daily (invalid: none)
        QDate listDay;
        QDate newDay;
    };
    // Both days follow the last closed day, but the list day stops at today. Closed on the 14th
    // gives the 15th for both; closed on the 16th leaves the list on the 16th while a new journal
    // goes to the 17th. With the 15th as a holiday, both move on to the 16th. Saturday the 12th
    // leads to Monday the 14th for VSP, but to Sunday the 13th for CLNDR.
    const Case cases[] = {
        {"nothing closed", "DLY", {}, {}, wed, wed.addDays(1)},
        {"closed today", "DLY", wed, {}, wed, wed.addDays(1)},
        {"closed two days ago", "DLY", wed.addDays(-2), {}, wed.addDays(-1), wed.addDays(-1)},
        {"a day without issue after it", "DLY", wed.addDays(-2), wed.addDays(-1), wed, wed},
        {"the Vesper paper skips its Sunday", "VSP", QDate(2026, 12, 12), {}, QDate(2026, 12, 14), QDate(2026, 12, 14)},
        {"the calendar knows no holiday", "CLNDR", QDate(2026, 12, 12), {}, QDate(2026, 12, 13), QDate(2026, 12, 13)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows of the case before must go first: a day closed on the 16th would otherwise still be
        // the last one when the next case closes the 14th.
        testenv::fixtureDb().execRaw(QStringLiteral("DELETE FROM circ_finalize"));
        db().execRaw(QStringLiteral("DELETE FROM holiday_master"));
        // The calls below get only a connection and a day, so the product has to be set in the
        // context before them.
        mdlSotrava::ctx().CurrentProductCode = QString::fromLatin1(c.product);
        if (c.closed.isValid()) closeJournalDay(c.closed, QString::fromLatin1(c.product));
        // The holiday row is written for DLY whatever the case's product, which fits because the
        // one case with a holiday is a DLY case.
        if (c.holiday.isValid())
            db().exec(QStringLiteral("INSERT INTO holiday_master (unit_code, product_code, holiday_date, holiday_aff_rec) "
                                     "VALUES ('ZET', 'DLY', ?, 0)"),
                      {plat::dbDate(c.holiday)});
        EXPECT_EQ(JournalListDay(db(), wed), c.listDay);
        EXPECT_EQ(NewJournalDay(db(), wed), c.newDay);
    }
}

TEST_F(JournalListTest, TheFillListsTheDayWithItsTotalsAndNothingHidden)
{
    const QDate day(2026, 12, 2);
    // Five rows keyed out of code order: J3 and J1 are plain, J2 has the use flag, J4 is cancelled
    // and J5 falls on the next day. Only J1 and J3 may show at first.
    addKeyed(QStringLiteral("J3"), day, QStringLiteral("100"), QStringLiteral("0"));
    addKeyed(QStringLiteral("J1"), day, QStringLiteral("0"), QStringLiteral("40.5"), QStringLiteral("JE00030"));
    addKeyed(QStringLiteral("J2"), day, QStringLiteral("70"), QStringLiteral("0"), QStringLiteral("JE00020"), 1);
    addKeyed(QStringLiteral("J4"), day, QStringLiteral("9"), QStringLiteral("0"), QStringLiteral("JE00020"), 0, 1);
    addKeyed(QStringLiteral("J5"), day.addDays(1), QStringLiteral("5"), QStringLiteral("0"));
    frmJournalEntryList list;
    EXPECT_EQ(list.Gr->textMatrix(1, 1), QString());  // nothing until F5
    list.TxDate->setDate(day);
    list.FillJournalList();
    EXPECT_EQ(list.Gr->textMatrix(1, 1), QStringLiteral("J1"));
    EXPECT_EQ(list.Gr->textMatrix(1, 3), QStringLiteral("Anil"));
    EXPECT_EQ(list.Gr->textMatrix(1, 4), QStringLiteral("Discount"));
    EXPECT_EQ(list.Gr->textMatrix(1, 5), QStringLiteral("V9"));
    EXPECT_EQ(list.Gr->textMatrix(1, 6), QStringLiteral("0.00"));
    EXPECT_EQ(list.Gr->textMatrix(1, 7), QStringLiteral("40.50"));
    EXPECT_EQ(list.Gr->textMatrix(2, 1), QStringLiteral("J3"));
    EXPECT_EQ(list.Gr->textMatrix(3, 1), QString());
    // Only J3 counts: the 70 of J2, the 9 of J4 and the 5 of J5 stay out of the total as they stay
    // out of the rows.
    EXPECT_EQ(list.TxDebit->text(), QStringLiteral("100.00"));
    EXPECT_EQ(list.TxCredit->text(), QStringLiteral("40.50"));
    // A user whose user type is set sees the hidden journal, never the cancelled one.
    mdlSotrava::ctx().CurrentUserType = true;
    // The user type takes effect at the next fill of the same list. J2 now stands between J1 and
    // J3, and the debit total becomes 100 + 70 = 170.
    list.FillJournalList();
    EXPECT_EQ(list.Gr->textMatrix(2, 1), QStringLiteral("J2"));
    EXPECT_EQ(list.Gr->textMatrix(4, 1), QString());
    EXPECT_EQ(list.TxDebit->text(), QStringLiteral("170.00"));

    // Searching: the code, the name in either case; no match leaves the grid; empty goes home.
    list.TxCode->setText(QStringLiteral("j3"));
    // Setting the text is enough to run the search; J3 is in row 3 since J2 came into view.
    EXPECT_EQ(list.Gr->currentRow(), 3);
    list.TxCode->setText(QStringLiteral("X"));
    EXPECT_EQ(list.Gr->currentRow(), 3);
    list.TxCode->clear();
    EXPECT_EQ(list.Gr->currentRow(), 1);
    list.TxSearch->setText(QStringLiteral("an"));
    EXPECT_EQ(list.Gr->currentRow(), 1);

    // A fill the server refuses: its text in a plain box; the rows and totals stay.
    db().exec(QStringLiteral("RENAME TABLE accountheads TO accountheads_away"));
    list.FillJournalList();
    // The table gets its name back before any assertion, because a failing ASSERT leaves the test
    // at once and would leave the table renamed.
    db().exec(QStringLiteral("RENAME TABLE accountheads_away TO accountheads"));
    ASSERT_FALSE(testenv::prompter().shown.empty());
    EXPECT_EQ(testenv::prompter().shown.back().icon, plat::Icon::None);
    EXPECT_EQ(testenv::prompter().shown.back().buttons, plat::Buttons::Ok);
    EXPECT_TRUE(testenv::prompter().last().contains(QStringLiteral("accountheads")));
    EXPECT_EQ(list.Gr->textMatrix(2, 1), QStringLiteral("J2"));
    EXPECT_EQ(list.TxDebit->text(), QStringLiteral("170.00"));
}

TEST_F(JournalListTest, ThirtyJournalsGrowTheGridAndASavedJournalGoesIntoTheFirstFreeRow)
{
    const QDate day(2026, 12, 2);
    // Codes are padded to two digits so that text order is number order; unpadded, J10 would sort
    // before J2 and row 30 would not hold J30.
    for (int i = 1; i <= 30; ++i)
        addKeyed(QStringLiteral("J%1").arg(i, 2, 10, QLatin1Char('0')), day, QStringLiteral("1"), QStringLiteral("0"));
    frmJournalEntryList list;
    list.TxDate->setDate(day);
    list.FillJournalList();
    // Thirty journals leave free rows below them, and the save further down needs row 31.
    EXPECT_EQ(list.Gr->rows(), 40);
    EXPECT_EQ(list.Gr->textMatrix(30, 1), QStringLiteral("J30"));
    EXPECT_EQ(list.TxDebit->text(), QStringLiteral("30.00"));

    // New from the list: the entry screen on the journal day, saved into row 31.
    list.CmNew_Click();
    frmGeneralJournal* j = list.entryScreen();
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->DtJournal->date(), NewJournalDay());
    EXPECT_TRUE(j->isEntryOpen());
    j->Agent->take(agentA001());
    j->Head->take(PickedRow{{QStringLiteral("JE00030"), QStringLiteral("Discount")}});
    j->TxAmount->setText(QStringLiteral("12"));
    j->TxVoucherNo->setText(QStringLiteral("V"));
    // This is the entry screen's own button, which saves the open entry. The number is the first
    // of the DJOUR_ZET series set up by the fixture.
    j->CmNew_Click();
    EXPECT_EQ(list.Gr->textMatrix(31, 1), QStringLiteral("ZETDJ00000001"));
    EXPECT_EQ(list.Gr->textMatrix(31, 7), QStringLiteral("12.00"));
    // The list scrolls to the new row: with 16 on top, row 31 comes 15 rows further down.
    EXPECT_EQ(list.Gr->topRow(), 16);
    // The 12.00 went to the credit column, so the debit total is still thirty journals of 1.
    EXPECT_EQ(list.TxDebit->text(), QStringLiteral("30.00"));
}

TEST_F(JournalListTest, ViewShowsTheJournalInTheViewState)
{
    addKeyed(QStringLiteral("J1"), QDate(2026, 12, 2), QStringLiteral("0"), QStringLiteral("40"), QStringLiteral("JE00030"));
    frmJournalEntryList list;
    list.TxDate->setDate(QDate(2026, 12, 2));
    list.FillJournalList();
    // With one journal listed, row 2 is free. This goes first because the entry screen must not
    // exist yet for the null check to mean anything.
    list.Gr->setCurrentCell(2, 1);
    list.CmView_Click();  // a free row: nothing
    EXPECT_EQ(list.entryScreen(), nullptr);
    list.Gr->setCurrentCell(1, 1);
    list.CmView_Click();
    frmGeneralJournal* j = list.entryScreen();
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->LbJournal->text(), QStringLiteral("J1"));
    EXPECT_EQ(j->TxAgentName->text(), QStringLiteral("Anil"));
    EXPECT_EQ(j->LbSerialNo->text(), QStringLiteral("S1"));
    EXPECT_EQ(j->TxJournalName->text(), QStringLiteral("Discount"));
    EXPECT_EQ(j->TxAmount->text(), QStringLiteral("40.00"));
    EXPECT_EQ(j->DtJournal->date(), QDate(2026, 12, 2));
    // The mark equals the ac_dr_cr value 1 that the fixture gives JE00030.
    EXPECT_EQ(j->debitCreditMark(), 1);
    EXPECT_FALSE(j->isEntryOpen());
    EXPECT_FALSE(j->TxAmount->isEnabled());
    // "Delete - F6" (Command2) and F6 change nothing.
    auto* del = list.findChild<QPushButton*>(QStringLiteral("Command2"));
    ASSERT_NE(del, nullptr);
    EXPECT_EQ(del->text(), QStringLiteral("Delete - F6"));
    list.Form_KeyDown(Qt::Key_F6);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM circ_journalentry")).toInt(), 1);

    // The search boxes take their whole text when they get the focus.
    list.show();
    // A box gets the keyboard focus only in an active window, so the list is shown and activated
    // first.
    QApplication::setActiveWindow(&list);
    for (QLineEdit* box : {list.TxCode, list.TxSearch}) {
        box->setText(QStringLiteral("J1"));
        box->deselect();
        // QLineEdit selects its text by itself on Tab focus but not on mouse focus, so with this
        // reason the selection has to come from the screen. The deselect before it rules out an
        // older selection.
        box->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        EXPECT_EQ(box->selectedText(), QStringLiteral("J1")) << box->objectName().toStdString();
    }
}

TEST_F(JournalListTest, TheListCarriesItsHeadingKeepsCodesLeftAndShowsADayFilledAgainFromItsFirstRow)
{
    const QDate busy(2026, 12, 2), quiet(2026, 12, 3);
    // Sixty rows in a window 400 high make the list long enough to scroll row 45 to the top.
    for (int i = 1; i <= 60; ++i)
        addKeyed(QStringLiteral("J%1").arg(i, 2, 10, QLatin1Char('0')), busy, QStringLiteral("1"), QStringLiteral("0"));
    // An agent code and a voucher number of digits alone stand left like the names.
    db().exec(QStringLiteral("INSERT INTO circ_journalentry (unit_code, je_code, je_product_code, je_date, "
                             "je_agent_code, je_agent_serialno, je_journal_code, je_voucher_no, je_debit_amt, "
                             "je_credit_amt) VALUES ('ZET', '1001', 'DLY', ?, '2002', 'S1', 'JE00020', '303', 5, 0)"),
              {plat::dbDate(quiet)});
    frmJournalEntryList list;
    auto* heading = list.findChild<QLabel*>(QStringLiteral("LbHeading"));
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->text(), QStringLiteral("Journal Entry List"));

    list.resize(list.minimumWidth(), 400);
    list.show();
    list.TxDate->setDate(busy);
    list.FillJournalList();
    list.Gr->setTopRow(45);  // looking at the end of a long day
    // Pending layout and scroll events run here, so the top row is settled before it is checked.
    QApplication::processEvents();
    ASSERT_EQ(list.Gr->topRow(), 45);
    list.TxDate->setDate(quiet);
    // The same grid goes from sixty journals to one. If the old scroll position stayed, the only
    // row would be out of sight above the view while the total still read 5.00.
    list.FillJournalList();
    QApplication::processEvents();
    EXPECT_EQ(list.Gr->topRow(), 1) << "the day's one journal is in view beside its total";
    EXPECT_EQ(list.TxDebit->text(), QStringLiteral("5.00"));

    // The mask drops the vertical bits, so the comparison holds however the cell is aligned
    // vertically.
    const auto horizontal = [&list](int col) { return list.Gr->item(1, col)->textAlignment() & Qt::AlignHorizontal_Mask; };
    for (int col = 1; col <= 5; ++col) EXPECT_EQ(horizontal(col), Qt::AlignLeft) << "column " << col;
    EXPECT_EQ(horizontal(6), Qt::AlignRight);
}

} // namespace
