// The audit books' fills on the fixture of audit_fixture.h: each report's rows as a
// table, the use-flag and product rules as tables of cases, the agent balance as on a
// date by its cases (and the unit's balances read at once against it), and the book
// debts formula's operators.
#include <gtest/gtest.h>

#include "reports/audit_books.h"
#include "tests/reports_audit/audit_fixture.h"
#include "tests/support/spellings.h"
#include "tests/support/test_env.h"

using namespace reports;
using audittest::rowsOf;
using plat::Decimal;

namespace {

// SetUp fills the database before each test, and run leaves its results in sheet and progress for
// the test to read. The number a report returns is the last row it counted. In the cash book,
// sales day books, trial balance and opening balance the lines start at row 5, so 4 means nothing
// was listed; the book debts start at row 6.
class AuditBooks : public testenv::DbTest {
protected:
    // The base class goes first because build writes through db(), which the base supplies.
    void SetUp() override
    {
        DbTest::SetUp();
        audittest::build(db());
    }
    static AuditParams params(const QDate& from, const QDate& to, const common::ReportScope& scope = audittest::scope())
    {
        return {scope, from, to, {}};
    }
    static AuditParams march(const common::ReportScope& scope = audittest::scope())
    {
        return params({2024, 3, 1}, {2024, 3, 31}, scope);
    }
    // Clears what an earlier run left, so a test may call it several times and still read the
    // messages, refusals and cells of the latest run alone.
    template <class R>
    int run(R& report, const AuditParams& p)
    {
        progress = {};
        sheet = {};
        return report.run(db(), p, sheet, progress);
    }
    plat::SheetModel sheet;
    common::QuietProgress progress;
};

// Of the daily's receipts, R2 (use flag), R4 (security), R5 (cancelled), R7 (other scheme) and R8
// (April) must stay out, which leaves R1, R3 and R6.
TEST_F(AuditBooks, CashBookDayByDay)
{
    CashBookReport book;
    ASSERT_EQ(run(book, march()), 15);
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Cash Book from 01-Mar-2024 to 31-Mar-2024"));
    // Ten cells and then the row kind from column 11. Cash goes to column 6 and cheques or drafts
    // to column 7; a Day Total repeats the two sums in columns 8 and 9, while the Grand Total
    // stays in 6 and 7: 500.00 + 75.50 = 575.50 in cash.
    const QStringList expected{
        "R1|04-Mar-2024|D001|Cash||500.00|||||det",
        "Day Total|||||||500.00|0.00||gtot",
        "||||||||||det",
        "R3|05-Mar-2024|D001|Cheque|||300.00||||det",  // a draft: no number
        "Day Total|||||||0.00|300.00||gtot",
        "||||||||||det",
        "R6|06-Mar-2024|D003|Cash||75.50|||||det",
        "Day Total|||||||75.50|0.00||gtot",
        "||||||||||gtot",
        "||||||||||det",
        "Grand Total|||||575.50|300.00||||gtot",
    };
    EXPECT_EQ(rowsOf(sheet, 5, 15, 10, 11), expected);
    // The sheet runs two rows past the returned counter of 15.
    EXPECT_EQ(sheet.lastRow(), 17);
    // The receipt of a row, beyond the row kind, for the drill-down.
    EXPECT_EQ(sheet.text(8, CashBookReport::ReceiptNo), QStringLiteral("R3"));
    // Row 8 is R3: row 5 holds R1, row 6 its Day Total and row 7 the blank line. Row 9 is again a
    // Day Total, so it carries no receipt number.
    EXPECT_EQ(sheet.text(8, CashBookReport::Product), QStringLiteral("DLY"));
    EXPECT_EQ(sheet.text(8, CashBookReport::Scheme), QStringLiteral("CMB00004"));
    EXPECT_TRUE(sheet.text(9, CashBookReport::ReceiptNo).isEmpty());
}

// User type 1 shows the second receipt number and takes in flagged receipts, but security and
// cancelled ones still stay out. Dates order the list before numbers do, so R6, whose second
// number is empty, comes last with a blank first cell.
TEST_F(AuditBooks, CashBookByUserAndProduct)
{
    struct Case {
        const char* what;
        common::ReportScope scope;
        int counter;
        QStringList rows;
    };
    // R7 is a March receipt of CMB00005, so the empty result comes from the scheme rule and not
    // from a lack of rows.
    common::ReportScope otherScheme = audittest::scope();
    otherScheme.schemeCode = QStringLiteral("CMB00005");
    // Under the Vesper paper V10 is listed for user type 0 although it is flagged, and V11 is
    // dropped for its scheme CMB00002. In the first case the flagged 1200.50 joins the 300.00
    // draft, giving 1500.50 in the Grand Total.
    const std::vector<Case> cases{
        {"user type 1: second numbers, flagged receipts, ordered by the second number",
         audittest::scope(QStringLiteral("DLY"), true),
         16,
         {"X1|04-Mar-2024|D001|Cash||500.00|||||det", "X2|04-Mar-2024|D002|Cheque|CHQ11||1200.50||||det",
          "Day Total|||||||500.00|1200.50||gtot", "||||||||||det", "X3|05-Mar-2024|D001|Cheque|||300.00||||det",
          "Day Total|||||||0.00|300.00||gtot", "||||||||||det", "|06-Mar-2024|D003|Cash||75.50|||||det",
          "Day Total|||||||75.50|0.00||gtot", "||||||||||gtot", "||||||||||det",
          "Grand Total|||||575.50|1500.50||||gtot"}},
        {"the Vesper paper: no use flag, every scheme but CMB00002",
         audittest::scope(QStringLiteral("VSP")),
         9,
         {"V10|04-Mar-2024|V001|Cheque|C77||40.00||||det", "Day Total|||||||0.00|40.00||gtot", "||||||||||gtot",
          "||||||||||det", "Grand Total|||||0.00|40.00||||gtot"}},
        {"the daily's CMB00005 lists nothing", otherScheme, 4, {}},
        {"another product lists nothing", audittest::scope(QStringLiteral("WKLY")), 4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CashBookReport book;
        ASSERT_EQ(run(book, march(c.scope)), c.counter);
        EXPECT_EQ(rowsOf(sheet, 5, c.counter, 10, 11), c.rows);
    }
    // One day, and dates the wrong way round.
    CashBookReport book;
    // Only R6 falls on this day: its row, the Day Total, two blank lines and the Grand Total take
    // rows 5 to 9. Equal dates also turn the title from a range into "on".
    EXPECT_EQ(run(book, params({2024, 3, 6}, {2024, 3, 6})), 9);
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Cash Book on 06-Mar-2024"));
    // Dates the wrong way round stop the run before any line: the counter stays at 4, a message is
    // given and the title is left without dates.
    EXPECT_EQ(run(book, params({2024, 3, 7}, {2024, 3, 6})), 4);
    EXPECT_EQ(progress.messages, QStringList{kToBeforeFrom});
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Cash Book "));
}

// D002's all-zero row, February's B0 and the Ernakulam row must not show in either book.
TEST_F(AuditBooks, SalesDayBooks)
{
    SalesDayBookReport daily;
    ASSERT_EQ(run(daily, march()), 8);
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Sales Day Book from 01-Mar-2024 to 31-Mar-2024"));
    // Daily and Sunday figures are added across: 30 + 4 = 34 copies, and 1234.567 + 40.00 comes
    // out as 1274.57. The interest of 1.005 shows as 1.01, and with 0.50 the total is 1.51.
    const QStringList dailyRows{
        "D001|B1|30|1234.57|4|40.00|34|1274.57|24.69|1.01|det",
        "D003|B3|26|100.00|0|0.00|26|100.00|2.00|0.50|det",
        "||||||||||det",
        "|Grand Total|56|1334.57|4|40.00|60|1374.57|26.69|1.51|gtot",
    };
    EXPECT_EQ(rowsOf(sheet, 5, 8, 10, 11), dailyRows);

    // The Vesper paper's week reads the daily's rows inside it: none.
    EXPECT_EQ(run(daily, params({2024, 3, 1}, {2024, 3, 7}, audittest::scope(QStringLiteral("VSP")))), 6);
    // An empty sales day book still prints its zero Grand Total, where an empty cash book stops at
    // row 4.
    EXPECT_EQ(rowsOf(sheet, 5, 6, 10, 11), (QStringList{"||||||||||det", "|Grand Total|0|0.00|0|0.00|0|0.00|0.00|0.00|gtot"}));

    WeeklySalesDayBookReport weekly;
    ASSERT_EQ(run(weekly, march()), 8);
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Weekly Sales Day Book from 01-Mar-2024 to 31-Mar-2024"));
    // The weekly book has a single pair of copies and value: 25.125 shows as 25.13, and the total
    // of 45.125 as 45.13.
    EXPECT_EQ(rowsOf(sheet, 5, 8, 4, 11),
              (QStringList{"D001|B1|4|20.00|det", "D003|B3|5|25.13|det", "||||det", "||9|45.13|gtot"}));
    EXPECT_EQ(run(weekly, params({2024, 3, 2}, {2024, 3, 1})), 4);
    EXPECT_EQ(progress.messages, QStringList{kToBeforeFrom});
    // The title of a refused weekly run reads "Sales Day Book", without the "Weekly" of a filled
    // one.
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Sales Day Book "));
}

// User type 0 leaves D002 out for its use flag and D004 for its scheme; user type 1 lists both.
// D003 has a zero row and is passed over either way. D002's credit is stored as -80.50 and shown
// as 80.50.
TEST_F(AuditBooks, TrialBalanceByUserAndProduct)
{
    struct Case {
        const char* what;
        common::ReportScope scope;
        QStringList rows;
    };
    const std::vector<Case> cases{
        {"user type 0: the product and scheme's unflagged agents; a zero row passed over",
         audittest::scope(),
         {"D001|Ravi|Kottayam|250.00|0.00|det", "|||||det", "|Grand Total||250.00|0.00|gtot"}},
        {"user type 1: every agent of the unit with a balance",
         audittest::scope(QStringLiteral("DLY"), true),
         {"D001|Ravi|Kottayam|250.00|0.00|det", "D002|Mini||0.00|80.50|det", "D004|Sita|Aluva|10.00|0.00|det",
          "|||||det", "|Grand Total||260.00|80.50|gtot"}},
        {"the Vesper paper's own rows", audittest::scope(QStringLiteral("VSP"), true),
         {"V001|Ravi|Kottayam|40.00|0.00|det", "|||||det", "|Grand Total||40.00|0.00|gtot"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TrialBalanceReport tb;
        const int counter = run(tb, params({2024, 2, 1}, {2024, 2, 29}, c.scope));
        // Every line from row 5 to the counter is expected, so a row too many or too few fails
        // here before the texts are compared.
        ASSERT_EQ(counter, 4 + int(c.rows.size()));
        EXPECT_EQ(rowsOf(sheet, 5, counter, 5, 6), c.rows);
        EXPECT_EQ(sheet.lastRow(), counter + 2);
    }
    TrialBalanceReport tb;
    // This tb has not run yet: the sheet still holds the last case of the loop, and its title is
    // what is checked.
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Trial Balance from 01-Feb-2024 to 29-Feb-2024"));
    // Today: nothing; not even the grand total.
    EXPECT_EQ(run(tb, params({2024, 2, 29}, {2024, 2, 29})), 4);
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Trial Balance As on 29-Feb-2024"));
    EXPECT_TRUE(sheet.text(5, 2).isEmpty());
}

// The balance before 1 May is made from the lines of 1 to 30 April. D001's receipt of 31 March and
// the Ernakulam line under the same code must not count, and D004 is left out for its scheme. D002
// is listed for user type 0 in spite of its use flag.
TEST_F(AuditBooks, OpeningBalanceTest)
{
    OpeningBalanceReport test;
    AuditParams p = params({2024, 5, 1}, {2024, 5, 1});
    ASSERT_EQ(run(test, p), 9);
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Opening Balance As on 01-May-2024"));
    const QStringList expected{
        "D001|Ravi|Kottayam|1560.00||det",  // 1000 + 3000 - 2500 + 60 of security
        "D002|Mini|||500.00|det",
        "D003|Babu|Pala||0.00|det",  // stopped, and without a line
        "|||||det",
        "|Grand Total||1560.00|500.00|gtot",
    };
    EXPECT_EQ(rowsOf(sheet, 5, 9, 5, 6), expected);
    // The message nets debit against credit: 1560.00 - 500.00 = 1060.00.
    EXPECT_EQ(progress.messages, QStringList{kOpeningBalanceDone + QStringLiteral("1060.00")});

    // With one agent chosen, counter 7 is the agent's row, a blank line and the total. An agent of
    // another scheme (D004) and an unknown code (D099) both list nothing but still end with the
    // completion message at 0.00; a credit balance appears there with a minus sign.
    struct Case {
        const char* agent;
        int counter;
        QString message;
    };
    for (const Case& c : {Case{"D002", 7, QStringLiteral("-500.00")}, Case{"D004", 4, QStringLiteral("0.00")},
                          Case{"D099", 4, QStringLiteral("0.00")}}) {
        SCOPED_TRACE(c.agent);
        p.agentCode = QString::fromLatin1(c.agent);
        EXPECT_EQ(run(test, p), c.counter);
        EXPECT_EQ(progress.messages, QStringList{kOpeningBalanceDone + c.message});
    }
    // From after To: refused on To, no completion message.
    p = params({2024, 5, 2}, {2024, 5, 1});
    // A refusal names the field at fault as well as giving the message.
    EXPECT_EQ(run(test, p), 4);
    ASSERT_EQ(progress.refusals.size(), 1u);
    EXPECT_EQ(progress.refusals[0].field, QStringLiteral("to"));
    EXPECT_EQ(progress.messages, QStringList{kToBeforeFrom});
}

// The agent's master row keeps D001 while the bill lines carry the other spelling, so a lookup by
// exact text would miss them and lose the 1560.00.
TEST_F(AuditBooks, OpeningBalanceFindsTheLinesAsTheServerMatchesTheCode)
{
    // Ravi's bill lines under his code spelled another way still make his balance.
    OpeningBalanceReport test;
    for (const testenv::Spelling& spelling : testenv::kSpellings) {
        SCOPED_TRACE(spelling.what);
        // The lines are not set back between spellings: the next update finds them because the
        // server takes the previous spelling as equal to 'D001'. The unit condition leaves
        // Ernakulam's line alone.
        db().exec(QStringLiteral("UPDATE circ_dlybilldetails SET bill_agent_code = ? WHERE bill_agent_code = 'D001' "
                                 "AND unit_code = ?"),
                  {spelling.of(QStringLiteral("D001")), audittest::kUnit});
        run(test, params({2024, 5, 1}, {2024, 5, 1}));
        EXPECT_EQ(rowsOf(sheet, 5, 5, 5, 6), QStringList{"D001|Ravi|Kottayam|1560.00||det"});
    }
}

// The range ends on the day before From and starts on the first of the month before From's month.
// For 15 March that is 1 February to 14 March, so it can span more than one month.
TEST_F(AuditBooks, BalanceRanges)
{
    struct Case {
        QDate from, first, last;
    };
    for (const Case& c : {Case{{2024, 6, 1}, {2024, 5, 1}, {2024, 5, 31}}, Case{{2024, 1, 1}, {2023, 12, 1}, {2023, 12, 31}},
                          Case{{2024, 3, 15}, {2024, 2, 1}, {2024, 3, 14}}}) {
        const BalanceRange r = OpeningBalanceRange(c.from);
        EXPECT_EQ(r.first, c.first) << qPrintable(c.from.toString());
        EXPECT_EQ(r.last, c.last) << qPrintable(c.from.toString());
    }
}

// Each case has an agent of its own in June 2024, a month in which build writes no bill lines. The
// balance is debit less credit plus the security percentage on bills, with a credit balance
// negative.
TEST_F(AuditBooks, AgentBalanceAsOnADate)
{
    using audittest::Line;
    const QDate first(2024, 6, 1), last(2024, 6, 30);
    struct Case {
        const char* agent;
        std::vector<Line> lines;
        const char* balance;
    };
    // A02 shows an opening credit stored as a negative and added as it stands. A03's bill has no
    // copies and counts for nothing. A05 adds 2 % of 12.34, 0.2468, as 0.25; A06's 0.245 also
    // rounds up to 0.25. A07's kinds are left out: counted, they would give 99. A08 is 150 - 200 +
    // 150 = 100. A09 takes a TFS credit above zero and ignores the -20. A10 adds both openings,
    // and A11 takes both end days: 10 + 20.
    const std::vector<Case> cases{
        {"A00", {}, "0"},
        {"A01",
         {{"A01", {2024, 6, 1}, "OPBAL", 0, 0, 1000, 0}, {"A01", {2024, 6, 2}, "BILL", 1, 10, 2000, 0, 2},
          {"A01", {2024, 6, 3}, "BILL", 1, 5, 1000, 0, 2}, {"A01", {2024, 6, 9}, "RCPT", 2, 0, 0, 2500}},
         "1560.00"},
        {"A02", {{"A02", {2024, 6, 1}, "OPBAL", 0, 0, 0, -500}}, "-500.00"},
        {"A03", {{"A03", {2024, 6, 2}, "BILL", 1, 0, 100, 0, 2}}, "0"},
        {"A04", {{"A04", {2024, 6, 2}, "BILL", 1, 3, 100, 0, 2.5}, {"A04", {2024, 6, 3}, "BILL", 1, 3, 100, 0, 2.5}},
         "205.00"},
        {"A05", {{"A05", {2024, 6, 2}, "BILL", 1, 1, 12.34, 0, 2}}, "12.59"},
        {"A06", {{"A06", {2024, 6, 2}, "BILL", 1, 1, 12.25, 0, 2}}, "12.50"},
        {"A07",
         {{"A07", {2024, 6, 2}, "SC", 5, 0, 40, 0}, {"A07", {2024, 6, 2}, "SOPBAL", 5, 0, 40, 0},
          {"A07", {2024, 6, 2}, "INSEC", 4, 0, 0, 9}, {"A07", {2024, 6, 2}, "SRCPT", 6, 0, 0, 30},
          {"A07", {2024, 6, 2}, "BONUS", 8, 0, 0, 12}, {"A07", {2024, 6, 2}, "XOP", 0, 0, 70, 0}},
         "0"},
        {"A08",
         {{"A08", {2024, 6, 2}, "JOUR", 3, 0, 150, 0}, {"A08", {2024, 6, 3}, "JOUR", 3, 0, 0, 200},
          {"A08", {2024, 6, 4}, "TTS", 3, 0, 150, 0}},
         "100.00"},
        {"A09",
         {{"A09", {2024, 6, 2}, "TFS", 7, 0, 0, 50}, {"A09", {2024, 6, 3}, "TFS", 7, 0, 0, 0},
          {"A09", {2024, 6, 4}, "TFS", 7, 0, 0, -20}},
         "-50.00"},
        {"A10", {{"A10", {2024, 6, 1}, "OPBAL", 0, 0, 100, 0}, {"A10", {2024, 6, 30}, "OPBAL", 0, 0, 200, 0}}, "300.00"},
        {"A11",  // only the lines of the range and of the unit
         {{"A11", {2024, 5, 31}, "RCPT", 2, 0, 0, 1}, {"A11", {2024, 6, 1}, "RCPT", 2, 0, 0, 10},
          {"A11", {2024, 6, 30}, "RCPT", 2, 0, 0, 20}, {"A11", {2024, 7, 1}, "RCPT", 2, 0, 0, 40}},
         "-30.00"},
    };
    // The lines of all cases go in before the first read, so the unit-wide read has to keep the
    // agents apart.
    for (const Case& c : cases)
        for (const Line& l : c.lines) audittest::billLine(db(), l);
    // Same agent code and range but another unit: counted, it would turn A11's -30.00 into
    // -530.00.
    audittest::billLine(db(), Line{"A11", {2024, 6, 5}, "RCPT", 2, 0, 0, 500}, QStringLiteral("EKM"));

    // Read once for the unit, then compared agent by agent with the single-agent function. The two
    // must stay in step, so a new rule for a kind of line belongs in both.
    const QHash<QString, Decimal> unit = AgentBalancesAsOn(db(), audittest::kUnit, first, last);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.agent);
        const Decimal one = GetAgentBalanceAsOn(db(), audittest::kUnit, QString::fromLatin1(c.agent), first, last);
        EXPECT_EQ(one, *Decimal::parse(QString::fromLatin1(c.balance)));
        // The unit read at once gives the same figure.
        EXPECT_EQ(unit.value(QString::fromLatin1(c.agent)), one);
    }
    // A range that ends before it starts gives zero for one agent and an empty map for the unit,
    // with no error.
    EXPECT_EQ(GetAgentBalanceAsOn(db(), audittest::kUnit, QStringLiteral("A01"), last, first), Decimal());
    EXPECT_TRUE(AgentBalancesAsOn(db(), audittest::kUnit, last, first).isEmpty());
}

// The closing balance is opening less receipts plus bills: for D001 1000 - 2500 + 3000 = 1500.
TEST_F(AuditBooks, BookDebts)
{
    BookDebtsReport debts;
    AuditParams p = params({2024, 3, 1}, {2024, 3, 31});
    ASSERT_EQ(run(debts, p), 10);
    EXPECT_EQ(rowsOf(sheet, 4, 5, 7, 10),
              (QStringList{"Sl No|Ag. Code|Bal As On|Rts From|Bills From|Bal As On|Col 3 or 4|",
                           "||01-03-24|01-03-24 To 31-03-24|01-03-24 To 31-03-24|31-Mar-2024|Which is <|"}));
    // Column 7 is the lesser of bills and closing balance, the third and fourth amounts the
    // heading speaks of: D003 has 300 and 500, so 300. Columns 8 and 9 repeat the stored receipts
    // and bills. Row 9 is blank and row 10 is the Total.
    const QStringList expected{
        "1|D001|1000|2500|3000|1500|1500|2500|3000|x",
        "2|D002|0|100|0|-100|-100|100|0|x",
        "3|D003|200|0|300|500|300|0|300|x",
        "|||||||||x",
        "Total||1200.00|2600.00|3300.00|1900.00|1700.00|||EndTot",
    };
    EXPECT_EQ(rowsOf(sheet, 6, 10, 9, 10), expected);
    EXPECT_EQ(sheet.lastRow(), 15);
    // Another date: the empty row and a zero total; From plays no part in the figures.
    p.to = {2024, 3, 30};
    p.from = {2024, 4, 1};
    // Rows are found by a stored date equal to To. From is later than To here, yet the run is not
    // refused as the other books do.
    EXPECT_EQ(run(debts, p), 7);
    EXPECT_EQ(rowsOf(sheet, 6, 7, 7, 10), (QStringList{"|||||||x", "Total||0.00|0.00|0.00|0.00|0.00|EndTot"}));
}

// A formula works on the receipts (column 4) or bills (column 5) of the agents' rows; then the
// balance, the lesser figure and the Total row are worked out again.
TEST_F(AuditBooks, BookDebtsFormula)
{
    struct Step {
        int column;
        const char* op;
        const char* value;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        bool changes;
        QStringList rows;  // columns 3 to 7 of the three agents, then of the Total row
    };
    // Steps build on the figures shown: receipts X 2 twice takes 2500 to 5000 and then 10000. A
    // value of 0 puts back receipts and bills together, so a step on column 5 also undoes the
    // doubling in column 4. In the first case D001 gets 3100 of bills, a balance of 1000 - 2500 +
    // 3100 = 1600, and the Total gains 100 for each of the three agents.
    const std::vector<Case> cases{
        {"bills + 100", {{5, "+", "100"}}, true,
         {"1000|2500|3100|1600|1600", "0|100|100|0|0", "200|0|400|600|400", "1200.00|2600.00|3600.00|2200.00|2000.00"}},
        {"receipts X 2", {{4, "X", "2"}}, true,
         {"1000|5000|3000|-1000|-1000", "0|200|0|-200|-200", "200|0|300|500|300", "1200.00|5200.00|3300.00|-700.00|-900.00"}},
        {"receipts X 2 twice", {{4, "X", "2"}, {4, "X", "2"}}, true,
         {"1000|10000|3000|-6000|-6000", "0|400|0|-400|-400", "200|0|300|500|300",
          "1200.00|10400.00|3300.00|-5900.00|-6100.00"}},
        {"bills - 5", {{5, "-", "5"}}, true,
         {"1000|2500|2995|1495|1495", "0|100|-5|-105|-105", "200|0|295|495|295", "1200.00|2600.00|3285.00|1885.00|1685.00"}},
        {"bills + minus five", {{5, "+", "-5"}}, true,
         {"1000|2500|2995|1495|1495", "0|100|-5|-105|-105", "200|0|295|495|295", "1200.00|2600.00|3285.00|1885.00|1685.00"}},
        {"receipts / 4", {{4, "/", "4"}}, true,
         {"1000|625|3000|3375|3000", "0|25|0|-25|-25", "200|0|300|500|300", "1200.00|650.00|3300.00|3850.00|3275.00"}},
        {"a value of 0 puts the stored figures back, whatever the operator", {{4, "X", "2"}, {5, "", "m"}}, true,
         {"1000|2500|3000|1500|1500", "0|100|0|-100|-100", "200|0|300|500|300", "1200.00|2600.00|3300.00|1900.00|1700.00"}},
        {"no operator changes nothing", {{5, "", "5"}}, false,
         {"1000|2500|3000|1500|1500", "0|100|0|-100|-100", "200|0|300|500|300", "1200.00|2600.00|3300.00|1900.00|1700.00"}},
        {"another column changes nothing", {{6, "+", "5"}}, false,
         {"1000|2500|3000|1500|1500", "0|100|0|-100|-100", "200|0|300|500|300", "1200.00|2600.00|3300.00|1900.00|1700.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BookDebtsReport debts;
        const int total = run(debts, params({2024, 3, 1}, {2024, 3, 31}));
        bool changed = false;
        // The call stands before || so that it runs at every step; with changed first, the steps
        // after a successful one would be skipped.
        for (const Step& s : c.steps)
            changed = ApplyBookDebtsFormula(sheet, s.column, QString::fromLatin1(s.op),
                                            LeadingNumber(QString::fromLatin1(s.value)), total) ||
                      changed;
        EXPECT_EQ(changed, c.changes);
        QStringList rows;
        // Row 9, the blank line between the agents and the Total, is passed over.
        for (int r : {6, 7, 8, total}) {
            QStringList cells;
            for (int col = 3; col <= 7; ++col) cells << sheet.text(r, col);
            rows << cells.join(QLatin1Char('|'));
        }
        EXPECT_EQ(rows, c.rows);
    }
    // Before a Show there is no Total row: nothing is written.
    plat::SheetModel empty;
    // The total row of 0 stands for a sheet not yet filled.
    EXPECT_FALSE(ApplyBookDebtsFormula(empty, 4, QStringLiteral("+"), Decimal(5), 0));
}

// The longest number at the start of the text counts, so "1.2.3" gives 1.2 and "3x" gives 3. Text
// without one gives 0, which the formula takes as the request to restore the stored figures.
TEST_F(AuditBooks, FormulaValues)
{
    struct Case {
        const char* text;
        const char* value;
    };
    for (const Case& c : {Case{"", "0"}, Case{"12", "12"}, Case{"-5", "-5"}, Case{"1.2.3", "1.2"}, Case{"m", "0"},
                          Case{"-", "0"}, Case{"abc", "0"}, Case{"3x", "3"}, Case{".5", "0.5"}})
        EXPECT_EQ(LeadingNumber(QString::fromLatin1(c.text)), *Decimal::parse(QString::fromLatin1(c.value))) << c.text;
}

} // namespace
