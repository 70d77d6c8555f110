// A one-agent rerun of a billed period keeps the money set against the bill it makes
// again: a daily receipt, a post-dated cheque and a calendar receipt allocated before
// the rerun stay on the new lines with their settled flags, and cancelling one reopens
// the new lines; a rerun that would change a line money is set against is refused and
// leaves the bill as it was. Both the run and its agent-by-agent reference. A receipt
// allocated at the same moment as the rerun, in either order, ends on the new lines: a
// third connection (or the receipt's own open transaction) pauses the first side.
#include <gtest/gtest.h>

#include <algorithm>

#include "billing/carried_allocations.h"
#include "receipts/allocation.h"
#include "receipts/calendar_receipts.h"
#include "tests/billing_run/run_fixture.h"
#include "tests/support/workstations.h"

using namespace runtest;

namespace {

const QString A1 = QStringLiteral("A1");

class RerunTest : public testenv::DbTest {
protected:
    void SetUp() override
    {
        testenv::DbTest::SetUp();
        unitMasters();
        agent(A1, 10);
        schemeRow(A1, QStringLiteral("CLNDR"), billing::kCalendarSale, 5);  // a calendar line of 100.00
        agent(QStringLiteral("A2"), 3);
        db().execRaw(QStringLiteral("INSERT INTO productmaster (product_code, product_name, product_priority) VALUES "
                                    "('DLY', 'Daily', 1), ('SUN', 'Sunday', 2)"));
        db().execRaw(QStringLiteral("INSERT INTO numbersetup (no_id, no_value) VALUES ('ADJUST_U1', 'U1A0001'), "
                                    "('ADJ_U1', 'U1C0001')"));
        // A calendar receipt of January: a line without a debit on the calendar bill.
        receipt(QStringLiteral("C0"), A1, jan(10), QStringLiteral("30"), QStringLiteral("CLNDR"));
        ASSERT_TRUE(run(params(jan(1), jan(31))).succeeded());
    }
    common::BatchOutcome run(const billing::GenerationParams& p)
    {
        if (reference) return runBill(db(), p, billing::DailyBillReference{});
        return runBill(db(), p, billing::DailyBillRun{});
    }
    static receipts::MoneyScope scope()
    {
        return {U, DLY, billing::kDailySale, QStringLiteral("1"), false};
    }
    /// Money `amount` of credit `creditNo` allocated over A1's open debits inside the
    /// caller's transaction, as a receipt or cheque save does.
    static void allocateIn(const plat::Db& db, const QString& creditNo, const char* amount)
    {
        receipts::OpenDebits debits = receipts::LoadOpenDebits(db, scope(), A1, true);
        receipts::AllocateReceipt(debits, *plat::Decimal::parseStrict(QString::fromLatin1(amount)), false);
        receipts::WriteAdjustments(db, scope(), debits, A1, creditNo);
    }
    void allocate(const QString& creditNo, const char* amount)
    {
        plat::Transaction t(db());
        allocateIn(db(), creditNo, amount);
        t.commit();
    }
    /// A calendar receipt paying A1's calendar sale line in full.
    void payCalendarLine()
    {
        receipt(QStringLiteral("C1"), A1, jan(31).addDays(3), QStringLiteral("100"), QStringLiteral("CLNDR"));
        plat::Transaction t(db());
        receipts::CalendarRemits r;
        r.setLines(receipts::LoadCalendarLines(db(), scope(), A1));
        r.setAmount(100);
        for (int i = 0; i < int(r.lines().size()); ++i)
            if (r.lines()[size_t(i)].amount.sign() > 0) { ASSERT_EQ(r.remit(i, 100), receipts::CalendarRemits::Result::Taken); }
        mdlSotrava::NumberDraw draw(db(), QStringLiteral("ADJ_U1"));
        ASSERT_EQ(receipts::RecheckRemits(db(), scope(), r), QString());
        ASSERT_EQ(receipts::WriteCalendarRemits(db(), scope(), draw, QStringLiteral("C1"), r), 1);
        t.commit();
    }
    /// A1's open debits as the receipt screen lists them, without their own numbers.
    QStringList openDebits() const
    {
        QStringList out;
        for (const auto& d : receipts::LoadOpenDebits(db(), scope(), A1).items)
            out << QStringList{plat::dbDate(d.date), d.product, d.description, d.amount.format(2), d.unsettled.format(2)}
                       .join(u'|');
        return out;
    }
    /// A1's lines of both ledgers in bill order: kind, product, amounts, settled flag.
    QStringList lines() const
    {
        QStringList out;
        for (const char* table : {"circ_dlybilldetails", "circ_calbilldetails"})
            for (const auto& r : db().query(QStringLiteral("SELECT bill_ac_code, bill_pdt_code, bill_debit_amount, "
                                                           "bill_credit_amount, bill_util_flag FROM %1 WHERE "
                                                           "bill_agent_code = 'A1' ORDER BY bill_slno")
                                                .arg(QString::fromLatin1(table))))
                out << QStringLiteral("%1|%2|%3|%4|%5")
                           .arg(r.text(0), r.text(1), r.dec(2).format(2), r.dec(3).format(2), r.text(4));
        return out;
    }
    QStringList lineIds() const
    {
        QStringList out;
        for (const auto& r : db().query(QStringLiteral(
                 "SELECT bill_trans_id FROM circ_dlybilldetails WHERE bill_agent_code = 'A1' UNION ALL "
                 "SELECT bill_trans_id FROM circ_calbilldetails WHERE bill_agent_code = 'A1'")))
            out << r.text(0);
        out.sort();
        return out;
    }
    /// Live adjustments naming a bill line that does not exist.
    int orphans() const
    {
        return db().scalar(QStringLiteral(
                               "SELECT (SELECT COUNT(*) FROM circ_adjustbill a WHERE a.adjust_cancel_flag = 0 "
                               "AND a.adjust_type = 'B' AND NOT EXISTS (SELECT 1 FROM circ_dlybilldetails d "
                               "WHERE d.bill_trans_id = a.adjust_id)) + (SELECT COUNT(*) FROM circ_caladjustbill a "
                               "WHERE a.adjust_cancel_flag = 0 AND NOT EXISTS (SELECT 1 FROM circ_calbilldetails d "
                               "WHERE d.bill_trans_id = a.adjust_id))"))
            .toInt();
    }
    bool reference = false;  ///< the agent-by-agent reference run in place of the run
};

class RerunKeepsMoney : public RerunTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        reference = GetParam();
        RerunTest::SetUp();
    }
};

using RerunMeetsReceipt = RerunTest;

TEST_P(RerunKeepsMoney, MoneySetAgainstTheOldLinesStaysOnTheNewOnes)
{
    allocate(QStringLiteral("R1"), "945");  // the weekday line, settled
    db().execRaw(QStringLiteral("INSERT INTO circ_pdc (unit_code, pdc_product_code, pdc_no, pdc_agent_code, "
                                "pdc_total) VALUES ('U1', 'DLY', 'P1', 'A1', 50)"));
    allocate(QStringLiteral("P1"), "50");  // part of the Sunday line
    payCalendarLine();
    const QStringList debits = openDebits(), before = lines(), oldIds = lineIds();
    ASSERT_EQ(debits, QStringList{QStringLiteral("2026-01-31|SUN|U1DB0001|200.00|150.00")});
    ASSERT_EQ(std::count_if(before.begin(), before.end(), [](const QString& l) { return l.endsWith(u"|1"); }), 3)
        << before.join(u'\n').toStdString();  // the weekday line, the calendar line and its receipt line

    const common::BatchOutcome out = run(params(jan(1), jan(31), A1));
    ASSERT_TRUE(out.succeeded()) << out.endMessage().toStdString();
    EXPECT_EQ(lines(), before);
    EXPECT_EQ(openDebits(), debits);
    EXPECT_EQ(orphans(), 0);
    QStringList kept = lineIds();
    for (const QString& id : oldIds) kept.removeAll(id);
    EXPECT_EQ(kept.size(), oldIds.size());  // every line under a new number

    // Cancelling the daily receipt and the calendar receipt reopens the new lines.
    plat::Transaction t(db());
    receipts::LockAdjustments(db(), U);
    receipts::UndoCreditAdjustments(db(), U, QStringLiteral("R1"));
    t.commit();
    EXPECT_EQ(openDebits(), (QStringList{QStringLiteral("2026-01-31|DLY|U1DB0001|945.00|945.00"),
                                         QStringLiteral("2026-01-31|SUN|U1DB0001|200.00|150.00")}));
    EXPECT_EQ(receipts::CancelCalendarReceipt(db(), scope(), QStringLiteral("C1")), QString());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT SUM(bill_util_flag) FROM circ_calbilldetails")).toInt(), 0);
}

TEST_P(RerunKeepsMoney, ARerunThatWouldChangeAPaidLineIsRefusedAndChangesNothing)
{
    allocate(QStringLiteral("R1"), "100");
    const QStringList before = lines(), ids = lineIds();
    db().execRaw(QStringLiteral("UPDATE schemecombination SET comb_rate = 4 WHERE comb_code = 'CMB00004'"));
    const common::BatchOutcome out = run(params(jan(1), jan(31), A1));
    EXPECT_FALSE(out.succeeded());
    EXPECT_TRUE(out.endMessage().contains(
        billing::RerunLosesMoneyText(A1, QStringLiteral("the BILL line of 31-Jan-2026 for 945.00"))))
        << out.endMessage().toStdString();
    EXPECT_EQ(lines(), before);
    EXPECT_EQ(lineIds(), ids);
    EXPECT_EQ(orphans(), 0);
}

TEST_F(RerunMeetsReceipt, AReceiptAllocatedAsTheRerunStartsIsCarried)
{
    testenv::Workstation receipt, rerun;
    // The receipt has set its money against the old lines and not yet committed.
    receipt.run([](const plat::Db& db) {
        db.execRaw(QStringLiteral("START TRANSACTION"));
        allocateIn(db, QStringLiteral("R1"), "945");
    });
    common::BatchOutcome out;
    auto done = rerun.post(
        [&out](const plat::Db& db) { out = runBill(db, params(jan(1), jan(31), A1), billing::DailyBillRun{}); });
    ASSERT_TRUE(testenv::waitUntilWaiting(db(), rerun.connectionId()));
    receipt.run([](const plat::Db& db) { db.execRaw(QStringLiteral("COMMIT")); });
    done.get();
    ASSERT_TRUE(out.succeeded()) << out.endMessage().toStdString();
    EXPECT_EQ(orphans(), 0);
    EXPECT_EQ(openDebits(), QStringList{QStringLiteral("2026-01-31|SUN|U1DB0001|200.00|200.00")});
}

TEST_F(RerunMeetsReceipt, AReceiptAllocatedWhileTheRerunRunsMeetsTheNewLines)
{
    const QString mainConnection = db().scalar(QStringLiteral("SELECT CONNECTION_ID()")).toString();
    testenv::Workstation third, rerun;
    // The rerun stops at its bill number, the old bill removed and its money taken aside.
    third.run([](const plat::Db& db) {
        db.execRaw(QStringLiteral("START TRANSACTION"));
        db.query(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = 'DBILL_U1' FOR UPDATE"));
    });
    common::BatchOutcome out;
    auto done = rerun.post(
        [&out](const plat::Db& db) { out = runBill(db, params(jan(1), jan(31), A1), billing::DailyBillRun{}); });
    ASSERT_TRUE(testenv::waitUntilWaiting(db(), rerun.connectionId()));
    auto choreography = third.post([mainConnection](const plat::Db& db) {
        EXPECT_TRUE(testenv::waitUntilWaiting(db, mainConnection));
        db.execRaw(QStringLiteral("ROLLBACK"));
    });
    allocate(QStringLiteral("R1"), "945");
    choreography.get();
    done.get();
    ASSERT_TRUE(out.succeeded()) << out.endMessage().toStdString();
    EXPECT_EQ(orphans(), 0);
    EXPECT_EQ(openDebits(), QStringList{QStringLiteral("2026-01-31|SUN|U1DB0001|200.00|200.00")});
}

INSTANTIATE_TEST_SUITE_P(Runs, RerunKeepsMoney, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Reference" : "Run"; });

} // namespace
