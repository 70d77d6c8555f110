// The daily's batch bills and ledgers without a window: whole runs on the small unit
// compared row by row, and the edge cases of the runs as one table.
#include <gtest/gtest.h>

#include "bills/batch_bills.h"
#include "tests/bills/bills_fixture.h"

using bills::BatchBillParams;

namespace {

using Rows = std::vector<std::vector<QString>>;

// Runs the daily's two reports, bill and ledger, against a database filled anew before each test.
// A test builds its parameters with params(), hands them to run() together with one of the
// reports, and then compares the sheet row by row and the messages, caption and refusals that
// run() has copied out. Report objects and sheet live as long as the test, so a second run in the
// same test must not show anything left by the first.
class DailyBills : public testenv::DbTest {
protected:
    void SetUp() override
    {
        // The override replaces the base class's set-up unless it calls it, and this has to happen
        // before db() is filled.
        DbTest::SetUp();
        billtest::masters(db());
        // Only the daily is loaded: buildVesper is not called, so Vesper agents and bills cannot
        // turn up in these sheets.
        billtest::buildDaily(db());
    }
    // The defaults give user type 0's January run of the daily. Changing the dates does not change
    // the period text, which stays January's.
    static BatchBillParams params(const QDate& from = {2026, 1, 1}, const QDate& to = {2026, 1, 31},
                                  bool userType = false, const QString& product = QStringLiteral("DLY"))
    {
        BatchBillParams p;
        p.scope = billtest::scope(product, userType);
        // The blanks at both ends are deliberate input: the titles expected below have none of
        // them.
        p.period = QStringLiteral(" 01-Jan-2026 To 31-Jan-2026 ");
        p.from = from;
        p.to = to;
        // The ledger's numbering starts from this text: "#" gives "#1" as the first number, and a
        // numeric "25" gives "26". The bill screen shows the stored bill number instead.
        p.slNo = QStringLiteral("#");
        return p;
    }
    // Takes the common base class, so bill and ledger go through the same path. The result is the
    // row counter, that is the last row filled: 4 when the sheet has its titles only, otherwise
    // the last row of the last bill.
    int run(bills::BatchBillReport& report, const BatchBillParams& p)
    {
        common::QuietProgress progress;
        const int last = report.run(db(), p, sheet, progress);
        // The progress object ends with this call, so what it collected is copied to the fixture.
        // Each run overwrites the values of the one before.
        messages = progress.messages;
        caption = progress.caption;
        refusals = progress.refusals;
        return last;
    }

    bills::DailyBillReport bill;
    bills::CirculationLedgerReport ledger;
    plat::SheetModel sheet;
    QStringList messages;
    QString caption;
    std::vector<common::ReportRefusal> refusals;
};

// The January bill of A001 as a user of user type 0 sees it on the bill screen.
const Rows kJanuaryBill = {
    {"Bill No", "DB0001", "", "", "", "", "ds"},
    {"Agent ", "A001 - Raman   Kottayam", "", "", "", "", "ag"},
    {"", "", "", "", "", "", "det"},
    {"01-Jan-26", "Opening Balance", "", "100.00", "--", "100.00", "det"},
    {"01-Jan-26", "Daily                     - 3.750     ", "10", "37.50", "", "137.50", "det"},
    {"03-Jan-26", "Weekly                    - 7.500     ", "2", "15.00", "", "152.50", "det"},
    {"04-Jan-26", "Sunday                    - 2.625     ", "10", "26.25", "", "178.75", "det"},
    {"06-Jan-26", "", "1", "1.00", "", "179.75", "det"},
    {"10-Jan-26", "RCPT - [R100]", "", "", "50.00", "129.75", "det"},
    {"12-Jan-26", "RCPT - [R101] - [CHQ55]", "", "", "20.01", "109.74", "det"},
    {"15-Jan-26", "Other Payments", "", "5.00", "", "114.74", "det"},
    {"16-Jan-26", "Other Receipts", "", "", "3.00", "111.74", "det"},
    {"17-Jan-26", "Transfer To Security - [V9]", "", "12.00", "", "123.74", "det"},
    {"18-Jan-26", "Cheque Dishonoured - [V10]", "", "", "7.00", "116.74", "det"},
    {"21-Jan-26", "Transfer From Security - [V11]", "", "", "150.00", "-33.26", "det"},
    {"31-Jan-26", "Bonus - [BON1]", "", "", "4.00", "-37.26", "det"},
    {"", "Security Contribution", "", "1.58", "", "-35.68", "det"},
    {"Total", "", "", "198.33", "234.01", "", "total"},
    {"", "Current Dues", "", "0.00", "", "", "bd"},
    {"", "", "", "", "", "", "det"},
    {"", "Balance Due", "", "", "35.68", "", "bd"},
    {"", "Security Deposit", "", "", "", "", "ds"},
    {"", "Opening Balance", "", "-250.00", "", "", "ds"},
    {"", "Contribution ", "", "1.58", "", "", "det"},
    {"", "Additions", "", "42.00", "", "", "det"},
    {"", "Deductions", "", "150.00", "", "", "det"},
    {"", "Interest on Security", "", "2.50", "", "", "det"},
    {"", "Security Balance", "", "-353.92", "", "", "bd"},
};

// Of the six daily agents only A001 gets a bill here: A002 has no amounts to bill, A003 is hidden
// from user type 0, and A004, A005 and A006 are left out by print flag, scheme and lack of lines.
// The stored lines of 5 January (no amount), the security receipt and the interest have no row
// among the sales; the last two come back in the security part.
TEST_F(DailyBills, JanuaryBillOfEveryLineKind)
{
    // Four title rows and the 28 rows of the bill: 4 + 28 = 32.
    EXPECT_EQ(run(bill, params()), 32);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Agents Ledger Generated Successfully.   ")});
    EXPECT_EQ(caption, QStringLiteral("Circulation Agents Ledger "));
    EXPECT_EQ(sheet.text(1, 1), QStringLiteral("VS - Daily"));
    EXPECT_EQ(sheet.text(2, 1), QStringLiteral("Kottayam Unit"));
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Circulation Agents Bill From 01-Jan-2026 To 31-Jan-2026"));
    // A sale shows rate less commission: 5 - 1.25 = 3.750, times 10 copies is 37.50. The
    // contributions 0.75 + 0.3 + 0.525 = 1.575 become one row of 1.58, which takes the balance
    // from -37.26 to -35.68. Additions are the transfer of 12 and the security receipt of 30. The
    // security balance is -250 + 1.575 + 42 - 150 + 2.5 = -353.925, shown as -353.92.
    billtest::expectRows(sheet, 5, kJanuaryBill);
    EXPECT_EQ(sheet.text(6, 8), QStringLiteral("A001"));
    // The sheet itself reaches three rows beyond the counter of 32, so lastRow() cannot stand in
    // for the value run() returns.
    EXPECT_EQ(sheet.lastRow(), 35);
    // Looks the print and the workbook carry.
    EXPECT_EQ(sheet.style(5, 1).fontColour, QColor(0, 128, 0).rgba());
    // The row numbers here follow kJanuaryBill, whose first row is sheet row 5: row 21 is the
    // contribution, 23 the current dues, 26 the security heading, 32 the security balance. A line
    // added to the January fixture moves them.
    EXPECT_TRUE(sheet.style(6, 2).bold);
    EXPECT_EQ(sheet.style(21, 4).fontColour, QColor(0, 128, 128).rgba());
    EXPECT_EQ(sheet.style(23, 1).fontColour, QColor(192, 0, 0).rgba());
    EXPECT_EQ(sheet.style(26, 2).fontColour, QColor(0, 0, 192).rgba());
    EXPECT_EQ(sheet.style(32, 4).fontColour, QColor(128, 0, 0).rgba());
    EXPECT_EQ(sheet.style(9, 4).halign, plat::HAlign::Right);
    // Columns 7 and 8 carry the row's kind and the agent code. They stay readable through text()
    // but take no width.
    EXPECT_EQ(sheet.colWidth(7), 0);
    EXPECT_EQ(sheet.colWidth(8), 0);
}

// User type 1 reads bill_x_rec_no where user type 0 reads bill_rec_no, and also gets the agents
// with use flag 1.
TEST_F(DailyBills, UserTypeOneSeesHiddenAgentsAndSecondNumbers)
{
    Rows rows = kJanuaryBill;
    // Indexes 8 and 9 are the two receipts. R101 has no second number, so its brackets stay,
    // empty, before the cheque number.
    rows[8][1] = QStringLiteral("RCPT - [X7]");
    rows[9][1] = QStringLiteral("RCPT - [] - [CHQ55]");
    const Rows hidden = {
        {"", "", "", "", "", "", "nb"},
        {"Bill No", "DB0003", "", "", "", "", "ds"},
        {"Agent ", "A003 - Hidden   Ettumanoor", "", "", "", "", "ag"},
        {"", "", "", "", "", "", "det"},
        {"01-Jan-26", "Opening Balance", "", "--", "0.00", "0.00", "det"},
        {"09-Jan-26", "RCPT - [X200]", "", "", "10.00", "-10.00", "det"},
        {"Total", "", "", "0.00", "10.00", "", "total"},
        {"", "Current Dues", "", "0.00", "", "", "bd"},
        {"", "", "", "", "", "", "det"},
        {"", "Balance Due", "", "", "10.00", "", "bd"},
        {"", "Security Deposit", "", "", "", "", "ds"},
        {"", "Opening Balance", "", "0.00", "", "", "ds"},
        {"", "Security Balance", "", "0.00", "", "", "bd"},
    };
    // A003's part begins with a separator row of kind "nb" and adds 13 rows, 32 + 13 = 45. Its
    // opening of 0 goes to the credit side, with "--" under debit. Having no contributions or
    // security movements, it has no rows for them.
    rows.insert(rows.end(), hidden.begin(), hidden.end());
    EXPECT_EQ(run(bill, params({2026, 1, 1}, {2026, 1, 31}, true)), 45);
    billtest::expectRows(sheet, 5, rows);
}

TEST_F(DailyBills, JanuaryLedger)
{
    // The ledger numbers its ledgers, takes each contribution into the balance of the
    // stretch of sales (shown from the second sale on), keeps no current dues and puts
    // the blank line after the balance due.
    const Rows rows = {
        {"Serial No", "#1", "", "", "", "", "ds"},
        {"Agent ", "A001 - Raman   Kottayam", "", "", "", "", "ag"},
        {"", "", "", "", "", "", "det"},
        {"01-Jan-26", "Opening Balance", "", "100.00", "--", "100.00", "det"},
        {"01-Jan-26", "Daily                     - 3.750     ", "10", "37.50", "", "137.50", "det"},
        {"03-Jan-26", "Weekly                    - 7.500     ", "2", "15.00", "", "153.55", "det"},
        {"04-Jan-26", "Sunday                    - 2.625     ", "10", "26.25", "", "180.33", "det"},
        {"06-Jan-26", "", "1", "1.00", "", "181.33", "det"},
        {"10-Jan-26", "RCPT - [R100]", "", "", "50.00", "131.33", "det"},
        {"12-Jan-26", "RCPT - [R101] - [CHQ55]", "", "", "20.01", "111.32", "det"},
        {"15-Jan-26", "Other Payments", "", "5.00", "", "116.32", "det"},
        {"16-Jan-26", "Other Receipts", "", "", "3.00", "113.32", "det"},
        {"17-Jan-26", "Transfer To Security - [V9]", "", "12.00", "", "125.32", "det"},
        {"18-Jan-26", "Cheque Dishonoured - [V10]", "", "", "7.00", "118.32", "det"},
        {"21-Jan-26", "Transfer From Security - [V11]", "", "", "150.00", "-31.69", "det"},
        {"31-Jan-26", "Bonus - [BON1]", "", "", "4.00", "-35.69", "det"},
        {"", "Security Contribution", "", "1.58", "", "", "det"},
        {"Total", "", "", "198.33", "234.01", "", "total"},
        {"", "Balance Due", "", "", "35.68", "", "bd"},
        {"", "", "", "", "", "", "det"},
        {"", "Security Deposit", "", "", "", "", "ds"},
        {"", "Opening Balance", "", "-250.00", "", "", "ds"},
        {"", "Contribution ", "", "1.58", "", "", "det"},
        {"", "Additions", "", "42.00", "", "", "det"},
        {"", "Deductions", "", "150.00", "", "", "det"},
        {"", "Interest on Security", "", "2.50", "", "", "det"},
        {"", "Security Balance", "", "-353.92", "", "", "bd"},
    };
    // One row fewer than the bill, for want of the current dues.
    EXPECT_EQ(run(ledger, params()), 31);
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Circulation Agents Ledger From 01-Jan-2026 To 31-Jan-2026"));
    EXPECT_EQ(messages, QStringList{QStringLiteral("Agents Ledger Generated Successfully.   ")});
    // The second sale shows 137.50 + 15 + 0.75 + 0.30 = 153.55, the third 153.55 + 26.25 + 0.525 =
    // 180.325, shown as 180.33. The contribution row therefore has no balance of its own: its
    // amount is already in. The running balance ends at -35.69, while the balance due is taken as
    // 198.33 - 234.01, a cent less.
    billtest::expectRows(sheet, 5, rows);
}

TEST_F(DailyBills, FebruaryAloneAndBothMonths)
{
    // The opening is stored as a credit of -20 and shown as 20.00 under credit, with a balance of
    // -20.00. Then 4 copies at 3.75 make 15.00, and -20 + 15 + 0.30 = -4.70 is the balance due in
    // the agent's favour. The security opening comes from a debit of 40 this time, giving 40 +
    // 0.30 = 40.30.
    const Rows february = {
        {"Bill No", "DB0101", "", "", "", "", "ds"},
        {"Agent ", "A001 - Raman   Kottayam", "", "", "", "", "ag"},
        {"", "", "", "", "", "", "det"},
        {"01-Feb-26", "Opening Balance", "", "--", "20.00", "-20.00", "det"},
        {"02-Feb-26", "Daily                     - 3.750     ", "4", "15.00", "", "-5.00", "det"},
        {"", "Security Contribution", "", "0.30", "", "-4.70", "det"},
        {"Total", "", "", "15.30", "20.00", "", "total"},
        {"", "Current Dues", "", "0.00", "", "", "bd"},
        {"", "", "", "", "", "", "det"},
        {"", "Balance Due", "", "", "4.70", "", "bd"},
        {"", "Security Deposit", "", "", "", "", "ds"},
        {"", "Opening Balance", "", "40.00", "", "", "ds"},
        {"", "Contribution ", "", "0.30", "", "", "det"},
        {"", "Security Balance", "", "40.30", "", "", "bd"},
    };
    EXPECT_EQ(run(bill, params({2026, 2, 1}, {2026, 2, 28})), 18);
    billtest::expectRows(sheet, 5, february);

    // Both months: one "Bill No" row with the first bill's number; February's opening
    // line sets the balance again; the security opening is February's.
    const int last = run(bill, params({2026, 1, 1}, {2026, 2, 28}));
    int bills = 0, openings = 0;
    for (int r = 5; r <= last; ++r) {
        bills += sheet.text(r, 1) == QLatin1String("Bill No");
        // The kind tells the two sorts of opening apart: the security part has an "Opening
        // Balance" row too, but of kind "ds".
        openings += sheet.text(r, 2) == QLatin1String("Opening Balance") && sheet.text(r, 7) == QLatin1String("det");
    }
    EXPECT_EQ(bills, 1);
    EXPECT_EQ(openings, 2);
    EXPECT_EQ(sheet.text(5, 2), QStringLiteral("DB0001"));
    // A blank row parts the months. In January alone, row 21 held the contribution, which now
    // comes once for both months.
    EXPECT_EQ(billtest::rowOf(sheet, 21), (std::vector<QString>{"", "", "", "", "", "", "det"}));
    EXPECT_EQ(billtest::rowOf(sheet, 22),
              (std::vector<QString>{"01-Feb-26", "Opening Balance", "", "--", "20.00", "-20.00", "det"}));
    // Counted from the end, because the security part closes the sheet: balance, interest,
    // deductions, additions, contribution, opening. The contribution is 1.575 + 0.3 = 1.875, shown
    // as 1.88.
    EXPECT_EQ(sheet.text(last - 5, 4), QStringLiteral("40.00"));  // security opening: February's
    EXPECT_EQ(sheet.text(last - 4, 4), QStringLiteral("1.88"));   // both months' contributions
}

TEST_F(DailyBills, EdgeCasesOfTheRuns)
{
    // A line of A001's code under a bill of another serial number: on the ledger only.
    billtest::dailyBill(db(), QStringLiteral("DB0900"), QStringLiteral("S99"), QStringLiteral("A001"),
                        QStringLiteral("2026-01-31"), {{"2026-01-25", "RCPT", 2, "0", "1", 0, "", "0", "0", "R900"}});
    // The same code in another unit: never.
    billtest::dailyBill(db(), QStringLiteral("DB0001"), QStringLiteral("S1"), QStringLiteral("A001"),
                        QStringLiteral("2026-01-31"), {{"2026-01-26", "RCPT", 2, "0", "1", 0, "", "0", "0", "R901"}},
                        QStringLiteral("EKM"));
    // One run and what it must leave behind. The cases share the two added bills above, so the
    // ledger of A001 is one row longer here than in JanuaryLedger.
    struct Case {
        const char* what;
        bool ledgerScreen;
        QString product;
        QString start;
        QString slNo;
        bool userType;
        QDate from, to;
        int last;               // the row counter
        QStringList messages;   // what the user reads
        QString firstHeading;   // column 2 of row 5
    };
    const QString ok = QStringLiteral("Agents Ledger Generated Successfully.   ");
    const QString none = QStringLiteral("No Records Found.   ");
    // Two kinds of empty run differ in their message. With agents to go through but nothing to
    // bill, as for A002 or December, the user reads "No Records Found."; with no agent at all, as
    // for start agent 0 under user type 0 or product WKLY, nothing is said. Both stop at row 4.
    // A003 alone ends at 16 on the bill, the 13 rows above less the separator, and at 15 on the
    // ledger.
    const std::vector<Case> cases = {
        {"blank start agent: every agent", false, "DLY", "   ", "#", false, {2026, 1, 1}, {2026, 1, 31}, 32, {ok}, "DB0001"},
        {"start agent A002: A002 alone, which gets no bill", false, "DLY", "A002", "#", false, {2026, 1, 1},
         {2026, 1, 31}, 4, {none}, ""},
        {"start agent 0: flagged agents only", false, "DLY", "0", "#", true, {2026, 1, 1}, {2026, 1, 31}, 16, {ok},
         "DB0003"},
        {"start agent 0 for user type 0: no agent, no message", false, "DLY", "0", "#", false, {2026, 1, 1},
         {2026, 1, 31}, 4, {}, ""},
        {"\" 0\" is a start code", false, "DLY", " 0", "#", false, {2026, 1, 1}, {2026, 1, 31}, 32, {ok}, "DB0001"},
        {"no line in the dates", false, "DLY", "", "#", false, {2025, 12, 1}, {2025, 12, 31}, 4, {none}, ""},
        {"another product on the bill screen: its agents have no daily lines", false, "WKLY", "", "#", false,
         {2026, 1, 1}, {2026, 1, 31}, 4, {}, ""},
        {"ledger from A001 with serial 25", true, "DLY", "A001", "25", false, {2026, 1, 1}, {2026, 1, 31}, 32, {ok},
         "26"},
        {"ledger from \"0\": numbered afresh", true, "DLY", "0", "25", true, {2026, 1, 1}, {2026, 1, 31}, 15, {ok}, "#1"},
        {"ledger of another product: titles only, no message", true, "WKLY", "", "#", false, {2026, 1, 1},
         {2026, 1, 31}, 4, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BatchBillParams p = params(c.from, c.to, c.userType, c.product);
        p.startAgent = c.start;
        p.slNo = c.slNo;
        // The cast gives both arms of the choice one type, the base class that run() takes.
        EXPECT_EQ(run(c.ledgerScreen ? static_cast<bills::BatchBillReport&>(ledger) : bill, p), c.last);
        EXPECT_EQ(messages, c.messages);
        // For an empty run this also checks that the sheet was cleared, since earlier cases have
        // filled row 5.
        EXPECT_EQ(sheet.text(5, 2), c.firstHeading);
    }

    // The line of another serial number: the ledger shows it (its receipt row), the bill not.
    EXPECT_EQ(run(ledger, params()), 32);
    // The receipt of 25 January falls by date between the transfer of the 21st in row 19 and the
    // bonus of the 31st.
    EXPECT_EQ(sheet.text(20, 2), QStringLiteral("RCPT - [R900]"));
    EXPECT_EQ(run(bill, params()), 32);
    for (int r = 5; r <= 32; ++r) EXPECT_NE(sheet.text(r, 2), QStringLiteral("RCPT - [R900]"));

    // From after To: refused, the focus to From, the grid titled and empty.
    EXPECT_EQ(run(bill, params({2026, 2, 1}, {2026, 1, 1})), 4);
    // Stops the test here if nothing was refused, as the lines below read the first entry.
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals[0].text, QStringLiteral("Please check the dates.   "));
    EXPECT_EQ(refusals[0].field, QStringLiteral("from"));
    // The run before left a full bill in the same sheet, so a refused run has to clear it as well.
    EXPECT_EQ(sheet.text(5, 7), QString());
}

} // namespace
