// The seven-day unsold print order (supplied, returned and % rows per agent, the total
// rows and the summary) and the daily return report, without a window; the screens
// that open them from the menus.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/frmmain.h"
#include "circulation/daily_returns.h"
#include "circulation/frmRptReturn.h"
#include "circulation/seven_day_screen.h"
#include "circulation/seven_day_unsold.h"
#include "common/context.h"
#include "platform/text.h"
#include "tests/circulation_7day/seven_day_fixture.h"

using circulation::DailyReturnParams;
using circulation::DailyReturnReport;
using circulation::SevenDayCategory;
using circulation::SevenDayParams;
using circulation::SevenDayUnsoldPrintOrderReport;
using Rows = std::vector<std::vector<QString>>;

namespace {

// The Vesper paper at Kottayam, 4 to 7 March 2024 (Monday to Thursday):
//   agent  promoter  route     copies                                   returns entered
//   V001   VP1 Anil  R1 East   sale 10 and scheme 4 from the 1st        1 on the 4th
//   V002   VP1 Anil  R1 East   sale 13                                  1 on the 5th; 1 and 2 on the 6th
//   V003   VP2 Babu  R2 West   sale 500                                 37 on the 5th; 5 cancelled on the 7th
//   V004   VP2 Babu  R2 West   sale 0 from the 1st, 20 from the 6th     2 on the 5th
//   V005   none      none      sale 6                                   1 on the 7th (for the 5th)
//   V006   VP1       R1        free copies only (not counted)           3 on the 4th
class UnsoldTest : public testenv::DbTest {
protected:
    // Puts the Vesper agents beside the daily ones in the same unit. It relies on buildUnit() for
    // the unit, the product VSP and user 7's access, so that call must come before the rows added
    // here.
    void SetUp() override
    {
        DbTest::SetUp();
        sevenday::buildUnit(db());
        circrows::Rows rows(db());
        // The names repeat those of the daily's promoters, but the codes and the product differ,
        // so these belong to the Vesper paper.
        for (auto [code, name] : {std::pair{"VP1", "Anil"}, {"VP2", "Babu"}})
            db().exec(QStringLiteral("INSERT INTO fieldpromoter (unit_code, promoter_code, promoter_name, "
                                     "promoter_product_code) VALUES ('KTM', ?, ?, 'VSP')"),
                      {QString::fromLatin1(code), QString::fromLatin1(name)});
        // The route names become the group headings when the report is grouped by Route.
        rows.route({.code = "R1", .name = "East", .product = "VSP"});
        rows.route({.code = "R2", .name = "West", .product = "VSP"});
        struct A {
            const char* serial;
            const char* code;
            const char* promoter;
            const char* route;
        };
        const A agents[] = {{"T1", "V001", "VP1", "R1"}, {"T2", "V002", "VP1", "R1"}, {"T3", "V003", "VP2", "R2"},
                            {"T4", "V004", "VP2", "R2"}, {"T5", "V005", nullptr, nullptr}, {"T6", "V006", "VP1", "R1"}};
        // V001 holds two schemes and so needs a second detail row. It is added before the loop
        // because the promoter update there goes by serial number and then reaches both rows of
        // T1.
        rows.detail({.serial = "T1", .code = "V001", .scheme = "CMB00003", .product = "VSP", .route = "R1"});
        for (const A& a : agents) {
            rows.agent({.serial = a.serial, .name = QStringLiteral("Agent ") + QString::fromLatin1(a.code), .location = "Town"});
            // V006 gets the free scheme as its single detail row, which keeps it out of the normal
            // fill. V005 has no route and is given an empty text.
            rows.detail({.serial = a.serial, .code = a.code,
                         .scheme = QLatin1String(a.code) == QLatin1String("V006") ? "CMB00002" : "CMB00001",
                         .product = "VSP", .route = a.route ? a.route : ""});
            if (a.promoter)
                db().exec(QStringLiteral("UPDATE circ_agentdetails SET agent_promoter_code = ? WHERE agent_serialno = ?"),
                          {QString::fromLatin1(a.promoter), QString::fromLatin1(a.serial)});
        }
        int n = 0;
        // Numbers the amendments in the order of the calls. That order matters: the highest code
        // dated up to a day decides the copies, so V004's 20 must be entered after its 0.
        auto amend = [&](const char* agent, const char* serial, const char* scheme, QDate date, int total) {
            rows.amend({.code = QStringLiteral("VM%1").arg(++n, 4, 10, QLatin1Char('0')), .agentCode = agent,
                        .serial = serial, .scheme = scheme, .date = date, .total = total, .product = "VSP"});
        };
        amend("V001", "T1", "CMB00001", {2024, 3, 1}, 10);
        amend("V001", "T1", "CMB00003", {2024, 3, 1}, 4);
        amend("V002", "T2", "CMB00001", {2024, 3, 1}, 13);
        amend("V003", "T3", "CMB00001", {2024, 3, 1}, 500);
        // An amendment of 0 is not the same as none: V004 gets a block that shows "0" on the 4th
        // and 5th, where an agent without an amendment would show blanks.
        amend("V004", "T4", "CMB00001", {2024, 3, 1}, 0);
        amend("V004", "T4", "CMB00001", {2024, 3, 6}, 20);
        amend("V005", "T5", "CMB00001", {2024, 3, 1}, 6);
        amend("V006", "T6", "CMB00002", {2024, 3, 1}, 9);
        ret("V001", "T1", {2024, 3, 4}, 1);
        ret("V002", "T2", {2024, 3, 5}, 1);
        ret("V002", "T2", {2024, 3, 6}, 1);
        // A second return on the same day; the report adds the two and shows 3 for V002 on the
        // 6th.
        ret("V002", "T2", {2024, 3, 6}, 2);
        ret("V003", "T3", {2024, 3, 5}, 37);
        // Cancelled, yet the expected figures include it: V003 shows 5 returned on the 7th.
        ret("V003", "T3", {2024, 3, 7}, 5, 1);
        ret("V004", "T4", {2024, 3, 5}, 2);
        // The return is for the 5th but was entered on the 7th. The reports place it on the 7th,
        // so this row tells the two dates apart.
        ret("V005", "T5", {2024, 3, 7}, 1, 0, QDate(2024, 3, 5));
        ret("V006", "T6", {2024, 3, 4}, 3);
    }
    // Writes one return. The date it is for falls back to the entry date when none is given. The
    // scheme is CMB00001 for all of them, V006 included, although that agent holds only free
    // copies.
    void ret(const char* agent, const char* serial, QDate entered, int copies, int cancelled = 0, QDate of = {})
    {
        db().exec(QStringLiteral("INSERT INTO circ_return (unit_code, return_code, return_date, return_entry_date, "
                                 "return_agent_serialno, return_agent_code, return_product_code, return_scheme_code, "
                                 "return_copies, return_cancel_flag) VALUES ('KTM', ?, ?, ?, ?, ?, 'VSP', 'CMB00001', ?, ?)"),
                  {QStringLiteral("RT%1").arg(++returns_, 4, 10, QLatin1Char('0')), plat::dbDate(of.isValid() ? of : entered),
                   plat::dbDate(entered), QString::fromLatin1(serial), QString::fromLatin1(agent), copies, cancelled});
    }
    // The unit name has its own field for the report unit; the title check on row 2 reads
    // "Kottayam Unit".
    static SevenDayParams params()
    {
        SevenDayParams p = sevenday::params(QStringLiteral("VSP"));
        p.reportUnitName = QStringLiteral("Kottayam Unit");
        return p;
    }
    // Drops the messages and passes on the report's result, which here is the row of the Return
    // Total: 21 when the Grand Total is on row 20.
    int run(const SevenDayParams& p)
    {
        common::QuietProgress progress;
        return report.run(db(), p, sheet, progress);
    }
    /// Columns 1 to 9 of the rows from `first`, and the colour of each % cell that holds a text.
    void expectBlock(int first, const Rows& rows)
    {
        // Nine columns reach up to Diff for the four-day week; rows beyond the given ones are not
        // compared.
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(sevenday::rowText(sheet, first + int(i), 9), rows[i]) << "row " << first + i;
    }

    // A member and not a local, so returns added in a test body continue the codes begun in
    // SetUp() and none is used twice.
    int returns_ = 0;
    SevenDayUnsoldPrintOrderReport report;
    plat::SheetModel sheet;
};

// An agent takes three rows: supplied (S), returned (U) and the percentage. V001's 10 + 4 = 14
// supplied and 1 returned give 7.14%. V004 returned 2 on a day with 0 supplied, so its percentage
// stays blank. V006 has no block, and its 3 returns are missing from the Return Total of the 4th.
TEST_F(UnsoldTest, BlocksOfSuppliedReturnedAndPercent)
{
    // Five blocks of three rows fill 5 to 19, then come the Grand Total on 20, the Return Total on
    // 21 and the Return % on 22.
    EXPECT_EQ(run(params()), 21);
    EXPECT_EQ(sheet.text(2, 1), QStringLiteral("Kottayam Unit"));
    EXPECT_EQ(sevenday::rowText(sheet, 4, 9), (std::vector<QString>{"Sl.No", "Code", "Agent Name & Location", "#", "04-03-24",
                                                                     "05-03-24", "06-03-24", "07-03-24", "Diff"}));
    // The Return Total of the 7th is 5 + 1 = 6. The Return % is rounded to whole numbers, unlike
    // the agents' two decimals: 40 of 533 is 7.5% and shows 8%, while 1 of 533 shows 0%.
    expectBlock(5, {{"1", "V001", "Agent V001, Town", "S", "14", "14", "14", "14", "0"},
                    {"1", "V001", "Agent V001, Town", "U", "1", "", "", "", ""},
                    {"", "", "", "%", "7.14%", "", "", "", ""},
                    {"2", "V002", "Agent V002, Town", "S", "13", "13", "13", "13", "0"},
                    {"2", "V002", "Agent V002, Town", "U", "", "1", "3", "", ""},
                    {"", "", "", "%", "", "7.69%", "23.08%", "", ""},
                    {"3", "V003", "Agent V003, Town", "S", "500", "500", "500", "500", "0"},
                    {"3", "V003", "Agent V003, Town", "U", "", "37", "", "5", ""},
                    {"", "", "", "%", "", "7.4%", "", "1%", ""},
                    {"4", "V004", "Agent V004, Town", "S", "0", "0", "20", "20", "20"},
                    {"4", "V004", "Agent V004, Town", "U", "", "2", "", "", ""},
                    {"", "", "", "%", "", "", "", "", ""},
                    {"5", "V005", "Agent V005, Town", "S", "6", "6", "6", "6", "0"},
                    {"5", "V005", "Agent V005, Town", "U", "", "", "", "1", ""},
                    {"", "", "", "%", "", "", "", "16.67%", ""},
                    {"Grand Total", "", "", "", "533", "533", "553", "553", "20"},
                    {"Return Total", "", "", "", "1", "40", "3", "6", ""},
                    {"Return %", "", "", "", "0%", "8%", "1%", "1%", ""}});
    // The S row keeps its serial, code and name in white; the colours of the percentages.
    EXPECT_EQ(sheet.style(5, 2).fontColour, QColor(255, 255, 255).rgba());
    // Green marks a low percentage and red a high one.
    const QRgb green = QColor(0, 128, 0).rgba(), red = QColor(192, 0, 0).rgba();
    struct Colour {
        int row, col;
        QRgb colour;
    };
    // Rows 7, 10 and 13 are the % rows of V001, V002 and V003. The samples stand on both sides of
    // the border: 7.4% is still green and 7.69% already red.
    for (const Colour& c : std::vector<Colour>{{7, 5, green}, {10, 6, red}, {10, 7, red}, {13, 6, green}, {13, 8, green}})
        EXPECT_EQ(sheet.style(c.row, c.col).fontColour, c.colour) << c.row << "," << c.col;
    // The summary carries the supplied copies only, with no return rows. Its third column is
    // empty, so the days start one column later than in the summary of the plain seven-day list.
    sevenday::expectRows(report.summary, 3, {{"Grand Total", "", "", "533", "533", "553", "553", "20"}});
}

// For a user of type 0 an agent whose amendments are all use-flagged keeps its block and
// its serial number, with no figures and no returns; the agents after it keep theirs.
TEST_F(UnsoldTest, AnAgentOfUseFlaggedAmendmentsKeepsItsBlock)
{
    // Flags the single amendment of V002; its detail row and its returns stay as they were.
    db().exec(QStringLiteral("UPDATE amendment SET amendment_use_flag = 1 WHERE amendment_agent_code = 'V002'"));
    // The same result as before: the block is still there, so the rows below do not move.
    EXPECT_EQ(run(params()), 21);
    // The days are blank but Diff still shows 0, and V003 keeps number 3.
    expectBlock(8, {{"2", "V002", "Agent V002, Town", "S", "", "", "", "", "0"},
                    {"2", "V002", "Agent V002, Town", "U", "", "", "", "", ""},
                    {"", "", "", "%", "", "", "", "", ""},
                    {"3", "V003", "Agent V003, Town", "S", "500", "500", "500", "500", "0"}});
    // Without V002's 13 the Grand Total falls from 533 to 520. Its returns go as well: 40 becomes
    // 39 on the 5th, and 3 becomes 0 on the 6th.
    expectBlock(20, {{"Grand Total", "", "", "", "520", "520", "540", "540", "20"},
                     {"Return Total", "", "", "", "1", "39", "0", "6", ""}});
    // A user of type 1 sees its figures.
    SevenDayParams p = params();
    // The data are unchanged; the user type alone brings the 13 copies back.
    p.scope.userType = true;
    run(p);
    expectBlock(8, {{"2", "V002", "Agent V002, Town", "S", "13", "13", "13", "13", "0"}});
}

// At most two decimals are shown, and zeros at the end are dropped: 37 of 500 is "7.4%" and 1 of 5
// is "20%".
TEST_F(UnsoldTest, PercentRounding)
{
    struct Case {
        long long returned, supplied;
        const char* text;
        bool high;
    };
    // 37 of 500 (7.4%) is not high and 1 of 13 (7.69%) is, so these two enclose the limit.
    for (const Case& c : std::vector<Case>{{1, 14, "7.14%", false}, {1, 13, "7.69%", true}, {37, 500, "7.4%", false},
                                           {1, 8, "12.5%", true}, {1, 5, "20%", true}, {1, 3, "33.33%", true}}) {
        // Both functions are called on the class itself, so no fill is needed.
        EXPECT_EQ(SevenDayUnsoldPrintOrderReport::returnPercent(c.returned, c.supplied), QString::fromLatin1(c.text));
        EXPECT_EQ(SevenDayUnsoldPrintOrderReport::returnIsHigh(c.returned, c.supplied), c.high) << c.text;
    }
}

// Checks where the groups stand. By promoter, the agent without one starts on row 7, leaving 5 and
// 6 empty, and a group's first block follows its heading directly. By route, two more rows lie
// between a heading and its first block.
TEST_F(UnsoldTest, PlacementByPromoterAndByEdition)
{
    SevenDayParams p = params();
    p.category = SevenDayCategory::Promoter;
    p.categoryText = QStringLiteral("Promoter");
    // The Grand Total is on row 30, and the result is the Return Total's row below it.
    EXPECT_EQ(run(p), 31);
    // Column 1 and 2 and the first day of rows 5 to 32: the agent without a promoter
    // first at row 7; each promoter's first agent right below its heading.
    struct At {
        // A row number with four of its cells; column 3, the agent's name, is left out because the
        // block test covers it.
        int row;
        std::vector<QString> cells;  // columns 1, 2, 4, 5
    };
    // Reads the sheet by reference at the time of the call, so the same helper serves the second
    // fill further down.
    auto check = [&](const std::vector<At>& at) {
        for (const At& a : at)
            EXPECT_EQ((std::vector<QString>{sheet.text(a.row, 1), sheet.text(a.row, 2), sheet.text(a.row, 4),
                                            sheet.text(a.row, 5)}),
                      a.cells)
                << "row " << a.row;
    };
    // Blocks are three rows high, so V001 on 13 puts V002 on 16 and the SubTotal on 19. On the 4th
    // Babu's 500 + 0 gives the SubTotal 500.
    check({{5, {"", "", "", ""}},
           {7, {"1", "V005", "S", "6"}},
           {10, {"SubTotal", "", "", "6"}},
           {12, {"Anil", "", "", ""}},
           {13, {"2", "V001", "S", "14"}},
           {16, {"3", "V002", "S", "13"}},
           {19, {"SubTotal", "", "", "27"}},
           {21, {"Babu", "", "", ""}},
           {22, {"4", "V003", "S", "500"}},
           {25, {"5", "V004", "S", "0"}},
           {28, {"SubTotal", "", "", "500"}},
           {30, {"Grand Total", "", "", "533"}},
           {31, {"Return Total", "", "", "1"}}});
    // V005 has no promoter and no summary row; its 6 copies are the gap between 27 + 500 = 527 and
    // the Grand Total of 533.
    sevenday::expectRows(report.summary, 3,
                         {{"1", "Anil", "", "27", "27", "27", "27", "0"},
                          {"2", "Babu", "", "500", "500", "520", "520", "20"},
                          {"Grand Total", "", "", "533", "533", "553", "553", "20"}});

    // The grouping is by Route, while the text shown for it is "Edition".
    p.category = SevenDayCategory::Route;
    p.categoryText = QStringLiteral("Edition");
    // Two headings with two extra rows each move the end from 31 to 35.
    EXPECT_EQ(run(p), 35);
    // Later groups' first agents stand three rows below their heading.
    check({{7, {"1", "V005", "S", "6"}},
           {10, {"SubTotal", "", "", "6"}},
           {12, {"East", "", "", ""}},
           {15, {"2", "V001", "S", "14"}},
           {18, {"3", "V002", "S", "13"}},
           {21, {"SubTotal", "", "", "27"}},
           {23, {"West", "", "", ""}},
           {26, {"4", "V003", "S", "500"}},
           {29, {"5", "V004", "S", "0"}},
           {32, {"SubTotal", "", "", "500"}},
           {34, {"Grand Total", "", "", "533"}}});
}

// Runs the fill with one thing changed at a time: the scheme, a holiday as first day, and a unit
// without agents. The export names at the end need no fill.
TEST_F(UnsoldTest, CasesOfTheFill)
{
    // Sale: only the sale scheme's copies and the returns of agents holding them.
    SevenDayParams p = params();
    // V001's 4 copies under the other scheme drop out, leaving 10, so its one return now makes 10%
    // instead of 7.14%.
    p.scheme = circulation::SevenDaySchemeChoice::Sale;
    run(p);
    EXPECT_EQ(sevenday::rowText(sheet, 5, 9), (std::vector<QString>{"1", "V001", "Agent V001, Town", "S", "10", "10", "10", "10", "0"}));
    EXPECT_EQ(sheet.text(7, 5), QStringLiteral("10%")) << "1 of 10";
    // Free: V006 alone, with its return.
    p.scheme = circulation::SevenDaySchemeChoice::Free;
    run(p);
    // Normally free copies are not counted and V006 is absent; with this choice it is the one
    // agent listed, with its 9 copies.
    EXPECT_EQ(sevenday::rowText(sheet, 5, 5), (std::vector<QString>{"1", "V006", "Agent V006, Town", "S", "9"}));
    // The return was entered under CMB00001, yet it shows here: returns follow the agents in the
    // list and not the scheme stored with the return.
    EXPECT_EQ(sheet.text(6, 5), QStringLiteral("3"));
    EXPECT_EQ(sheet.text(8, 1), QStringLiteral("Grand Total"));
    // A holiday (a Sunday for the Vesper paper) as the first day: empty, Diff counts 0.
    p = params();
    // The 3rd of March 2024 is a Sunday, and no holiday row is added for it. The column stays
    // empty all the same, and with the day taken as 0 V001's Diff is 14 - 0 = 14.
    p.from = QDate(2024, 3, 3);
    p.to = QDate(2024, 3, 4);
    run(p);
    EXPECT_EQ(sevenday::rowText(sheet, 5, 7), (std::vector<QString>{"1", "V001", "Agent V001, Town", "S", "", "14", "14"}));
    // Five agents again, so the Grand Total is on row 20 as in the full week. Its Diff is the
    // whole 533.
    EXPECT_EQ(sevenday::rowText(sheet, 20, 7), (std::vector<QString>{"Grand Total", "", "", "", "", "533", "533"}));
    EXPECT_EQ(sheet.text(21, 1), QStringLiteral("Return Total"));
    // No agents (a unit the user may not work in): the Grand Total on row 7, 9 with a category.
    p = params();
    p.reportUnit = QStringLiteral("EKM");
    // The Grand Total is on row 7 and the result, the Return Total's row, is 8. With a category
    // both move down by two.
    EXPECT_EQ(run(p), 8);
    EXPECT_EQ(sevenday::rowText(sheet, 7, 6), (std::vector<QString>{"Grand Total", "", "", "", "0", "0"}));
    EXPECT_EQ(sheet.text(9, 5), QString()) << "no Return % on a day without copies";
    p.category = SevenDayCategory::Promoter;
    EXPECT_EQ(run(p), 10);
    EXPECT_EQ(sheet.text(9, 1), QStringLiteral("Grand Total"));
    // The export names carry the unit box's text.
    p.reportUnit = QStringLiteral("K/T M");
    p.from = QDate(2010, 1, 8);
    p.to = QDate(2010, 1, 15);
    // The name is the given title, the unit and both dates. The blanks are compared exactly,
    // including the one at the end of the title and the doubled one before the second date. The
    // slash in the unit's text is kept.
    EXPECT_EQ(report.exportFileName(QStringLiteral("Seven Day Print Order "), p),
              QStringLiteral("Seven Day Print Order  -  K/T M 08-Jan-2010 To  15-Jan-2010"));
    // The summary's name holds the From date only.
    EXPECT_EQ(report.summaryExportName(p), QStringLiteral("Summary -  K/T M 08-Jan-2010"));
}

// ---- the daily return report

class DailyReturns : public UnsoldTest {
protected:
    // Takes user, unit and product from the Vesper parameters and adds the sale scheme, which the
    // return report needs in its scope. An empty promoter gives the list by day, a code gives the
    // promoter view.
    DailyReturnParams returnParams(QDate from, QDate to, const QString& promoter = {}, const QString& name = {})
    {
        DailyReturnParams p;
        p.scope = params().scope;
        p.scope.schemeCode = QStringLiteral("CMB00001");
        p.from = from;
        p.to = to;
        p.promoterCode = promoter;
        p.promoterName = name;
        return p;
    }
    // Fills a sheet of its own and keeps the messages, because the report tells of a refusal
    // through them. The result is the Grand Total's row, or 4 when nothing is listed.
    int runReturns(const DailyReturnParams& p)
    {
        common::QuietProgress progress;
        const int row = returnReport.run(db(), p, returnSheet, progress);
        messages = progress.messages;  // the refusals among them
        return row;
    }
    // Picks date, agent code, name, copies and amount. Column 4 has width 0, and it and column 5
    // are left out of the comparison.
    std::vector<QString> cells(int row)
    {
        return {returnSheet.text(row, 1), returnSheet.text(row, 2), returnSheet.text(row, 3), returnSheet.text(row, 6),
                returnSheet.text(row, 7)};
    }
    void expectRows(int first, const Rows& rows)
    {
        for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(cells(first + int(i)), rows[i]) << "row " << first + i;
        // The row after the last expected one must be empty, so a list that runs on too long fails
        // as well.
        EXPECT_EQ(cells(first + int(rows.size())), std::vector<QString>(5));
    }
    DailyReturnReport returnReport;
    plat::SheetModel returnSheet;
    QStringList messages;
};

// The entry date stands only on the first row of its day, and each day closes with a Total and a
// blank row. April is used because the returns from SetUp() are all in March.
TEST_F(DailyReturns, BlocksPerEntryDate)
{
    // Two returns entered on one day (4 and 2), one on the next (1).
    ret("V001", "T1", {2024, 4, 1}, 4);
    ret("V002", "T2", {2024, 4, 1}, 2);
    ret("V001", "T1", {2024, 4, 2}, 1);
    // Two days with two agents and one agent fill rows 5 to 10, and the Grand Total follows a
    // blank row on row 12.
    EXPECT_EQ(runReturns(returnParams({2024, 4, 1}, {2024, 4, 2})), 12);
    EXPECT_EQ(returnSheet.text(3, 1), QStringLiteral("Daily Return Report From 01-Apr-2024 To 02-Apr-2024"));
    // The amounts come to 1.35 a copy: 4 copies give 5.40 and all 7 give 9.45.
    expectRows(5, {{"01-Apr-2024", "V001", "Agent V001", "4", "5.40"},
                   {"", "V002", "Agent V002", "2", "2.70"},
                   {"Total", "", "", "6", "8.10"},
                   {"", "", "", "", ""},
                   {"02-Apr-2024", "V001", "Agent V001", "1", "1.35"},
                   {"Total", "", "", "1", "1.35"},
                   {"", "", "", "", ""},
                   {"Grand Total", "", "", "7", "9.45"}});
    EXPECT_EQ(returnSheet.colWidth(4), 0);
    // Row 7 is the first day's Total in red, row 12 the Grand Total in maroon.
    EXPECT_EQ(returnSheet.style(7, 1).fontColour, QColor(192, 0, 0).rgba());
    EXPECT_EQ(returnSheet.style(12, 1).fontColour, QColor(128, 0, 0).rgba());

    // One return on one day; the cancelled one counts.
    EXPECT_EQ(runReturns(returnParams({2024, 3, 7}, {2024, 3, 7})), 9);
    // With From and To equal the title says "On" and names the day once.
    EXPECT_EQ(returnSheet.text(3, 1), QStringLiteral("Daily Return Report On 07-Mar-2024"));
    expectRows(5, {{"07-Mar-2024", "V003", "Agent V003", "5", "6.75"},
                   {"", "V005", "Agent V005", "1", "1.35"},
                   {"Total", "", "", "6", "8.10"},
                   {"", "", "", "", ""},
                   {"Grand Total", "", "", "6", "8.10"}});
}

// Covers the view for one promoter and then the three requests that leave the sheet without a
// list.
TEST_F(DailyReturns, PromoterViewAndRefusals)
{
    // Each agent of the promoter once, with its copies of the range, under its earliest
    // entry date; the name from the picker closes the title.
    EXPECT_EQ(runReturns(returnParams({2024, 3, 4}, {2024, 3, 7}, QStringLiteral("VP1"), QStringLiteral("  Anil"))), 11);
    // The name goes into the title as given: its two leading blanks remain after "Of ".
    EXPECT_EQ(returnSheet.text(3, 1), QStringLiteral("Daily Return Report From 04-Mar-2024 To 07-Mar-2024 Of   Anil"));
    expectRows(5, {{"04-Mar-2024", "V001", "Agent V001", "1", "1.35"},
                   {"Total", "", "", "1", "1.35"},
                   {"", "", "", "", ""},
                   {"05-Mar-2024", "V002", "Agent V002", "4", "5.40"},
                   {"Total", "", "", "4", "5.40"},
                   {"", "", "", "", ""},
                   {"Grand Total", "", "", "5", "6.75"}});

    struct Case {
        const char* what;
        DailyReturnParams p;
        QString message;
    };
    // A wrong order of dates has its own message. A range without returns and a promoter without
    // returns share the other one.
    for (const Case& c : std::vector<Case>{
             {"From after To", returnParams({2024, 3, 5}, {2024, 3, 4}), DailyReturnReport::kDatesRefusal},
             {"no returns", returnParams({2024, 2, 1}, {2024, 2, 2}), DailyReturnReport::kNoReturns},
             {"a promoter without returns", returnParams({2024, 3, 4}, {2024, 3, 7}, QStringLiteral("P9")),
              DailyReturnReport::kNoReturns}}) {
        SCOPED_TRACE(c.what);
        // The result is the heading row, and row 5 is empty although the promoter's list stood
        // there before.
        EXPECT_EQ(runReturns(c.p), 4);
        EXPECT_EQ(messages, QStringList{c.message});
        EXPECT_EQ(returnSheet.text(5, 1), QString());
    }
}

// Opens three screens through the main form's menu and looks at their controls. No prompt may
// appear on the way.
TEST_F(DailyReturns, MenusOpenTheScreens)
{
    // The login context is shared by the whole program, so unit, product and user are set before
    // the main form is made.
    mdlSotrava::LoginContext& c = mdlSotrava::ctx();
    c.CurrentUnitCode = QStringLiteral("KTM");
    c.CurrentUnitName = QStringLiteral("Kottayam Unit");
    c.CurrentProductCode = QStringLiteral("VSP");
    c.CurrentUserId = QStringLiteral("7");
    auto* m = new mdlSotrava::frmMain;
    // Removes prompts left from earlier, so the check at the end speaks for this test alone.
    testenv::prompter().clear();
    // Looks for an open child window by the object name of the form inside it, skipping windows
    // without a widget.
    auto open = [&](const QString& name) {
        for (QMdiSubWindow* w : m->mdiArea()->subWindowList())
            if (w->widget() && w->widget()->objectName() == name) return true;
        return false;
    };
    // With the Vesper paper as the current product, this menu item opens the unsold version of the
    // print order.
    m->MenuItem_Click(QStringLiteral("mnuSevenDayPrintOrder"));
    ASSERT_TRUE(open(QStringLiteral("frmrptSevenDayPrintOrderVSP")));
    auto* unsold = m->findChild<circulation::frmrptSevenDayPrintOrderVSP*>();
    ASSERT_TRUE(unsold);
    EXPECT_EQ(unsold->ChkAll->text(), QStringLiteral("All"));
    EXPECT_EQ(unsold->CbCategory->itemText(3), QStringLiteral("Edition"));
    // isVisibleTo() tells whether the button would show once its form is shown, so the test does
    // not depend on the form being on screen.
    EXPECT_FALSE(unsold->CmPrint->isVisibleTo(unsold)) << "no print";
    m->MenuItem_Click(QStringLiteral("mnuVesperReturns"));
    EXPECT_TRUE(open(QStringLiteral("frmRptReturn")));
    // The return report binds no function key, and its buttons name none.
    auto* returns = m->findChild<circulation::frmRptReturn*>();
    ASSERT_TRUE(returns);
    EXPECT_EQ(QStringList({returns->CmShow->text(), returns->CmExport->text(), returns->CmClose->text()}),
              QStringList({"Show", "Export", "Close"}));
    EXPECT_FALSE(returns->CmPrint->isVisibleTo(returns)) << "no print";
    // The key handler answers false, meaning that F5 is not taken.
    EXPECT_FALSE(returns->Form_KeyDown(Qt::Key_F5));
    m->MenuItem_Click(QStringLiteral("frmrpt7DayLNHPO"));
    EXPECT_TRUE(open(QStringLiteral("frmrptSevenDayLNHPrintOrder")));
    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    // The form was made with new and is deleted here, before the posted events are handled.
    delete m;
    // Objects marked with deleteLater() are normally freed by the event loop. None runs here, so
    // their delete events are sent by hand and nothing is carried into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
