// Closing amendment days: the finalisation screen closes the day it offers after a
// question and offers the next one; a day is closed once, also when two workstations
// close it at the same moment.
#include "circulation/frmFinalizeAmendment.h"
#include "common/finalize.h"
#include "tests/circulation_amend/amend_fixture.h"

namespace {
using amendtest::AmendTest;

// Each test starts with 1 March 2024 already closed, so closedRows() begins at 1 and the first day
// on offer is 2 March. The tests then close 2 March through the screen, or call CloseDay directly
// to reach the cases the screen can't.
class FinalizeTest : public AmendTest {
protected:
    void SetUp() override
    {
        AmendTest::SetUp();
        closeDay(kClosed);
    }
    // Counts amendment closings of any unit and product; a 'BILL' row in the same table is left
    // out.
    int closedRows() const { return count(QStringLiteral("circ_finalize"), QStringLiteral("entry_type = 'AMEND'")); }
    const QDate kClosed{2024, 3, 1};  // a Friday
};

TEST_F(FinalizeTest, AQuestionThenTheDayIsClosedAndTheNextOffered)
{
    // The offered day is set while the form is built: the last closed day plus one, here 1 March +
    // 1 = 2 March.
    auto* w = new frmFinalizeAmendment;
    ASSERT_EQ(w->LbDate->text(), QStringLiteral("02-Mar-2024, Saturday"));

    // A No must leave the table at the one row from SetUp and the button enabled, so the same form
    // can be asked again below.
    testenv::prompter().answers = {plat::Answer::No};
    w->CmRun_Click();
    EXPECT_EQ(closedRows(), 1);
    EXPECT_EQ(testenv::prompter().texts(),
              std::vector<QString>{QStringLiteral("Do you Finalize the amendment for 02-Mar-2024, Saturday ?")});
    EXPECT_TRUE(w->CmFinalize->isEnabled());

    testenv::prompter().clear();
    testenv::prompter().answers = {plat::Answer::Yes};
    w->CmRun_Click();
    // Columns are read by position below: 0 unit, 1 product, 3 the user, 4 the created date, 5 the
    // period, which stays null for an amendment day.
    const plat::Rows rows = db().query(QStringLiteral(
        "SELECT unit_code, product_code, entry_date, created_by, created_date, entry_period FROM circ_finalize "
        "WHERE entry_date = '2024-03-02'"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].text(0), QStringLiteral("HQO"));
    EXPECT_EQ(rows[0].text(1), QStringLiteral("DLY"));
    EXPECT_EQ(rows[0].toInt(3), 7);
    EXPECT_EQ(rows[0].date(4), QDate(2024, 3, 2)) << "created_date is the day closed, not today";
    EXPECT_TRUE(rows[0].isNull(5));
    EXPECT_EQ(testenv::prompter().last(), QStringLiteral("Amendments on 02-Mar-2024 finalized. "));
    EXPECT_EQ(w->LbDate->text(), QStringLiteral("03-Mar-2024, Sunday"));
    EXPECT_FALSE(w->CmFinalize->isEnabled()) << "one day per opening";
    EXPECT_EQ(w->PBar->value(), w->PBar->minimum()) << "the bar is back at 0";
    EXPECT_EQ(w->LbPercentage->text(), QString()) << "and its per cent with it";
    EXPECT_EQ(closedRows(), 2);
}

TEST_F(FinalizeTest, TwoWorkstationsOfferTheSameDayAndOnlyOneClosesIt)
{
    // Both forms are built before either closes, so both have read 1 March as the last closed day
    // and offer 2 March.
    auto* first = new frmFinalizeAmendment;
    auto* second = new frmFinalizeAmendment;
    plat::Db other = secondWorkstation();
    // The connection is changed after construction, so the offer is already made and only the
    // later work of this screen goes through the second connection.
    second->useConnection(other);

    testenv::prompter().answers = {plat::Answer::Yes, plat::Answer::Yes};
    first->CmRun_Click();
    second->CmRun_Click();
    // One row from SetUp and one from the first screen; the second adds none.
    EXPECT_EQ(closedRows(), 2);
    EXPECT_EQ(testenv::prompter().last(), QStringLiteral("Amendment for 02-Mar-2024, Saturday already finalized."));
    EXPECT_EQ(second->LbDate->text(), QStringLiteral("02-Mar-2024, Saturday")) << "the day stays offered";
    EXPECT_TRUE(second->CmFinalize->isEnabled());
}

TEST_F(FinalizeTest, ACloseThatLosesTheRaceWritesNothingAndKeepsItsTransaction)
{
    // The second workstation looked before the first wrote: its look finds nothing, and
    // the key refuses its row.
    plat::Db other = secondWorkstation();
    // Both connections pass this same closing. Its user 9 differs from the 7 the screen stores, so
    // the last check shows that created_by comes from the closing itself.
    const mdlSotrava::DayClosing closing{{QStringLiteral("HQO"), QStringLiteral("DLY")},
                                         mdlSotrava::kClosedAmendments, QDate(2024, 3, 2), {}, QStringLiteral("9")};
    // The transaction must be open before the read below, or that read would not fix what this
    // connection sees later on.
    plat::Transaction late(other);
    other.query(QStringLiteral("SELECT COUNT(*) FROM circ_finalize"));  // its snapshot is taken here
    EXPECT_TRUE(mdlSotrava::CloseDay(db(), closing));
    // The refused row comes back as false, not as an exception, and the transaction stays usable:
    // the commit below must not throw.
    EXPECT_FALSE(mdlSotrava::CloseDay(other, closing));
    EXPECT_NO_THROW(late.commit());
    EXPECT_EQ(closedRows(), 2);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT created_by FROM circ_finalize WHERE entry_date = '2024-03-02'")).toInt(),
              9);
}

TEST_F(FinalizeTest, BillingPeriodsCarryTheirPeriodAndCloseEveryDayUpToTheirLast)
{
    // Another product than the day closed in SetUp, so that amendment closing has no part in the
    // results.
    const mdlSotrava::ClosingScope scope{QStringLiteral("HQO"), QStringLiteral("VSP")};
    // One row stands for the whole week: it is stored under its last day, 7 March, with the period
    // as text.
    ASSERT_TRUE(mdlSotrava::CloseDay(db(), {scope, mdlSotrava::kBilledPeriod, QDate(2024, 3, 7),
                                            QStringLiteral("01-Mar-2024 To 07-Mar-2024"), QStringLiteral("7")}));
    EXPECT_FALSE(mdlSotrava::CloseDay(db(), {scope, mdlSotrava::kBilledPeriod, QDate(2024, 3, 7),
                                             QStringLiteral("01-Mar-2024 To 07-Mar-2024"), QStringLiteral("7")}));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT entry_period FROM circ_finalize WHERE entry_type = 'BILL'")).toString(),
              QStringLiteral("01-Mar-2024 To 07-Mar-2024"));
    // 3 March has no row of its own; it counts as closed because it is not after 7 March. 8 March
    // is after it, so it is open and is also the next open day.
    const auto closed = mdlSotrava::ClosedBy(db(), scope, {mdlSotrava::kBilledPeriod}, QDate(2024, 3, 3));
    ASSERT_TRUE(closed.has_value());
    EXPECT_EQ(closed->closedUpTo, QDate(2024, 3, 7));
    EXPECT_FALSE(mdlSotrava::ClosedBy(db(), scope, {mdlSotrava::kBilledPeriod}, QDate(2024, 3, 8)).has_value());
    EXPECT_EQ(mdlSotrava::NextOpenDay(db(), scope, mdlSotrava::kBilledPeriod, 1), QDate(2024, 3, 8));
}

} // namespace
