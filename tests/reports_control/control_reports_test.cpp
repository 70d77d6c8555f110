// The control account and journal reports' fills on the fixture of control_fixture.h:
// each report's rows as a table, with and without Split, by user type, and the edge
// cases of their filters as tables of cases.
#include <gtest/gtest.h>

#include "reports/audit_books.h"
#include "reports/control_reports.h"
#include "reports/control_reports_screen.h"
#include "reports/outstanding.h"
#include "tests/reports_control/control_fixture.h"
#include "tests/support/test_env.h"

using namespace reports;
using controltest::rowsOf;

namespace {

// Tests work through sheet and progress, which hold the outcome of the latest run() only, so a
// check on one run must come before the next. Returned counters are sheet rows: the filled rows
// begin at 5, and 4 means titles and heading alone.
class ControlReports : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        controltest::build(db());
    }
    // Leaves period, scheme name, split and the agent and head filters at their defaults; a test
    // sets what it needs on the copy. The unit stays KTM whatever scope is passed.
    static ControlParams params(const QDate& from, const QDate& to, const common::ReportScope& scope = controltest::scope())
    {
        ControlParams p;
        p.scope = scope;
        p.from = from;
        p.to = to;
        p.unitCode = controltest::kUnit;
        p.unitName = QStringLiteral("Kottayam Unit");
        return p;
    }
    static ControlParams march(const common::ReportScope& scope = controltest::scope())
    {
        return params({2024, 3, 1}, {2024, 3, 31}, scope);
    }
    // Clears both members first, so that rows, refusals, messages and status found afterwards
    // belong to this run, even when one report object runs several times. The result is the
    // report's own row counter.
    template <class R>
    int run(R& report, const ControlParams& p)
    {
        progress = {};
        sheet = {};
        return report.run(db(), p, sheet, progress);
    }
    plat::SheetModel sheet;
    common::QuietProgress progress;
};

// Compares the title and the whole table of each case. A row is a text with its cells joined by
// "|" and the row's kind last, as in "|Receipts|2500.00||det".
TEST_F(ControlReports, DailyControlStatement)
{
    struct Case {
        const char* what;
        ControlParams p;
        QString title;
        QStringList rows;
    };
    // The picked period only lengthens the title; the rows are found by the dates, as the cases
    // without a period show.
    ControlParams marchPeriod = march();
    marchPeriod.period = QStringLiteral("01-Mar-2024 To 31-Mar-2024");
    // February is stored for user type 0 only, which is the type of this scope. Its opening of
    // 1400.00 and March's 1500.00 must stand together under priority 1, before the sales of
    // priority 2.
    ControlParams both = params({2024, 2, 1}, {2024, 3, 31});
    const std::vector<Case> cases{
        {"user type 0, the period picked", marchPeriod, QStringLiteral("Control Statement From 01-Mar-2024 To 31-Mar-2024"),
         {"|Bill Account|||achead", "|Opening Balance||1500.00|det", "|Sale Values(Daily)||3000.00|det",
          "|Receipts|2500.00||det", "|Closing Balance|||det", "|Security Account|||sachead",
          "|Security Opening Balance||400.00|det", "|Security Closing Balance|460.00||det", "|Sale Copies|||sachead",
          "|Sale of Daily||1200|cdet", "|Sale of Sunday||0|cdet"}},
        {"user type 1 sees the other pass", march(controltest::scope(QStringLiteral("DLY"), true)),
         QStringLiteral("Control Statement"),
         {"|Bill Account|||achead", "|Opening Balance||1600.00|det", "|Sale Values(Daily)||3000.00|det",
          "|Receipts|2600.00||det", "|Closing Balance|||det", "|Security Account|||sachead",
          "|Security Opening Balance||400.00|det", "|Security Closing Balance|460.00||det", "|Sale Copies|||sachead",
          "|Sale of Daily||1200|cdet", "|Sale of Sunday||0|cdet"}},
        {"two periods interleave by priority", both, QStringLiteral("Control Statement"),
         {"|Bill Account|||achead", "|Opening Balance||1400.00|det", "|Opening Balance||1500.00|det",
          "|Sale Values(Daily)||3000.00|det", "|Receipts|2500.00||det", "|Closing Balance|||det",
          "|Security Account|||sachead", "|Security Opening Balance||400.00|det",
          "|Security Closing Balance|460.00||det", "|Sale Copies|||sachead", "|Sale of Daily||1100|cdet",
          "|Sale of Daily||1200|cdet", "|Sale of Sunday||0|cdet"}},
        {"no stored rows: the three headings", params({2024, 4, 1}, {2024, 4, 30}), QStringLiteral("Control Statement"),
         {"|Bill Account|||achead", "|Security Account|||sachead", "|Sale Copies|||sachead"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ControlStatementReport statement;
        const int counter = run(statement, c.p);
        EXPECT_EQ(counter, 5 + int(c.rows.size()));  // the row after the last
        EXPECT_EQ(sheet.text(3, 1), c.title);
        EXPECT_EQ(rowsOf(sheet, 5, 4 + int(c.rows.size()), 4, 5), c.rows);
    }
    // Another product: the titles and the heading alone.
    ControlStatementReport statement;
    EXPECT_EQ(run(statement, march(controltest::scope(QStringLiteral("WKLY")))), 4);
}

// One parameter set is changed step by step, so the blocks depend on their order: the April dates
// are kept to the end, and Split stays on until it is cleared. The outstanding is picked by the
// period's text and the journals by the dates, which is why the two can be emptied one after the
// other.
TEST_F(ControlReports, VesperControlStatement)
{
    ControlParams p = params({2024, 3, 1}, {2024, 3, 7}, controltest::scope(QStringLiteral("VSP")));
    p.period = controltest::kVesperWeek;
    p.schemeName = QStringLiteral("SALE");
    ControlStatementReport statement;
    ASSERT_EQ(run(statement, p), 12);
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Control Statement From 01-Mar-2024 To 07-Mar-2024"));
    // Opening, sales and closing add both schemes: 100 - 50, 350 + 0 and 130 - 50. Other Payments
    // is 30 + 5 + 7 = 42, without the line of 8 March. Other Receipts takes the credit of 12 and
    // not the free copies' 9.
    EXPECT_EQ(rowsOf(sheet, 5, 12, 4, 5),
              (QStringList{"|     Opening Balance|--|50.00|opbal", "|     SALE||350.00|", "|     Security Contribution||4.00|",
                           "|     Other Payments|--|42.00|",  // every journal debit, the free copies' and a head's without master row too
                           "|     Receipts|300.00||", "|     Other Receipts|16.00|--|",  // 4.00 of security and 12.00
                           "|     Forwarding Charges|20.00||", "|     Closing Balance|80.00||cbal"}));

    p.split = true;
    // Split adds four lines, one head under Other Payments and three entries under Other Receipts,
    // so the last row moves from 12 to 16. The 30.00 is H01 without the 7 of the free copies.
    ASSERT_EQ(run(statement, p), 16);
    EXPECT_EQ(rowsOf(sheet, 8, 16, 4, 5),
              (QStringList{"|     Other Payments|||", "|               (1) Bill Adjustment|--|30.00|", "|     Receipts|300.00||",
                           "|     Other Receipts|||", "|               (1) Bill Adjustment|0.00|--|",
                           "|               (2) Discount|12.00|--|", "|               (3) SECURITY RECEIPT|4.00||",
                           "|     Forwarding Charges|20.00||", "|     Closing Balance|80.00||cbal"}));

    // Dates without a journal line: "--" on both sides, no head lines.
    p.from = {2024, 4, 1};
    p.to = {2024, 4, 7};
    ASSERT_EQ(run(statement, p), 12);
    // Four cells of "--" make the eight dashes. Without head lines Other Receipts is at row 10
    // again; with them, row 10 was Receipts.
    EXPECT_EQ(sheet.text(8, 3) + sheet.text(8, 4) + sheet.text(10, 3) + sheet.text(10, 4), QStringLiteral("--------"));

    // A week without outstanding: zeros throughout.
    p.period = QStringLiteral("08-Mar-2024 To 14-Mar-2024");
    p.split = false;
    ASSERT_EQ(run(statement, p), 12);
    // A zero opening goes to the debit side with "--" in credit, the other way round from the
    // opening of 50.
    EXPECT_EQ(sheet.text(5, 3), QStringLiteral("0.00"));
    EXPECT_EQ(sheet.text(5, 4), QStringLiteral("--"));
    EXPECT_EQ(sheet.text(12, 3), QStringLiteral("0.00"));

    // No period: refused, the title written before the check.
    p.period.clear();
    EXPECT_EQ(run(statement, p), 4);
    ASSERT_EQ(progress.refusals.size(), 1u);
    EXPECT_EQ(progress.refusals[0].text, kSelectBillingPeriod);
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Control Statement From "));
}

TEST_F(ControlReports, SplitSaysWhatItsLinesLeaveOut)
{
    // The Split form keeps the security contribution under Other Receipts only
    // beside journal heads, and no head line carries the journals of free copies or of
    // heads without a name: the screen says by how much each side falls short.
    struct Case {
        const char* what;
        QDate from, to;
        bool split;
        QString status;
    };
    // The 12.00 is Other Payments' 42 less the 30 on its head line: 7 of the free copies and 5 on
    // H99. With April dates the week's outstanding still gives a security contribution of 4.00, as
    // the period is unchanged.
    const std::vector<Case> cases{
        {"without Split nothing is said", {2024, 3, 1}, {2024, 3, 7}, false, {}},
        {"journal heads: the 12.00 of the free copies and of the head without a name", {2024, 3, 1}, {2024, 3, 7}, true,
         QStringLiteral("Split: Credit is 12.00 less than without Split (journals on free copies or of heads without "
                        "a name are in no breakdown).")},
        {"no journal line: the security contribution is on no line", {2024, 4, 1}, {2024, 4, 7}, true,
         QStringLiteral("Split: Debit is 4.00 less than without Split (the Security Contribution is listed only with "
                        "journal heads).")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ControlParams p = params(c.from, c.to, controltest::scope(QStringLiteral("VSP")));
        p.period = controltest::kVesperWeek;
        p.split = c.split;
        ControlStatementReport statement;
        run(statement, p);
        EXPECT_EQ(progress.status, c.status);
    }

    // The words for each part left out, the security and an unnamed head's credit together.
    using plat::Decimal;
    const auto d = [](const char* t) { return *Decimal::parse(QString::fromLatin1(t)); };
    // With the first argument true the contribution counts as left out; with false, as in the last
    // two calls, it counts as listed. The last argument is what the head lines carry, held against
    // the journal debits and credits before it.
    EXPECT_EQ(SplitShortfall(true, d("742.35"), {}, {}, {}),
              QStringLiteral("Split: Debit is 742.35 less than without Split (the Security Contribution is listed only "
                             "with journal heads)."));
    // The journal credit of 10 is on no head line and joins the security in one sum, 742.35 + 10 =
    // 752.35, with both reasons named.
    EXPECT_EQ(SplitShortfall(true, d("742.35"), {}, d("10"), {}),
              QStringLiteral("Split: Debit is 752.35 less than without Split (the Security Contribution is listed only "
                             "with journal heads; journals of heads without a name are in no breakdown)."));
    EXPECT_EQ(SplitShortfall(false, d("742.35"), d("30"), d("12"), {d("30"), d("12")}), QString());
    EXPECT_EQ(SplitShortfall(false, d("742.35"), d("30.004"), d("12"), {d("30.00"), d("12")}), QString())
        << "the head lines carry their sums to two decimals";
}

// Sums per head and voucher whatever the flags: V2 is 50 + 99 with the cancelled entry, and the
// total is 200 + 40 + 25 + 149 + 10 = 424. The weekly entry of 15 and Ernakulam's 500 are not in
// it.
TEST_F(ControlReports, ControlBreakup)
{
    ControlBreakupReport breakup;
    ASSERT_EQ(run(breakup, march()), 13);
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Control Break Up from 01-Mar-2024 to 31-Mar-2024"));
    // Every journal of the unit counts, cancelled and flagged ones too; debits and
    // credits together.
    EXPECT_EQ(rowsOf(sheet, 5, 13, 3, 4),
              (QStringList{"Bill Adjustment|V1|200.00|x", "Bill Adjustment|V3|40.00|x", "Bill Adjustment|V5|25.00|x",
                           "|||x", "Discount|V2|149.00|x", "|||x", "Odd|V4|10.00|x", "|||x", "Total||424.00|gtot"}));
    EXPECT_EQ(run(breakup, params({2024, 3, 6}, {2024, 3, 6})), 7);
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Control Break Up on 06-Mar-2024"));
    // A range that ends before it starts is refused on the "to" field, and no date gets into the
    // title.
    EXPECT_EQ(run(breakup, params({2024, 3, 7}, {2024, 3, 6})), 4);
    EXPECT_EQ(progress.refusals.at(0).field, QStringLiteral("to"));
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Control BreakUp "));
}

TEST_F(ControlReports, JournalEntryStatement)
{
    struct Case {
        const char* what;
        common::ReportScope scope;
        QStringList rows;
    };
    // The rows shared by both user types. The head's amount stands on its own side and the agents'
    // on the opposite one, so each voucher here balances. V4 is missing because its head is
    // neither debit nor credit, and V2 carries 50 without the cancelled 99.
    const QStringList common{
        "04-Mar-2024|H01|Bill Adjustment|V1|200.00||det",  // dated by its earliest entry
        "05-Mar-2024|D001|Ravi|V1||100.00|det",
        "04-Mar-2024|D002|Mini|V1||100.00|det",
        "||||||det",
        "06-Mar-2024|D001|Ravi|V2|50.00||det",  // a credit head: its agents first
        "06-Mar-2024|H02|Discount|V2||50.00|det",
        "||||||det",
        "07-Mar-2024|H01|Bill Adjustment|V5|25.00||det",
        "07-Mar-2024|D001|Ravi|V5||25.00|det",  // entered under his other scheme: his code of this one
        "||||||det",
    };
    // Totals are 200 + 50 + 25 = 275, and 40 more with V3. One blank row closes the last voucher
    // and another precedes the total.
    const std::vector<Case> cases{
        {"user type 0", controltest::scope(), common + QStringList{"||||||det", "Total||||275.00|275.00|gtot"}},
        {"user type 1 sees the flagged voucher", controltest::scope(QStringLiteral("DLY"), true),
         common + QStringList{"09-Mar-2024|H01|Bill Adjustment|V3|40.00||det", "09-Mar-2024|D002|Mini|V3||40.00|det",
                              "||||||det", "||||||det", "Total||||315.00|315.00|gtot"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JournalStatementReport statement;
        const int counter = run(statement, march(c.scope));
        ASSERT_EQ(counter, 4 + int(c.rows.size()));
        EXPECT_EQ(rowsOf(sheet, 5, counter, 6, 7), c.rows);
    }
    JournalStatementReport statement;
    // With no entry this report still writes a blank row and zero totals, in rows 5 and 6, unlike
    // the register below.
    EXPECT_EQ(run(statement, params({2024, 4, 1}, {2024, 4, 1})), 6);
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Journal Entry Statement on 01-Apr-2024"));
    EXPECT_EQ(rowsOf(sheet, 5, 6, 6, 7), (QStringList{"||||||det", "Total||||0.00|0.00|gtot"}));
}

// An entry whose agent has no detail row of the product and scheme gets no agent line;
// its amounts stay in the head line, so the totals differ by them. An agent line shows
// the entry's own voucher, whose letter case may differ from the head's.
TEST_F(ControlReports, JournalEntryStatementAgentLines)
{
    using controltest::Journal;
    // S3 has the Vesper paper only, and S4 the daily only under CMB00005, so neither has a line of
    // the scope's DLY with CMB00004 to take a code from.
    testenv::insertAgent(db(), testenv::TestAgent{controltest::kUnit, QStringLiteral("S3"), QStringLiteral("Vesper Only"), {},
                                                  {testenv::TestAgentLine{QStringLiteral("V003"), QStringLiteral("VSP"),
                                                                          QStringLiteral("CMB00001")}}});
    testenv::insertAgent(db(), testenv::TestAgent{controltest::kUnit, QStringLiteral("S4"), QStringLiteral("Free Only"), {},
                                                  {testenv::TestAgentLine{QStringLiteral("D104"), QStringLiteral("DLY"),
                                                                          QStringLiteral("CMB00005")}}});
    // April dates keep these apart from the fixture's March entries. J20 and J21 differ in the
    // voucher's letter case and still must form one group of 50.
    for (const Journal& j : {
             Journal{"J20", "2024-04-02", "V010", "H02", "D001", "S1", 0, 30},
             Journal{"J21", "2024-04-02", "v010", "H02", "D002", "S2", 0, 20},
             Journal{"J22", "2024-04-03", "V011", "H01", "D104", "S4", 15, 0},
             Journal{"J23", "2024-04-04", "V012", "H02", "V003", "S3", 0, 12},
         })
        controltest::journal(db(), j);
    JournalStatementReport statement;
    const int counter = run(statement, params({2024, 4, 1}, {2024, 4, 30}));
    const QStringList rows = rowsOf(sheet, 5, counter, 6, 7);
    // Debit sums to 30 + 20 + 15 = 65 and credit to 50 + 12 = 62; the missing agent lines would
    // have added 12 and 15, making 77 on both sides.
    struct Line {
        const char* what;
        QString row;
    } lines[] = {
        {"a credit head: its agents first, each with its own voucher", "02-Apr-2024|D001|Ravi|V010|30.00||det"},
        {"", "02-Apr-2024|D002|Mini|v010|20.00||det"},
        {"the head line of both", "02-Apr-2024|H02|Discount|V010||50.00|det"},
        {"", "||||||det"},
        {"an agent of the free copies' scheme alone: the head line, no blank row", "03-Apr-2024|H01|Bill Adjustment|V011|15.00||det"},
        {"an agent of the Vesper paper alone: the head line and a blank row", "04-Apr-2024|H02|Discount|V012||12.00|det"},
        {"", "||||||det"},
        {"", "||||||det"},
        {"the totals without the missing agent lines", "Total||||65.00|62.00|gtot"},
    };
    ASSERT_EQ(rows.size(), std::size(lines));
    for (size_t i = 0; i < std::size(lines); ++i) {
        // The head line carries the voucher of one of its entries.
        if (i == 2)
            EXPECT_EQ(rows[qsizetype(i)].toUpper(), lines[i].row.toUpper()) << lines[i].what;
        else
            EXPECT_EQ(rows[qsizetype(i)], lines[i].row) << lines[i].what << " (line " << i << ")";
    }
}

// Lists entries singly in date order, not by voucher, so J2 comes before J1. Heads of neither side
// are listed too, and an agent keeps the code the entry was made under, D101 and not D001.
TEST_F(ControlReports, JournalEntryRegister)
{
    struct Case {
        const char* what;
        const char* product;
        const char* agent;
        const char* head;
        QStringList rows;
    };
    // The flagged J5 and the cancelled J4 are absent, so the debit is 100 + 100 + 25 + 10 = 235.
    // The weekly case covers Mini's two lines, which must not double the entry.
    const std::vector<Case> cases{
        {"every head and agent", "DLY", "", "",
         {"1|J2|04-Mar-2024|V1|D002|Mini|Bill Adjustment|100.00|0.00|det",
          "2|J1|05-Mar-2024|V1|D001|Ravi|Bill Adjustment|100.00|0.00|det",
          "3|J3|06-Mar-2024|V2|D001|Ravi|Discount|0.00|50.00|det",
          "4|J7|07-Mar-2024|V5|D101|Ravi|Bill Adjustment|25.00|0.00|det", "5|J6|08-Mar-2024|V4|D001|Ravi|Odd|10.00|0.00|det",
          "|||||||||det", "Grand Total|||||||235.00|50.00|gtot"}},
        {"one agent", "DLY", "D001", "",
         {"1|J1|05-Mar-2024|V1|D001|Ravi|Bill Adjustment|100.00|0.00|det",
          "2|J3|06-Mar-2024|V2|D001|Ravi|Discount|0.00|50.00|det", "3|J6|08-Mar-2024|V4|D001|Ravi|Odd|10.00|0.00|det",
          "|||||||||det", "Grand Total|||||||110.00|50.00|gtot"}},
        {"one head", "DLY", "", "H02",
         {"1|J3|06-Mar-2024|V2|D001|Ravi|Discount|0.00|50.00|det", "|||||||||det",
          "Grand Total|||||||0.00|50.00|gtot"}},
        {"the weekly: an agent of two schemes listed once", "WKLY", "", "",
         {"1|J8|07-Mar-2024|W1|W002|Mini|Bill Adjustment|15.00|0.00|det", "|||||||||det",
          "Grand Total|||||||15.00|0.00|gtot"}},
        {"no entry: no blank row, no total", "DLY", "D999", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ControlParams p = march(controltest::scope(QString::fromLatin1(c.product)));
        p.agentCode = QString::fromLatin1(c.agent);
        p.journalCode = QString::fromLatin1(c.head);
        JournalRegisterReport journals;
        const int counter = run(journals, p);
        ASSERT_EQ(counter, 4 + int(c.rows.size()));
        EXPECT_EQ(rowsOf(sheet, 5, counter, 9, 11), c.rows);
        // The sheet is expected to reach five rows past the counter, in the empty case too, where
        // 4 gives 9.
        EXPECT_EQ(sheet.lastRow(), counter + 5);
    }
    // The filters hide their columns; the unit must be one of the user's.
    JournalRegisterReport journals;
    ControlParams p = march();
    p.agentCode = QStringLiteral("D001");
    p.journalCode = QStringLiteral("H01");
    run(journals, p);
    // Columns 5 and 6 hold the agent and 7 the head; the sum is zero only if all three are hidden.
    EXPECT_EQ(sheet.colWidth(5) + sheet.colWidth(6) + sheet.colWidth(7), 0);
    p.unitCode = QStringLiteral("EKM");
    EXPECT_EQ(run(journals, p), 4);
    EXPECT_EQ(progress.messages, QStringList{kUnitNotAllowed});
    p.unitCode.clear();
    // An empty unit fills nothing and says nothing; run() has cleared the message of the run
    // before.
    EXPECT_EQ(run(journals, p), 4);
    EXPECT_TRUE(progress.messages.isEmpty());
}

TEST_F(ControlReports, ControlStatementFromAfterAPick)
{
    struct Case {
        QDate last, from;
    };
    // The start is 30 days back in the March and February cases and 29 in April's, so neither a
    // fixed count of days nor the first of the month fits all three: 28 February 2023 gives 29
    // January.
    for (const Case& c : {Case{{2024, 4, 30}, {2024, 4, 1}}, Case{{2024, 3, 31}, {2024, 3, 1}},
                          Case{{2023, 2, 28}, {2023, 1, 29}}})
        EXPECT_EQ(ControlStatementFrom(c.last), c.from) << qPrintable(c.last.toString());
}

} // namespace
