// Generate Bill (the daily's own bill run, on a workstation of its own) and entries saved
// on the receipt, calendar receipt, journal and amendment screens at the same moment,
// and calendar receipts cancelled: the run closes the period's days before it reads
// anything, so whatever the order the receipt ends on the bill or refused in a closed
// day, never stored in a closed day without a bill, and a cancellation either comes
// first (the bill leaves the receipt out) or is refused. A third connection pauses the
// side that comes first inside its transaction at the moment that matters: the entry
// after its day was checked, the bill after its closings. The entries of another
// product that the daily's bill carries (calendar receipts and journals, the weekly's
// amendments) are closed by its billed periods. A receipt whose connection was lost
// between Enter and Save takes its agent again and meets the bill the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>

#include "agents/agent_picker.h"
#include "circulation/amendments.h"
#include "circulation/frmAmendments.h"
#include "common/code_box.h"
#include "common/context.h"
#include "journals/frmGeneralJournal.h"
#include "journals/frmJournalEntryList.h"
#include "journals/journal_record.h"
#include "receipts/calendar_receipts.h"
#include "receipts/closed_days.h"
#include "receipts/frmCalReceipt.h"
#include "receipts/frmCalReceiptList.h"
#include "receipts/receipt_entry.h"
#include "receipts/receipt_record.h"
#include "tests/billing_run/run_fixture.h"
#include "tests/support/workstations.h"

using namespace runtest;
using testenv::Workstation;

namespace {

/// The receipt day: the day after the last closed one.
const QDate kReceiptDay = jan(15);

class BillMeetsEntries : public testenv::DbTest {
protected:
    void SetUp() override
    {
        testenv::DbTest::SetUp();
        auto& c = mdlSotrava::ctx();
        c.CurrentUnitCode = U;
        c.CurrentProductCode = DLY;
        c.CurrentSchemeCode = billing::kDailySale;
        c.CurrentUserId = QStringLiteral("1");
        c.CurrentUserType = false;
        unitMasters();
        agent(QStringLiteral("A1"), 10);
        db().execRaw(QStringLiteral("INSERT INTO productmaster (product_code, product_name, product_priority) "
                                    "VALUES ('DLY', 'Daily', 1)"));
        db().execRaw(QStringLiteral("INSERT INTO paymenttype (payment_code, payment_name) VALUES "
                                    "('01', 'Cash'), ('02', 'Cheque'), ('03', 'DD')"));
        db().execRaw(QStringLiteral("INSERT INTO accountheads (ac_code, ac_name, ac_dr_cr) VALUES "
                                    "('JE00020', 'Misc Credit', 1)"));
        db().execRaw(QStringLiteral("INSERT INTO numbersetup (no_id, no_value) VALUES ('DCIR_U1', 'U1R0001'), "
                                    "('ADJUST_U1', 'U1A0001')"));
        db().execRaw(QStringLiteral("INSERT INTO numbersetup (no_id, no_value) VALUES ('DAMD_U1', 'U1DA0001'), "
                                    "('CALR_U1', 'U1CR0001'), ('ADJ_U1', 'U1CA0001')"));
        schemeRow(QStringLiteral("A1"), QStringLiteral("CLNDR"), billing::kCalendarSale, 0);
        for (const char* type : {"RCPT", "JOUR", "AMEND"})
            put(QStringLiteral("circ_finalize"), {{"unit_code", U}, {"product_code", DLY},
                                                  {"entry_type", QString::fromLatin1(type)},
                                                  {"entry_date", plat::dbDate(kReceiptDay.addDays(-1))}});
        mainConnection = db().scalar(QStringLiteral("SELECT CONNECTION_ID()")).toString();
    }

    /// January's bill over all agents, on `w`.
    static std::shared_future<void> bill(Workstation& w, common::BatchOutcome& out)
    {
        return w.post([&out](const plat::Db& db) {
            billing::GenerationParams p = params(jan(1), jan(31));
            out = runBill(db, p, billing::DailyBillRun{});
        });
    }
    /// Holds a number series on `w` until released: whoever takes it stops there.
    static void hold(Workstation& w, const QString& series)
    {
        w.run([series](const plat::Db& db) {
            db.execRaw(QStringLiteral("START TRANSACTION"));
            db.query(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = ? FOR UPDATE"), {series});
        });
    }
    /// Agent A1 as the agent picker gives it.
    static PickedRow agentRow()
    {
        QStringList columns(agents::kPickLocation);
        columns[agents::kPickCode - 1] = QStringLiteral("A1");
        columns[agents::kPickName - 1] = QStringLiteral("A1");
        columns[agents::kPickSerialNo - 1] = QStringLiteral("S-A1");
        columns[agents::kPickDisabled - 1] = QStringLiteral("0");
        return PickedRow{columns};
    }
    /// A receipt of 250 for A1 entered on the screen, up to its save.
    static void enterReceipt(receipts::frmCirculationReceipt& r)
    {
        ASSERT_TRUE(r.SetForm(kReceiptDay));
        r.Agent->take(agentRow());
        r.TxAgentCode_Enter();
        r.TxAmount->setText(QStringLiteral("250"));
    }
    /// Ends this workstation's server session from another one, as a server restart
    /// ends it (the agent it held goes with it); the connection is then made again.
    void loseConnection()
    {
        Workstation killer;
        bool gone = false;
        killer.run([&](const plat::Db& d) { gone = testenv::killConnection(d, mainConnection); });
        ASSERT_TRUE(gone);
        mainConnection = db().scalar(QStringLiteral("SELECT CONNECTION_ID()")).toString();
    }
    /// January's bill first, paused inside its transaction after its closings (a third
    /// connection holds the bill series); `save` then runs here and meets a closing;
    /// once it waits there, the bill goes on. The bill's outcome.
    common::BatchOutcome billThen(const std::function<void()>& save)
    {
        Workstation third, runner;
        hold(third, QStringLiteral("DBILL_U1"));
        common::BatchOutcome out;
        auto billed = bill(runner, out);
        EXPECT_TRUE(testenv::waitUntilWaiting(db(), runner.connectionId()));
        auto choreography = third.post([this](const plat::Db& db) {
            EXPECT_TRUE(testenv::waitUntilWaiting(db, mainConnection));
            db.execRaw(QStringLiteral("ROLLBACK"));
        });
        save();
        choreography.get();
        billed.get();
        return out;
    }
    /// A calendar receipt of `amount` for A1 entered on the screen, up to its save.
    static void enterCalendar(receipts::frmCalReceipt& r, const QString& amount = QStringLiteral("70"))
    {
        ASSERT_TRUE(r.SetForm(kReceiptDay));
        r.Agent->take(agentRow());
        r.LoadLines();
        r.TxAmount->setText(amount);
    }
    /// A calendar receipt of 70 for A1 saved on the receipt day; its number.
    static QString savedCalendar()
    {
        receipts::frmCalReceipt r;
        enterCalendar(r);
        r.CmNew_Click();
        EXPECT_FALSE(r.isEntryOpen());
        return r.receiptNo();
    }
    /// The calendar receipt lines of the bill naming `recNo`.
    int calendarLinesOf(const QString& recNo) const
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM circ_calbilldetails WHERE bill_ac_code = 'RCPT' "
                                          "AND bill_rec_no = ?"),
                           {recNo})
            .toInt();
    }
    /// `act` first, paused inside its transaction after its day was checked (a third
    /// connection holds `series`, which it takes next); the bill starts and meets the
    /// share lock of that day at its closing; then `act` goes on, and the bill after it.
    /// The bill's outcome.
    common::BatchOutcome entryThenBill(const QString& series, const std::function<void()>& act)
    {
        Workstation third, runner;
        hold(third, series);
        common::BatchOutcome out;
        std::shared_future<void> billed;
        auto choreography = third.post([&](const plat::Db& db) {
            ASSERT_TRUE(testenv::waitUntilWaiting(db, mainConnection));
            billed = bill(runner, out);
            ASSERT_TRUE(testenv::waitUntilWaiting(db, runner.connectionId()));
            db.execRaw(QStringLiteral("ROLLBACK"));
        });
        act();
        choreography.get();
        billed.get();
        return out;
    }
    /// A receipt being saved when the bill starts (the receipt waits for its number,
    /// its day checked under a share lock; after a lost connection, its agent taken
    /// again): on the bill.
    void receiptThenBill(bool connectionLost)
    {
        receipts::frmCirculationReceipt r;
        enterReceipt(r);
        if (connectionLost) loseConnection();
        const common::BatchOutcome out = entryThenBill(QStringLiteral("DCIR_U1"), [&r] { r.CmNew_Click(); });
        EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{});
        EXPECT_TRUE(out.succeeded()) << out.endMessage().toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_receipt")), 1);
        EXPECT_EQ(receiptLinesOnTheBill(), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_lockmaster")), 0);
    }
    /// A receipt saved while the bill runs: refused in its closed day.
    void billThenReceipt(bool connectionLost)
    {
        receipts::frmCirculationReceipt r;
        enterReceipt(r);
        if (connectionLost) loseConnection();
        const common::BatchOutcome out = billThen([&r] { r.CmNew_Click(); });
        EXPECT_TRUE(out.succeeded()) << out.endMessage().toStdString();
        EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{receipts::kDayClosed});
        EXPECT_TRUE(r.isEntryOpen());
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_receipt")), 0);
        EXPECT_EQ(receiptLinesOnTheBill(), 0);
    }
    int count(const QString& sql) const { return db().scalar(sql).toInt(); }
    int receiptLinesOnTheBill() const
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM circ_dlybilldetails WHERE bill_agent_code = 'A1' "
                                    "AND bill_ac_code = 'RCPT' AND bill_credit_amount = 250"));
    }

    QString mainConnection;
};

} // namespace

TEST_F(BillMeetsEntries, AReceiptBeingSavedWhenTheBillStartsIsOnTheBill) { receiptThenBill(false); }

TEST_F(BillMeetsEntries, AReceiptSavedWhileTheBillRunsIsRefusedInItsClosedDay) { billThenReceipt(false); }

TEST_F(BillMeetsEntries, AReceiptThatTakesItsAgentAgainAfterALostConnectionWhenTheBillStartsIsOnTheBill)
{
    receiptThenBill(true);
}

TEST_F(BillMeetsEntries, AReceiptThatTakesItsAgentAgainAfterALostConnectionWhileTheBillRunsIsRefusedInItsClosedDay)
{
    billThenReceipt(true);
}

TEST_F(BillMeetsEntries, AJournalSavedWhileTheBillRunsIsRefusedInItsClosedDay)
{
    journals::frmGeneralJournal j;
    ASSERT_TRUE(j.SetForm(kReceiptDay));
    j.Agent->take(agentRow());
    j.Head->take(PickedRow{{QStringLiteral("JE00020"), QStringLiteral("Misc Credit")}});
    j.TxAmount->setText(QStringLiteral("40"));
    j.TxVoucherNo->setText(QStringLiteral("V1"));
    const common::BatchOutcome out = billThen([&j] { j.CmNew_Click(); });
    EXPECT_TRUE(out.succeeded()) << out.endMessage().toStdString();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{journals::kJournalDayClosed});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_journalentry WHERE je_voucher_no = 'V1'")), 0);
}

TEST_F(BillMeetsEntries, AnAmendmentSavedWhileTheBillRunsIsRefusedInItsClosedDay)
{
    frmAmendments a;
    a.SetForm(kReceiptDay);
    a.Scheme->take(PickedRow{{billing::kDailySale, QStringLiteral("DAILY - SALES")}});
    a.Agent->take(PickedRow{{QStringLiteral("A1"), QStringLiteral("A1"), QStringLiteral("S-A1"), QStringLiteral("0"),
                             QStringLiteral("Place")}});
    a.TxPlus->setText(QStringLiteral("5"));
    const common::BatchOutcome out = billThen([&a] { a.CmNew_Click(); });
    EXPECT_TRUE(out.succeeded()) << out.endMessage().toStdString();
    EXPECT_EQ(testenv::prompter().texts(),
              std::vector<QString>{circulation::AmendmentDayRefusal(db(), DLY, kReceiptDay)});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM amendment")), 0);
}

TEST_F(BillMeetsEntries, ACalendarReceiptBeingSavedWhenTheBillStartsIsOnTheBill)
{
    receipts::frmCalReceipt r;
    enterCalendar(r);
    // The receipt waits for its remit series, its day checked under a share lock.
    const common::BatchOutcome out = entryThenBill(QStringLiteral("ADJ_U1"), [&r] { r.CmNew_Click(); });
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{});
    EXPECT_TRUE(out.succeeded()) << out.endMessage().toStdString();
    ASSERT_FALSE(r.isEntryOpen());
    EXPECT_EQ(calendarLinesOf(r.receiptNo()), 1);
}

TEST_F(BillMeetsEntries, ACalendarReceiptSavedWhileTheBillRunsIsRefusedInItsClosedDay)
{
    receipts::frmCalReceipt r;
    enterCalendar(r);
    const common::BatchOutcome out = billThen([&r] { r.CmNew_Click(); });
    EXPECT_TRUE(out.succeeded()) << out.endMessage().toStdString();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{receipts::kDayClosed});
    EXPECT_TRUE(r.isEntryOpen());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_receipt")), 0);
}

TEST_F(BillMeetsEntries, ACalendarReceiptCancelledWhenTheBillStartsIsLeftOffTheBill)
{
    const QString recNo = savedCalendar();
    // The cancellation waits for the remit series, its day checked under a share lock.
    QString refusal = QStringLiteral("not run");
    const common::BatchOutcome out = entryThenBill(QStringLiteral("ADJ_U1"), [&] {
        refusal = receipts::CancelCalendarReceipt(db(), receipts::MoneyScope::current(), recNo);
    });
    EXPECT_EQ(refusal, QString());
    EXPECT_TRUE(out.succeeded()) << out.endMessage().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT rec_cancel_flag FROM circ_receipt")), 1);
    EXPECT_EQ(calendarLinesOf(recNo), 0);
}

TEST_F(BillMeetsEntries, ACalendarReceiptCancelledWhileTheBillRunsIsRefusedAndStaysOnTheBill)
{
    const QString recNo = savedCalendar();
    QString refusal;
    const common::BatchOutcome out = billThen(
        [&] { refusal = receipts::CancelCalendarReceipt(db(), receipts::MoneyScope::current(), recNo); });
    EXPECT_TRUE(out.succeeded()) << out.endMessage().toStdString();
    EXPECT_EQ(refusal, receipts::kDayClosed);
    EXPECT_EQ(count(QStringLiteral("SELECT rec_cancel_flag FROM circ_receipt")), 0);
    EXPECT_EQ(calendarLinesOf(recNo), 1);
}

TEST_F(BillMeetsEntries, CalendarReceiptsSavedWhileABillRunsAreEachOnTheBillOrRefused)
{
    // Enough agents for the bill to take a while.
    for (int i = 2; i <= 300; ++i) agent(QStringLiteral("A%1").arg(i, 3, 10, QLatin1Char('0')), i % 17);
    Workstation runner;
    common::BatchOutcome out;
    std::shared_future<void> billed;
    // Saves one after another: the bill starts after the third, and three more follow
    // its end.
    int tried = 0, afterTheBill = 0;
    while (tried < 500 && afterTheBill < 3) {
        if (tried == 3) billed = bill(runner, out);
        if (tried > 3 && billed.wait_for(std::chrono::seconds(0)) == std::future_status::ready) ++afterTheBill;
        receipts::frmCalReceipt r;
        enterCalendar(r, QString::number(++tried));
        r.CmNew_Click();
    }
    billed.get();
    ASSERT_TRUE(out.succeeded()) << out.endMessage().toStdString();
    const int stored = count(QStringLiteral("SELECT COUNT(*) FROM circ_receipt WHERE rec_product_code = 'CLNDR'"));
    const int onTheBill = count(QStringLiteral(
        "SELECT COUNT(*) FROM circ_receipt r WHERE r.rec_product_code = 'CLNDR' AND EXISTS (SELECT 1 FROM "
        "circ_calbilldetails d WHERE d.bill_ac_code = 'RCPT' AND d.bill_rec_no = r.rec_no AND d.bill_credit_amount = "
        "r.rec_total)"));
    std::vector<QString> refusals = testenv::prompter().texts();
    EXPECT_EQ(onTheBill, stored);
    EXPECT_EQ(int(refusals.size()), tried - stored);
    refusals.erase(std::remove(refusals.begin(), refusals.end(), receipts::kDayClosed), refusals.end());
    EXPECT_EQ(refusals, std::vector<QString>{});
    EXPECT_GT(stored, 0);
    EXPECT_GT(tried - stored, 0);
}

TEST_F(BillMeetsEntries, EntriesTheDailysBillCarriesAreClosedByItsBilledPeriods)
{
    put(QStringLiteral("circ_finalize"), {{"unit_code", U}, {"product_code", DLY}, {"entry_type", QStringLiteral("BILL")},
                                          {"entry_date", day(31)}});
    const QDate inIt = jan(20), after = jan(32);
    EXPECT_TRUE(receipts::IsClosedDay(db(), U, QStringLiteral("CLNDR"), inIt));
    EXPECT_FALSE(receipts::IsClosedDay(db(), U, QStringLiteral("CLNDR"), after));
    EXPECT_TRUE(journals::IsClosedJournalDay(db(), U, QStringLiteral("CLNDR"), inIt));
    EXPECT_NE(circulation::AmendmentDayRefusal(db(), QStringLiteral("WKLY"), inIt), QString());
    EXPECT_EQ(circulation::AmendmentDayRefusal(db(), QStringLiteral("WKLY"), after), QString());
    // Entries the daily's bill does not carry keep their own days.
    EXPECT_FALSE(receipts::IsClosedDay(db(), U, QStringLiteral("WKLY"), inIt));
    EXPECT_FALSE(receipts::IsClosedDay(db(), U, QStringLiteral("VSP"), inIt));
    EXPECT_FALSE(journals::IsClosedJournalDay(db(), U, QStringLiteral("VSP"), inIt));
    EXPECT_EQ(circulation::AmendmentDayRefusal(db(), QStringLiteral("VSP"), inIt), QString());
}
