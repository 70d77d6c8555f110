// The daily bill run held against the plain agent-by-agent run: the same generated unit
// (a few hundred agents with every awkward row the bill must take) in two databases,
// the run in one and the reference in the other, then every row of every table
// compared. Then the bill of one agent made again, after a new receipt, in both.
#include <gtest/gtest.h>

#include "bench/unit_generator.h"
#include "tests/billing_run/run_fixture.h"

using namespace runtest;

namespace {

// One parameter of the suite. The month sets both the generated data and the billed period,
// bonusDates and missingRates shape only the data, interest goes only into the run's parameters,
// and the seed feeds both generators.
struct Scenario {
    const char* name;
    QDate month;
    QString bonusDates;
    bool missingRates;
    bool interest;
    quint32 seed;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Scenario
// for failures to show the name.
void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

const Scenario kScenarios[] = {
    {"June, bonus dates in the month, interest", QDate(2026, 6, 1), QStringLiteral("normal"), false, true, 11},
    {"February, odd bonus dates, no Sunday or calendar rate", QDate(2026, 2, 1), QStringLiteral("odd"), true, false, 12},
    {"December, no bonus dates, interest", QDate(2026, 12, 1), QStringLiteral("none"), false, true, 13},
};

// Called once for each database. The comparison holds only while the rows depend on nothing but
// the scenario and the constants here, so add no clock or unseeded random value.
void generate(const plat::Db& db, const Scenario& s)
{
    bench::UnitSize size;
    size.agents = 300;
    size.routes = 6;
    size.vehicles = 3;
    size.changesPerDay = 25;
    size.monthStart = s.month;
    size.seed = s.seed;
    const bench::GeneratedUnit unit = bench::generateUnit(db, size);
    bench::BillingMonthSize month;
    month.edgeCases = true;
    month.bonusDates = s.bonusDates;
    month.missingRates = s.missingRates;
    month.receiptsPerAgent = 3;
    month.journalsPer10Agents = 7;
    // The month's data gets its own seed, derived from the scenario's: 11 gives 77.
    month.seed = s.seed * 7;
    bench::generateBillingMonth(db, unit, size, month);
}

class DailyRunDifferential : public testenv::DbTest, public ::testing::WithParamInterface<Scenario> {
protected:
    plat::Db ref = referenceDatabase();

    void SetUp() override
    {
        DbTest::SetUp();
        // Rows already in the reference database would show up as differences, so it is emptied
        // before generating.
        emptyTables(ref);
    }

    // Every table of the two databases, row by row.
    void expectSameRows(const char* when) const
    {
        int compared = 0;
        for (const QString& table : testenv::tables()) {
            const QStringList run = allRows(testenv::fixtureDb(), table), reference = allRows(ref, table);
            // Counts rows over all tables, since two empty databases would otherwise compare as
            // equal.
            compared += int(run.size());
            // The sizes must match before the loop, which indexes the reference by the run's row
            // count. A failed ASSERT here leaves only this helper, and the test body goes on.
            ASSERT_EQ(run.size(), reference.size()) << when << ": rows of " << table.toStdString();
            for (int i = 0; i < run.size(); ++i)
                ASSERT_EQ(run[i].toStdString(), reference[i].toStdString())
                    << when << ": row " << i << " of " << table.toStdString();
        }
        EXPECT_GT(compared, 0);
    }
    // Reads the run's database only; expectSameRows is what ties the reference to these counts.
    int count(const char* sql) const { return db().scalar(QString::fromLatin1(sql)).toInt(); }
};

} // namespace

TEST_P(DailyRunDifferential, WritesTheRowsOfThePlainRunAgentByAgent)
{
    const Scenario& s = GetParam();
    generate(testenv::fixtureDb(), s);
    generate(ref, s);
    // Last day of the month: 1 February 2026 goes to 1 March, then back to 28 February.
    const QDate to = s.month.addMonths(1).addDays(-1);
    // The empty agent code bills all agents.
    billing::GenerationParams p = params(s.month, to, {}, QStringLiteral("BNC"));
    p.interestOnSecurity = s.interest;

    const common::BatchOutcome run = runBill(db(), p, billing::DailyBillRun{});
    ASSERT_TRUE(run.succeeded()) << run.endMessage().toStdString();
    const common::BatchOutcome reference = runBill(ref, p, billing::DailyBillReference{});
    ASSERT_TRUE(reference.succeeded()) << reference.endMessage().toStdString();

    // The fixture reached every kind of line and journal.
    EXPECT_EQ(count("SELECT COUNT(*) FROM circ_dlybill"), 300);
    // COUNT(DISTINCT) over several columns skips a row where one of them is NULL, so COALESCE
    // keeps the lines without a product code in the count.
    EXPECT_GE(count("SELECT COUNT(DISTINCT bill_ac_code, bill_type, COALESCE(bill_pdt_code, '')) FROM "
                    "circ_dlybilldetails WHERE bill_no NOT LIKE 'BNCPB%'"),
              s.interest ? 15 : 13);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT bill_ac_code) FROM circ_calbilldetails"), 3);
    EXPECT_GT(count("SELECT COUNT(*) FROM circ_journalentry WHERE je_type = 8"), 3);
    EXPECT_GT(count("SELECT COUNT(*) FROM circ_journalentry WHERE je_voucher_no LIKE '04/%'"), 0);
    EXPECT_GT(count("SELECT COUNT(*) FROM circ_journalentry WHERE je_voucher_no LIKE '10/%'"), 0);
    expectSameRows("all agents");

    // One agent's bill again, after a receipt on the first bonus date: both replace it
    // under its number.
    const QString agent = db().scalar(QStringLiteral("SELECT je_agent_code FROM circ_journalentry WHERE je_type = 8 "
                                                     "ORDER BY je_agent_code LIMIT 1"))
                              .toString();
    // An empty code would turn the rerun below into a run over all agents.
    ASSERT_FALSE(agent.isEmpty());
    // The receipt must go into both databases, or the second comparison would differ by the input
    // itself.
    for (const plat::Db& d : {db(), ref}) {
        const QString serial = d.scalar(QStringLiteral("SELECT bill_agent_serialno FROM circ_dlybill WHERE "
                                                       "bill_agent_code = ?"),
                                        {agent})
                                   .toString();
        put(d, QStringLiteral("circ_receipt"),
            {{"unit_code", QStringLiteral("BNC")}, {"rec_no", QStringLiteral("BNCAGAIN1")}, {"rec_product_code", DLY},
             {"rec_date", plat::dbDate(s.month.addDays(9))}, {"rec_agent_code", agent}, {"rec_agent_serialno", serial},
             {"rec_pay_type", 0}, {"rec_total", QStringLiteral("123.45")}});
    }
    const billing::GenerationParams one = params(s.month, to, agent, QStringLiteral("BNC"));
    const common::BatchOutcome again = runBill(db(), one, billing::DailyBillRun{});
    ASSERT_TRUE(again.succeeded()) << again.endMessage().toStdString();
    const common::BatchOutcome referenceAgain = runBill(ref, one, billing::DailyBillReference{});
    ASSERT_TRUE(referenceAgain.succeeded()) << referenceAgain.endMessage().toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM circ_dlybilldetails WHERE bill_rec_no = 'BNCAGAIN1'"))
                  .toInt(),
              1);
    // Compares all tables again, not just this agent's rows, so a rerun that disturbed another
    // agent's bill in one database shows up too.
    expectSameRows("one agent again");
}

INSTANTIATE_TEST_SUITE_P(Months, DailyRunDifferential, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                             // Test names must be unique and free of spaces and commas, which
                             // rules out the scenario's name. The month's name works while no two
                             // scenarios share a month.
                             return std::string(info.param.month.toString(QStringLiteral("MMMM")).toStdString());
                         });
