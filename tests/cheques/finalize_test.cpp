// Closing post-dated cheque days: the day on offer (tomorrow when none is closed, the
// day after the last closed one however far ahead, never a receipt holiday), the
// closing row, and the refusal of a day closed meanwhile.
#include "cheques/frmFinalizePDC.h"
#include <QLocale>

#include "tests/cheques/cheque_fixture.h"

namespace {

using chqtest::ChequeTest;
using cheques::frmFinalizePDC;

// Checks which cheque day the closing screen offers and what closing it writes. The screen takes
// its day from the closed cheque days in circ_finalize and the receipt holidays in holiday_master,
// so the tests fill those tables before building it. CmRun_Click asks, then writes the closing row
// at once, while Timer1_Timer must run until the bar is full before the confirmation appears and
// the next day is offered.
QDate today() { return QDate::currentDate(); }

class FinalizeTest : public ChequeTest {
protected:
    void closeChequeDay(const QDate& day)
    {
        // The entry type 'PDC' keeps this row apart from a receipt closing, which sits in the same
        // table.
        db().exec(QStringLiteral("INSERT INTO circ_finalize (unit_code, product_code, entry_type, entry_date) "
                                 "VALUES ('ZET', 'DLY', 'PDC', ?)"),
                  {plat::dbDate(day)});
    }
    void receiptHoliday(const QDate& day)
    {
        // The final 1 marks the holiday as one that affects receipts, the kind the offered day has
        // to skip.
        db().exec(QStringLiteral("INSERT INTO holiday_master (unit_code, product_code, holiday_date, holiday_aff_rec) "
                                 "VALUES ('ZET', 'DLY', ?, 1)"),
                  {plat::dbDate(day)});
    }
};

TEST_F(FinalizeTest, TheDayOnOfferFollowsTheLastClosedChequeDayPastHolidays)
{
    struct Case {
        const char* what;
        std::optional<QDate> closed;
        std::optional<QDate> holiday;
        QDate offered;
    };
    // Each row gives the day closed, the holiday and the day expected. With day 5 from now closed,
    // for example, day 6 is offered, not tomorrow.
    const Case cases[] = {
        {"none closed: tomorrow", std::nullopt, std::nullopt, today().addDays(1)},
        {"none closed, tomorrow a holiday", std::nullopt, today().addDays(1), today().addDays(2)},
        {"closed ahead of today", today().addDays(5), std::nullopt, today().addDays(6)},
        {"closed long ago", today().addDays(-30), std::nullopt, today().addDays(-29)},
        // Another unit's or kind's rows count for nothing: see the receipt row below.
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testenv::fixtureDb().execRaw(QStringLiteral("DELETE FROM circ_finalize"));
        db().execRaw(QStringLiteral("DELETE FROM holiday_master"));
        // Lies later than any cheque day in the table; if it were counted, every case would offer
        // day 21.
        closeDay(today().addDays(20));  // a closed receipt day
        if (c.closed) closeChequeDay(*c.closed);
        if (c.holiday) receiptHoliday(*c.holiday);
        frmFinalizePDC f;
        EXPECT_EQ(f.day(), c.offered);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Finalize Post Dated Cheques"));
    }
}

TEST_F(FinalizeTest, FinalizeClosesTheDayOnceAndThenOnlyShowsTheNext)
{
    // With today closed, tomorrow is on offer, and the holiday after it pushes the following offer
    // to day 3.
    closeChequeDay(today());
    receiptHoliday(today().addDays(2));
    frmFinalizePDC f;
    const QDate day = today().addDays(1);
    ASSERT_EQ(f.day(), day);
    // Queued before the click, because the question is asked inside CmRun_Click.
    testenv::prompter().answers.push_back(plat::Answer::Yes);
    f.CmRun_Click();
    EXPECT_EQ(testenv::prompter().texts().front(),
              QStringLiteral("Do you Finalize the PDC Entries for ") + plat::shortDate(day) + QStringLiteral(", ") +
                  QLocale(QLocale::English).toString(day, QStringLiteral("dddd")) + QStringLiteral(" ?"));
    // Written at once; confirmed once the bar has filled.
    EXPECT_TRUE(f.Timer1->isActive());
    EXPECT_EQ(f.day(), day);
    // Ten ticks fill the bar; the tenth stops the timer and brings the confirmation.
    for (int tick = 0; tick < 10; ++tick) f.Timer1_Timer();
    EXPECT_FALSE(f.Timer1->isActive());
    EXPECT_EQ(testenv::prompter().last(), QStringLiteral("PDC Entries on ") + plat::shortDate(day) +
                                              QStringLiteral(" finalized. "));
    const auto rows = db().query(QStringLiteral("SELECT created_by, created_date FROM circ_finalize "
                                                "WHERE entry_type = 'PDC' AND entry_date = ?"),
                                 {plat::dbDate(day)});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].toInt(0), 1);
    // The row's created_date carries the day being closed, here tomorrow, and not the day of the
    // click.
    EXPECT_EQ(rows[0].date(1), day);
    EXPECT_EQ(f.day(), today().addDays(3));  // past the holiday
    // The next day is shown but cannot be closed from this same window.
    EXPECT_FALSE(f.CmFinalize->isEnabled());
    // No cheque is touched by a closing.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_pdc")), 0);
}

TEST_F(FinalizeTest, ADayClosedMeanwhileIsRefused)
{
    frmFinalizePDC f;
    // Written after the screen has chosen its day, as another workstation would do it, so the
    // click has to look at the table again.
    closeChequeDay(f.day());
    testenv::prompter().answers.push_back(plat::Answer::Yes);
    f.CmRun_Click();
    EXPECT_EQ(testenv::prompter().last(), QStringLiteral("PDC Entries for ") + f.LbDate->text() +
                                              QStringLiteral(" already finalized."));
    // Unlike a completed closing, a refusal leaves the button enabled.
    EXPECT_TRUE(f.CmFinalize->isEnabled());
}

} // namespace
