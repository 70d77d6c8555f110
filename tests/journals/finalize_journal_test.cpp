// Closing a journal day: the day offered, the question and the row, the refusal of a
// day closed already, and the next day shown afterwards; no journal is touched.
#include "journals/frmFinalizeJournal.h"
#include "tests/journals/journal_fixture.h"

namespace {

using jrnltest::JournalTest;
using journals::frmFinalizeJournal;

// Seeds the tables, closes today through the screen, then opens a second screen on the same day.
// The current date is read once, so the seeded rows and the expected dates agree.
TEST_F(JournalTest, FinalizeJournalClosesOneJournalDay)
{
    const QDate today = QDate::currentDate();
    // A day without issue of the daily is offered like any other day.
    db().exec(QStringLiteral("INSERT INTO holiday_master (unit_code, product_code, holiday_date, holiday_aff_rec) "
                             "VALUES ('ZET', 'DLY', ?, 0)"),
              {plat::dbDate(today)});
    db().exec(QStringLiteral("INSERT INTO circ_finalize (unit_code, product_code, entry_type, entry_date) "
                             "VALUES ('ZET', 'DLY', 'RCPT', ?)"),
              {plat::dbDate(today.addDays(-1))});
    addJournal(QStringLiteral("J1"), QStringLiteral("10"), QStringLiteral("DLY"), QStringLiteral("JE00020"), today);
    frmFinalizeJournal f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Finalize Journal"));
    EXPECT_EQ(f.Title->text(), QStringLiteral("Finalize Journal"));
    EXPECT_EQ(f.day(), today);  // receipt days do not count

    // The answer is queued before the click, because CmRun_Click asks its question while it runs.
    // The question is then the first text shown, and the confirmation comes last, after the timer
    // calls.
    testenv::prompter().answers.push_back(plat::Answer::Yes);
    f.CmRun_Click();
    const QString caption = f.LbDate->text();
    // The confirmation follows once the bar has filled.
    for (int i = 0; i < 10; ++i) f.Timer1_Timer();
    ASSERT_GE(testenv::prompter().shown.size(), 2u);
    EXPECT_EQ(testenv::prompter().shown[0].text,
              QStringLiteral("Do you Finalize the Journal Entries for ") + plat::shortDate(today) + QStringLiteral(", ") +
                  QLocale(QLocale::English).toString(today, QStringLiteral("dddd")) + QStringLiteral(" ?"));
    EXPECT_EQ(testenv::prompter().last(),
              QStringLiteral("Journal Entries on ") + plat::shortDate(today) + QStringLiteral(" finalized. "));
    // Receipt closings share this table, so the filter on JOUR keeps the seeded RCPT row out of
    // the count.
    const auto rows = db().query(QStringLiteral("SELECT entry_type, entry_date, created_date, created_by "
                                                "FROM circ_finalize WHERE entry_type = 'JOUR'"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].date(1), today);
    EXPECT_EQ(rows[0].date(2), today);
    EXPECT_EQ(rows[0].toInt(3), 1);
    // After a close the same screen moves on to tomorrow with its button disabled. A screen opened
    // afresh offers today again.
    EXPECT_EQ(f.day(), today.addDays(1));
    EXPECT_FALSE(f.CmFinalize->isEnabled());
    // J1 is dated on the day just closed and still has je_util_flag 0, so closing adds its own row
    // and leaves the entry as it was.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_journalentry WHERE je_util_flag = 0")), 1);

    // Opened again: the day closed last is today, so today is offered and refused.
    testenv::prompter().clear();
    frmFinalizeJournal again;
    EXPECT_EQ(again.day(), today);
    testenv::prompter().answers.push_back(plat::Answer::Yes);
    again.CmRun_Click();
    EXPECT_EQ(testenv::prompter().last(),
              QStringLiteral("Journal Entries for ") + again.LbDate->text() + QStringLiteral(" already finalized."));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_finalize WHERE entry_type = 'JOUR'")), 1);
    // A refusal leaves the button enabled, unlike a close that went through.
    EXPECT_TRUE(again.CmFinalize->isEnabled());
    (void)caption;
}

// The last journal day closed is two days back, and yesterday is a holiday with holiday_aff_rec 1,
// so today is offered: closed on the 10th, holiday on the 11th, the 12th comes up. In the test
// above the holiday has holiday_aff_rec 0 and is offered all the same.
TEST_F(JournalTest, FinalizeJournalPassesOverReceiptHolidays)
{
    const QDate today = QDate::currentDate();
    db().exec(QStringLiteral("INSERT INTO circ_finalize (unit_code, product_code, entry_type, entry_date) "
                             "VALUES ('ZET', 'DLY', 'JOUR', ?)"),
              {plat::dbDate(today.addDays(-2))});
    db().exec(QStringLiteral("INSERT INTO holiday_master (unit_code, product_code, holiday_date, holiday_aff_rec) "
                             "VALUES ('ZET', 'DLY', ?, 1)"),
              {plat::dbDate(today.addDays(-1))});
    frmFinalizeJournal f;
    EXPECT_EQ(f.day(), today);
    // With No as the answer nothing is written: the one row counted below is the seeded one, and
    // the button can be used again.
    testenv::prompter().answers.push_back(plat::Answer::No);
    f.CmRun_Click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_finalize")), 1);
    EXPECT_TRUE(f.CmFinalize->isEnabled());
}

} // namespace
