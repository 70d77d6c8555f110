// A client killed in the middle of a bill: the test program is started again as a
// child that runs the daily's bill over all agents and stops halfway, its writes not
// yet committed; the test kills it (SIGKILL) and finds the period exactly as it was,
// ready to be billed.
#include <gtest/gtest.h>

#include "billing/generation.h"
#include "tests/billing_driver/probe_runs.h"

using namespace billing;
using namespace billtest;

namespace {

const QString kChildEntry = QStringLiteral("bill-killed-halfway");
const QStringList kAgents = {QStringLiteral("A01"), QStringLiteral("A02"), QStringLiteral("A03"),
                             QStringLiteral("A04")};

// The child: the bill over all agents of U1 for January; after the second agent's bill
// it tells its connection id and waits to be killed.
int billKilledHalfway()
{
    ProbeBillRun bill;
    bill.afterAgent = [](int done) {
        if (done != 2) return;
        testenv::HaltedChild::haltHere();
    };
    PhaseRegistry registry;
    registry.add(proc::GenerateDailyBills, bill);
    common::BatchProgress progress;
    common::RunBatch(plat::Db::shared(), PlanGeneration(januaryOfTheDaily(), {Step::Bill}, true, registry), progress);
    return 2;  // the run was to be killed before its end
}
const bool kRegistered = testenv::registerChildEntry(kChildEntry, billKilledHalfway);

class KillTest : public testenv::DbTest {
protected:
    // Every row of the tables the bill step writes, as text.
    QString snapshot() const
    {
        QStringList out;
        const std::pair<const char*, const char*> tables[] = {
            {"circ_finalize", "unit_code, product_code, entry_type, entry_date"},
            {"circ_dlybill", "unit_code, bill_no"},
            {"circ_dlybilldetails", "unit_code, bill_trans_id"},
            {"numbersetup", "no_id"}};
        for (const auto& [table, key] : tables) {
            const plat::Rows rows = db().query(QStringLiteral("SELECT * FROM %1 ORDER BY %2")
                                                   .arg(QString::fromLatin1(table), QString::fromLatin1(key)));
            out << QString::fromLatin1(table) + QStringLiteral(": ") + QString::number(rows.size());
            for (const plat::Row& r : rows) {
                QStringList cells;
                for (int c = 0; c < r.size(); ++c) cells << r.value(c).toString();
                out << cells.join(u'|');
            }
        }
        return out.join(u'\n');
    }
};

} // namespace

TEST_F(KillTest, AClientKilledHalfwayThroughABillLeavesThePeriodExactlyAsItWas)
{
    ASSERT_TRUE(kRegistered);
    dailyAgents(U1, kAgents);
    // A day closed before the period, which must stay as it is.
    put(QStringLiteral("circ_finalize"), {{"unit_code", U1}, {"product_code", QStringLiteral("DLY")},
                                          {"entry_type", QStringLiteral("RCPT")}, {"entry_date", janText(30)},
                                          {"created_by", 3}, {"created_date", janText(30)}});
    const QString before = snapshot();

    testenv::HaltedChild child(kChildEntry);
    ASSERT_FALSE(child.connection().isEmpty()) << "the child never reached the middle of its bill";

    // Halfway: the child's transaction holds the closing rows, the billed period, two
    // bills and the locked series, none of them committed.
    EXPECT_GE(child.rowsWritten(), 8);
    EXPECT_EQ(snapshot(), before);

    ASSERT_TRUE(child.kill()) << "the child did not end by the signal, or the server kept its connection";
    EXPECT_EQ(snapshot(), before);

    // The period is billed as if the killed run had never started.
    common::BatchProgress progress;
    PhaseRegistry registry;
    registry.add(proc::GenerateDailyBills, ProbeBillRun{});
    const common::BatchOutcome out =
        common::RunBatch(db(), PlanGeneration(januaryOfTheDaily(), {Step::Bill}, true, registry), progress);
    EXPECT_TRUE(out.succeeded()) << out.endMessage().toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT GROUP_CONCAT(bill_no ORDER BY bill_no) FROM circ_dlybill")).toString(),
              QStringLiteral("B0001,B0002,B0003,B0004"));
}
