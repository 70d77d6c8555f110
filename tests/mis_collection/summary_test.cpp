// The collection analysis summary without a window: the fixture's detail and summary
// sheets by promoter cell by cell, the examples of groups, rows and figures as one
// table, and the exported workbook.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "mis/collection/collection_analysis.h"
#include "tests/mis_collection/collection_fixture.h"
#include "tests/support/report_rows.h"
#include "tests/support/test_env.h"

using mis::CollectionAnalysisParams;
using mis::CollectionAnalysisReport;

namespace {

// Fixture whose report, detail sheet and progress are shared by the helpers below. The report owns
// the summary sheet, while the detail sheet is passed to it, so a test reads one through
// report.summary and the other through sheet.
class CollectionSummary : public testenv::DbTest {
protected:
    // Lays out the sheets before filling them and returns the row after the Grand Total, so 25
    // means the Grand Total stands in row 24.
    int run(const CollectionAnalysisParams& p)
    {
        // A new progress object, so that no state is carried over from an earlier run in the same
        // test.
        progress = common::QuietProgress();
        report.setup(sheet, p);
        return report.run(db(), p, sheet, progress);
    }
    // Joins columns 1 to 21 of each row, then column 22, which holds the row's kind: "pname" for a
    // heading, "x" for an agent or blank line, "SubTotal" or "GTot" for totals. Both row bounds
    // are included.
    QStringList detail(int first, int last) const { return testenv::rowsOf(sheet, first, last, 21, 22); }
    // The same columns of the summary sheet, where column 22 is empty, so its lines end in a bare
    // separator.
    QStringList summary(int first, int last) const { return testenv::rowsOf(report.summary, first, last, 21, 22); }

    CollectionAnalysisReport report;
    plat::SheetModel sheet;
    common::QuietProgress progress;
};

CollectionAnalysisParams summaryParams()
{
    CollectionAnalysisParams p = colltest::params();
    p.summary = true;
    return p;
}

TEST_F(CollectionSummary, FixtureByPromoterBothSheets)
{
    colltest::build(db());
    // The parameters change between the two setups: the first runs untitled under the fixture's
    // unit name, the second, inside run(), titled and under another name. Only the detail sheet
    // may take up the change; the summary must keep its opening titles.
    CollectionAnalysisParams p = summaryParams();
    p.titled = false;
    report.setup(sheet, p);  // the opening lays the summary sheet out
    p.titled = true;
    p.request.unitName = QStringLiteral("Another Unit");
    colltest::byPromoter(p);
    EXPECT_EQ(run(p), 25);
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Promoterwise Outstanding Report of April as on 15-Apr-2024"));
    EXPECT_EQ(sheet.text(2, 1), QStringLiteral("Another Unit"));
    // Groups by code: the two promoters named "ZONE A" apart, each with its heading.
    const QString a001 = QStringLiteral("|A001|Raman|Kottayam|1,235|235|1,000|1,200||1,200|1,000|1,000|2,200|501|1,200|"
                                        "1,701|501|734|499|2,500|30|x");
    // A group's Sub Total follows its agents directly, except in the last group, where a blank
    // line comes first. Column 17 is column 16 less column 10: for A001 1,701 - 1,200 = 501, for
    // A002 100 - (-251) = 351. The Sub Totals here leave it blank, yet the Grand Total has 501 +
    // 351 + 75 = 927.
    EXPECT_EQ(detail(6, 25),
              (QStringList{
                  "ZONE A|||||||||||||||||||||pname",
                  "1" + a001,
                  "Sub Total||||1,235|235|1,000|1,200||1,200|1,000|1,000|2,200|501|1,200|1,701||734|499|2,500|30|"
                  "SubTotal",
                  "|||||||||||||||||||||x",
                  "ZONE A|||||||||||||||||||||pname",
                  "2|A002|Sita|Pala|-350||200||251|-251|||||100|100|351|||||x",
                  "3|A006|Babu|Vaikom|101|1|100|||||100|100|||||101|100|11||x",
                  "Sub Total||||-249|1|300||251|-251||100|100||100|100||101|100|11||SubTotal",
                  "|||||||||||||||||||||x",
                  "Zone a|||||||||||||||||||||pname",
                  "4|A005|Devi|Ettumanoor|500|200|300||75|-75||300|225||||75|425|225|11|1|x",
                  "Sub Total||||500|200|300||75|-75||300|225|||||425|225|11|1|SubTotal",
                  "|||||||||||||||||||||x",
                  "ZONE B|||||||||||||||||||||pname",
                  "5|A003|Gopi|Town||||||||||||||||||x",
                  "|||||||||||||||||||||x",
                  "Sub Total|||||||||||||||||||||SubTotal",
                  "|||||||||||||||||||||x",
                  "Grand Total||||1,486|436|1,600|1,200|326|874|1,000|1,400|2,525|501|1,300|1,801|927|1,260|824|2,522|"
                  "31|GTot",
                  "|||||||||||||||||||||"}))
        << detail(6, 25).join("\n").toStdString();
    // The summary: one row per group, its name and its Sub Total's figures, numbers as
    // written (no figure format), then the Grand Total two rows under the last group.
    EXPECT_EQ(report.summary.text(1, 1), QStringLiteral("VS - Daily"));
    EXPECT_EQ(report.summary.text(2, 1), QStringLiteral("Kottayam Unit"));  // as at the opening
    EXPECT_EQ(report.summary.text(3, 1), QStringLiteral("Outstanding Report "));
    EXPECT_EQ(report.summary.text(4, 1), QStringLiteral("Category"));
    EXPECT_EQ(report.summary.colWidth(1), 7900);
    // Code, name and place have no use in a group row. The columns are hidden by zero width, not
    // removed, so a figure has the same column number on both sheets.
    for (int c = 2; c <= 4; ++c) EXPECT_EQ(report.summary.colWidth(c), 0) << c;
    EXPECT_EQ(report.summary.text(4, 3), QStringLiteral("Name"));
    // Figures the detail sheet leaves blank appear here as 0, and there are no thousands
    // separators: 1,235 reads 1235. ZONE B, with no figures at all, still gets its row.
    EXPECT_EQ(summary(6, 11),
              (QStringList{"ZONE A||||1235|235|1000|1200|0|1200|1000|1000|2200|501|1200|1701|0|734|499|2500|30|",
                           "ZONE A||||-249|1|300|0|251|-251|0|100|100|0|100|100|0|101|100|11|0|",
                           "Zone a||||500|200|300|0|75|-75|0|300|225|0|0|0|0|425|225|11|1|",
                           "ZONE B||||0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|",
                           "|||||||||||||||||||||",
                           "Grand Total||||1486|436|1600|1200|326|874|1000|1400|2525|501|1300|1801|927|1260|824|2522|"
                           "31|"}))
        << summary(6, 11).join("\n").toStdString();
    // Four groups in rows 6 to 9, a blank row 10 and the Grand Total in row 11; nothing may follow
    // it.
    EXPECT_EQ(report.summary.lastRow(), 11);
    EXPECT_FALSE(report.summary.style(6, 1).bold);
    EXPECT_EQ(report.summary.style(6, 1).fontColour, QColor(128, 0, 0).rgba());
    EXPECT_EQ(report.summary.style(7, 5).fontColour, QColor(128, 0, 0).rgba());
    EXPECT_TRUE(report.summary.style(11, 1).bold);
    EXPECT_EQ(report.summary.style(11, 5).fontColour, QColor(192, 0, 0).rgba());
    // Export saves the summary sheet; the detail sheet is the report's own.
    EXPECT_EQ(&report.exportSheet(sheet, p), &report.summary);
}

/// One agent of promoter `promoter` with its outstanding of the period 1 to `to` March.
void member(const plat::Db& db, const QString& code, const QString& promoter, const QString& b = "0",
            const QString& c = "0", int copies = 0, const QDate& to = colltest::kTo)
{
    // The serial number is "S" plus the code, so a receipt or journal for agent A1 must be given
    // "SA1".
    colltest::agent(db, "S" + code, code, "N" + code, "P", promoter);
    // `b` is the ledger balance, shown in column 5, and `c` the billed amount; the security
    // balance is always 0.
    db.exec(QStringLiteral("INSERT INTO circ_dlyoutstanding (unit_code, os_agent_code, os_ledger_bal, os_bill_amt, "
                           "os_sec_bal, os_copy, os_from_date, os_to_date) VALUES ('KTM', ?, ?, ?, 0, ?, ?, ?)"),
            {code, b, c, copies, plat::dbDate(colltest::kFrom), plat::dbDate(to)});
}

// One example of the table. The size of `detail` also fixes the row number the run must return, so
// its list has to end with the blank row after the Grand Total, written "/".
struct SummaryCase {
    const char* what;
    bool byPromoter;
    std::function<void(const plat::Db&)> data;
    QStringList detail;   ///< rows from 6: the code (or column 1) and the kind
    QStringList summary;  ///< column 1 of the summary rows from 6 to its last row
    QList<std::tuple<bool, int, int, QString>> cells{};  ///< summary sheet?, row, column, shown text
    // Used for the request only. A case with another end date must also pass it to member(), as
    // the 30 March case does.
    QDate to = colltest::kTo;
};

TEST_F(CollectionSummary, GroupsRowsAndFiguresAsTable)
{
    const QList<SummaryCase> cases{
        {"two groups", true,
         [](const plat::Db& db) {
             // Alpha's 100 + 200 and Beta's 300 give two equal rows of 300 and a Grand Total of
             // 600 in summary row 9.
             colltest::promoter(db, "PA", "Alpha");
             colltest::promoter(db, "PB", "Beta");
             member(db, "A1", "PA", "100", "50");
             member(db, "A2", "PA", "200", "50");
             member(db, "B1", "PB", "300", "50");
         },
         {"Alpha/pname", "A1/x", "A2/x", "Sub Total/SubTotal", "/x", "Beta/pname", "B1/x", "/x", "Sub Total/SubTotal",
          "/x", "Grand Total/GTot", "/"},
         {"Alpha", "Beta", "", "Grand Total"},
         {{true, 6, 5, "300"}, {true, 7, 5, "300"}, {true, 9, 5, "600"}, {false, 9, 5, "300"}}},
        {"no category", false,
         [](const plat::Db& db) {
             // The promoter exists but is not asked for: no heading, and a single summary row with
             // an empty name.
             colltest::promoter(db, "PA", "Alpha");
             member(db, "A1", "PA", "100", "50");
             member(db, "A2", "PA", "200", "50");
         },
         {"A1/x", "A2/x", "/x", "Sub Total/SubTotal", "/x", "Grand Total/GTot", "/"},
         {"", "", "Grand Total"},
         {{true, 6, 5, "300"}, {true, 8, 5, "300"}}},
        {"no agents", true, [](const plat::Db&) {},
         {"/x", "Sub Total/SubTotal", "/x", "Grand Total/GTot", "/"},
         {"", "", "Grand Total"},
         {{true, 6, 5, "0"}, {true, 8, 5, "0"}}},
        {"one name, two codes", true,
         [](const plat::Db& db) {
             colltest::promoter(db, "P1", "Same");
             colltest::promoter(db, "P2", "Same");
             member(db, "A1", "P1");
             member(db, "A2", "P2");
             // Added last but listed before A2, since agents are gathered by promoter code, not by
             // name or order of entry.
             member(db, "A3", "P1");
         },
         {"Same/pname", "A1/x", "A3/x", "Sub Total/SubTotal", "/x", "Same/pname", "A2/x", "/x", "Sub Total/SubTotal",
          "/x", "Grand Total/GTot", "/"},
         {"Same", "Same", "", "Grand Total"}},
        {"an empty first code and name", true,
         [](const plat::Db& db) {
             // The detail heading stays empty, while the summary names this group "No Inspector".
             colltest::promoter(db, "", "");
             colltest::promoter(db, "PB", "Beta");
             member(db, "A1", "", "70", "0");
             member(db, "B1", "PB");
         },
         {"/pname", "A1/x", "Sub Total/SubTotal", "/x", "Beta/pname", "B1/x", "/x", "Sub Total/SubTotal", "/x",
          "Grand Total/GTot", "/"},
         {"No Inspector", "Beta", "", "Grand Total"},
         {{true, 6, 5, "70"}, {false, 8, 5, "70"}}},
        {"45 copies over 30 days; arrear of 100.40 over 100.00", false,
         [](const plat::Db& db) {
             colltest::promoter(db, "PA", "Alpha");
             // 45 copies over the 30 days from 1 to 30 March are 1.5 a day, shown as 2. The arrear
             // of 100.40 - 100.00 = 0.40 rounds to nothing and is left blank, and the balance
             // shows as 100.
             member(db, "A1", "PA", "100.40", "100.00", 45, {2024, 3, 30});
         },
         {"A1/x", "/x", "Sub Total/SubTotal", "/x", "Grand Total/GTot", "/"},
         {"", "", "Grand Total"},
         {{false, 6, 21, "2"}, {false, 6, 6, ""}, {false, 6, 5, "100"}, {true, 6, 21, "2"}},
         {2024, 3, 30}},
        {"the last group's collection below its journals", true,
         [](const plat::Db& db) {
             colltest::promoter(db, "PA", "Alpha");
             member(db, "A1", "PA", "500", "100");
             // A debit of 150 against a receipt of 100 makes column 17 of the group 100 - 150 =
             // -50. The summary's group row shows it, the detail's Sub Total is blank and the
             // summary's Grand Total shows 0.
             colltest::journal(db, "A1", "SA1", {2024, 4, 5}, "150", "0");
             colltest::receipt(db, {"A1", "SA1", {2024, 4, 5}, "100"});
         },
         {"Alpha/pname", "A1/x", "/x", "Sub Total/SubTotal", "/x", "Grand Total/GTot", "/"},
         {"Alpha", "", "Grand Total"},
         {{true, 6, 17, "-50"}, {false, 9, 17, ""}, {true, 8, 17, "0"}, {true, 6, 16, "100"}, {true, 6, 10, "150"}}},
    };
    for (const SummaryCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one database within a single test, so each must start from empty tables.
        testenv::emptyAllTables();
        c.data(db());
        CollectionAnalysisParams p = summaryParams();
        if (c.byPromoter) colltest::byPromoter(p);
        p.request.to = c.to;
        // These locals hide the fixture's members. A new report is needed for each case because a
        // summary sheet keeps what its first setup laid out.
        CollectionAnalysisReport report;
        plat::SheetModel sheet;
        report.setup(sheet, p);
        const int after = report.run(db(), p, sheet, progress);
        EXPECT_EQ(after, 5 + int(c.detail.size())) ;
        QStringList outline;
        // Agent lines are known by their code in column 2. Headings and totals have none there, so
        // their column 1 is taken; a blank line gives "/x".
        for (int r = 6; r < 6 + c.detail.size(); ++r)
            outline << (sheet.text(r, 2).isEmpty() ? sheet.text(r, 1) : sheet.text(r, 2)) + "/" + sheet.text(r, 22);
        EXPECT_EQ(outline, c.detail);
        QStringList names;
        // Reading up to lastRow() makes a surplus row at the end fail the comparison too.
        for (int r = 6; r <= report.summary.lastRow(); ++r) names << report.summary.text(r, 1);
        EXPECT_EQ(names, c.summary);
        for (const auto& [onSummary, r, col, text] : c.cells)
            EXPECT_EQ((onSummary ? report.summary : sheet).text(r, col).toStdString(), text.toStdString()) << r << "," << col;
    }
}

} // namespace
