// The agent picker every agent code box shares: what it lists for which narrowing.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "agents/agent_picker.h"
#include "common/context.h"
#include "tests/support/agent_fixture.h"
#include "tests/support/test_env.h"

namespace {

// Checks the queries behind the agent code boxes by running them against five seeded agents and
// comparing the rows. The first test varies one AgentPick setting at a time and reads the list,
// the second looks up a typed code, and the third does both through a CodeBox tied to a unit box.
// The current unit HQO and product DLY, set in SetUp, apply wherever a pick names no other.
class AgentPickerTest : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        auto& c = mdlSotrava::ctx();
        c.CurrentUnitCode = QStringLiteral("HQO");
        c.CurrentProductCode = QStringLiteral("DLY");
        c.CurrentUserType = false;
        using testenv::TestAgent;
        using testenv::TestAgentLine;
        TestAgent anil{QStringLiteral("HQO"), QStringLiteral("S1"), QStringLiteral("Anil"), QStringLiteral("Kannur")};
        // Two lines with the same code, the second in another scheme. Anil is therefore listed
        // twice when no scheme is given and once under CMB00004, the scheme a line has when none
        // is named.
        anil.lines = {{QStringLiteral("A_1")}, {QStringLiteral("A_1"), QStringLiteral("DLY"), QStringLiteral("CMB00005")}};
        TestAgent babu{QStringLiteral("HQO"), QStringLiteral("S2"), QStringLiteral("Babu")};
        // AX1 is what "A_" would also match if the underscore were a wildcard.
        babu.lines = {{QStringLiteral("AX1")}};
        babu.lines[0].set(QStringLiteral("agent_disabled"), 1);
        TestAgent hidden{QStringLiteral("HQO"), QStringLiteral("S3"), QStringLiteral("Abel")};
        hidden.lines = {{QStringLiteral("B01")}};
        hidden.lines[0].set(QStringLiteral("agent_use_flag"), 1);
        TestAgent vesper{QStringLiteral("HQO"), QStringLiteral("S4"), QStringLiteral("Vasu")};
        vesper.lines = {{QStringLiteral("V01"), QStringLiteral("VSP"), QStringLiteral("CMB00001")}};
        TestAgent other{QStringLiteral("KNR"), QStringLiteral("S5"), QStringLiteral("Anand")};
        other.lines = {{QStringLiteral("A_2")}};
        for (const TestAgent* a : {&anil, &babu, &hidden, &vesper, &other}) testenv::insertAgent(db(), *a);
    }

    // Gives code/serial for each row, in the order of the query, so that a case checks order and
    // repeats as well as membership. Columns count from 0 here.
    QStringList listed(const QString& typed, const agents::AgentPick& pick) const
    {
        const PickerQuery q = agents::AgentPickerQuery(typed, pick);
        QStringList out;
        for (const auto& r : db().query(q.sql, q.binds)) out << r.text(0) + QLatin1Char('/') + r.text(2);
        return out;
    }
};

TEST_F(AgentPickerTest, ListsTheUnitsAgentsOfTheProductAsNarrowed)
{
    agents::AgentPick all;
    agents::AgentPick sale;
    // Scheme, product and unit are functions, not values, so a pick can read a box at the moment
    // its query is built.
    sale.scheme = [] { return QStringLiteral("CMB00004"); };
    agents::AgentPick active = sale;
    active.activeOnly = true;
    agents::AgentPick byName;
    byName.matchName = true;
    agents::AgentPick hiding;
    hiding.hideFlagged = true;
    agents::AgentPick schemeFirst;
    // No scheme function is set here. Without schemeRequired that means every scheme, as in the
    // first case; with it, nobody is listed.
    schemeFirst.schemeRequired = true;
    agents::AgentPick saleFirst = sale;
    saleFirst.schemeRequired = true;
    agents::AgentPick saleByName = sale;
    saleByName.orderByName = true;
    agents::AgentPick vesper;
    vesper.product = [] { return QStringLiteral("VSP"); };
    agents::AgentPick otherUnit;
    // The spaces are there on purpose: the unit is expected to be found as KNR.
    otherUnit.unit = [] { return QStringLiteral(" KNR "); };
    agents::AgentPick noUnit;
    // A unit function that returns nothing is not the same as none set: it lists nobody and does
    // not fall back to the current unit.
    noUnit.unit = [] { return QString(); };
    const struct {
        const char* what;
        QString typed;
        agents::AgentPick pick;
        QStringList expected;
    } cases[] = {
        {"every scheme of the product, this unit only", {}, all,
         {"AX1/S2", "A_1/S1", "A_1/S1", "B01/S3"}},
        {"one scheme", {}, sale, {"AX1/S2", "A_1/S1", "B01/S3"}},
        {"active only", {}, active, {"A_1/S1", "B01/S3"}},
        {"an underscore typed is a character, not a wildcard", QStringLiteral("A_"), sale, {"A_1/S1"}},
        {"a percent sign typed matches nothing", QStringLiteral("%"), sale, {}},
        {"the code's prefix, case-blind", QStringLiteral("ax"), sale, {"AX1/S2"}},
        {"the name's prefix too", QStringLiteral("ab"), byName, {"B01/S3"}},
        {"hidden agents left out for a user of type 0", {}, hiding, {"AX1/S2", "A_1/S1", "A_1/S1"}},
        {"another product", {}, vesper, {"V01/S4"}},
        {"no scheme chosen yet where one is required: nobody", {}, schemeFirst, {}},
        {"a required scheme chosen", QStringLiteral("a"), saleFirst, {"AX1/S2", "A_1/S1"}},
        {"in order of name", {}, saleByName, {"B01/S3", "A_1/S1", "AX1/S2"}},
        {"the unit a report's unit box names", {}, otherUnit, {"A_2/S5"}},
        {"an empty unit box: nobody", {}, noUnit, {}},
    };
    // By code, AX1 comes before A_1, since "X" sorts before "_". By name the order is Abel, Anil,
    // Babu, hence B01, A_1, AX1. B01 is flagged hidden, yet it drops out only where hideFlagged is
    // set.
    for (const auto& c : cases) EXPECT_EQ(listed(c.typed, c.pick), c.expected) << c.what;
}

TEST_F(AgentPickerTest, ATypedCodeIsFoundExactlyWithTheColumnsOfThePicker)
{
    const PickerQuery q = agents::AgentCodeQuery(QStringLiteral(" a_1 "));
    const plat::Rows rows = db().query(q.sql, q.binds);
    // One row although A_1 has two lines, and found in spite of the spaces and the small letter.
    // The check stops the test before rows[0] is read from an empty result.
    ASSERT_EQ(rows.size(), 1);
    // The kPick constants count columns from 1 and text() from 0, hence the subtraction.
    EXPECT_EQ(rows[0].text(agents::kPickCode - 1), QStringLiteral("A_1"));
    EXPECT_EQ(rows[0].text(agents::kPickName - 1), QStringLiteral("Anil"));
    EXPECT_EQ(rows[0].text(agents::kPickSerialNo - 1), QStringLiteral("S1"));
    EXPECT_EQ(rows[0].text(agents::kPickDisabled - 1), QStringLiteral("0"));
    EXPECT_EQ(rows[0].text(agents::kPickLocation - 1), QStringLiteral("Kannur"));
    const PickerQuery prefix = agents::AgentCodeQuery(QStringLiteral("A_"));
    EXPECT_TRUE(db().query(prefix.sql, prefix.binds).empty()) << "a code is matched whole, not as a prefix";
}

TEST_F(AgentPickerTest, TheAgentBoxOfAUnitBoxListsAndLooksUpInTheUnitItNamesWhenItRuns)
{
    // The box is given pointers to these three edits, so they are declared before it and outlive
    // it.
    QLineEdit unitBox, code, name;
    common::CodeBox box(agents::AgentCodeBoxOfUnit(&code, &name, &unitBox), nullptr);
    // Builds the query afresh on each call, which is what lets one box follow the changes of the
    // unit box below.
    const auto picked = [&box, this] {
        const PickerQuery q = box.description().picker.query();
        QStringList out;
        for (const auto& r : db().query(q.sql, q.binds)) out << r.text(0);
        return out;
    };
    EXPECT_EQ(picked(), QStringList{}) << "no unit chosen yet";
    unitBox.setText(QStringLiteral("KNR"));
    EXPECT_EQ(picked(), QStringList{QStringLiteral("A_2")});
    unitBox.setText(QStringLiteral("HQO"));
    // A_1 appears twice, once for each of its schemes, because this box does not narrow by scheme.
    EXPECT_EQ(picked(), (QStringList{QStringLiteral("AX1"), QStringLiteral("A_1"), QStringLiteral("A_1"),
                                     QStringLiteral("B01")}));
    // A typed code is looked up in the unit of the unit box, and the name follows it.
    unitBox.setText(QStringLiteral("KNR"));
    code.setText(QStringLiteral("A_2"));
    // The current unit is still HQO, which has no A_2, so a match proves that the lookup uses the
    // unit box.
    const PickerQuery q = box.description().lookup(code.text());
    const plat::Rows rows = db().query(q.sql, q.binds);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].text(agents::kPickName - 1), QStringLiteral("Anand"));
}

} // namespace
