// Print Order I without a window: the full despatch list and print order of the small
// unit cell by cell, the bonus copy by product, the filters, and the print files.
#include <gtest/gtest.h>

#include <QDir>

#include "circulation/print_order.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "tests/circulation_po/po_fixture.h"

using circulation::PrintOrderChoice;
using circulation::PrintOrderParams;
using circulation::PrintOrderReport;

namespace {

// Covers the report that starts from base copies and shows the day's changes beside them, from the
// filled grids to the printed files. params() sets product and day, run() fills sheet and
// report.printOrder from the database, and print() and the export calls then pick one of the two
// by the choice in the parameters. The grids outlive a run, so a test may run twice to see that
// old rows go away, or print with changed parameters without filling again. Tests with their own
// data empty the tables first.
class PrintOrderI : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        potest::buildSmallUnit(db());
        // A spooler command that does nothing and succeeds, so print() can be checked by its
        // result and its file without a printer.
        plat::Settings::Set(QStringLiteral("Print"), QStringLiteral("Spooler"), QStringLiteral("/bin/true"));
    }
    static PrintOrderParams params(const QString& product = QStringLiteral("DLY"))
    {
        PrintOrderParams p;
        p.scope = potest::scope(product);
        p.date = potest::kDay;
        return p;
    }
    // Returns the last row filled, or 4 when nothing follows the headings. messages is replaced on
    // each call and belongs to the latest run alone.
    int run(const PrintOrderParams& p)
    {
        common::QuietProgress progress;
        const int last = report.run(db(), p, sheet, progress);
        messages = progress.messages;
        return last;
    }
    static QString appFile(const QString& name) { return QDir(plat::appFolder()).filePath(name); }

    PrintOrderReport report;
    plat::SheetModel sheet;
    QStringList messages;
};

TEST_F(PrintOrderI, FullFillOfBothGrids)
{
    // Fifteen rows after the heading row. Unlike Print Order III, this list puts a blank row
    // before each sub-total as well as after it, and it leaves out disabled and sundry agents
    // unless asked, so A005 and SA001 are missing.
    EXPECT_EQ(run(params()), 19);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(sheet.text(1, 1), QStringLiteral("VS - Daily"));
    EXPECT_EQ(sheet.text(2, 1), QStringLiteral("Kottayam Unit"));
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Despatch List on 07-Mar-2024"));
    EXPECT_EQ(potest::rowText(sheet, 4, 13),
              (std::vector<QString>{"Code", "Agent Name", "Last Day", "Plus", "Minus", "Last Day Free", "Free Plus",
                                    "Free Minus", "Sales", "Free", "Bonus", "Total Free", "Total"}));
    // Columns 1 to 13, then the row kind (column 15).
    const std::vector<std::vector<QString>> despatch = {
        {"Ettumanoor", "", "", "", "", "", "", "", "", "", "", "", "", "", "edname"},
        {"A001", "Raman Pillai, Kottayam", "27", "3", "1", "1", "0", "0", "29", "2", "0", "2", "31", "", "det"},
        {"A006", "Devi, Kumaranalloor", "0", "0", "0", "3", "0", "0", "0", "3", "0", "3", "3", "", "det"},
        {"A008", "Late, Town", "7", "0", "0", "0", "0", "0", "7", "0", "0", "0", "7", "", "det"},
        {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "x"},
        {"Sub Total", "", "34", "3", "1", "4", "0", "0", "36", "5", "0", "5", "41", "", "subtot"},
        {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "x"},
        {"Pala", "", "", "", "", "", "", "", "", "", "", "", "", "", "edname"},
        {"A002", "Sita, Pala", "26", "0", "0", "0", "0", "0", "26", "0", "0", "0", "26", "", "det"},
        {"A003", "Gopi, ", "34", "0", "0", "0", "0", "0", "34", "0", "0", "0", "34", "", "det"},
        {"A007", "Hidden, Pala", "12", "0", "0", "0", "0", "0", "12", "0", "0", "0", "12", "", "det"},
        {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "x"},
        {"Sub Total", "", "72", "0", "0", "0", "0", "0", "72", "0", "0", "0", "72", "", "subtot"},
        {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "x"},
        {"Grand Total", "", "106", "3", "1", "4", "0", "0", "108", "5", "0", "5", "113", "", "gtot"},
    };
    potest::expectRows(sheet, 5, despatch);

    const plat::SheetModel& po = report.printOrder;
    EXPECT_EQ(po.text(1, 1), QStringLiteral("Print Order on 07-Mar-2024"));
    EXPECT_EQ(potest::rowText(po, 2, 6), (std::vector<QString>{"Route", "Sales", "Scheme", "Free", "Bonus", "Total"}));
    // The route line carries the code of the record that opened the group ("Pala": R2, not R3).
    potest::expectRows(po, 3,
                       {{"R1", "34", "2", "5", "0", "41", "det"},
                        {"R2", "70", "2", "0", "0", "72", "det"},
                        {"", "", "", "", "", "", "det"},
                        {"Total", "104", "4", "5", "0", "113", "gtot"}});

    // Looks the print and the workbook carry.
    EXPECT_EQ(sheet.colWidth(2), 7600);
    // Width 0 hides a column while its text stays readable. Column 11 is the Bonus column and
    // column 15 holds the row kinds.
    EXPECT_EQ(sheet.colWidth(11), 0);
    EXPECT_EQ(sheet.colWidth(15), 0);
    // The rows looked at are the heading of Ettumanoor (5), its sub-total (10) and the Grand Total
    // (19).
    EXPECT_EQ(sheet.style(5, 1).fontColour, QColor(0, 128, 128).rgba());
    EXPECT_TRUE(sheet.style(10, 1).bold);
    EXPECT_EQ(sheet.style(10, 13).fontColour, QColor(0, 0, 192).rgba());
    EXPECT_EQ(sheet.style(19, 1).fontColour, QColor(128, 0, 0).rgba());
    EXPECT_EQ(sheet.style(6, 3).halign, plat::HAlign::Right);
    EXPECT_EQ(po.style(3, 2).fontColour, QColor(0, 12, 12).rgba());
    EXPECT_EQ(po.style(6, 6).fontColour, QColor(0, 128, 128).rgba());
}

TEST_F(PrintOrderI, FiltersRouteDisabledAndSundry)
{
    struct Case {
        const char* what;
        QString route;
        bool disabled, sundry;
        std::vector<QString> agents;  // the rows of column 1 from row 5 on
    };
    // The route box selects by code while groups go by name. R2 and R3 are both called Pala, so R3
    // alone still gives a Pala group, but with A003 as its one agent.
    const std::vector<Case> cases = {
        {"one route: one group", QStringLiteral("R3"), false, false, {"Pala", "A003", "", "Sub Total", "", "Grand Total"}},
        {"blanks in the route box: every route", QStringLiteral("  "), false, false,
         {"Ettumanoor", "A001", "A006", "A008", "", "Sub Total", "", "Pala", "A002", "A003", "A007", "", "Sub Total", "",
          "Grand Total"}},
        {"disabled and sundry agents included", QString(), true, true,
         {"Ettumanoor", "A001", "A005", "A006", "A008", "SA001", "", "Sub Total", "", "Pala", "A002", "A003", "A007", "",
          "Sub Total", "", "Grand Total"}},
        {"an unknown route: no record, no row", QStringLiteral("R9"), false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrintOrderParams p = params();
        p.route = c.route;
        p.includeDisabled = c.disabled;
        p.includeSundry = c.sundry;
        const int last = run(p);
        std::vector<QString> col1;
        for (int r = 5; r <= last; ++r) col1.push_back(sheet.text(r, 1));
        EXPECT_EQ(col1, c.agents);
        // Holds for the empty case too: no agents means the last row is the heading row, 4, and
        // not even a Grand Total is written.
        EXPECT_EQ(last, 4 + int(c.agents.size()));
    }

    // Every record passed over as sundry: a blank row 5 and the Grand Total on row 6.
    circrows::Rows(db()).route({.code = "RS", .name = "Sundries"});
    circrows::Rows(db()).agent({.serial = "S9", .name = "Sundry", .location = "Office"});
    // The base copy of 4 would show in the total if the agent were counted. Records were found
    // here, unlike with the unknown route, and that is why a Grand Total is written at all, with
    // every figure 0.
    circrows::Rows(db()).detail({.serial = "S9", .code = "TS001", .baseCopy = 4, .route = "RS"});
    PrintOrderParams p = params();
    p.route = QStringLiteral("RS");
    EXPECT_EQ(run(p), 6);
    EXPECT_EQ(report.rowKind(sheet, 5), QStringLiteral("x"));
    EXPECT_EQ(sheet.text(6, 1), QStringLiteral("Grand Total"));
    EXPECT_EQ(sheet.text(6, 13), QStringLiteral("0"));
    potest::expectRows(report.printOrder, 3, {{"", "", "", "", "", "", "det"}, {"Total", "0", "0", "0", "0", "0", "gtot"}});
}

TEST_F(PrintOrderI, BonusCopyByProduct)
{
    struct Case {
        const char* product;
        int sale;
        int bonusBox;
        // Free, Bonus, Total Free, Total of the agent row; Free and Bonus of the print order
        std::vector<QString> row;
        std::vector<QString> line;
    };
    // The second figure in each case is the sale and the third the bonus box. A daily bonus copy
    // goes into Free, so 25 sold gives 2 + 1 = 3 free and 28 in all, and a box of 1 withholds it.
    // For VSP it goes into Bonus instead, and a box of 1 does not stop it: 51 + 2 + 1 = 54.
    const std::vector<Case> cases = {
        {"DLY", 24, 0, {"2", "0", "2", "26"}, {"2", "0"}},
        {"DLY", 25, 0, {"3", "0", "3", "28"}, {"3", "0"}},
        {"DLY", 25, 1, {"2", "0", "2", "27"}, {"2", "0"}},
        {"VSP", 50, 0, {"2", "0", "2", "52"}, {"2", "0"}},
        {"VSP", 51, 1, {"2", "1", "3", "54"}, {"2", "1"}},
        {"WKLY", 100, 0, {"2", "0", "2", "102"}, {"2", "0"}},
        {"PNGM", 100, 0, {"2", "0", "2", "102"}, {"2", "0"}},
        {"VDLY", 100, 0, {"0", "0", "0", "0"}, {"0", "0"}},  // no roles: every figure 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.product) + " " + std::to_string(c.sale));
        // Each case writes the same serial and code again, so the rows of the case before have to
        // go first.
        testenv::emptyAllTables();
        circrows::Rows rows(db());
        const QString product = QString::fromLatin1(c.product);
        const auto roles = circulation::schemeRoles(product);
        rows.route({.code = "R1", .name = "Ettumanoor", .product = product == QLatin1String("VSP") ? "VSP" : "DLY"});
        rows.agent({.serial = "S1", .name = "Raman", .location = "Kottayam"});
        rows.detail({.serial = "S1", .code = "A001", .scheme = roles->sale, .product = product, .baseCopy = c.sale,
                     .route = "R1", .bonus = c.bonusBox});
        // A second detail of the same agent, under the product's free scheme. Both details end up
        // in one row, which is why the agent's figures can be read from row 6 alone.
        rows.detail({.serial = "S1", .code = "A001", .scheme = roles->free, .product = product, .baseCopy = 2,
                     .route = "R1", .bonus = c.bonusBox});
        // Heading, agent, blank, sub-total, blank and Grand Total fill rows 5 to 10.
        ASSERT_EQ(run(params(product)), 10);
        EXPECT_EQ((std::vector<QString>{sheet.text(6, 10), sheet.text(6, 11), sheet.text(6, 12), sheet.text(6, 13)}), c.row);
        EXPECT_EQ((std::vector<QString>{report.printOrder.text(3, 4), report.printOrder.text(3, 5)}), c.line);
    }
}

TEST_F(PrintOrderI, AHolidayLeavesTitlesAndHeadingsOnly)
{
    // The full fill comes first on purpose: the holiday run must then remove 15 rows, their kinds
    // and the dates in both titles, which an empty sheet could not show.
    ASSERT_EQ(run(params()), 19);
    circrows::Rows(db()).holiday(QStringLiteral("KTM"), QStringLiteral("DLY"), potest::kDay);
    EXPECT_EQ(run(params()), 4);
    EXPECT_EQ(messages, QStringList{QStringLiteral("The Selected Date is a Holiday.   ")});
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Despatch List"));
    EXPECT_EQ(sheet.text(5, 1), QString());
    EXPECT_EQ(report.rowKind(sheet, 5), QString());
    EXPECT_EQ(report.printOrder.text(1, 1), QStringLiteral("Print Order"));
    EXPECT_EQ(report.printOrder.text(3, 1), QString());
}

TEST_F(PrintOrderI, PrintFilesMatchTheExpectedTexts)
{
    ASSERT_EQ(run(params()), 19);
    PrintOrderParams p = params();
    ASSERT_TRUE(report.print(sheet, p).ok());
    EXPECT_EQ(potest::readFile(appFile(QStringLiteral("dlist.prn"))), potest::readFile(potest::dataFile("po1_dlist.prn")));
    p.choice = PrintOrderChoice::PrintOrder;
    ASSERT_TRUE(report.print(sheet, p).ok());
    EXPECT_EQ(potest::readFile(appFile(QStringLiteral("07.prn"))), potest::readFile(potest::dataFile("po1_07.prn")));
    EXPECT_EQ(report.exportFileName(QString(), p), QStringLiteral("Print Order -  KTM 07-Mar-2024"));
    // Compares addresses: the export works on the report's own grid or on the sheet passed in, not
    // on a copy of either.
    EXPECT_EQ(&report.exportSheet(sheet, p), &report.printOrder);
    p.choice = PrintOrderChoice::Despatch;
    EXPECT_EQ(report.exportFileName(QString(), p), QStringLiteral("Despatch Report -  KTM 07-Mar-2024"));
    EXPECT_EQ(&report.exportSheet(sheet, p), &sheet);
    p.choice = PrintOrderChoice::PrintOrder;
    // The file takes the day of the date in the box at the time of printing.
    p.date = QDate(2024, 4, 9);
    // No run in between: the grids still hold the fill for 7 March, and the changed date alone
    // turns the file name into 09.prn.
    ASSERT_TRUE(report.print(sheet, p).ok());
    EXPECT_TRUE(QFile::exists(appFile(QStringLiteral("09.prn"))));

    // The Vesper paper's print order has a Bonus field and narrower figures.
    testenv::emptyAllTables();
    circrows::Rows rows(db());
    rows.route({.code = "RV", .name = "Vesper Route", .product = "VSP"});
    rows.agent({.serial = "S1", .name = "Raman", .location = "Kottayam"});
    // Four digits, so that the thousands separator shows both in the grid and in the narrower
    // figures of the print.
    rows.detail({.serial = "S1", .code = "A001", .scheme = "CMB00001", .product = "VSP", .baseCopy = 1234, .route = "RV"});
    rows.detail({.serial = "S1", .code = "A001", .scheme = "CMB00002", .product = "VSP", .baseCopy = 3, .route = "RV"});
    // Starts from fresh parameters because the date was moved to 9 April above; with the day back
    // at 7 March the file is 07.prn again, and the choice has to be set once more.
    p = params(QStringLiteral("VSP"));
    p.choice = PrintOrderChoice::PrintOrder;
    // Both details belong to A001, so there is one agent row and the Grand Total stands on row 10.
    ASSERT_EQ(run(p), 10);
    EXPECT_EQ(report.printOrder.text(3, 2), QStringLiteral("1,234")) << "typed with digit grouping";
    ASSERT_TRUE(report.print(sheet, p).ok());
    EXPECT_EQ(potest::readFile(appFile(QStringLiteral("07.prn"))), potest::readFile(potest::dataFile("po1_07_vsp.prn")));
}

TEST_F(PrintOrderI, TheDespatchListScrollsFromRow16AndThePrintOrderEndsOnItsLastCell)
{
    // One route of twelve agents: agent i on row 5 + i. From row 16 on, each record
    // scrolls the list so that its top row is the current row less 4.
    testenv::emptyAllTables();
    circrows::Rows rows(db());
    rows.route({.code = "R1", .name = "Ettumanoor"});
    for (int i = 1; i <= 12; ++i) {
        const QString serial = QStringLiteral("S%1").arg(i);
        rows.agent({.serial = serial, .name = QStringLiteral("Agent %1").arg(i), .location = "Town"});
        rows.detail({.serial = serial, .code = QStringLiteral("A%1").arg(i, 3, 10, QLatin1Char('0')), .baseCopy = i,
                     .route = "R1"});
    }
    // A local object, because the check needs the whole progress record and run() hands on just
    // the messages.
    common::QuietProgress progress;
    report.run(db(), params(), sheet, progress);
    // The rows that scroll are 16 and 17, agents 11 and 12, so the list's top row goes to 12 and
    // then to 13.
    potest::expectViewFollowsTheFill(progress, sheet, report.printOrder, {12, 13});
}

TEST_F(PrintOrderI, PrintBeforeAnyShowAndALongDespatchList)
{
    // Before any fill: the titles without a date, the headings, the footer, 72 lines.
    report.setup(sheet, params());
    ASSERT_TRUE(report.print(sheet, params()).ok());
    QList<QByteArray> lines = potest::readFile(appFile(QStringLiteral("dlist.prn"))).split('\n');
    // The file ends with a line break, so split() returns one empty piece after the last line, and
    // that piece is not counted.
    EXPECT_EQ(lines.size() - 1, 72);
    // The backslashes are doubled, so the file holds them as plain characters around the title.
    // The title is padded to 40 characters, and the carriage return stays on the line because the
    // text was split at the line feed.
    EXPECT_EQ(lines[2], "\\E\\D\\C" + QByteArray("Despatch List").leftJustified(40, ' ') + "\\e\\d\\c\r");

    // Pages: a row starts a new page once the page holds 65 lines; every page is 72.
    struct Case {
        int agents;
        int pages;
    };
    // Header 6 + heading 2 (row 5) + n agents + blank + 3 (sub-total) + blank + 2 (grand).
    for (const Case& c : std::vector<Case>{{50, 1}, {51, 1}, {52, 2}, {57, 2}, {110, 2}, {111, 3}}) {
        SCOPED_TRACE(c.agents);
        testenv::emptyAllTables();
        circrows::Rows rows(db());
        rows.route({.code = "R1", .name = "Ettumanoor"});
        for (int i = 1; i <= c.agents; ++i) {
            const QString serial = QStringLiteral("S%1").arg(i);
            rows.agent({.serial = serial, .name = QStringLiteral("Agent %1").arg(i), .location = "Town"});
            rows.detail({.serial = serial, .code = QStringLiteral("A%1").arg(i, 3, 10, QLatin1Char('0')), .baseCopy = i,
                         .route = "R1"});
        }
        run(params());
        ASSERT_TRUE(report.print(sheet, params()).ok());
        const QByteArray text = potest::readFile(appFile(QStringLiteral("dlist.prn")));
        lines = text.split('\n');
        // Has to stop the test on failure, because the loop below reads 72 lines for each expected
        // page and would otherwise run past the end of the list.
        ASSERT_EQ(lines.size() - 1, 72 * c.pages);
        EXPECT_EQ(text.count("Zoruzoredod Ivorevu   "), c.pages);
        for (int page = 0; page < c.pages; ++page) {
            EXPECT_EQ(lines[72 * page], lines[0]) << "every page opens with the header";
            // A page holds 65 to 67 header and body lines before its footer (rule, two
            // empty lines, the signature), the last page fewer.
            int signature = 0;
            for (int i = 0; i < 72; ++i)
                if (lines[72 * page + i].contains("Zoruzoredod Ivorevu")) signature = i;
            // The last page is left out because its signature moves up with the number of rows it
            // holds.
            if (page + 1 < c.pages) {
                EXPECT_GE(signature, 68) << "page " << page;
                EXPECT_LE(signature, 70) << "page " << page;
            }
            // Checked on every page, the last one included: the rule of 80 dashes stands three
            // lines above the signature wherever the page ends.
            EXPECT_EQ(lines[72 * page + signature - 3], QByteArray(80, '-') + "\r");
        }
    }
}

} // namespace
