// The individual ledger's builders without a window: the daily ledger over two billed
// months and over an unbilled month, the Vesper ledger over two weekly bills and beside
// another product's bill, each compared row by row, the edge cases of both as one
// table, and the agent code column of both ledgers and both individual bills.
#include <gtest/gtest.h>

#include "bills/bill_grid.h"
#include "bills/individual_bill.h"
#include "bills/individual_ledger.h"
#include "tests/bills/ledger_fixture.h"

namespace {

using Rows = std::vector<std::vector<QString>>;

// Each test starts from the database that ledgertest::build fills and reads its results from the
// members that run() sets. A test may call run() more than once: messages and topRows are then
// those of the last call, while the same sheet is handed on from call to call.
class IndividualLedger : public testenv::DbTest {
protected:
    void SetUp() override
    {
        // The base class comes first because build() writes its bills, receipts and journals
        // through db().
        DbTest::SetUp();
        ledgertest::build(db());
    }
    // Runs one Show with a new report each time and copies what the progress object gathered
    // before that object goes out of scope. The return value is the last row written: rows start
    // at 5 under heading row 4, so 30 rows give 34 and a Show that writes none gives 4.
    int run(const bills::LedgerParams& p, bool calendar = false)
    {
        bills::IndividualLedgerReport report(calendar);
        common::QuietProgress progress;
        const int last = report.run(db(), p, sheet, progress);
        messages = progress.messages;
        refusals = progress.refusals;
        topRows.clear();
        for (const auto& t : progress.topRows) topRows.push_back(t.row);
        return last;
    }

    plat::SheetModel sheet;
    QStringList messages;
    std::vector<common::ReportRefusal> refusals;
    std::vector<int> topRows;
};

// January and February of L001: one heading block, January's opening only, one
// contribution row per bill, the running balance through both months.
const Rows kTwoMonths = {
    {"Bill No", "LB01", "", "", "", "", "ds"},
    {"Agent ", "L001 - Leela   Changanassery", "", "", "", "", "ag"},
    {"", "", "", "", "", "", "det"},
    {"01-Jan-26", "Opening Balance", "", "120.00", "--", "120.00", "det"},
    {"05-Jan-26", "RCPT - [R1]", "", "", "50.00", "70.00", "det"},
    {"08-Jan-26", "RCPT - [R2] - [ Chq/DD No : CQ7]", "", "", "30.00", "40.00", "det"},
    {"10-Jan-26", "Other Payments", "", "5.00", "", "45.00", "det"},
    {"11-Jan-26", "Forwarding Charges", "", "", "2.00", "43.00", "det"},
    {"12-Jan-26", "Transfer To Security - [V1]", "", "10.00", "", "53.00", "det"},
    {"13-Jan-26", "Cheque Dishonoured - [V2]", "", "", "4.00", "49.00", "det"},
    {"15-Jan-26", "Transfer From Security - [V3]", "", "", "8.00", "41.00", "det"},
    {"31-Jan-26", "Daily                     - 3.750     ", "20", "75.00", "", "116.00", "det"},
    {"31-Jan-26", "Sunday                    - 3.500     ", "4", "14.00", "", "130.00", "det"},
    {"31-Jan-26", "", "1", "2.00", "", "132.00", "det"},
    {"31-Jan-26", "Security Contribution", "", "1.78", "0.00", "133.78", "det"},
    {"31-Jan-26", "Bonus - [B1]", "", "", "3.00", "130.78", "det"},
    {"10-Feb-26", "RCPT - [R3]", "", "", "100.00", "30.78", "det"},
    {"28-Feb-26", "Daily                     - 3.750     ", "16", "60.00", "", "90.78", "det"},
    {"28-Feb-26", "Weekly                    - 7.500     ", "1", "7.50", "", "98.28", "det"},
    {"28-Feb-26", "Security Contribution", "", "1.35", "0.00", "99.63", "det"},
    {"Total", "", "", "296.63", "197.00", "", "total"},
    {"", "Balance Due", "", "99.63", "", "", "bd"},
    {"", "", "", "", "", "", "det"},
    {"", "Security Deposit", "", "", "", "", "ds"},
    {"", "Opening Balance", "", "0.00", "", "", "ds"},
    {"", "Contribution ", "", "3.13", "", "", "det"},
    {"", "Additions", "", "35.00", "", "", "det"},
    {"", "Deductions", "", "8.00", "", "", "det"},
    {"", "Interest on Security", "", "1.20", "", "", "det"},
    {"", "Security Balance", "", "31.33", "", "", "bd"},
};

// Two bills of one agent are joined into one ledger. The opening of 130.78 stored with LB02 makes
// no row because the running balance already stands there. January's weekly line of 0 copies is
// left out too, while the line with the code ZZZ keeps its row with an empty description.
TEST_F(IndividualLedger, DailyOverTwoBilledMonths)
{
    EXPECT_EQ(run(ledgertest::params(QStringLiteral("L001"), {2026, 1, 1}, {2026, 2, 28})), 34);
    // The security block adds up both months: contribution 1.78 + 1.35 = 3.13, additions 25
    // (receipt R4) + 10 (transfer V1) = 35, and 3.13 + 35 - 8 + 1.20 = 31.33. January's credit
    // opening of 40 shows as 0.00 and does not enter that balance.
    billtest::expectRows(sheet, 5, kTwoMonths);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(sheet.text(6, 8), QStringLiteral("L001"));
    // The sheet is three rows longer than the row counter, 37 against 34, so lastRow() does not
    // tell where the ledger ends.
    EXPECT_EQ(sheet.lastRow(), 37);
    // One scroll, for the one agent: row 20 is 14 above the last row, 34, so the final 15 rows
    // start at the top of the view.
    EXPECT_EQ(topRows, std::vector<int>{20});
    // Receipt cells hold text, the other amounts numbers.
    EXPECT_FALSE(sheet.isNumber(9, 5));
    EXPECT_FALSE(sheet.isNumber(9, 6));
    EXPECT_TRUE(sheet.isNumber(11, 4));
    // The title and the layout of the daily.
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Varnel Sotrava Bill From 01-Jan-2026  To 28-Feb-2026"));
    EXPECT_EQ(sheet.text(4, 6), QStringLiteral("Balance"));
    EXPECT_EQ(sheet.colWidth(2), 9000);
    EXPECT_EQ(sheet.lastCol(), 7);
}

// March: no bill line, so the trial balance, the receipts (both kinds, the one dated
// To included) and then the journals in the order they were entered.
const Rows kUnbilled = {
    {"Bill No", "Bill not yet generated for this period", "", "", "", "", "ds"},
    {"Agent ", "L001 - Leela   Changanassery", "", "", "", "", "ag"},
    {"", "", "", "", "", "", "det"},
    {"", "", "", "", "", "", "det"},
    {"01-Mar-2026", "Opening Balance", "", "142.78", "--", "142.78", "det"},
    {"05-Mar-2026", "RCPT - [R10]", "", "", "40.00", "102.78", "det"},
    {"06-Mar-2026", "RCPT - [R11]", "", "", "20.00", "82.78", "det"},
    {"31-Mar-2026", "RCPT - [R14]", "", "", "5.00", "77.78", "det"},
    {"07-Mar-2026", "Cheque Dishonoured- [V20]", "", "6.00", "0.00", "83.78", "det"},
    {"03-Mar-2026", "Transfer To Security- [V21]", "", "2.00", "5.00", "80.78", "det"},
    {"Total", "", "", "150.78", "70.00", "", "total"},
    {"", "Balance Due", "", "80.78", "", "", "bd"},
    {"", "", "", "", "", "", "det"},
    {"", "Security Deposit", "", "", "", "", "ds"},
    {"", "Current Balance", "", "15.00", "", "", "ds"},
};

// The ledger is put together here from February's trial balance, the receipts and the journals.
// Receipts R12 (cancelled), R13 (before From) and R15 (another product) must stay out; each would
// take a further 99.00 off the balance.
TEST_F(IndividualLedger, DailyOfDatesWithoutABill)
{
    // Rows 5 to 19. The debits are 142.78 + 6 + 2 = 150.78 and the credits 40 + 20 + 5 + 5 =
    // 70.00, which leaves 80.78 due. The security receipt R11 counts among the credits like the
    // sales receipts.
    EXPECT_EQ(run(ledgertest::params(QStringLiteral("L001"), {2026, 3, 1}, {2026, 3, 31})), 19);
    billtest::expectRows(sheet, 5, kUnbilled);
    EXPECT_TRUE(messages.isEmpty());
}

// V001 over its two weekly bills: the bill of the earliest line, the opening balance
// before From, lines by date (the sale of no copies left out, the holiday's sale kept).
const Rows kVesper = {
    {"Bill No", "VB0", "", "", "", "", "ds"},
    {"Agent ", "V001 - Ravi   Kottayam", "", "", "", "", "ag"},
    {"", "Opening Balance", "", "100.00", "", "", "opbal"},
    {"28-Feb-2026", "Sale", "10", "25.00", "--", "", "det"},
    {"03-Mar-2026", "RECEIPT - [VR2] - [ Chq/DD No : CQ9]", "", "--", "10.00", "", "det"},
    {"04-Mar-2026", "Cheque Dishonoured", "", "5.00", "--", "", "det"},
    {"05-Mar-2026", "Sale", "20", "50.00", "--", "", "det"},
    {"05-Mar-2026", "FORWARDING CHARGE-1 Copy", "", "--", "2.50", "", "det"},
    {"06-Mar-2026", "Sale", "20", "50.00", "--", "", "det"},
    {"06-Mar-2026", "FORWARDING CHARGE-3 Copies", "", "--", "7.50", "", "det"},
    {"07-Mar-2026", "Sale", "20", "50.00", "--", "", "det"},
    {"08-Mar-2026", "Sale", "20", "50.00", "--", "", "det"},
    {"08-Mar-2026", "RECEIPT - [VR1]", "", "--", "40.00", "", "det"},
    {"Total", "", "90", "330.00", "60.00", "", "total"},
    {"", "Balance Due", "", "270.00", "", "", "bd"},
    {"", "Security Deposit", "", "", "", "", "ds"},
    {"", "Opening Balance", "", "200.00", "", "", "ds"},
    // Security receipts 15 and journal debits 3 and 6, and 4 % of 90 copies at 3.00.
    {"", "Contribution & Receipts", "", "34.80", "", "", "ds"},
    {"", "Deductions", "", "1.50", "", "", "ds"},
    {"", "Security Balance", "", "233.30", "", "", "ds"},
};

// The debit total takes in the opening balance: 100 + 25 + 5 + 4 x 50 = 330.00. The credits are 10
// + 2.50 + 7.50 + 40 = 60.00, which leaves 270.00 due. On the security side 34.80 is 15 + 3 + 6 +
// 10.80, and 200 + 34.80 - 1.50 = 233.30.
TEST_F(IndividualLedger, VesperOverTwoWeeks)
{
    EXPECT_EQ(run(ledgertest::params(QStringLiteral("V001"), {2026, 2, 23}, {2026, 3, 8}, QStringLiteral("VSP"))), 24);
    billtest::expectRows(sheet, 5, kVesper);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Individual Ledger Generated Successfully.   ")});
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Varnel Sotrava Vesper Bill From 23-Feb-2026  To 08-Mar-2026"));
    // The Vesper layout shows no running balance: column 6 has no heading and shrinks to 150, and
    // the description gets 12000 against the daily's 9000.
    EXPECT_EQ(sheet.text(4, 6), QString());
    EXPECT_EQ(sheet.colWidth(2), 12000);
    EXPECT_EQ(sheet.colWidth(6), 150);
}

// An agent whose serial number also carries a weekly bill of the second daily: the
// Vesper ledger lists the Vesper paper's bill alone.
TEST_F(IndividualLedger, VesperKeepsToTheBillsOfItsProduct)
{
    // W001 stands on both lines of this agent, so neither the agent code nor the serial number S31
    // can tell its two bills apart.
    billtest::agent(db(), "S31", "Omana", "Pala",
                    {billtest::line("W001", "VSP", "CMB00001"), billtest::line("W001", "VDLY", "CMB00026")});
    billtest::vesperBill(db(), QStringLiteral("VW1"), QStringLiteral("S31"), QStringLiteral("W001"),
                         QStringLiteral("2026-03-08"),
                         {{1, "2026-03-02", "BILL", 1, "15", "0", 6}, {2, "2026-03-03", "RCPT", 2, "0", "5", 0, "WR1"}});
    // DW1 lies inside the dates asked for. If it were listed, its sale of 9 copies would raise the
    // totals from 6 copies and 15.00 to 15 copies and 42.00.
    billtest::vesperBill(db(), QStringLiteral("DW1"), QStringLiteral("S31"), QStringLiteral("W001"),
                         QStringLiteral("2026-03-08"), {{1, "2026-03-04", "BILL", 1, "27", "0", 9}});
    // The same helper wrote both bills, so this update is what puts DW1 under the other product;
    // it has to come before the Show.
    db().exec(QStringLiteral("UPDATE circ_bill SET bill_product_code = 'VDLY', bill_scheme_code = 'CMB00026' "
                             "WHERE bill_no = 'DW1'"));

    EXPECT_EQ(run(ledgertest::params(QStringLiteral("W001"), {2026, 3, 2}, {2026, 3, 8}, QStringLiteral("VSP"))), 16);
    billtest::expectRows(sheet, 5,
                         {{"Bill No", "VW1", "", "", "", "", "ds"},
                          {"Agent ", "W001 - Omana   Pala", "", "", "", "", "ag"},
                          {"", "Opening Balance", "", "0.00", "", "", "opbal"},
                          {"02-Mar-2026", "Sale", "6", "15.00", "--", "", "det"},
                          {"03-Mar-2026", "RECEIPT - [WR1]", "", "--", "5.00", "", "det"},
                          {"Total", "", "6", "15.00", "5.00", "", "total"},
                          {"", "Balance Due", "", "10.00", "", "", "bd"},
                          {"", "Security Deposit", "", "", "", "", "ds"},
                          {"", "Opening Balance", "", "0.00", "", "", "ds"},
                          {"", "Contribution & Receipts", "", "0.00", "", "", "ds"},
                          {"", "Deductions", "", "0.00", "", "", "ds"},
                          {"", "Security Balance", "", "0.00", "", "", "ds"}});
}

// The agent code beyond the grid's columns (column 8 of the agent row): written by the
// daily's builders alone, and gone with every other cell of the bill rows at the next
// Show, also one that writes no row.
TEST_F(IndividualLedger, AgentCodeColumnAndTheNextShow)
{
    struct Case {
        const char* what;
        const char* product;
        const char* code;
        QDate from, to;
        bool bill;        // the individual bill, else the ledger
        const char* col8;  // column 8 of the agent row (row 6)
    };
    const std::vector<Case> cases = {
        {"daily ledger", "DLY", "L001", {2026, 1, 1}, {2026, 1, 31}, false, "L001"},
        {"daily ledger without a bill", "DLY", "L001", {2026, 3, 1}, {2026, 3, 31}, false, "L001"},
        {"daily bill", "DLY", "L001", {2026, 1, 1}, {2026, 1, 31}, true, "L001"},
        {"Vesper ledger", "VSP", "V001", {2026, 3, 2}, {2026, 3, 8}, false, ""},
        {"Vesper bill", "VSP", "V001", {2026, 3, 2}, {2026, 3, 8}, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The grid and both reports are new for each case, so whatever the second Show has to
        // remove was put there by the first Show of the same case.
        plat::SheetModel grid;
        bills::IndividualLedgerReport ledger;
        bills::IndividualBillReport bill;
        auto show = [&](const QString& code) {
            common::QuietProgress progress;
            bills::LedgerParams p = ledgertest::params(code, c.from, c.to, QString::fromLatin1(c.product));
            return c.bill ? bill.run(db(), p, grid, progress) : ledger.run(db(), p, grid, progress);
        };
        // A last row beyond 6 shows that rows were written, and the type "ag" in column 7 that row
        // 6 is the agent row. Without these two checks the empty column 8 expected of the Vesper
        // cases would pass on a blank grid too.
        EXPECT_GT(show(QString::fromLatin1(c.code)), 6);
        EXPECT_EQ(grid.text(6, 7), QStringLiteral("ag"));
        EXPECT_EQ(grid.text(6, 8), QString::fromLatin1(c.col8));
        // A second Show for a code no agent has: no row written, none of the first left.
        EXPECT_EQ(show(QStringLiteral("Z999")), 4);
        // The cells are looked at one by one because a row counter of 4 would not reveal old cells
        // left behind. Row 40 lies past the end of the two-month ledger, the longest in these
        // tests, at row 34.
        for (int r = 5; r <= 40; ++r)
            for (int col = 1; col <= bills::kBillLastCol; ++col)
                EXPECT_TRUE(grid.isEmpty(r, col)) << r << "," << col;
    }
}

// The edge cases: the row counter, what was said, and a few cells.
TEST_F(IndividualLedger, EdgeCases)
{
    struct Cell {
        int row, col;
        const char* text;
    };
    struct Case {
        const char* name;
        const char* code;
        QDate from, to;
        const char* product;
        // True selects the second receipt number: R1 is then shown as X1, and R2, which has none,
        // as empty brackets.
        bool userType;
        int rowCounter;
        QStringList said;
        std::vector<Cell> cells;
    };
    const QString dates = QStringLiteral("Please check the dates.   ");
    // The February case works out its security opening from January's lines, not from the 15
    // stored with LB02: -40 + 25 + 10 - 8 + 1.20 + 1.78 = -10.02, which the contribution of 1.35
    // brings to -8.67. The mid-month case starts after the opening line, so its balance runs 0 + 5
    // = 5.00, then 5 - 2 = 3.00. V003's opening credit of 30.00 less a sale of 2.50 leaves 27.50
    // in the credit column.
    const std::vector<Case> cases = {
        {"daily, From after To", "L001", {2026, 2, 1}, {2026, 1, 31}, "DLY", false, 4, {dates}, {{5, 7, ""}}},
        {"daily, no code", "", {2026, 1, 1}, {2026, 1, 31}, "DLY", false, 4,
         {QStringLiteral("Please Select the agent code.   ")}, {}},
        {"daily, unknown code: the empty grid, no word", "L009", {2026, 1, 1}, {2026, 1, 31}, "DLY", false, 4, {}, {}},
        {"daily, a code of another scheme", "A005", {2026, 1, 1}, {2026, 1, 31}, "DLY", false, 4, {}, {}},
        {"daily, one day", "L001", {2026, 1, 12}, {2026, 1, 12}, "DLY", false, 14, {},
         {{7, 2, "Transfer To Security - [V1]"}, {7, 6, "10.00"}, {8, 1, "Total"}, {13, 2, "Additions"}}},
        {"daily, mid-month: no opening, the balance from 0",
         "L001", {2026, 1, 10}, {2026, 1, 31}, "DLY", false, 26, {},
         {{7, 2, "Other Payments"}, {7, 6, "5.00"}, {8, 6, "3.00"}}},
        {"daily, second receipt numbers", "L001", {2026, 1, 1}, {2026, 1, 8}, "DLY", true, 16, {},
         {{9, 2, "RCPT - [X1]"}, {10, 2, "RCPT - [] - [ Chq/DD No : CQ7]"}}},
        {"daily, the security brought into February from the January lines (opening in credit)",
         "L001", {2026, 2, 1}, {2026, 2, 28}, "DLY", false, 19, {},
         {{8, 4, "130.78"}, {17, 2, "Opening Balance"}, {17, 4, "-10.02"}, {18, 2, "Contribution "},
          {19, 2, "Security Balance"}, {19, 4, "-8.67"}}},
        {"daily unbilled: no trial balance, a credit security opening shows 0",
         "L001", {2026, 1, 16}, {2026, 1, 30}, "DLY", false, 14, {},
         {{9, 1, "16-Jan-2026"}, {9, 4, "--"}, {9, 5, "0"}, {9, 6, "0"}, {10, 4, "0.00"}, {10, 5, "0.00"}, {11, 4, "0.00"},
          {14, 2, "Current Balance"}, {14, 4, "0.00"}}},
        {"Vesper, From after To", "V001", {2026, 3, 9}, {2026, 3, 8}, "VSP", false, 4, {dates}, {}},
        {"Vesper, no line in the dates", "V001", {2026, 3, 9}, {2026, 3, 15}, "VSP", false, 4,
         {QStringLiteral("No Records Found.   ")}, {}},
        {"Vesper, unknown code: no word", "V009", {2026, 3, 1}, {2026, 3, 8}, "VSP", false, 4, {}, {}},
        {"Vesper, one day; the opening in credit", "V003", {2026, 3, 2}, {2026, 3, 2}, "VSP", false, 15,
         {QStringLiteral("Individual Ledger Generated Successfully.   ")},
         {{7, 4, ""}, {7, 5, "30.00"}, {8, 2, "Sale"}, {9, 3, "1"}, {9, 5, "30.00"}, {10, 5, "27.50"},
          {13, 4, "0.00"}, {15, 4, "0.00"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A blank sheet for each case, so that no cell found after a refused Show can stem from
        // the case before.
        sheet = plat::SheetModel();
        EXPECT_EQ(run(ledgertest::params(QString::fromLatin1(c.code), c.from, c.to, QString::fromLatin1(c.product),
                                         c.userType)),
                  c.rowCounter);
        EXPECT_EQ(messages, c.said);
        // Only the telling cells are read; the row counter covers the rest. The one-day ledger,
        // for instance, ends at 14 because security rows with nothing to show, such as the
        // deductions, are left out.
        for (const Cell& cell : c.cells)
            EXPECT_EQ(sheet.text(cell.row, cell.col), QString::fromLatin1(cell.text)) << cell.row << "," << cell.col;
    }
}

// With the calendar switch set the report writes no bill row for either product: in silence for
// the calendar product, and with a message asking for a change of product for the daily.
TEST_F(IndividualLedger, CalendarTwinBuildsNothing)
{
    EXPECT_EQ(run(ledgertest::params(QStringLiteral("L001"), {2026, 1, 1}, {2026, 1, 31}, QStringLiteral("CLNDR")),
                  true),
              4);
    EXPECT_TRUE(messages.isEmpty());
    // The headings are laid even though no bill row follows them.
    EXPECT_EQ(sheet.text(4, 6), QStringLiteral("Balance"));
    EXPECT_EQ(run(ledgertest::params(QStringLiteral("L001"), {2026, 1, 1}, {2026, 1, 31}), true), 4);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Please Switch the product to Calender.   ")});
    EXPECT_EQ(sheet.text(5, 7), QString());
}

} // namespace
