// The bill analysis tables as the Generate Bill driver writes them: every category's
// rows of a week of the Vesper paper compared column by column with figures worked by
// hand, the edge cases of a run as one table, and the second daily's run.
#include <gtest/gtest.h>

#include <functional>

#include "billing/bill_analysis.h"
#include "tests/billing_analysis/analysis_fixture.h"

using namespace analysistest;
using Category = common::AgentCategory;
using billing::GenerationParams;
using billing::Step;

namespace {

const QString kPeriod = periodOf(day(1), day(7));
const QString P1 = QStringLiteral("P1"), P2 = QStringLiteral("P2");

// Parameters of a run over days 1 to 7. A product other than VDLY gets the Vesper sale scheme, DLY
// included. The start time lies on day 8, after the period has closed.
GenerationParams week(const QString& product, const QString& unit = U1)
{
    GenerationParams p;
    p.unitCode = unit;
    p.productCode = product;
    p.schemeCode = product == VDLY ? VDLY_SALE : SALE;
    p.userId = 1;
    p.from = day(1);
    p.to = day(7);
    p.periodText = kPeriod;
    p.startedAt = QDateTime(day(8), QTime(10, 0));
    return p;
}

/// The rows of a table, one text per row (its columns joined by "|"), in key order.
QStringList rowsOf(const QString& table)
{
    QStringList out;
    // The unit tables have no member column, so their second column must not join the sort. The
    // test on "unit_bill" also matches circ_vdlyunit_bill_analysis. In the other tables column 2
    // is the member code, which puts P1 before P2 in the expected lists.
    const QString member = table.contains(QLatin1String("unit_bill")) ? QString() : QStringLiteral(", 2");
    for (const plat::Row& r : plat::Db::shared().query(
             QStringLiteral("SELECT * FROM %1 ORDER BY unit_code, bill_period%2").arg(table, member))) {
        QStringList cells;
        // NULL shows as "~", so a column left NULL cannot pass for an empty text or a 0 in the
        // expected rows.
        for (int i = 0; i < r.size(); ++i) cells << (r.isNull(i) ? QStringLiteral("~") : r.text(i));
        out << cells.join(u'|');
    }
    return out;
}

// Plans the steps and runs them as one batch. A caller that wants to look at the bar or the status
// text passes its own progress object; otherwise a local one serves for the length of the run.
common::BatchOutcome generate(const GenerationParams& p, const std::set<Step>& steps,
                              common::BatchProgress* progress = nullptr)
{
    common::BatchProgress own;
    return common::RunBatch(plat::Db::shared(), billing::PlanGeneration(p, steps, false), progress ? *progress : own);
}

const std::set<Step> kAllAnalyses = {Step::MisPromoter, Step::MisInspector, Step::MisRoute, Step::MisBureau,
                                     Step::MisUnit};

class BillAnalysisTest : public testenv::DbTest {
protected:
    void SetUp() override
    {
        // The base class has to hand over an empty database here, since EdgeCasesOfARun calls
        // SetUp again for each of its cases and counts rows afterwards.
        DbTest::SetUp();
        // The runs take their members from these master tables and not from the agents: B8, which
        // has no row here, loses its analysis row in the edge cases, and a bureau without sales
        // still gets a row of zeros.
        for (const QString& unit : {U1, U2}) put(QStringLiteral("unitmaster"), {{"unit_code", unit}});
        for (const char* b : {"B1", "B2"}) put(QStringLiteral("bureaumaster"), {{"unit_code", U1}, {"bureau_code", b}});
        put(QStringLiteral("bureaumaster"), {{"unit_code", U2}, {"bureau_code", "B9"}});
        // A route belongs to a unit and a product through its edition row. R1 and R2 are the
        // Vesper paper's and R3 is the second daily's, so a Vesper route run covers two members.
        for (const char* r : {"R1", "R2"})
            put(QStringLiteral("circ_edition"),
                {{"edition_code", r}, {"edition_master_edition", U1}, {"edition_product_code", VSP}});
        put(QStringLiteral("circ_edition"),
            {{"edition_code", "R3"}, {"edition_master_edition", U1}, {"edition_product_code", VDLY}});
        for (const char* p : {"P1", "P2"})
            put(QStringLiteral("fieldpromoter"),
                {{"unit_code", U1}, {"promoter_code", p}, {"promoter_product_code", VSP}});
        for (const char* i : {"I1", "I2"})
            put(QStringLiteral("fieldinspector"), {{"unit_code", U1}, {"ins_code", i}, {"ins_product_code", VSP}});

        // Four agents, each member of two categories holding two of them.
        agent({.serial = "S1", .code = "V01", .copies = 12, .promoter = P1, .inspector = "I1", .route = "R1",
               .bureau = "B1", .joined = QDate(2025, 6, 1)});
        // The 12 copies above are the count after this amendment of day 9, so the week itself
        // works with 10. Days 4 to 7 have 10 copies and days 1 to 3 have 7, which makes 40 + 21 =
        // 61. An amendment counts from its own day on.
        amendment("S1", VSP, SALE, day(9), 2, 0);
        amendment("S1", VSP, SALE, day(4), 3, 0);
        amendment("S1", VSP, SALE, day(1), 0, 1);
        // An agent on scheme copies alone: its 4 x 7 = 28 copies go to the scheme columns, and it
        // does not count among the active agents, so R2 shows 0 active.
        agent({.serial = "S4", .code = "V04", .scheme = SCHEME, .copies = 4, .promoter = P1, .inspector = "I2",
               .route = "R2", .bureau = "B1", .joined = QDate(2025, 6, 1)});
        // Joined on day 3, yet its 20 copies count for all seven days and make 140. The joining
        // date decides whether it is a new agent, not how many days are summed.
        agent({.serial = "S2", .code = "V02", .copies = 20, .promoter = P2, .inspector = "I2", .route = "R1",
               .bureau = "B2", .joined = day(3), .salary = 1});
        // The second scheme row of S2, with the master row already written. Its 2 x 7 = 14 copies
        // land in the free columns and are not part of the 20 new copies.
        agent({.serial = "S2", .code = "V02", .scheme = FREE, .copies = 2, .promoter = P2, .inspector = "I2",
               .route = "R1", .master = false});
        // Stopped on day 5, but its copies still count to the end of the week: 8 on days 1 to 5
        // and, after the amendment below, 6 on days 6 and 7, so 40 + 12 = 52. Its balance of 30.49
        // shows in the stopped agents' outstanding column.
        agent({.serial = "S3", .code = "V03", .copies = 6, .promoter = P2, .inspector = "I1", .route = "R2",
               .bureau = "B2", .joined = day(2), .disabled = 1, .statusDate = day(5)});
        amendment("S3", VSP, SALE, day(6), 0, 2);
        // Another unit's agent under the same promoter and bureau codes.
        agent({.unit = U2, .serial = "S7", .code = "V07", .copies = 30, .promoter = P1, .bureau = "B1"});

        // Cents are picked so that rounding shows: 70.50 becomes 71 in the promoter table but
        // stays 70.5 in the bureau table.
        outstanding({.code = "V01", .from = day(1), .to = day(7), .sale = "100.25", .returnAmount = "10.50",
                     .returnCopies = 3, .receipt = "50.25", .total = "70.50"});
        // Tells the schemes apart in the amounts. The 200.25 joins the bill of P1, 100.25 + 200.25
        // = 300.50, but it is missing from that promoter's outstanding, which is V01's 70.50
        // alone, and from the unit's bill.
        outstanding({.code = "V04", .scheme = SCHEME, .from = day(1), .to = day(7), .sale = "200.25",
                     .total = "200.25"});
        outstanding({.code = "V02", .from = day(1), .to = day(7), .sale = "40", .receipt = "40"});
        outstanding({.code = "V03", .from = day(1), .to = day(7), .sale = "30", .returnAmount = "2.50",
                     .returnCopies = 1, .total = "30.49"});
        // The week before, days -6 to 0, feeds the previous amounts. Its return values of 1.50 and
        // 0.50 appear in the promoter rows as 2 and 1.
        outstanding({.code = "V01", .from = day(-6), .to = day(0), .sale = "90.50", .returnAmount = "1.50"});
        outstanding({.code = "V02", .from = day(-6), .to = day(0), .sale = "35", .returnAmount = "0.50"});
        outstanding({.unit = U2, .code = "V07", .from = day(1), .to = day(7), .sale = "500", .total = "1000"});
    }
};

// The figures worked by hand: sale copies over the week (no day without issue in it,
// 6 billing days) are 61 (V01), 140 (V02), 52 (V03); scheme copies 28 (V04); free
// copies 14 (V02).
TEST_F(BillAnalysisTest, EveryCategoryOfAVesperWeek)
{
    // The five steps run in one batch, so the expectations below also show that one category's
    // step does not disturb another's table.
    const common::BatchOutcome run = generate(week(VSP), kAllAnalyses);
    ASSERT_TRUE(run.succeeded()) << run.endMessage().toStdString();
    // Keeps a %1 open for the member code; the 6 at the end is the billing days. Averages divide
    // by these 6 although copies are summed over seven days: 61 / 6 = 10.166667.
    const QString head = QStringLiteral("U1|%1|VSP|04-Jan-2026 To 10-Jan-2026|6|");
    // Promoters: six amounts and the returned copies whole; the returns' value of the week before.
    EXPECT_EQ(rowsOf(QStringLiteral("circ_promoter_bill_analysis")),
              QStringList({head.arg(P1) + "61|10.166667|28|4.666667|0|0|89|14.833333|301|91|50|71|0|"
                                          "1|0|0|0|0|0|0|0|3|1|2|3|2",
                           head.arg(P2) + "192|32|0|0|14|2.333333|206|34.333333|70|35|40|0|30|"
                                          "1|1|20|1|6|1|1|0|0|2|-2|1|1"}));
    // Inspectors keep cents in the amounts but write the return value whole. I1 holds V01 and V03:
    // 61 + 52 = 113 copies, a bill of 100.25 + 30 = 130.25, amendments of 3 up and 1 + 2 down, and
    // returns worth 10.50 + 2.50 = 13.
    EXPECT_EQ(rowsOf(QStringLiteral("circ_inspector_bill_analysis")),
              QStringList({head.arg("I1") + "113|18.833333|0|0|0|0|113|18.833333|130.25|90.5|50.25|70.5|30.49|"
                                            "1|0|0|1|6|0|0|0|3|3|0|4|13",
                           head.arg("I2") + "140|23.333333|28|4.666667|14|2.333333|182|30.333333|240.25|35|40|0|0|"
                                            "1|1|20|0|0|1|1|0|0|0|0|0|0"}));
    // R1 joins V01 with V02's two schemes: 61 + 140 = 201 sale copies and 14 free ones, 215 in
    // all. R2 has V04 on scheme copies and the stopped V03, so no active agent and 30.49 under
    // stopped.
    EXPECT_EQ(rowsOf(QStringLiteral("circ_route_bill_analysis")),
              QStringList({head.arg("R1") + "201|33.5|0|0|14|2.333333|215|35.833333|140.25|125.5|90.25|70.5|0|"
                                            "2|1|20|0|0|1|1|0|3|1|2|3|10.5",
                           head.arg("R2") + "52|8.666667|28|4.666667|0|0|80|13.333333|230.25|0|0|0|30.49|"
                                            "0|0|0|1|6|0|0|0|0|2|-2|1|2.5"}));
    // The bureau comes from the master row, so V02's free copies reach B2 through serial S2. V07
    // of the other unit carries B1 as well; its 30 copies a day and bill of 500 would show at once
    // if the unit were ignored.
    EXPECT_EQ(rowsOf(QStringLiteral("circ_bureau_bill_analysis")),
              QStringList({head.arg("B1") + "61|10.166667|28|4.666667|0|0|89|14.833333|300.5|90.5|50.25|70.5|0|"
                                            "1|0|0|0|0|0|0|0|3|1|2|3|10.5",
                           head.arg("B2") + "192|32|0|0|14|2.333333|206|34.333333|70|35|40|0|30.49|"
                                            "1|1|20|1|6|1|1|0|0|2|-2|1|2.5"}));
    // The unit: the sale scheme's bill alone; it, the returned copies and their value whole.
    EXPECT_EQ(rowsOf(QStringLiteral("circ_unit_bill_analysis")),
              QStringList({"U1|VSP|04-Jan-2026 To 10-Jan-2026|6|253|42.166667|28|4.666667|14|2.333333|295|49.166667|"
                           "170|125.5|90.25|70.5|30.49|2|1|20|1|6|1|1|0|3|3|0|4|13"}));
    // A Vesper run must leave the five tables of the second daily empty.
    for (const char* c : {"bureau", "unit", "route", "promoter", "inspector"})
        EXPECT_EQ(rowsOf(QStringLiteral("circ_vdly%1_bill_analysis").arg(QLatin1String(c))), QStringList());
}

// One case of the edge table. It runs on a freshly seeded fixture: before, then the run, then
// figure, whose text is compared with expected.
struct Edge {
    const char* what;
    std::function<void()> before;          ///< rows and runs before the run
    GenerationParams params;
    std::set<Step> steps;
    std::function<QString()> figure;       ///< what the case reads after it
    const char* expected;
};

// Joins cells with "|" and rows with ";", so that one text can stand for a whole result. NULL has
// no mark of its own here, unlike in rowsOf.
QString scalarText(const char* sql, const QVariantList& binds = {})
{
    const plat::Rows r = plat::Db::shared().query(QString::fromLatin1(sql), binds);
    QStringList out;
    for (const plat::Row& row : r) {
        QStringList cells;
        for (int i = 0; i < row.size(); ++i) cells << row.text(i);
        out << cells.join(u'|');
    }
    return out.join(u';');
}

/// A unit U3 whose one agent's bill of the week is `amount`, for the figures written whole.
std::function<void()> unitBilled(const char* amount)
{
    // The lambda keeps the pointer and not the characters, and runs later inside the case loop, so
    // amount must be a string literal or live as long as the case table.
    return [amount] {
        put(QStringLiteral("unitmaster"), {{"unit_code", "U3"}});
        agent({.unit = "U3", .serial = "S30", .code = "V30", .copies = 1});
        outstanding({.unit = "U3", .code = "V30", .from = day(1), .to = day(7), .sale = amount});
    };
}

// The table is built before the loop, so the period and the parameters are fixed there, while
// seeding and reading wait in lambdas until their own case is up. In the first case V07 of U2
// carries promoter P1, but the unit has no fieldpromoter row, so no member is found and the
// planted P8 row still goes.
TEST_F(BillAnalysisTest, EdgeCasesOfARun)
{
    // Used by two cases. With no earlier rows B1's previous amount is 100.25, V01's sale scheme
    // bill of the period itself, without V04's 200.25.
    const char* bureauB1 = "SELECT bill_previous_amount FROM circ_bureau_bill_analysis WHERE bureau_code = 'B1'";
    // The unit table writes its bill whole, with halves rounded away from zero: 1234.50 gives
    // 1235, 1234.49 gives 1234 and -1234.50 gives -1235.
    const char* unitAmount = "SELECT bill_current_amount FROM circ_unit_bill_analysis WHERE unit_code = 'U3'";
    const std::vector<Edge> cases = {
        {"a unit without members of the category keeps no row of the period",
         [] { put(QStringLiteral("circ_promoter_bill_analysis"),
                  {{"unit_code", U2}, {"promoter_code", "P8"}, {"bill_period", kPeriod}}); },
         week(VSP, U2), {Step::MisPromoter},
         [] { return scalarText("SELECT COUNT(*) FROM circ_promoter_bill_analysis"); }, "0"},
        {"a member that left the master loses its row of the period",
         [] { put(QStringLiteral("circ_bureau_bill_analysis"),
                  {{"unit_code", U1}, {"bureau_code", "B8"}, {"bill_period", kPeriod}});
              // The same absent bureau in the week before. This row must survive, since the run
              // clears its own period and no other. In the result, ordered by text, "04-Jan" comes
              // before "28-Dec".
              put(QStringLiteral("circ_bureau_bill_analysis"),
                  {{"unit_code", U1}, {"bureau_code", "B8"}, {"bill_period", periodOf(day(-6), day(0))}}); },
         week(VSP), {Step::MisBureau},
         [] { return scalarText("SELECT bureau_code, bill_period FROM circ_bureau_bill_analysis ORDER BY 2, 1"); },
         "B1|04-Jan-2026 To 10-Jan-2026;B2|04-Jan-2026 To 10-Jan-2026;B8|28-Dec-2025 To 03-Jan-2026"},
        {"a second run leaves one row per member",
         [] { ASSERT_TRUE(generate(week(VSP), {Step::MisBureau}).succeeded()); }, week(VSP), {Step::MisBureau},
         [] { return scalarText("SELECT COUNT(*) FROM circ_bureau_bill_analysis"); }, "2"},
        {"without an earlier period the previous amount is the period's own",
         [] { plat::Db::shared().exec(QStringLiteral("DELETE FROM circ_outstanding WHERE os_from_date < ?"),
                                      {plat::dbDate(day(1))}); },
         week(VSP), {Step::MisBureau}, [=] { return scalarText(bureauB1); }, "100.25"},
        {"the earlier period: the greatest first and last day of the rows before it",
         [] { outstanding({.code = "V01", .from = day(-3), .to = day(0), .sale = "12.5"});
              // This row reaches further back and ends a day earlier, so it must not decide the
              // period. Of the rows before day 1 the greatest first day is -3 and the greatest
              // last day is 0, which picks V01's 12.5 over its 90.50 of days -6 to 0.
              outstanding({.code = "V99", .from = day(-13), .to = day(-1), .sale = "5"}); },
         week(VSP), {Step::MisBureau}, [=] { return scalarText(bureauB1); }, "12.5"},
        {"the second daily leaves the Vesper paper's rows untouched",
         [] { ASSERT_TRUE(generate(week(VSP), {Step::MisBureau}).succeeded()); }, week(VDLY), {Step::MisBureau},
         [] { return scalarText("SELECT COUNT(*), SUM(bill_sale_copies) FROM circ_bureau_bill_analysis"); },
         "2|253"},
        {"and the Vesper paper the second daily's",
         [] { ASSERT_TRUE(generate(week(VDLY), {Step::MisBureau}).succeeded()); }, week(VSP), {Step::MisBureau},
         [] { return scalarText("SELECT COUNT(*), SUM(bill_sale_copies) FROM circ_vdlybureau_bill_analysis"); },
         "2|0"},
        {"1234 copies over 6 billing days",
         [] { put(QStringLiteral("bureaumaster"), {{"unit_code", U1}, {"bureau_code", "B3"}});
              // 176 is the count after the amendment on day 2, so day 1 has 178 and the other six
              // days 176: 178 + 1056 = 1234, and 1234 / 6 = 205.666667.
              agent({.serial = "S31", .code = "V31", .copies = 176, .bureau = "B3"});
              amendment("S31", VSP, SALE, day(2), 0, 2); },
         week(VSP), {Step::MisBureau},
         [] { return scalarText("SELECT bill_sale_copies, bill_avg_sale_copies FROM circ_bureau_bill_analysis "
                                "WHERE bureau_code = 'B3'"); },
         "1234|205.666667"},
        {"a period without billing days writes its averages 0",
         [] { for (int d = 1; d <= 6; ++d) holiday(VSP, day(d)); }, week(VSP), {Step::MisUnit},
         [] { return scalarText("SELECT bill_days, bill_avg_sale_copies, bill_avg_copies FROM circ_unit_bill_analysis"); },
         "0|0|0"},
        {"1234.50 written whole", unitBilled("1234.50"), week(VSP, "U3"), {Step::MisUnit},
         [=] { return scalarText(unitAmount); }, "1235"},
        {"1234.49 written whole", unitBilled("1234.49"), week(VSP, "U3"), {Step::MisUnit},
         [=] { return scalarText(unitAmount); }, "1234"},
        {"-1234.50 written whole", unitBilled("-1234.50"), week(VSP, "U3"), {Step::MisUnit},
         [=] { return scalarText(unitAmount); }, "-1235"},
    };
    for (const Edge& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case over from the seeded rows, because runs and planted rows of the case
        // before would otherwise change its counts. The fixture has already run SetUp once before
        // the test body.
        SetUp();
        if (c.before) c.before();
        common::BatchProgress progress;
        const common::BatchOutcome run = generate(c.params, c.steps, &progress);
        EXPECT_TRUE(run.succeeded()) << run.endMessage().toStdString();
        // EXPECT and not ASSERT, so that one failing case leaves the later ones to run; the trace
        // above names the case.
        EXPECT_EQ(c.figure(), QString::fromLatin1(c.expected));
    }
}

TEST_F(BillAnalysisTest, TheBarReachesTheEndAndACategoryWithoutMembersLeavesItAtNothing)
{
    common::BatchProgress progress;
    std::vector<std::pair<int, int>> seen;
    // Keeps the done and total counts at each count change, as the final state alone would not
    // show that the bar was moved during the run.
    progress.onChange = [&](common::BatchProgress::Change c) {
        if (c == common::BatchProgress::Change::Count) seen.emplace_back(progress.done(), progress.total());
    };
    ASSERT_TRUE(generate(week(VSP), {Step::MisRoute}, &progress).succeeded());
    ASSERT_FALSE(seen.empty());
    // The bar counts members: the two Vesper routes R1 and R2. R3 belongs to the second daily and
    // stays out.
    EXPECT_EQ(seen.back(), std::make_pair(2, 2));
    EXPECT_EQ(progress.percent(), 100);
    EXPECT_EQ(progress.statusText(), QStringLiteral("Routewise MIS Reports from 04-Jan-2026 To 10-Jan-2026 Completed "
                                                    "Successfully.   "));

    // U2 has no route in circ_edition, so the total stays 0. The percentage must then be 0,
    // without a division by the total, and the run still ends with its completed text, whose three
    // trailing blanks are part of the comparison.
    common::BatchProgress none;
    const common::BatchOutcome run = generate(week(VSP, U2), {Step::MisRoute}, &none);
    EXPECT_TRUE(run.succeeded());
    EXPECT_EQ(none.total(), 0);
    EXPECT_EQ(none.percent(), 0);
    EXPECT_EQ(none.statusText(), QStringLiteral("Routewise MIS Reports from 04-Jan-2026 To 10-Jan-2026 Completed "
                                                "Successfully.   "));
}

TEST_F(BillAnalysisTest, AFailedRunKeepsThePeriodsEarlierRows)
{
    // A first run that succeeds leaves the rows that the failing run has to preserve.
    ASSERT_TRUE(generate(week(VSP), {Step::MisBureau, Step::MisUnit}).succeeded());
    const QStringList bureaus = rowsOf(QStringLiteral("circ_bureau_bill_analysis"));
    // A bureau whose copies pass what a whole number holds: the run fails after its delete.
    agent({.serial = "S40", .code = "V40", .copies = 2000000000, .bureau = "B2"});
    // 2,000,000,000 copies over seven days come to 14,000,000,000, far beyond the 2,147,483,647 of
    // a 32-bit whole number.
    const common::BatchOutcome run = generate(week(VSP), {Step::MisBureau, Step::MisUnit});
    EXPECT_FALSE(run.succeeded());
    EXPECT_TRUE(run.anyFailed());
    // Equal rows show that the delete was rolled back together with the failed inserts; had it
    // been kept, the table would be empty or half filled.
    EXPECT_EQ(rowsOf(QStringLiteral("circ_bureau_bill_analysis")), bureaus);
}

// The second daily: its own scheme and free copies, amounts 0 without its outstanding,
// its own tables; another product runs no procedure and still completes.
TEST_F(BillAnalysisTest, TheSecondDailysWeek)
{
    // I9 is registered for the second daily, whereas I1 and I2 belong to the Vesper paper. The
    // expected table holds I9 alone, so inspectors are chosen by product as well as by unit.
    put(QStringLiteral("fieldinspector"), {{"unit_code", U1}, {"ins_code", "I9"}, {"ins_product_code", VDLY}});
    agent({.serial = "S50", .code = "D50", .product = VDLY, .scheme = VDLY_SALE, .copies = 10, .inspector = "I9",
           .route = "R3", .joined = day(4)});
    // The schemes of the second daily have codes of their own: CMB00028 fills the scheme columns,
    // 3 x 7 = 21, and CMB00027 below the free ones, 1 x 7 = 7.
    agent({.serial = "S50", .code = "D50", .product = VDLY, .scheme = "CMB00028", .copies = 3, .inspector = "I9",
           .route = "R3", .master = false});
    agent({.serial = "S50", .code = "D50", .product = VDLY, .scheme = "CMB00027", .copies = 1, .inspector = "I9",
           .route = "R3", .master = false});
    ASSERT_TRUE(generate(week(VDLY), {Step::MisInspector, Step::MisRoute}).succeeded());
    // One text serves both tables, because I9 and R3 hold the same single agent. The copies are 70
    // + 21 + 7 = 98 and 98 / 6 = 16.333333; joining on day 4 makes it one new agent with 10 new
    // copies.
    const QString row = QStringLiteral("U1|%1|VDLY|04-Jan-2026 To 10-Jan-2026|6|70|11.666667|21|3.5|7|1.166667|98|"
                                       "16.333333|0|0|0|0|0|1|1|10|0|0|0|1|0|0|0|0|0|0");
    EXPECT_EQ(rowsOf(QStringLiteral("circ_vdlyinspector_bill_analysis")), QStringList{row.arg("I9")});
    EXPECT_EQ(rowsOf(QStringLiteral("circ_vdlyroute_bill_analysis")), QStringList{row.arg("R3")});
    // The run must not fall back to the Vesper table of the same category.
    EXPECT_EQ(rowsOf(QStringLiteral("circ_inspector_bill_analysis")), QStringList());

    // A product without an analysis of its own: the step reports completion, yet the Vesper table
    // stays empty, so the status text alone does not prove that rows were written.
    common::BatchProgress progress;
    EXPECT_TRUE(generate(week(DLY), {Step::MisBureau}, &progress).succeeded());
    EXPECT_EQ(progress.statusText(),
              QStringLiteral("Bureauwise Reports from 04-Jan-2026 To 10-Jan-2026 Completed Successfully.   "));
    EXPECT_EQ(rowsOf(QStringLiteral("circ_bureau_bill_analysis")), QStringList());
}

} // namespace
