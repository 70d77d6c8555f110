// The daily's bill rerun for one agent on two workstations at once: the second waits
// for the first to end and then bills the agent afresh, so the bill ends as one rerun
// after the other would leave it (its charge journal once, not twice). A third
// connection holding the bill series pauses the first rerun inside its transaction,
// after it has taken the agent's earlier bill and journals away.
#include <gtest/gtest.h>

#include "tests/billing_run/run_fixture.h"
#include "tests/support/workstations.h"

using namespace runtest;
using testenv::Workstation;

namespace {

class RerunMeeting : public testenv::DbTest {
protected:
    /// The bill over `p` with the daily's own run, waiting as long as it takes for
    /// another workstation's run of the unit and product.
    static common::BatchOutcome billWaiting(const plat::Db& db, const billing::GenerationParams& p)
    {
        billing::PhaseRegistry registry;
        registry.add(billing::proc::GenerateDailyBills, billing::DailyBillRun{});
        common::BatchPlan plan = billing::PlanGeneration(p, {billing::Step::Bill}, true, registry);
        for (common::BatchPhase& ph : plan.phases) ph.serialWaitSeconds = 60;
        common::BatchProgress progress;
        return common::RunBatch(db, plan, progress);
    }
    /// The agent's bill as text: its lines (kind, debit, credit) and its charge journals.
    QStringList billOf(const QString& agent) const
    {
        QStringList out;
        for (const plat::Row& r : db().query(
                 QStringLiteral("SELECT bill_ac_code, bill_debit_amount, bill_credit_amount FROM circ_dlybilldetails "
                                "WHERE bill_agent_code = ? ORDER BY bill_slno, bill_ac_code"),
                 {agent}))
            out << r.text(0) + u'|' + r.dec(1).format(2) + u'|' + r.dec(2).format(2);
        for (const plat::Row& r : db().query(
                 QStringLiteral("SELECT je_voucher_no, je_credit_amt FROM circ_journalentry WHERE je_agent_code = ? "
                                "AND je_type = 1 ORDER BY je_voucher_no"),
                 {agent}))
            out << QStringLiteral("journal ") + r.text(0) + u'|' + r.dec(1).format(2);
        return out;
    }
};

} // namespace

TEST_F(RerunMeeting, TwoRerunsForOneAgentAtOnceLeaveTheBillOfOneRerun)
{
    unitMasters();
    agent(QStringLiteral("A1"), 10);
    schemeRow(QStringLiteral("A1"), DLY, billing::kDailySchemeCopies, 4);  // a charge journal at every run
    agent(QStringLiteral("A2"), 5);
    const billing::GenerationParams january = params(jan(1), jan(31));
    ASSERT_TRUE(runBill(db(), january, billing::DailyBillRun{}).succeeded());
    const QStringList once = billOf(QStringLiteral("A1"));
    ASSERT_TRUE(once.join(u'\n').contains(QStringLiteral("journal "))) << once.join(u'\n').toStdString();

    const billing::GenerationParams rerun = params(jan(1), jan(31), QStringLiteral("A1"));
    Workstation third, a, b;
    third.run([](const plat::Db& db) {
        db.execRaw(QStringLiteral("START TRANSACTION"));
        db.query(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = 'DBILL_U1' FOR UPDATE"));
    });
    common::BatchOutcome outA, outB;
    auto doneA = a.post([&](const plat::Db& db) { outA = billWaiting(db, rerun); });
    ASSERT_TRUE(testenv::waitUntilWaiting(db(), a.connectionId()));
    auto doneB = b.post([&](const plat::Db& db) { outB = billWaiting(db, rerun); });
    ASSERT_TRUE(testenv::waitUntilWaiting(db(), b.connectionId()));
    third.run([](const plat::Db& db) { db.execRaw(QStringLiteral("ROLLBACK")); });
    doneA.get();
    doneB.get();
    EXPECT_TRUE(outA.succeeded()) << outA.endMessage().toStdString();
    EXPECT_TRUE(outB.succeeded()) << outB.endMessage().toStdString();
    EXPECT_EQ(billOf(QStringLiteral("A1")), once);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM circ_dlybill")).toInt(), 2);
}
