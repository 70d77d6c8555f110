// The dishonoured-cheque monitor: its layout for a range of months, its sheet on a
// small fixture compared with the sheet expected, the grouping by promoter with the
// highlight, and its screen's dates and refusal; then the summary over every unit.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTableView>
#include <QFontMetrics>
#include <QShortcut>
#include <QTimer>

#include "cheques/dishonour_monitor.h"
#include "cheques/dishonour_summary.h"
#include "cheques/frmCirDisChqSum.h"
#include "cheques/frmDisChq.h"
#include "common/frmListView.h"
#include "common/progress.h"
#include "platform/flex_grid.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "platform/sheet_grid.h"
#include "tests/cheques/cheque_fixture.h"

namespace {

using chqtest::ChequeTest;
using namespace cheques;

/// The sheet's rows as "cell|cell|..." from column 1 to `lastCol`, blanks trimmed off
/// the right.
QStringList dump(const plat::SheetModel& s, int fromRow, int toRow, int lastCol)
{
    // Blanks between filled cells stay, so a bar marks each column: "|Sub Total" is an empty
    // column 1 and a text in column 2. A row with no text at all becomes an empty string, which
    // the expected lists write as QString().
    QStringList out;
    for (int r = fromRow; r <= toRow; ++r) {
        QStringList cells;
        for (int c = 1; c <= lastCol; ++c) cells << s.text(r, c);
        while (!cells.isEmpty() && cells.last().isEmpty()) cells.removeLast();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Adds to the cheque fixture what the monitor looks up for an agent, and small writers for the
// tables it reads. The tests call these writers, or fixture() for the whole set, and then build a
// sheet from the rows.
class MonitorTest : public ChequeTest {
protected:
    // The base goes first, because the updates below need the agents S1 and S2 to be there; on a
    // missing row they would change nothing and raise no error.
    void SetUp() override
    {
        ChequeTest::SetUp();
        db().execRaw(QStringLiteral("UPDATE circ_agentdetails SET agent_promoter_code = 'P01', agent_route = 'R1' "
                                    "WHERE agent_serialno = 'S1'"));
        // S2 gets a promoter but no route, which leaves the Edition cell of A002 blank in the
        // sheets expected below.
        db().execRaw(QStringLiteral("UPDATE circ_agentdetails SET agent_promoter_code = 'P02' WHERE agent_serialno = 'S2'"));
        db().execRaw(QStringLiteral("INSERT INTO fieldpromoter (unit_code, promoter_code, promoter_name, "
                                    "promoter_product_code) VALUES ('ZET', 'P01', 'Promo One', 'DLY'), "
                                    "('ZET', 'P02', 'Promo Two', 'DLY')"));
        // The edition's code is the agent's route: R1 on S1 is what makes the sheet show "Route
        // One" for A001.
        db().execRaw(QStringLiteral("INSERT INTO circ_edition (edition_code, edition_name, edition_master_edition, "
                                    "edition_product_code) VALUES ('R1', 'Route One', 'ZET', 'DLY')"));
    }
    // Writes one debit entry in unit ZET. The default head JE00011 is the one the monitor counts;
    // the tests pass another head or the cancel flag to write rows that must stay out of the
    // figures.
    void dishonour(const char* agent, const char* serial, const QDate& day, const char* amount,
                   const char* head = "JE00011", int cancelled = 0)
    {
        // The counter lives as long as the test program, so the codes DJ1, DJ2 and so on differ
        // between calls in one test and run on from test to test. No expectation may rest on a
        // particular code.
        static int n = 0;
        db().exec(QStringLiteral("INSERT INTO circ_journalentry (unit_code, je_code, je_product_code, je_date, "
                                 "je_agent_code, je_agent_serialno, je_journal_code, je_debit_amt, je_credit_amt, "
                                 "je_cancel_flag) VALUES ('ZET', ?, 'DLY', ?, ?, ?, ?, ?, 0, ?)"),
                  {QStringLiteral("DJ%1").arg(++n), plat::dbDate(day), QString::fromLatin1(agent),
                   QString::fromLatin1(serial), QString::fromLatin1(head), QString::fromLatin1(amount), cancelled});
    }
    // Pay types 0 and 2 end up under Cash and 1 under Cheque in both the monitor and the summary.
    // The agent code is A001 on every receipt written here, also for S2, yet the amount of S2
    // shows on the row of A002: the serial number decides whose receipt it is.
    void receipt(const char* no, const char* serial, const QDate& day, int payType, const char* amount,
                 int security = 0, const char* scheme = "CMB00004", const char* unit = "ZET")
    {
        db().exec(QStringLiteral("INSERT INTO circ_receipt (unit_code, rec_product_code, rec_date, rec_no, rec_agent_code, "
                                 "rec_agent_serialno, rec_pay_type, rec_sales_security, rec_total, rec_scheme_code) "
                                 "VALUES (?, 'DLY', ?, ?, 'A001', ?, ?, ?, ?, ?)"),
                  {QString::fromLatin1(unit), plat::dbDate(day), QString::fromLatin1(no), QString::fromLatin1(serial),
                   payType, security, QString::fromLatin1(amount), QString::fromLatin1(scheme)});
    }
    // One month's balance of an agent, known by agent code and not by serial number. `monthStart`
    // has to be the first of a month, for the end is reckoned from it: 1 April plus 30 - 1 days is
    // 30 April. A later start would run over into the next month.
    void outstanding(const char* agent, const QDate& monthStart, const char* ledger, const char* security,
                     const char* bill, int copies, const char* unit = "ZET")
    {
        db().exec(QStringLiteral("INSERT INTO circ_dlyoutstanding (unit_code, os_agent_code, os_from_date, os_to_date, "
                                 "os_ledger_bal, os_sec_bal, os_bill_amt, os_copy) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {QString::fromLatin1(unit), QString::fromLatin1(agent), plat::dbDate(monthStart),
                   plat::dbDate(monthStart.addDays(monthStart.daysInMonth() - 1)), QString::fromLatin1(ledger),
                   QString::fromLatin1(security), QString::fromLatin1(bill), copies});
    }
    // A holiday written with holiday_aff_rec 0 takes a day from the month's publishing days, by
    // which the copies are divided for Avg Copy.
    void noIssueDay(const QDate& day, const char* unit = "ZET")
    {
        db().exec(QStringLiteral("INSERT INTO holiday_master (unit_code, product_code, holiday_date, holiday_aff_rec) "
                                 "VALUES (?, 'DLY', ?, 0)"),
                  {QString::fromLatin1(unit), plat::dbDate(day)});
    }
    // The input for unit ZET, product DLY and scheme CMB00004, the same values that the writers
    // above use by default. With another scheme or product the rows of the fixture would no longer
    // fit the input.
    static DishonourMonitorInput input(const QDate& from, const QDate& to, const QString& category = {})
    {
        DishonourMonitorInput in;
        in.from = from;
        in.to = to;
        in.unitCode = QStringLiteral("ZET");
        in.unitName = QStringLiteral("Zetland");
        in.sheetUnitName = QStringLiteral("Zetland");
        in.productCode = QStringLiteral("DLY");
        in.productName = QStringLiteral("Daily");
        in.schemeCode = QStringLiteral("CMB00004");
        in.category = category;
        // Today is set to the To date rather than read from the clock, so the input is the same on
        // whatever day the tests run.
        in.today = to;
        return in;
    }
    /// A001 and A002 with dishonoured cheques from March to May 2026, A001's
    /// outstanding of April, their May receipts and open cheques.
    void fixture()
    {
        // For A001 this gives 300 + 200 + 50 = 550 in March and 100 in May. Cnt counts days and
        // not entries: 20 March, 25 March and 5 May make 3.
        dishonour("A001", "S1", {2026, 3, 20}, "300");
        dishonour("A001", "S1", {2026, 3, 25}, "200");
        dishonour("A001", "S1", {2026, 3, 25}, "50");  // the same day: one date
        dishonour("A001", "S1", {2026, 5, 5}, "100");
        // The one entry of A002 that counts: 400 in April and a Cnt of 1. The three entries of 999
        // after it each fail one condition, and the odd amount would stand out in a total if one
        // got in.
        dishonour("A002", "S2", {2026, 4, 2}, "400");
        dishonour("A002", "S2", {2026, 4, 3}, "999", "JE00020");  // another head
        dishonour("A002", "S2", {2026, 4, 4}, "999", "JE00011", 1);  // cancelled
        dishonour("A002", "S2", {2026, 3, 1}, "999");  // before From
        // April is the month before that of the To date in May, and its row gives Ledger Bal
        // 1,000, Sec Bal 500 and Cur Coll 1,500. The average is 1,450 copies / 29 days = 50.
        outstanding("A001", {2026, 4, 1}, "1000", "500", "1500", 1450);
        outstanding("A001", {2026, 3, 1}, "9", "9", "9", 9);  // another month
        noIssueDay({2026, 4, 14});  // April: 29 publishing days
        // R1 and R2 make the 300 under Cash for A001, and R3 the 120 under Cheque for A002. They
        // lie between 1 May and the To date of 10 May.
        receipt("R1", "S1", {2026, 5, 2}, 0, "100");
        receipt("R2", "S1", {2026, 5, 3}, 2, "200");
        receipt("R3", "S2", {2026, 5, 3}, 1, "120");
        receipt("R4", "S2", {2026, 4, 30}, 1, "999");  // before To's month
        // The open cheque of 50 is the PDC figure of A001. Its Net Bal is then 1,000 - 300 - 50 =
        // 650.
        addCheque({QStringLiteral("P1"), {2026, 6, 15}, QStringLiteral("50")});
        addCheque({QStringLiteral("P2"), {2026, 6, 15}, QStringLiteral("999"), 1, 0, "A001", "S1", "CMB00004", "B01",
                   0, 0, 1});  // transferred
    }
};

// The main sheet has 11 columns before the months and 7 after them, the summary 6 and 7. So n
// months end at column 18 + n and 13 + n: three months give 21 and 16.
TEST_F(MonitorTest, TheLayoutHasOneColumnPerMonthAndEndsAtThePercent)
{
    plat::SheetModel main, summary;
    struct Case {
        QDate from, to;
        int mainLast, summaryLast;
        QString monthOrCnt;  // row 4 column 12
    };
    // One month, three months, none and fourteen. Months are counted by the calendar and not by
    // full length: 15 March to 1 May is three. With To in an earlier month than From no month
    // column is left, and Cnt moves up to column 12.
    const Case cases[] = {
        {{2026, 5, 3}, {2026, 5, 20}, 19, 14, QStringLiteral("May'26")},
        {{2026, 3, 15}, {2026, 5, 1}, 21, 16, QStringLiteral("Mar'26")},
        {{2026, 5, 3}, {2026, 4, 20}, 18, 13, QStringLiteral("Cnt")},
        {{2025, 1, 1}, {2026, 2, 1}, 32, 27, QStringLiteral("Jan'25")},
    };
    // The same two models are laid out again for each case, so a narrower layout after a wider one
    // must bring its last column back, as 21 to 18 does in the third case.
    for (const Case& c : cases) {
        SetupDishonourSheets(main, summary, input(c.from, c.to));
        EXPECT_EQ(main.lastCol(), c.mainLast);
        EXPECT_EQ(summary.lastCol(), c.summaryLast);
        EXPECT_EQ(main.text(4, 12), c.monthOrCnt);
        EXPECT_EQ(main.text(4, c.mainLast), QStringLiteral("%"));
        EXPECT_EQ(main.text(4, c.mainLast - 1), QStringLiteral("Curr Bal"));
        EXPECT_EQ(summary.text(1, c.summaryLast - 1), QStringLiteral("Cur Bal"));
        // Cnt stands six columns before the last one, directly after the last month. This fixes
        // the summary's right-hand block whatever the number of months.
        EXPECT_EQ(summary.text(1, c.summaryLast - 6), QStringLiteral("Cnt"));
    }
    // These checks read the layout that the last case left behind, January 2025 to February 2026.
    // Its first month is in column 12, so the fourteenth is in 12 + 13 = 25. A case added at the
    // end of the table would change what they see.
    EXPECT_EQ(main.text(4, 25), QStringLiteral("Feb'26"));  // past column 30 all stand
    EXPECT_EQ(summary.text(1, 2), QStringLiteral("Unit Code"));
    EXPECT_EQ(main.text(1, 1), QStringLiteral("VS - Daily"));
    EXPECT_TRUE(main.style(4, 1).filled);
    EXPECT_EQ(main.style(4, 9).halign, plat::HAlign::Right);
    // Three title lines and the heading row stay in view; the agents start at row 5.
    EXPECT_EQ(main.frozenRows(), 4);

    // Laying out twice gives what once gives; a category heads the summary.
    main.setText(7, 3, QStringLiteral("old"));
    // This layout must clear the text put into row 7, and it is the reference for the second one.
    // The dump goes to column 25, past the 21 columns laid out, so that it takes in cells to the
    // right of the sheet too.
    SetupDishonourSheets(main, summary, input({2026, 3, 15}, {2026, 5, 1}, QStringLiteral("Promoter")));
    const QStringList once = dump(main, 1, 8, 25);
    SetupDishonourSheets(main, summary, input({2026, 3, 15}, {2026, 5, 1}, QStringLiteral("Promoter")));
    EXPECT_EQ(dump(main, 1, 8, 25), once);
    EXPECT_EQ(main.text(7, 3), QString());
    EXPECT_EQ(summary.text(1, 2), QStringLiteral("Promoter"));
}

// Runs over both sheets, as each has widths of its own, and measures the headings with the font
// that their cell style names.
TEST_F(MonitorTest, EveryHeadingFitsItsColumnOnScreen)
{
    // The widths are in characters of the sheet's default font; on screen they must hold
    // the headings in the face that stands in for Arial ("Ledger Bal" lost its "L").
    plat::SheetModel main, summary;
    SetupDishonourSheets(main, summary, input({2026, 3, 15}, {2026, 5, 1}));
    for (plat::SheetModel* s : {&main, &summary}) {
        plat::SheetGrid grid(s);
        grid.resize(1200, 400);
        grid.refresh();
        // The main sheet has its headings under three title lines, the summary in its first row.
        const int row = s == &main ? 4 : 1;
        for (int c = 1; c <= s->lastCol(); ++c) {
            const plat::CellStyle& st = s->style(row, c);
            // The face, size and weight come from the cell, since bold text is wider: measuring
            // the plain face could pass a heading that is cut off on screen.
            QFont f(st.fontName);
            f.setPointSizeF(st.fontSize);
            f.setBold(st.bold);
            // The inset is counted twice, for the left and the right edge of the cell.
            const int need = QFontMetrics(f).horizontalAdvance(s->text(row, c)) + 2 * plat::SheetGrid::kTextInset;
            // The table view numbers its columns from 0 and the sheet from 1, hence c - 1. The
            // heading's text goes into the message, so a failure names the column that is too
            // narrow.
            EXPECT_LE(need, grid.tableView()->columnWidth(c - 1)) << s->text(row, c).toStdString();
        }
    }
    // A column keeps the proportions of the widths written for it.
    EXPECT_NEAR(double(plat::SheetGrid::widthToPixels(6500) - 5) / (plat::SheetGrid::widthToPixels(2000) - 5), 3.25,
                0.05);
}

// Compares whole rows and not single cells, so that a figure that slips into a neighbouring column
// is noticed as well.
TEST_F(MonitorTest, TheSheetOfAFixtureIsTheSheetExpected)
{
    fixture();
    plat::SheetModel main, summary;
    const auto in = input({2026, 3, 15}, {2026, 5, 10});
    // The layout comes before the build and from the same input: the build fills the month columns
    // that the layout has made for From and To.
    SetupDishonourSheets(main, summary, in);
    common::QuietProgress progress;
    const int last = BuildDishonourMonitor(db(), in, main, summary, progress);
    // The build returns the last row it has filled: 4 heading rows, 2 agents in rows 5 and 6, the
    // sub-total in 7, a blank row 8 and the grand total in 9.
    EXPECT_EQ(last, 9);
    // Columns: SNo Unit Code Name Promoter Inspector Edition | Ledger Sec AvgCopy CurColl |
    // Mar Apr May | Cnt Cash Cheque PDC NetBal CurrBal %
    const QStringList expected{
        QStringLiteral("VS - Daily"),
        QStringLiteral("Zetland"),
        QStringLiteral("Journal Entry Report from 15-Mar-2026 to 10-May-2026"),
        QStringLiteral("SNo|Unit|Ag.Code|Agent Name & Location|Promoter|Inspector|Edition|Ledger Bal|Sec Bal|Avg Copy|"
                       "Cur Coll|Mar'26|Apr'26|May'26|Cnt|Cash|Cheque|PDC|Net Bal|Curr Bal|%"),
        QStringLiteral("1|ZET|A001|Anil|Promo One||Route One|1,000|500|50|1,500|550||100|3|300||50|650|650|47"),
        QStringLiteral("2|ZET|A002|Babu|Promo Two|||||0|||400||1||120||-120|-120"),
        QStringLiteral("|Sub Total||||||1000.00|500.00|50.00|1500.00|550.00|400.00|100.00|4.00|300.00|120.00|50.00|"
                       "530.00|530.00|35.00"),
        QString(),
        QStringLiteral("2|Grand Total||||||1,000|500|50|1,500|550|400|100|4|300|120|50|530|530|35"),
    };
    // Column 21 is the last for three months, 18 + 3. An agent's zero amounts are blank, while Avg
    // Copy shows its 0. The percent of A001 is 47, though 650 of 1,500 would be 43; the totals do
    // take their Curr Bal, 530 of 1,500, which is 35.33 and shows as 35.
    EXPECT_EQ(dump(main, 1, 9, 21), expected);
    // With no category the summary has one line for the unit, by name and not by code, and its
    // figures are those of the main sheet's grand total. Column 16 is the last for three months,
    // 13 + 3.
    EXPECT_EQ(dump(summary, 1, 3, 16),
              (QStringList{QStringLiteral("Sl No|Unit Code|Ledger Bal|Sec Bal|Avg Copy|Cur Coll|Mar'26|Apr'26|May'26|"
                                          "Cnt|Cash|Cheque|PDC|Net Bal|Cur Bal|%"),
                           QStringLiteral("1|Zetland|1,000|500|50|1,500|550|400|100|4|300|120|50|530|530|35"),
                           QStringLiteral("|Grand Total|1,000|500|50|1,500|550|400|100|4|300|120|50|530|530|35")}));
    EXPECT_FALSE(main.style(5, 1).bold);  // no highlight asked

    // From after To: nothing is built.
    SetupDishonourSheets(main, summary, input({2026, 5, 11}, {2026, 5, 10}));
    // The 4 is the last heading row: the refusal leaves the laid-out headings as they are and adds
    // no row under them. The reason comes through the progress object, not through the return
    // value.
    EXPECT_EQ(BuildDishonourMonitor(db(), input({2026, 5, 11}, {2026, 5, 10}), main, summary, progress), 4);
    EXPECT_EQ(progress.messages.last(), QStringLiteral("To date must be greater than From Date.   "));
    EXPECT_EQ(main.text(5, 3), QString());
}

// With a category each group gets a line with its name, its agents and a sub-total, and the
// summary has one line per group instead of one for the unit.
TEST_F(MonitorTest, APromoterGroupsTheAgentsAndTheHighlightMarksFrequentBounces)
{
    fixture();
    plat::SheetModel main, summary;
    auto in = input({2026, 3, 15}, {2026, 5, 10}, QStringLiteral("Promoter"));
    // The limit is given as text and is compared with Cnt, the number of days with a dishonoured
    // cheque.
    in.highlight = QStringLiteral("2 or more");
    SetupDishonourSheets(main, summary, in);
    common::QuietProgress progress;
    const int last = BuildDishonourMonitor(db(), in, main, summary, progress);
    // 4 heading rows, then name, agent and sub-total for each of two promoters make 10; row 11 is
    // blank and the grand total is in row 12.
    EXPECT_EQ(last, 12);
    const QStringList firstCells = dump(main, 5, 11, 3);
    // The serial number starts again at 1 in every group, so both agents carry a 1. No blank row
    // stands between the groups, only one before the grand total.
    EXPECT_EQ(firstCells, (QStringList{QStringLiteral("Promo One"), QStringLiteral("1|ZET|A001"),
                                       QStringLiteral("|Sub Total"), QStringLiteral("Promo Two"),
                                       QStringLiteral("1|ZET|A002"), QStringLiteral("|Sub Total"), QString()}));
    EXPECT_EQ(main.text(12, 2), QStringLiteral("Grand Total"));
    // Column 1 of the grand total is the number of agents over all groups, not the number of
    // groups. Both are 2 here; the single promoter below gives 1.
    EXPECT_EQ(main.text(12, 1), QStringLiteral("2"));
    EXPECT_TRUE(main.style(6, 1).bold);  // 3 days
    EXPECT_EQ(main.style(6, 4).font().colour, QColor(192, 0, 0));
    EXPECT_FALSE(main.style(9, 4).bold);  // 1 day
    // 650 / 1,500 x 100 is 43.33. The percent is rounded to a whole number first and then written
    // with two decimals, hence 43.00.
    EXPECT_EQ(main.text(7, 21), QStringLiteral("43.00"));  // 650 of 1500
    EXPECT_EQ(dump(summary, 2, 4, 2), (QStringList{QStringLiteral("1|Promo One"), QStringLiteral("2|Promo Two"),
                                                   QStringLiteral("|Grand Total")}));

    // One promoter's code keeps that promoter's agents alone.
    in.categoryCode = QStringLiteral("P02");
    SetupDishonourSheets(main, summary, in);
    // 4 heading rows, the promoter's name, one agent and the sub-total reach row 7; a blank row
    // and the grand total make 9. The ungrouped sheet ends at 9 too, but with two agents and no
    // name row, so the next two checks tell them apart.
    EXPECT_EQ(BuildDishonourMonitor(db(), in, main, summary, progress), 9);
    // Row 6 and not 5, because row 5 holds the promoter's name.
    EXPECT_EQ(main.text(6, 3), QStringLiteral("A002"));
    EXPECT_EQ(main.text(9, 1), QStringLiteral("1"));
}

// Compares the print file byte for byte with the one kept in the test data, so a change to spacing
// or control codes in the print has to be made in that file as well.
TEST_F(MonitorTest, ThePrintLaysOutHeadingsAgentsAndTotals)
{
    fixture();
    // The command does nothing and reports success, so print() can go through its whole course
    // without a printer.
    plat::Settings::Set(QStringLiteral("Print"), QStringLiteral("Spooler"), QStringLiteral("/bin/true"));
    DishonourReport report;
    DishonourParams p;
    p.input = input({2026, 3, 15}, {2026, 5, 10}, QStringLiteral("Promoter"));
    plat::SheetModel main;
    common::QuietProgress progress;
    // Here the sheet is not laid out first: run() gets an empty model and does both the layout and
    // the build. The assertion stops the test if the row count is wrong, as printing a wrong sheet
    // would tell nothing more.
    ASSERT_EQ(report.run(db(), p, main, progress), 12);
    ASSERT_TRUE(report.print(main, p).ok());
    // A file that can't be opened reads as empty. That is why the expected text is asserted to be
    // non-empty below: two missing files would otherwise compare as equal.
    auto read = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // The folder is a macro that must expand to a string literal, for it is joined to the rest of
    // the path at compile time.
    const QByteArray expected = read(QStringLiteral(SOTRAVA_SOURCE_DIR "/tests/cheques/data/monitor_rpt.prn"));
    ASSERT_FALSE(expected.isEmpty());
    // The print leaves its output as rpt.prn in the application's folder, and this is the file
    // compared.
    const QByteArray printed = read(QDir(plat::appFolder()).filePath(QStringLiteral("rpt.prn")));
    EXPECT_EQ(printed, expected);
    // Totals carry their labels, so they stand apart from the agents' lines.
    EXPECT_EQ(printed.count("\\C\\D           Sub Total"), 2);
    // The 2 before the label is the count of agents from column 1 of the grand total.
    EXPECT_EQ(printed.count("\\C\\D2          Grand Total"), 1);
}

// A total's percent is worked out from the total's own two amounts, not added up from the agents.
// The fixture is built twice, first with no collection for A002 and then with one that is
// overpaid.
TEST_F(MonitorTest, ATotalsPercentIsItsBalanceAgainstItsCollectionEvenWhenOverpaid)
{
    fixture();
    plat::SheetModel main, summary;
    const auto in = input({2026, 3, 15}, {2026, 5, 10}, QStringLiteral("Promoter"));
    SetupDishonourSheets(main, summary, in);
    common::QuietProgress progress;
    // Promo Two's agent collected nothing: its totals' "%" is 0.
    ASSERT_EQ(BuildDishonourMonitor(db(), in, main, summary, progress), 12);
    EXPECT_EQ(main.text(10, 2), QStringLiteral("Sub Total"));
    // Dividing by a collection of 0 must be avoided, and the sub-total then shows 0.00. The
    // summary cell of the same group is blank, as its format drops a zero.
    EXPECT_EQ(main.text(10, 21), QStringLiteral("0.00"));
    EXPECT_EQ(summary.text(3, 16), QString());  // 0 in "#,##"

    // Now it was to collect 100 and paid 120 by cheque: Curr Bal -70 (lowered to Net Bal
    // 50 - 120). The agent's own "%" stays 0; the sub-total's is -70 / 100 x 100.
    outstanding("A002", {2026, 4, 1}, "50", "0", "100", 29);
    // The sheets are laid out afresh, so that no cell of the first build can pass for one of the
    // second.
    SetupDishonourSheets(main, summary, in);
    ASSERT_EQ(BuildDishonourMonitor(db(), in, main, summary, progress), 12);
    // The collection alone would give 100 - 120 = -20. Net Bal is lower, 50 - 120 = -70, and Curr
    // Bal takes the lower of the two.
    EXPECT_EQ(main.text(9, 20), QStringLiteral("-70"));
    EXPECT_EQ(main.text(9, 21), QString());
    EXPECT_EQ(main.text(10, 21), QStringLiteral("-70.00"));
    EXPECT_EQ(summary.text(3, 16), QStringLiteral("-70"));
    // The grand total: (650 - 70) / (1500 + 100) x 100 = 36.25.
    EXPECT_EQ(main.text(12, 21), QStringLiteral("36"));
    EXPECT_EQ(summary.text(4, 16), QStringLiteral("36"));
}

// The limit for To is the end of the month after the latest outstanding. The test first goes
// through it with May 2008 as the latest month, then removes all outstanding and builds the
// fixture's months.
TEST_F(MonitorTest, TheScreenTakesItsDatesFromTheUnitsOutstandingAndRefusesALaterTo)
{
    fixture();
    outstanding("A001", {2008, 5, 1}, "1", "1", "1", 1);
    mdlSotrava::ctx().CurrentUnitName = QStringLiteral("Zetland");
    testenv::fixtureDb().execRaw(QStringLiteral("INSERT INTO unitmaster (unit_code, unit_name, unit_priority) VALUES ('ZET', 'Zetland', 1)"));
    // The fixture's months of 2026 are removed, so that May 2008 is the latest outstanding. This
    // has to come before the screen is made, for its dates are checked as soon as it stands.
    db().execRaw(QStringLiteral("DELETE FROM circ_dlyoutstanding WHERE os_from_date > '2008-05-01'"));
    frmDisChq m;
    EXPECT_EQ(m.windowTitle(), QStringLiteral("Dishonour Cheque Monitor"));
    EXPECT_EQ(m.TxUnitCode->text(), QStringLiteral("ZET"));
    // May 2008 is the latest outstanding, so To is the last day of June. From is the first day of
    // the sixth month before that, 1 December 2007.
    EXPECT_EQ(m.DtTo->date(), QDate(2008, 6, 30));
    EXPECT_EQ(m.DtFrom->date(), QDate(2007, 12, 1));
    m.DtTo->setDate({2008, 7, 31});
    // A new To date moves From along with it by the same rule: July less six months is 1 January.
    EXPECT_EQ(m.DtFrom->date(), QDate(2008, 1, 1));
    // The first day past the limit of 30 June. The limit itself is accepted further down, so both
    // sides of the border are tried.
    m.DtTo->setDate({2008, 7, 1});
    m.CmShow_Click();
    EXPECT_EQ(testenv::prompter().last(),
              QStringLiteral("Outstanding of January Not yet Generated.  Please Pick a date less than or equal to"
                             "30-Jun-2008"));
    m.DtTo->setDate({2008, 6, 30});
    m.CmShow_Click();
    // Setting To back to June has also put From back to 1 December 2007, which the title shows.
    EXPECT_EQ(m.cell(3, 1), QStringLiteral("Journal Entry Report from 01-Dec-2007 to 30-Jun-2008"));
    // GridRow is the last filled row. At 4 there are headings alone, and the export answers with a
    // message that it has found nothing.
    EXPECT_EQ(m.GridRow, 4);  // no dishonoured cheque then
    m.CmExport_Click();
    EXPECT_EQ(testenv::prompter().last(), QStringLiteral("No details found.   "));

    // Without outstanding there is no limit: the fixture's months are built.
    db().execRaw(QStringLiteral("DELETE FROM circ_dlyoutstanding"));
    // To must be set before From, because a change of To puts a new date in From. The other way
    // round the 15 March would be lost.
    m.DtTo->setDate({2026, 5, 10});
    m.DtFrom->setDate({2026, 3, 15});
    // The captions name F5 and the other keys, but the monitor binds none of them.
    for (int key : {Qt::Key_F5, Qt::Key_F7, Qt::Key_F11, Qt::Key_F9}) {
        // Two ways are tried by which a key could be taken: the form's key handler, which must
        // return false, and a shortcut on the form or one of its children.
        EXPECT_FALSE(m.Form_KeyDown(key)) << key;
        for (const QShortcut* sc : m.findChildren<QShortcut*>()) EXPECT_NE(sc->key(), QKeySequence(key)) << key;
    }
    // The sheet is still empty after the keys and the new dates; the agents come with the Show
    // button.
    EXPECT_EQ(m.cell(5, 3), QString());
    m.CmShow_Click();
    EXPECT_EQ(m.cell(5, 3), QStringLiteral("A001"));
    EXPECT_EQ(m.report.summary.text(2, 2), QStringLiteral("Zetland"));
    // A double click on a cell hides its column by setting the width to 0.
    m.FBook_DblClick(5, 4);
    EXPECT_EQ(m.sheet().colWidth(4), 0);
}

// Goes through the three categories, each with its own table, caption and headings. One window
// serves them all, so what one category has left behind must not show in the next.
TEST_F(MonitorTest, TheCategoryPickerNamesWhatItListsAndFillsTheCodeAndName)
{
    // The inspector is added here, since the set-up of these tests writes promoters and an edition
    // but no inspector.
    db().execRaw(QStringLiteral("INSERT INTO fieldinspector (unit_code, ins_code, ins_name, ins_product_code) "
                                "VALUES ('ZET', 'I07', 'Insp Seven', 'DLY')"));
    frmDisChq m;
    // The window is shown so that it can receive the key presses and open the modal picker.
    m.show();
    // The boxes stand in two rows: the window fits where the report screens open.
    EXPECT_LE(m.minimumSizeHint().width(), plat::twipsToPx(11835));
    struct Case {
        const char* category;
        const char* caption;
        const char* codeHeading;
        const char* nameHeading;
        const char* code;
        const char* name;
    };
    // Each code is the one in the picker's first row; for promoters that is P01 and not P02. The
    // names start with two blanks, which the screen puts before them.
    const Case cases[] = {
        {"Promoter", "Field Promoter", "Promoter Code", "Promoter Name", "P01", "  Promo One"},
        {"Inspector", "Field Inspector", "Inspector Code", "Inspector Name", "I07", "  Insp Seven"},
        {"Edition", "Edition", "Edition Code", "Edition Name", "R1", "  Route One"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        // An old code is put in first, so that the check after the change of category can see it
        // go.
        m.TxCategoryCode->setText(QStringLiteral("OLD"));
        m.CbCategory->setCurrentText(QString::fromLatin1(c.category));
        EXPECT_EQ(m.TxCategoryCode->text(), QString());  // another category empties the code
        // The picker that F1 opens is read, then answered with Esc (its first row).
        QString caption, headings;
        // F1 opens a modal window and pressKey() does not return until it is closed. The timer
        // still fires in that window's event loop and is what closes it; without it the test would
        // hang here.
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            // The cast gives null when no modal window is open or when it is of another kind, and
            // the timer then looks again after 5 ms.
            auto* f = qobject_cast<frmListView*>(QApplication::activeModalWidget());
            if (!f || !f->isVisible()) return;
            caption = f->windowTitle();
            headings = f->GrHelp->textMatrix(0, 1) + QLatin1Char('|') + f->GrHelp->textMatrix(0, 2);
            // The texts are read before this call, which closes the picker and lets pressKey() go
            // on. If no picker has come, both strings stay empty and the checks below fail.
            f->Form_Escape();
        });
        watch.start();
        testenv::pressKey(&m, m.TxCategoryCode, Qt::Key_F1);
        // Stopped before the results are looked at, as the handler writes to these local strings
        // by reference.
        watch.stop();
        EXPECT_EQ(caption, QString::fromLatin1(c.caption));
        EXPECT_EQ(headings, QString::fromLatin1(c.codeHeading) + QLatin1Char('|') + QString::fromLatin1(c.nameHeading));
        EXPECT_EQ(m.TxCategoryCode->text(), QString::fromLatin1(c.code));
        EXPECT_EQ(m.TxCategoryName->text(), QString::fromLatin1(c.name));
    }
    // With no category F1 opens nothing: the code is emptied, the name gets its two blanks.
    m.CbCategory->setCurrentIndex(-1);
    m.TxCategoryCode->setText(QStringLiteral("P01"));
    testenv::pressKey(&m, m.TxCategoryCode, Qt::Key_F1);
    EXPECT_EQ(m.TxCategoryCode->text(), QString());
    EXPECT_EQ(m.TxCategoryName->text(), QStringLiteral("  "));
}

// The window is the end date's month and the five before it, March to August 2008. Receipts are
// taken from the end date's month up to that date, and the outstanding from the month before.
TEST_F(MonitorTest, TheSummaryAddsEachUnitsDishonouredChequesOverSixMonths)
{
    // KNR is written first but has priority 2, so it must come after ZET. OLD has unit_app_circ
    // set and must not appear at all.
    testenv::fixtureDb().execRaw(QStringLiteral("INSERT INTO unitmaster (unit_code, unit_name, unit_priority, unit_app_circ) VALUES "
                                "('KNR', 'Kannur', 2, 0), ('ZET', 'Zetland', 1, 0), ('OLD', 'Old', 3, 1)"));
    // The two April entries add up to 250 in one cell, while that of 10 August goes to the last
    // month.
    dishonour("A001", "S1", {2008, 4, 3}, "100");
    dishonour("A001", "S1", {2008, 4, 20}, "150");
    dishonour("A001", "S1", {2008, 8, 10}, "50");
    dishonour("A001", "S1", {2008, 2, 27}, "999");  // before the window
    // Written out in full, because dishonour() writes for unit ZET alone. The 75 must turn up in
    // the June column of KNR and nowhere in the line of ZET.
    db().execRaw(QStringLiteral("INSERT INTO circ_journalentry (unit_code, je_code, je_product_code, je_date, "
                                "je_agent_code, je_agent_serialno, je_journal_code, je_debit_amt, je_credit_amt) "
                                "VALUES ('KNR', 'KJ1', 'DLY', '2008-06-09', 'A001', 'S3', 'JE00011', 75, 0)"));
    // Types 0 and 2 are added under Cash, 500 + 300 = 800; type 1 gives the 200 under Chq. The
    // three receipts of 999 must stay out.
    receipt("R1", "S1", {2008, 8, 2}, 0, "500");
    receipt("R2", "S1", {2008, 8, 3}, 2, "300");
    receipt("R3", "S1", {2008, 8, 4}, 1, "200");
    receipt("R4", "S1", {2008, 8, 4}, 0, "999", 1);                 // security
    receipt("R5", "S1", {2008, 8, 4}, 0, "999", 0, "CMB00009");     // another scheme
    receipt("R6", "S1", {2008, 8, 16}, 0, "999");                   // after E
    // The bill of 2.5 shows as 2 and that of 3.5 as 4: a half goes to the even number. Rounding
    // halves up would give 3 for the first.
    outstanding("A001", {2008, 7, 1}, "0", "200", "2.5", 2700);
    outstanding("A001", {2008, 7, 1}, "0", "0", "3.5", 0, "KNR");
    // Four days without an issue leave 31 - 4 = 27 publishing days in July, so 2,700 copies make
    // an average of 100.
    for (int d : {6, 13, 20, 27}) noIssueDay({2008, 7, d});

    plat::SheetModel s;
    // The title and headings are written here from the end date, and the fill below gets the same
    // date so that its figures stand under the right months.
    SetupDishonourSummarySheet(s, {2008, 8, 15});
    EXPECT_EQ(s.text(1, 1), QStringLiteral("Circulation Dishonoured Cheque Summary - Receipts from 01-Aug-2008 to "
                                           "15-Aug-2008"));
    common::QuietProgress progress;
    // The last filled row: the title, the headings, two units and the line of totals.
    EXPECT_EQ(FillDishonourSummary(db(), {2008, 8, 15}, s, progress), 5);
    EXPECT_EQ(dump(s, 2, 5, 17),
              (QStringList{QStringLiteral("Sl.No|Unit| |Mar-08.DC|Apr-08.DC|May-08.DC|Jun-08.DC|Jul-08.DC|Aug-08.DC| |"
                                          "Aug-08.Cash|Aug-08.Chq| |Cur.Bill|Sec.Bal|Avg.Copy| "),
                           QStringLiteral("1|ZET||0|250|0|0|0|50|2|800|200||2|200|100"),
                           QStringLiteral("2|KNR||0|0|0|75|0|0|1|0|0||4|0|0"),
                           QStringLiteral("Summary|||0|250|0|75|0|50||800|200||6|200|100")}));
    // Column 17 has a blank heading and width 0, so it is there in the sheet but not on screen.
    EXPECT_EQ(s.colWidth(17), 0);
}

// The screen opens a connection from the settings instead of using the one of the tests, so the
// settings must first lead to the test database.
TEST_F(MonitorTest, TheSummaryScreenReadsOverItsOwnConnection)
{
    testenv::fixtureDb().execRaw(QStringLiteral("INSERT INTO unitmaster (unit_code, unit_name, unit_priority) VALUES ('ZET', 'Zetland', 1)"));
    // The cheque is of today because the screen starts with its end date in the current month; the
    // 40 is then expected in column 9, the last of the six months.
    dishonour("A001", "S1", QDate::currentDate(), "40");
    plat::Settings::Set(QStringLiteral("Database"), QStringLiteral("SharedUser"), QStringLiteral("root"));
    plat::Settings::Set(QStringLiteral("Database"), QStringLiteral("LocalUser"), QStringLiteral("root"));
    plat::Settings::Set(QStringLiteral("Database"), QStringLiteral("Socket"), qEnvironmentVariable("SOTRAVA_TEST_SOCKET"));
    plat::Settings::Set(QStringLiteral("Database"), QStringLiteral("Name"), testenv::databaseName());
    // The mode and the server's address are read from the shared context and not from the
    // settings, so both have to be set before Show opens the connection.
    mdlSotrava::ctx().ConnectionMode = QStringLiteral("Linux");
    mdlSotrava::ctx().ServerAddress = QStringLiteral("127.0.0.1");
    frmCirDisChqSum f;
    EXPECT_EQ(f.cmdDisplay->text(), QStringLiteral("Display"));
    f.CmShow_Click();
    EXPECT_EQ(f.cell(3, 2), QStringLiteral("ZET"));
    EXPECT_EQ(f.cell(3, 9), QStringLiteral("40"));
    // The time itself changes from run to run. The check takes the text up to the minutes and so
    // also asks that the job ends within a minute.
    EXPECT_TRUE(testenv::prompter().last().startsWith(QStringLiteral("Time taken to Finish Job - 00:00:")));
    // Forty days back is always another month, so the month columns would no longer fit the
    // figures on screen.
    f.dtpEnd->setDate(QDate::currentDate().addDays(-40));  // a new date clears the figures
    EXPECT_EQ(f.cell(3, 2), QString());
    plat::Settings::Set(QStringLiteral("Database"), QStringLiteral("Name"), QString());
}

} // namespace
