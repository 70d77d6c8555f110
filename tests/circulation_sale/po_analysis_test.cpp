// The print order analysis chart without a window: the whole chart of the small unit for
// both user types, and the cases the chart treats apart as one table.
#include <gtest/gtest.h>

#include "circulation/po_analysis.h"
#include "common/sheet_looks.h"
#include "tests/circulation_sale/sale_fixture.h"

using circulation::CopiesGroup;
using circulation::PoAnalysisParams;
using circulation::PoAnalysisReport;
using saletest::day;

namespace {

using Rows = std::vector<std::vector<QString>>;

// Runs the analysis into an in-memory sheet and checks the figures at the From and To dates, agent
// by agent within groups. The run helper keeps the progress messages and returns the last row,
// while refusals are read from a progress object of the test's own. Each group is a heading, its
// agents, a SubTotal and a blank row, and the Grand Total closes the chart. The sheet is reused
// between runs, so the tests also look below the expected rows for leftovers.
class PoAnalysis : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        saletest::buildUnit(db());
    }
    // The unit to report on is set apart from the login scope, so a case can ask for another unit
    // while the login stays the same.
    static PoAnalysisParams params(bool userType = false)
    {
        PoAnalysisParams p;
        p.scope = mistest::scope(QStringLiteral("DLY"), userType);
        p.unitCode = QStringLiteral("KTM");
        p.from = day(1);
        p.to = day(7);
        return p;
    }
    int run(const PoAnalysisParams& p)
    {
        common::QuietProgress progress;
        const int last = report.run(db(), p, sheet, progress);
        // Replaced, not added to, so the messages are those of the latest run.
        messages = progress.messages;
        return last;
    }
    // Entered for KTM, the login unit, even when a case reports on another unit; the EKM case
    // relies on this.
    void holiday(const QDate& d) const { mistest::Rows(db()).holiday(QStringLiteral("KTM"), QStringLiteral("DLY"), d); }

    PoAnalysisReport report;
    plat::SheetModel sheet;
    QStringList messages;
};

TEST_F(PoAnalysis, WholeChartForBothUserTypes)
{
    // North takes rows 5 to 9 with its SubTotal, row 10 is blank, South takes 11 to 13, row 14 is
    // blank and the Grand Total is on 15. The serial number runs on across groups, so A004 is 4.
    EXPECT_EQ(run(params()), 15);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(sheet.text(2, 1), QStringLiteral("Kottayam Unit"));
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Print Order Analysis Chart From 01-Mar-2024 To 07-Mar-2024 [Kottayam Unit]"));
    EXPECT_EQ(mistest::rowText(sheet, 4, 8), (std::vector<QString>{"Sl No", "Code", "Name", "Place", "01-Mar-2024 PO",
                                                                    "Sum(+)", "Sum(-)", "07-Mar-2024 PO"}));
    // Two inspectors named "North" side by side form one group; A003 starts after the From
    // date; A004's 0 copies show as 0; A002's hidden 25 and the hidden agent A005 stay out.
    mistest::expectRows(sheet, 5,
                        Rows{
                            {"North", "", "", "", "", "", "", ""},
                            {"1", "A001", "Raman", "Town", "12", "", "", "14"},
                            {"2", "A002", "Sita", "Town", "20", "", "", "20"},
                            {"3", "A003", "Gopi", "Town", "", "", "", "8"},
                            {"SubTotal", "", "", "", "32", "", "", "42"},
                            {"", "", "", "", "", "", "", ""},
                            {"South", "", "", "", "", "", "", ""},
                            {"4", "A004", "Devi", "Town", "0", "", "", "0"},
                            {"SubTotal", "", "", "", "0", "", "", "0"},
                            {"", "", "", "", "", "", "", ""},
                            {"Grand Total", "", "", "", "32", "", "", "42"},
                        });
    // Row 6, column 5 is A001's 12, which must be stored as a number and not as text.
    EXPECT_TRUE(sheet.isNumber(6, 5));
    // Row 9 is North's SubTotal.
    EXPECT_EQ(sheet.style(9, 1).font().colour, common::looks::kMaroon);

    // A005 adds one row, hence 16. At the To date North becomes 14 + 25 + 8 = 47, and with A005's
    // 7 the Grand Total is 54.
    EXPECT_EQ(run(params(true)), 16);
    mistest::expectRows(sheet, 5,
                        Rows{
                            {"North", "", "", "", "", "", "", ""},
                            {"1", "A001", "Raman", "Town", "12", "", "", "14"},
                            {"2", "A002", "Sita", "Town", "20", "", "", "25"},
                            {"3", "A003", "Gopi", "Town", "", "", "", "8"},
                            {"SubTotal", "", "", "", "32", "", "", "47"},
                            {"", "", "", "", "", "", "", ""},
                            {"South", "", "", "", "", "", "", ""},
                            {"4", "A004", "Devi", "Town", "0", "", "", "0"},
                            {"5", "A005", "Hidden", "Town", "7", "", "", "7"},
                            {"SubTotal", "", "", "", "7", "", "", "7"},
                            {"", "", "", "", "", "", "", ""},
                            {"Grand Total", "", "", "", "39", "", "", "54"},
                        });
}

TEST_F(PoAnalysis, CasesOfTheChart)
{
    struct Case {
        const char* what;
        // Applied to a fresh params(), so a case names only what differs from KTM, 1 to 7 March,
        // grouped by inspector.
        std::function<void(PoAnalysisParams&)> change;
        std::vector<QDate> holidays;
        int lastRow;
        Rows rows;  // columns 1, 2, 5 and 8 from row 5
    };
    // The To date decides who is listed: A003 keeps its row when the 7th is a holiday, but is
    // missing when both dates are the 4th, before it starts. With both dates holidays the chart
    // ends at the last agent on row 12, without South's SubTotal or a Grand Total. With no agent
    // at all the totals still appear, as 0, under an empty heading row.
    const std::vector<Case> cases = {
        {"a holiday at To: no To figures, the sums of the From date",
         [](PoAnalysisParams&) {}, {day(7)}, 15,
         {{"North", "", "", ""}, {"1", "A001", "12", ""}, {"2", "A002", "20", ""}, {"3", "A003", "", ""},
          {"SubTotal", "", "32", ""}, {"", "", "", ""}, {"South", "", "", ""}, {"4", "A004", "0", ""},
          {"SubTotal", "", "0", ""}, {"", "", "", ""}, {"Grand Total", "", "32", ""}}},
        {"both dates holidays: the listing alone",
         [](PoAnalysisParams&) {}, {day(1), day(7)}, 12,
         {{"North", "", "", ""}, {"1", "A001", "", ""}, {"2", "A002", "", ""}, {"3", "A003", "", ""},
          {"SubTotal", "", "", ""}, {"", "", "", ""}, {"South", "", "", ""}, {"4", "A004", "", ""}}},
        {"From equal to To",
         [](PoAnalysisParams& p) { p.from = day(4); p.to = day(4); }, {}, 14,
         {{"North", "", "", ""}, {"1", "A001", "14", "14"}, {"2", "A002", "20", "20"}, {"SubTotal", "", "34", "34"},
          {"", "", "", ""}, {"South", "", "", ""}, {"3", "A004", "0", "0"}, {"SubTotal", "", "0", "0"},
          {"", "", "", ""}, {"Grand Total", "", "34", "34"}}},
        {"no agent at the To date",
         [](PoAnalysisParams& p) { p.from = QDate(2024, 2, 1); p.to = QDate(2024, 2, 5); }, {}, 8,
         {{"", "", "", ""}, {"SubTotal", "", "0", "0"}, {"", "", "", ""}, {"Grand Total", "", "0", "0"}}},
        {"by promoter, in promoter-code order; agents without a promoter left out",
         [](PoAnalysisParams& p) { p.group = CopiesGroup::Promoter; }, {}, 14,
         {{"Alpha", "", "", ""}, {"1", "A002", "20", "20"}, {"2", "A003", "", "8"}, {"SubTotal", "", "20", "28"},
          {"", "", "", ""}, {"Zeta", "", "", ""}, {"3", "A001", "12", "14"}, {"SubTotal", "", "12", "14"},
          {"", "", "", ""}, {"Grand Total", "", "32", "42"}}},
        {"one inspector's code",
         [](PoAnalysisParams& p) { p.groupCode = QStringLiteral("I3"); }, {}, 9,
         {{"South", "", "", ""}, {"1", "A004", "0", "0"}, {"SubTotal", "", "0", "0"}, {"", "", "", ""},
          {"Grand Total", "", "0", "0"}}},
        {"another permitted unit: its agents, the login unit's holidays",
         [](PoAnalysisParams& p) { p.unitCode = QStringLiteral("EKM"); }, {day(7)}, 9,
         {{"East", "", "", ""}, {"1", "B001", "40", ""}, {"SubTotal", "", "40", ""}, {"", "", "", ""},
          {"Grand Total", "", "40", ""}}},
        {"a unit the user may not work in: nothing",
         [](PoAnalysisParams& p) { p.unitCode = QStringLiteral("TVM"); }, {}, 4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Holidays of the case before would otherwise empty a column in this one, since the
        // database is kept across the loop.
        db().exec(QStringLiteral("DELETE FROM holiday_master"));
        for (const QDate& d : c.holidays) holiday(d);
        PoAnalysisParams p = params();
        c.change(p);
        EXPECT_EQ(run(p), c.lastRow);
        Rows shown;
        // Reads as many rows as the case expects, so a chart that is too long is caught by the
        // last row above and by the check below the table.
        for (size_t i = 0; i < c.rows.size(); ++i) {
            const int r = 5 + int(i);
            shown.push_back({sheet.text(r, 1), sheet.text(r, 2), sheet.text(r, 5), sheet.text(r, 8)});
        }
        EXPECT_EQ(shown, c.rows);
        // The first row below the expected ones. For the case without agents this is row 9, which
        // an earlier, longer chart had filled, so the check also shows that a new run clears old
        // rows.
        const int after = 5 + int(c.rows.size());
        EXPECT_TRUE(sheet.text(after, 1).isEmpty() && sheet.text(after, 5).isEmpty() && sheet.text(after, 8).isEmpty())
            << "nothing after row " << after - 1;
    }
    // Depends on the refused Trivandrum unit being the last case: it lists no agent, yet its name
    // and the period still reach the title.
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Print Order Analysis Chart From 01-Mar-2024 To 07-Mar-2024 [Trivandrum Unit]"));

    // A first group without a name: no heading row, its agents from row 5.
    db().exec(QStringLiteral("DELETE FROM holiday_master"));
    // Only the name is emptied. The promoter's code stays, so the group keeps its place before
    // Zeta.
    db().exec(QStringLiteral("UPDATE fieldpromoter SET promoter_name = '' WHERE promoter_name = 'Alpha'"));
    PoAnalysisParams p = params();
    p.group = CopiesGroup::Promoter;
    // One row fewer than the 14 of the promoter case, because the missing heading takes no row and
    // the serial numbers start on row 5.
    EXPECT_EQ(run(p), 13);
    mistest::expectRows(sheet, 5,
                        Rows{
                            {"1", "A002", "Sita", "Town", "20", "", "", "20"},
                            {"2", "A003", "Gopi", "Town", "", "", "", "8"},
                            {"SubTotal", "", "", "", "20", "", "", "28"},
                            {"", "", "", "", "", "", "", ""},
                            {"Zeta", "", "", "", "", "", "", ""},
                            {"3", "A001", "Raman", "Town", "12", "", "", "14"},
                            {"SubTotal", "", "", "", "12", "", "", "14"},
                            {"", "", "", "", "", "", "", ""},
                            {"Grand Total", "", "", "", "32", "", "", "42"},
                        });
}

TEST_F(PoAnalysis, RefusalsAndAUnitWithoutMasterRow)
{
    PoAnalysisParams p = params();
    p.from = day(8);
    // A progress object of its own, because the run helper hands back the messages but not the
    // refusals.
    common::QuietProgress progress;
    EXPECT_EQ(report.run(db(), p, sheet, progress), 4);
    // Stops the test when the list is empty, since front() on an empty list is undefined.
    ASSERT_EQ(progress.refusals.size(), 1u);
    EXPECT_EQ(progress.refusals.front().text, QStringLiteral("From Date Must Be Less Than To Date.   "));
    EXPECT_EQ(progress.refusals.front().field, QStringLiteral("from"));
    // The refusal comes before the period title is written, so the sheet keeps this general title,
    // while the column heading already carries the From date.
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Amendment Report"));
    EXPECT_EQ(sheet.text(4, 5), QStringLiteral("08-Mar-2024 PO"));

    // Taken afresh to drop the reversed period, so that the unknown unit is the only thing wrong
    // with the next run.
    p = params();
    p.unitCode = QStringLiteral("XYZ");
    EXPECT_EQ(run(p), 4);
    // An unknown unit is reported as a message, not as a refusal tied to a field. The period title
    // is still written, with nothing between its brackets.
    EXPECT_EQ(messages, QStringList{QStringLiteral("Error in Unit Master!!!.   \r\nContact System Administrator.   ")});
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Print Order Analysis Chart From 01-Mar-2024 To 07-Mar-2024 []"));
    EXPECT_TRUE(sheet.text(5, 1).isEmpty());
    // The name is built from the parameters passed in, so it says KTM although the last run was
    // for XYZ, and it carries the To date alone.
    EXPECT_EQ(report.exportFileName(QStringLiteral("Print Order Analysis Chart"), params()),
              QStringLiteral("Print Order Analysis Chart KTM 07-Mar-2024"));
}

} // namespace
