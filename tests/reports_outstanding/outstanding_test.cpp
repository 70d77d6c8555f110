// The six outstanding reports without a window: each fill on the small fixture compared
// row by row, and the edge cases of the fills as one table.
#include <gtest/gtest.h>

#include <functional>

#include "reports/outstanding.h"
#include "tests/reports_outstanding/os_fixture.h"
#include "tests/support/test_env.h"

using namespace reports;

namespace {

using Table = std::vector<std::vector<QString>>;

// Reads columns 1 to `columns`, as sheet columns count from 1, so element 0 of the result is
// column 1. Asking for one column more than the visible ones brings in the row kind ("det",
// "EndTot") that the reports keep in their last column.
std::vector<QString> rowText(const plat::SheetModel& s, int row, int columns)
{
    std::vector<QString> out;
    for (int c = 1; c <= columns; ++c) out.push_back(s.text(row, c));
    return out;
}

/// The rows from `first` to the last row written, columns 1 to `columns`.
Table rowsOf(const plat::SheetModel& s, int first, int last, int columns)
{
    // Both ends are included, and a `last` before `first` gives an empty table. Many tests pass
    // one row more than the report returned, to prove that nothing was written below the total.
    Table t;
    for (int r = first; r <= last; ++r) t.push_back(rowText(s, r, columns));
    return t;
}

// The expected spacer row above a total: empty texts with the row kind in the last place, so
// blank(14) is 13 empty texts and "det". A spacer thus counts as a detail row, unlike the row
// after the last one, which is expected with no kind at all. `columns` must be at least 1.
std::vector<QString> blank(int columns, const QString& kind = QStringLiteral("det"))
{
    std::vector<QString> r(size_t(columns - 1));
    r.push_back(kind);
    return r;
}

// The tests fill one sheet through run() and then compare its texts. The sheet is kept between
// runs of the same test, so a second, shorter fill also shows whether the report clears what the
// first one wrote.
class OutstandingReports : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ostest::build(db());
    }

    // Returns the last row the report wrote, which the tests use as the row count. The progress
    // object lives only for this call, so its messages and top rows are copied into the fixture;
    // both are replaced at each run and do not add up.
    template <class R>
    int run(R& report, const OutstandingParams& p)
    {
        common::QuietProgress progress;
        const int last = report.run(db(), p, sheet, progress);
        messages = progress.messages;
        topRows.clear();
        for (const auto& t : progress.topRows) topRows.push_back(t.row);
        return last;
    }

    // Only the period text follows the argument; From and To stay on 1 to 7 March. That is enough
    // for reports that look up the week by its text, but a test of a report that reads the dates
    // has to set them too, as the weekly reminder test does.
    static OutstandingParams vesper(const QString& period = ostest::kVesperPeriod)
    {
        OutstandingParams p;
        p.scope = ostest::scope(QStringLiteral("VSP"), QStringLiteral("CMB00001"));
        p.period = period;
        p.from = {2024, 3, 1};
        p.to = {2024, 3, 7};
        return p;
    }
    static OutstandingParams daily(const QString& period, const QDate& from, const QDate& to)
    {
        OutstandingParams p;
        p.scope = ostest::scope(QStringLiteral("DLY"));
        p.period = period;
        p.from = from;
        p.to = to;
        return p;
    }
    // The calendar runs under the daily's login: the scope keeps product DLY although the
    // calendar's rows are stored as CLNDR. The unit is a parameter of its own here, beside the one
    // in the scope, and the Till Date lies 15 days after To.
    static OutstandingParams calendar()
    {
        OutstandingParams p = daily(ostest::kFebruary, {2024, 2, 1}, {2024, 2, 29});
        p.unit = QStringLiteral("KTM");
        p.tillDate = {2024, 3, 15};
        return p;
    }

    plat::SheetModel sheet;
    QStringList messages;
    std::vector<int> topRows;
};

TEST_F(OutstandingReports, VesperListWithTheFilterOfTheTwoBoxes)
{
    VesperOutstandingReport report;
    // Five title and heading rows, four agents, the spacer and the total make 11. V003 is dropped
    // because all its figures are 0, while V005 stays for its security balance alone. V009 has no
    // agent record, and V001's row of the following week belongs to another period.
    ASSERT_EQ(run(report, vesper()), 11);
    EXPECT_EQ(sheet.text(1, 1), QStringLiteral("VS - Vesper"));
    EXPECT_EQ(sheet.text(2, 1), QStringLiteral("Kottayam Unit"));
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Outstanding Report From 01-Mar-2024 To 07-Mar-2024"));
    EXPECT_EQ(rowText(sheet, 4, 13),
              (std::vector<QString>{"Code", "Agent Name", "Copy", "Opening ", "Prev", "Receipt", "Ret.", "Ret.", "Sale",
                                    "Amount", "Total", "Closing", "Security"}));
    // The second heading row carries the last day of the period above the copies, because that
    // column holds the last day's copies and not a sum over the week.
    EXPECT_EQ(rowText(sheet, 5, 13), (std::vector<QString>{"", "", "07-03-24", "Balance", "Bill", "", "Copy", "Amt.",
                                                           "Copies", "", "O/S", "Balance", "Balance"}));
    const std::vector<QString> v001{"V001", "Raman,Kottayam", "10", "100.50", "200.00", "50.00", "2",
                                    "20.00", "70", "700.00", "230.50", "930.50", "500.00", "det"};
    // The comma after the name stays even when the agent has no location.
    const std::vector<QString> v002{"V002", "Sita,", "5", "40.00", "35.00", "0.00", "0",
                                    "0.00", "35", "350.00", "40.00", "390.00", "100.00", "det"};
    const std::vector<QString> v004{"V004", "Gopi,Pala", "8", "0.00", "56.00", "56.00", "1",
                                    "7.00", "56", "560.00", "-63.00", "497.00", "0.00", "det"};
    const std::vector<QString> v005{"V005", "Devi,Ettumanoor", "0", "0.00", "0.00", "0.00", "0",
                                    "0.00", "0", "0.00", "0.00", "0.00", "250.00", "det"};
    // The total adds the listed rows, negative ones included: Total O/S is 230.50 + 40.00 - 63.00
    // = 207.50. Row 12 is read as well and must be empty down to its kind.
    EXPECT_EQ(rowsOf(sheet, 6, 12, 14),
              (Table{v001, v002, v004, v005, blank(14),
                     {"Grand Total", "", "23", "140.50", "291.00", "106.00", "3", "27.00", "161", "1610.00", "207.50",
                      "1817.50", "850.00", "EndTot"},
                     std::vector<QString>(14)}));
    EXPECT_EQ(sheet.style(11, 1).fontColour, QColor(128, 0, 0).rgba());
    EXPECT_TRUE(sheet.style(11, 4).bold);

    struct Case {
        bool active, inactive;
        QString suffix;
        std::vector<QString> agents;
    };
    // With neither box ticked the list is the same as without a filter, active and inactive
    // together, and the title gets no suffix.
    for (const Case& c : std::vector<Case>{{true, false, " -  [Active]", {"V001", "V004", "V005"}},
                                           {false, true, " -  [Inactive]", {"V002"}},
                                           {false, false, "", {"V001", "V002", "V004", "V005"}}}) {
        OutstandingParams p = vesper();
        p.active = c.active;
        p.inactive = c.inactive;
        const int last = run(report, p);
        EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Outstanding Report From ") + ostest::kVesperPeriod + c.suffix);
        std::vector<QString> codes;
        // The last two rows are the spacer and the total, so the agents end at last - 2: with
        // three active agents last is 10 and the codes stand in rows 6 to 8.
        for (int r = 6; r <= last - 2; ++r) codes.push_back(sheet.text(r, 1));
        EXPECT_EQ(codes, c.agents) << c.suffix.toStdString();
        // The unfiltered run before the loop put its total in row 11. The active list ends at row
        // 10, so row 11 would still report the old "EndTot" if the fill did not clear it.
        EXPECT_EQ(report.rowKind(sheet, last + 1), QString()) << "a shorter list leaves no kind behind";
    }
}

TEST_F(OutstandingReports, DailyListOfAMonth)
{
    DailyOutstandingReport report;
    // D003 has a February row too but is left out for its use flag, which leaves three agents, the
    // spacer and the total in rows 6 to 10.
    ASSERT_EQ(run(report, daily(ostest::kFebruary, {2024, 2, 1}, {2024, 2, 29})), 10);
    EXPECT_EQ(sheet.text(1, 1), QStringLiteral("VS - Daily"));
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Outstanding Report From 01-Feb-2024 To 29-Feb-2024"));
    EXPECT_EQ(rowText(sheet, 4, 7), (std::vector<QString>{"Code", "Agent Name", "Short", "Security", "Ledger", "Bill", "Copy"}));
    // Short is ledger less bill and is shown only when positive: 1500.50 - 1200.25 = 300.25 for
    // D001, blank for D002 (-100) and D004 (0). Copy is the month's copies per day, rounded: 290 /
    // 29 = 10 and 450 / 29 = 15.5, shown as 16. The total adds the rounded figures, giving 26.00.
    EXPECT_EQ(rowsOf(sheet, 6, 11, 9),
              (Table{{"D001", "Ravi,  Kottayam", "300.25", "500.00", "1500.50", "1200.25", "10", "", "det"},
                     {"D002", "Mini,  ", "", "0.00", "800.00", "900.00", "16", "", "det"},
                     {"D004", "Babu,  Aluva", "", "50.00", "100.00", "100.00", "0", "", "det"},
                     blank(9),
                     {"Grand Total", "", "300.25", "550.00", "2400.50", "2200.25", "26.00", "", "EndTot"},
                     std::vector<QString>(9)}));
    // Column 8 is empty and column 9 holds the row kind; zero width keeps both off the screen
    // while the kind stays readable.
    EXPECT_EQ(sheet.colWidth(8), 0);
    EXPECT_EQ(sheet.colWidth(9), 0);
}

TEST_F(OutstandingReports, ConsolidatedSumsTheUsersUnitsByPriority)
{
    ConsolidatedOutstandingReport report;
    // Two units, the spacer and the total fill rows 6 to 9. Ernakulam stands first by its priority
    // 1; Trivandrum, with priority 0, would come before it if the access check failed.
    ASSERT_EQ(run(report, vesper()), 9);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(sheet.text(2, 1), QStringLiteral("CORPORATE"));
    EXPECT_EQ(sheet.text(5, 3), QStringLiteral("07-Mar-2024"));
    // Every scheme counts (V009); Trivandrum, without the user's access, is left out.
    EXPECT_EQ(rowsOf(sheet, 6, 10, 13),
              (Table{{"Ernakulam Unit", "", "20", "1000.00", "0.00", "0.00", "0.00", "0.00", "140", "1400.00", "1000.00",
                      "300.00", "det"},
                     {"Kottayam Unit", "", "26", "150.50", "291.00", "106.00", "3.00", "27.00", "164", "1640.00", "217.50",
                      "850.00", "det"},
                     blank(13),
                     {"Total", "", "46", "1150.50", "291.00", "106.00", "3.00", "27.00", "304", "3040.00", "1217.50",
                      "1150.00", "EndTot"},
                     std::vector<QString>(13)}));
}

TEST_F(OutstandingReports, PromoterwiseGroupsEachPromotersAgents)
{
    PromoterwiseOutstandingReport report;
    // Two groups fill rows 6 to 15. V004 is missing because it has no promoter and V003 because
    // its figures are all 0, so P2 is left with V005 only.
    ASSERT_EQ(run(report, vesper()), 15);
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Promoter Wise Outstanding Report From 01-Mar-2024 To 07-Mar-2024"));
    const std::vector<QString> zero{"0", "0.00", "0.00", "0.00", "0", "0.00", "0", "0.00", "0.00", "0.00"};
    // Each group is a heading, its agents, a spacer and a Sub Total of that group alone. No grand
    // total follows; instead the last Sub Total has the kind "endtot" where the earlier one has
    // "subtot".
    EXPECT_EQ(rowsOf(sheet, 6, 16, 14),
              (Table{{"P1 - Anil", "", "", "", "", "", "", "", "", "", "", "", "", "pname"},
                     {"V001", "Raman,Kottayam", "10", "100.50", "200.00", "50.00", "2", "20.00", "70", "700.00", "230.50",
                      "930.50", "500.00", "det"},
                     {"V002", "Sita,", "5", "40.00", "35.00", "0.00", "0", "0.00", "35", "350.00", "40.00", "390.00",
                      "100.00", "det"},
                     blank(14),
                     {"Sub Total", "", "15", "140.50", "235.00", "50.00", "2", "20.00", "105", "1050.00", "270.50",
                      "1320.50", "600.00", "subtot"},
                     blank(14),
                     {"P2 - Biju", "", "", "", "", "", "", "", "", "", "", "", "", "pname"},
                     {"V005", "Devi,Ettumanoor", "0", "0.00", "0.00", "0.00", "0", "0.00", "0", "0.00", "0.00", "0.00",
                      "250.00", "det"},
                     blank(14),
                     {"Sub Total", "", "0", "0.00", "0.00", "0.00", "0", "0.00", "0", "0.00", "0.00", "0.00", "250.00",
                      "endtot"},
                     std::vector<QString>(14)}));
    EXPECT_TRUE(topRows.empty());
}

TEST_F(OutstandingReports, CalendarAccountWithReceiptsUpToTheTillDate)
{
    CalendarOutstandingReport report;
    // This report has a single heading row, so its agents start at row 5, not 6. K002 is listed
    // although it is disabled and has the use flag, and K003 although it has no figure up to To.
    ASSERT_EQ(run(report, calendar()), 10);
    EXPECT_EQ(sheet.text(1, 1), QStringLiteral("VS - CALENDER"));
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Calender Outstanding Report From 01-Feb-2024 To 29-Feb-2024"));
    EXPECT_EQ(rowText(sheet, 4, 10),
              (std::vector<QString>{"Code", "Agent Name & Location", "Op Bal.", "Prev Rcpt", "Dr. Journ", "Cr. Journ",
                                    "Copy", "Cur Bill", "Cur Rcpt", "Balance"}));
    // With one group the Sub Total and the Grand Total are equal, so both labels share these
    // figures. The opening total is written without decimals, unlike the agents' 300.00.
    const std::vector<QString> total{"300", "100.00", "20.00", "5.00", "7", "700.00", "85.00", "830.00"};
    auto label = [&](const char* l) {
        std::vector<QString> r{l, ""};
        r.insert(r.end(), total.begin(), total.end());
        return r;
    };
    // K001 runs 300 - 100 + 20 - 5 + 500 - 60 = 655. The 300 is the bill before From and the 100
    // the receipt among the bill lines. Of the separate receipts only the 60 on the Till Date
    // counts: the 50 is dated on To, the 80 falls a day late and the 70 is cancelled.
    EXPECT_EQ(rowsOf(sheet, 5, 10, 10),
              (Table{{"K001", "Ravi,  Kottayam", "300.00", "100.00", "20.00", "5.00", "5", "500.00", "60.00", "655.00"},
                     {"K002", "Mini,  ", "0.00", "", "", "", "2", "200.00", "25.00", "175.00"},
                     {"K003", "Babu,  Aluva", "0.00", "", "", "", "", "", "0.00", "0.00"},
                     label("Sub Total"),
                     std::vector<QString>(10),
                     label("Grand Total")}));

    // Grouped by promoter: the agent without one comes first and opens no group; a
    // promoter of another product's master is headed by its code.
    OutstandingParams p = calendar();
    p.category = QStringLiteral("Promoter");
    // Three groups of one agent each, closed by their own Sub Total and a spacer, two promoter
    // headings and the Grand Total take rows 5 to 16. Without a category code every promoter is
    // listed; the edge cases below narrow the list to one.
    ASSERT_EQ(run(report, p), 16);
    std::vector<QString> col1;
    for (int r = 5; r <= 16; ++r) col1.push_back(sheet.text(r, 1));
    EXPECT_EQ(col1, (std::vector<QString>{"K003", "Sub Total", "", "P1", "K001", "Sub Total", "", "Calendar Man", "K002",
                                          "Sub Total", "", "Grand Total"}));
    // Row 10 is the Sub Total of P1 and holds K001's balance alone, so the sums start again at
    // each group.
    EXPECT_EQ(sheet.text(10, 10), QStringLiteral("655.00"));
    EXPECT_EQ(sheet.text(16, 10), QStringLiteral("830.00"));
}

TEST_F(OutstandingReports, ReminderListsEachAgentOnceWithItsFirstMonth)
{
    // The daily's months: the name with its location as written, the location in its
    // own column, the first month's balance as a number in "0.00", the figures of the
    // period's month and their Grand Total (the daily keeps no returns).
    ReminderReport report;
    ASSERT_EQ(run(report, daily(ostest::kMarch, {2024, 3, 1}, {2024, 3, 31})), 11);
    EXPECT_EQ(rowText(sheet, 4, 3), (std::vector<QString>{"Code", "Agent Name", "Agent"}));
    EXPECT_EQ(rowText(sheet, 5, 3), (std::vector<QString>{"", "", "Location"}));
    // The opening is January's ledger balance and the previous bill February's: D001 shows 1000.00
    // and 1200.25. Total is March's ledger less its bill, 1700 - 1600 = 100. D002 and D004 have no
    // January row, so their opening is blank. D003 has no March row, so only its opening appears
    // and its February bill stays out of the total.
    EXPECT_EQ(rowsOf(sheet, 6, 11, 14),
              (Table{{"D001", "Ravi,Kottayam", "Kottayam", "1000.00", "1200.25", "400.00", "", "", "310", "1600.00",
                      "100.00", "1700.00", "500.00", "det"},
                     {"D002", "Mini,", "", "", "900.00", "50.50", "", "", "465", "800.00", "50.00", "850.00", "0.00", "det"},
                     {"D003", "Hidden,Pala", "Pala", "300.00", "", "", "", "", "", "", "", "", "", "det"},
                     {"D004", "Babu,Aluva", "Aluva", "", "100.00", "0.00", "", "", "31", "100.00", "20.00", "120.00",
                      "50.00", "det"},
                     blank(14),
                     {"Grand Total", "", "", "1300.00", "2200.25", "450.50", "", "", "806", "2500.00", "170.00",
                      "2670.00", "550.00", "EndTot"}}));
    // The text alone would not show whether the balance was stored as a number or as a formatted
    // string.
    EXPECT_TRUE(sheet.isNumber(6, os::Opening));
    EXPECT_EQ(sheet.style(6, os::Copy).halign, plat::HAlign::Left) << "a place is cut at its end";
}

TEST_F(OutstandingReports, ReminderUnderAWeeklyProductReadsItsWeeks)
{
    // The Vesper paper's weeks, not the daily's months of agents of the same code: the
    // opening balance is the closing balance of the window's first week, the figures
    // those of the week From to To.
    ostest::daily(db(), "V001", {2024, 1, 1}, 5555, 55, 5, 5);
    ReminderReport report;
    // The dates are moved together with the text because vesper() leaves them on the first week,
    // and the current figures are taken from the week From to To.
    OutstandingParams p = vesper(QStringLiteral("08-Mar-2024 To 14-Mar-2024"));
    p.from = {2024, 3, 8};
    p.to = {2024, 3, 14};
    ASSERT_EQ(run(report, p), 12);
    EXPECT_TRUE(messages.isEmpty());
    // V001's opening 930.50 is the closing balance of the week from 1 March, and its other figures
    // are the 1s of the week from 8 March. The rest have only the first week, so they show an
    // opening and blanks. Zero balances are listed here: V003 appears, and V005 with 0.00, since
    // its security balance is no part of the opening.
    EXPECT_EQ(rowsOf(sheet, 6, 12, 14),
              (Table{{"V001", "Raman,Kottayam", "Kottayam", "930.50", "1.00", "1.00", "1", "1.00", "1", "1.00", "1.00",
                      "1.00", "1.00", "det"},
                     {"V002", "Sita,", "", "390.00", "", "", "", "", "", "", "", "", "", "det"},
                     {"V003", "Zero,Town", "Town", "0.00", "", "", "", "", "", "", "", "", "", "det"},
                     {"V004", "Gopi,Pala", "Pala", "497.00", "", "", "", "", "", "", "", "", "", "det"},
                     {"V005", "Devi,Ettumanoor", "Ettumanoor", "0.00", "", "", "", "", "", "", "", "", "", "det"},
                     blank(14),
                     {"Grand Total", "", "", "1817.50", "1.00", "1.00", "1", "1.00", "1", "1.00", "1.00", "1.00", "1.00",
                      "EndTot"}}));
}

TEST_F(OutstandingReports, ConsolidatedReadsTheProductsOwnOutstanding)
{
    // The daily's month from its own table (the opening balance and previous bill from
    // the month before, the receipts from its bill lines; no last day's copies, no
    // returns), the second daily's week from its own, not the Vesper paper's of the
    // same text.
    struct Case {
        const char* what;
        OutstandingParams p;
        Table rows;
    };
    // Keeps the Vesper period text and dates and changes only the scope, so nothing but the
    // product can lead the report to the right table.
    OutstandingParams secondDaily = vesper();
    secondDaily.scope = ostest::scope(QStringLiteral("VDLY"), QStringLiteral("CMB00026"));
    // The daily case passes 25 to 31 March yet expects the whole month: Kottayam's receipts of
    // 450.50 include the 400 of 10 March. Its opening is February's ledger, 1500.50 + 800 + 100 =
    // 2400.50, without D003. Ernakulam has no February row and opens at 0.00. Figures a product
    // does not keep are blank, not zero.
    const std::vector<Case> cases{
        {"the daily's month", daily(ostest::kMarch, {2024, 3, 25}, {2024, 3, 31}),
         {{"Ernakulam Unit", "", "", "0.00", "0.00", "0.00", "", "", "62", "600.00", "300.00", "100.00", "det"},
          {"Kottayam Unit", "", "", "2400.50", "2200.25", "450.50", "", "", "806", "2500.00", "170.00", "550.00", "det"},
          blank(13),
          {"Total", "", "", "2400.50", "2200.25", "450.50", "", "", "868", "3100.00", "470.00", "650.00", "EndTot"}}},
        {"the second daily's week", secondDaily,
         {{"Kottayam Unit", "", "4", "12.00", "13.00", "14.00", "0.00", "0.00", "28", "84.00", "11.00", "0.00", "det"},
          blank(13),
          {"Total", "", "4", "12.00", "13.00", "14.00", "0.00", "0.00", "28", "84.00", "11.00", "0.00", "EndTot"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConsolidatedOutstandingReport report;
        const int last = run(report, c.p);
        EXPECT_TRUE(messages.isEmpty());
        // The rows are read up to the returned last row, so a wrong row count fails the comparison
        // as well as a wrong text.
        EXPECT_EQ(rowsOf(sheet, 6, last, 13), c.rows);
    }
}

TEST_F(OutstandingReports, EdgeCasesOfTheFills)
{
    struct Case {
        const char* what;
        std::function<int(plat::SheetModel&, QStringList&)> run;
        int last;
        std::vector<QString> column1;  // from the first data row to the last row written
        QStringList messages;
    };
    // Binds a report and its parameters into a call that the table can store. Both are held as
    // copies, so each case has its own report, and `mutable` leaves that copy non-const for run().
    // It writes to the sheet and messages it is given and leaves the fixture's members untouched.
    auto with = [this]<class R>(R report, OutstandingParams p) {
        return [this, report, p](plat::SheetModel& s, QStringList& m) mutable {
            common::QuietProgress progress;
            const int last = report.run(db(), p, s, progress);
            m = progress.messages;
            return last;
        };
    };
    auto vesperWith = [](const QString& period) { return vesper(period); };
    OutstandingParams onePromoter = vesper();
    onePromoter.promoterCode = QStringLiteral("P2");
    onePromoter.promoterName = QStringLiteral("  Biju");
    // The code P2 is kept and only the name is blanked, which shows that the name label decides
    // whether the list is narrowed.
    OutstandingParams codeWithoutName = onePromoter;
    codeWithoutName.promoterName = QStringLiteral("  ");
    OutstandingParams tillOnTo = calendar();
    tillOnTo.tillDate = tillOnTo.to;
    OutstandingParams otherUnit = calendar();
    otherUnit.unit = QStringLiteral("EKM");
    OutstandingParams noAccess = calendar();
    noAccess.unit = QStringLiteral("TVM");
    OutstandingParams noUnit = calendar();
    noUnit.unit = QString();
    // Differs from the grouped calendar only in the first letter, as the category is compared with
    // its case.
    OutstandingParams smallLetters = calendar();
    smallLetters.category = QStringLiteral("promoter");
    OutstandingParams oneMember = calendar();
    oneMember.category = QStringLiteral("Promoter");
    oneMember.categoryCode = QStringLiteral("P1");
    OutstandingParams noPeriod = calendar();
    noPeriod.period = QString();

    // A refused fill ends at row 4 with no data rows and one message. An accepted fill without
    // rows still writes its totals and ends at row 7. Only the consolidated and promoter-wise
    // lists add a message then; the Vesper, daily and calendar lists stay silent.
    const std::vector<Case> cases = {
        {"an empty period box is refused", with(VesperOutstandingReport(), vesperWith(QString())), 4, {}, {kSelectPeriod}},
        {"a period without rows: the blank row and the zero total",
         with(VesperOutstandingReport(), vesperWith(QStringLiteral("08-Feb-2024 To 14-Feb-2024"))), 7,
         {"", "Grand Total"}, {}},
        {"the period text is trimmed for the query", with(VesperOutstandingReport(), vesperWith(QStringLiteral("  ") + ostest::kVesperPeriod + QStringLiteral(" "))),
         11, {"V001", "V002", "V004", "V005", "", "Grand Total"}, {}},
        {"the daily list follows the dates, not the text",
         with(DailyOutstandingReport(), daily(ostest::kFebruary, {2024, 3, 1}, {2024, 3, 31})), 10,
         {"D001", "D002", "D004", "", "Grand Total"}, {}},
        {"the daily list of a month without rows", with(DailyOutstandingReport(), daily(ostest::kFebruary, {2023, 2, 1}, {2023, 2, 28})),
         7, {"", "Grand Total"}, {}},
        {"the consolidated list without rows says so",
         with(ConsolidatedOutstandingReport(), vesperWith(QStringLiteral("08-Feb-2024 To 14-Feb-2024"))), 7,
         {"", "Total"}, {kNoRecordsFound}},
        {"the promoter-wise list of one promoter", with(PromoterwiseOutstandingReport(), onePromoter), 9,
         {"P2 - Biju", "V005", "", "Sub Total"}, {}},
        {"a promoter code whose name label is blank lists every promoter",
         with(PromoterwiseOutstandingReport(), codeWithoutName), 15,
         {"P1 - Anil", "V001", "V002", "", "Sub Total", "", "P2 - Biju", "V005", "", "Sub Total"}, {}},
        {"the promoter-wise list without rows",
         with(PromoterwiseOutstandingReport(), vesperWith(QStringLiteral("08-Feb-2024 To 14-Feb-2024"))), 7,
         {"", "Sub Total"}, {kNoRecordsFound}},
        {"the promoter-wise list refuses an empty period with its own text",
         with(PromoterwiseOutstandingReport(), vesperWith(QStringLiteral(" "))), 4, {},
         {QStringLiteral("Please select the billing period.  ")}},
        {"a calendar of another unit of the user", with(CalendarOutstandingReport(), otherUnit), 8,
         {"K101", "Sub Total", "", "Grand Total"}, {}},
        {"a calendar of a unit outside the user's is refused", with(CalendarOutstandingReport(), noAccess), 4, {},
         {kUnitNotAllowed}},
        {"a calendar without a unit lists no agent", with(CalendarOutstandingReport(), noUnit), 7,
         {"Sub Total", "", "Grand Total"}, {}},
        {"a category in small letters groups nothing", with(CalendarOutstandingReport(), smallLetters), 10,
         {"K001", "K002", "K003", "Sub Total", "", "Grand Total"}, {}},
        {"one member of a category: one group", with(CalendarOutstandingReport(), oneMember), 9,
         {"P1", "K001", "Sub Total", "", "Grand Total"}, {}},
        {"the calendar refuses an empty period", with(CalendarOutstandingReport(), noPeriod), 4, {}, {kSelectPeriod}},
        {"the reminder refuses an empty period",
         with(ReminderReport(), daily(QString(), {2024, 3, 1}, {2024, 3, 31})), 4, {}, {kSelectPeriod}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new sheet for each case, so no text of an earlier report can pass for a result of this
        // one.
        plat::SheetModel s;
        QStringList m;
        const int last = c.run(s, m);
        EXPECT_EQ(last, c.last);
        // Counts back from the last row, which suits reports starting at row 5 and at row 6: 11 -
        // 6 + 1 = 6 for the Vesper list, 8 - 4 + 1 = 5 for the calendar. A refused fill gives last
        // + 1, so no row is read.
        const int first = last - int(c.column1.size()) + 1;
        std::vector<QString> col1;
        for (int r = first; r <= last && !c.column1.empty(); ++r) col1.push_back(s.text(r, 1));
        EXPECT_EQ(col1, c.column1);
        EXPECT_EQ(m, c.messages);
    }

    // The calendar receipts after To up to the Till Date: none once the Till Date is To.
    plat::SheetModel s;
    QStringList m;
    // The same three agents are listed as with the later Till Date, so the last row is again 10
    // and only the receipts and balances differ.
    ASSERT_EQ(with(CalendarOutstandingReport(), tillOnTo)(s, m), 10);
    EXPECT_EQ((std::vector<QString>{s.text(5, 9), s.text(6, 9), s.text(7, 9)}),
              (std::vector<QString>{"0.00", "0.00", "0.00"}));
    // The 655.00 of the earlier test plus the 60 no longer deducted. The receipt of 50 dated on To
    // is still not counted, so the range begins the day after To.
    EXPECT_EQ(s.text(5, 10), QStringLiteral("715.00"));

    // The reminder's window starts two months before From, its day cut to that month.
    EXPECT_EQ(ReminderWindowStart({2024, 3, 31}), QDate(2024, 1, 31));
    // Two months before 30 April would be 30 February, so the day becomes the 29th, the last of
    // that month in 2024.
    EXPECT_EQ(ReminderWindowStart({2024, 4, 30}), QDate(2024, 2, 29));
    EXPECT_EQ(ReminderWindowStart({2024, 3, 1}), QDate(2024, 1, 1));
}

} // namespace
