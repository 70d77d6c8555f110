// The Vesper Bill screen's report without a window: two weeks of the Vesper paper, a
// week of the second daily, the edge cases of both builders, and the print "bll.prn"
// with its break at exactly 25 lines.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "bills/bill_grid.h"
#include "bills/circulation_bills.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "tests/bills_weekly/weekly_fixture.h"

namespace {

using Rows = std::vector<std::vector<QString>>;
using bills::WeeklyBillParams;

// Loads both papers for every test, so a run has to pick out the lines of its own product. run()
// fills the sheet and keeps what the progress object recorded, and the tests compare that with
// tables worked out by hand.
class CirculationBills : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        billtest::masters(db());
        weeklytest::buildVesperWeeks(db());
        weeklytest::buildVdlyWeek(db());
    }
    // The first week of March for one product. The second daily has a scope of its own; any other
    // code, even one without a builder, goes through the common scope. The period text and the two
    // dates are separate, and a test that moves only To keeps the text of the first week.
    static WeeklyBillParams params(const QString& product = QStringLiteral("VSP"))
    {
        WeeklyBillParams p;
        p.scope = product == QLatin1String("VDLY") ? weeklytest::vdlyScope() : billtest::scope(product);
        p.period = QStringLiteral("02-Mar-2026 To 08-Mar-2026");
        p.from = {2026, 3, 2};
        p.to = {2026, 3, 8};
        return p;
    }
    // Returns the last row written and copies the messages, the refusals and the reported top rows
    // out of the local progress object, which ends with the call.
    int run(const WeeklyBillParams& p)
    {
        common::QuietProgress progress;
        const int last = report.run(db(), p, sheet, progress);
        messages = progress.messages;
        refusals = progress.refusals;
        // The rows are appended one by one, so those of an earlier run in the same test have to go
        // first.
        topRows.clear();
        for (const auto& t : progress.topRows) topRows.push_back(t.row);
        return last;
    }

    bills::CirculationBillReport report;
    plat::SheetModel sheet;
    QStringList messages;
    std::vector<common::ReportRefusal> refusals;
    std::vector<int> topRows;
};

// Both weeks of W001 in one block under the first week's bill, by date; the sale of no
// copies left out. Its security: 200.00 opening security and the 3.00 journal before
// the weeks; 15.00 security receipt plus 30 copies x 2.50 x 4 % = 3.00. W002's first
// line is a receipt: no rate, no contribution. W005's use flag takes no part.
const Rows kTwoWeeks = {
    {"Bill No", "WB1", "", "", "", "", "ds"},
    {"Agent ", "W001 - Ravi   Kottayam", "", "", "", "", "ag"},
    {"", "Opening Balance", "", "100.00", "", "", "opbal"},
    {"02-Mar-2026", "Sale", "20", "50.00", "--", "", "det"},
    {"04-Mar-2026", "FORWARDING CHARGE-1 Copy", "", "--", "2.50", "", "det"},
    {"05-Mar-2026", "RECEIPT - [VR1] - [ Chq/DD No : CQ1]", "", "--", "40.00", "", "det"},
    {"09-Mar-2026", "Sale", "10", "25.00", "--", "", "det"},
    {"10-Mar-2026", "FORWARDING CHARGE-3 Copies", "", "--", "7.50", "", "det"},
    {"11-Mar-2026", "Cheque Dishonoured", "", "5.00", "--", "", "det"},
    {"Total", "", "30", "180.00", "50.00", "", "total"},
    {"", "Balance Due", "", "130.00", "", "", "bd"},
    {"", "Security Deposit", "", "", "", "", "ds"},
    {"", "Opening Balance", "", "203.00", "", "", "ds"},
    {"", "Contribution & Receipts", "", "18.00", "", "", "ds"},
    {"", "Security Balance", "", "221.00", "", "", "ds"},
    {"", "", "", "", "", "", "nb"},
    {"Bill No", "WB3", "", "", "", "", "ds"},
    {"Agent ", "W002 - Mini   Pala", "", "", "", "", "ag"},
    {"", "Opening Balance", "", "", "30.00", "", "opbal"},
    {"03-Mar-2026", "RECEIPT - [VR2]", "", "--", "10.00", "", "det"},
    {"04-Mar-2026", "Sale", "2", "5.00", "--", "", "det"},
    {"Total", "", "2", "5.00", "40.00", "", "total"},
    {"", "Balance Due", "", "", "35.00", "", "bd"},
    {"", "Security Deposit", "", "", "", "", "ds"},
    {"", "Opening Balance", "", "0.00", "", "", "ds"},
    {"", "Contribution & Receipts", "", "0.00", "", "", "ds"},
    {"", "Security Balance", "", "0.00", "", "", "ds"},
    {"", "", "", "", "", "", "nb"},
    {"Bill No", "WBS35", "", "", "", "", "ds"},
    {"Agent ", "W005 - Hidden   Pala", "", "", "", "", "ag"},
    {"", "Opening Balance", "", "0.00", "", "", "opbal"},
    {"02-Mar-2026", "Sale", "1", "2.50", "--", "", "det"},
    {"Total", "", "1", "2.50", "0.00", "", "total"},
    {"", "Balance Due", "", "2.50", "", "", "bd"},
    {"", "Security Deposit", "", "", "", "", "ds"},
    {"", "Opening Balance", "", "0.00", "", "", "ds"},
    {"", "Contribution & Receipts", "", "0.10", "", "", "ds"},
    {"", "Security Balance", "", "0.10", "", "", "ds"},
};

TEST_F(CirculationBills, TwoWeeksOfTheVesperPaper)
{
    WeeklyBillParams p = params();
    p.to = {2026, 3, 15};
    // The three bills take 15, 11 and 10 rows, with an "nb" row between one bill and the next: 38
    // rows from row 5 on, so the last is 42.
    EXPECT_EQ(run(p), 42);
    EXPECT_EQ(sheet.text(1, 1), QStringLiteral("VS - Vesper"));
    // The title still ends at 08-Mar although To is 15 March: it is made from the period text,
    // while the dates choose the lines.
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Varnel Sotrava Vesper Bill From 02-Mar-2026 To 08-Mar-2026"));
    EXPECT_EQ(sheet.text(4, 8), QStringLiteral("Agentcode"));
    // The heading "Agentcode" stands in column 8, but the sheet counts only seven columns. The
    // agent code is therefore outside the sheet's own range.
    EXPECT_EQ(sheet.lastCol(), 7);
    // In W001's block the debits with the opening are 100.00 + 50.00 + 25.00 + 5.00 = 180.00 and
    // the credits 50.00, which leaves 130.00 due. W002 opens in credit, so 30.00 + 10.00 against
    // 5.00 puts 35.00 in the credit column.
    billtest::expectRows(sheet, 5, kTwoWeeks);
    EXPECT_EQ(sheet.text(6, 8), QStringLiteral("W001"));
    EXPECT_EQ(messages, QStringList{QStringLiteral("Bill Generated Successfully.   ")});
    // Only the first of these is the first row of a bill. The second and third bills begin at rows
    // 21 and 33, below the rows 17 and 28 reported here.
    EXPECT_EQ(topRows, (std::vector<int>{5, 17, 28}));
    EXPECT_EQ(sheet.style(16, 1).fontColour, QColor(0, 0, 192).rgba());  // "Security Deposit"
}

// D001's lines as stored, by date and serial: the bill's opening (serial 12) after the
// first day's sale, the security receipt and the security opening without a row.
const Rows kVdlyWeek = {
    {"Bill No", "VD1", "", "", "", "", "ds"},
    {"Agent ", "D001 - Das   Pala", "", "", "", "", "ag"},
    {"02-Mar-2026", "Evening", "10", "30.00", "--", "", "det"},
    {"", "OPENING BALANCE", "", "-20.00", "0.00", "", "opbal"},
    {"04-Mar-2026", "RECEIPT - [VR9]", "", "--", "25.00", "", "det"},
    {"06-Mar-2026", "Transfer From Security", "", "--", "4.00", "", "det"},
    {"08-Mar-2026", "Evening", "5", "20.00", "--", "", "det"},
    {"", "Security Contribution", "", "1.50", "--", "", "det"},
    {"Total", "", "15", "31.50", "29.00", "", "total"},
    {"", "Balance Due", "", "2.50", "", "", "bd"},
    {"", "Security Deposit", "", "", "", "", "ds"},
    {"", "Opening Balance", "", "50.00", "", "", "ds"},
    {"", "Contribution & Receipts", "", "13.50", "", "", "ds"},
    {"", "Security Balance", "", "63.50", "", "", "ds"},
};

// This product's bill is laid out from its stored lines, so the opening is one of the lines and
// not a row fixed under the agent. A negative opening stays in the debit column and lowers its
// total: 30.00 - 20.00 + 20.00 + 1.50 = 31.50.
TEST_F(CirculationBills, AWeekOfTheSecondDaily)
{
    EXPECT_EQ(run(params(QStringLiteral("VDLY"))), 18);
    EXPECT_EQ(sheet.text(1, 1), QStringLiteral("VS - Evening Daily"));
    billtest::expectRows(sheet, 5, kVdlyWeek);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Bill Generated Successfully.   ")});

    // Two weeks: one block, an opening row for each bill, the sums over both.
    WeeklyBillParams two = params(QStringLiteral("VDLY"));
    // Only To moves, which brings in the second week's bill. It adds a single row, its opening,
    // and the last row goes from 18 to 19.
    two.to = {2026, 3, 15};
    EXPECT_EQ(run(two), 19);
    // The second opening of 2.50 equals the balance due of the first week.
    EXPECT_EQ(billtest::rowOf(sheet, 13), (std::vector<QString>{"", "OPENING BALANCE", "", "2.50", "0.00", "", "opbal"}));
    // The opening of the second bill counts in the debits: 31.50 + 2.50 = 34.00. Copies and
    // credits stay as they were.
    EXPECT_EQ(billtest::rowOf(sheet, 14), (std::vector<QString>{"Total", "", "15", "34.00", "29.00", "", "total"}));
    // The block has moved down by one row. The figure is the first week's security opening and its
    // closing balance added: 50.00 + 63.50 = 113.50.
    EXPECT_EQ(billtest::rowOf(sheet, 17), (std::vector<QString>{"", "Opening Balance", "", "113.50", "", "", "ds"}));
}

// The cases go through both builders and a product that has neither. The first two are refused
// before a bill is written, the others run and differ in what they leave in the sheet and in the
// messages.
TEST_F(CirculationBills, EdgeCasesOfBothBuilders)
{
    struct Case {
        const char* what;
        QString product, period, start, name;
        QDate from, to;
        // 4 again means titles and headings only. For the picked code W001 the bills of W002 and
        // W005 remain: 11 rows, one "nb" row and 10 rows from row 5 on, up to row 26.
        int last;
        QStringList messages;
        // The text of the first refusal and the field it points to; both are empty where the run
        // is not refused. A refused run here gives the same text as a message as well.
        QString refusal, field;
        QString firstAgent;  // column 8 of row 6, when a bill was written
    };
    const QString ok = QStringLiteral("Bill Generated Successfully.   ");
    const QString p = QStringLiteral("02-Mar-2026 To 08-Mar-2026");
    const QDate f{2026, 3, 2}, t{2026, 3, 8};
    const std::vector<Case> cases = {
        {"an empty period box", "VSP", " ", "", "", f, t, 4, {QStringLiteral("Please Select the Billing Period.   ")},
         "Please Select the Billing Period.   ", "period", ""},
        {"a code typed, not picked", "VDLY", p, "D001", "", f, t, 4, {QStringLiteral("Please Select the Agent Code..   ")},
         "Please Select the Agent Code..   ", "agent", ""},
        {"a picked code: the agents after it", "VSP", p, "W001", "Ravi", f, t, 26, {ok}, "", "", "W002"},
        {"a start code after every code: no message", "VSP", p, "Z", "Z", f, t, 4, {}, "", "", ""},
        {"no line in the dates", "VDLY", p, "", "", {2026, 4, 1}, {2026, 4, 7}, 4,
         {QStringLiteral("No Records Found.   ")}, "", "", ""},
        {"another product: the titles alone", "WKLY", p, "", "", f, t, 4, {}, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WeeklyBillParams w = params(c.product);
        w.period = c.period;
        // The start code counts as picked only when the agent's name comes with it. D001 without a
        // name is refused, and "Z" has a name so that it gets past that check. The start code
        // itself is left out: W001 gives W002 as the first agent.
        w.startAgent = c.start;
        w.agentName = c.name;
        w.from = c.from;
        w.to = c.to;
        EXPECT_EQ(run(w), c.last);
        EXPECT_EQ(messages, c.messages);
        // A run that is not refused has no first element to read, so an empty text stands in for
        // it.
        EXPECT_EQ(refusals.empty() ? QString() : refusals[0].text, c.refusal);
        EXPECT_EQ(refusals.empty() ? QString() : refusals[0].field, c.field);
        // Column 8 lies beyond the sheet's columns: a run leaves it as it was.
        if (c.last > 4) { EXPECT_EQ(sheet.text(6, 8), c.firstAgent); }
    }
    // Export proposes the caption, " - " and From.
    WeeklyBillParams w = params();
    // The caption is used as it is, even a single blank: " " and " - " and the date give two
    // blanks before the dash. The name "x" passed in takes no part in the result.
    w.caption = QStringLiteral(" ");
    EXPECT_EQ(report.exportFileName(QStringLiteral("x"), w), QStringLiteral("  - 02-Mar-2026"));
}

// ---- the print

QString L(const QString& t, int w) { return t.leftJustified(w, u' ', true); }
// Like L, this pads a short text and cuts a long one to exactly w characters, but it sets the text
// to the right, as the number columns need.
QString R(const QString& t, int w) { return t.rightJustified(w, u' ', true); }
const QString kRule(80, u'-');
// 58 blanks and 22 characters, the last three of them blanks, end at column 80, exactly under the
// end of the rule.
const QString kSignature = QString(58, u' ') + QStringLiteral("Zoruzoredod Ivorevu   ");

/// The amount line: date 11, description 28, copies, debit and credit 12 each.
QString amounts(const QString& a, const QString& b, const QString& c = {}, const QString& d = {}, const QString& e = {})
{
    // The fields and the four blanks between them make 79 characters, one fewer than the rule. A
    // field left out becomes blanks, so the later columns keep their places.
    return L(a, 11) + u' ' + L(b, 28) + u' ' + R(c, 12) + u' ' + R(d, 12) + u' ' + R(e, 12);
}
// The marks go round the finished line, after the padding, so they do not take width from a
// column.
QString marked(const QString& line) { return QStringLiteral("\\D") + line + QStringLiteral("\\d"); }

// The expected top of a page: six lines, or seven on a continuation page. The seventh counts
// towards the 25 lines at which a page breaks, so such a page has room for one line less.
QStringList header(bool continued = false, int earlier = 0)
{
    QStringList h{QStringLiteral("\\E\\D") + L(QStringLiteral("VS - Vesper"), 40) + QStringLiteral("\\e\\d"),
                  QStringLiteral("\\E\\C") + L(QStringLiteral("Kottayam Unit"), 42) + QStringLiteral("\\e\\c"),
                  QStringLiteral("\\C") + L(QStringLiteral("Varnel Sotrava Vesper Bill From w"), 100) + QStringLiteral("\\c"),
                  kRule,
                  marked(amounts(QStringLiteral("Date"), QStringLiteral("Description"), QStringLiteral("Copies"),
                                 QStringLiteral("Debit"), QStringLiteral("Credit"))),
                  kRule};
    if (continued) h << QStringLiteral("Continued from Bill No : ") + QString::number(earlier);
    return h;
}
// Adds blank lines up to the next multiple of 36, the length of a page. It may be called on the
// whole list of pages, as long as each earlier page was filled first; a list that already ends on
// a full page is left alone.
void fill(QStringList& page)
{
    while (page.size() % 36 != 0) page << QString();
}

// Tests the print alone: the grid is written by hand with row() and no report is run, so each test
// decides exactly which kinds of row the printer meets. print() then gives back the lines of the
// file for comparison.
class WeeklyBillPrint : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A command that does nothing and succeeds takes the place of the printer, so only the
        // file matters.
        plat::Settings::Set(QStringLiteral("Print"), QStringLiteral("Spooler"), QStringLiteral("/bin/true"));
        bills::SetupWeeklyBillGrid(sheet, billtest::scope(QStringLiteral("VSP")), QStringLiteral("Varnel Sotrava Vesper Bill From w"));
    }
    // Appends one row under the last. The cells fill the columns from 1 on, and the kind goes into
    // its own column, by which the print chooses the form of the line. Afterwards last is the new
    // row, so a number can still be set in it.
    void row(const QString& kind, const QStringList& cells = {})
    {
        ++last;
        for (int c = 0; c < cells.size(); ++c) sheet.setText(last, c + 1, cells[c]);
        sheet.setText(last, bills::Kind, kind);
    }
    QStringList print()
    {
        bills::CirculationBillReport report;
        // These checks are EXPECT and not ASSERT because gtest allows ASSERT only in functions
        // that return nothing, and this one returns the lines.
        EXPECT_TRUE(report.print(sheet, {}).ok());
        QFile f(QDir(plat::appFolder()).filePath(QStringLiteral("bll.prn")));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        // Drops the empty piece behind the final line break, which would otherwise count as a 37th
        // line.
        lines.removeLast();
        return lines;
    }
    plat::SheetModel sheet;
    // Starts on the heading row; row() counts up before it writes, so the first row lands directly
    // below the headings.
    int last = bills::kBillHeadingRow;
};

// Without a single bill the page still has its six header lines and its four foot lines. The other
// 26 lines are blank.
TEST_F(WeeklyBillPrint, AnEmptyGridPrintsOnePage)
{
    QStringList page = header() << kRule << QString() << QString() << kSignature;
    fill(page);
    EXPECT_EQ(print(), page);
}

// The break comes when the page stands at exactly 25 lines, not at 25 or more. Bill 1 meets that
// number and breaks. Bill 2 steps from 23 to 26 with its total and never meets it, so its last
// lines stay on the page. A comparison with "at least 25" would fail here.
TEST_F(WeeklyBillPrint, BreaksAtExactlyTwentyFiveAndATotalPassesIt)
{
    // Bill 1: 30 lines; the 18th meets 25 lines and opens a continuation page.
    row(QStringLiteral("ds"), {QStringLiteral("Bill No"), QStringLiteral("B1")});
    row(QStringLiteral("ag"), {QStringLiteral("Agent "), QStringLiteral("W001 - Ravi   Kottayam")});
    for (int i = 1; i <= 30; ++i) row(QStringLiteral("det"), {{}, QStringLiteral("a%1").arg(i), {}, QStringLiteral("--")});
    // Bill 2: 15 lines bring the page to 23; "Total" carries it to 26, and the rest of
    // the bill stays on the page.
    row(QStringLiteral("nb"));
    // The "nb" row before this one prints no line of its own: it closes the page of bill 1 with
    // the last foot and starts a new page for bill 2.
    row(QStringLiteral("ds"), {QStringLiteral("Bill No"), QStringLiteral("B2")});
    row(QStringLiteral("ag"), {QStringLiteral("Agent "), QStringLiteral("W002")});
    for (int i = 1; i <= 15; ++i) row(QStringLiteral("det"), {{}, QStringLiteral("b%1").arg(i)});
    row(QStringLiteral("total"), {QStringLiteral("Total"), {}, QStringLiteral("15")});
    // The amount is set as a number in the row just added, and the print has to give it two
    // decimals: 12.5 becomes 12.50.
    sheet.setNumber(last, bills::Debit, plat::Decimal::fromText(u"12.5"));
    row(QStringLiteral("bd"), {{}, QStringLiteral("Balance Due")});
    sheet.setNumber(last, bills::Debit, plat::Decimal::fromText(u"12.5"));
    for (const char* s : {"Security Deposit", "Opening Balance", "Contribution & Receipts", "Security Balance"})
        row(QStringLiteral("ds"), {{}, QString::fromLatin1(s)});

    // Both feet have four lines and differ only in the second, so the signature stands at the same
    // distance from the rule on either kind of page.
    const QStringList breakFoot{kRule, QStringLiteral("Continued on next page....."), QString(), kSignature};
    const QStringList lastFoot{kRule, QString(), QString(), kSignature};
    QStringList expected = header();
    expected << marked(amounts(QStringLiteral("Bill No"), QStringLiteral("B1")))
             << marked(L(QStringLiteral("Agent "), 11) + u' ' + L(QStringLiteral("W001 - Ravi   Kottayam"), 60));
    for (int i = 1; i <= 17; ++i) expected << amounts({}, QStringLiteral("a%1").arg(i), {}, QStringLiteral("--"));
    // Checks the expected list itself: 6 header lines, the bill number, the agent and 17 lines are
    // 25, the point where the break must come.
    ASSERT_EQ(expected.size(), 25);
    expected += breakFoot;
    fill(expected);
    // The new page repeats the header and names the bill by 1, not by its number "B1". The 18th
    // line follows at once and is neither lost nor printed twice.
    expected += header(true, 1);
    for (int i = 18; i <= 30; ++i) expected << amounts({}, QStringLiteral("a%1").arg(i), {}, QStringLiteral("--"));
    expected += lastFoot;
    fill(expected);
    // A new bill gets the plain header, without the continuation line.
    expected += header();
    expected << marked(amounts(QStringLiteral("Bill No"), QStringLiteral("B2")))
             << marked(L(QStringLiteral("Agent "), 11) + u' ' + L(QStringLiteral("W002"), 60));
    for (int i = 1; i <= 15; ++i) expected << amounts({}, QStringLiteral("b%1").arg(i));
    // The total brings three lines, a rule above and a rule below it, and this is the step from 23
    // to 26.
    expected << kRule << marked(amounts(QStringLiteral("Total"), {}, QStringLiteral("15"), QStringLiteral("12.50")))
             << kRule << amounts({}, QStringLiteral("Balance Due"), {}, QStringLiteral("12.50"));
    // These rows have the same kind "ds" as the bill number and so get the same marks, while
    // "Balance Due" is printed without them.
    for (const char* s : {"Security Deposit", "Opening Balance", "Contribution & Receipts", "Security Balance"})
        expected << marked(amounts({}, QString::fromLatin1(s)));
    ASSERT_EQ(expected.size() % 36, 31);  // the "Balance Due" line has no rule here
    expected += lastFoot;
    fill(expected);
    // Compares all three pages line by line, blank lines included, so a page of the wrong length
    // shows up as well.
    EXPECT_EQ(print(), expected);
}

} // namespace
