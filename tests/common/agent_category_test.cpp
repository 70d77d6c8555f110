// Where each agent category keeps its members: the master, its code, name, unit and
// product columns and the agent's column that names the member, met through the schema
// as every report that groups by a category meets them.
#include <gtest/gtest.h>

#include "common/agent_category.h"
#include "platform/db.h"
#include "tests/support/agent_fixture.h"
#include "tests/support/test_env.h"

using common::AgentCategory;

namespace {

class AgentCategoryTable : public testenv::DbTest {};

} // namespace

TEST_F(AgentCategoryTable, EachCategoryFindsTheMemberItsAgentNames)
{
    struct Case {
        AgentCategory category;
        bool perProduct;   ///< kept per product
        bool onMasterRow;  ///< the agent names the member on his master row
    };
    const Case cases[] = {
        {AgentCategory::Promoter, true, false},   {AgentCategory::Inspector, true, false},
        {AgentCategory::AsstManager, true, false}, {AgentCategory::Edition, true, false},
        {AgentCategory::Thaluk, false, true},     {AgentCategory::Panchayath, false, true},
        {AgentCategory::Bureau, false, true},     {AgentCategory::Region, false, true},
        {AgentCategory::Route, true, false},      {AgentCategory::Subarea, true, false},
        {AgentCategory::Unit, false, false},
    };
    for (const Case& c : cases) {
        const common::CategoryTable& t = common::TableOf(c.category);
        SCOPED_TRACE(t.table.toStdString());
        EXPECT_EQ(!t.product.isEmpty(), c.perProduct);
        EXPECT_EQ(t.agent.startsWith(QLatin1String("m.")), c.onMasterRow);
        plat::Transaction rolledBack(db());
        // The member in unit ZET, of the daily where the category is kept per product.
        plat::ColumnValues member;
        member.add(t.code, t.code == t.unit ? QStringLiteral("ZET") : QStringLiteral("M1"));
        member.add(t.name, QStringLiteral("Member"));
        if (t.code != t.unit) member.add(t.unit, QStringLiteral("ZET"));
        if (!t.product.isEmpty()) member.add(t.product, QStringLiteral("DLY"));
        db().insert(t.table, member);
        // Agents naming it: of its unit and product, of another unit, of another product.
        struct Named {
            const char* unit;
            const char* serial;
            const char* code;
            const char* product;
            bool finds;
        };
        const Named agents[] = {{"ZET", "ZETAG1", "ZA1", "DLY", true},
                                {"ZOT", "ZOTAG1", "ZB1", "DLY", false},
                                {"ZET", "ZETAG2", "ZC1", "WKLY", !c.perProduct}};
        const QString column = t.agent.mid(2);
        for (const Named& n : agents) {
            testenv::TestAgent a{QString::fromLatin1(n.unit), QString::fromLatin1(n.serial), QStringLiteral("Agent")};
            a.lines = {{QString::fromLatin1(n.code), QString::fromLatin1(n.product)}};
            // The unit's one member is the agent's own unit.
            if (c.onMasterRow)
                a.set(column, QStringLiteral("M1"));
            else if (column != QLatin1String("unit_code"))
                a.lines[0].set(column, QStringLiteral("M1"));
            testenv::insertAgent(db(), a);
        }

        QString sql = QStringLiteral("SELECT d.agent_code, c.%1 FROM circ_agentdetails d JOIN circ_agentmaster m "
                                     "ON m.agent_serialno = d.agent_serialno JOIN %2 c ON c.%3 = %4 AND c.%5 = d.unit_code")
                          .arg(t.name, t.table, t.code, t.agent, t.unit);
        if (!t.product.isEmpty()) sql += QStringLiteral(" AND c.%1 = d.agent_product_code").arg(t.product);
        QStringList found, expected;
        for (const plat::Row& r : db().query(sql + QStringLiteral(" ORDER BY d.agent_code")))
            found << r.text(0) + u'/' + r.text(1);
        for (const Named& n : agents)
            if (n.finds) expected << QString::fromLatin1(n.code) + QStringLiteral("/Member");
        EXPECT_EQ(found, expected);
    }
}

TEST(AgentCategoryWords, TheUnitIsNoCategoryBoxs)
{
    EXPECT_FALSE(common::CategoryNamed(common::WordsOf(AgentCategory::Unit).text));
    for (AgentCategory c : common::AllAgentCategories()) EXPECT_NE(c, AgentCategory::Unit);
    EXPECT_EQ(common::CategoryNamed(QStringLiteral("Route")), AgentCategory::Route);
}
