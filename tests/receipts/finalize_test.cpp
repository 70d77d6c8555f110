// Closing a receipt day from its screen: the day offered, the question, the row, the
// refusal of a day closed already, and the next day shown afterwards.
#include "receipts/frmFinalizeReceipt.h"
#include "receipts/receipt_record.h"
#include "tests/receipts/receipt_fixture.h"

namespace {

using rcpttest::ReceiptTest;
using receipts::frmFinalizeReceipt;

TEST_F(ReceiptTest, FinalizeClosesTheDayOnOfferOnceAndShowsTheNextDay)
{
    const QDate today = QDate::currentDate();
    closeDay(today.addDays(-2));
    frmFinalizeReceipt f;
    EXPECT_EQ(f.day(), today.addDays(-1));
    EXPECT_TRUE(f.LbDate->text().startsWith(plat::shortDate(today.addDays(-1)) + QStringLiteral(", ")));

    testenv::prompter().answers.push_back(plat::Answer::No);
    f.CmRun_Click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_finalize")), 1);
    EXPECT_TRUE(f.CmFinalize->isEnabled());

    testenv::prompter().answers.push_back(plat::Answer::Yes);
    f.CmRun_Click();
    EXPECT_EQ(testenv::prompter().last(),
              QStringLiteral("Receipts on ") + plat::shortDate(today.addDays(-1)) + QStringLiteral(" finalized. "));
    const auto rows = db().query(QStringLiteral("SELECT created_by, created_date FROM circ_finalize WHERE entry_date = ?"),
                                 {plat::dbDate(today.addDays(-1))});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].toInt(0), 1);
    EXPECT_EQ(rows[0].date(1), today.addDays(-1));
    EXPECT_EQ(f.day(), today);
    EXPECT_FALSE(f.CmFinalize->isEnabled());
}

TEST_F(ReceiptTest, FinalizeRefusesADayClosedMeanwhile)
{
    frmFinalizeReceipt f;
    const QDate day = f.day();
    closeDay(day);  // another workstation closed it after the screen opened
    testenv::prompter().answers.push_back(plat::Answer::Yes);
    f.CmRun_Click();
    EXPECT_TRUE(testenv::prompter().last().endsWith(QStringLiteral(" already finalized.")))
        << testenv::prompter().last().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_finalize")), 1);
    EXPECT_EQ(f.day(), day);
    EXPECT_TRUE(f.CmFinalize->isEnabled());
}

} // namespace
