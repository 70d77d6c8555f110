// Print Order III without a window: the full despatch list and print order of the
// small unit by route, the vehicle grouping, who sees what, the bonus copy, and the
// print files.
#include <gtest/gtest.h>

#include <QDir>

#include "circulation/print_order_speed.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "tests/circulation_po/po_fixture.h"

using circulation::PrintOrderChoice;
using circulation::PrintOrderSpeedParams;
using circulation::PrintOrderSpeedReport;

namespace {

// Fills the report from a small test database and checks the two grids and the print files that
// come out of it. Every test starts with the small unit that SetUp builds; a test that needs other
// data empties the tables and writes its own rows. params() picks product, user type and day,
// run() fills sheet and report.printOrder, and print() writes one of them to a file, so a run has
// to come before a print. report and sheet last for the whole test, so a second run meets the
// grids the first one left.
class PrintOrderIII : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        potest::buildSmallUnit(db());
        // /bin/true ignores its arguments and exits with success, so print() can return ok on a
        // machine without a printer. The tests then look at the file it wrote.
        plat::Settings::Set(QStringLiteral("Print"), QStringLiteral("Spooler"), QStringLiteral("/bin/true"));
    }
    static PrintOrderSpeedParams params(const QString& product = QStringLiteral("DLY"), bool userType = false)
    {
        PrintOrderSpeedParams p;
        p.scope = potest::scope(product, userType);
        p.date = potest::kDay;
        return p;
    }
    // Returns the last row filled, which is the Grand Total's row when there are records and 4,
    // the heading row, when there are none. The progress object is new for each call, so messages
    // holds what this run reported and nothing from a run before it.
    int run(const PrintOrderSpeedParams& p)
    {
        common::QuietProgress progress;
        const int last = report.run(db(), p, sheet, progress);
        messages = progress.messages;
        return last;
    }
    // Rows 1 to 3 are titles and row 4 the headings, so data starts on row 5. The last row is
    // included; with last = 4 the loop does not run and the result is empty.
    std::vector<QString> column1(int last) const
    {
        std::vector<QString> out;
        for (int r = 5; r <= last; ++r) out.push_back(sheet.text(r, 1));
        return out;
    }
    static QString appFile(const QString& name) { return QDir(plat::appFolder()).filePath(name); }

    // Must be the same object for run() and print(): the print order grid is a member of the
    // report, while the despatch list is the sheet passed in.
    PrintOrderSpeedReport report;
    plat::SheetModel sheet;
    QStringList messages;
};

TEST_F(PrintOrderIII, FullFillByRoute)
{
    // Missing: A007 (a hidden agent), A008 (no amendment up to the date); A001's free
    // and scheme copies (base copies only) and A002's hidden amendment of the 6th.
    // The sundry and the disabled agent stand like any other.
    EXPECT_EQ(run(params()), 17);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Despatch List on 07-Mar-2024"));
    EXPECT_EQ(potest::rowText(sheet, 4, 8),
              (std::vector<QString>{"Code", "Agent Name", "Sale", "Scheme", "Billable Free", "Free", "Bonus", "Total"}));
    // The ninth entry of each row is its kind. Total adds Sale, Scheme and Free but not Billable
    // Free: A003 has 34 and 4 and still totals 34, and Pala comes to 58 + 2 + 0 = 60. A001's free
    // copy is its bonus copy, earned by a sale of 27 and counted under Free, while the Bonus
    // column stays blank on agent rows.
    const std::vector<std::vector<QString>> despatch = {
        {"Ettumanoor", "", "", "", "", "", "", "", "edname"},
        {"A001", "Raman Pillai, Kottayam", "27", "", "", "1", "", "28", "x"},
        {"A005", "Closed, Town", "8", "", "", "", "", "8", "x"},
        {"A006", "Devi, Kumaranalloor", "", "", "", "3", "", "3", "x"},
        {"SA001", "Sundry Sales, Office", "5", "", "", "", "", "5", "x"},
        {"Sub Total", "", "40", "0", "0", "4", "0", "44", "subtot"},
        {"", "", "", "", "", "", "", "", "x"},
        {"Pala", "", "", "", "", "", "", "", "edname"},
        {"A002", "Sita, Pala", "24", "2", "", "", "", "26", "x"},
        {"A003", "Gopi, ", "34", "", "4", "", "", "34", "x"},
        {"Sub Total", "", "58", "2", "4", "0", "0", "60", "subtot"},
        {"", "", "", "", "", "", "", "", "x"},
        {"Grand Total", "", "98", "2", "4", "4", "0", "104", "gtot"},
    };
    potest::expectRows(sheet, 5, despatch);
    // The last agent, A003, stands on row 14, so the sheet ends on row 19, two rows below the
    // Grand Total on row 17.
    EXPECT_EQ(sheet.lastRow(), 14 + 5) << "five rows beyond the last agent row";

    const plat::SheetModel& po = report.printOrder;
    EXPECT_EQ(po.text(1, 1), QStringLiteral("Print Order on 07-Mar-2024"));
    EXPECT_EQ(potest::rowText(po, 2, 6), (std::vector<QString>{"Route", "Sales", "Scheme", "Free", "Bonus", "Total"}));
    // Each line repeats the sub-total of its group in the despatch list, without the billable free
    // copies, so the Total line must agree with the Grand Total: 98 + 2 + 4 = 104.
    potest::expectRows(po, 3,
                       {{"Ettumanoor", "40", "0", "4", "", "44", "", "subtot"},
                        {"Pala", "58", "2", "0", "", "60", "", "subtot"},
                        {"", "", "", "", "", "", "", "x"},
                        {"Total", "98", "2", "4", "", "104", "", "gtot"}});
    // Row 10 is the sub-total of Ettumanoor and row 17 the Grand Total; each kind of row has a
    // colour of its own.
    EXPECT_EQ(sheet.style(10, 1).fontColour, QColor(0, 0, 128).rgba());
    EXPECT_TRUE(sheet.style(5, 4).bold) << "the heading row is bold teal throughout";
    EXPECT_EQ(sheet.style(17, 8).fontColour, QColor(128, 0, 0).rgba());
}

TEST_F(PrintOrderIII, ACodeMetAgainOnTheNextRouteGoesOnInItsHeadingRow)
{
    // The code of A003, the last agent of Pala, stands again on Pampady (a second agent
    // of the same code): with no other agent between, its copies go on in the row that
    // stands last, Pampady's heading, which becomes an agent row showing the code's
    // whole total; Pampady's sums count its own copies.
    circrows::Rows r(db());
    r.route({.code = "R4", .name = "Pampady"});
    r.agent({.serial = "S9", .name = "Gopi", .location = "Pampady"});
    // The detail shares the code A003 but has its own serial, S9. The report joins rows by code,
    // so the different serial does not give the second agent a row to itself.
    r.detail({.serial = "S9", .code = "A003", .scheme = "CMB00005", .route = "R4"});
    r.amend({.code = "AM0101", .agentCode = "A003", .serial = "S9", .scheme = "CMB00005", .date = {2024, 3, 4},
             .plus = 3});
    // Pampady adds three rows to the 17 of the plain fill: its heading, its sub-total and the
    // blank row before the Grand Total.
    EXPECT_EQ(run(params()), 20);
    // Row 14 keeps A003's figures as they stood on Pala. Row 17 shows 34 + 3 = 37 as the code's
    // running total, yet the sub-total below it counts 3, so the Grand Total rises from 104 to 107
    // and no copy is counted twice.
    potest::expectRows(sheet, 14,
                       {{"A003", "Gopi, ", "34", "", "4", "", "", "34", "x"},
                        {"Sub Total", "", "58", "2", "4", "0", "0", "60", "subtot"},
                        {"", "", "", "", "", "", "", "", "x"},
                        {"Pampady", "", "", "", "", "3", "", "37", "x"},
                        {"Sub Total", "", "0", "0", "0", "3", "0", "3", "subtot"},
                        {"", "", "", "", "", "", "", "", "x"},
                        {"Grand Total", "", "98", "2", "4", "7", "0", "107", "gtot"}});
    EXPECT_FALSE(sheet.style(17, 1).bold) << "in an agent row's look";
    // Starts on row 4 because Ettumanoor's line on row 3 is not touched by the new route.
    potest::expectRows(report.printOrder, 4,
                       {{"Pala", "58", "2", "0", "", "60", "", "subtot"},
                        {"Pampady", "0", "0", "3", "", "3", "", "subtot"},
                        {"", "", "", "", "", "", "", "x"},
                        {"Total", "98", "2", "7", "", "107", "", "gtot"}});
}

TEST_F(PrintOrderIII, WhoSeesWhatAndTheRoutesOfEachProduct)
{
    // A user of another type sees the hidden agent and the hidden amendment (A002: 34,
    // which earns the bonus copy).
    EXPECT_EQ(run(params(QStringLiteral("DLY"), true)), 18);
    EXPECT_EQ(column1(18), (std::vector<QString>{"Ettumanoor", "A001", "A005", "A006", "SA001", "Sub Total", "", "Pala",
                                                 "A002", "A003", "A007", "Sub Total", "", "Grand Total"}));
    // The hidden amendment lifts the sale from 24 to 34 and so past the 25 copies at which the
    // daily gives a bonus copy. That copy is shown under Free: 34 + 2 + 1 = 37.
    EXPECT_EQ(potest::rowText(sheet, 13, 8), (std::vector<QString>{"A002", "Sita, Pala", "34", "2", "", "1", "", "37"}));
    // The hidden Bonus column: "0" on a sub-total at a group change (Ettumanoor holds
    // A001's bonus copy) and on the grand total, the group's bonus on the last sub-total.
    EXPECT_EQ(sheet.text(10, 7), QStringLiteral("0"));
    EXPECT_EQ(sheet.text(16, 7), QStringLiteral("1"));
    EXPECT_EQ(sheet.text(18, 7), QStringLiteral("0"));
    // A001's bonus copy, A006's three free copies and A002's bonus copy: 1 + 3 + 1 = 5.
    EXPECT_EQ(sheet.text(18, 6), QStringLiteral("5")) << "the grand total's free copies include both bonus copies";

    // The second daily on the daily's routes for a user of type 0; on its own for the others.
    circrows::Rows rows(db());
    // One agent of the second daily is put on a route of the daily and the other on a route of the
    // second daily itself. Each type of user then gets exactly one of them, and the agent shown
    // tells which product's routes the report used.
    rows.route({.code = "VD1", .name = "Second Daily Route", .product = "VDLY"});
    rows.agent({.serial = "S30", .name = "Mani", .location = "Town"});
    rows.detail({.serial = "S30", .code = "C001", .scheme = "CMB00026", .product = "VDLY", .route = "R1"});
    rows.agent({.serial = "S31", .name = "Mini", .location = "Town"});
    rows.detail({.serial = "S31", .code = "C002", .scheme = "CMB00026", .product = "VDLY", .route = "VD1"});
    rows.amend({.code = "VD0001", .agentCode = "C001", .serial = "S30", .scheme = "CMB00026", .date = {2024, 3, 1},
                .plus = 100, .product = "VDLY"});
    rows.amend({.code = "VD0002", .agentCode = "C002", .serial = "S31", .scheme = "CMB00026", .date = {2024, 3, 1},
                .plus = 60, .product = "VDLY"});
    EXPECT_EQ(run(params(QStringLiteral("VDLY"))), 9);
    EXPECT_EQ(column1(9), (std::vector<QString>{"Ettumanoor", "C001", "Sub Total", "", "Grand Total"}));
    EXPECT_EQ(sheet.text(6, 8), QStringLiteral("100")) << "no bonus copy for the second daily";
    // The same data and day with the other user type: C002 replaces C001 and the count of rows
    // stays 9, so the names in column 1 are what tells the two runs apart.
    EXPECT_EQ(run(params(QStringLiteral("VDLY"), true)), 9);
    EXPECT_EQ(column1(9), (std::vector<QString>{"Second Daily Route", "C002", "Sub Total", "", "Grand Total"}));
}

TEST_F(PrintOrderIII, ByVehicle)
{
    PrintOrderSpeedParams p = params();
    p.byVehicle = true;
    // Three groups instead of two give 16 rows after the heading row. Grouping moves agents but
    // not copies, so the totals stay at the 98 and 104 of the fill by route.
    EXPECT_EQ(run(p), 20);
    // No vehicle (A006) and an unknown vehicle (A003) form "No Route", listed first.
    EXPECT_EQ(column1(20), (std::vector<QString>{"No Route", "A003", "A006", "Sub Total", "", "Van One", "A001", "A005",
                                                 "Sub Total", "", "Van Two", "A002", "SA001", "Sub Total", "",
                                                 "Grand Total"}));
    // Van One holds A001 with 27 + 1 and A005 with 8, which makes 35 sold, 1 free and 36 in all.
    // A002's scheme copies go with it to Van Two: 29 + 2 = 31.
    potest::expectRows(report.printOrder, 3,
                       {{"No Route", "34", "0", "3", "", "37", "", "subtot"},
                        {"Van One", "35", "0", "1", "", "36", "", "subtot"},
                        {"Van Two", "29", "2", "0", "", "31", "", "subtot"},
                        {"", "", "", "", "", "", "", "x"},
                        {"Total", "98", "2", "4", "", "104", "", "gtot"}});
    // Row 13 closes Van One, the group that holds A001's bonus copy, so the "0" here does not mean
    // that the group has none.
    EXPECT_EQ(sheet.text(13, 7), QStringLiteral("0")) << "a sub-total at a group change shows no bonus";
}

TEST_F(PrintOrderIII, BonusCopyAndSchemeColumns)
{
    struct Case {
        const char* product;
        const char* scheme;
        int copies;
        // Value of the agent's bonus field. With 25 daily copies, 0 lets the bonus copy through
        // and 2 withholds it.
        int bonusBox;
        std::vector<QString> cells;  // Sale, Scheme, Billable Free, Free, Total
    };
    // Pairs on either side of a limit fix where the bonus starts: 25 copies for DLY and 51 for
    // VSP, while 100 copies of WKLY earn none. CMB00016 fills Sale and Billable Free with the same
    // 25 copies, which count once in the total and bring no bonus. CMB00021 and CMB00010 show in
    // no column, but the agent still gets a row with total 0.
    const std::vector<Case> cases = {
        {"DLY", "CMB00004", 24, 0, {"24", "", "", "", "24"}},
        {"DLY", "CMB00004", 25, 0, {"25", "", "", "1", "26"}},
        {"DLY", "CMB00004", 25, 2, {"25", "", "", "", "25"}},
        {"DLY", "CMB00016", 25, 0, {"25", "", "25", "", "25"}},
        {"DLY", "CMB00021", 25, 0, {"", "", "", "", "0"}},
        {"VSP", "CMB00001", 50, 0, {"50", "", "", "", "50"}},
        {"VSP", "CMB00001", 51, 0, {"51", "", "", "1", "52"}},
        {"VSP", "CMB00003", 51, 0, {"", "51", "", "", "51"}},
        {"WKLY", "CMB00008", 100, 0, {"100", "", "", "", "100"}},
        {"WKLY", "CMB00009", 7, 0, {"", "7", "", "", "7"}},
        {"PNGM", "CMB00010", 100, 0, {"", "", "", "", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.product) + " " + c.scheme + " " + std::to_string(c.copies));
        // The cases reuse the same route, serial and codes, so without this the rows of the case
        // before would still be there and add to the figures.
        testenv::emptyAllTables();
        circrows::Rows rows(db());
        const QString product = QString::fromLatin1(c.product);
        // VSP is listed on routes of its own; the other products here are listed on the daily's
        // routes for a user of type 0, so their route has to belong to DLY.
        rows.route({.code = "R1", .name = "Ettumanoor", .product = product == QLatin1String("VSP") ? "VSP" : "DLY"});
        rows.agent({.serial = "S1", .name = "Raman", .location = "Kottayam"});
        rows.detail({.serial = "S1", .code = "A001", .scheme = c.scheme, .product = product, .route = "R1",
                     .bonus = c.bonusBox});
        // The copies come from an amendment and not from a base copy, since this report does not
        // count base copies. The date must not be later than the day of the list, 7 March.
        rows.amend({.code = "AM0001", .agentCode = "A001", .serial = "S1", .scheme = c.scheme, .date = {2024, 3, 1},
                    .plus = c.copies, .product = product});
        // One group with one agent takes rows 5 to 9: heading, agent, sub-total, blank and Grand
        // Total. The checks below rely on the agent standing on row 6.
        ASSERT_EQ(run(params(product)), 9);
        EXPECT_EQ((std::vector<QString>{sheet.text(6, 3), sheet.text(6, 4), sheet.text(6, 5), sheet.text(6, 6),
                                        sheet.text(6, 8)}),
                  c.cells);
    }
}

TEST_F(PrintOrderIII, EmptyAndHolidayShows)
{
    PrintOrderSpeedParams p = params();
    p.date = QDate(2024, 2, 1);  // before every amendment: no record
    // Without records the fill stops at the heading row, with no Grand Total and no message; the
    // titles still take the date.
    EXPECT_EQ(run(p), 4);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Despatch List on 01-Feb-2024"));
    EXPECT_EQ(report.printOrder.text(3, 1), QString());
    EXPECT_EQ(report.printOrder.text(1, 1), QStringLiteral("Print Order on 01-Feb-2024"));

    circrows::Rows(db()).holiday(QStringLiteral("KTM"), QStringLiteral("DLY"), potest::kDay);
    EXPECT_EQ(run(params()), 4);
    EXPECT_EQ(messages, QStringList{QStringLiteral("The Selected Date is a Holiday.   ")});
    // The run before left a dated title here, so the bare text shows that a holiday run writes the
    // titles afresh and does not just stop early.
    EXPECT_EQ(report.printOrder.text(1, 1), QStringLiteral("Print Order"));
    EXPECT_EQ(sheet.text(5, 1), QString());
}

TEST_F(PrintOrderIII, TheDespatchListScrollsFromRow16AndThePrintOrderEndsOnItsLastCell)
{
    // One route of twelve agents: the route's heading on row 5, agent i on row 5 + i.
    // From row 16 on, each record scrolls the list so that its top row is the current
    // row less 4.
    testenv::emptyAllTables();
    circrows::Rows rows(db());
    rows.route({.code = "R1", .name = "Ettumanoor"});
    for (int i = 1; i <= 12; ++i) {
        const QString serial = QStringLiteral("S%1").arg(i);
        // The padding with zeros keeps text order equal to number order; without it A10 would sort
        // before A2 and the agents would not stand on row 5 + i.
        const QString code = QStringLiteral("A%1").arg(i, 3, 10, QLatin1Char('0'));
        rows.agent({.serial = serial, .name = QStringLiteral("Agent %1").arg(i), .location = "Town"});
        rows.detail({.serial = serial, .code = code, .route = "R1"});
        rows.amend({.code = QStringLiteral("AM%1").arg(i, 4, 10, QLatin1Char('0')), .agentCode = code, .serial = serial,
                    .date = {2024, 3, 1}, .plus = i});
    }
    // Kept in the test instead of going through run(), because the check below needs the progress
    // object itself and run() keeps just its messages.
    common::QuietProgress progress;
    report.run(db(), params(), sheet, progress);
    ASSERT_EQ(sheet.text(17, 1), QStringLiteral("A012"));
    // Agents 11 and 12 stand on rows 16 and 17, which gives the top rows 16 - 4 = 12 and 17 - 4 =
    // 13.
    potest::expectViewFollowsTheFill(progress, sheet, report.printOrder, {12, 13});
}

TEST_F(PrintOrderIII, PrintFilesMatchTheExpectedTexts)
{
    ASSERT_EQ(run(params()), 17);
    PrintOrderSpeedParams p = params();
    // The choice is left at its default, which prints the despatch list. The print order goes to a
    // file named after the day of the month, 07 for 7 March.
    ASSERT_TRUE(report.print(sheet, p).ok());
    EXPECT_EQ(potest::readFile(appFile(QStringLiteral("dlist.prn"))), potest::readFile(potest::dataFile("po3_dlist.prn")));
    p.choice = PrintOrderChoice::PrintOrder;
    ASSERT_TRUE(report.print(sheet, p).ok());
    EXPECT_EQ(potest::readFile(appFile(QStringLiteral("07.prn"))), potest::readFile(potest::dataFile("po3_07.prn")));

    // More than 28 groups: no empty lines after the footer, 2n + 15 lines, one page.
    testenv::emptyAllTables();
    circrows::Rows rows(db());
    const int groups = 30;
    for (int i = 1; i <= groups; ++i) {
        const QString route = QStringLiteral("R%1").arg(i, 2, 10, QLatin1Char('0'));
        const QString serial = QStringLiteral("S%1").arg(i);
        const QString code = QStringLiteral("A%1").arg(i, 3, 10, QLatin1Char('0'));
        rows.route({.code = route, .name = QStringLiteral("Route %1").arg(route)});
        rows.agent({.serial = serial, .name = "Agent", .location = "Town"});
        rows.detail({.serial = serial, .code = code, .route = route});
        rows.amend({.code = QStringLiteral("AM%1").arg(i, 4, 10, QLatin1Char('0')), .agentCode = code, .serial = serial,
                    .date = {2024, 3, 1}, .plus = i});
    }
    // Fills the grids again from the new rows; print() takes its figures from them, and p still
    // asks for the print order.
    run(params());
    ASSERT_TRUE(report.print(sheet, p).ok());
    const QByteArray text = potest::readFile(appFile(QStringLiteral("07.prn")));
    // 2 * 30 + 15 = 75 lines. The check on the ending makes the signature the very last line, with
    // no padding after it.
    EXPECT_EQ(text.count("\r\n"), 2 * groups + 15);
    EXPECT_TRUE(text.endsWith("Zoruzoredod Ivorevu   \r\n"));
    EXPECT_EQ(text.count("Print Order on"), 1) << "one header";
}

} // namespace
