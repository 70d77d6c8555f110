// The collection target chart without a window: the layout by end date, the agent-code
// rule, the collection on a small fixture against hand-worked figures, and the sheet
// fill's edge cases from hand-filled tables.
#include <gtest/gtest.h>

#include "mis/monitors/monitor_rules.h"
#include "mis/monitors/target_chart.h"
#include "tests/mis_target_chart/chart_fixture.h"
#include "tests/support/test_env.h"

using mis::TargetChartParams;
using mis::TargetTable;
using T = mis::TargetTable;

namespace {

// Leaves the remaining parameters at their defaults; a test that needs a code, a type or a filter
// sets it on the returned copy. Both ticks are arguments because they choose the agents as well as
// the title.
TargetChartParams paramsFor(const QDate& end, bool active = true, bool inactive = false)
{
    TargetChartParams p;
    p.endDate = end;
    p.unit = QStringLiteral("KTM");
    p.active = active;
    p.inactive = inactive;
    return p;
}

// For an end date in March 2008 the sheet names five months, Nov-2007 to Mar-2008, yet the data
// range starts on 1-Oct: the first short month is worked from the closing balance of the month
// before it.
TEST(TargetChartLayout, MonthsRangesHeadingsAndKeysFollowTheEndDate)
{
    struct Case {
        QDate end;
        QString chartFrom, chartTo, prevFrom, prevTo;
        int prevDays;
        QString e4, e3, e2, e1, e;
    };
    // The dates sit where month arithmetic goes wrong: 31-Jan steps back over a year end and into
    // shorter months, and 1-Mar and 31-Mar must give the same months as 15-Mar, with chartTo alone
    // following the day. The previous month has 29 days in the leap year.
    const Case cases[] = {
        {{2008, 3, 15}, "2007-10-01", "2008-03-15", "2008-02-01", "2008-02-29", 29, "Nov-2007", "Dec-2007", "Jan-2008", "Feb-2008", "Mar-2008"},
        {{2008, 1, 31}, "2007-08-01", "2008-01-31", "2007-12-01", "2007-12-31", 31, "Sep-2007", "Oct-2007", "Nov-2007", "Dec-2007", "Jan-2008"},
        {{2008, 3, 1}, "2007-10-01", "2008-03-01", "2008-02-01", "2008-02-29", 29, "Nov-2007", "Dec-2007", "Jan-2008", "Feb-2008", "Mar-2008"},
        {{2008, 3, 31}, "2007-10-01", "2008-03-31", "2008-02-01", "2008-02-29", 29, "Nov-2007", "Dec-2007", "Jan-2008", "Feb-2008", "Mar-2008"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end.toString().toStdString());
        const mis::TargetMonths m = mis::TargetMonths::of(c.end);
        EXPECT_EQ(plat::dbDate(m.chartFrom), c.chartFrom);
        EXPECT_EQ(plat::dbDate(m.chartTo), c.chartTo);
        EXPECT_EQ(plat::dbDate(m.prevFrom), c.prevFrom);
        EXPECT_EQ(plat::dbDate(m.prevTo), c.prevTo);
        EXPECT_EQ(m.prevDays, c.prevDays);

        plat::SheetModel s;
        TargetTable table;
        table.rows.append(QStringList(T::Count));  // a table left from before is emptied
        s.setText(9, 5, QStringLiteral("old"));
        mis::SetupTargetColumns(s, table, paramsFor(c.end));
        EXPECT_TRUE(table.rows.isEmpty());
        EXPECT_TRUE(s.isEmpty(9, 5));
        // Row 4 is the first row below the three frozen ones, and it is where the fill starts
        // writing; an empty chart therefore ends at row 4, not at 3.
        EXPECT_EQ(s.lastRow(), 4);
        EXPECT_EQ(s.lastCol(), 37);
        EXPECT_EQ(s.frozenRows(), 3);
        // Sheet columns and table columns are numbered differently: the sheet has 37, with narrow
        // gaps and a hidden kind column among them, the table 30. The month headings are picked by
        // sheet column here, the keys below by the table's own numbers.
        const QStringList row2{s.text(2, 11), s.text(2, 12), s.text(2, 13), s.text(2, 16), s.text(2, 17),
                               s.text(2, 18), s.text(2, 25), s.text(2, 33), s.text(2, 34), s.text(2, 37)};
        EXPECT_EQ(row2, (QStringList{c.e4, c.e3, c.e2, c.e1, c.e1, c.e, c.e, c.e1, c.e1, c.e1}));
        ASSERT_EQ(table.keys.size(), 30);
        // The column constants count from 1 and the lists from 0, hence the "- 1" wherever a
        // constant indexes keys or a row.
        EXPECT_EQ(table.keys.at(T::Short1 - 1), c.e4 + ".Srt");
        EXPECT_EQ(table.keys.at(T::PrevBill - 1), c.e1 + ".Bill");
        EXPECT_EQ(table.keys.at(T::Collectable - 1), c.e + ".Clb");
        EXPECT_EQ(table.keys.at(T::Character - 1), "Char");
    }
}

TEST(TargetChartLayout, HeadingsWidthsAndTitles)
{
    plat::SheetModel s;
    TargetTable table;
    mis::SetupTargetColumns(s, table, paramsFor({2008, 3, 15}));
    QStringList row3, widths;
    for (int c = 1; c <= 37; ++c) {
        row3 << s.text(3, c);
        widths << QString::number(s.colWidth(c));
    }
    EXPECT_EQ(s.text(2, 1), "Sl.No");
    EXPECT_EQ(s.text(2, 35), "Char.");
    EXPECT_EQ(s.text(2, 26), " %");
    EXPECT_EQ(row3.mid(9, 12), (QStringList{"Arrear", "Short", "Short", "Short", "Short", "", "Closing Bal.", "Short",
                                            "Collectable", "Target", "Dis.Cheque", ""}));
    // Columns 3 to 6 and 36 have width 0: they carry data the user does not see, such as the row
    // kind in 36, which the sheet tests below read. The 250-wide columns are the gaps between the
    // blocks.
    EXPECT_EQ(widths.join(','), "1000,1500,0,0,0,0,3000,3000,250,2000,2000,2000,2000,2000,250,2000,2000,2000,2000,"
                                "2000,250,2000,2000,2000,2000,1000,250,2000,2000,2000,250,2000,2000,2000,1500,0,2000");
    EXPECT_EQ(s.style(2, 20).fontSize, 8);

    // The title's suffix by the two ticks.
    struct Case {
        bool active, inactive;
        QString title;
    };
    const Case titles[] = {
        {true, false, "Collection Target Report as on 15-Mar-2008 (Active Agents)"},
        {false, true, "Collection Target Report as on 15-Mar-2008 (Inactive Agents)"},
        {true, true, "Collection Target Report as on 15-Mar-2008"},
        {false, false, "Collection Target Report as on 15-Mar-2008"},
    };
    // One tick alone names its kind of agent; both or none leave the title without a suffix. The
    // same sheet is laid out again each time, so a longer title must not leave its tail behind.
    for (const Case& c : titles) {
        mis::SetupTargetColumns(s, table, paramsFor({2008, 3, 15}, c.active, c.inactive));
        EXPECT_EQ(s.text(1, 1), c.title);
    }

    // "3 Months Short" unticked hides 10 to 15; a new layout shows them again.
    mis::ShowShortColumns(s, false);
    for (int c = 10; c <= 15; ++c) EXPECT_EQ(s.colWidth(c), 0) << c;
    TargetChartParams p = paramsFor({2008, 3, 15});
    // The layout does not act on short3: even with it false the columns come back at full width.
    // Hiding them is a separate ShowShortColumns call, which has to come after the layout or it is
    // undone.
    p.short3 = false;
    mis::SetupTargetColumns(s, table, p);
    EXPECT_EQ(s.colWidth(10), 2000);
    EXPECT_EQ(s.colWidth(15), 250);
}

// The same code can be regular in one unit and not in another: KC12 passes in KTM and fails in
// MRV, SC001 passes in RUQ and fails in KTM. The number counts too, as SC001 against SC016 in RUQ
// shows. Matching is by case, so "sc001" passes in KTM where "SC001" does not, and an empty code
// is regular.
TEST(TargetChartLayout, RegularAgentCodesUnderTheChartRule)
{
    struct Case {
        const char* code;
        const char* unit;
        bool regular;
    };
    const Case cases[] = {
        {"", "KTM", true},       {"S", "KTM", false},      {"A001", "KTM", true},   {"A001", "MRV", false},
        {"KC12", "KTM", true},   {"KC12", "MRV", false},   {"AT174", "MRV", true},  {"AT300", "MRV", false},
        {"SC001", "RUQ", true},  {"SC001", "KTM", false},  {"SC016", "RUQ", false}, {"SM003", "RUQ", true},
        {"TKPA", "KTM", false},  {"MAK1", "KTM", false},   {"sc001", "KTM", true},  {"N10", "KTM", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mis::IsRegularAgentCode(c.code, c.unit, mis::AgentCodeRule::Chart), c.regular) << c.code << " " << c.unit;
    // AT300 in MRV is where the two rules part: the monitor rule accepts it, the chart rule above
    // refuses it. KC12 in MRV fails under both.
    EXPECT_TRUE(mis::IsRegularAgentCode("AT300", "MRV", mis::AgentCodeRule::Monitor));
    EXPECT_FALSE(mis::IsRegularAgentCode("KC12", "MRV", mis::AgentCodeRule::Monitor));
}

// ---- the collection

class TargetCollection : public testenv::DbTest {
protected:
    void SetUp() override
    {
        // The base class goes first because build() writes through db().
        DbTest::SetUp();
        charttest::build(db());
    }
    // Runs layout and collection in the order they need: SetupTargetColumns empties the table, so
    // calling it after CollectTargetData would throw the rows away. The sheet is a throwaway,
    // since the collection fills the table alone.
    TargetTable collect(const TargetChartParams& p)
    {
        plat::SheetModel s;
        TargetTable t;
        mis::SetupTargetColumns(s, t, p);
        mis::CollectTargetData(db(), p, t);
        return t;
    }
};

TEST_F(TargetCollection, FiguresOfEachAgentAgainstHandWorkedValues)
{
    // Figures of the first row beyond those worked below: cash 500 is 300 in cash plus the 200
    // demand draft; 200 of open cheques is 150 on the end date plus 50 after it; 670 is
    // collectable 1700 less net 1030, and 970 is target 2000 less 1030. The 50 copies are 1350
    // over 27 issue days, February's 29 less the 10th and 17th; the holiday on the 24th has its
    // flag set and the one on the 25th is another product's, so neither counts.
    const TargetTable t = collect(paramsFor(charttest::kEnd));
    ASSERT_EQ(t.rows.size(), 2) << "the use flag and the disabled agent are left out";
    // Nov: min(1000, 100 + 800) - 200; Dec: 50 - 20 (no closing row for Nov) + 60 - 100;
    // Jan: min(500, 700); Feb: min(1200, 1100 - 30) - 70; Mar collectable min(2000, 1500 + 200);
    // target min(2000, 1000 + 1700); net 500 + 400 + 200 - 70; security 50 x 212 - 10000.
    EXPECT_EQ(t.rows.at(0), (QStringList{"S1", "A001", "KTM", "INS ONE", "ZONE A", "Raman", "Kottayam",
                                         "700", "-10", "500", "2000", "1000", "1700", "2000", "70", "500", "400",
                                         "200", "1030", "", "670", "970", "970", "600", "10000", "50", "N",
                                         "-1200", "1200", "1500"}));
    // A target of 0 stays empty; 212 x 1 copy of security leaves no security short.
    EXPECT_EQ(t.rows.at(1), (QStringList{"S2", "A002", "KTM", "INS ONE", "ZONE A", "Sita", "Kottayam", "", "", "",
                                         "0", "", "0", "", "", "100", "", "", "100", "", "-100", "-100", "-100",
                                         "", "212", "1", "", "0", "", "0"}));
}

// Serials are compared as a list, so the order of the collected rows is checked as well as the
// choice of agents. Asking for A003 by code finds it although its use flag hides it from the
// general selection.
TEST_F(TargetCollection, SelectionByTicksCodeAndName)
{
    struct Case {
        const char* what;
        bool active, inactive;
        QString code, subType, type;
        QStringList serials;
    };
    const Case cases[] = {
        {"active", true, false, {}, {}, "Promoter", {"S1", "S2"}},
        {"inactive", false, true, {}, {}, "Promoter", {"S4"}},
        {"both", true, true, {}, {}, "Promoter", {"S1", "S2", "S4"}},
        {"a code drops the use flag", true, false, "A003", {}, "Promoter", {"S3"}},
        {"a promoter's name", true, false, {}, "ZONE A", "Promoter", {"S1", "S2"}},
        {"another inspector", true, false, {}, "NOBODY", "Inspector", {}},
        {"no unit", true, false, {}, {}, "Promoter", {}},
    };
    for (const Case& c : cases) {
        TargetChartParams p = paramsFor(charttest::kEnd, c.active, c.inactive);
        p.agentCode = c.code;
        p.subType = c.subType;
        p.type = c.type;
        // The unit has no field in Case, so this case is known by its label; with the label
        // changed alone it would run for KTM and collect S1 and S2 instead of nothing.
        if (QLatin1String(c.what) == QLatin1String("no unit")) p.unit.clear();
        QStringList serials;
        for (const QStringList& r : collect(p).rows) serials << r.at(0);
        EXPECT_EQ(serials, c.serials) << c.what;
    }
}

// ---- the sheet

QStringList agentRow(const QString& serial, const QString& code, const QString& ins, const QString& prom,
                     std::initializer_list<std::pair<int, QString>> cells = {})
{
    // Starts with every column as an empty string, so a figure not given is empty rather than "0".
    // The cells are written last and can replace the texts set before them.
    QStringList r(T::Count);
    r[T::Serial - 1] = serial;
    r[T::Code - 1] = code;
    r[T::Unit - 1] = QStringLiteral("KTM");
    r[T::Inspector - 1] = ins;
    r[T::Promoter - 1] = prom;
    r[T::Name - 1] = QStringLiteral("Name ") + serial;
    for (const auto& [col, text] : cells) r[col - 1] = text;
    return r;
}

// Feeds hand-made rows straight to the sheet fill, without a database. The fixture lays the sheet
// out once per test; fill() replaces the table's rows but clears nothing, so a test that fills
// again calls ClearTargetSheet first. Filters and type set on p stay in force for later fills of
// the same test.
class TargetSheet : public ::testing::Test {
protected:
    plat::SheetModel s;
    TargetTable table;
    TargetChartParams p = paramsFor(charttest::kEnd);
    void SetUp() override { mis::SetupTargetColumns(s, table, p); }
    int fill(const QList<QStringList>& rows)
    {
        table.rows = rows;
        return mis::FillTargetSheet(s, table, p);
    }
    /// Column 1, column 2 and the kind of rows 4 to the last: "1|A001|".
    QStringList outline() const
    {
        QStringList out;
        for (int r = 4; r <= s.lastRow(); ++r) out << s.text(r, 1) + '|' + s.text(r, 2) + '|' + s.text(r, 36);
        return out;
    }
    QStringList codes() const
    {
        QStringList out;
        // An agent's line has no kind in column 36 but has text in column 3. Unit lines, blank
        // lines and the summary title also have no kind, so column 3 is what keeps them out.
        for (int r = 4; r <= s.lastRow(); ++r)
            if (s.text(r, 36).isEmpty() && !s.text(r, 3).isEmpty()) out << s.text(r, 2);
        return out;
    }
};

TEST_F(TargetSheet, NothingPassesAndOneAgent)
{
    // The code S001 is not regular, so the agent gets no line and no group heading. The totals and
    // the summary are still written, in rows 4 to 8, and the returned 8 is the last row. The two
    // total lines stay blank while the summary lines show "0".
    EXPECT_EQ(fill({agentRow("S9", "S001", "I", "P")}), 8);
    EXPECT_EQ(outline(), (QStringList{"|Sub Total|st", "|Grand Total|gt", "||", "Summary||0", "Grand Total||0"}));
    EXPECT_TRUE(s.isEmpty(4, 10));
    EXPECT_TRUE(s.isEmpty(5, 10));
    for (const int c : {10, 25, 37}) {
        EXPECT_EQ(s.text(7, c), "0");
        EXPECT_EQ(s.text(8, c), "0");
    }

    mis::ClearTargetSheet(s);
    EXPECT_EQ(s.lastRow(), 4);
    EXPECT_EQ(s.text(2, 1), "Sl.No") << "the headings stay";
    // Halves to even on the detail line; only figures above 0 reach the totals.
    fill({agentRow("S1", "A001", "INS", "PROM",
                   {{T::CurShort, "500.5"}, {T::TarShort, "-20"}, {T::NetCollection, "300"}, {T::Target, "400"},
                    {T::PrevBill, "1501.5"}, {T::Character, "N"}})});
    EXPECT_EQ(outline(), (QStringList{"Unit : KTM||", "INS - PROM||sth", "1|A001|", "|Sub Total|st", "1|Grand Total|gt",
                                      "||", "Summary||", "|INS - PROM|0", "Grand Total||0"}));
    // 500.5 goes to the even 500 and 1501.5 to the even 1502; rounding halves upwards would give
    // 501 for the first.
    EXPECT_EQ(s.text(6, 28), "500");
    EXPECT_EQ(s.text(6, 29), "-20");
    EXPECT_EQ(s.text(6, 37), "1502");
    EXPECT_EQ(s.text(6, 35), "N");
    // The percentage is net collection over target: 300 of 400 is 75.
    EXPECT_EQ(s.text(6, 26), "75");
    EXPECT_EQ(s.text(6, 9), " ");
    EXPECT_EQ(s.text(7, 28), "500");
    // The detail line shows -20, but the subtotal skips it and stays at 0.
    EXPECT_EQ(s.text(7, 29), "0");
    EXPECT_EQ(s.text(8, 37), "1502");
    EXPECT_EQ(s.text(11, 29), "0") << "a negative figure reaches no summary";
    EXPECT_EQ(s.text(11, 26), "75");
    EXPECT_EQ(s.text(12, 28), "500");
    EXPECT_TRUE(s.style(5, 1).bold);
    EXPECT_EQ(s.style(7, 3).fontColour, QColor(0, 0, 255).rgba());
    EXPECT_EQ(s.style(12, 3).fontColour, QColor(0, 0, 255).rgba());
}

// The lower bound is included and the upper one is not: 500 to 1000 takes 500 and 999 but neither
// 499.99, which is compared before rounding, nor 1000. An empty upper box sets no limit, while an
// empty lower box in a ticked filter reads 0 and so drops -1. A character box holds one letter,
// looked for within the agent's characters: "N" finds "LN", yet "LN" finds nothing, not even the
// agent with that very text.
TEST_F(TargetSheet, AmountAndCharacterFilters)
{
    const QList<QStringList> rows{
        agentRow("S1", "A001", "I", "P", {{T::CurShort, "499.99"}, {T::Character, "LN"}}),
        agentRow("S2", "A002", "I", "P", {{T::CurShort, "500"}, {T::Character, "N"}}),
        agentRow("S3", "A003", "I", "P", {{T::CurShort, "999"}, {T::Character, ""}}),
        agentRow("S4", "A004", "I", "P", {{T::CurShort, "1000"}, {T::Character, "R"}}),
        agentRow("S5", "A005", "I", "P", {{T::CurShort, "-1"}, {T::Character, "Q"}}),
    };
    struct Case {
        const char* what;
        mis::AmountFilter current;
        QString char1, char2;
        QStringList codes;
    };
    const Case cases[] = {
        {"no filter", {}, {}, {}, {"A001", "A002", "A003", "A004", "A005"}},
        {"500 to 1000", {true, "500", "1000"}, {}, {}, {"A002", "A003"}},
        {"500 up", {true, "500", ""}, {}, {}, {"A002", "A003", "A004"}},
        {"empty boxes drop negatives", {true, "", ""}, {}, {}, {"A001", "A002", "A003", "A004"}},
        {"unticked boxes count nothing", {false, "500", "600"}, {}, {}, {"A001", "A002", "A003", "A004", "A005"}},
        {"N against LN", {}, "N", {}, {"A001", "A002"}},
        {"either box", {}, "N", "R", {"A001", "A002", "A004"}},
        {"two letters match nothing", {}, "LN", {}, {}},
    };
    for (const Case& c : cases) {
        // Filter 1 works on the current short, the one amount that differs between these rows.
        p.filters[1] = c.current;
        p.char1 = c.char1;
        p.char2 = c.char2;
        mis::ClearTargetSheet(s);
        fill(rows);
        EXPECT_EQ(codes(), c.codes) << c.what;
    }
}

TEST_F(TargetSheet, AFilterBoxReadsItsNumberAsEveryScreenDoes)
{
    // Blanks and tabs before the number are skipped; a text that starts with any other
    // white space (a line break, a no-break space) holds no leading number and reads 0,
    // as the arrear monitor's boxes and every other screen's read it.
    const QList<QStringList> rows{agentRow("S1", "A001", "I", "P", {{T::CurShort, "10"}}),
                                  agentRow("S2", "A002", "I", "P", {{T::CurShort, "500"}}),
                                  agentRow("S3", "A003", "I", "P", {{T::CurShort, "-1"}})};
    struct Case {
        QString min;
        QStringList codes;
    };
    // The three amounts tell the readings apart: a limit of 500 leaves A002 alone, a limit of 0
    // lets A001 in with its 10, and the -1 of A003 shows that the filter is still on when the text
    // reads as 0.
    const Case cases[] = {
        {QStringLiteral("  500"), {"A002"}},
        {QStringLiteral("\t500"), {"A002"}},
        {QStringLiteral("\n500"), {"A001", "A002"}},
        {QString(QChar(0x00a0)) + QStringLiteral("500"), {"A001", "A002"}},
    };
    for (const Case& c : cases) {
        p.filters[1] = {true, c.min, {}};
        mis::ClearTargetSheet(s);
        fill(rows);
        EXPECT_EQ(codes(), c.codes) << c.min.toStdString();
    }
}

TEST_F(TargetSheet, AnAgentOfAnEmptyUnitCodeOpensNoUnit)
{
    // The walk starts with no unit, as with an empty one: the first agent's empty unit
    // code writes no "Unit : " line; the next unit's does.
    QStringList first = agentRow("S1", "A001", "INS", "PROM");
    first[T::Unit - 1].clear();
    // Both agents share inspector and promoter, so the new unit line falls inside the open group:
    // no subtotal or second heading comes with it, and the numbering runs on to 2.
    fill({first, agentRow("S2", "A002", "INS", "PROM")});
    EXPECT_EQ(outline(), (QStringList{"INS - PROM||sth", "1|A001|", "Unit : KTM||", "2|A002|", "|Sub Total|st",
                                      "2|Grand Total|gt", "||", "Summary||", "|INS - PROM|0", "Grand Total||0"}));
}

// Under the promoter type a group breaks on the promoter's name, not on the inspector: A002 of INS
// B stays under "INS A - NORTH", whose heading comes from the group's first agent. An empty
// promoter reads "No Name". At the change of unit the new unit line is written before the old
// group's subtotal. A003 goes on as number 3 in its new group, A004 starts at 1 in the new unit,
// and the grand total counts all 4.
TEST_F(TargetSheet, GroupsByNameAcrossInspectorsAndUnits)
{
    QStringList other = agentRow("S4", "A004", "INS B", "NORTH", {{T::Cash, "10"}});
    other[T::Unit - 1] = QStringLiteral("TVM");
    fill({agentRow("S1", "A001", "INS A", "NORTH", {{T::Cash, "10"}}),
          agentRow("S2", "A002", "INS B", "NORTH", {{T::Cash, "20"}}),
          agentRow("S3", "A003", "INS B", "", {{T::Cash, "40"}}), other});
    EXPECT_EQ(outline(), (QStringList{"Unit : KTM||", "INS A - NORTH||sth", "1|A001|", "2|A002|", "|Sub Total|st",
                                      "INS B - No Name||sth", "1|A003|", "Unit : TVM||", "|Sub Total|st",
                                      "INS B - NORTH||sth", "1|A004|", "|Sub Total|st", "4|Grand Total|gt", "||",
                                      "Summary||", "|INS A - NORTH|0", "|INS B - No Name|0", "|INS B - NORTH|0",
                                      "Grand Total||0"}));
    // Cash of the first group is 10 + 20 = 30, in the subtotal and again in its summary line; both
    // grand totals are 10 + 20 + 40 + 10 = 80.
    EXPECT_EQ(s.text(8, 22), "30");
    EXPECT_EQ(s.text(16, 22), "80");
    EXPECT_EQ(s.text(19, 22), "30");
    EXPECT_EQ(s.text(22, 22), "80");

    // By inspector the same rows break one agent earlier: A002 now opens the group INS B, and the
    // headings drop the promoter's name.
    p.type = QStringLiteral("Inspector");
    mis::ClearTargetSheet(s);
    // Passes the table's own rows back in, so fill() assigns the list to itself, which leaves a
    // QList unchanged.
    fill(table.rows);
    EXPECT_EQ(outline().mid(0, 6), (QStringList{"Unit : KTM||", "INS A||sth", "1|A001|", "|Sub Total|st",
                                                "INS B||sth", "1|A002|"}));
}

} // namespace
