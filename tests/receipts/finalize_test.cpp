// Closing a receipt day from its screen: the day offered, the question, the row, the
// refusal of a day closed already, and the next day shown afterwards.
#include <QCoreApplication>
#include <QPointer>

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
    // Written at once; the bar then fills in ten ticks before the confirmation.
    EXPECT_FALSE(f.CmFinalize->isEnabled());
    EXPECT_TRUE(f.Timer1->isActive());
    EXPECT_EQ(f.Timer1->interval(), 10);
    const size_t shown = testenv::prompter().shown.size();
    for (int tick = 1; tick < 10; ++tick) f.Timer1_Timer();
    EXPECT_EQ(f.Pbar->value(), 90);
    EXPECT_EQ(testenv::prompter().shown.size(), shown);
    f.Timer1_Timer();
    EXPECT_FALSE(f.Timer1->isActive());
    EXPECT_EQ(f.Pbar->value(), 0);
    EXPECT_EQ(testenv::prompter().last(),
              QStringLiteral("Receipts on ") + plat::shortDate(today.addDays(-1)) + QStringLiteral(" finalized. "));
    EXPECT_EQ(testenv::prompter().shown.back().icon, plat::Icon::Information);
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
    EXPECT_EQ(testenv::prompter().last(),
              QStringLiteral("Receipts for ") + f.LbDate->text() + QStringLiteral(" already finalized."));
    EXPECT_EQ(testenv::prompter().shown.back().icon, plat::Icon::Information);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_finalize")), 1);
    EXPECT_EQ(f.day(), day);
    EXPECT_TRUE(f.CmFinalize->isEnabled());
}

TEST_F(ReceiptTest, FinalizeOffersTodayUnderALaterClosedDayAndClosingWhileTheBarFillsKeepsTheRow)
{
    const QDate today = QDate::currentDate();
    closeDay(today.addDays(3));  // closed ahead of today (a billed period's last day, say)
    QPointer<frmFinalizeReceipt> f = new frmFinalizeReceipt;
    ASSERT_EQ(f->day(), today);
    testenv::prompter().answers.push_back(plat::Answer::Yes);
    f->CmRun_Click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_finalize WHERE entry_date = ?"), {plat::dbDate(today)}), 1);
    const size_t shown = testenv::prompter().shown.size();
    f->Timer1_Timer();
    f->CmClose_Click();  // the bar is filling: Close works, and the timer goes with the window
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
    QCoreApplication::processEvents();
    EXPECT_EQ(testenv::prompter().shown.size(), shown);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_finalize")), 2);
}

} // namespace
