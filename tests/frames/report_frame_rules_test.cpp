// The rules every report screen keeps, as one table of cases over a few small reports:
// a refused Show leaves the title of the previous Show; a fill may leave the active cell
// where it put it; Print and Export use the scope of the last layout and never look the
// product up again; the screen's keys act with Shift, Ctrl or Alt held; the focus comes
// back to the window after the export's dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QElapsedTimer>
#include <QLineEdit>

#include "common/context.h"
#include "common/report_frame.h"
#include "common/report_rows.h"
#include "platform/settings.h"
#include "tests/frames/frames_support.h"
#include "tests/support/test_env.h"

namespace {

const QString kNoPeriod = QStringLiteral("Please Select the billing period.   ");

// Lets the grid's deferred scrolling happen.
void waitMs(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

enum class Refuse { No, BeforeTitle, AfterTitle, Send };

struct RulesParams {
    common::ReportScope scope;
    QString period;
    Refuse refuse = Refuse::No;
    int activeRow = 0;  ///< where the fill leaves the active cell (0: it does not place it)
    int lines = 3;
    int topRow = 0;  ///< where the fill scrolls the sheet (0: it does not)
};

// Rows of the period: its title in row 3 ("Lines of <period>"), three detail rows and a
// total; it refuses before or after writing its title, or by sending the refusal.
class RulesReport : public common::Report<RulesParams> {
public:
    enum Col { No = 1, Text, Amount, Kind };
    RulesReport() : Report(common::SheetBody(5, Kind)) {}
    static const common::ColumnTable<Col, Kind>& columns()
    {
        using C = common::Column<Col>;
        static constexpr common::ColumnTable<Col, Kind> table{{C(No, "No", 800), C(Text, "Text", 3000),
                                                                C(Amount, "Amount", 1500).totals(common::Adds::Every),
                                                                C(Kind, common::kUnwritten, 0)}};
        return table;
    }
    bool keeps = true;
    bool keepsTitlesWhenRefused() const override { return keeps; }

    void setup(plat::SheetModel& s, const Params& p) override
    {
        setupTitleRows(s, p.scope, Amount, QStringLiteral("Lines"));
        setupHeadings(s, {QStringLiteral("No"), QStringLiteral("Text"), QStringLiteral("Amount")}, {}, {800, 3000, 1500});
    }
    int fill(const plat::Db&, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override
    {
        const common::ReportRefusal refusal{kNoPeriod, plat::Icon::Information, common::fields::kPeriod};
        if (p.refuse == Refuse::BeforeTitle) throw common::ReportRefused(refusal);
        s.setText(3, 1, QStringLiteral("Lines of ") + p.period);
        if (p.refuse == Refuse::AfterTitle) throw common::ReportRefused(refusal);
        common::RowWriter<Col> out(s, body(), columns());
        for (int i = 1; i <= p.lines; ++i) {
            out.next(common::kinds::kDetail);
            out.number(No, i);
            out.set(Amount, i * 10LL);
            if (p.refuse == Refuse::Send && i == 2) {
                progress.refuse(refusal);
                return out.row();
            }
        }
        out.total(common::kinds::kGrandTotal, Text, QStringLiteral("Total"));
        if (p.activeRow > 0) progress.setActiveCell(s, p.activeRow, Amount);
        if (p.topRow > 0) progress.setTopRow(s, p.topRow);
        return out.row();
    }
    common::PrintPlan printPlan(const plat::SheetModel& s, const Params&) const override
    {
        return framestest::rowsPlan(QStringLiteral("rules.prn"), common::kReportPage, titleLines(s), body(),
                                    [](common::PrintFile& out, const plat::SheetModel& sheet, int row) {
                                        out.line(sheet.text(row, Text) + sheet.text(row, Amount));
                                    });
    }
};

class RulesScreen : public common::ReportScreen<RulesReport> {
public:
    RulesParams next;
    QLineEdit* TxPeriod = nullptr;

    RulesScreen() : ReportScreen(QStringLiteral("Rules"))
    {
        TxPeriod = new QLineEdit(this);
        inputBar()->addWidget(TxPeriod);
        mapField(common::fields::kPeriod, TxPeriod);
        SetupReportGrid();
    }

protected:
    Params parameters() const override
    {
        Params p = next;
        p.scope = scope();
        return p;
    }
};

class ReportFrameRules : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        framestest::loginForReports();
        framestest::useHarmlessSpooler();
    }
};

TEST_F(ReportFrameRules, EveryReportScreenKeepsTheFrameRules)
{
    struct Case {
        const char* what;
        bool keeps;  ///< the report keeps the previous title when refused
        Refuse refuse;
        QString title;  ///< row 3 after the second Show
        int gridRow;    ///< the row counter after it
    } cases[] = {
        {"a Show refused before the fill writes its title: the previous title stays", true, Refuse::BeforeTitle,
         QStringLiteral("Lines of Jan"), 4},
        {"refused after writing its own title: the new title stays", true, Refuse::AfterTitle,
         QStringLiteral("Lines of Feb"), 4},
        {"a refusal sent halfway: the new title stays, no data row", true, Refuse::Send, QStringLiteral("Lines of Feb"),
         4},
        {"a report that lays its titles out afresh: the layout's title", false, Refuse::BeforeTitle,
         QStringLiteral("Lines"), 4},
        {"a Show that runs: the new title and its rows", true, Refuse::No, QStringLiteral("Lines of Feb"), 8},
    };
    for (const Case& c : cases) {
        RulesScreen s;
        s.report.keeps = c.keeps;
        s.next.period = QStringLiteral("Jan");
        s.CmShow_Click();
        ASSERT_EQ(s.cell(3, 1), QStringLiteral("Lines of Jan")) << c.what;
        testenv::prompter().clear();
        s.next.period = QStringLiteral("Feb");
        s.next.refuse = c.refuse;
        s.CmShow_Click();
        EXPECT_EQ(s.cell(3, 1), c.title) << c.what;
        EXPECT_EQ(s.GridRow, c.gridRow) << c.what;
        EXPECT_EQ(s.cell(1, 1), QStringLiteral("VS - Vesper")) << c.what;
        EXPECT_EQ(s.cell(4, 2), QStringLiteral("Text")) << c.what << ": the headings as laid out";
        if (c.refuse != Refuse::No) {
            EXPECT_EQ(s.cell(5, 1), QString()) << c.what << ": no data row stays";
            EXPECT_EQ(testenv::prompter().last(), kNoPeriod) << c.what;
        }
    }
}

TEST_F(ReportFrameRules, AFillMayLeaveTheActiveCellWhereItPutIt)
{
    for (int placed : {0, 6}) {
        RulesScreen s;
        s.next.period = QStringLiteral("Jan");
        s.next.activeRow = placed;
        s.CmShow_Click();
        EXPECT_EQ(s.FBook->activeRow(), placed ? placed : s.sheet().lastRow()) << placed;
        EXPECT_EQ(s.FBook->activeCol(), placed ? int(RulesReport::Amount) : s.sheet().lastCol()) << placed;
    }
}

TEST_F(ReportFrameRules, ANewReportStartsInViewFromItsTop)
{
    RulesScreen s;
    s.resize(600, 300);
    s.show();
    QApplication::processEvents();
    s.next.period = QStringLiteral("Jan");
    s.next.lines = 60;
    s.next.topRow = 40;
    s.CmShow_Click();
    waitMs(60);
    EXPECT_EQ(s.FBook->topRow(), 5) << "scrolled by the fill, in view from its first data row once written";
    s.FBook->setTopRow(40);  // the user scrolled down the long report
    waitMs(60);
    ASSERT_GT(s.FBook->topRow(), 20);
    s.next.lines = 1;
    s.next.topRow = 0;
    s.CmShow_Click();
    waitMs(60);
    EXPECT_EQ(s.FBook->topRow(), 5) << "the first row below the headings";
}

TEST_F(ReportFrameRules, PrintAndExportUseTheScopeOfTheLastLayout)
{
    RulesScreen s;
    s.next.period = QStringLiteral("Jan");
    s.CmShow_Click();
    // The product's master row goes: Print and Export read no product again.
    db().exec(QStringLiteral("DELETE FROM productmaster"));
    testenv::prompter().clear();
    s.CmPrint_Click();
    EXPECT_TRUE(framestest::waitForSpooled().endsWith(QStringLiteral("rules.prn")));
    const QString path = testenv::tempFolder() + QStringLiteral("/rules.xlsx");
    QFile::remove(path);
    testenv::mainWindow().savePaths.push_back(path);
    s.CmExport_Click();
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    // The next layout looks the product up again, and says that it is missing.
    s.CmShow_Click();
    EXPECT_FALSE(testenv::prompter().shown.empty());
    EXPECT_EQ(s.cell(1, 1), QStringLiteral("VS - "));
}

TEST_F(ReportFrameRules, KeysActWithAnyModifierAndAfterTheExportDialogs)
{
    RulesScreen s;
    s.show();
    QApplication::processEvents();
    s.next.period = QStringLiteral("Jan");
    for (Qt::KeyboardModifiers held : {Qt::KeyboardModifiers(Qt::ShiftModifier), Qt::KeyboardModifiers(Qt::ControlModifier),
                                       Qt::KeyboardModifiers(Qt::AltModifier),
                                       Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier)}) {
        s.GridRow = 0;
        testenv::pressKey(&s, s.TxPeriod, Qt::Key_F5, held);
        EXPECT_EQ(s.GridRow, 8) << "F5 with modifiers " << int(held);
    }
    // The export's save dialog takes the focus away; afterwards the box has it again and
    // the keys work at once.
    struct StealingMainWindow : testenv::FakeMainWindow {
        QWidget other;
        std::optional<QString> askSavePath(const QString& d, const QString& f, const QString& n) override
        {
            other.show();
            other.activateWindow();
            other.setFocus();
            QApplication::processEvents();
            return FakeMainWindow::askSavePath(d, f, n);
        }
    } stealing;
    plat::setMainWindow(&stealing);
    const QString path = testenv::tempFolder() + QStringLiteral("/keys.xlsx");
    QFile::remove(path);
    stealing.savePaths.push_back(path);
    s.TxPeriod->setFocus();
    s.CmExport_Click();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), s.TxPeriod);
    s.GridRow = 0;
    testenv::pressKey(&s, s.TxPeriod, Qt::Key_F5);
    EXPECT_EQ(s.GridRow, 8);
    plat::setMainWindow(&testenv::mainWindow());
}

} // namespace
