// Print Order II without a window: the whole list of a small unit, the columns and the
// bonus copy of each product, and an empty list.
#include <gtest/gtest.h>

#include "circulation/print_order_list.h"
#include "tests/circulation_mis/mis_fixture.h"

using circulation::PrintOrderListParams;
using circulation::PrintOrderListReport;

namespace {

// Runs Print Order II on a few routes and agents and checks which agents are listed, which column
// their copies go to and how the sums build up. Each test enters its own rows and calls run(),
// which fills the fixture's sheet and returns the row of the Grand Total. Routes start on row 5
// with a name row, followed by their agents and a Total. Tests that run the report more than once
// empty the tables in between and go on with the same sheet.
class PrintOrderList : public testenv::DbTest {
protected:
    // Only the product changes in the scope; its scheme stays CMB00004 for the weekly and the
    // others too, so the columns expected below cannot come from the login scheme.
    int run(const QString& product = QStringLiteral("DLY"))
    {
        common::QuietProgress progress;
        return report.run(db(), PrintOrderListParams{mistest::scope(product)}, sheet, progress);
    }
    PrintOrderListReport report;
    plat::SheetModel sheet;
};

// S1 to S4 are to be listed. S5 to S8 and S21 each break one condition (disabled, hidden, no
// copies, a foreign route, another unit) and must be missing from both the rows and the sums.
TEST_F(PrintOrderList, WholeListOfTheDaily)
{
    mistest::Rows r(db());
    r.route({.code = "R1", .name = "Ettumanoor"});
    r.route({.code = "R2", .name = "Pala"});
    // E1 exists in Ernakulam alone. A008 is a Kottayam agent that names it, so no route of its own
    // unit is found and the agent is left out.
    r.route({.code = "E1", .name = "Aluva", .unit = "EKM"});
    r.agent({.serial = "S1", .name = "Raman", .location = "Kottayam"});
    r.agent({.serial = "S2", .name = "Sita", .location = "Pala"});
    r.agent({.serial = "S3", .name = "Gopi", .location = "Pala"});
    r.agent({.serial = "S4", .name = "Devi", .location = "Pala"});
    r.agent({.serial = "S5", .name = "Closed", .location = "Town"});
    r.agent({.serial = "S6", .name = "Hidden", .location = "Town"});
    r.agent({.serial = "S7", .name = "Stopped", .location = "Town"});
    r.agent({.serial = "S8", .name = "Astray", .location = "Town"});
    r.agent({.serial = "S21", .name = "Babu", .location = "Aluva", .unit = "EKM"});
    // Raman: every column of the daily, a bonus copy at exactly 25, and sponsored copies
    // (CMB00021) that go to no column.
    for (auto [scheme, copies] : {std::pair{"CMB00004", 25}, {"CMB00005", 2}, {"CMB00006", 1}, {"CMB00016", 3},
                                  {"CMB00021", 5}})
        r.detail({.serial = "S1", .code = "A001", .scheme = scheme, .baseCopy = copies, .route = "R1"});
    r.detail({.serial = "S2", .code = "A002", .baseCopy = 25, .route = "R1", .bonus = 1});  // bonus box not 0
    r.detail({.serial = "S3", .code = "A003", .baseCopy = 24, .route = "R2"});              // one short of 25
    r.detail({.serial = "S4", .code = "A004", .baseCopy = 30, .route = "R2"});              // bonus box missing (below)
    r.detail({.serial = "S5", .code = "A005", .baseCopy = 10, .route = "R1", .disabled = 1});
    r.detail({.serial = "S6", .code = "A006", .baseCopy = 10, .route = "R1", .useFlag = 1});
    r.detail({.serial = "S7", .code = "A007", .baseCopy = 0, .route = "R1"});  // no copies now
    r.detail({.serial = "S8", .code = "A008", .baseCopy = 9, .route = "E1"});  // a route of another unit
    r.detail({.serial = "S21", .code = "B001", .baseCopy = 40, .route = "E1", .unit = "EKM"});

    // A bonus box without a value counts as not 0. The column takes no null value, so the
    // case is made for this test alone.
    db().exec(QStringLiteral("ALTER TABLE circ_agentdetails MODIFY agent_bonus TINYINT NULL DEFAULT 0"));
    // Puts the column back when the test body is left, also by a failed ASSERT or an exception.
    // The change of the table would otherwise outlast this test and reach others that use it. The
    // nulls are set to 0 first, because a column that still holds nulls cannot cleanly become NOT
    // NULL.
    struct Restore {
        plat::Db db;
        ~Restore()
        {
            db.exec(QStringLiteral("UPDATE circ_agentdetails SET agent_bonus = 0 WHERE agent_bonus IS NULL"));
            db.exec(QStringLiteral("ALTER TABLE circ_agentdetails MODIFY agent_bonus TINYINT NOT NULL DEFAULT 0"));
        }
    } restore{db()};
    // Has to follow the ALTER above, since the column refuses a null until then. A004 has 30
    // copies, enough for a bonus, so the null box is the one thing that withholds it.
    r.setDetail(QStringLiteral("A004"), QStringLiteral("agent_bonus = NULL"), {});

    EXPECT_EQ(run(), 15);
    EXPECT_EQ(sheet.text(1, 1), QStringLiteral("VS - Daily"));
    EXPECT_EQ(sheet.text(2, 1), QStringLiteral("Kottayam Unit"));
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Print Order List"));
    // Raman's total is 25 + 2 + 1 + 1 + 3 = 32; the 5 sponsored copies are not in it. The routes
    // add up to 57 + 54 = 111. A blank row stands before the Total of the first route but not
    // before that of the last, where the blank row comes after it.
    mistest::expectRows(sheet, 4,
                        {{"Code", "Agent Name", "Sales", "Free", "Scheme", "Bonus", "Billable Free", "Total"},
                         {"Ettumanoor", "", "", "", "", "", "", ""},
                         {"A001", "Raman", "25", "2", "1", "1", "3", "32"},
                         {"A002", "Sita", "25", "", "", "", "", "25"},
                         {"", "", "", "", "", "", "", ""},
                         {"Total", "", "50", "2", "1", "1", "3", "57"},
                         {"Pala", "", "", "", "", "", "", ""},
                         {"A003", "Gopi", "24", "", "", "", "", "24"},
                         {"A004", "Devi", "30", "", "", "", "", "30"},
                         {"Total", "", "54", "0", "0", "0", "0", "54"},
                         {"", "", "", "", "", "", "", ""},
                         {"Grand Total", "", "104", "2", "1", "1", "3", "111"}});
    EXPECT_EQ(sheet.lastRow(), 17) << "the sheet ends two rows below the Grand Total";
    // Row 5 is a route name and row 15 the Grand Total; both are written in the same red.
    EXPECT_EQ(sheet.style(5, 1).fontColour, QColor(192, 0, 0).rgba());
    EXPECT_TRUE(sheet.style(9, 3).bold);
    EXPECT_FALSE(sheet.style(6, 3).bold);
    EXPECT_EQ(sheet.style(15, 8).fontColour, QColor(192, 0, 0).rgba());
    EXPECT_EQ(sheet.style(4, 3).halign, plat::HAlign::Right);
    EXPECT_EQ(sheet.colWidth(2), 6600);

    // A second Show after the list shrank leaves nothing of the first.
    testenv::emptyAllTables();
    // With the tables empty the Grand Total moves from row 15 to row 7 and the end of the sheet
    // from 17 to 9. Row 6, Raman's row in the first run, must now be blank.
    EXPECT_EQ(run(), 7);
    EXPECT_EQ(sheet.lastRow(), 9);
    EXPECT_EQ(sheet.text(6, 1), QString());
    EXPECT_FALSE(sheet.style(6, 1).bold);
}

// One agent on one route, with product, scheme, copies and bonus box varied. The product and
// scheme pick the column, and the bonus rule differs by product.
TEST_F(PrintOrderList, ColumnsAndBonusCopyByProduct)
{
    struct Case {
        const char* what;
        const char* product;
        const char* scheme;
        int copies;
        int bonusBox;
        std::vector<QString> row;  // the agent row, columns 1 to 8
    };
    // For DLY the bonus copy starts at 25 sale copies and needs a bonus box of 0: 25 gives 25 + 1
    // = 26, while 24 gives none. For VSP it starts above 50 and ignores the box: 51 gives 52 even
    // with the box at 1. An agent whose scheme has no column is still listed, with a total of 0.
    const std::vector<Case> cases = {
        {"DLY 25 sale copies, bonus box 0", "DLY", "CMB00004", 25, 0, {"A001", "Raman", "25", "", "", "1", "", "26"}},
        {"DLY 24 sale copies", "DLY", "CMB00004", 24, 0, {"A001", "Raman", "24", "", "", "", "", "24"}},
        {"DLY bonus box 1", "DLY", "CMB00004", 30, 1, {"A001", "Raman", "30", "", "", "", "", "30"}},
        {"DLY billable free", "DLY", "CMB00016", 30, 0, {"A001", "Raman", "", "", "", "", "30", "30"}},
        {"DLY sponsored: no column", "DLY", "CMB00021", 30, 0, {"A001", "Raman", "", "", "", "", "", "0"}},
        {"VSP 50 sale copies", "VSP", "CMB00001", 50, 0, {"A001", "Raman", "50", "", "", "", "", "50"}},
        {"VSP 51 sale copies, bonus box 1", "VSP", "CMB00001", 51, 1, {"A001", "Raman", "51", "", "", "1", "", "52"}},
        {"VSP free", "VSP", "CMB00002", 60, 0, {"A001", "Raman", "", "60", "", "", "", "60"}},
        {"WKLY sale: never a bonus", "WKLY", "CMB00008", 100, 0, {"A001", "Raman", "100", "", "", "", "", "100"}},
        {"WKLY free", "WKLY", "CMB00007", 3, 0, {"A001", "Raman", "", "3", "", "", "", "3"}},
        {"WKLY scheme", "WKLY", "CMB00009", 4, 0, {"A001", "Raman", "", "", "4", "", "", "4"}},
        {"PNGM: no mapping", "PNGM", "CMB00010", 9, 0, {"A001", "Raman", "", "", "", "", "", "0"}},
        {"VDLY: no mapping", "VDLY", "CMB00026", 9, 0, {"A001", "Raman", "", "", "", "", "", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case enters S1, A001 and R1 again, so rows left from the case before would clash
        // with them or be counted twice.
        testenv::emptyAllTables();
        mistest::Rows r(db());
        r.route({.code = "R1", .name = "Ettumanoor", .product = c.product});
        r.agent({.serial = "S1", .name = "Raman", .location = "Kottayam"});
        r.detail({.serial = "S1", .code = "A001", .scheme = c.scheme, .product = c.product, .baseCopy = c.copies,
                  .route = "R1", .bonus = c.bonusBox});
        // The row checks below rely on this layout: route on 5, agent on 6, Total on 7, blank on
        // 8, Grand Total on 9. ASSERT leaves the whole test, so a wrong layout also skips the
        // remaining cases.
        ASSERT_EQ(run(QString::fromLatin1(c.product)), 9);
        EXPECT_EQ(mistest::rowText(sheet, 6, 8), c.row);
        // The route's Total and the Grand Total carry the same sums, zeros included.
        std::vector<QString> total = c.row;
        total[0] = QStringLiteral("Total");
        total[1] = QString();
        // Indexes 2 to 6 are the columns Sales to Billable Free, blank in an agent row but 0 in a
        // sum. Index 7, the row total, always has a number already. For DLY with 25 copies the
        // result is 25, 0, 0, 1, 0, 26.
        for (size_t i = 2; i < 7; ++i)
            if (total[i].isEmpty()) total[i] = QStringLiteral("0");
        EXPECT_EQ(mistest::rowText(sheet, 7, 8), total);
        // With a single route the Grand Total differs from the route's Total in its label alone.
        total[0] = QStringLiteral("Grand Total");
        EXPECT_EQ(mistest::rowText(sheet, 9, 8), total);
    }

    // No agent at all: a Total of zeros on row 5, a blank row and the Grand Total.
    testenv::emptyAllTables();
    EXPECT_EQ(run(), 7);
    mistest::expectRows(sheet, 5,
                        {{"Total", "", "0", "0", "0", "0", "0", "0"},
                         {"", "", "", "", "", "", "", ""},
                         {"Grand Total", "", "0", "0", "0", "0", "0", "0"}});
    EXPECT_EQ(sheet.lastRow(), 9);
}

// Rows are gathered per route and agent, not per agent code alone. Merging by code would give one
// row of 10 + 2 = 12 copies under one route and leave the other route without its copies.
TEST_F(PrintOrderList, ANewRouteStartsANewAgentRowForTheSameCode)
{
    // One agent code on two routes (two schemes, each on its own route): a row under each.
    mistest::Rows r(db());
    r.route({.code = "R1", .name = "Aruvithura"});
    r.route({.code = "R2", .name = "Bharananganam"});
    r.agent({.serial = "S1", .name = "Raman", .location = "Kottayam"});
    r.detail({.serial = "S1", .code = "A001", .scheme = "CMB00004", .baseCopy = 10, .route = "R1"});
    r.detail({.serial = "S1", .code = "A001", .scheme = "CMB00005", .baseCopy = 2, .route = "R2"});
    // Each route takes a name row and an agent row; with two Totals, the blank row of the first
    // route and the one before the Grand Total, the rows run from 5 to 13.
    EXPECT_EQ(run(), 13);
    mistest::expectRows(sheet, 5,
                        {{"Aruvithura", "", "", "", "", "", "", ""},
                         {"A001", "Raman", "10", "", "", "", "", "10"},
                         {"", "", "", "", "", "", "", ""},
                         {"Total", "", "10", "0", "0", "0", "0", "10"},
                         {"Bharananganam", "", "", "", "", "", "", ""},
                         {"A001", "Raman", "", "2", "", "", "", "2"},
                         {"Total", "", "0", "2", "0", "0", "0", "2"},
                         {"", "", "", "", "", "", "", ""},
                         {"Grand Total", "", "10", "2", "0", "0", "0", "12"}});
    EXPECT_FALSE(report.prints());
    // The name ends in the login unit's code and carries no date, unlike that of the daily
    // amendment report.
    EXPECT_EQ(report.exportFileName(QStringLiteral("PrintOrder"), {mistest::scope()}), QStringLiteral("PrintOrder KTM"));
}

} // namespace
