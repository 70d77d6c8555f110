// The report frame through a small report of agents' copies: the grid's rows 1 to 5,
// Show, Export to a real workbook, Print to the print file and the spooler, a second
// grid chosen for Print and Export, progress, a fill's message and a failed fill.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <functional>
#include <stdexcept>

#include "common/context.h"
#include "common/report_frame.h"
#include "platform/busy.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "platform/ui.h"
#include "tests/frames/frames_support.h"
#include "tests/support/test_env.h"

using common::PrintFile;
using plat::Decimal;

namespace {

// One agent's row as the fill reads it. The amount is text and must be a valid decimal such as
// 345.5 or -20, because fill takes the parsed value straight away.
struct AgentLine {
    QString code;
    QString name;
    int copies;
    QString amount;
};

const QString L = QStringLiteral("L");
const QString R = QStringLiteral("R");
const QString kSelectPeriod = QStringLiteral("Please Select the billing period.   ");

// Built afresh by the screen's parameters(), which initialises the members by position, so their
// order here and there must stay the same.
struct CopiesParams {
    common::ReportScope scope;
    QString period;
    std::vector<AgentLine> agents;
    bool summaryChosen = false;  // Print and Export act on the summary grid
};

// A report of four shown columns (code, name, copies, amount) with the row kind in the
// fifth: one row per agent, a blank row and the grand total. Its second grid, the
// summary, holds one line of totals (data from row 3, kinds in column 3).
class CopiesReport : public common::Report<CopiesParams> {
public:
    // Counts the fills that began, including one that stops at the period check, since it goes up
    // first. It stays unchanged when a Show is refused before the fill, which is how the tests
    // tell the two apart.
    int fills = 0;
    // A hook run once per agent, after that agent's row and progress are written. A test can look
    // at the half-built screen from here, press its buttons, or throw to make the fill fail with
    // one row already on the sheet.
    std::function<void()> duringFill;
    // Filled by the same setup and fill as the main sheet, so both grids come from one Show and
    // one set of totals.
    plat::SheetModel summary;
    const common::SheetBody summaryBody{3, 3};

    // Lays out both grids. The main sheet is handed in, but the summary is a member, so it is
    // reset here; otherwise totals from an earlier Show could stay in row 3 when the next fill
    // stops before reaching them.
    void setup(plat::SheetModel& s, const Params& p) override
    {
        setupTitleRows(s, p.scope, 4, QStringLiteral("Copies Report "));
        setupHeadings(s, {QStringLiteral("Code"), QStringLiteral("Agent Name"), QStringLiteral("Copy"), QStringLiteral("Amount")},
                      {QString(), QString(), QStringLiteral("Nos"), QStringLiteral("Rs.")}, {1750, 8000, 2000, 2500});
        summary.reset();
        // Two shown columns, with the kinds in column 3 just past them: zero width hides that
        // column from the user, and lying beyond the last column keeps it out of the workbook.
        summary.setLastCol(2);
        summary.setText(1, 1, QStringLiteral("Copies Summary"));
        summary.setText(2, 1, QStringLiteral("Copies"));
        summary.setText(2, 2, QStringLiteral("Amount"));
        summary.setColWidth(3, 0);
    }

    // Writes the agents, a blank row and the grand total, and returns the last row written, which
    // the screen keeps as GridRow. With two agents the rows are 6 and 7, 8 for the blank and 9 for
    // the total, so it returns 9.
    int fill(const plat::Db&, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override
    {
        ++fills;
        // Starts one row above the data, as the row is raised before each write. Here that is row
        // 5, and returning it unchanged means that the fill wrote no data.
        int row = firstDataRow() - 1;
        if (p.period.trimmed().isEmpty()) {
            // Ends the fill normally instead of throwing, so the screen keeps row 5 as its counter
            // and not 0. The title in row 3 has not been touched yet and stays as the layout wrote
            // it.
            progress.message(kSelectPeriod);
            return row;
        }
        s.setText(3, 1, QStringLiteral("Copies Report For 01-Jan-2010"));
        progress.setRange(0, int(p.agents.size()));
        long long copies = 0;
        Decimal total;
        for (const AgentLine& a : p.agents) {
            ++row;
            s.setText(row, 1, a.code);
            s.setText(row, 2, a.name);
            s.setNumber(row, 3, a.copies);
            // The formats shape only the text of the cell: 345.5 reads as 345.50 on the grid,
            // while the stored number goes to the workbook as 345.5.
            s.setNumberFormat(plat::Range::cell(row, 3), QStringLiteral("0"));
            s.setNumber(row, 4, *Decimal::parse(a.amount));
            s.setNumberFormat(plat::Range::cell(row, 4), QStringLiteral("0.00"));
            setRowKind(s, row, QStringLiteral("det"));
            copies += a.copies;
            total += *Decimal::parse(a.amount);
            // Counts the agents done, from 1: row 6 gives 6 - 6 + 1 = 1, and the last agent gives
            // the upper end of the range set above.
            progress.setValue(row - firstDataRow() + 1);
            progress.setStatus(a.code);
            if (duringFill) duringFill();
            progress.breathe();
        }
        ++row;
        // The blank row needs a kind of its own, because printing stops at the first row whose
        // kind is empty. Without it the grand total below would never be printed.
        setRowKind(s, row, QStringLiteral("det"));
        ++row;
        s.setText(row, 1, QStringLiteral("Grand Total"));
        // The copies total goes in as text, unlike the amount beside it, so it takes no number
        // format and relies on the alignment set below.
        s.setText(row, 3, QString::number(copies));
        s.setNumber(row, 4, total);
        s.setNumberFormat(plat::Range::cell(row, 4), QStringLiteral("0.00"));
        s.setFont({row, 1, row, 4}, {QStringLiteral("ARIAL"), 8, true, QColor(128, 0, 0)});
        setRowKind(s, row, QStringLiteral("EndTot"));
        // Runs from heading row 4 down to the total, so it has to wait until the last row is
        // known. For two agents it covers rows 4 to 9 of the copies and amount columns.
        s.setAlignment({4, 3, row, 4}, plat::HAlign::Right);

        summary.setNumber(3, 1, copies);
        summary.setNumber(3, 2, total);
        summary.setNumberFormat(plat::Range::cell(3, 2), QStringLiteral("0.00"));
        // A non-empty kind is what makes row 3 print. Row 4 has none, and so the loop in print()
        // ends after this one line.
        summaryBody.setKind(summary, 3, QStringLiteral("gtot"));
        return row;
    }

    // The one place that sets the print widths, 8 + 20 + 6 + 10 = 44 characters. Headings and
    // detail rows both go through it, which keeps them in line; printRow repeats the widths for
    // the total and must change with it.
    QString columns(const plat::SheetModel& s, int r) const
    {
        return PrintFile::field(s.text(r, 1), 8, L) + PrintFile::field(s.text(r, 2), 20, L) +
               PrintFile::field(s.text(r, 3), 6, R) + PrintFile::field(PrintFile::fixed2(s.text(r, 4)), 10, R);
    }

    // Takes the headings from rows 4 and 5 of the sheet, so the paper follows what setup wrote.
    // The two lines, with three titles and two rules, make the seven header lines on which the
    // page-break cases count.
    QStringList headingLines(const plat::SheetModel& s) const
    {
        return {QStringLiteral("\\D\\C") + columns(s, 4) + QStringLiteral("\\d\\c"),
                QStringLiteral("\\D\\C") + columns(s, 5) + QStringLiteral("\\d\\c")};
    }

    // Describes the print without writing anything: file name, page, header lines, body rows and a
    // function for each row. That function holds a pointer to this report, so the plan must not
    // outlive it; print() uses it at once.
    common::PrintPlan printPlan(const plat::SheetModel& s, const Params&) const override
    {
        return framestest::rowsPlan(QStringLiteral("rpt.prn"), common::kReportPage,
                                    titleLines(s) + QStringList{PrintFile::rule()} + headingLines(s) +
                                        QStringList{PrintFile::rule()},
                                    body(), [this](PrintFile& out, const plat::SheetModel& sheet, int r) {
                                        printRow(out, sheet, r, rowKind(sheet, r));
                                    });
    }

    // Prints one row according to its kind. The total takes three lines, a rule above and below
    // it, and any other kind takes one, so 50 agents fill 50 + 1 + 3 = 54 body lines.
    void printRow(PrintFile& out, const plat::SheetModel& s, int r, const QString& kind) const
    {
        if (kind == QLatin1String("EndTot")) {
            out.line(PrintFile::rule());
            // The label takes 28 characters, the 8 of the code and the 20 of the name together, so
            // that the totals stand under the copies and amount columns.
            out.line(QStringLiteral("\\D") + PrintFile::field(s.text(r, 1), 28, L) + PrintFile::field(s.text(r, 3), 6, R) +
                     PrintFile::field(PrintFile::fixed2(s.text(r, 4)), 10, R) + QStringLiteral("\\d"));
            out.line(PrintFile::rule());
        } else {
            out.line(QStringLiteral("\\C") + columns(s, r) + QStringLiteral("\\c"));
        }
    }

    // The summary prints on one page of its own, under the main grid's first two titles.
    common::PrintResult print(const plat::SheetModel& s, const Params& p) const override
    {
        // The choice is read when Print is pressed, not when the report was filled. Both grids are
        // already complete, so changing the choice needs no new Show.
        if (!p.summaryChosen) return printSheet(s, printPlan(s, p));
        PrintFile out(QStringLiteral("sum.prn"));
        const QStringList titles = titleLines(s);
        // Four header lines come first, so the totals are the fifth line of the file. Before any
        // Show the kind in row 3 is empty and the loop writes nothing.
        if (out.start({titles[0], titles[1], summary.text(1, 1), PrintFile::rule()})) {
            for (int r = summaryBody.firstRow(); !summaryBody.kind(summary, r).isEmpty(); ++r)
                out.line(PrintFile::field(summary.text(r, 1), 10, R) + PrintFile::field(summary.text(r, 2), 10, R));
        }
        // Called whether or not start succeeded, so a failure reaches the caller through the same
        // result as a finished print.
        return out.finish();
    }

    // Returns a reference to one of the two live sheets, the one handed in or the member, so
    // Export writes the grid as it stands at that moment.
    const plat::SheetModel& exportSheet(const plat::SheetModel& s, const Params& p) const override
    {
        return p.summaryChosen ? summary : s;
    }
};

// The screen: a period box and a report choice read into the parameters, the summary in
// a second grid below the first. The agents stand in for what a real screen reads from
// the database.
class CopiesScreen : public common::ReportScreen<CopiesReport> {
public:
    // parameters() copies this list, so a change to it shows on the grid only after the next Show.
    std::vector<AgentLine> agents;
    QLineEdit* TxPeriod = nullptr;
    QComboBox* CbReport = nullptr;
    plat::SheetGrid* FBookSummary = nullptr;

    CopiesScreen() : ReportScreen(QStringLiteral("Agent Copies"))
    {
        // The grid is built on the report's own summary sheet. What setup and fill write there is
        // what the tests later read back through the grid's model.
        FBookSummary = new plat::SheetGrid(&report.summary, this);
        inputBar()->addWidget(FBookSummary);
        inputBar()->addWidget(new QLabel(QStringLiteral("Billing Period"), this));
        TxPeriod = new QLineEdit(QStringLiteral("01-Jan-2010 To 31-Jan-2010"), this);
        TxPeriod->setReadOnly(true);
        TxPeriod->setMinimumWidth(plat::twipsToPx(3300));
        inputBar()->addWidget(TxPeriod);
        CbReport = new QComboBox(this);
        CbReport->addItems({QStringLiteral("Copies"), QStringLiteral("Summary")});
        inputBar()->addWidget(CbReport);
        inputBar()->addStretch(1);
        // Comes last because setup takes the parameters, and parameters() reads both TxPeriod and
        // CbReport, which must exist by then. Called from this constructor, virtual calls already
        // reach the overrides of this class.
        SetupReportGrid();
    }

    /// A progress bar and status label, as a screen with progress puts them up.
    void withProgress()
    {
        // The bar and the label are optional: the pointers belong to the base class, and the tests
        // that never call this run the same fill without them. Call it before Show so that the
        // fill's progress has somewhere to go.
        PBar = new QProgressBar(this);
        LbStatus = new QLabel(this);
        inputBar()->addWidget(PBar);
        inputBar()->addWidget(LbStatus);
    }

    QString RowKind(int r) const { return report.rowKind(sheet(), r); }

protected:
    // Reads the boxes anew on each call, so Print and Export see the report choice as it is now.
    // The values are given by position and must follow the member order of CopiesParams.
    Params parameters() const override
    {
        return {scope(), TxPeriod->text(), agents, CbReport->currentText() == QLatin1String("Summary")};
    }
};

// The totals are 12 + 3 = 15 copies and 345.5 - 20 = 325.50. The data also covers a negative
// amount, an amount with one decimal, and a name of 34 characters against a print column of 20.
const std::vector<AgentLine> kTwoAgents = {
    {QStringLiteral("A001"), QStringLiteral("Raman, Kottayam"), 12, QStringLiteral("345.5")},
    {QStringLiteral("A002"), QStringLiteral("Sreedharan Nair Pillai, Ettumanoor"), 3, QStringLiteral("-20")},
};

// Gives numbered agents from A001 on, with i copies for the i-th. The tests that use it depend on
// the number of rows and on the codes, not on the amounts.
std::vector<AgentLine> manyAgents(int n)
{
    std::vector<AgentLine> out;
    for (int i = 1; i <= n; ++i)
        out.push_back({QStringLiteral("A%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Agent %1").arg(i), i, QStringLiteral("1.25")});
    return out;
}

class ReportFrameTest : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        framestest::loginForReports();
        framestest::useHarmlessSpooler();
        // Leftovers would mislead the tests: some expect that no print file was written, and
        // others compare the whole list of exported files. Both are removed before each test.
        QFile::remove(printFile());
        QDir(plat::exportFolder()).removeRecursively();
    }
    static QString printFile() { return QDir(plat::appFolder()).filePath(QStringLiteral("rpt.prn")); }
    static QString exportPath(const QString& name) { return QDir(plat::exportFolder()).filePath(name); }
};

TEST_F(ReportFrameTest, OpeningAndShowBuildTheGrid)
{
    CopiesScreen screen;
    const plat::SheetModel& s = screen.sheet();
    // Rows 1 to 5 stand before any Show.
    EXPECT_EQ(screen.cell(1, 1), QStringLiteral("VS - Vesper"));
    EXPECT_EQ(screen.cell(2, 1), QStringLiteral("Kottayam Unit"));
    EXPECT_EQ(screen.cell(3, 1), QStringLiteral("Copies Report "));
    EXPECT_EQ(screen.cell(4, 2), QStringLiteral("Agent Name"));
    EXPECT_EQ(screen.cell(5, 4), QStringLiteral("Rs."));
    EXPECT_EQ(s.frozenRows(), 5);
    EXPECT_EQ(s.lastCol(), 4);
    // The kinds stand in column 5, one past the last shown column and with zero width.
    EXPECT_EQ(screen.report.kindColumn(screen.sheet()), 5);
    EXPECT_EQ(s.colWidth(5), 0);
    EXPECT_EQ(s.style(1, 1).fontName, QStringLiteral("Book Antiqua"));
    EXPECT_EQ(s.style(4, 4).fill, QColor(192, 192, 192).rgba());
    // 0 means that no fill has finished. It differs from 5, which is left by a fill that ran but
    // wrote no data rows.
    EXPECT_EQ(screen.GridRow, 0);
    // A child window takes the frame's opening size, not the few boxes' hint.
    EXPECT_EQ(screen.sizeHint(), QSize(plat::twipsToPx(11835), plat::twipsToPx(6885)));

    screen.agents = kTwoAgents;
    screen.Form_KeyDown(Qt::Key_F5);
    EXPECT_EQ(screen.report.fills, 1);
    EXPECT_FALSE(plat::BusyGuard::isBusy());
    EXPECT_EQ(screen.GridRow, 9);
    EXPECT_EQ(screen.cell(3, 1), QStringLiteral("Copies Report For 01-Jan-2010"));
    EXPECT_EQ(screen.cell(6, 1), QStringLiteral("A001"));
    EXPECT_EQ(screen.cell(6, 3), QStringLiteral("12"));
    EXPECT_EQ(screen.cell(6, 4), QStringLiteral("345.50"));
    EXPECT_EQ(screen.cell(9, 4), QStringLiteral("325.50"));
    // Covers rows 6 to 10, one past the total: the empty kind in row 10 is the mark at which
    // printing ends.
    const std::vector<QString> kinds = {"det", "det", "det", "EndTot", ""};
    for (int i = 0; i < int(kinds.size()); ++i) EXPECT_EQ(screen.RowKind(6 + i), kinds[size_t(i)]) << 6 + i;
    // This fill does not place the active cell, so it rests in the last row and column of the
    // sheet.
    EXPECT_EQ(screen.FBook->activeRow(), s.lastRow());
    EXPECT_EQ(screen.FBook->activeCol(), s.lastCol());

    // A shorter report leaves nothing of the longer one behind, the kinds included.
    screen.agents.resize(1);
    screen.CmShow_Click();
    EXPECT_EQ(screen.GridRow, 8);
    EXPECT_EQ(screen.RowKind(8), QStringLiteral("EndTot"));
    EXPECT_EQ(screen.RowKind(9), QString());
    EXPECT_EQ(screen.cell(9, 4), QString());
    EXPECT_TRUE(testenv::prompter().shown.empty());
}

TEST_F(ReportFrameTest, ShowAndExportReturnAtOnceWhileBusy)
{
    CopiesScreen screen;
    screen.agents = kTwoAgents;
    {
        // The guard must live through both calls, hence the inner block. The requests are dropped
        // without a message and are not made up for when the guard ends.
        plat::BusyGuard otherWork(QStringLiteral("another screen's fill"));
        screen.CmShow_Click();
        screen.Form_KeyDown(Qt::Key_F11);
    }
    EXPECT_EQ(screen.report.fills, 0);
    EXPECT_TRUE(testenv::prompter().shown.empty());
    EXPECT_TRUE(testenv::mainWindow().savePaths.empty());
}

TEST_F(ReportFrameTest, ExportBeforeShowFindsNoDetails)
{
    CopiesScreen screen;
    screen.CmExport_Click();  // the stand-in main window fails the test if a dialog opens
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{QStringLiteral("No details found.   ")});
    EXPECT_EQ(testenv::prompter().shown[0].icon, plat::Icon::Information);
    EXPECT_TRUE(QDir(plat::exportFolder()).entryList(QDir::Files).isEmpty());
}

TEST_F(ReportFrameTest, ExportWritesAWorkbookAndAsksBeforeOverwriting)
{
    CopiesScreen screen;
    screen.agents = kTwoAgents;
    screen.CmShow_Click();
    auto& mw = testenv::mainWindow();
    auto& p = testenv::prompter();

    // A new file: no question.
    const QString path = exportPath(QStringLiteral("copies.xlsx"));
    mw.savePaths.push_back(path);
    screen.CmExport_Click();
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_TRUE(p.shown.empty());
    const QString strings = testenv::workbookPart(path, QStringLiteral("xl/sharedStrings.xml"));
    for (const char* text : {"VS - Vesper", "Kottayam Unit", "Copies Report For 01-Jan-2010", "Agent Name", "A002", "Grand Total"})
        EXPECT_TRUE(strings.contains(QString::fromUtf8(text))) << text;
    EXPECT_FALSE(strings.contains(QStringLiteral("EndTot"))) << "the kind column lies beyond the saved columns";
    const QString sheet1 = testenv::workbookPart(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(sheet1.contains(QStringLiteral("<v>345.5</v>"))) << "amounts are saved as numbers";

    // The same file again: Yes overwrites it.
    screen.agents[0].name = QStringLiteral("Changed Name");
    screen.CmShow_Click();
    mw.savePaths.push_back(path);
    p.answers.push_back(plat::Answer::Yes);
    screen.CmExport_Click();
    // Exactly one prompt so far: the first export made a new file and asked nothing, so this
    // question comes from the second.
    ASSERT_EQ(p.shown.size(), 1u);
    EXPECT_EQ(p.shown[0].text, QStringLiteral("Are you sure you want to overwrite"));
    EXPECT_EQ(p.shown[0].buttons, plat::Buttons::YesNo);
    EXPECT_EQ(p.shown[0].title, plat::kQuestionTitle);
    EXPECT_TRUE(testenv::workbookPart(path, QStringLiteral("xl/sharedStrings.xml")).contains(QStringLiteral("Changed Name")));

    // No keeps the file as it was.
    const QByteArray before = framestest::readFile(path);
    screen.agents[0].name = QStringLiteral("Not Saved");
    screen.CmShow_Click();
    mw.savePaths.push_back(path);
    p.answers.push_back(plat::Answer::No);
    screen.CmExport_Click();
    EXPECT_EQ(framestest::readFile(path), before);

    // A cancelled dialog ends silently; a name typed without extension gets ".xlsx".
    p.clear();
    // An empty optional stands for a cancelled dialog. The prompts were cleared just before, so
    // the check below covers this export and the next one together.
    mw.savePaths.push_back(std::nullopt);
    screen.CmExport_Click();
    mw.savePaths.push_back(exportPath(QStringLiteral("plain")));
    screen.CmExport_Click();
    EXPECT_TRUE(p.shown.empty());
    EXPECT_TRUE(QFile::exists(exportPath(QStringLiteral("plain.xlsx"))));
}

TEST_F(ReportFrameTest, TheNameTypedInTheSaveDialogEndsInXlsx)
{
    CopiesScreen screen;
    screen.agents = kTwoAgents;
    screen.CmShow_Click();
    struct Case {
        const char* typed;
        const char* written;
    };
    // An ending of .xls in any letter case is replaced, .xlsx in any case is kept as typed, and
    // everything else gets .xlsx added. Only the end of the name counts, so Old.xls.bak keeps its
    // inner .xls.
    const Case cases[] = {
        {"Sales.xls", "Sales.xlsx"},
        {"Sales.XLS", "Sales.xlsx"},
        {"Dues.Xls", "Dues.xlsx"},
        {"Book.xlsx", "Book.xlsx"},
        {"Book2.XLSX", "Book2.XLSX"},
        {"plain", "plain.xlsx"},
        {"Bills.2024", "Bills.2024.xlsx"},
        {"Old.xls.bak", "Old.xls.bak.xlsx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        testenv::mainWindow().savePaths.push_back(exportPath(QString::fromLatin1(c.typed)));
        screen.CmExport_Click();
        EXPECT_TRUE(testenv::prompter().shown.empty());
        EXPECT_EQ(QDir(plat::exportFolder()).entryList(QDir::Files), QStringList{QString::fromLatin1(c.written)});
        // Each case must find an empty folder. The first two both write Sales.xlsx, so without
        // this the second would meet the overwrite question, and the file list would hold more
        // than one name.
        QDir(plat::exportFolder()).removeRecursively();
    }
}

TEST_F(ReportFrameTest, PrintMatchesTheExpectedFile)
{
    CopiesScreen screen;
    screen.agents = kTwoAgents;
    screen.CmShow_Click();
    screen.Form_KeyDown(Qt::Key_F7);
    EXPECT_TRUE(testenv::prompter().shown.empty());
    const QByteArray written = framestest::readFile(printFile());
    const QByteArray expected = framestest::readFile(framestest::dataFile(QStringLiteral("report_frame.prn")));
    // An empty expected file would match an empty print, so the comparison below counts only once
    // this holds.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(written, expected);
    EXPECT_TRUE(framestest::spooledCopyOf(printFile())) << "the spooler gets a copy of its own";
    EXPECT_EQ(screen.GridRow, 9) << "printing leaves the row counter alone";
}

TEST_F(ReportFrameTest, PrintBreaksPages)
{
    struct Case {
        int agents;
        int pages;
        int bodyLinesOnLastPage;  // lines between the header and the footer
    };
    // Header 7 lines, a row starts a new page when the count is above 61. The page test
    // comes before the kind, so a report ending just past the break line gets a last
    // page of header and footer only.
    const std::vector<Case> cases = {
        {50, 1, 50 + 1 + 3},  // 7 + 50 + 1 + 3 = 61: all on one page
        {51, 2, 0},           // the total block ends at 62: an empty last page
        {53, 2, 0},           // the total block starts at 61 and ends at 64
        {54, 2, 3},           // the blank row reaches 62: the total opens page 2
        {120, 3, 10 + 1 + 3}, // 55 rows a page
    };
    for (const Case& c : cases) {
        CopiesScreen screen;
        screen.agents = manyAgents(c.agents);
        screen.CmShow_Click();
        screen.CmPrint_Click();
        const QList<QByteArray> lines = framestest::crlfLines(framestest::readFile(printFile()));
        // A page is 72 lines, the unused ones at the end included. The test stops here on a wrong
        // count, because the checks below index straight into the list.
        ASSERT_EQ(lines.size(), 72 * c.pages) << c.agents;
        const QByteArray signature = PrintFile::signature().toLatin1();
        EXPECT_EQ(lines.count(signature), c.pages);
        for (int page = 0; page < c.pages; ++page) {
            const int top = 72 * page;
            EXPECT_EQ(lines[top], lines[0]) << "every page opens with the header";
            EXPECT_EQ(lines[top + 6], PrintFile::rule().toLatin1());
            const bool last = page == c.pages - 1;
            // The footer: rule (an empty line on the last page), two empty lines, the signature.
            const int footerAt = int(lines.mid(top, 72).indexOf(signature)) - 3 + top;
            EXPECT_EQ(lines[footerAt], last ? QByteArray() : PrintFile::rule().toLatin1()) << c.agents << " " << page;
            if (last) EXPECT_EQ(footerAt - top - 7, c.bodyLinesOnLastPage) << c.agents;
            else EXPECT_GE(footerAt - top, 62);
        }
        testenv::prompter().clear();
    }
}

TEST_F(ReportFrameTest, AnEmptyKindEndsThePrint)
{
    CopiesScreen screen;
    // Before any Show: header and footer only.
    screen.CmPrint_Click();
    QList<QByteArray> lines = framestest::crlfLines(framestest::readFile(printFile()));
    ASSERT_EQ(lines.size(), 72);
    // With no body lines the footer follows the seven header lines directly: its first line is at
    // index 7 and the signature three further on, at 10.
    EXPECT_EQ(lines[7], QByteArray());
    EXPECT_EQ(lines[10], PrintFile::signature().toLatin1());

    // Rows after the first empty kind are not printed, even with kinds of their own.
    screen.agents = kTwoAgents;
    screen.CmShow_Click();
    // Clears the kind of the second agent's row only. Rows 8 and 9 keep theirs, which shows that
    // printing ends at the gap and does not skip over it.
    screen.report.setRowKind(screen.sheet(), 7, QString());
    screen.CmPrint_Click();
    lines = framestest::crlfLines(framestest::readFile(printFile()));
    ASSERT_EQ(lines.size(), 72);
    EXPECT_TRUE(lines[7].startsWith("\\CA001"));
    EXPECT_EQ(lines[8], QByteArray());
    // The two rules are those of the header. A printed total would bring two more, and the footer
    // of the last page has an empty line in place of its rule.
    EXPECT_EQ(lines.count(PrintFile::rule().toLatin1()), 2) << "no total block";
}

TEST_F(ReportFrameTest, PrintFailureShowsTheMessage)
{
    // Replaces the harmless spooler chosen in SetUp, so it has to be set before Print. The print
    // file is written first and stays complete when handing it over fails.
    plat::Settings::Set(QStringLiteral("Print"), QStringLiteral("Spooler"), QStringLiteral("/nonexistent/spooler"));
    CopiesScreen screen;
    screen.agents = kTwoAgents;
    screen.CmShow_Click();
    screen.CmPrint_Click();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{QStringLiteral("File Cannot be Printed.   ")});
    EXPECT_EQ(framestest::readFile(printFile()).count("\r\n"), 72) << "the file is complete";
}

TEST_F(ReportFrameTest, PrintShowAndCloseDuringAFill)
{
    // Created with new because closing the screen deletes it; a screen on the stack would be
    // destroyed twice. The QPointer turns null on deletion, which lets the test see it happen.
    auto* screen = new CopiesScreen;
    QPointer<CopiesScreen> alive(screen);
    screen->show();
    screen->agents = kTwoAgents;
    bool visibleDuringFill = false;
    bool pressed = false;
    screen->report.duringFill = [&] {
        // The hook runs for both agents, but the buttons are to be pressed only once, while the
        // first row stands alone on the grid.
        if (pressed) return;
        pressed = true;
        screen->CmPrint_Click();   // refused: the grid is half written
        screen->CmShow_Click();    // refused: busy
        screen->CmExport_Click();  // refused: busy
        screen->CmClose_Click();   // waits for the fill
        // Recorded inside the fill, since by the time CmShow_Click returns the delayed Close has
        // already hidden the window.
        visibleDuringFill = screen->isVisible();
    };
    screen->CmShow_Click();
    EXPECT_TRUE(visibleDuringFill);
    EXPECT_FALSE(QFile::exists(printFile()));
    EXPECT_TRUE(testenv::prompter().shown.empty());
    ASSERT_TRUE(alive);
    EXPECT_EQ(screen->report.fills, 1);
    EXPECT_EQ(screen->GridRow, 9) << "the fill ran to its end";
    EXPECT_FALSE(screen->isVisible()) << "the Close took effect after the fill";
    // Deferred deletion normally waits for the event loop, which this test does not run, so the
    // pending delete is carried out by hand before checking that the screen is gone.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive);
}

TEST_F(ReportFrameTest, TheReportChoiceSendsPrintAndExportToTheSecondGrid)
{
    CopiesScreen screen;
    screen.agents = kTwoAgents;
    EXPECT_EQ(screen.FBookSummary->model().text(1, 1), QStringLiteral("Copies Summary")) << "laid out at opening";
    screen.CmShow_Click();
    EXPECT_EQ(screen.FBookSummary->model().text(3, 1), QStringLiteral("15"));
    EXPECT_EQ(screen.FBookSummary->model().text(3, 2), QStringLiteral("325.50"));

    // Changes only the choice, with no Show in between: the summary's rows are those of the fill
    // above.
    screen.CbReport->setCurrentText(QStringLiteral("Summary"));
    screen.CmPrint_Click();
    const QString summaryFile = QDir(plat::appFolder()).filePath(QStringLiteral("sum.prn"));
    const QList<QByteArray> lines = framestest::crlfLines(framestest::readFile(summaryFile));
    ASSERT_EQ(lines.size(), 72);
    EXPECT_EQ(lines[0], QByteArray("\\E\\DVS - Vesper                             \\e\\d"));
    EXPECT_EQ(lines[2], QByteArray("Copies Summary"));
    // Two right-aligned fields of 10 characters each, 15 and 325.50. The line comes at index 4,
    // after two titles, the summary's own title and a rule.
    EXPECT_EQ(lines[4], QByteArray("        15    325.50"));
    EXPECT_FALSE(QFile::exists(printFile())) << "the main grid's file is not written";

    const QString path = exportPath(QStringLiteral("summary.xlsx"));
    testenv::mainWindow().savePaths.push_back(path);
    screen.CmExport_Click();
    const QString strings = testenv::workbookPart(path, QStringLiteral("xl/sharedStrings.xml"));
    EXPECT_TRUE(strings.contains(QStringLiteral("Copies Summary")));
    EXPECT_FALSE(strings.contains(QStringLiteral("Agent Name")));

    // Back to the main grid without a new Show.
    screen.CbReport->setCurrentText(QStringLiteral("Copies"));
    screen.CmPrint_Click();
    EXPECT_EQ(framestest::readFile(printFile()), framestest::readFile(framestest::dataFile(QStringLiteral("report_frame.prn"))));
    EXPECT_TRUE(testenv::prompter().shown.empty());
}

TEST_F(ReportFrameTest, ProgressAndTheFillsMessageReachTheScreen)
{
    CopiesScreen screen;
    screen.withProgress();
    screen.agents = manyAgents(4);
    std::vector<int> seen;
    // The bar is read while the fill is still running. The values 1 to 4 show that each step
    // reaches the screen at once and not only at the end.
    screen.report.duringFill = [&] { seen.push_back(screen.PBar->value()); };
    screen.CmShow_Click();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(screen.PBar->maximum(), 4);
    EXPECT_EQ(screen.LbStatus->text(), QStringLiteral("A004"));
    EXPECT_TRUE(testenv::prompter().shown.empty());

    // A fill that stops with a message: shown once, with the information icon; the
    // sheet keeps its titles and headings, and Export finds no details.
    screen.TxPeriod->clear();
    screen.CmShow_Click();
    ASSERT_EQ(testenv::prompter().texts(), std::vector<QString>{kSelectPeriod});
    EXPECT_EQ(testenv::prompter().shown[0].icon, plat::Icon::Information);
    // Row 5 is the last heading row, returned by the fill as its starting point; the rows of the
    // earlier Show are gone as well.
    EXPECT_EQ(screen.GridRow, 5);
    EXPECT_EQ(screen.cell(6, 1), QString());
    EXPECT_EQ(screen.RowKind(6), QString());
    EXPECT_EQ(screen.cell(4, 2), QStringLiteral("Agent Name"));
}

TEST_F(ReportFrameTest, AFailedFillLeavesNothingHalfWritten)
{
    struct Case {
        const char* what;
        std::function<void()> failure;
        bool throughTheButton;  // the click runs through the handlers' guard
        plat::Icon icon;
    };
    // A database error is handled by the Show itself, so a direct call is enough, and it shows the
    // information icon. Any other exception is caught by the guard around the button's click, so
    // that case has to go through the button, and it shows the critical icon.
    const std::vector<Case> cases = {
        {"Lost connection to server during query", [] { throw plat::DbError(QStringLiteral("Lost connection to server during query")); },
         false, plat::Icon::Information},
        {"no room for another row", [] { throw std::runtime_error("no room for another row"); }, true, plat::Icon::Critical},
    };
    for (const Case& c : cases) {
        testenv::prompter().clear();
        CopiesScreen screen;
        screen.agents = kTwoAgents;
        // A good Show comes first, so the checks below would also notice rows left over from it,
        // not only those of the failed fill.
        screen.CmShow_Click();
        ASSERT_EQ(screen.GridRow, 9);

        screen.report.duringFill = c.failure;
        if (c.throughTheButton) screen.CmShow->click();
        else screen.CmShow_Click();
        ASSERT_EQ(testenv::prompter().texts(), std::vector<QString>{QString::fromUtf8(c.what)}) << c.what;
        EXPECT_EQ(testenv::prompter().shown[0].icon, c.icon) << c.what;
        EXPECT_FALSE(plat::BusyGuard::isBusy()) << c.what;
        EXPECT_FALSE(screen.isBuilding()) << c.what;
        // A failed fill puts the counter back to 0, where a fill that stops with a message leaves
        // 5. The fill had already written its own title, so finding the layout's title in row 3
        // shows that the sheet was laid out again.
        EXPECT_EQ(screen.GridRow, 0) << c.what;
        EXPECT_EQ(screen.cell(3, 1), QStringLiteral("Copies Report ")) << c.what;
        EXPECT_EQ(screen.cell(6, 1), QString()) << c.what << ": the first agent's row is gone";
        EXPECT_EQ(screen.RowKind(6), QString()) << c.what;
        EXPECT_EQ(screen.cell(4, 2), QStringLiteral("Agent Name")) << c.what;

        testenv::prompter().clear();
        screen.CmExport_Click();
        EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{QStringLiteral("No details found.   ")}) << c.what;

        // The next Show works again.
        screen.report.duringFill = nullptr;
        screen.CmShow_Click();
        EXPECT_EQ(screen.GridRow, 9) << c.what;
    }
}

// A picture of the screen for the documentation, when asked for: SOTRAVA_SCREENSHOT
// names the PNG to write (run under a real display server for real fonts).
TEST_F(ReportFrameTest, Screenshot)
{
    const QString target = qEnvironmentVariable("SOTRAVA_SCREENSHOT");
    if (target.isEmpty()) GTEST_SKIP() << "SOTRAVA_SCREENSHOT not set";
    CopiesScreen screen;
    screen.agents = manyAgents(12);
    // Brings in the long name and the negative amount, so the picture shows both.
    screen.agents[1] = kTwoAgents[1];
    screen.show();
    screen.CmShow_Click();
    // Show leaves the active cell in the last row and column; moving it to the first data row and
    // scrolling there puts the top of the report in the picture.
    screen.FBook->setActiveCell(6, 1);
    screen.FBook->setTopRow(6);
    screen.FBook->refresh();
    // Scrolling and painting are partly deferred, so several rounds of events run before the
    // window is captured.
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
    EXPECT_TRUE(screen.grab().save(target));
}

} // namespace
