// Print plans and their walk: bills in one file (a document per bill, continuation
// headers that count the bill's pages, footers by how the page ends), a despatch list
// whose groups start new pages and whose header-only pages get no footer, the order of
// the end and page tests, the file names, and a report without print.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>

#include "common/page_totals.h"
#include "common/print_plan.h"
#include "common/report_frame.h"
#include "platform/paths.h"
#include "tests/frames/frames_support.h"
#include "tests/support/test_env.h"

using namespace common;
using enum common::Align;

namespace {

QString appFile(const QString& name) { return QDir(plat::appFolder()).filePath(name); }

QList<QByteArray> printedLines(const QString& name) { return framestest::crlfLines(framestest::readFile(appFile(name))); }

void setRow(plat::SheetModel& s, int row, const QStringList& cells, const QString& kind = {}, int kindColumn = 7)
{
    for (int c = 0; c < cells.size(); ++c) s.setText(row, c + 1, cells[c]);
    if (!kind.isEmpty()) s.setText(row, kindColumn, kind);
}

class PrintPlanTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testenv::prompter().clear();
        framestest::useHarmlessSpooler();
    }
    void TearDown() override { testenv::prompter().clear(); }
};

// ---- a line of cells

// The bill's detail layout (fields a blank apart, marks around the description) and a
// page-total line: a wide amount reaches into the blanks beside it first, then moves the
// fields after it only as far as it must; nothing prints as stars.
TEST_F(PrintPlanTest, ALineOfCellsMakesRoomForAWideAmount)
{
    const FieldFormat f2 = FieldFormat::Fixed2;
    const QList<Field> detail{{1, 11},           {2, 39, Left, {}, QStringLiteral("\\C"), QStringLiteral("\\c")},
                              {3, 10, Right},    {4, 10, Right, f2},
                              {5, 10, Right, f2}, {6, 10, Right, f2}};
    const PrintLine line = PrintLine::cells({}, detail, {}, QStringLiteral(" "));
    plat::SheetModel s;
    setRow(s, 1, {"01-Jan-2026", "Balance brought forward", "", "1084863.5", "", "12345678.25"});
    setRow(s, 2, {"", "Total", "", "12345678", "1084863", "11260815"});
    s.setNumber(1, 3, 123);
    s.setNumber(2, 3, 123);
    const QString lead =
        QStringLiteral("01-Jan-2026 \\CBalance brought forward") + QString(16, u' ') + QStringLiteral("\\c ");
    // The balance takes the blank before it: the line keeps its length.
    EXPECT_EQ(linesOf({line}, s, 1).value(0),
              lead + QStringLiteral("       123 1084863.50") + QString(11, u' ') + QStringLiteral("12345678.25"));
    // Three full amounts in a row: a blank between each, the line two longer.
    EXPECT_EQ(linesOf({line}, s, 2).value(0), QString(12, u' ') + QStringLiteral("\\CTotal") + QString(34, u' ') +
                                                  QStringLiteral("\\c        123 12345678.00 1084863.00 11260815.00"));

    // Page totals brought forward: the sums so far, however wide.
    auto totals = std::make_shared<RunningTotals>(QList<int>{4, 5});
    plat::SheetModel rows;
    rows.setNumber(1, 4, *plat::Decimal::parse(u"6000000.25"));
    rows.setNumber(2, 4, plat::Decimal(6345678));
    rows.setNumber(1, 5, *plat::Decimal::parse(u"1084863.5"));
    totals->add(rows, 1);
    totals->add(rows, 2);
    const PrintLine totalLayout =
        PrintLine::cells({}, {{1, 12}, {4, 10, Right, f2}, {5, 10, Right, f2}}, {}, QStringLiteral(" "));
    EXPECT_EQ(totals->line(QStringLiteral("Page Total"), totalLayout),
              QStringLiteral("Page Total  12345678.25 1084863.50"));
}

// ---- bills: documents, continuation headers, footers

const QStringList kTerms = {QStringLiteral("THE BILL AMOUNT SHOULD BE PAID IN FULL WITHIN TEN DAYS"),
                            QStringLiteral("FAILING WHICH NEWSPAPER SUPPLY WILL BE DISCONTINUED.")};

// Bills as the batch bill screen lays them out: a bill per agent, each from a new page.
PrintPlan billPlan()
{
    const FieldFormat f2 = FieldFormat::Fixed2;
    const QList<Field> six{{1, 11}, {2, 23}, {3, 10, Right}, {4, 10, Right, f2}, {5, 10, Right, f2}, {6, 10, Right, f2}};
    const QList<Field> continued{{1, 11}, {2, 28}, {3, 12, Right}, {4, 12, Right}, {5, 12, Right}};
    const QList<Field> agent{{1, 11}, {2, 60}};
    const QList<Field> detail{{1, 11},           {2, 39, Left, {}, QStringLiteral("\\C"), QStringLiteral("\\c")},
                              {3, 10, Right},    {4, 10, Right, f2},
                              {5, 10, Right, f2}, {6, 10, Right, f2}};
    const QList<PrintLine> titles{titleLine(1, QStringLiteral("\\E\\D"), 40), titleLine(2, QStringLiteral("\\E\\C"), 42),
                                  titleLine(3, QStringLiteral("\\C"), 100)};
    const PrintLine sixCells = PrintLine::cells(QStringLiteral("\\D"), six, QStringLiteral("\\d"), QStringLiteral(" "));

    PrintPlan plan;
    plan.fileName = PrintFileName::fixed(QStringLiteral("bills.prn"));
    plan.page = {36, 27, FooterOpening::AlwaysRule};
    plan.body = SheetBody(5, 7);
    plan.header = pageHeader(titles, {sixCells.onRow(4)});
    plan.continuationHeader =
        pageHeader(titles, {PrintLine::cells(QStringLiteral("\\D"), continued, QStringLiteral("\\d"), QStringLiteral(" "))
                                .onRow(4)}) +
        QList<PrintLine>{PrintLine::earlierPages(QStringLiteral("Continued from Bill No : "))};
    plan.footer = [](PageEnd end) {
        if (end == PageEnd::Break)
            return QStringList{PrintFile::rule(), QStringLiteral("Continued on next page....."), QString(),
                               PrintFile::signature()};
        return PrintFile::signedFooter({end == PageEnd::Last ? PrintFile::rule() : QString()}, kTerms);
    };
    RowPrint nextBill;
    nextBill.newDocument = true;
    plan.kinds = {
        {QStringLiteral("ds"), {{sixCells}}},
        {QStringLiteral("opbal"), {{sixCells}}},
        {QStringLiteral("ag"),
         {{PrintLine::cells(QStringLiteral("\\D"), agent, QStringLiteral("\\d"), QStringLiteral(" "))}}},
        {QStringLiteral("det"), {{PrintLine::cells({}, detail, {}, QStringLiteral(" "))}}},
        {QStringLiteral("total"), {{PrintLine::rule(), sixCells, PrintLine::rule()}}},
        {QStringLiteral("bd"), {{sixCells, PrintLine::rule()}}},
        {QStringLiteral("nb"), nextBill},
    };
    return plan;
}

// A bill of `days` detail rows from `row`; returns the row after it.
int addBill(plat::SheetModel& s, int row, int n, int days)
{
    setRow(s, row++, {QStringLiteral("01-Jan-2010"), QStringLiteral("Bill No : %1").arg(n)}, QStringLiteral("ds"));
    setRow(s, row++, {QStringLiteral("A00%1").arg(n), QStringLiteral("Agent %1, Kottayam").arg(n)}, QStringLiteral("ag"));
    for (int d = 1; d <= days; ++d) {
        const QString text = d == 3 ? QStringLiteral("A description longer than thirty-nine characters")
                                    : QStringLiteral("Daily copies of day %1").arg(d);
        setRow(s, row++,
               {QStringLiteral("%1-Jan-2010").arg(d, 2, 10, QLatin1Char('0')), text, QStringLiteral("30"),
                QStringLiteral("12.5"), QString(), QString::number(12.5 * d)},
               QStringLiteral("det"));
    }
    setRow(s, row++, {QString(), QStringLiteral("Total"), QString(), QString::number(12.5 * days), QStringLiteral("--")},
           QStringLiteral("total"));
    setRow(s, row++,
           {QString(), QStringLiteral("Balance Due"), QString(), QString(), QString(), QString::number(12.5 * days)},
           QStringLiteral("bd"));
    return row;
}

TEST_F(PrintPlanTest, BillsEachStartADocumentAndCountTheirPages)
{
    plat::SheetModel s;
    setRow(s, 1, {QStringLiteral("VS - Daily")});
    setRow(s, 2, {QStringLiteral("Kottayam Unit")});
    setRow(s, 3, {QStringLiteral("Bill for the period 01-Jan-2010 To 31-Jan-2010")});
    setRow(s, 4, {QStringLiteral("Date"), QStringLiteral("Description"), QStringLiteral("Copies"), QStringLiteral("Debit"),
                  QStringLiteral("Credit"), QStringLiteral("Balance")});
    // The first bill runs over two pages, the second fits on one.
    int row = addBill(s, 5, 1, 24);
    s.setText(row++, 7, QStringLiteral("nb"));
    row = addBill(s, row, 2, 1);
    s.setLastRow(row + 5);
    ASSERT_TRUE(printSheet(s, billPlan()).ok());
    EXPECT_EQ(framestest::readFile(appFile(QStringLiteral("bills.prn"))),
              framestest::readFile(framestest::dataFile(QStringLiteral("plan_bills.prn"))));

    // Without bills: one page, the header and the last footer.
    plat::SheetModel empty;
    ASSERT_TRUE(printSheet(empty, billPlan()).ok());
    const QList<QByteArray> lines = printedLines(QStringLiteral("bills.prn"));
    ASSERT_EQ(lines.size(), 36);
    EXPECT_EQ(lines[6], PrintFile::rule().toLatin1());
    EXPECT_EQ(lines[9], PrintFile::signature().toLatin1());
    EXPECT_EQ(lines[11], kTerms[1].toLatin1());
}

// ---- a despatch list whose groups start new pages

// Two-line heading, one-line agents, a group heading on a page of its own, blank rows
// that print nothing, no footer on a page that holds only its header. Short pages.
PrintPlan groupPagesPlan()
{
    PrintPlan plan;
    plan.fileName = PrintFileName::fixed(QStringLiteral("groups.prn"));
    plan.page = {20, 12, FooterOpening::AlwaysRule, false};
    plan.body = SheetBody(5, 7);
    plan.header = {titleLine(1, QStringLiteral("\\E\\D"), 40), PrintLine::rule()};
    RowPrint group{{PrintLine::blank().notOnFirstRow(),
                    PrintLine::cells(QStringLiteral("\\E"), {{1, 35}}, QStringLiteral("\\e"))}};
    group.newPage = true;
    plan.kinds = {{QStringLiteral("edname"), group}, {QStringLiteral("x"), RowPrint()}};
    plan.otherKinds = {{PrintLine::cells(QStringLiteral("\\C"), {{1, 10}, {3, 10, Right}}, QStringLiteral("\\c"))}};
    return plan;
}

TEST_F(PrintPlanTest, GroupsStartNewPagesAndHeaderOnlyPagesHaveNoFooter)
{
    const QByteArray rule = PrintFile::rule().toLatin1();
    const QByteArray signature = PrintFile::signature().toLatin1();
    struct Case {
        const char* what;
        QStringList kinds;  // from row 5: g group, a agent, x blank
        QList<int> pageLengths;  // the lines of each page, in order
        QList<int> groupLines;   // where each group heading stands (0-based)
    };
    const std::vector<Case> cases = {
        {"no rows: the header alone, no footer", {}, {2}, {}},
        {"blank rows only: still no footer", {"x", "x"}, {2}, {}},
        // The first group follows the header; the second opens page 2 under a blank line.
        {"two groups", {"g", "a", "a", "g", "a"}, {20, 20}, {2, 23}},
        // Ten agents fill page 1 to 13 lines; the page test before the group opens page
        // 2, where the group finds only the header: one new page, not two.
        {"a group after a forced break",
         {"g", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "g", "a"},
         {20, 20},
         {2, 23}},
        // Blank rows after the break leave a last page of its header only: no footer.
        {"blank rows after a break", {"a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "x", "x"}, {20, 2}, {}},
    };
    for (const Case& c : cases) {
        plat::SheetModel s;
        setRow(s, 1, {QStringLiteral("Despatch List")});
        int row = 5;
        for (const QString& k : c.kinds) {
            if (k == QLatin1String("g"))
                setRow(s, row, {QStringLiteral("Route %1").arg(row)}, QStringLiteral("edname"));
            else if (k == QLatin1String("a"))
                setRow(s, row, {QStringLiteral("A%1").arg(row), QString(), QStringLiteral("12")}, QStringLiteral("det"));
            else
                s.setText(row, 7, QStringLiteral("x"));
            ++row;
        }
        s.setLastRow(row + 2);
        ASSERT_TRUE(printSheet(s, groupPagesPlan()).ok()) << c.what;
        const QList<QByteArray> lines = printedLines(QStringLiteral("groups.prn"));
        int at = 0;
        for (int length : c.pageLengths) {
            EXPECT_TRUE(lines.value(at).startsWith("\\E\\DDespatch List")) << c.what << " page at " << at;
            const bool footed = length > 2;
            if (footed) {
                // The footer: a rule, two empty lines, the signature, filled to 20.
                const int footer = int(lines.mid(at, length).lastIndexOf(signature));
                EXPECT_GT(footer, 2) << c.what;
                EXPECT_EQ(lines.value(at + footer - 3), rule) << c.what;
            } else {
                EXPECT_FALSE(lines.mid(at, length).contains(signature)) << c.what;
            }
            at += length;
        }
        EXPECT_EQ(lines.size(), at) << c.what;
        for (int g : c.groupLines) {
            EXPECT_TRUE(lines.value(g).startsWith("\\ERoute")) << c.what << " line " << g;
            if (g > 2) {
                EXPECT_EQ(lines.value(g - 1), QByteArray()) << c.what << " a blank line above a later group";
            }
        }
    }
}

TEST_F(PrintPlanTest, TheEndTestBeforeOrAfterThePageTest)
{
    // Rows that end exactly past the break line: with the page test first a last page
    // of header and footer follows; with the end test first the footer closes the page.
    plat::SheetModel s;
    setRow(s, 1, {QStringLiteral("Title")});
    for (int r = 5; r <= 9; ++r) setRow(s, r, {QStringLiteral("row %1").arg(r)}, QStringLiteral("det"));
    s.setLastRow(12);
    PrintPlan plan;
    plan.fileName = PrintFileName::fixed(QStringLiteral("order.prn"));
    plan.page = {12, 5, FooterOpening::RuleOrEmptyOnLast};
    plan.body = SheetBody(5, 7);
    plan.header = {titleLine(1, QStringLiteral("\\E\\D"), 40)};
    plan.otherKinds = {{PrintLine::cells({}, {{1, 10}}, {})}};
    for (const auto& [order, pages] : {std::pair{TestOrder::EndTestFirst, 1}, std::pair{TestOrder::PageTestFirst, 2}}) {
        plan.order = order;
        ASSERT_TRUE(printSheet(s, plan).ok());
        const QList<QByteArray> lines = printedLines(QStringLiteral("order.prn"));
        EXPECT_EQ(lines.size(), 12 * pages) << int(order);
        EXPECT_EQ(lines.count(PrintFile::signature().toLatin1()), pages) << int(order);
    }
}

// ---- file names

// A report screen whose print file counts its prints, per screen.
struct CountedParams {
    ReportScope scope;
};
class CountedReport : public Report<CountedParams> {
public:
    QString counter = QStringLiteral("frmCountedPrints");
    CountedReport() : Report(SheetBody(5, 3)) {}
    void setup(plat::SheetModel& s, const Params& p) override { setupTitleRows(s, p.scope, 2, QStringLiteral("Counted")); }
    int fill(const plat::Db&, const Params&, plat::SheetModel&, ProgressSink&) override { return 4; }
    PrintPlan printPlan(const plat::SheetModel&, const Params&) const override
    {
        PrintPlan plan;
        plan.fileName = PrintFileName::counted(QStringLiteral("cnt"), counter);
        plan.header = common::titleLines();
        return plan;
    }
};
class CountedScreen : public ReportScreen<CountedReport> {
public:
    CountedScreen() : ReportScreen(QStringLiteral("Counted")) { SetupReportGrid(); }

protected:
    Params parameters() const override { return {scope()}; }
};

// A report without print.
class SilentReport : public CountedReport {
public:
    bool prints() const override { return false; }
};
class SilentScreen : public ReportScreen<SilentReport> {
public:
    SilentScreen() : ReportScreen(QStringLiteral("Silent")) { SetupReportGrid(); }

protected:
    Params parameters() const override { return {scope()}; }
};

// The screens read the login context's product.
class PrintScreenTest : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        framestest::loginForReports();
        framestest::useHarmlessSpooler();
    }
};

TEST_F(PrintScreenTest, FileNamesFixedByDayAndCountedPerScreen)
{
    EXPECT_EQ(PrintFileName::fixed(QStringLiteral("rpt.prn")).take(), QStringLiteral("rpt.prn"));
    EXPECT_EQ(PrintFileName::dayOf({2024, 3, 7}).take(), QStringLiteral("07.prn"));
    EXPECT_EQ(PrintFileName::dayOf({2024, 4, 17}).take(), QStringLiteral("17.prn"));

    // The counter of a screen goes on when the screen is closed and opened again; another
    // screen counts from 1.
    for (const char* name : {"cnt1.prn", "cnt2.prn", "cnt3.prn"}) QFile::remove(appFile(QString::fromLatin1(name)));
    auto* screen = new CountedScreen;
    screen->CmPrint_Click();
    screen->CmPrint_Click();
    EXPECT_TRUE(QFile::exists(appFile(QStringLiteral("cnt1.prn"))));
    EXPECT_TRUE(QFile::exists(appFile(QStringLiteral("cnt2.prn"))));
    QPointer<CountedScreen> closed(screen);
    screen->CmClose_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(closed.isNull()) << "the screen is gone";
    CountedScreen again;
    again.CmPrint_Click();
    EXPECT_TRUE(QFile::exists(appFile(QStringLiteral("cnt3.prn"))));
    const PrintFileName other = PrintFileName::counted(QStringLiteral("cnt"), QStringLiteral("frmOtherCountedPrints"));
    EXPECT_EQ(other.take(), QStringLiteral("cnt1.prn"));
    EXPECT_EQ(other.take(), QStringLiteral("cnt2.prn"));
    EXPECT_TRUE(testenv::prompter().shown.empty());
}

TEST_F(PrintScreenTest, AReportWithoutPrintHasNoPrintButton)
{
    CountedScreen printing;
    EXPECT_FALSE(printing.CmPrint->isHidden());
    SilentScreen silent;
    EXPECT_TRUE(silent.CmPrint->isHidden());
    QFile::remove(appFile(QStringLiteral("rpt.prn")));
    silent.Form_KeyDown(Qt::Key_F7);
    silent.CmPrint_Click();
    EXPECT_TRUE(framestest::waitForSpooled(300).isEmpty()) << "nothing printed";
    EXPECT_TRUE(testenv::prompter().shown.empty());
}

} // namespace
