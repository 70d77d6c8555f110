// The calendar bill screen's report without a window: the calendar bills of January on
// the small unit, the Vesper paper's bills under "VSP", the edge cases of the run, and
// the print with the calendar's terms.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "bills/batch_bills.h"
#include "bills/bill_grid.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "tests/bills_weekly/weekly_fixture.h"

namespace {

using Rows = std::vector<std::vector<QString>>;

// Gives the text of a sale line at its full width: the name padded to 25, " - " and the rate
// padded to 10, so 38 characters for "20.000". The four blanks after that rate are part of the
// expected cell.
QString sale(const char* rate) { return QStringLiteral("CALENDER").leftJustified(25) + " - " + QString(rate).leftJustified(10); }

// gtest builds a new fixture for each test, so the report and the sheet start afresh there. Inside
// one test every run() works on the same report and the same sheet, which lets a test see what a
// second run leaves behind or replaces.
class CalendarBills : public testenv::DbTest {
protected:
    void SetUp() override
    {
        // The base set-up comes before the two builders, which both write through db().
        DbTest::SetUp();
        billtest::masters(db());
        weeklytest::buildCalendar(db());
    }
    // The whole of January with no start agent, the case the other tests vary. The user type goes
    // into the scope and decides which receipt numbers the bill lines show.
    static bills::BatchBillParams params(bool userType = false)
    {
        bills::BatchBillParams p;
        p.scope = billtest::scope(QStringLiteral("DLY"), userType);
        // The blanks at both ends are deliberate: the title in row 3 must come out without them,
        // the same title that the print test gets from a period text with no blanks.
        p.period = QStringLiteral(" 01-Jan-2026 To 31-Jan-2026 ");
        p.from = {2026, 1, 1};
        p.to = {2026, 1, 31};
        return p;
    }
    // Runs the report into the shared sheet and returns the last row it wrote. The progress object
    // lives only for this call, so its messages, refusals and caption are copied into the fixture;
    // each run replaces those of the run before.
    int run(const bills::BatchBillParams& p)
    {
        common::QuietProgress progress;
        const int last = report.run(db(), p, sheet, progress);
        messages = progress.messages;
        refusals = progress.refusals;
        caption = progress.caption;
        return last;
    }

    // Kept for the whole test because the report carries the number of its next print file from
    // one print to the next.
    bills::CalendarBillReport report;
    plat::SheetModel sheet;
    QStringList messages;
    QString caption;
    std::vector<common::ReportRefusal> refusals;
};

// C001 opens with December's 200.00 less 50.00; its lines by date, the sale of the
// month's last day last; C002 (use flag 1) is listed for every user, its opening in
// credit; C003's only line is a sale of no amount: no bill.
const Rows kJanuary = {
    {"Bill No", "DB2001", "", "", "", "", "ds"},
    {"Agent ", "C001 - Anil   Kottayam", "", "", "", "", "ag"},
    {"", "Opening Balance", "", "150.00", "", "", "opbal"},
    {"10-Jan-26", "RCPT - [R1] - [CH1]", "", "", "100.00", "50.00", "det"},
    {"12-Jan-26", "RCPT - [R2]", "", "", "30.00", "20.00", "det"},
    {"15-Jan-26", "Other Payments", "", "10.00", "", "30.00", "det"},
    {"16-Jan-26", "Other Receipts", "", "", "5.00", "25.00", "det"},
    {"20-Jan-26", "Cheque Dishonoured - [V1]", "", "7.00", "", "32.00", "det"},
    {"31-Jan-26", sale("20.000"), "4", "80.00", "", "112.00", "det"},
    {"Total", "", "", "247.00", "135.00", "", "total"},
    {"", "Balance Due", "", "112.00", "", "", "bd"},
    {"", "", "", "", "", "", "det"},
    {"", "", "", "", "", "", "nb"},
    {"Bill No", "DB2002", "", "", "", "", "ds"},
    {"Agent ", "C002 - Beena   Pala", "", "", "", "", "ag"},
    {"", "Opening Balance", "", "", "40.00", "", "opbal"},
    {"09-Jan-26", "RCPT - [R3]", "", "", "20.00", "-60.00", "det"},
    {"Total", "", "", "0.00", "60.00", "", "total"},
    {"", "Balance Due", "", "", "60.00", "", "bd"},
    {"", "", "", "", "", "", "det"},
};

TEST_F(CalendarBills, JanuaryOfTheUnit)
{
    // The bills start at row 5, under four rows of titles and headings, so the 20 expected rows
    // end at row 24.
    EXPECT_EQ(run(params()), 24);
    EXPECT_EQ(sheet.text(1, 1), QStringLiteral("VS - CALENDER"));
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Circulation Agents Bill From 01-Jan-2026 To 31-Jan-2026"));
    // The sixth column is a running balance: 150.00 less 100.00 is 50.00, and so on down to 32.00
    // plus the sale of 80.00, which gives 112.00. The totals agree: the debits with the opening
    // are 247.00, the credits 135.00, and 247.00 - 135.00 = 112.00.
    billtest::expectRows(sheet, 5, kJanuary);
    // Column 8 of the agent's row holds the bare agent code, beside the seven columns compared
    // above.
    EXPECT_EQ(sheet.text(6, 8), QStringLiteral("C001"));
    // The sheet itself reaches three rows below the last row that run() returned, so the two
    // numbers must not be taken for each other.
    EXPECT_EQ(sheet.lastRow(), 27);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Agents Ledger Generated Successfully.   ")});
    EXPECT_EQ(caption, QStringLiteral("Circulation Agents Ledger "));
    // Looks: the opening in bold maroon, the balance due in dark red.
    EXPECT_EQ(sheet.style(7, 4).fontColour, QColor(128, 0, 0).rgba());
    // Row 15 is the first bill's "Balance Due". The colour is read in column 9, so it has to reach
    // past the agent code in column 8.
    EXPECT_EQ(sheet.style(15, 9).fontColour, QColor(192, 0, 0).rgba());

    // A user whose user type is set sees the second receipt numbers.
    run(params(true));
    // Only the receipt number changes with the user type; the cheque number stays CH1.
    EXPECT_EQ(sheet.text(8, 2), QStringLiteral("RCPT - [X1] - [CH1]"));
    EXPECT_EQ(sheet.text(21, 2), QStringLiteral("RCPT - [X3]"));
}

// Each case changes only the start code and the dates of the January run. The cases share one
// sheet and run in order, so a case that writes no bill also shows that the bill of the case
// before it is gone.
TEST_F(CalendarBills, EdgeCasesOfTheRun)
{
    struct Case {
        const char* what;
        QString start;
        QDate from, to;
        // The last row that run() returns. 4 means that only the titles and headings stand; 11 is
        // C002's bill alone, seven rows from row 5, with no "nb" row after it.
        int last;
        // The complete list of messages, so an empty list means that the run stayed silent. A
        // start code past every agent gives silence, while dates without a line give "No Records
        // Found."
        QStringList messages;
        QString firstAgent;  // column 8 of row 6
        QString firstBill;   // column 2 of row 5
    };
    const QString ok = QStringLiteral("Agents Ledger Generated Successfully.   ");
    const std::vector<Case> cases = {
        {"start code 0: the agents whose use flag is set", "0", {2026, 1, 1}, {2026, 1, 31}, 11, {ok}, "C002", "DB2002"},
        {"start code C002: that code and after", "C002", {2026, 1, 1}, {2026, 1, 31}, 11, {ok}, "C002", "DB2002"},
        {"a start code after every code: nothing, no message", "D", {2026, 1, 1}, {2026, 1, 31}, 4, {}, "", ""},
        {"January and February: one bill under January's number", "C001", {2026, 1, 1}, {2026, 2, 28}, 25, {ok}, "C001",
         "DB2001"},
        {"no line in the dates", "", {2026, 4, 1}, {2026, 4, 30}, 4, {QStringLiteral("No Records Found.   ")}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bills::BatchBillParams p = params();
        p.startAgent = c.start;
        p.from = c.from;
        p.to = c.to;
        EXPECT_EQ(run(p), c.last);
        EXPECT_EQ(messages, c.messages);
        // The third case follows two runs that put C002 here, so its empty text proves that column
        // 8 is cleared too.
        EXPECT_EQ(sheet.text(6, 8), c.firstAgent);
        EXPECT_EQ(sheet.text(5, 2), c.firstBill);
    }
    // February's receipt runs on in January's bill.
    bills::BatchBillParams both = params();
    // The receipt follows the sale of 31 January in row 13, and the balance runs on: 112.00 -
    // 20.00 = 92.00.
    both.to = {2026, 2, 28};
    run(both);
    EXPECT_EQ(billtest::rowOf(sheet, 14),
              (std::vector<QString>{"05-Feb-26", "RCPT - [R5]", "", "", "20.00", "92.00", "det"}));

    // From after To: refused, the focus to From.
    bills::BatchBillParams wrong = params();
    // To stays at 31 January, so From is now one day later than To.
    wrong.from = {2026, 2, 1};
    EXPECT_EQ(run(wrong), 4);
    // Stops the test here if there is no refusal, since the next lines read the first one.
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals[0].text, QStringLiteral("Please check the dates.   "));
    EXPECT_EQ(refusals[0].field, QStringLiteral("from"));
}

// With the product VSP the same report writes bills numbered from VB1 and ends with the message
// "Bill Generated Successfully." instead of the ledger's. The title in row 1 still names the
// calendar.
TEST_F(CalendarBills, TheVesperPaperGetsItsBatchBills)
{
    billtest::buildVesper(db());
    bills::BatchBillParams p = params();
    p.scope = billtest::scope(QStringLiteral("VSP"));
    p.period = QStringLiteral("02-Mar-2026 To 08-Mar-2026");
    p.from = {2026, 3, 2};
    p.to = {2026, 3, 8};
    EXPECT_EQ(run(p), 31);
    EXPECT_EQ(sheet.text(1, 1), QStringLiteral("VS - CALENDER"));
    EXPECT_EQ(sheet.text(5, 2), QStringLiteral("VB1"));
    EXPECT_EQ(messages, QStringList{QStringLiteral("Bill Generated Successfully.   ")});
}

TEST_F(CalendarBills, PrintWithTheCalendarTermsAndTheBreakAtTwentyEight)
{
    // /bin/true ends with success and prints nothing, so print() can succeed on a machine without
    // a printer and the test reads the file it wrote.
    plat::Settings::Set(QStringLiteral("Print"), QStringLiteral("Spooler"), QStringLiteral("/bin/true"));
    // C001's bill with 22 more lines: the first page takes rows to line 28.
    for (int i = 1; i <= 22; ++i)
        weeklytest::calendarBill(db(), QStringLiteral("DB3%1").arg(i), QStringLiteral("S21"), QStringLiteral("C001"),
                                 QStringLiteral("2026-01-31"), {{"2026-01-25", "JOUR", 3, "1", "0"}});
    // Leaves C001's block as the only one, so that the pages and the last signature below belong
    // to a single bill.
    db().exec(QStringLiteral("DELETE FROM circ_calbilldetails WHERE bill_agent_code = 'C002'"));
    bills::BatchBillParams p = params();
    p.period = QStringLiteral("01-Jan-2026 To 31-Jan-2026");
    run(p);
    // Checks the grid before the print: rows 5 to 7 are the head of the bill, 6 + 22 lines fill
    // rows 8 to 35, the total is row 36 and the balance due row 37. With other rows the page
    // positions below would mean nothing.
    ASSERT_EQ(sheet.text(37, 7), QStringLiteral("bd"));

    const common::PrintResult r = report.print(sheet, p);
    ASSERT_TRUE(r.ok());
    QFile f(QDir(plat::appFolder()).filePath(QStringLiteral("bll1.prn")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    // The file ends with a line break, so the split leaves one empty piece at the end that is not
    // a printed line.
    lines.removeLast();

    // With the last argument true, both helpers also cut a text longer than w, so a field has
    // exactly its width.
    auto L = [](const QString& t, int w) { return t.leftJustified(w, u' ', true); };
    auto R = [](const QString& t, int w) { return t.rightJustified(w, u' ', true); };
    const QString rule(80, u'-');
    const QString signature = QString(58, u' ') + QStringLiteral("Zoruzoredod Ivorevu   ");
    // One printed bill line: date 11, text 39 between its two marks, then copies, debit, credit
    // and balance at 10 each. The copies are left blank, as the lines checked here are no sales.
    auto detail = [&](const QString& date, const QString& text, const QString& debit, const QString& credit,
                      const QString& balance) {
        return L(date, 11) + QStringLiteral(" \\C") + L(text, 39) + QStringLiteral("\\c ") + R({}, 10) + u' ' +
               R(debit, 10) + u' ' + R(credit, 10) + u' ' + R(balance, 10);
    };
    // Page 1: the header, the bill number, the agent, the opening and 19 lines (to line
    // 28); the 20th line opens page 2 after the break.
    QStringList page1{QStringLiteral("\\E\\D") + L(QStringLiteral("VS - CALENDER"), 40) + QStringLiteral("\\e\\d"),
                      QStringLiteral("\\E\\C") + L(QStringLiteral("Kottayam Unit"), 42) + QStringLiteral("\\e\\c"),
                      QStringLiteral("\\C") + L(QStringLiteral("Circulation Agents Bill From 01-Jan-2026 To 31-Jan-2026"), 100) +
                          QStringLiteral("\\c"),
                      rule};
    ASSERT_GE(lines.size(), 72);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(lines[i], page1[i]) << i;
    EXPECT_EQ(lines[9], detail(QStringLiteral("10-Jan-26"), QStringLiteral("RCPT - [R1] - [CH1]"), {}, QStringLiteral("100.00"),
                                QStringLiteral("50.00")));
    // The last line before the break. Five lines up to 20 January leave 32.00, and this is the
    // 14th journal of 1.00, so the balance is 46.00. Six header lines, three head lines and 19
    // bill lines make 28.
    EXPECT_EQ(lines[27], detail(QStringLiteral("25-Jan-26"), QStringLiteral("Other Payments"), QStringLiteral("1.00"), {},
                                QStringLiteral("46.00")));
    EXPECT_EQ(lines.mid(28, 4), (QStringList{rule, QStringLiteral("Continued on next page....."), QString(), signature}));
    // Blank lines fill the page to 36, so page 2 starts at index 36; its six header lines put the
    // continuation line at index 42.
    EXPECT_EQ(lines[35], QString());
    // The number printed is 1, not the bill's own number DB2001.
    EXPECT_EQ(lines[42], QStringLiteral("Continued from Bill No : 1"));
    // The last page ends with the rule, the signature and the calendar's terms.
    const int sig = int(lines.lastIndexOf(signature));
    EXPECT_EQ(lines[sig - 3], rule);
    EXPECT_EQ(lines[sig + 1], QStringLiteral("THE BILL AMOUNT SHOULD BE PAID IN FULL WITHIN TEN DAYS"));
    EXPECT_EQ(lines[sig + 2], QStringLiteral("**************** HAPPY NEW YEAR **********************"));
    // Two pages of 36 lines: the terms take the place of blank lines under the signature and do
    // not lengthen the page.
    EXPECT_EQ(lines.size(), 72);

    // Each opening of the window counts its files from 1.
    bills::CalendarBillReport another;
    EXPECT_EQ(another.printPlan(sheet, p).fileName.take(), QStringLiteral("bll1.prn"));
    // This report has already printed bll1.prn above, so its next file is the second; the count
    // belongs to the report object and not to the folder.
    EXPECT_EQ(report.printPlan(sheet, p).fileName.take(), QStringLiteral("bll2.prn"));
}

} // namespace
