// The agent statistics of the bill analysis: each statistic on one small unit, as a
// table of cases (each case may add rows of its own, which go again after it), and the
// set-wise figures against the per-member ones for every member of each category, on
// that unit and on the generated weekly unit with its field staff, bill and outstanding.
#include <gtest/gtest.h>

#include <functional>

#include "bench/billing_unit.h"
#include "bench/field_staff.h"
#include "bench/unit_generator.h"
#include "billing/weekly_bills.h"
#include "books/books.h"
#include "tests/billing_analysis/analysis_fixture.h"

using namespace analysistest;
using billing::CAgentDetails;
using Category = common::AgentCategory;
using billing::Scope;
using plat::Decimal;

namespace {

// Each scope gives unit, product and scheme of the run in that order. Figures that are asked for
// without a unit, product or scheme can fall back on these, so a case must name the run that its
// expected number belongs to.
const Scope kVesperRun{U1, VSP, SALE};
const Scope kVdlyRun{U1, VDLY, VDLY_SALE};
const Scope kDailyRun{U1, DLY, QStringLiteral("CMB00004")};
// These stand at namespace scope so that lambdas with an empty capture list can still name them.
const QString kPeriod = periodOf(day(1), day(7));
const QString kLaterPeriod = periodOf(day(8), day(14));
const QString P1 = QStringLiteral("P1"), P2 = QStringLiteral("P2"), P3 = QStringLiteral("P3"),
              P4 = QStringLiteral("P4"), P5 = QStringLiteral("P5");

// One small unit built by hand, so that every expected number in the cases can be worked out from
// these rows. A changed or added row can shift several cases at once, so a row needed by one case
// alone belongs in that case's rows.
class AgentDetailsTest : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The example agent: 12 copies now, +2 on day 9, +3 on day 4, -1 on day 1.
        agent({.serial = "S1", .code = "V01", .copies = 12, .promoter = P1, .inspector = "I1", .route = "R1",
               .bureau = "B1", .joined = QDate(2025, 6, 1)});
        // Copies are stored as they stand now, and earlier days are reached by undoing later
        // amendments. From 12, undoing the +2 of day 9 leaves 10 for days 4 to 8, and undoing the
        // +3 of day 4 leaves 7 for days 1 to 3. The -1 of day 1 already counts at the end of that
        // day.
        amendment("S1", VSP, SALE, day(9), 2, 0);
        amendment("S1", VSP, SALE, day(4), 3, 0);
        amendment("S1", VSP, SALE, day(1), 0, 1);
        // An agent with rows in two schemes of the product.
        agent({.serial = "S2", .code = "V02", .copies = 20, .promoter = P2, .inspector = "I1", .route = "R2",
               .bureau = "B1"});
        // The same agent code under a second scheme, which is what shows whether a figure counts
        // an amendment or an outstanding row once or once per scheme row.
        agent({.serial = "S2", .code = "V02", .scheme = SCHEME, .copies = 5, .promoter = P2, .inspector = "I1",
               .route = "R2", .master = false});
        // One amendment in each scheme, on different days, so that a mix-up of the two changes the
        // weekly sum.
        amendment("S2", VSP, SALE, day(3), 4, 0);
        amendment("S2", VSP, SCHEME, day(5), 1, 0);
        // Active, new, disabled and salaried agents.
        agent({.serial = "S3", .code = "V03", .copies = 7, .promoter = P3, .inspector = "I2", .route = "R2",
               .bureau = "B2", .joined = day(3), .salary = 1});
        // Active, unsalaried and joined before the week: it counts among the active agents but not
        // among the new or the salaried ones.
        agent({.serial = "S4", .code = "V04", .copies = 9, .promoter = P3, .inspector = "I2", .route = "R2",
               .bureau = "B2", .joined = QDate(2025, 12, 1)});
        // Joined and disabled within the same week, and salaried. It is missing from the new
        // agents, yet its 11 copies are what GetNewCopies gives when asked for disabled agents.
        agent({.serial = "S5", .code = "V05", .copies = 11, .promoter = P3, .inspector = "I2", .route = "R2",
               .bureau = "B2", .joined = day(2), .disabled = 1, .statusDate = day(5), .salary = 1});
        // Disabled before the week, so it must stay out of the agents disabled in the period,
        // although its outstanding still counts under disabled agents.
        agent({.serial = "S6", .code = "V06", .copies = 13, .promoter = P3, .inspector = "I2", .route = "R2",
               .bureau = "B2", .joined = QDate(2025, 11, 1), .disabled = 1, .statusDate = QDate(2025, 12, 20)});
        // Another unit's agent under the same promoter code.
        agent({.unit = U2, .serial = "S7", .code = "V07", .copies = 30, .promoter = P1, .bureau = "B1"});
        amendment("S7", VSP, SALE, day(6), 5, 0, U2);
        // The second daily's agent and the daily's.
        agent({.serial = "S8", .code = "D08", .product = VDLY, .scheme = VDLY_SALE, .copies = 10, .promoter = P4});
        // The same copies and amendments as V01, but in the daily. Both weeks come to 61, so a
        // difference between the two products in a holiday case comes from the holiday rule alone.
        agent({.serial = "S9", .code = "A09", .product = DLY, .scheme = QStringLiteral("CMB00004"), .copies = 12,
               .promoter = P5});
        amendment("S9", DLY, QStringLiteral("CMB00004"), day(9), 2, 0);
        amendment("S9", DLY, QStringLiteral("CMB00004"), day(4), 3, 0);
        amendment("S9", DLY, QStringLiteral("CMB00004"), day(1), 0, 1);

        // The period's outstanding, and an earlier week's.
        outstanding({.code = "V01", .from = day(1), .to = day(7), .sale = "100.50", .returnAmount = "10.25",
                     .returnCopies = 3, .receipt = "50", .total = "70"});
        // V06 is disabled, so its total of 15 belongs to the disabled agents' outstanding, while
        // its sale and receipt still enter the unit's bill and collection.
        outstanding({.code = "V06", .from = day(1), .to = day(7), .sale = "20", .receipt = "5", .total = "15"});
        outstanding({.code = "V02", .scheme = SCHEME, .from = day(1), .to = day(7), .sale = "7.75", .total = "3"});
        // Kept apart from the week under test by its period alone: were the period ignored, V01's
        // bill would read 188.50 and not 100.50.
        outstanding({.code = "V01", .from = day(-6), .to = day(0), .sale = "88", .returnAmount = "4.5", .total = "40"});
        // Large amounts under promoter P1 as well, so a figure that strays out of the unit is
        // plain to see.
        outstanding({.unit = U2, .code = "V07", .from = day(1), .to = day(7), .sale = "500", .total = "1000"});
        outstanding({.table = "circ_vdlyoutstanding", .code = "D08", .scheme = VDLY_SALE, .from = day(1), .to = day(7),
                     .sale = "33.25", .receipt = "8", .total = "12"});
        // The same agent and week in the default outstanding table. The 999 shows up if a figure
        // of the second daily is read from there and not from circ_vdlyoutstanding.
        outstanding({.code = "D08", .scheme = VDLY_SALE, .from = day(1), .to = day(7), .sale = "999", .total = "999"});
    }
};

// One row of the table: a figure to ask for and the number it must give. The figure is a function
// because the statistics object is made only later, in the loop, after the case's own rows are in.
struct Case {
    const char* what;
    std::function<Decimal(const CAgentDetails&)> figure;
    // Kept as text and turned into a Decimal by dec, so amounts such as 128.25 are compared
    // exactly.
    const char* expected;
    // Left empty by most cases, and the loop tests for that before calling it. A case that sets
    // only the run must still pass {} here, since the fields are filled by position.
    std::function<void()> rows = {};  ///< rows of this case alone
    Scope run = kVesperRun;
};

// The helpers below each return a function that asks for one figure, so a case reads as its
// arguments and its result. Counts are wrapped in Decimal to give them the same type as the
// amounts.
TEST_F(AgentDetailsTest, EachStatisticOnTheSmallUnit)
{
    const QDate d1 = day(1), d7 = day(7);
    // The inner lambda copies its arguments, because it is called from the loop long after this
    // helper has returned.
    auto sale = [](QString product, QString scheme, QDate from, QDate to, QString unit, QString promoter) {
        return [=](const CAgentDetails& s) {
            return Decimal(
                s.GetCurrentSalecopies({.product = product, .scheme = scheme, .unit = unit, .promoter = promoter}, from, to));
        };
    };
    // The count is the distance between the two dates less the holiday rows, not the number of
    // days. Day 1 to day 7 gives 6, a single day gives 0, a single holiday gives -1, and reversed
    // dates give -6.
    auto days = [](QString product, QDate from, QDate to) {
        return [=](const CAgentDetails& s) {
            return Decimal(s.GetTotalWorkingDays({.product = product, .unit = U1}, from, to));
        };
    };
    // The scheme here picks the agent's row, not the amendment's scheme. For P2 under the sale
    // scheme both amendments count, 4 + 1 = 5, and without a scheme they meet both of V02's rows
    // and give 10.
    auto plus = [](QString scheme, QDate from, QDate to, QString promoter) {
        return [=](const CAgentDetails& s) {
            return Decimal(s.GetPlusCopies({.product = VSP, .scheme = scheme, .unit = U1, .promoter = promoter}, from, to));
        };
    };
    // Type 0 takes agents who are active now and ignores the dates; type 1 takes those whose
    // status date falls in the period. For P3 that is S3 and S4 against S5, and salaried set to 1
    // leaves S3 or S5 alone.
    auto active = [](QDate from, QDate to, int type, int salaried) {
        return [=](const CAgentDetails& s) {
            return Decimal(
                s.GetActiveAgents({.product = VSP, .scheme = SALE, .unit = U1, .promoter = P3}, from, to, type, salaried));
        };
    };
    // An empty promoter means all of them, but an empty unit gives a bill of 0 and does not fall
    // back on the run's unit, as the outstanding does.
    auto bill = [](QString period, QString unit, QString product, QString scheme, QString promoter) {
        return [=](const CAgentDetails& s) {
            return s.GetBillAmount(
                {.product = product, .scheme = scheme, .unit = unit, .promoter = promoter, .billPeriod = period});
        };
    };
    // Type 0 sums the totals of active agents and type 1 those of disabled ones: 70 + 3 = 73 for
    // V01 and V02, and 15 for V06.
    auto owing = [](QString unit, int type, QString period) {
        return [=](const CAgentDetails& s) { return s.GetOutstanding({.unit = unit, .billPeriod = period}, type); };
    };

    // The weekly sums follow from the rows in SetUp. V01 gives 3 days at 7 and 4 days at 10, which
    // is 61. V02 in the sale scheme gives 2 days at 16 and 5 at 20, which is 132. Without a scheme
    // each amendment is undone twice from 25, so 2 days at 15, 2 at 23 and 3 at 25 make 151.
    const std::vector<Case> cases = {
        // The copies summed over the period's publishing days.
        {"the example week", sale(VSP, SALE, d1, d7, U1, P1), "61"},
        {"the example with its last day without issue", sale(VSP, SALE, d1, d7, U1, P1), "51",
         [] { holiday(VSP, day(7)); }},
        {"a Sunday inside the walk has no issue of the Vesper paper", sale(VSP, SALE, day(2), day(8), U1, P1), "54"},
        {"an office holiday is a day of issue of the daily", sale(DLY, "CMB00004", d1, d7, U1, P5), "61",
         [] { holiday(DLY, day(7), 1); }, kDailyRun},
        {"a day without issue of the daily", sale(DLY, "CMB00004", d1, d7, U1, P5), "51",
         [] { holiday(DLY, day(7), 0); }, kDailyRun},
        {"one day: the copies at its end", sale(VSP, SALE, day(4), day(4), U1, P1), "10"},
        {"first day after the last: the last day's copies alone", sale(VSP, SALE, d7, d1, U1, P1), "7"},
        {"another unit's amendment after the period is not rolled back", sale(VSP, SALE, d1, d7, U1, P1), "61",
         [] { amendment("S1", VSP, SALE, day(9), 50, 0, U2); }},
        {"an agent of another unit is not of the run's unit", sale(VSP, SALE, d1, d7, U2, P1), "0"},
        {"without the run's unit: that agent's week",
         [=](const CAgentDetails& s) {
             // Unlike GetCurrentSalecopies, this call reaches the agent of the unit it is given,
             // though the run is for another. V07 has 25 copies on days 1 to 5 and 30 on days 6
             // and 7, so 125 + 60 = 185.
             return Decimal(
                 s.GetSalecopiesForThePeriod({.product = VSP, .scheme = SALE, .unit = U2, .promoter = P1}, d1, d7));
         },
         "185"},
        {"two schemes, the scheme given", sale(VSP, SALE, d1, d7, U1, P2), "132"},
        {"two schemes, no scheme: each amendment meets both rows", sale(VSP, {}, d1, d7, U1, P2), "151"},
        {"the second daily has no Sunday rule", sale(VDLY, VDLY_SALE, day(2), day(8), U1, P4), "70", {}, kVdlyRun},

        // Working days.
        {"a week without holiday rows", days(VSP, d1, d7), "6"},
        {"a week with one holiday row", days(VSP, d1, d7), "5", [] { holiday(VSP, day(3)); }},
        {"a week with an office holiday row", days(VSP, d1, d7), "5", [] { holiday(VSP, day(3), 1); }},
        {"another product's holiday row", days(VSP, d1, d7), "6", [] { holiday(VDLY, day(3)); }},
        {"one day", days(VSP, day(4), day(4)), "0"},
        {"one day that is a holiday", days(VSP, day(4), day(4)), "-1", [] { holiday(VSP, day(4)); }},
        {"first day after the last", days(VSP, d7, d1), "-6"},

        // Copies added and removed.
        {"one day's amendments", plus(SALE, day(4), day(4), P1), "3"},
        {"removed copies",
         [=](const CAgentDetails& s) {
             return Decimal(s.GetMinusCopies({.product = VSP, .scheme = SALE, .unit = U1, .promoter = P1}, d1, d7));
         },
         "1"},
        {"two schemes, the scheme given: each amendment once", plus(SALE, d1, d7, P2), "5"},
        {"two schemes, no scheme: each amendment twice", plus({}, d1, d7, P2), "10"},

        // Agents.
        {"active now", active(d1, d7, 0, 0), "2"},
        {"active now, whatever the dates", active(QDate(2020, 1, 1), QDate(2020, 1, 7), 0, 0), "2"},
        {"disabled in the period", active(d1, d7, 1, 0), "1"},
        {"salaried and active", active(d1, d7, 0, 1), "1"},
        {"salaried and disabled in the period", active(d1, d7, 1, 1), "1"},
        {"joined in the period",
         [=](const CAgentDetails& s) {
             // S5 joined in the week too, but it is disabled and therefore not counted, which
             // leaves S3.
             return Decimal(s.GetNewAgents({.product = VSP, .scheme = SALE, .unit = U1, .promoter = P3}, d1, d7));
         },
         "1"},
        {"salaried agents who joined: the same count",
         [=](const CAgentDetails& s) {
             return Decimal(s.GetNewSalaryAgents({.product = VSP, .scheme = SALE, .unit = U1, .promoter = P3}, d1, d7));
         },
         "1"},
        {"copies of those who joined",
         [=](const CAgentDetails& s) {
             // The last argument chooses between agents still active, 0, and those disabled since,
             // 1: the 7 copies of S3 or the 11 of S5.
             return Decimal(s.GetNewCopies({.product = VSP, .scheme = SALE, .unit = U1, .promoter = P3}, d1, d7, 0));
         },
         "7"},
        {"copies of those who joined and were disabled since",
         [=](const CAgentDetails& s) {
             return Decimal(s.GetNewCopies({.product = VSP, .scheme = SALE, .unit = U1, .promoter = P3}, d1, d7, 1));
         },
         "11"},

        // The outstanding figures.
        // An outstanding row meets every scheme row of its agent code: V02's scheme-copies
        // row counts under the sale scheme too.
        {"the unit's bill", bill(kPeriod, U1, VSP, SALE, {}), "128.25"},
        {"the bill of the scheme copies", bill(kPeriod, U1, VSP, SCHEME, {}), "7.75"},
        {"a promoter's bill stays in the unit", bill(kPeriod, U1, VSP, SALE, P1), "100.50"},
        {"the bill without a unit", bill(kPeriod, {}, VSP, SALE, {}), "0"},
        {"the week before's bill", bill(periodOf(day(-6), day(0)), U1, VSP, SALE, {}), "88"},
        {"a week without outstanding rows", bill(kLaterPeriod, U1, VSP, SALE, {}), "0"},
        {"returned copies, the product the run's",
         [](const CAgentDetails& s) { return s.GetReturnCopies({.unit = U1, .billPeriod = kPeriod}); }, "3"},
        {"their value",
         [](const CAgentDetails& s) {
             // Only V01 has a return amount in this week; its 4.50 of the week before must not be
             // added.
             return s.GetReturnAmount({.product = VSP, .scheme = SALE, .unit = U1, .billPeriod = kPeriod});
         },
         "10.25"},
        {"one agent's value",
         [](const CAgentDetails& s) {
             return s.GetReturnAmount({.product = VSP,
                                       .scheme = SALE,
                                       .unit = U1,
                                       .agentCode = QStringLiteral("V06"),
                                       .billPeriod = kPeriod});
         },
         "0"},
        {"the collection, product and scheme the run's",
         [](const CAgentDetails& s) { return s.GetCollectionAmount({.unit = U1, .billPeriod = kPeriod}); }, "55"},
        {"no collection without outstanding rows",
         [](const CAgentDetails& s) { return s.GetCollectionAmount({.unit = U1, .billPeriod = kLaterPeriod}); },
         "0"},
        {"active agents' outstanding without a unit: the run's unit", owing({}, 0, kPeriod), "73"},
        {"disabled agents' outstanding", owing({}, 1, kPeriod), "15"},
        {"another unit's outstanding when it is given", owing(U2, 0, kPeriod), "1000"},
        {"no outstanding rows", owing({}, 0, kLaterPeriod), "0"},
        {"the second daily's bill, from its own table", bill(kPeriod, U1, VDLY, VDLY_SALE, {}), "33.25", {},
         kVdlyRun},
        {"the second daily's outstanding", owing({}, 0, kPeriod), "12", {}, kVdlyRun},
        {"the second daily's collection",
         [](const CAgentDetails& s) { return s.GetCollectionAmount({.unit = U1, .billPeriod = kPeriod}); }, "8", {},
         kVdlyRun},
    };
    // The checks are EXPECT and carry the case's text, so one wrong figure is reported by name and
    // the rest still run.
    for (const Case& c : cases) {
        // Never committed, so the rows of this case are rolled back when the loop body ends and
        // the next case starts from the SetUp rows again.
        plat::Transaction t;
        if (c.rows) c.rows();
        // Made after the case's rows, so it sees them whether it reads the tables at once or only
        // when asked.
        const CAgentDetails stats(db(), c.run);
        EXPECT_EQ(c.figure(stats), dec(c.expected)) << c.what;
    }
}

// The figures for a whole category at a time must agree with those asked for one member at a time.
// No number is written down here; the single figures, checked in the cases above, are the measure.
TEST_F(AgentDetailsTest, SetWiseFiguresAreThoseOfEachMember)
{
    // Put in before the statistics are made, so that both ways of counting have a day without
    // issue to leave out.
    holiday(VSP, day(5));
    const CAgentDetails stats(db(), kVesperRun);
    const Comparison k{VSP, SALE, SCHEME, FREE, U1, day(1), day(7), kPeriod, periodOf(day(-6), day(0))};
    // An empty list means no difference, and comparing lists rather than a flag makes a failure
    // print what differed. The members come from membersFound for the unit, so none are listed by
    // hand.
    for (Category c : {Category::Promoter, Category::Inspector, Category::Route, Category::Bureau, Category::Unit})
        EXPECT_EQ(differences(stats, c, membersFound(c, U1), k), QStringList());
    // A set-wise figure over no rows reads 0 too.
    const auto none = stats.SaleCopiesByMember(Category::Bureau, {VSP, SALE, U2}, {SALE}, day(1), day(7));
    // B2 has agents in U1 only. Looking up a missing key gives a default value, so a member
    // without rows reads 0 and callers need not test for it first.
    EXPECT_EQ(none.value(SALE).value(QStringLiteral("B2")), 0);
}

class GeneratedUnitTest : public testenv::DbTest {};

// Repeats the comparison on 300 agents per product, where the outstanding rows come from a real
// bill run and not from hand-written rows.
TEST_F(GeneratedUnitTest, SetWiseFiguresAreThoseOfEachMember)
{
    books::registerBookPhases();
    for (const QString& product : {VSP, VDLY}) {
        bench::WeeklyUnit w;
        // Each product gets a unit code of its own, because the rows of the first pass are still
        // there when the second is generated.
        w.unitCode = product == VSP ? QStringLiteral("GVS") : QStringLiteral("GVD");
        w.product = product;
        // The UPDATE below spreads these agents by the last three digits of their code. With 014
        // the agent joins 4 days after the start (14 % 20 - 10), is disabled (14 % 7 = 0) with a
        // status date 1 day after it (14 % 11 - 2), and is unsalaried (14 % 4 = 2). The cast is
        // signed because the offsets can fall below zero.
        w.agents = 300;
        bench::generateWeeklyUnit(db(), w);
        bench::giveFieldStaff(db(), w.unitCode, product);
        // Agents who joined, left and are salaried, in and out of the week.
        db().exec(QStringLiteral("UPDATE circ_agentdetails SET agent_doj = DATE_ADD(?, INTERVAL (CAST(RIGHT(agent_code, 3) "
                                 "AS SIGNED) % 20) - 10 DAY), agent_disabled = (CAST(RIGHT(agent_code, 3) AS SIGNED) % 7 "
                                 "= 0), agent_status_date = DATE_ADD(?, INTERVAL (CAST(RIGHT(agent_code, 3) AS SIGNED) "
                                 "% 11) - 2 DAY), agent_salary = (CAST(RIGHT(agent_code, 3) AS SIGNED) % 4 = 0) "
                                 "WHERE unit_code = ?"),
                  {plat::dbDate(w.from), plat::dbDate(w.from), w.unitCode});

        billing::GenerationParams p;
        p.unitCode = w.unitCode;
        p.productCode = product;
        p.schemeCode = product == VSP ? SALE : VDLY_SALE;
        p.userId = 1;
        p.from = w.from;
        // Both ends count, so six days on from the start makes a week of seven.
        p.to = w.from.addDays(6);
        p.periodText = periodOf(p.from, p.to);
        p.startedAt = bench::generationClockAfter(p.to);
        common::BatchProgress progress;
        // The bill and outstanding steps run after the agents have been changed, so the amounts
        // are made from the same agents that the statistics then read.
        const common::BatchOutcome run =
            common::RunBatch(db(), billing::PlanGeneration(p, {billing::Step::Bill, billing::Step::Outstanding}, true),
                             progress);
        // A failed run has to stop the test here: with no outstanding rows both ways of counting
        // could agree on 0 and the comparison would prove nothing.
        ASSERT_TRUE(run.succeeded()) << run.endMessage().toStdString();

        const CAgentDetails stats(db(), p.scope());
        // Only one week has been billed, so its period text also stands in the last place, where
        // the small unit gives the week before.
        const Comparison k{product,      p.schemeCode, product == VSP ? SCHEME : QStringLiteral("CMB00028"),
                           product == VSP ? FREE : QStringLiteral("CMB00027"), p.unitCode, p.from, p.to,
                           p.periodText, p.periodText};
        for (Category c : {Category::Promoter, Category::Inspector, Category::Route, Category::Bureau, Category::Unit})
            EXPECT_EQ(differences(stats, c, membersFound(c, p.unitCode), k), QStringList()) << product.toStdString();
    }
}

} // namespace
