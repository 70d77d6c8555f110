// The receipt reports' fills on the fixture of receipt_fixture.h: the circulation
// receipt, post-dated cheque and calendar receipt lists for users of type 0 and 1 as
// tables of rows, the general receipt report with its summary, and the edge cases of
// their choices as tables of cases.
#include <gtest/gtest.h>

#include "reports/outstanding.h"
#include "reports/receipt_report.h"
#include "tests/reports_receipts/receipt_fixture.h"
#include "tests/support/test_env.h"

using namespace reports;
using rcpttest::rowsOf;

namespace {

// Runs the receipt reports against the fixture's rows and compares the filled sheet, cell by cell,
// with rows written out by hand. A report returns the last row it filled; the helpers then flatten
// rows 5 to that one into text, the cells parted by bars and the row kind at the end. Rows 1 to 4
// hold the titles and column headings. `sheet` and `progress` are shared between the helper and
// the tests, so the results of one fill must be read before the next `run`, which clears both.
class ReceiptReports : public testenv::DbTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first because `build` writes its rows through `db()`.
        DbTest::SetUp();
        rcpttest::build(db());
    }
    // Fills the members `sheet` and `progress` from blank ones and returns the report's last row.
    // Without the reset, rows, refusals and top rows of an earlier run would count towards the
    // next one. A test about what a fill leaves behind has to call the report's own `run`.
    template <class R>
    int run(R& report, const ReceiptReportParams& p)
    {
        progress = {};
        sheet = {};
        return report.run(db(), p, sheet, progress);
    }
    // Ten visible columns and the row kind in column 11. Bars with nothing between them are empty
    // cells, so a cash line has five bars after its amount: columns 7 to 10 and then the kind.
    QStringList listRows(int last) const { return rowsOf(sheet, 5, last, 10, 11); }
    // The general report has one visible column more than the lists, which puts its row kind in
    // column 12.
    QStringList generalRows(int last) const { return rowsOf(sheet, 5, last, 11, 12); }
    plat::SheetModel sheet;
    common::QuietProgress progress;
};

/// The closing block of a list: two blank rows and the four pay-mode totals.
QStringList closing(const char* cash, const char* cheque, const char* dd, const char* grand)
{
    // The label lands in column 3 and the amount in column 6, the column of the receipts' own
    // amounts.
    auto line = [](const char* label, const char* amount) {
        return QStringLiteral("||%1|||%2|||||stot").arg(QLatin1String(label), QLatin1String(amount));
    };
    return {QStringLiteral("||||||||||stot"), QStringLiteral("||||||||||stot"), line("Cash Total", cash),
            line("Cheque Total", cheque), line("DD Total", dd), line("Grand Total", grand)};
}

// The two month lines below a list, for a To date of 9 March 2024; the wording is fixed, so a test
// with another To date has to replace the day. These sums reach wider than the list above them.
// For user type 0 the receipts listed come to 400.50 but the month to 450.50, as R07 of the free
// scheme (30) and R08 without a detail row (20) are added. For cheques it is 1000 + 300 + 70 =
// 1370, with the transferred P03 and the free-scheme P06.
QStringList monthLines(const char* sales, const char* security)
{
    return {QStringLiteral("||Receipts of March Upto 09-03-2024|||%1|||||stot").arg(QLatin1String(sales)),
            QStringLiteral("||Sec. Receipts of March Upto 09-03-2024|||%1|||||stot").arg(QLatin1String(security))};
}

// Compares whole sheets, so a row too many, a changed order or a wrong total shows up at once. A
// list of n receipts, n above zero, ends at row 14 + n: four heading rows, the receipts, a blank
// row, the grand total, the six closing rows and two month lines. The calendar list has no month
// lines and ends two rows earlier.
TEST_F(ReceiptReports, ThreeListsForBothUserTypes)
{
    CirculationReceiptReport circulation;
    PdcReport cheques;
    CalendarReceiptReport calendar;
    // User type 1 with both boxes ticked, which lets in the security receipt R03 and the flagged
    // R05 together.
    ReceiptReportParams both = rcpttest::params(true);
    both.security = true;
    const QString blank = QStringLiteral("||||||||||det");
    // `report` only points at one of the three reports declared above, which must outlive the
    // table.
    struct Case {
        const char* what;
        common::Report<ReceiptReportParams>* report;
        ReceiptReportParams p;
        QString title;
        QStringList rows;
    };
    // The grand total may exceed the three pay modes together: R04 has pay type 3, shows no mode
    // and counts in the grand total alone, 110 + 250.50 + 40 = 400.50. Bank B99 has no master row,
    // so R03 shows its DD number beside an empty bank name. Cash rows show no narration although
    // R01, P02 and K01 have remarks. The cheque and calendar lists show security rows (P02, K02)
    // even with Sales alone ticked.
    const std::vector<Case> cases{
        {"receipts, user type 0, sales only: no flagged, free-scheme, detail-less or other unit's row",
         &circulation, rcpttest::params(), QStringLiteral("Receipt Report from 02-Mar-2024 to 09-Mar-2024"),
         QStringList{"R09|02-Mar-2024|D001|Ravi|Cash|10.00|||||det", "R01|05-Mar-2024|D001|Ravi|Cash|100.00|||||det",
                     "R02|06-Mar-2024|D002|Mini|Cheque|250.50|State Bank|C123|01-Mar-2024|chq|det",
                     "R04|07-Mar-2024|D002|Mini||40.00|||||det", blank, "Grand Total|||||400.50|||||gtot"} +
             closing("110.00", "250.50", "0.00", "400.50") + monthLines("450.50", "500.00")},
        {"receipts, user type 1, sales and security: second numbers, flagged rows, the unknown bank",
         &circulation, both, QStringLiteral("Receipt Report [Including Security Contribution] from 02-Mar-2024 to 09-Mar-2024"),
         QStringList{"|02-Mar-2024|D001|Ravi|Cash|10.00|||||det", "X01|05-Mar-2024|D001|Ravi|Cash|100.00|||||det",
                     "X02|06-Mar-2024|D002|Mini|Cheque|250.50|State Bank|C123|01-Mar-2024|chq|det",
                     "X03|06-Mar-2024|D001|Ravi|DD|500.00||DD9|||det", "X04|07-Mar-2024|D002|Mini||40.00|||||det",
                     "X05|08-Mar-2024|D001|Ravi|Cash|60.00|||||det", blank, "Grand Total|||||960.50|||||gtot"} +
             closing("170.00", "250.50", "500.00", "960.50") + monthLines("510.50", "500.00")},
        {"cheques, user type 0: neither transferred, flagged, cancelled nor free-scheme ones", &cheques,
         rcpttest::params(), QStringLiteral("Post Dated Cheque Report from 02-Mar-2024 to 09-Mar-2024"),
         QStringList{"P01|03-Mar-2024|D001|Ravi|Cheque|1000.00|State Bank|Q1|03-Mar-2024|pdc1|det",
                     "P02|04-Mar-2024|D002|Mini|Cash|200.00|||||det", blank, "Grand Total|||||1200.00|||||gtot"} +
             closing("200.00", "1000.00", "0.00", "1200.00") + monthLines("1370.00", "200.00")},
        {"cheques, user type 1: the flagged DD too", &cheques, rcpttest::params(true),
         QStringLiteral("Post Dated Cheque Report from 02-Mar-2024 to 09-Mar-2024"),
         QStringList{"P01|03-Mar-2024|D001|Ravi|Cheque|1000.00|State Bank|Q1|03-Mar-2024|pdc1|det",
                     "P02|04-Mar-2024|D002|Mini|Cash|200.00|||||det", "P04|06-Mar-2024|D002|Mini|DD|150.00||D4|06-Mar-2024|dd|det",
                     blank, "Grand Total|||||1350.00|||||gtot"} +
             closing("200.00", "1000.00", "150.00", "1350.00") + monthLines("1520.00", "200.00")},
        {"calendar, user type 0: sales and security of CMB00017, no month lines", &calendar, rcpttest::params(),
         QStringLiteral("Receipt Report from 02-Mar-2024 to 09-Mar-2024"),
         QStringList{"K01|04-Mar-2024|C001|Ravi|Cash|120.00|||||det",
                     "K02|05-Mar-2024|C001|Ravi|Cheque|80.00|State Bank|CC1|04-Mar-2024|cal|det", blank,
                     "Grand Total|||||200.00|||||gtot"} +
             closing("120.00", "80.00", "0.00", "200.00")},
        {"calendar, user type 1: no second number, an empty column 1", &calendar, rcpttest::params(true),
         QStringLiteral("Receipt Report from 02-Mar-2024 to 09-Mar-2024"),
         QStringList{"|04-Mar-2024|C001|Ravi|Cash|120.00|||||det",
                     "|05-Mar-2024|C001|Ravi|Cheque|80.00|State Bank|CC1|04-Mar-2024|cal|det", blank,
                     "Grand Total|||||200.00|||||gtot"} +
             closing("120.00", "80.00", "0.00", "200.00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One report object serves several cases, so the sheet and the progress start blank for
        // each.
        progress = {};
        sheet = {};
        const int last = c.report->run(db(), c.p, sheet, progress);
        EXPECT_EQ(sheet.text(1, 1), QStringLiteral("VS - Daily"));
        EXPECT_EQ(sheet.text(2, 1), QStringLiteral("Kottayam Unit"));
        EXPECT_EQ(sheet.text(3, 1), c.title);
        EXPECT_EQ(sheet.text(4, 1), QStringLiteral("Receipt No"));
        EXPECT_EQ(sheet.text(4, 10), QStringLiteral("Narration"));
        EXPECT_EQ(listRows(last), c.rows);
        // An empty kind in the row after the last shows that the returned row number is not too
        // small.
        EXPECT_TRUE(sheet.text(last + 1, 11).isEmpty());
    }
}

// Each listed receipt carries its unit, product, scheme and number in key columns, apart from what
// column 1 shows. For user type 1 column 1 holds the second number, which R09 lacks, so only the
// key columns can still tell which receipt that row is.
TEST_F(ReceiptReports, EveryReceiptRowKeepsItsKey)
{
    CirculationReceiptReport circulation;
    // This fill lists R09, R01, R02, R04 and R05 in rows 5 to 9 and ends at row 19.
    const int last = run(circulation, rcpttest::params(true));
    ASSERT_GT(last, 6);
    using C = ReceiptListReport;
    // The row without a second number still keeps its own number.
    EXPECT_EQ(rowsOf(sheet, 5, 6, 0, C::KeyUnit) + rowsOf(sheet, 5, 6, 0, C::KeyProduct) +
                  rowsOf(sheet, 5, 6, 0, C::KeyScheme) + rowsOf(sheet, 5, 6, 0, C::KeyNumber),
              (QStringList{"KTM", "KTM", "DLY", "DLY", "CMB00004", "CMB00004", "R09", "R01"}));
    // Total rows keep none.
    EXPECT_TRUE(sheet.text(last, C::KeyNumber).isEmpty());
    // A later fill leaves no key of an earlier, longer one behind.
    ReceiptReportParams one = rcpttest::params(true);
    one.agentCode = QStringLiteral("D002");
    one.payMode = 1;
    // Called on the report itself, not through the helper, because the helper would blank the
    // sheet and hide any key left over. Agent D002 in cheque mode leaves R02 alone, so the list
    // ends at 14 + 1 = 15 and rows 6 to 9 must have lost their keys.
    EXPECT_EQ(circulation.run(db(), one, sheet, progress), 15);
    for (int row = 6; row <= 22; ++row) EXPECT_TRUE(sheet.text(row, C::KeyNumber).isEmpty()) << row;
}

// Each case changes one choice of the default parameters and checks the last row, which gives away
// the number of receipts listed: 15 for one, 16 for two, 19 for five. With none, the blank row and
// the grand total below the receipts drop out too, and the list ends at 12.
TEST_F(ReceiptReports, ChoicesOfTheCirculationReceiptReport)
{
    // An empty `title` or an empty `firstRows` means that the case does not check it, whereas an
    // empty `refusal` demands that nothing was refused. A refused case ends at row 4, below the
    // headings.
    struct Case {
        const char* what;
        std::function<void(ReceiptReportParams&)> change;
        int last;
        QString title;
        QStringList firstRows;  ///< the rows from row 5
        QString refusal = {};
    };
    const std::vector<Case> cases{
        {"Cheque mode: only cheques", [](auto& p) { p.payMode = 1; }, 15, {},
         {"R02|06-Mar-2024|D002|Mini|Cheque|250.50|State Bank|C123|01-Mar-2024|chq|det", "||||||||||det",
          "Grand Total|||||250.50|||||gtot", "||||||||||stot", "||||||||||stot", "||Cash Total|||0.00|||||stot"}},
        {"an agent code with blanks round it", [](auto& p) { p.agentCode = QStringLiteral(" D001 "); }, 16, {},
         {"R09|02-Mar-2024|D001|Ravi|Cash|10.00|||||det", "R01|05-Mar-2024|D001|Ravi|Cash|100.00|||||det"}},
        {"an agent box of blanks asks for an empty code: nothing listed, the month still summed",
         [](auto& p) { p.agentCode = QStringLiteral("   "); }, 12, {},
         QStringList{"||||||||||stot", "||||||||||stot"}},
        {"Security alone: security receipts, the title says so",
         [](auto& p) {
             // Sales is ticked in the default parameters, so it has to be cleared for security
             // receipts to stand alone.
             p.sales = false;
             p.security = true;
         },
         15, QStringLiteral("Receipt Report [Including Security Contribution] from 02-Mar-2024 to 09-Mar-2024"),
         {"R03|06-Mar-2024|D001|Ravi|DD|500.00||DD9|||det"}},
        {"neither box: both kinds", [](auto& p) { p.sales = false; }, 19, {}, {"R09|02-Mar-2024|D001|Ravi|Cash|10.00|||||det"}},
        {"one day: the title's on form",
         [](auto& p) { p.from = p.to = QDate(2024, 3, 5); }, 15, QStringLiteral("Receipt Report on 05-Mar-2024"),
         {"R01|05-Mar-2024|D001|Ravi|Cash|100.00|||||det"}},
        {"another unit of the user", [](auto& p) { p.unitCode = QStringLiteral("TCR"); p.unitName = QStringLiteral("Thrissur Unit"); },
         15, {}, {"R11|05-Mar-2024|D008|Tara|Cash|300.00|||||det"}},
        {"an emptied unit box: nothing, zero month lines",
         [](auto& p) { p.unitCode.clear(); p.unitName.clear(); }, 12, {},
         {"||||||||||stot", "||||||||||stot", "||Cash Total|||0.00|||||stot", "||Cheque Total|||0.00|||||stot",
          "||DD Total|||0.00|||||stot", "||Grand Total|||0.00|||||stot",
          "||Receipts of March Upto 09-03-2024|||0.00|||||stot", "||Sec. Receipts of March Upto 09-03-2024|||0.00|||||stot"}},
        {"a unit the user may not work in", [](auto& p) { p.unitCode = QStringLiteral("EKM"); }, 4, QStringLiteral("Receipt Report"),
         {}, kUnitNotAllowed},
        {"From after To", [](auto& p) { p.from = QDate(2024, 3, 10); }, 4, QStringLiteral("Receipt Report"), {},
         QStringLiteral("To date must be greater than From Date.   ")},
        {"To on the first of the month: the month lines cover that day alone",
         [](auto& p) { p.from = QDate(2024, 2, 1); p.to = QDate(2024, 3, 1); }, 15, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh parameters for each case keep one case's change out of the next.
        ReceiptReportParams p = rcpttest::params();
        c.change(p);
        CirculationReceiptReport report;
        const int last = run(report, p);
        EXPECT_EQ(last, c.last);
        if (!c.title.isEmpty()) {
            EXPECT_EQ(sheet.text(3, 1), c.title);
        }
        if (!c.firstRows.isEmpty()) {
            // The list starts at row 5, so its first k rows end at row 4 + k; two expected rows
            // are read from rows 5 and 6.
            EXPECT_EQ(listRows(4 + int(c.firstRows.size())), c.firstRows);
        }
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(progress.refusals.empty());
        } else {
            // An assertion, not an expectation, since the next line reads the first refusal and
            // needs it to be there.
            ASSERT_EQ(progress.refusals.size(), 1u);
            EXPECT_EQ(progress.refusals[0].text, c.refusal);
            // A refused fill leaves the row below the headings without a kind: no receipt and no
            // total was written.
            EXPECT_TRUE(sheet.text(5, 11).isEmpty());
        }
        // Holds for refused fills too. The heading takes the name from the parameters: the EKM
        // case changes the code alone and still reads "Kottayam Unit".
        EXPECT_EQ(sheet.text(2, 1), p.unitName);
    }
    // The month lines of a To date on the first: the February receipt is outside.
    ReceiptReportParams first = rcpttest::params();
    // The range takes in R10 of 28 February, so one receipt is listed while the March lines stay
    // at zero.
    first.from = QDate(2024, 2, 1);
    first.to = QDate(2024, 3, 1);
    CirculationReceiptReport report;
    ASSERT_EQ(run(report, first), 15);
    // Rows 5 to 15 make eleven entries; skipping nine leaves rows 14 and 15, the month lines.
    // Their text is written for 9 March, hence the replaced day.
    EXPECT_EQ(listRows(15).mid(9), monthLines("0.00", "0.00").replaceInStrings(QStringLiteral("09-03"), QStringLiteral("01-03")));
}

// Checks where lists of different lengths end and which row the view is left at. The final top row
// in these cases lies 12 rows above the last filled row, but no higher than row 4: 34 gives 22,
// while 16, 15 and 12 give 4.
TEST_F(ReceiptReports, LayoutsOfNoneOneAndTwentyRows)
{
    for (int i = 1; i <= 20; ++i) {
        // Held in a named variable because the row keeps a bare pointer into it, which must stay
        // valid until the insert is done. The numbers run from A01 to A20.
        const QByteArray no = QStringLiteral("A%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1();
        rcpttest::receipt(db(), {no.constData(), "2024-04-10", "D001", "S1", "CMB00004", 0, 0, 5});
    }
    struct Case {
        const char* what;
        QDate from, to;
        int circulation, calendar, topRow;  ///< last rows; the top row the receipt list ends at, 0: its top
    };
    const std::vector<Case> cases{
        {"none", {2024, 3, 20}, {2024, 3, 20}, 12, 10, 0},
        {"one", {2024, 3, 2}, {2024, 3, 2}, 15, 10, 0},
        {"twenty", {2024, 4, 10}, {2024, 4, 10}, 34, 10, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReceiptReportParams p = rcpttest::params();
        p.from = c.from;
        p.to = c.to;
        CirculationReceiptReport circulation;
        EXPECT_EQ(run(circulation, p), c.circulation);
        // A new report starts in view from its top; a long one then follows its newest rows.
        ASSERT_FALSE(progress.topRows.empty());
        // The top rows belong to the circulation report and must be read before the calendar run
        // below clears them.
        EXPECT_EQ(progress.topRows.front().row, 4);
        EXPECT_EQ(progress.topRows.back().row, c.topRow ? c.topRow : 4);
        CalendarReceiptReport calendar;
        // No calendar receipt falls on the chosen days, so the list is down to its six closing
        // rows and ends at 4 + 6 = 10 in all three cases.
        EXPECT_EQ(run(calendar, p), c.calendar);
    }
    // One cheque: 15 rows; two: 16, the view's top row 4.
    ReceiptReportParams p = rcpttest::params();
    // 3 March holds P01 alone; moving To one day on adds P02.
    p.from = p.to = QDate(2024, 3, 3);
    PdcReport cheques;
    EXPECT_EQ(run(cheques, p), 15);
    p.to = QDate(2024, 3, 4);
    EXPECT_EQ(run(cheques, p), 16);
    ASSERT_FALSE(progress.topRows.empty());
    EXPECT_EQ(progress.topRows.back().row, 4);
}

TEST_F(ReceiptReports, TheNumberColumnHoldsThirteenCharacters)
{
    // A number of the receipt, cheque and calendar series is 13 characters ("KTMCR00000001"):
    // every list's column holds them (widths in 1/256 of a character).
    CirculationReceiptReport circulation;
    PdcReport cheques;
    CalendarReceiptReport calendar;
    GeneralReceiptReport general;
    // The list's type is spelled out because the four pointers are of different classes, and a
    // plain braced list would have no common type to deduce.
    for (common::Report<ReceiptReportParams>* r :
         std::initializer_list<common::Report<ReceiptReportParams>*>{&circulation, &cheques, &calendar, &general}) {
        run(*r, rcpttest::params());
        EXPECT_GE(sheet.colWidth(1), 13 * 256);
    }
}

// Walks through the whole general report: receipts, pay-mode totals and a summary by scheme. It
// ends at row 16 + receipts + schemes, here 16 + 4 + 3 = 23. The cancelled G05, G06 of an unknown
// scheme, the free-scheme G07 and G08 of another unit stay out.
TEST_F(ReceiptReports, GeneralReceiptReport)
{
    GeneralReceiptReport report;
    const QString blank = QStringLiteral("|||||||||||stot");
    const int last = run(report, rcpttest::params());
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("General Receipt Report from 02-Mar-2024 to 09-Mar-2024"));
    EXPECT_EQ(sheet.text(4, 4), QStringLiteral("Party Name"));
    // The column keeps its place in the sheet but has no width, so it does not show.
    EXPECT_EQ(sheet.colWidth(GeneralReceiptReport::Blank), 0);
    // The total is 100 + 250.125 + 75.50 + 10 = 435.625, shown as 435.63. G04 has pay type 5,
    // which belongs to none of the three modes, so its 10.00 appears only in the grand totals and
    // under its scheme.
    EXPECT_EQ(generalRows(last),
              (QStringList{"G01|02-Mar-2024||Anil Traders|Books|Cash|100.00|||||det",
                           "G02|03-Mar-2024||Bina Stores|Exhibition|Cheque|250.13|State Bank|GC1|01-Mar-2024|fair|det",
                           "G03|03-Mar-2024||Chacko|Books|DD|75.50||GD1|||det",
                           "G04|04-Mar-2024||Devi|Sponsorship||10.00|||||det",
                           "|||||||||||det",
                           "Grand Total||||||435.63|||||gtot",
                           blank,
                           blank,
                           "|||Cash Total|||100.00|||||stot",
                           "|||Cheque Total|||250.13|||||stot",
                           "|||DD Total|||75.50|||||stot",
                           "|||Grand Total|||435.63|||||stot",
                           blank,
                           "|||Scheme Type||Nos|Amount|||||stot",
                           "|||Books||2|175.50|||||stot",
                           "|||Exhibition||1|250.13|||||stot",
                           "|||Sponsorship||1|10.00|||||stot",
                           blank,
                           "|||Total||4|435.63|||||stot"}));
    // The amounts stay whole beneath their looks: the three-decimal receipt and the
    // scheme's sum unrounded, the totals added before rounding.
    EXPECT_EQ(sheet.number(6, GeneralReceiptReport::Amount), plat::Decimal::fromText(u"250.13"));
    // Row 20 is the summary line of "Exhibition": the cell holds 250.125 while its text reads
    // 250.13.
    EXPECT_EQ(sheet.number(20, GeneralReceiptReport::Amount), plat::Decimal::fromText(u"250.125"));
}

TEST_F(ReceiptReports, ChoicesOfTheGeneralReceiptReport)
{
    // Twenty receipts in three schemes in April.
    for (int i = 1; i <= 20; ++i) {
        const QByteArray no = QStringLiteral("H%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1();
        // Of the numbers 1 to 20, six divide by three and go to S01; S02 and S03 get seven each.
        // At an amount of 1 apiece, "Books" shows 6 receipts and 6.00.
        const char* scheme = i % 3 == 0 ? "S01" : i % 3 == 1 ? "S02" : "S03";
        rcpttest::general(db(), {no.constData(), "2024-04-02", "Party", scheme, 0, 1});
    }
    // The last rows follow from 16 + receipts + schemes: 16 + 20 + 3 = 39 for the April receipts,
    // 16 + 5 + 4 = 25 for the Vesper paper. With no receipt listed two rows fewer are written,
    // which gives 14, or 15 when the summary still has one scheme.
    struct Case {
        const char* what;
        std::function<void(ReceiptReportParams&)> change;
        int last;
        QString total;    ///< the summary's Total row
        QString heading;  ///< the first summary row after the heading ("" for none)
    };
    const std::vector<Case> cases{
        {"none", [](auto& p) { p.from = p.to = QDate(2024, 3, 20); }, 14, "|||Total||0|0.00|||||stot", ""},
        {"one, on one day", [](auto& p) { p.from = p.to = QDate(2024, 3, 2); }, 18, "|||Total||1|100.00|||||stot",
         "|||Books||1|100.00|||||stot"},
        {"twenty in three schemes", [](auto& p) { p.from = p.to = QDate(2024, 4, 2); }, 39, "|||Total||20|20.00|||||stot",
         "|||Books||6|6.00|||||stot"},
        {"one scheme", [](auto& p) { p.head = QStringLiteral("S01"); }, 19, "|||Total||2|175.50|||||stot",
         "|||Books||2|175.50|||||stot"},
        {"a head with a leading blank: no receipt listed, the summary counts the trimmed code",
         [](auto& p) { p.head = QStringLiteral(" S01"); }, 15, "|||Total||2|0.00|||||stot", "|||Books||2|175.50|||||stot"},
        {"the Vesper paper: the daily's free scheme counts",
         [](auto& p) { p.scope = rcpttest::scope(false, QStringLiteral("VSP")); }, 25, "|||Total||5|468.63|||||stot",
         "|||Free Copies||1|33.00|||||stot"},
        {"From after To", [](auto& p) { p.from = QDate(2024, 3, 10); }, 4, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReceiptReportParams p = rcpttest::params();
        c.change(p);
        GeneralReceiptReport report;
        const int last = run(report, p);
        EXPECT_EQ(last, c.last);
        // Row 4 as the last row marks the refused case. It has no summary, so it must leave here,
        // before the search for the summary's heading.
        if (c.last == 4) {
            EXPECT_EQ(sheet.text(3, 1), QStringLiteral("General Receipt Report"));
            EXPECT_EQ(progress.refusals.size(), 1u);
            continue;
        }
        EXPECT_EQ(rowsOf(sheet, last, last, 11, 12), QStringList{c.total});
        if (!c.heading.isEmpty()) {
            // The heading's row shifts with the number of receipts, so it is searched for from row
            // 5 down. The search stops only at "Scheme Type" and relies on the summary being
            // there.
            int heading = 5;
            while (sheet.text(heading, GeneralReceiptReport::Party) != QLatin1String("Scheme Type")) ++heading;
            EXPECT_EQ(rowsOf(sheet, heading + 1, heading + 1, 11, 12), QStringList{c.heading});
        }
    }
    GeneralReceiptReport report;
    ReceiptReportParams p = rcpttest::params();
    p.from = p.to = QDate(2024, 3, 2);
    run(report, p);
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("General Receipt Report on 02-Mar-2024"));
    // One receipt of one scheme fills the sheet to row 18, and the view ends 12 rows above that,
    // at row 6.
    EXPECT_EQ(progress.topRows.back().row, 6);
}

} // namespace
