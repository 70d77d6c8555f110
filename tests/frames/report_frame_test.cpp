// The report frame through a small report of agents' copies: the grid's rows 1 to 5,
// Show, Export to a real workbook, Print to the print file and the spooler.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <functional>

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

struct AgentLine {
    QString code;
    QString name;
    int copies;
    QString amount;
};

const QString L = QStringLiteral("L");
const QString R = QStringLiteral("R");

// A report of four shown columns (code, name, copies, amount) with the row kind in the
// fifth: one row per agent, a blank row and the grand total.
class CopiesReport : public common::ReportFrame {
public:
    std::vector<AgentLine> agents;
    int fills = 0;
    std::function<void()> duringFill;

    QLineEdit* TxPeriod = nullptr;

    CopiesReport() : ReportFrame(QStringLiteral("Agent Copies"))
    {
        inputBar()->addWidget(new QLabel(QStringLiteral("Billing Period"), this));
        TxPeriod = new QLineEdit(QStringLiteral("01-Jan-2010 To 31-Jan-2010"), this);
        TxPeriod->setReadOnly(true);
        TxPeriod->setMinimumWidth(plat::twipsToPx(3300));
        inputBar()->addWidget(TxPeriod);
        inputBar()->addStretch(1);
        SetupReportGrid();
    }

protected:
    void SetupReportGrid() override
    {
        setupTitleRows(4, QStringLiteral("Copies Report "));
        setupHeadings({QStringLiteral("Code"), QStringLiteral("Agent Name"), QStringLiteral("Copy"), QStringLiteral("Amount")},
                      {QString(), QString(), QStringLiteral("Nos"), QStringLiteral("Rs.")}, {1750, 8000, 2000, 2500});
    }

    void GridFill() override
    {
        ++fills;
        clearBody();
        plat::SheetModel& s = sheet();
        s.setText(3, 1, QStringLiteral("Copies Report For 01-Jan-2010"));
        long long copies = 0;
        Decimal total;
        for (const AgentLine& a : agents) {
            ++GridRow;
            s.setText(GridRow, 1, a.code);
            s.setText(GridRow, 2, a.name);
            s.setNumber(GridRow, 3, a.copies);
            s.setNumberFormat(plat::Range::cell(GridRow, 3), QStringLiteral("0"));
            s.setNumber(GridRow, 4, *Decimal::parse(a.amount));
            s.setNumberFormat(plat::Range::cell(GridRow, 4), QStringLiteral("0.00"));
            setRowKind(GridRow, QStringLiteral("det"));
            copies += a.copies;
            total += *Decimal::parse(a.amount);
            if (duringFill) duringFill();
            plat::BusyGuard::yield();
        }
        ++GridRow;
        setRowKind(GridRow, QStringLiteral("det"));
        ++GridRow;
        s.setText(GridRow, 1, QStringLiteral("Grand Total"));
        s.setText(GridRow, 3, QString::number(copies));
        s.setNumber(GridRow, 4, total);
        s.setNumberFormat(plat::Range::cell(GridRow, 4), QStringLiteral("0.00"));
        s.setFont({GridRow, 1, GridRow, 4}, {QStringLiteral("ARIAL"), 8, true, QColor(128, 0, 0)});
        setRowKind(GridRow, QStringLiteral("EndTot"));
        s.setAlignment({4, 3, GridRow, 4}, plat::HAlign::Right);
    }

    QString columns(int r) const
    {
        return PrintFile::field(cell(r, 1), 8, L) + PrintFile::field(cell(r, 2), 20, L) +
               PrintFile::field(cell(r, 3), 6, R) + PrintFile::field(PrintFile::fixed2(cell(r, 4)), 10, R);
    }

    QStringList headingLines() const override
    {
        return {QStringLiteral("\\D\\C") + columns(4) + QStringLiteral("\\d\\c"),
                QStringLiteral("\\D\\C") + columns(5) + QStringLiteral("\\d\\c")};
    }

    void PrintRow(PrintFile& out, int r, const QString& kind) override
    {
        if (kind == QLatin1String("EndTot")) {
            out.line(PrintFile::rule());
            out.line(QStringLiteral("\\D") + PrintFile::field(cell(r, 1), 28, L) + PrintFile::field(cell(r, 3), 6, R) +
                     PrintFile::field(PrintFile::fixed2(cell(r, 4)), 10, R) + QStringLiteral("\\d"));
            out.line(PrintFile::rule());
        } else {
            out.line(QStringLiteral("\\C") + columns(r) + QStringLiteral("\\c"));
        }
    }
};

const std::vector<AgentLine> kTwoAgents = {
    {QStringLiteral("A001"), QStringLiteral("Raman, Kottayam"), 12, QStringLiteral("345.5")},
    {QStringLiteral("A002"), QStringLiteral("Sreedharan Nair Pillai, Ettumanoor"), 3, QStringLiteral("-20")},
};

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
        db().exec(QStringLiteral("INSERT INTO productmaster (product_code, product_name) VALUES (?, ?)"),
                  {QStringLiteral("VSP"), QStringLiteral("Vesper")});
        auto& c = mdlSotrava::ctx();
        c.CurrentProductCode = QStringLiteral("VSP");
        c.CurrentUnitCode = QStringLiteral("KTM");
        c.CurrentUnitName = QStringLiteral("Kottayam Unit");
        framestest::useHarmlessSpooler();
        QFile::remove(printFile());
        QDir(plat::exportFolder()).removeRecursively();
    }
    static QString printFile() { return QDir(plat::appFolder()).filePath(QStringLiteral("rpt.prn")); }
    static QString exportPath(const QString& name) { return QDir(plat::exportFolder()).filePath(name); }
};

TEST_F(ReportFrameTest, OpeningAndShowBuildTheGrid)
{
    CopiesReport report;
    const plat::SheetModel& s = report.sheet();
    // Rows 1 to 5 stand before any Show.
    EXPECT_EQ(report.cell(1, 1), QStringLiteral("VS - Vesper"));
    EXPECT_EQ(report.cell(2, 1), QStringLiteral("Kottayam Unit"));
    EXPECT_EQ(report.cell(3, 1), QStringLiteral("Copies Report "));
    EXPECT_EQ(report.cell(4, 2), QStringLiteral("Agent Name"));
    EXPECT_EQ(report.cell(5, 4), QStringLiteral("Rs."));
    EXPECT_EQ(s.frozenRows(), 5);
    EXPECT_EQ(s.lastCol(), 4);
    EXPECT_EQ(report.kindColumn(), 5);
    EXPECT_EQ(s.colWidth(5), 0);
    EXPECT_EQ(s.style(1, 1).fontName, QStringLiteral("Book Antiqua"));
    EXPECT_EQ(s.style(4, 4).fill, QColor(192, 192, 192).rgba());
    EXPECT_EQ(report.GridRow, 0);

    report.agents = kTwoAgents;
    report.Form_KeyDown(Qt::Key_F5);
    EXPECT_EQ(report.fills, 1);
    EXPECT_FALSE(plat::BusyGuard::isBusy());
    EXPECT_EQ(report.GridRow, 9);
    EXPECT_EQ(report.cell(3, 1), QStringLiteral("Copies Report For 01-Jan-2010"));
    EXPECT_EQ(report.cell(6, 1), QStringLiteral("A001"));
    EXPECT_EQ(report.cell(6, 3), QStringLiteral("12"));
    EXPECT_EQ(report.cell(6, 4), QStringLiteral("345.50"));
    EXPECT_EQ(report.cell(9, 4), QStringLiteral("325.50"));
    const std::vector<QString> kinds = {"det", "det", "det", "EndTot", ""};
    for (int i = 0; i < int(kinds.size()); ++i) EXPECT_EQ(report.RowKind(6 + i), kinds[size_t(i)]) << 6 + i;
    EXPECT_EQ(report.FBook->activeRow(), s.lastRow());
    EXPECT_EQ(report.FBook->activeCol(), s.lastCol());

    // A shorter report leaves nothing of the longer one behind, the kinds included.
    report.agents.resize(1);
    report.CmShow_Click();
    EXPECT_EQ(report.GridRow, 8);
    EXPECT_EQ(report.RowKind(8), QStringLiteral("EndTot"));
    EXPECT_EQ(report.RowKind(9), QString());
    EXPECT_EQ(report.cell(9, 4), QString());
    EXPECT_TRUE(testenv::prompter().shown.empty());
}

TEST_F(ReportFrameTest, ShowAndExportReturnAtOnceWhileBusy)
{
    CopiesReport report;
    report.agents = kTwoAgents;
    {
        plat::BusyGuard otherWork(QStringLiteral("another screen's fill"));
        report.CmShow_Click();
        report.Form_KeyDown(Qt::Key_F11);
    }
    EXPECT_EQ(report.fills, 0);
    EXPECT_TRUE(testenv::prompter().shown.empty());
    EXPECT_TRUE(testenv::mainWindow().savePaths.empty());
}

TEST_F(ReportFrameTest, ExportBeforeShowFindsNoDetails)
{
    CopiesReport report;
    report.CmExport_Click();  // the stand-in main window fails the test if a dialog opens
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{QStringLiteral("No details found.   ")});
    EXPECT_EQ(testenv::prompter().shown[0].icon, plat::Icon::Information);
    EXPECT_TRUE(QDir(plat::exportFolder()).entryList(QDir::Files).isEmpty());
}

TEST_F(ReportFrameTest, ExportWritesAWorkbookAndAsksBeforeOverwriting)
{
    CopiesReport report;
    report.agents = kTwoAgents;
    report.CmShow_Click();
    auto& mw = testenv::mainWindow();
    auto& p = testenv::prompter();

    // A new file: no question.
    const QString path = exportPath(QStringLiteral("copies.xlsx"));
    mw.savePaths.push_back(path);
    report.CmExport_Click();
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_TRUE(p.shown.empty());
    const QString strings = testenv::workbookPart(path, QStringLiteral("xl/sharedStrings.xml"));
    for (const char* text : {"VS - Vesper", "Kottayam Unit", "Copies Report For 01-Jan-2010", "Agent Name", "A002", "Grand Total"})
        EXPECT_TRUE(strings.contains(QString::fromUtf8(text))) << text;
    EXPECT_FALSE(strings.contains(QStringLiteral("EndTot"))) << "the kind column lies beyond the saved columns";
    const QString sheet1 = testenv::workbookPart(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(sheet1.contains(QStringLiteral("<v>345.5</v>"))) << "amounts are saved as numbers";

    // The same file again: Yes overwrites it.
    report.agents[0].name = QStringLiteral("Changed Name");
    report.CmShow_Click();
    mw.savePaths.push_back(path);
    p.answers.push_back(plat::Answer::Yes);
    report.CmExport_Click();
    ASSERT_EQ(p.shown.size(), 1u);
    EXPECT_EQ(p.shown[0].text, QStringLiteral("Are you sure you want to overwrite"));
    EXPECT_EQ(p.shown[0].buttons, plat::Buttons::YesNo);
    EXPECT_EQ(p.shown[0].title, plat::kQuestionTitle);
    EXPECT_TRUE(testenv::workbookPart(path, QStringLiteral("xl/sharedStrings.xml")).contains(QStringLiteral("Changed Name")));

    // No keeps the file as it was.
    const QByteArray before = framestest::readFile(path);
    report.agents[0].name = QStringLiteral("Not Saved");
    report.CmShow_Click();
    mw.savePaths.push_back(path);
    p.answers.push_back(plat::Answer::No);
    report.CmExport_Click();
    EXPECT_EQ(framestest::readFile(path), before);

    // A cancelled dialog ends silently; a name typed without extension gets ".xlsx".
    p.clear();
    mw.savePaths.push_back(std::nullopt);
    report.CmExport_Click();
    mw.savePaths.push_back(exportPath(QStringLiteral("plain")));
    report.CmExport_Click();
    EXPECT_TRUE(p.shown.empty());
    EXPECT_TRUE(QFile::exists(exportPath(QStringLiteral("plain.xlsx"))));
}

TEST_F(ReportFrameTest, PrintMatchesTheExpectedFile)
{
    CopiesReport report;
    report.agents = kTwoAgents;
    report.CmShow_Click();
    report.Form_KeyDown(Qt::Key_F7);
    EXPECT_TRUE(testenv::prompter().shown.empty());
    const QByteArray written = framestest::readFile(printFile());
    const QByteArray expected = framestest::readFile(framestest::dataFile(QStringLiteral("report_frame.prn")));
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(written, expected);
    EXPECT_EQ(framestest::waitForSpooled(), printFile()) << "the spooler gets the file's full path";
    EXPECT_EQ(report.GridRow, 9) << "printing leaves the row counter alone";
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
        CopiesReport report;
        report.agents = manyAgents(c.agents);
        report.CmShow_Click();
        report.CmPrint_Click();
        const QList<QByteArray> lines = framestest::crlfLines(framestest::readFile(printFile()));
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
    CopiesReport report;
    // Before any Show: header and footer only.
    report.CmPrint_Click();
    QList<QByteArray> lines = framestest::crlfLines(framestest::readFile(printFile()));
    ASSERT_EQ(lines.size(), 72);
    EXPECT_EQ(lines[7], QByteArray());
    EXPECT_EQ(lines[10], PrintFile::signature().toLatin1());

    // Rows after the first empty kind are not printed, even with kinds of their own.
    report.agents = kTwoAgents;
    report.CmShow_Click();
    report.setRowKind(7, QString());
    report.CmPrint_Click();
    lines = framestest::crlfLines(framestest::readFile(printFile()));
    ASSERT_EQ(lines.size(), 72);
    EXPECT_TRUE(lines[7].startsWith("\\CA001"));
    EXPECT_EQ(lines[8], QByteArray());
    EXPECT_EQ(lines.count(PrintFile::rule().toLatin1()), 2) << "no total block";
}

TEST_F(ReportFrameTest, PrintFailureShowsTheMessage)
{
    plat::Settings::Set(QStringLiteral("Print"), QStringLiteral("Spooler"), QStringLiteral("/nonexistent/spooler"));
    CopiesReport report;
    report.agents = kTwoAgents;
    report.CmShow_Click();
    report.CmPrint_Click();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{QStringLiteral("File Cannot be Printed.   ")});
    EXPECT_EQ(framestest::readFile(printFile()).count("\r\n"), 72) << "the file is complete";
}

TEST_F(ReportFrameTest, PrintShowAndCloseDuringAFill)
{
    auto* report = new CopiesReport;
    QPointer<CopiesReport> alive(report);
    report->show();
    report->agents = kTwoAgents;
    bool visibleDuringFill = false;
    bool pressed = false;
    report->duringFill = [&] {
        if (pressed) return;
        pressed = true;
        report->CmPrint_Click();   // refused: the grid is half written
        report->CmShow_Click();    // refused: busy
        report->CmExport_Click();  // refused: busy
        report->CmClose_Click();   // waits for the fill
        visibleDuringFill = report->isVisible();
    };
    report->CmShow_Click();
    EXPECT_TRUE(visibleDuringFill);
    EXPECT_FALSE(QFile::exists(printFile()));
    EXPECT_TRUE(testenv::prompter().shown.empty());
    ASSERT_TRUE(alive);
    EXPECT_EQ(report->fills, 1);
    EXPECT_EQ(report->GridRow, 9) << "the fill ran to its end";
    EXPECT_FALSE(report->isVisible()) << "the Close took effect after the fill";
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive);
}

// A picture of the screen for the documentation, when asked for: SOTRAVA_SCREENSHOT
// names the PNG to write (run under a real display server for real fonts).
TEST_F(ReportFrameTest, Screenshot)
{
    const QString target = qEnvironmentVariable("SOTRAVA_SCREENSHOT");
    if (target.isEmpty()) GTEST_SKIP() << "SOTRAVA_SCREENSHOT not set";
    CopiesReport report;
    report.agents = manyAgents(12);
    report.agents[1] = kTwoAgents[1];
    report.show();
    report.CmShow_Click();
    report.FBook->setActiveCell(6, 1);
    report.FBook->setTopRow(6);
    report.FBook->refresh();
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
    EXPECT_TRUE(report.grab().save(target));
}

} // namespace
