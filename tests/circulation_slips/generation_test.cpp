// The slip generation: the bundle rule, the bonus copy, each product's slips of a small
// unit, and a rebuild that fails halfway keeping the old slips.
#include "circulation/slips.h"
#include "tests/circulation_slips/slip_fixture.h"

namespace {

using namespace circulation;
using sliptest::S;
using sliptest::SlipTest;

QString bundles(const QList<Bundle>& list)
{
    QStringList out;
    for (const Bundle& b : list) out << QStringLiteral("%1 (%2 of %3)").arg(b.copies).arg(b.number).arg(b.of);
    return out.join(QStringLiteral(", "));
}

TEST(SlipRules, TheBundleRule)
{
    const struct {
        int copies, maxCopies, margin;
        const char* rows;
    } cases[] = {
        {1, 50, 5, "1 (1 of 1)"},
        {6, 50, 5, "6 (1 of 1)"},
        {50, 50, 5, "50 (1 of 1)"},
        {55, 50, 5, "55 (1 of 1)"},
        {56, 50, 5, "50 (1 of 2), 6 (2 of 2)"},
        {100, 50, 5, "50 (1 of 2), 50 (2 of 2)"},
        {101, 50, 5, "50 (1 of 2), 51 (2 of 2)"},
        {105, 50, 5, "50 (1 of 2), 55 (2 of 2)"},
        {106, 50, 5, "50 (1 of 3), 50 (2 of 3), 6 (3 of 3)"},
        {110, 50, 10, "50 (1 of 2), 60 (2 of 2)"},
        {111, 50, 10, "50 (1 of 3), 50 (2 of 3), 11 (3 of 3)"},
        // Edges: a margin as large as the bundle keeps every remainder in the last one;
        // bundles of one copy; copies far beyond 16 bits.
        {149, 50, 50, "50 (1 of 2), 99 (2 of 2)"},
        {3, 1, 1, "1 (1 of 3), 1 (2 of 3), 1 (3 of 3)"},
        {40000, 20000, 5, "20000 (1 of 2), 20000 (2 of 2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.copies);
        EXPECT_EQ(bundles(Bundles(c.copies, c.maxCopies, c.margin)), QString::fromLatin1(c.rows));
    }
}

TEST(SlipRules, TheBonusCopy)
{
    const struct {
        const char* product;
        int sale, agentBonus;
        bool bonus;
    } cases[] = {
        {"VSP", 50, 0, false}, {"VSP", 51, 0, true},   {"VSP", 51, 1, true},  {"VDLY", 50, 0, false},
        {"VDLY", 51, 0, true}, {"DLY", 24, 0, false},  {"DLY", 25, 0, true},  {"DLY", 25, 1, false},
        {"DLY", 0, 0, false},  {"WKLY", 500, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.product) + " " + std::to_string(c.sale));
        EXPECT_EQ(BonusCopy(*SlipMemberOf(QString::fromLatin1(c.product)), c.sale, c.agentBonus), c.bonus);
    }
    EXPECT_EQ(SlipMemberOf(S("CLNDR")), nullptr);
    EXPECT_EQ(SlipMemberOf(S("PNGM")), nullptr);
}

TEST(SlipRules, MaxCopiesAndMarginAreWholeNumbersOfAtLeastOne)
{
    const struct {
        const char* text;
        int value;  // 0: refused
    } cases[] = {{"50", 50},  {" 50", 50}, {"50m", 50}, {"5.0", 5}, {"7abc", 7}, {"", 0},
                 {"0", 0},    {"abc", 0},  {"-3", 0},   {"2.5", 0}, {"-", 0},    {".5", 0},
                 {"99999999999", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<int> n = SlipCount(QString::fromLatin1(c.text));
        EXPECT_EQ(n.value_or(0), c.value);
    }
}

// ---------------------------------------------------------------- each product

TEST_F(SlipTest, TheDailysSlipsInTheOrderOfTheDroppingPoints)
{
    ASSERT_TRUE(generate(S("DLY")).succeeded());
    // A2 (Malayalam, 24 sale copies: no bonus) and A9 at priority 1, then A1 (English,
    // 30 sale and 26 free copies and the bonus copy: 57) and A3 (agent_bonus 1: 120) at
    // priority 2. Disabled, no-slip, flagged, copyless agents, routes of another unit and
    // a weekly dropping point give none.
    EXPECT_EQ(slips(S("DLY")),
              (QStringList{S("1|A2|m:Ravi|m:Kottayam|കവല|South|24|24|1|1|P2|1"),
                           S("2|A9|Babu|Vypin|Ferry|North|5|5|1|1|P3|0"),
                           S("3|A1|Anil|Kannur|Market|North|50|57|1|2|P1|0"),
                           S("4|A1|Anil|Kannur|Market|North|7|57|2|2|P1|0"),
                           S("5|A3|m:Mini|m:Thrissur|ചന്ത|North|50|120|1|3|P1|1"),
                           S("6|A3|m:Mini|m:Thrissur|ചന്ത|North|50|120|2|3|P1|1"),
                           S("7|A3|m:Mini|m:Thrissur|ചന്ത|North|20|120|3|3|P1|1")}));
    const plat::Rows made = db().query(S("SELECT DISTINCT created_by, created_date, created_time FROM circ_slip"));
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made[0].toInt(0), 7);
    EXPECT_EQ(made[0].date(1), QDate(2025, 12, 17));
    EXPECT_EQ(made[0].value(2).toString().left(8), S("09:30:05"));

    // A user of another type also gets the flagged agent.
    mdlSotrava::ctx().CurrentUserType = true;
    ASSERT_TRUE(generate(S("DLY")).succeeded());
    EXPECT_EQ(slips(S("DLY")).mid(0, 3),
              (QStringList{S("1|A2|m:Ravi|m:Kottayam|കവല|South|24|24|1|1|P2|1"),
                           S("2|A6|Flagged|Aluva|Junction|South|10|10|1|1|P2|0"),
                           S("3|A9|Babu|Vypin|Ferry|North|5|5|1|1|P3|0")}));
}

TEST_F(SlipTest, TheOtherProductsSlips)
{
    for (const char* p : {"WKLY", "VSP", "VDLY"}) ASSERT_TRUE(generate(QString::fromLatin1(p)).succeeded()) << p;
    // The weekly: the dropping points of the daily, never a bonus copy; W2's point is
    // the weekly's own and gives nothing.
    EXPECT_EQ(slips(S("WKLY")), (QStringList{S("1|W1|Anil|Kannur|Market|Weekly Run|7|7|1|1|P1|0")}));
    // The Vesper paper: by route, always Malayalam, the dropping point from the agent
    // row, the bonus copy above 50 sale copies; agent_mal_slip left at its default.
    EXPECT_EQ(slips(S("VSP")), (QStringList{S("1|V1|m:Vinu|m:X|വെസ്പർ|Vesper Run|52|52|1|1|PV1|1"),
                                            S("2|V2|m:Vasu|m:X|രണ്ട്|Vesper Two|50|50|1|1|PV2|1")}))
        << "52 copies: a remainder of 2 within the margin rides in the one bundle";
    EXPECT_EQ(slips(S("VDLY")), (QStringList{S("1|E1|m:Deepa|m:X|സന്ധ്യ|Evening Run|52|52|1|1|PD1|1")}));
    // Each rebuild left the others alone.
    EXPECT_EQ(slips(S("WKLY")).size(), 1);
}

TEST_F(SlipTest, ARebuildReplacesTheProductsSlipsOfTheUnitOnly)
{
    db().exec(S("INSERT INTO circ_slip (unit_code, product_code, agent_code, slno) VALUES "
                "('HQO', 'DLY', 'OLD', 1), ('HQO', 'DLY', 'OLD', 2), ('ZET', 'DLY', 'KEEP', 1), "
                "('HQO', 'VSP', 'KEEP', 1)"));
    ASSERT_TRUE(generate(S("DLY")).succeeded());
    EXPECT_EQ(db().scalar(S("SELECT COUNT(*) FROM circ_slip WHERE agent_code = 'OLD'")).toInt(), 0);
    EXPECT_EQ(db().scalar(S("SELECT COUNT(*) FROM circ_slip WHERE agent_code = 'KEEP'")).toInt(), 2);

    // No agent qualifies: the slips are gone all the same.
    db().exec(S("UPDATE circ_agentdetails SET agent_current_copy = 0 WHERE agent_product_code = 'DLY'"));
    auto work = std::make_shared<SlipGeneration>();
    common::BatchProgress progress;
    ASSERT_TRUE(common::RunBatch(db(), SlipPlan(params(S("DLY")), work), progress).succeeded());
    EXPECT_EQ(work->agents(), 0);
    EXPECT_TRUE(slips(S("DLY")).isEmpty());
}

TEST_F(SlipTest, AFailingInsertInTheMiddleOfARebuildLeavesTheOldSlips)
{
    ASSERT_TRUE(generate(S("DLY")).succeeded());
    const QStringList before = slips(S("DLY"));
    db().exec(S("UPDATE circ_agentdetails SET agent_current_copy = 200 WHERE agent_code = 'A9'"));
    testenv::fixtureDb().execRaw(S("CREATE TRIGGER slip_refused BEFORE INSERT ON circ_slip FOR EACH ROW "
                   "BEGIN IF NEW.agent_code = 'A1' AND NEW.agent_current_bundles = 2 THEN "
                   "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF; END"));
    struct DropTrigger {
        plat::Db db;
        ~DropTrigger() { db.execRaw(S("DROP TRIGGER IF EXISTS slip_refused")); }
    } drop{testenv::fixtureDb()};
    const common::BatchOutcome outcome = generate(S("DLY"));
    EXPECT_TRUE(outcome.anyFailed());
    EXPECT_EQ(slips(S("DLY")), before);
}

} // namespace
