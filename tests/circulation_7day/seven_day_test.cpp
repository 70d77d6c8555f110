// The seven-day print order without a window: whole fills of the small unit in both
// sheets (no category, by promoter, by sub-area), the cases of the fill as one table,
// the span limit, and the copies per day against a query per day.
#include <gtest/gtest.h>

#include "circulation/seven_day.h"
#include "common/progress.h"
#include "platform/text.h"
#include "tests/circulation_7day/seven_day_fixture.h"

using circulation::SevenDayCategory;
using circulation::SevenDayParams;
using circulation::SevenDayPrintOrderReport;
using circulation::SevenDaySchemeChoice;
using Rows = std::vector<std::vector<QString>>;

namespace {

// Each test works on a freshly built Kottayam unit. A test changes the parameters, calls run() and
// then reads the members that run() filled: the main sheet, the report's own summary sheet, the
// messages and the requested top rows. Tests that call run() more than once see the result of the
// last call.
class SevenDayPrintOrder : public testenv::DbTest {
protected:
    // The base set-up comes first, because buildUnit() writes its rows through db().
    void SetUp() override
    {
        DbTest::SetUp();
        sevenday::buildUnit(db());
    }
    // Gives back the report's own return value. For a completed fill that is the row below the
    // Grand Total (12 when the total stands on row 11); for a fill that stops after the headings
    // it is 4, the heading row.
    int run(const SevenDayParams& p)
    {
        // The progress object lives for this call alone, so its messages and top rows are copied
        // into the members before it goes. The copies replace those of the previous run, so a
        // refusal from an earlier call cannot satisfy a later check.
        common::QuietProgress progress;
        const int last = report.run(db(), p, sheet, progress);
        messages = progress.messages;
        topRows = progress.topRows;
        return last;
    }
    // Takes the category and its text separately because the report has a field for each: the enum
    // picks the grouping, and the text matches the start of the summary title, as "Promoter" does
    // in "Promoterwise Monthly Sales Confirmation Summary".
    static SevenDayParams byCategory(SevenDayCategory c, const QString& text)
    {
        SevenDayParams p = sevenday::params();
        p.category = c;
        p.categoryText = text;
        return p;
    }

    // Kept as a member rather than a local of run(), since the tests read report.summary after the
    // fill has returned.
    SevenDayPrintOrderReport report;
    // One model serves all runs of a test, so a second fill must also clear what the first one
    // left. The cases below depend on this when they expect blank cells where agents stood before.
    plat::SheetModel sheet;
    QStringList messages;
    std::vector<common::QuietProgress::TopRow> topRows;
};

// A001 shows how a figure is made: sale 10 and scheme 2 give 12 on the 4th and 5th, and sale 12
// from the 6th gives 14, so Diff is 14 - 12 = 2. A004's 3 free copies and A003's hidden 50 are not
// counted. A005 has no amendment by the 7th and A006 is hidden, so neither gets a row.
TEST_F(SevenDayPrintOrder, WithoutCategoryOneRowPerAgentInCodeOrder)
{
    // Four agents fill rows 5 to 8, two blank rows follow, the Grand Total stands on row 11, and
    // the result is the row after it.
    EXPECT_EQ(run(sevenday::params()), 12);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(sheet.text(1, 1), QStringLiteral("VS - Daily"));
    EXPECT_EQ(sheet.text(2, 1), QStringLiteral("Kottayam Unit"));
    // The title writes dates with the month's name, while the day headings in row 4 use figures
    // with a two-digit year.
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Monthly Sales Confirmation List From 04-Mar-2024 To 07-Mar-2024"));
    EXPECT_EQ(sevenday::rowText(sheet, 4, 8), (std::vector<QString>{"Sl.No", "Code", "Agent Name & Location", "04-03-24",
                                                                     "05-03-24", "06-03-24", "07-03-24", "Diff"}));
    // Columns 1 to 8 (the last shown one), then the row kind.
    sevenday::expectRows(sheet, 5,
                         {{"1", "A001", "Raman, Town", "12", "12", "14", "14", "2", "det"},
                          {"2", "A002", "Sita, Town", "", "20", "20", "20", "20", "det"},
                          {"3", "A003", "Gopi, Town", "5", "5", "5", "5", "0", "det"},
                          {"4", "A004", "Devi, Town", "7", "7", "7", "7", "0", "det"},
                          {"", "", "", "", "", "", "", "", "x"},
                          {"", "", "", "", "", "", "", "", "x"},
                          {"Grand Total", "", "", "24", "44", "46", "46", "22", "gtot"}});
    // Three fixed columns, four days and Diff make 8; the row kinds compared above do not widen
    // the sheet.
    EXPECT_EQ(sheet.lastCol(), 8);
    // The sheet ends five rows below the returned row: 12 + 5 = 17 here, 18 + 5 = 23 in the
    // promoter test.
    EXPECT_EQ(sheet.lastRow(), 17);
    EXPECT_EQ(report.summary.text(1, 1), QStringLiteral("Monthly Sales Confirmation Summary"));
    EXPECT_EQ(sevenday::rowText(report.summary, 2, 7),
              (std::vector<QString>{"Sl.No", "Category", "04-03-24", "05-03-24", "06-03-24", "07-03-24", "Diff"}));
    // With no category there are no group rows, so the Grand Total comes straight after the
    // headings and repeats the figures of the main sheet.
    sevenday::expectRows(report.summary, 3, {{"Grand Total", "", "24", "44", "46", "46", "22"}});
    // The summary's extent is not its last filled row: it is 30 although the Grand Total stands on
    // row 3.
    EXPECT_EQ(report.summary.lastRow(), 30);
    // Row 11 is the Grand Total, in bold maroon; the next check but one takes A001's first day as
    // a sample of the right-aligned figures.
    EXPECT_EQ(sheet.style(11, 1).fontColour, QColor(128, 0, 0).rgba());
    EXPECT_TRUE(sheet.style(11, 1).bold);
    EXPECT_EQ(sheet.style(5, 4).halign, plat::HAlign::Right);
}

// Serial numbers run on through the groups, so A003 takes number 1 and Anil's agents follow with 2
// and 3. Anil's SubTotal on the 4th is 12 + 7 = 19. Only one blank row stands before the Grand
// Total, against two in the list without a category.
TEST_F(SevenDayPrintOrder, ByPromoterWithTheAgentsWithoutPromoterFirst)
{
    // Thirteen rows from row 5 put the Grand Total on row 17, and the result is again one more.
    EXPECT_EQ(run(byCategory(SevenDayCategory::Promoter, QStringLiteral("Promoter"))), 18);
    // A003 has no promoter: no heading, but the first promoter starts with its SubTotal.
    // A group without copies on the 4th gets nothing on that day.
    sevenday::expectRows(sheet, 5,
                         {{"1", "A003", "Gopi, Town", "5", "5", "5", "5", "0", "det"},
                          {"SubTotal", "", "", "5", "5", "5", "5", "0", "subtot"},
                          {"", "", "", "", "", "", "", "", "x"},
                          {"Anil", "", "", "", "", "", "", "", "edname"},
                          {"2", "A001", "Raman, Town", "12", "12", "14", "14", "2", "det"},
                          {"3", "A004", "Devi, Town", "7", "7", "7", "7", "0", "det"},
                          {"SubTotal", "", "", "19", "19", "21", "21", "2", "subtot"},
                          {"", "", "", "", "", "", "", "", "x"},
                          {"Babu", "", "", "", "", "", "", "", "edname"},
                          {"4", "A002", "Sita, Town", "", "20", "20", "20", "20", "det"},
                          {"SubTotal", "", "", "", "20", "20", "20", "20", "subtot"},
                          {"", "", "", "", "", "", "", "", "x"},
                          {"Grand Total", "", "", "24", "44", "46", "46", "22", "gtot"}});
    // The agent without a promoter gets no summary row, yet it is in the Grand Total: on the 4th
    // Anil has 19 and Babu nothing, and A003's 5 copies bring the total to 24.
    EXPECT_EQ(report.summary.text(1, 1), QStringLiteral("Promoterwise Monthly Sales Confirmation Summary"));
    // Each promoter's summary row carries its own SubTotals.
    sevenday::expectRows(report.summary, 3,
                         {{"1", "Anil", "19", "19", "21", "21", "2"},
                          {"2", "Babu", "", "20", "20", "20", "20"},
                          {"Grand Total", "", "24", "44", "46", "46", "22"}});
    EXPECT_EQ(sheet.lastRow(), 23);
    // The Grand Total at row 17: the report's first visible row is 6.
    ASSERT_FALSE(topRows.empty());
    // A top-row request names its sheet by pointer, so this shows that the last request was for
    // the main sheet and not for the summary.
    EXPECT_EQ(topRows.back().sheet, &sheet);
    EXPECT_EQ(topRows.back().row, 6);
}

// AR1 and AR2 are different codes with the same name "North". Grouping goes by the name, so A001
// and A002 share one heading and one SubTotal: 12 on the 4th, 12 + 20 = 32 on the 5th and 14 + 20
// = 34 from the 6th.
TEST_F(SevenDayPrintOrder, BySubareaSameNamedAreasMakeOneGroup)
{
    EXPECT_EQ(run(byCategory(SevenDayCategory::Subarea, QStringLiteral("Subarea"))), 18);
    // Numbers follow the printed order within the groups: A002 is third here because North comes
    // before South, though by promoter it was fourth. A003 has no area and leads without a
    // heading, as it did without a promoter.
    sevenday::expectRows(sheet, 5,
                         {{"1", "A003", "Gopi, Town", "5", "5", "5", "5", "0", "det"},
                          {"SubTotal", "", "", "5", "5", "5", "5", "0", "subtot"},
                          {"", "", "", "", "", "", "", "", "x"},
                          {"North", "", "", "", "", "", "", "", "edname"},
                          {"2", "A001", "Raman, Town", "12", "12", "14", "14", "2", "det"},
                          {"3", "A002", "Sita, Town", "", "20", "20", "20", "20", "det"},
                          {"SubTotal", "", "", "12", "32", "34", "34", "22", "subtot"},
                          {"", "", "", "", "", "", "", "", "x"},
                          {"South", "", "", "", "", "", "", "", "edname"},
                          {"4", "A004", "Devi, Town", "7", "7", "7", "7", "0", "det"},
                          {"SubTotal", "", "", "7", "7", "7", "7", "0", "subtot"},
                          {"", "", "", "", "", "", "", "", "x"},
                          {"Grand Total", "", "", "24", "44", "46", "46", "22", "gtot"}});
    EXPECT_EQ(report.summary.text(1, 1), QStringLiteral("Subareawise Monthly Sales Confirmation Summary"));
    // North's 12 and South's 7 make 19 on the 4th; the missing 5 up to 24 are again those of A003,
    // which has no summary row.
    sevenday::expectRows(report.summary, 3,
                         {{"1", "North", "12", "32", "34", "34", "22"},
                          {"2", "South", "7", "7", "7", "7", "0"},
                          {"Grand Total", "", "24", "44", "46", "46", "22"}});
}

// Each case changes one aspect of the plain parameters and compares the fill from row 5 on. Rows
// after the listed ones are not compared, so a case may stop once its point is made, as the All
// and LNH cases do after the agents.
TEST_F(SevenDayPrintOrder, CasesOfTheFill)
{
    struct Case {
        const char* what;
        // Receives freshly made parameters, so a case states just its difference from the plain
        // week.
        std::function<void(SevenDayParams&)> change;
        Rows rows;  // from row 5, as many columns as the first row has
    };
    using enum SevenDaySchemeChoice;
    // In the first case the hidden rows count: A003's 50 replaces its 5 from the 6th, giving Diff
    // 45, and A006 adds 8, so the total on the 6th is 14 + 20 + 50 + 7 + 8 = 99. In the Sale case
    // A001 loses its 2 scheme copies and shows 10 and 12. Agents with no copies under the chosen
    // scheme get no row, which leaves A001 alone for Scheme and A004 alone for Free.
    const std::vector<Case> cases = {
        {"a user of another type sees hidden agents and amendments", [](SevenDayParams& p) { p.scope.userType = true; },
         {{"1", "A001", "Raman, Town", "12", "12", "14", "14", "2"},
          {"2", "A002", "Sita, Town", "", "20", "20", "20", "20"},
          {"3", "A003", "Gopi, Town", "5", "5", "50", "50", "45"},
          {"4", "A004", "Devi, Town", "7", "7", "7", "7", "0"},
          {"5", "A006", "Hidden, Town", "8", "8", "8", "8", "0"},
          {"", "", "", "", "", "", "", ""},
          {"", "", "", "", "", "", "", ""},
          {"Grand Total", "", "", "32", "52", "99", "99", "67"}}},
        {"Sale: the daily's sale scheme only", [](SevenDayParams& p) { p.scheme = Sale; },
         {{"1", "A001", "Raman, Town", "10", "10", "12", "12", "2"},
          {"2", "A002", "Sita, Town", "", "20", "20", "20", "20"},
          {"3", "A003", "Gopi, Town", "5", "5", "5", "5", "0"},
          {"4", "A004", "Devi, Town", "7", "7", "7", "7", "0"},
          {"", "", "", "", "", "", "", ""},
          {"", "", "", "", "", "", "", ""},
          {"Grand Total", "", "", "22", "42", "44", "44", "22"}}},
        {"Scheme", [](SevenDayParams& p) { p.scheme = Scheme; },
         {{"1", "A001", "Raman, Town", "2", "2", "2", "2", "0"},
          {"", "", "", "", "", "", "", ""},
          {"", "", "", "", "", "", "", ""},
          {"Grand Total", "", "", "2", "2", "2", "2", "0"}}},
        {"Free", [](SevenDayParams& p) { p.scheme = Free; },
         {{"1", "A004", "Devi, Town", "3", "3", "3", "3", "0"},
          {"", "", "", "", "", "", "", ""},
          {"", "", "", "", "", "", "", ""},
          {"Grand Total", "", "", "3", "3", "3", "3", "0"}}},
        {"All leaves the free copies out, as none does", [](SevenDayParams& p) { p.scheme = All; },
         {{"1", "A001", "Raman, Town", "12", "12", "14", "14", "2"},
          {"2", "A002", "Sita, Town", "", "20", "20", "20", "20"},
          {"3", "A003", "Gopi, Town", "5", "5", "5", "5", "0"},
          {"4", "A004", "Devi, Town", "7", "7", "7", "7", "0"}}},
        {"picked days: their columns only; the title keeps From and To",
         [](SevenDayParams& p) {
             p.pickDays = true;
             // Two picked days make two columns, with Diff right after them. Diff compares the
             // picked days, so A002 shows 0 here instead of 20: its copies had already started on
             // the 5th.
             p.picked = {QDate(2024, 3, 5), QDate(2024, 3, 7)};
         },
         {{"1", "A001", "Raman, Town", "12", "14", "2"},
          {"2", "A002", "Sita, Town", "20", "20", "0"},
          {"3", "A003", "Gopi, Town", "5", "5", "0"},
          {"4", "A004", "Devi, Town", "7", "7", "0"},
          {"", "", "", "", "", ""},
          {"", "", "", "", "", ""},
          {"Grand Total", "", "", "44", "46", "2"}}},
        {"character L: the agents whose character holds the letter, and the letter",
         [](SevenDayParams& p) {
             // A001 has "L" and A004 has "LH", so both pass, and the column after Diff shows the
             // letter asked for, not A004's full "LH". The rows are therefore nine cells wide.
             p.character = 1;
             p.characterText = QStringLiteral("L");
         },
         {{"1", "A001", "Raman, Town", "12", "12", "14", "14", "2", "L"},
          {"2", "A004", "Devi, Town", "7", "7", "7", "7", "0", "L"},
          {"", "", "", "", "", "", "", "", ""},
          {"", "", "", "", "", "", "", "", ""},
          {"Grand Total", "", "", "19", "19", "21", "21", "2", ""}}},
        {"character LNH: every agent with its letters",
         [](SevenDayParams& p) {
             // With this choice no agent is dropped, and the extra column shows each agent's own
             // character, "LH" included.
             p.character = 0;
             p.characterText = QStringLiteral("LNH");
         },
         {{"1", "A001", "Raman, Town", "12", "12", "14", "14", "2", "L"},
          {"2", "A002", "Sita, Town", "", "20", "20", "20", "20", "N"},
          {"3", "A003", "Gopi, Town", "5", "5", "5", "5", "0", "H"},
          {"4", "A004", "Devi, Town", "7", "7", "7", "7", "0", "LH"}}},
        {"one promoter's code",
         [](SevenDayParams& p) {
             p.category = SevenDayCategory::Promoter;
             p.categoryText = QStringLiteral("Promoter");
             // The blanks around the code must not matter: " P1 " still finds promoter P1. As A003
             // is filtered out, the list opens with Anil's heading and no SubTotal stands above
             // it.
             p.categoryCode = QStringLiteral(" P1 ");
         },
         {{"Anil", "", "", "", "", "", "", ""},
          {"1", "A001", "Raman, Town", "12", "12", "14", "14", "2"},
          {"2", "A004", "Devi, Town", "7", "7", "7", "7", "0"},
          {"SubTotal", "", "", "19", "19", "21", "21", "2"},
          {"", "", "", "", "", "", "", ""},
          {"Grand Total", "", "", "19", "19", "21", "21", "2"}}},
        {"a code without a category is not applied",
         [](SevenDayParams& p) { p.categoryCode = QStringLiteral("P1"); },
         {{"1", "A001", "Raman, Town", "12", "12", "14", "14", "2"},
          {"2", "A002", "Sita, Town", "", "20", "20", "20", "20"}}},
        {"a unit the user may not work in: no agents, the Grand Total on row 7",
         [](SevenDayParams& p) { p.reportUnit = QStringLiteral("EKM"); },
         {{"", "", "", "", "", "", "", ""},
          {"", "", "", "", "", "", "", ""},
          {"Grand Total", "", "", "0", "0", "0", "0", "0"}}},
        {"one day: every Diff 0",
         [](SevenDayParams& p) { p.from = p.to = QDate(2024, 3, 6); },
         {{"1", "A001", "Raman, Town", "14", "0"},
          {"2", "A002", "Sita, Town", "20", "0"},
          {"3", "A003", "Gopi, Town", "5", "0"},
          {"4", "A004", "Devi, Town", "7", "0"},
          {"", "", "", "", ""},
          {"", "", "", "", ""},
          {"Grand Total", "", "", "46", "0"}}},
    };
    // The cases share one report and one sheet, so their order tests clearing too: Scheme expects
    // blank rows 6 and 7 where the Sale case has just put agents.
    for (const Case& c : cases) {
        // Names the case in a failure message, which would otherwise show just a row number.
        SCOPED_TRACE(c.what);
        SevenDayParams p = sevenday::params();
        c.change(p);
        run(p);
        // The first row sets the width for the whole case, so a case needs at least one row, and
        // its rows must all be equally wide.
        const int columns = int(c.rows.front().size());
        for (size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(sevenday::rowText(sheet, 5 + int(i), columns), c.rows[i]) << "row " << 5 + i;
    }
}

// A holiday column keeps its heading but loses its figures, and Diff takes the day as 0. With both
// the first and the last day as holidays, A001 gets 0 - 0 = 0 although its copies rise from 12 to
// 14 in between.
TEST_F(SevenDayPrintOrder, HolidaysOfTheLoginUnitKeepTheirHeadingAndCountZeroInDiff)
{
    circrows::Rows rows(db());
    // The holidays sit on the two ends of the week because Diff is worked out from the first and
    // the last day.
    rows.holiday(QStringLiteral("KTM"), QStringLiteral("DLY"), sevenday::kFrom);
    rows.holiday(QStringLiteral("KTM"), QStringLiteral("DLY"), sevenday::kTo);
    // The extra argument makes this a different kind of holiday: the 5th keeps its copies, as the
    // 12 for A001 below shows.
    rows.holiday(QStringLiteral("KTM"), QStringLiteral("DLY"), QDate(2024, 3, 5), 1);  // receipts only: published
    run(byCategory(SevenDayCategory::Promoter, QStringLiteral("Promoter")));
    EXPECT_EQ(sheet.text(4, 4), QStringLiteral("04-03-24"));
    // Row 9 is A001: A003 with its SubTotal and a blank row take 5 to 7, and Anil's heading is on
    // row 8.
    EXPECT_EQ(sevenday::rowText(sheet, 9, 8), (std::vector<QString>{"2", "A001", "Raman, Town", "", "12", "14", "", "0"}));
    EXPECT_EQ(sevenday::rowText(sheet, 15, 8), (std::vector<QString>{"SubTotal", "", "", "", "20", "20", "", "0"}));
    EXPECT_EQ(sevenday::rowText(sheet, 17, 8), (std::vector<QString>{"Grand Total", "", "", "", "44", "46", "", "0"}));
    // The summary follows the same rule. On the 5th its Grand Total is 19 + 20 and A003's 5, that
    // is 44.
    sevenday::expectRows(report.summary, 3,
                         {{"1", "Anil", "", "19", "21", "", "0"},
                          {"2", "Babu", "", "20", "20", "", "0"},
                          {"Grand Total", "", "", "44", "46", "", "0"}});

    // The holidays are those of the login unit, whatever unit the report reads.
    rows.unitAccess(QStringLiteral("7"), QStringLiteral("EKM"));
    SevenDayParams p = sevenday::params();
    // Only the login unit changes; reportUnit stays Kottayam, so the same agents are read. The
    // holidays were entered for Kottayam and no longer apply, so the figures of the 4th and 7th
    // are back.
    p.scope.unitCode = QStringLiteral("EKM");
    run(p);
    EXPECT_EQ(sevenday::rowText(sheet, 11, 8),
              (std::vector<QString>{"Grand Total", "", "", "24", "44", "46", "46", "22"}));
}

// Covers the two fills that end at the headings: a span over the limit, which gives a message, and
// an empty list of picked days, which gives none.
TEST_F(SevenDayPrintOrder, SpanLimitAndAnEmptyPickedList)
{
    SevenDayParams p = sevenday::params();
    p.from = QDate(2024, 1, 1);
    // Both ends count, so 256 days later means 257 day columns: 4 to 260, with Diff in 261. This
    // is the longest span accepted.
    p.to = p.from.addDays(256);
    // Five agents take rows 5 to 9, so the Grand Total is on row 12 and the result is 13.
    EXPECT_EQ(run(p), 13) << "A005 too, whose copies start on the 9th of March";
    EXPECT_EQ(sheet.text(4, 260), QStringLiteral("13-09-24"));
    EXPECT_EQ(sheet.text(4, 261), QStringLiteral("Diff"));
    EXPECT_TRUE(messages.isEmpty());

    // One day more, 258 columns, is refused.
    p.to = p.from.addDays(257);
    EXPECT_EQ(run(p), 4);
    // The whole text is compared, including the two blanks at its end.
    EXPECT_EQ(messages, QStringList{QStringLiteral("Report Limit Exceeded...,Please reduce the date difference.  ")});
    EXPECT_EQ(sheet.text(4, 3), QStringLiteral("Agent Name & Location"));
    EXPECT_EQ(sheet.text(4, 4), QString()) << "no day columns";
    // Row 5 held A001 after the previous run, so the refused fill must have removed the old list.
    EXPECT_EQ(sheet.text(5, 1), QString());
    // The summary also stops after its fixed headings: its first day would stand in column 3.
    EXPECT_EQ(report.summary.text(2, 3), QString());
    // In Pick Date mode From and To decide too.
    p.pickDays = true;
    // A single picked day would fit easily, but p still spans 258 days from From to To, so the
    // fill is refused again.
    p.picked = {sevenday::kFrom};
    EXPECT_EQ(run(p), 4);

    // Starts again from the plain week, so what follows comes from the empty list and not from the
    // span.
    p = sevenday::params();
    p.pickDays = true;
    EXPECT_EQ(run(p), 4);
    EXPECT_TRUE(messages.isEmpty());
    // The title is written even though no day is shown.
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Monthly Sales Confirmation List From 04-Mar-2024 To 07-Mar-2024"));
    EXPECT_EQ(sheet.text(5, 1), QString());
}

// Checks the report against a plain query for each day. The query takes, for each agent and
// scheme, the highest amendment code dated up to that day, leaves out the free scheme CMB00005,
// and adds the totals per agent.
TEST_F(SevenDayPrintOrder, CopiesPerDayAsAQueryPerDayGivesThem)
{
    // Amendments entered out of date order: the highest code dated up to the day counts.
    circrows::Rows rows(db());
    // With these two, A002 has 20 from the 5th (AM0007), 30 from the 4th (AM0020) and 40 from the
    // 6th (AM0015). AM0020 is the highest code on all four days, so 30 stands throughout and the
    // 40 never shows.
    rows.amend({.code = "AM0020", .agentCode = "A002", .serial = "S2", .date = {2024, 3, 4}, .total = 30});
    rows.amend({.code = "AM0015", .agentCode = "A002", .serial = "S2", .date = {2024, 3, 6}, .total = 40});
    SevenDayParams p = sevenday::params();
    // The query does not look at the use flag, so the report must run for a user who sees flagged
    // rows; otherwise A003's 50 and A006 would differ.
    p.scope.userType = true;
    run(p);
    // Day 0 to 3 belong to columns 4 to 7.
    for (int day = 0; day < 4; ++day) {
        const QDate d = sevenday::kFrom.addDays(day);
        const plat::Rows expected = db().query(
            QStringLiteral("SELECT a.amendment_agent_code, SUM(a.amendment_total) FROM amendment a "
                           "JOIN (SELECT amendment_agent_code, amendment_scheme_code, MAX(amendment_code) AS c "
                           "FROM amendment WHERE unit_code = 'KTM' AND amendment_date <= ? "
                           "AND amendment_scheme_code <> 'CMB00005' GROUP BY amendment_agent_code, amendment_scheme_code) l "
                           "ON l.c = a.amendment_code AND l.amendment_agent_code = a.amendment_agent_code "
                           "WHERE a.unit_code = 'KTM' AND a.amendment_agent_code <> 'A005' "
                           "GROUP BY a.amendment_agent_code ORDER BY a.amendment_agent_code"),
            {plat::dbDate(d)});
        // The row moves only forward within a day, which works because the sheet and the query are
        // both in agent code order. The bound of 20 ends the search if an agent is not on the
        // sheet, and the comparison then meets a cell without its figure.
        int row = 5;
        for (const plat::Row& r : expected) {
            while (sheet.text(row, 2) != r.text(0) && row < 20) ++row;
            EXPECT_EQ(sheet.text(row, 4 + day), r.text(1)) << r.text(0).toStdString() << " on " << day;
        }
    }
    // A002 is the second agent, on row 6. It had no copies on the 4th in the plain unit.
    EXPECT_EQ(sheet.text(6, 4), QStringLiteral("30"));
    EXPECT_EQ(sheet.text(6, 5), QStringLiteral("30")) << "AM0020 is the later-entered, though dated earlier";
}

// Tests the choice of schemes by itself, without a database. The filter has two lists, schemes to
// take and schemes to leave out, and in these cases at most one of them is filled.
TEST(SevenDaySchemes, ByProductAndChoice)
{
    using enum SevenDaySchemeChoice;
    struct Case {
        const char* product;
        SevenDaySchemeChoice choice;
        QStringList only, except;
    };
    // For the daily, All leaves out one scheme more than None does, which the fills above cannot
    // show because the unit has no copies under CMB00016. For the last two products both lists
    // stay empty.
    const std::vector<Case> cases = {
        {"VSP", All, {}, {"CMB00002"}},       {"VSP", Sale, {"CMB00001"}, {}}, {"VSP", Scheme, {"CMB00003"}, {}},
        {"VSP", Free, {"CMB00002"}, {}},      {"VSP", None, {}, {"CMB00002"}}, {"DLY", All, {}, {"CMB00005", "CMB00016"}},
        {"DLY", Sale, {"CMB00004"}, {}},      {"DLY", Scheme, {"CMB00006"}, {}}, {"DLY", Free, {"CMB00005"}, {}},
        {"DLY", None, {}, {"CMB00005"}},      {"VDLY", Sale, {}, {}},          {"WKLY", None, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.product) + " " + std::to_string(int(c.choice)));
        const circulation::SchemeFilter f = circulation::SevenDaySchemes(QString::fromLatin1(c.product), c.choice);
        EXPECT_EQ(f.only, c.only);
        EXPECT_EQ(f.except, c.except);
    }
}

} // namespace
