// What a report screen declares beside its boxes, one test each: a typed refusal (on a
// report with two heading rows), the fill's snapshot, the view and caption that follow
// the run, the drill-down, the exports of the Export menu, the automatic refresh, a
// code box on the screen's connection, and the input builders.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <stdexcept>

#include "common/code_box.h"
#include "common/context.h"
#include "common/controls.h"
#include "common/report_frame.h"
#include "platform/busy.h"
#include "platform/paths.h"
#include "platform/sheet_grid.h"
#include "tests/frames/frames_support.h"
#include "tests/support/test_env.h"

namespace {

// Both ways of refusing send this text, and the tests compare the whole message, so the trailing
// blanks are part of what must match.
const QString kTooMany = QStringLiteral("Please enter fewer lines.   ");

// Throw leaves the fill by an exception. Send tells the progress sink and then returns from the
// fill in the ordinary way, so only the sink knows that the run was refused.
enum class Refuse { No, Throw, Send };

struct LinesParams {
    common::ReportScope scope;
    int lines = 3;
    Refuse refuse = Refuse::No;
    int refuseAfter = 0;  ///< lines written before the refusal
};

// Two heading rows (data from row 6), the kind in column 3; one line per row, a blank
// row and a total. A side sheet is placed by the fill.
class LinesReport : public common::Report<LinesParams> {
public:
    LinesReport() : Report(common::SheetBody(6, 3)) {}
    // The screen's second grid and the Summary export both point at this very object, so setup
    // resets it in place instead of putting another sheet there.
    plat::SheetModel side;
    // Called once per line, after its cells, kind, caption and top row are set and before the
    // progress breathes, so a test can look at the screen or disturb it in mid fill.
    std::function<void(int line)> duringFill;
    // Counted on entry, so a refused fill counts too.
    int fills = 0;

    // The second, empty list of headings makes the second heading row, which is why the data
    // starts at row 6. The side sheet is cleared here as well, so the "done" of an earlier fill
    // does not outlive a new layout.
    void setup(plat::SheetModel& s, const Params& p) override
    {
        setupTitleRows(s, p.scope, 2, QStringLiteral("Lines"));
        setupHeadings(s, {QStringLiteral("No"), QStringLiteral("Text")}, {QString(), QString()}, {1000, 3000, 0});
        side.reset();
        side.setLastCol(2);
        side.setText(1, 1, QStringLiteral("Side"));
    }
    // Returns the last row written. Three lines take rows 6 to 8, row 9 is blank and the total
    // stands in row 10, so the result is 10. On the Send path it returns the last line's row,
    // which the run must not take as its result.
    int fill(const plat::Db&, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override
    {
        ++fills;
        // One above the first data row, because each line moves down before it writes: 5 here, so
        // line i stands in row 5 + i.
        int row = firstDataRow() - 1;
        // Replaces the title that setup wrote in this cell. After a refusal the test looks for
        // setup's "Lines" here, which shows that the sheet was laid out again and not just emptied
        // below the headings.
        s.setText(3, 1, QStringLiteral("Lines of the day"));
        for (int i = 1; i <= p.lines; ++i) {
            // Tested before the row moves on, so a refused line leaves no row of its own.
            if (p.refuse != Refuse::No && i > p.refuseAfter) {
                const common::ReportRefusal r{kTooMany, plat::Icon::Exclamation, QStringLiteral("count")};
                if (p.refuse == Refuse::Throw) throw common::ReportRefused(r);
                progress.refuse(r);
                return row;
            }
            ++row;
            s.setNumber(row, 1, i);
            s.setText(row, 2, QStringLiteral("line %1").arg(i));
            setRowKind(s, row, QStringLiteral("det"));
            progress.setCaption(QStringLiteral("Lines [%1]").arg(i));
            if (row > 15) progress.setTopRow(s, row - 4);
            if (duringFill) duringFill(i);
            progress.breathe();
        }
        // The blank row carries a detail kind but no text.
        setRowKind(s, ++row, QStringLiteral("det"));
        s.setText(++row, 1, QStringLiteral("Total"));
        setRowKind(s, row, QStringLiteral("gtot"));
        side.setText(3, 2, QStringLiteral("done"));
        // Names the side sheet and not the one being filled: the active cell has to reach the grid
        // that shows that sheet.
        progress.setActiveCell(side, 3, 2);
        return row;
    }
    // Two rules close the page heading, and each row prints as its number and text with a blank
    // between; the kind in column 3 is not printed.
    common::PrintPlan printPlan(const plat::SheetModel& s, const Params&) const override
    {
        return framestest::rowsPlan(QStringLiteral("rpt.prn"), common::kReportPage,
                                    titleLines(s) + QStringList{common::PrintFile::rule(), common::PrintFile::rule()},
                                    body(), [](common::PrintFile& out, const plat::SheetModel& sheet, int row) {
                                        out.line(sheet.text(row, 1) + QLatin1Char(' ') + sheet.text(row, 2));
                                    });
    }
};

class LinesScreen : public common::ReportScreen<LinesReport> {
public:
    // What the next Show runs with. A test changes it between runs; its scope is overwritten by
    // the screen's own.
    LinesParams next;
    QLineEdit* TxCount = nullptr;
    plat::SheetGrid* FBookSide = nullptr;

    // The object name is what Export later records as the requester. Mapping "count" to TxCount
    // lets a refusal that names this field put the focus in the box.
    explicit LinesScreen(const common::ReportFrameOptions& o = {}) : ReportScreen(QStringLiteral("Lines Report"), o)
    {
        setObjectName(QStringLiteral("frmrptLines"));
        TxCount = new QLineEdit(this);
        inputBar()->addWidget(TxCount);
        FBookSide = new plat::SheetGrid(&report.side, this);
        inputBar()->addWidget(FBookSide);
        mapField(QStringLiteral("count"), TxCount);
        SetupReportGrid();
    }
    using ReportFrame::addCodeBox;
    using ReportFrame::addExport;
    using ReportFrame::setDrillDown;
    using ReportFrame::startAutoRefresh;
    using ReportFrame::stopAutoRefresh;

protected:
    // Copies the test's settings and takes the scope from the screen at each call, so a change to
    // either counts from the next run.
    Params parameters() const override
    {
        Params p = next;
        p.scope = scope();
        return p;
    }
};

class ReportFrameFeatures : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The snapshot test relies on this being the only product: it counts 1 before the other
        // workstation's insert and 2 after it.
        db().exec(QStringLiteral("INSERT INTO productmaster (product_code, product_name) VALUES ('VSP', 'Vesper')"));
        auto& c = mdlSotrava::ctx();
        c.CurrentProductCode = QStringLiteral("VSP");
        c.CurrentUnitCode = QStringLiteral("KTM");
        c.CurrentUnitName = QStringLiteral("Kottayam Unit");
        framestest::useHarmlessSpooler();
        QDir(plat::exportFolder()).removeRecursively();
        // The tests compare these with fixed values, one popup and no path left over, so each
        // starts from nothing.
        testenv::mainWindow().exportMenuPopups = 0;
        testenv::mainWindow().savePaths.clear();
    }
    // Puts Print behind the row counter, so that after a refusal it answers with the same "no
    // details" message as Export.
    static common::ReportFrameOptions gatedPrint()
    {
        common::ReportFrameOptions o;
        o.printGate = common::RowGate::RowCounter;
        return o;
    }
};

// Each case first fills the sheet properly and then refuses, so the checks show that the earlier
// run's rows, caption and row counter are gone too, not only the half-written lines.
TEST_F(ReportFrameFeatures, ARefusalOfATwoHeadingReportLeavesNothingToExportOrPrint)
{
    struct Case {
        const char* how;
        Refuse refuse;
        int refuseAfter;
    };
    // With three lines asked for, 0 refuses before row 6 is written and 2 refuses once rows 6 and
    // 7 are.
    for (const Case& c : {Case{"thrown at once", Refuse::Throw, 0}, Case{"thrown after two lines", Refuse::Throw, 2},
                          Case{"sent through the progress", Refuse::Send, 2}}) {
        testenv::prompter().clear();
        LinesScreen screen(gatedPrint());
        screen.show();
        // Qt reports a focus widget only for the active window; without this the focus check below
        // could not succeed.
        QApplication::setActiveWindow(&screen);
        screen.CmShow_Click();
        ASSERT_EQ(screen.GridRow, 10) << c.how;  // three lines from row 6, a blank row, the total

        screen.next.refuse = c.refuse;
        screen.next.refuseAfter = c.refuseAfter;
        screen.CmShow_Click();
        ASSERT_EQ(testenv::prompter().texts(), std::vector<QString>{kTooMany}) << c.how;
        EXPECT_EQ(testenv::prompter().shown[0].icon, plat::Icon::Exclamation) << c.how;
        // Pending events run first, so that the focus has settled before it is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), screen.TxCount) << c.how;
        // Laid out afresh: the setup's title, the headings, no line, no kind.
        EXPECT_EQ(screen.cell(3, 1), QStringLiteral("Lines")) << c.how;
        EXPECT_EQ(screen.cell(4, 2), QStringLiteral("Text")) << c.how;
        EXPECT_EQ(screen.cell(6, 2), QString()) << c.how;
        EXPECT_EQ(screen.report.rowKind(screen.sheet(), 6), QString()) << c.how;
        EXPECT_LE(screen.GridRow, 4) << c.how << ": an empty fill of this report would count 5";
        // The good run left "Lines [3]" in the title, and the later cases have since set "Lines
        // [2]"; the refusal brings back the screen's own caption.
        EXPECT_EQ(screen.windowTitle(), QStringLiteral("Lines Report")) << c.how;

        // Drops the refusal's message, so that the two expected below come from Export and Print
        // alone.
        testenv::prompter().clear();
        screen.CmExport_Click();
        screen.CmPrint_Click();
        EXPECT_EQ(testenv::prompter().texts(), (std::vector<QString>{common::ReportFrame::kNoDetails,
                                                                     common::ReportFrame::kNoDetails}))
            << c.how;
    }

    // Without a window: the run says why through the sink and counts no row.
    LinesReport report;
    plat::SheetModel sheet;
    common::QuietProgress progress;
    LinesParams p;
    p.refuse = Refuse::Send;
    p.refuseAfter = 1;
    // The fill itself returns 6, having written one line. The run answers 4 instead, one less than
    // the 5 of a fill that finds nothing, so a caller can tell a refusal from an empty report.
    EXPECT_EQ(report.run(db(), p, sheet, progress), 4);
    ASSERT_EQ(progress.refusals.size(), 1u);
    EXPECT_EQ(progress.refusals[0].field, QStringLiteral("count"));
    EXPECT_EQ(progress.messages, QStringList{kTooMany});
    EXPECT_EQ(sheet.text(6, 2), QString());
}

// A report that counts the products twice, another workstation adding one between the
// two reads, and that may try to write.
struct SnapshotParams {
    common::ReportScope scope;
    bool write = false;
};
class SnapshotReport : public common::Report<SnapshotParams> {
public:
    SnapshotReport() : Report(common::SheetBody(5, 3)) {}
    // Runs between the two counts, in the middle of the fill's transaction.
    std::function<void()> betweenReads;
    void setup(plat::SheetModel& s, const Params& p) override
    {
        setupTitleRows(s, p.scope, 2, QStringLiteral("Products"));
        setupHeadings(s, {QStringLiteral("Read"), QStringLiteral("Count")}, {}, {1000, 1000, 0});
    }
    // Puts the first count in row 5 and the second in row 6. The write comes last, so the sheet
    // already holds both counts when the server refuses it.
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink&) override
    {
        const QString count = QStringLiteral("SELECT COUNT(*) FROM productmaster");
        s.setText(5, 2, db.scalar(count).toString());
        if (betweenReads) betweenReads();
        s.setText(6, 2, db.scalar(count).toString());
        if (p.write) db.exec(QStringLiteral("UPDATE productmaster SET product_name = 'Changed'"));
        return 6;
    }
    // The row callback prints nothing, since these tests only run the report.
    common::PrintPlan printPlan(const plat::SheetModel& s, const Params&) const override
    {
        return framestest::rowsPlan(QStringLiteral("rpt.prn"), common::kReportPage, titleLines(s), body(),
                                    [](common::PrintFile&, const plat::SheetModel&, int) {});
    }
};

TEST_F(ReportFrameFeatures, AFillReadsInOneReadOnlySnapshot)
{
    plat::ConnectionParams cp = testenv::serverParams();
    cp.database = testenv::databaseName();
    // The insert needs a session of its own: over db() it would belong to the fill's read-only
    // transaction and be refused.
    plat::OwnConnection other(cp);
    SnapshotReport report;
    report.betweenReads = [&] {
        other.db().exec(QStringLiteral("INSERT INTO productmaster (product_code, product_name) VALUES ('DLY', 'Daily')"));
    };
    plat::SheetModel sheet;
    common::QuietProgress progress;
    EXPECT_EQ(report.run(db(), {}, sheet, progress), 6);
    EXPECT_EQ(sheet.text(5, 2), QStringLiteral("1"));
    EXPECT_EQ(sheet.text(6, 2), QStringLiteral("1")) << "the other workstation's row came after the snapshot";
    EXPECT_FALSE(db().inTransaction()) << "the snapshot ends with the fill";
    // The same connection sees both products once the fill is over, so the insert did happen
    // during the run and was only hidden by the snapshot.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM productmaster")).toInt(), 2);

    // A fill cannot write: the server refuses, and nothing half-written stays.
    report.betweenReads = nullptr;
    SnapshotParams writing;
    writing.write = true;
    // A database error is not a refusal: it leaves run as an exception, after the sheet has been
    // cleared and the transaction ended.
    EXPECT_THROW(report.run(db(), writing, sheet, progress), plat::DbError);
    EXPECT_EQ(sheet.text(5, 2), QString());
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM productmaster WHERE product_name = 'Changed'")).toInt(), 0);
}

TEST_F(ReportFrameFeatures, TheViewAndTheCaptionFollowTheRun)
{
    LinesScreen screen;
    // A fixed size keeps the view from depending on the desktop; forty lines reach from row 6 to
    // row 45.
    screen.resize(800, 500);
    screen.show();
    screen.next.lines = 40;
    std::vector<QString> captions;
    int topWhileWriting = 0;
    screen.report.duringFill = [&](int line) {
        if (line == 5) captions.push_back(screen.windowTitle());
        if (line == 40) {
            screen.FBook->refresh();
            topWhileWriting = screen.FBook->topRow();
        }
    };
    screen.CmShow_Click();
    EXPECT_EQ(captions, std::vector<QString>{QStringLiteral("Lines [5]")});
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Lines [40]")) << "the fill's last caption stays";
    // caption() is the screen's own name and does not follow the run; only the window title does.
    EXPECT_EQ(screen.caption(), QStringLiteral("Lines Report"));
    EXPECT_EQ(topWhileWriting, 45 - 4) << "the newest rows in view while the fill writes";
    screen.FBook->refresh();
    EXPECT_EQ(screen.FBook->topRow(), 6) << "the report written, in view from its first data row";
    // The cell that the fill chose on the side sheet, row 3 and column 2.
    EXPECT_EQ(screen.FBookSide->activeRow(), 3);
    EXPECT_EQ(screen.FBookSide->activeCol(), 2);
    // Show still makes the main sheet's last cell the active one.
    EXPECT_EQ(screen.FBook->activeRow(), screen.sheet().lastRow());
}

TEST_F(ReportFrameFeatures, ADrillDownRunsThroughTheGuardAndWaitsForTheFill)
{
    LinesScreen screen;
    std::vector<std::pair<int, int>> opened;
    // Row 99 stands for a drill-down that fails; the signal is emitted by hand, so the sheet needs
    // no such row.
    screen.setDrillDown([&](int row, int col) {
        if (row == 99) throw std::runtime_error("no such agent");
        opened.push_back({row, col});
    });
    screen.report.duringFill = [&](int line) {
        if (line == 1) emit screen.FBook->cellDoubleClicked(6, 1);  // refused: half written
    };
    screen.CmShow_Click();
    EXPECT_TRUE(opened.empty());
    emit screen.FBook->cellDoubleClicked(7, 2);
    // Only this click is there: the one made during the fill was dropped, not kept for later.
    EXPECT_EQ(opened, (std::vector<std::pair<int, int>>{{7, 2}}));
    emit screen.FBook->cellDoubleClicked(99, 1);
    // The exception stops at the guard and its text becomes the message; it does not pass through
    // the signal to the caller.
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{QStringLiteral("no such agent")});
}

TEST_F(ReportFrameFeatures, SeveralExportsGoThroughTheExportMenuEachWithItsGate)
{
    LinesScreen screen;
    // The sheet is given as a callback, so an export reads the side sheet as it stands at that
    // moment. It needs no row gate, because setup writes "Side" there without any fill.
    common::SheetExport side;
    side.sheet = [&]() -> const plat::SheetModel& { return screen.report.side; };
    side.proposedName = [] { return QStringLiteral("Side"); };
    side.gate = common::RowGate::None;
    screen.addExport(common::ExportItem::Summary, side);

    // Export names the screen and opens the main window's menu.
    screen.CmExport_Click();
    EXPECT_EQ(testenv::mainWindow().exportMenuPopups, 1);
    EXPECT_EQ(mdlSotrava::ctx().ExportRequester, QStringLiteral("frmrptLines"));

    // The callbacks belong to no screen; each is handed the one to export. ExportDespatch reaches
    // the report's own sheet, and ExportSummary the item added above.
    const mdlSotrava::ExportCallbacks menu = common::ReportFrame::exportMenuCallbacks();
    // Before any Show: "Report" is gated by the row counter, "Summary" is not.
    menu.ExportDespatch(&screen);
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{common::ReportFrame::kNoDetails});
    const QString sidePath = QDir(plat::exportFolder()).filePath(QStringLiteral("side.xlsx"));
    // Queues the answer to the next save dialog; an export that asks for a path uses it up.
    testenv::mainWindow().savePaths.push_back(sidePath);
    menu.ExportSummary(&screen);
    EXPECT_TRUE(testenv::workbookPart(sidePath, QStringLiteral("xl/sharedStrings.xml")).contains(QStringLiteral("Side")));

    screen.CmShow_Click();
    const QString reportPath = QDir(plat::exportFolder()).filePath(QStringLiteral("report.xlsx"));
    testenv::mainWindow().savePaths.push_back(reportPath);
    menu.ExportDespatch(&screen);
    EXPECT_TRUE(testenv::workbookPart(reportPath, QStringLiteral("xl/sharedStrings.xml")).contains(QStringLiteral("line 3")));
    {
        plat::BusyGuard busy(QStringLiteral("another run"));
        menu.ExportSummary(&screen);  // returns at once: no save dialog asked
    }
    EXPECT_TRUE(testenv::mainWindow().savePaths.empty());
    // Still only the message from before the first Show: the export turned away while busy says
    // nothing.
    EXPECT_EQ(testenv::prompter().texts().size(), 1u);
}

TEST_F(ReportFrameFeatures, TheAutomaticRefreshWaitsWhileTheProgramIsBusy)
{
    LinesScreen screen;
    int ticks = 0;
    // Due on every second tick, and the test calls the tick itself: the first does nothing and the
    // second fills. Any two ticks that ask this function therefore include one that is due.
    screen.startAutoRefresh([&] { return ++ticks % 2 == 0; }, 60000);
    EXPECT_TRUE(screen.autoRefreshing());
    screen.AutoRefresh_Tick();
    EXPECT_EQ(screen.report.fills, 0);
    screen.AutoRefresh_Tick();
    EXPECT_EQ(screen.report.fills, 1);

    {
        plat::BusyGuard busy(QStringLiteral("another screen's run"));
        screen.AutoRefresh_Tick();
        screen.AutoRefresh_Tick();  // due, but the program is busy: it waits
        EXPECT_TRUE(screen.refreshWaiting());
        // Another tick while a refresh waits does not queue a second one: after the guard is gone
        // there is one more fill, not two.
        screen.AutoRefresh_Tick();
    }
    EXPECT_EQ(screen.report.fills, 1);
    screen.AutoRefresh_Tick();  // free again: the waiting refresh runs
    EXPECT_EQ(screen.report.fills, 2);
    EXPECT_FALSE(screen.refreshWaiting());

    // A tick during the screen's own fill waits for the fill as well.
    screen.report.duringFill = [&](int line) {
        if (line == 1) {
            screen.AutoRefresh_Tick();
            screen.AutoRefresh_Tick();
        }
    };
    screen.CmShow_Click();
    // Only Show's own fill was added; the refresh that came due inside it did not start a fill
    // within the fill.
    EXPECT_EQ(screen.report.fills, 3);
    EXPECT_TRUE(screen.refreshWaiting());
    // Otherwise the refresh below would tick during its own fill and leave yet another one
    // waiting.
    screen.report.duringFill = nullptr;
    screen.AutoRefresh_Tick();
    EXPECT_EQ(screen.report.fills, 4);

    screen.stopAutoRefresh();
    EXPECT_FALSE(screen.autoRefreshing());
}

TEST_F(ReportFrameFeatures, ACodeBoxReadsOverTheScreensConnection)
{
    // A table that only the second connection sees.
    plat::ConnectionParams cp = testenv::serverParams();
    cp.database = testenv::databaseName();
    // A temporary table belongs to the session that made it, so a lookup sent over db() would fail
    // and the name would stay empty.
    plat::OwnConnection second(cp);
    second.db().execRaw(QStringLiteral("CREATE TEMPORARY TABLE only_here (c VARCHAR(10), n VARCHAR(20))"));
    second.db().execRaw(QStringLiteral("INSERT INTO only_here VALUES ('A001', 'Seen there')"));
    LinesScreen screen;
    screen.useConnection(second.db());
    auto* code = new QLineEdit(&screen);
    auto* name = new QLineEdit(&screen);
    common::CodeBoxSpec spec;
    spec.box = code;
    spec.name = name;
    // The typed text is bound to the placeholder; the first column gives the code and the second
    // the name to show.
    spec.lookup = [](const QString& typed) {
        return PickerQuery{QStringLiteral("SELECT c, n FROM only_here WHERE c = ?"), {typed}};
    };
    common::CodeBox* box = screen.addCodeBox(std::move(spec));
    // Key events make QLineEdit report the text as edited by the user, which setText does not.
    for (QChar ch : QStringLiteral("A001")) {  // typed, as the user types it
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(code, &press);
    }
    EXPECT_TRUE(box->lookUp());
    EXPECT_EQ(name->text(), QStringLiteral("Seen there"));
    EXPECT_TRUE(testenv::prompter().shown.empty());
}

TEST_F(ReportFrameFeatures, TheInputBuildersGiveEveryScreenTheSameBoxes)
{
    // A plain widget is enough: the builders do not need a report screen.
    QWidget screen;
    QDateEdit* date = common::makeDateBox(&screen, QStringLiteral("DtFrom"), QDate(2010, 3, 1));
    EXPECT_EQ(date->objectName(), QStringLiteral("DtFrom"));
    EXPECT_EQ(date->text(), QStringLiteral("01-Mar-2010"));
    EXPECT_TRUE(date->calendarPopup());

    QComboBox* list = common::makeChoiceList(&screen, QStringLiteral("CbMode"), {QStringLiteral("Cash"), QStringLiteral("Cheque")});
    // Nothing is chosen until the user picks, and Delete goes back to that state.
    EXPECT_EQ(list->currentIndex(), -1);
    list->setCurrentIndex(1);
    testenv::pressKey(&screen, list, Qt::Key_Delete);
    EXPECT_EQ(list->currentIndex(), -1);

    auto* unit = new QLineEdit(QStringLiteral("KTM"), &screen);
    auto* unitName = new QLineEdit(QStringLiteral("Kottayam"), &screen);
    // With a callback the caller decides what Delete clears, here the code and the name that
    // belongs to it; without one, as for the route, only the box itself is cleared.
    common::ClearOnDelete(unit, [&] {
        unit->clear();
        unitName->clear();
    });
    auto* route = new QLineEdit(QStringLiteral("R1"), &screen);
    common::ClearOnDelete(route);
    common::SelectAllOnFocus(route);
    screen.show();
    testenv::pressKey(&screen, unit, Qt::Key_Delete);
    testenv::pressKey(&screen, route, Qt::Key_Delete);
    // The joined text is empty only if all three boxes are.
    EXPECT_EQ(unit->text() + unitName->text() + route->text(), QString());
    route->setText(QStringLiteral("R2"));
    // The focus has to leave the route first: giving it to a box that already has it sends no
    // focus event, and nothing would be selected.
    unit->setFocus();
    QCoreApplication::processEvents();
    route->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(route->selectedText(), QStringLiteral("R2"));

    QCheckBox* tick = common::makeTick(&screen, QStringLiteral("ChAll"), QStringLiteral("All Sales"));
    EXPECT_FALSE(tick->isChecked());
    QHBoxLayout* row = common::labelledRow(&screen, QStringLiteral("Date"), date, 40);
    auto* caption = qobject_cast<QLabel*>(row->itemAt(0)->widget());
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), QStringLiteral("Date"));
    EXPECT_EQ(caption->buddy(), date);
    EXPECT_EQ(row->itemAt(1)->widget(), date);
    // Deleting a layout does not delete the widgets in it; they stay with their parent.
    delete row;
}

} // namespace
