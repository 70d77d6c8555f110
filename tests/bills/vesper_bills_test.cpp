// The Vesper paper's batch bills without a window: the billed week of the small unit on
// both screens and for both user types, the edge cases of the run, and the bill rows' looks.
#include <gtest/gtest.h>

#include "bills/batch_bills.h"
#include "bills/bill_grid.h"
#include "bills/vesper_bills.h"
#include "tests/bills/bills_fixture.h"

using bills::BatchBillParams;

namespace {

using Rows = std::vector<std::vector<QString>>;

class VesperBills : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        billtest::masters(db());
        billtest::buildVesper(db());
    }
    static BatchBillParams params(bool userType = false)
    {
        BatchBillParams p;
        p.scope = billtest::scope(QStringLiteral("VSP"), userType);
        p.period = QStringLiteral("02-Mar-2026 To 08-Mar-2026");
        p.from = {2026, 3, 2};
        p.to = {2026, 3, 8};
        return p;
    }
    int run(bills::BatchBillReport& report, const BatchBillParams& p)
    {
        common::QuietProgress progress;
        const int last = report.run(db(), p, sheet, progress);
        messages = progress.messages;
        refusals = progress.refusals;
        topRows.clear();
        for (const auto& t : progress.topRows) topRows.push_back(t.row);
        return last;
    }

    bills::DailyBillReport bill;
    bills::CirculationLedgerReport ledger;
    plat::SheetModel sheet;
    QStringList messages;
    std::vector<common::ReportRefusal> refusals;
    std::vector<int> topRows;
};

// What a user of user type 0 sees. V001's lines come newest first; its sales of the
// holiday, of the Sunday and of no copies are left out, its return of the holiday and
// its receipt of the Sunday stay. The security opening is 200 (opening security) +
// 0.80 (4 % of 2.00 a copy on 10 copies billed before) + 20 (receipt) + 3 (journal)
// - 1.50 (the week's security journal credit); the week's security receipt 15 and
// journal debit 6 stand in "Contribution & Receipts" with 40 copies at 2.5 %.
const Rows kWeek = {
    {"Bill No", "VB1", "", "", "", "", "ds"},
    {"Agent ", "V001 - Ravi   Kottayam", "", "", "", "", "ag"},
    {"", "Opening Balance", "", "125.00", "", "", "opbal"},
    {"04-Mar-2026", "Cheque Dishonoured", "", "5.00", "--", "", "det"},
    {"03-Mar-2026", "RECEIPT - [VR2] - [CQ9]", "", "--", "10.00", "", "det"},
    {"08-Mar-2026", "RECEIPT - [VR1]", "", "--", "40.00", "", "det"},
    {"06-Mar-2026", "FORWARDING CHARGE-3 Copies", "", "--", "7.50", "", "det"},
    {"05-Mar-2026", "FORWARDING CHARGE-1 Copy", "", "--", "2.50", "", "det"},
    {"06-Mar-2026", "Sale", "20", "50.00", "--", "", "det"},
    {"07-Mar-2026", "Sale", "20", "50.00", "--", "", "det"},
    {"Total", "", "40", "230.00", "60.00", "", "total"},
    {"", "Balance Due", "", "170.00", "", "", "bd"},
    {"", "Security Deposit", "", "", "", "", "ds"},
    {"", "Opening Balance", "", "222.30", "", "", "ds"},
    {"", "Contribution & Receipts", "", "23.00", "", "", "ds"},
    {"", "Security Balance", "", "245.30", "", "", "ds"},
    {"", "", "", "", "", "", "nb"},
    {"Bill No", "VB2", "", "", "", "", "ds"},
    {"Agent ", "V003 - Mini   Pala", "", "", "", "", "ag"},
    {"", "Opening Balance", "", "", "30.00", "", "opbal"},
    {"02-Mar-2026", "Sale", "1", "2.50", "--", "", "det"},
    {"Total", "", "1", "2.50", "30.00", "", "total"},
    {"", "Balance Due", "", "", "27.50", "", "bd"},
    {"", "Security Deposit", "", "", "", "", "ds"},
    {"", "Opening Balance", "", "0.00", "", "", "ds"},
    {"", "Contribution & Receipts", "", "0.05", "", "", "ds"},
    {"", "Security Balance", "", "0.05", "", "", "ds"},
};

TEST_F(VesperBills, TheWeekOnBothScreens)
{
    EXPECT_EQ(run(bill, params()), 31);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Bill Generated Successfully.   ")});
    EXPECT_EQ(sheet.text(1, 1), QStringLiteral("VS - Vesper"));
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Circulation Agents Bill From 02-Mar-2026 To 08-Mar-2026"));
    billtest::expectRows(sheet, 5, kWeek);
    EXPECT_EQ(sheet.text(6, 8), QStringLiteral("V001"));
    EXPECT_EQ(sheet.style(7, 4).fontColour, QColor(128, 0, 0).rgba());
    EXPECT_EQ(sheet.style(16, 9).fontColour, QColor(192, 0, 0).rgba());
    // The newest rows in view after each agent with more than 15 rows.
    EXPECT_EQ(topRows, (std::vector<int>{6, 6, 17}));  // after V001, V002 (no bill), V003

    // The ledger screen: the same rows under its own title.
    EXPECT_EQ(run(ledger, params()), 31);
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Agents Ledger From 02-Mar-2026 To 08-Mar-2026"));
    EXPECT_EQ(messages, QStringList{QStringLiteral("Bill Generated Successfully.   ")});
    billtest::expectRows(sheet, 5, kWeek);
}

TEST_F(VesperBills, UserTypeOne)
{
    Rows rows = kWeek;
    rows[4][1] = QStringLiteral("RECEIPT - [] - [CQ9]");
    rows[5][1] = QStringLiteral("RECEIPT - [VX1]");
    const Rows hidden = {
        {"", "", "", "", "", "", "nb"},
        {"Bill No", "VB3", "", "", "", "", "ds"},
        {"Agent ", "V004 - Hidden   Pala", "", "", "", "", "ag"},
        {"", "Opening Balance", "", "0.00", "", "", "opbal"},
        {"02-Mar-2026", "Sale", "1", "2.50", "--", "", "det"},
        {"Total", "", "1", "2.50", "0.00", "", "total"},
        {"", "Balance Due", "", "2.50", "", "", "bd"},
        {"", "Security Deposit", "", "", "", "", "ds"},
        {"", "Opening Balance", "", "0.00", "", "", "ds"},
        {"", "Contribution & Receipts", "", "0.05", "", "", "ds"},
        {"", "Security Balance", "", "0.05", "", "", "ds"},
    };
    rows.insert(rows.end(), hidden.begin(), hidden.end());
    EXPECT_EQ(run(bill, params(true)), 42);
    billtest::expectRows(sheet, 5, rows);
}

TEST_F(VesperBills, EdgeCasesOfTheRun)
{
    struct Case {
        const char* what;
        QString period;
        QString start;
        QDate from, to;
        int last;
        QStringList messages;
        QString firstAgent;  // column 8 of row 6
    };
    const QString ok = QStringLiteral("Bill Generated Successfully.   ");
    const std::vector<Case> cases = {
        {"start agent V002: V002 has no bill of its own, V003 is first", "02-Mar-2026 To 08-Mar-2026", " V002 ",
         {2026, 3, 2}, {2026, 3, 8}, 14, {ok}, "V003"},
        {"start agent after every code: no agent, no message", "p", "W", {2026, 3, 2}, {2026, 3, 8}, 4, {}, ""},
        {"no line in the dates", "p", "", {2026, 4, 1}, {2026, 4, 7}, 4, {QStringLiteral("No Records Found.   ")}, ""},
        {"8 March: V003's one line, a Sunday sale, left out: its headings, opening and closing rows stand", "p", "",
         {2026, 3, 8}, {2026, 3, 8}, 24, {ok}, "V001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BatchBillParams p = params();
        p.period = c.period;
        p.startAgent = c.start;
        p.from = c.from;
        p.to = c.to;
        EXPECT_EQ(run(bill, p), c.last);
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(sheet.text(6, 8), c.firstAgent);
    }

    // 8 March alone: V001's Sunday sale left out, its Sunday receipt kept; the opening
    // balances take in the week's earlier lines.
    BatchBillParams sunday = params();
    sunday.from = sunday.to = {2026, 3, 8};
    run(bill, sunday);
    EXPECT_EQ(billtest::rowOf(sheet, 8), (std::vector<QString>{"08-Mar-2026", "RECEIPT - [VR1]", "", "--", "40.00", "", "det"}));
    EXPECT_EQ(billtest::rowOf(sheet, 9), (std::vector<QString>{"Total", "", "", "270.00", "40.00", "", "total"}));
    EXPECT_EQ(billtest::rowOf(sheet, 18), (std::vector<QString>{"", "Opening Balance", "", "", "27.50", "", "opbal"}));
    EXPECT_EQ(billtest::rowOf(sheet, 19), (std::vector<QString>{"Total", "", "", "0.00", "27.50", "", "total"}));

    // An empty period box: refused, the focus to the period box.
    BatchBillParams empty = params();
    empty.period = QStringLiteral("  ");
    EXPECT_EQ(run(bill, empty), 4);
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals[0].text, QStringLiteral("Please Select the Billing Period.   "));
    EXPECT_EQ(refusals[0].field, QStringLiteral("period"));
}

TEST_F(VesperBills, RowWritersAlone)
{
    // The rows other bills reuse: a return of 0 copies, a line with nothing on either
    // side, a total that reduces a half paisa upwards.
    common::QuietProgress progress;
    bills::MasterNames names(db(), progress);
    plat::SheetModel s;
    bills::SetupBillGrid(s, billtest::scope(QStringLiteral("VSP")), QStringLiteral("t"));
    bills::BillRows rows(s, bills::kBillHeadingRow);
    bills::VesperTotals totals;
    bills::BillLine ret;
    ret.type = 4;
    ret.date = {2026, 3, 3};
    ret.credit = plat::Decimal::fromText(u"0.505");
    bills::WriteVesperLine(rows, ret, bills::VesperDescription(ret, false, QStringLiteral("Sale"), names), totals);
    bills::BillLine nothing;
    nothing.type = 9;
    nothing.date = {2026, 3, 4};
    bills::WriteVesperLine(rows, nothing, bills::VesperDescription(nothing, false, QStringLiteral("Sale"), names), totals);
    totals.credit += plat::Decimal::fromText(u"0.50");
    bills::WriteVesperClosing(rows, totals, plat::Decimal::fromText(u"10.004"), plat::Decimal(0));
    billtest::expectRows(s, 5,
                         {{"03-Mar-2026", "FORWARDING CHARGE-0 Copy", "", "--", "0.51", "", "det"},
                          {"04-Mar-2026", "", "", "--", "--", "", "det"},
                          {"Total", "", "", "0.00", "1.01", "", "total"},
                          {"", "Balance Due", "", "", "1.01", "", "bd"},
                          {"", "Security Deposit", "", "", "", "", "ds"},
                          {"", "Opening Balance", "", "10.00", "", "", "ds"},
                          {"", "Contribution & Receipts", "", "0.00", "", "", "ds"},
                          {"", "Security Balance", "", "10.00", "", "", "ds"}});
    EXPECT_EQ(s.number(12, 4), plat::Decimal::fromText(u"10.004"));
}

TEST(BillRowLooks, EachLookCoversItsOwnColumns)
{
    // A look that starts at the description leaves the date's cell as it was; the
    // security and opening looks align nothing of their own; a balance row's figures
    // are right-aligned only through Credit, its border round every column.
    using plat::HAlign;
    struct Case {
        const char* name;
        common::RowLook look;
        int col;
        const char* font;  ///< "" the cell as laid
        bool bold;
        HAlign align;
        const char* format;
        bool border;
    } cases[] = {
        {"security from Description, col 1", bills::rowLooks::security(bills::Description, bills::Spare, false), 1, "",
         false, HAlign::General, "", false},
        {"security from Description, col 2", bills::rowLooks::security(bills::Description, bills::Spare, false), 2,
         "ARIAL", false, HAlign::General, "0.00", false},
        {"security balance, col 1", bills::rowLooks::security(bills::Date, bills::Spare, true, true), 1, "ARIAL", true,
         HAlign::General, "0.00", true},
        {"Vesper opening, col 2", bills::rowLooks::vesperOpening(), 2, "ARIAL", true, HAlign::General, "", false},
        {"Vesper opening, col 6", bills::rowLooks::vesperOpening(), 6, "ARIAL", true, HAlign::General, "0.00", false},
        {"Vesper opening, col 7", bills::rowLooks::vesperOpening(), 7, "", false, HAlign::General, "", false},
        {"balance, col 5", bills::rowLooks::balance(Qt::red), 5, "Arial", true, HAlign::Right, "0.00", true},
        {"balance, col 6", bills::rowLooks::balance(Qt::red), 6, "Arial", true, HAlign::General, "0.00", true},
        {"label, col 3", bills::rowLooks::label(bills::BillFont(Qt::green)), 3, "", false, HAlign::General, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::SheetModel s;
        s.setLastCol(bills::Spare);
        c.look.apply(s, 5);
        const plat::CellStyle& st = s.style(5, c.col);
        if (*c.font) {
            EXPECT_EQ(st.fontName, QString::fromLatin1(c.font));
            EXPECT_EQ(st.fontSize, 8);
            EXPECT_EQ(st.bold, c.bold);
        } else {
            EXPECT_EQ(s.styleId(5, c.col), 0);
        }
        EXPECT_EQ(st.halign, c.align);
        EXPECT_EQ(st.numberFormat, QString::fromLatin1(c.format));
        EXPECT_EQ(st.side[0] != plat::Line::None, c.border);
    }
}

} // namespace
