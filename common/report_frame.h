#pragma once
// The report screen: one report object (report.h) with the widgets around it.
//
// Model
// -----
// The report computes; the screen only reads its boxes and shows. A report screen is
// a ReportScreen<R>: it holds the report object `report` and supplies its boxes and
// parameters(), the small function that reads them into the report's parameters. The
// frame (ReportFrame) owns the rest, the same on every report screen:
//
//   FBook       a spreadsheet grid over the full width, showing the report's sheet
//   inputBar()  the screen's own boxes, between the grid and the buttons
//   buttons     "Show - F5", "Print - F7", "Export- F11", "Close- F9", with their keys
//   PBar, LbStatus  a progress bar and a status text, when the screen puts them up
//
// What the frame does:
//   - Opening: the screen's constructor ends with SetupReportGrid(): the report's
//     setup on the sheet (titles and headings before any Show), row 1 column 1 active.
//   - Show: refused at once while anything is busy (the hourglass is the busy flag),
//     and when a box's own check refuses its text (box_check.h: a typed period that is
//     not billed); otherwise the hourglass, the boxes read into the parameters, the report run
//     (setup, data rows emptied, fill) with a progress sink that moves PBar and
//     LbStatus, lets the event loop breathe and shows the fill's messages (information
//     icon); GridRow becomes the last row written and the sheet's last cell the active
//     one (unless the fill placed it). While the fill writes, the view follows it as the
//     fill says (the newest rows in sight); once it has written, the report starts in
//     view from its top left, every grid of the screen with it, so its first data row
//     stands under the frozen headings and its first column beside the frozen ones;
//     each column then stands on screen as wide as its widest figure needs. A database error is shown with the information
//     icon, any other error by the handlers' guard; either way the sheet keeps its
//     titles and headings only and GridRow is 0.
//   - Print: refused while this screen's Show is still filling (it would print a
//     half-written sheet); otherwise the boxes read and the report's print; a failed
//     print shows its message ("File Cannot be Printed.   ").
//   - Export: refused at once while busy; "No details found.   " until a fill has set
//     GridRow past row 4; then the main window's save dialog in "Excel Files" with the
//     report's proposed name, "Are you sure you want to overwrite" for an existing
//     file, and the workbook of the sheet the report chooses.
//   - Close: closes the screen; a Close while its Show is filling waits for the fill to
//     end, so the sheet is never torn down under its builder.
// Every button and key runs through plat::guarded, so no error ends the program.
//
// What a screen declares beside its boxes (each optional):
//   - mapField(field, box): where the focus goes when a fill refuses on that field
//     (ReportRefusal, progress.h). A refused Show shows the refusal with its icon,
//     focuses the box, leaves the sheet laid out afresh and GridRow at 4 or less, so
//     Export (and a Print gated by the row counter) answer "No details found.   "
//     (GridRow 5 for a report that keeps its counter on the headings, report.h: Export
//     then saves the titles and headings).
//   - addCodeBox(spec): a code box with its picker and name look-up (code_box.h).
//   - declareEnter({{from, to}, ...}): the Enter order (enter_order.h).
//   - setDrillDown(hook): a double-click on a grid cell, through the guard; refused
//     while the fill runs.
//   - The fill places the view (progress.setTopRow / setActiveCell on any grid of the
//     screen: the top row while it writes, the active cell for good) and may set the
//     caption (progress.setCaption); a refused or failed Show gives the caption back.
//   - addExport(item, export): further exports, reached through the main window's
//     Export menu ("Report", "Summary"), each with its gate: the row counter or none.
//   - startAutoRefresh(due): Show again when the screen's counting says so; a refresh
//     that meets the program busy (a fill, a run, a modal box) waits for it.
// The boxes themselves come from common/controls.h (date box, list that Delete
// clears, tick, a caption beside its box).
//
// A report with a second grid: the screen adds a plat::SheetGrid over the report's
// second sheet (a member of the report) to its layout, and a box whose choice the
// parameters carry, which the report's print() and exportSheet() follow. How a new
// report and its screen are written: report.h.
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "common/enter_order.h"
#include "common/report.h"
#include "common/screens.h"
#include "platform/messages.h"
#include "platform/sheet.h"
#include "platform/sheet_grid.h"

class QHBoxLayout;
class QLabel;
class QProgressBar;
class QTimer;

namespace plat {
class OwnConnection;
}

namespace common {

class CodeBox;
struct CodeBoxSpec;

/// What an action asks of the report before it runs: nothing, or a row counter past 4
/// ("No details found.   " otherwise).
enum class RowGate { None, RowCounter };

/// What a report screen may change of the frame's ways.
struct ReportFrameOptions {
    /// F5, F7, F11 and F9 press Show, Print, Export and Close; false leaves the keys
    /// named in the captions unbound (caption text only).
    bool functionKeys = true;
    /// The bound keys act also with Shift, Ctrl or Alt held, as on every report screen;
    /// false binds them without a modifier only.
    bool keysWithAnyModifier = true;
    /// The title of the question "Are you sure you want to overwrite"; "" gives the
    /// program's own title.
    QString overwriteTitle = plat::kQuestionTitle;
    /// Export's gate (and that of the "Report" item of the Export menu).
    RowGate exportGate = RowGate::RowCounter;
    /// Print's gate: by default Print prints whatever the sheet holds.
    RowGate printGate = RowGate::None;
    /// The fill reads over a connection of its own: the second server of the
    /// workstation's connection mode (common::secondConnectionFor, from the login
    /// context's ConnectionMode and ServerAddress), opened by the frame inside Show's
    /// busy state and closed when the fill ends. A mode that names no server refuses the
    /// Show with noSecondServerText(); a server that cannot be reached shows the
    /// database's error. The screen's pickers and look-ups keep the screen's connection.
    ///     ReportFrameOptions o;  o.privateConnection = true;
    ///     frmMonitor() : ReportScreen(kCaption, o) { ... }
    bool privateConnection = false;
    /// Show first puts the keyboard focus on the grid (FBook), where the report stands.
    bool showFocusesGrid = false;
    /// The fill's messages are titled with the screen's caption, not the program's title.
    bool captionTitledMessages = false;

    /// These ways with Show putting the focus on the grid first.
    ReportFrameOptions focusingGrid() const
    {
        ReportFrameOptions o = *this;
        o.showFocusesGrid = true;
        return o;
    }

    /// The ways of a summary over the second server: its buttons without keys, the fill
    /// over the private connection, its messages titled with its caption, Export saving
    /// the sheet whatever it holds.
    static ReportFrameOptions secondServerSummary()
    {
        ReportFrameOptions o;
        o.functionKeys = false;
        o.privateConnection = true;
        o.captionTitledMessages = true;
        o.exportGate = RowGate::None;
        return o;
    }
};

/// The items of the main window's Export menu.
enum class ExportItem { Report, Summary };

/// A further export of a screen: the sheet it saves, the name the save dialog proposes
/// (without extension) and its gate.
struct SheetExport {
    std::function<const plat::SheetModel&()> sheet;
    std::function<QString()> proposedName;
    RowGate gate = RowGate::RowCounter;
};

/// The export of a sheet as a workbook, shared by every screen that saves its sheet:
/// the main window's save dialog opens in "Excel Files" with `proposedName` (cleaned
/// for a file name, ".xlsx" added); the name chosen keeps an ending ".xlsx", has an
/// ending ".xls" replaced by ".xlsx" and gets ".xlsx" added otherwise (any letter
/// case); Cancel ends it without a word; a file that exists is overwritten only after
/// "Are you sure you want to overwrite" is answered Yes; a workbook that cannot be
/// written says why. True when the workbook was written (its
/// path then in `savedPath` when given). `overwriteTitle` titles the overwrite question
/// ("" gives the program's own title).
bool SaveSheetAsWorkbook(const plat::SheetModel& sheet, const QString& proposedName, QString* savedPath = nullptr,
                         const QString& overwriteTitle = plat::kQuestionTitle);

class ReportFrame : public QWidget {
    Q_OBJECT
public:
    static inline const QString kShowCaption = QStringLiteral("Show - F5");
    static inline const QString kPrintCaption = QStringLiteral("Print - F7");
    static inline const QString kExportCaption = QStringLiteral("Export- F11");
    static inline const QString kCloseCaption = QStringLiteral("Close- F9");
    static inline const QString kNoDetails = QStringLiteral("No details found.   ");
    static inline const QString kOverwrite = QStringLiteral("Are you sure you want to overwrite");
    static inline const QString kExportFilter = QStringLiteral("Excel Files (*.xlsx)");

    // Controls.
    plat::SheetGrid* FBook = nullptr;
    QPushButton* CmShow = nullptr;
    QPushButton* CmPrint = nullptr;
    QPushButton* CmExport = nullptr;
    QPushButton* CmClose = nullptr;
    /// Put up by a screen that shows the fill's progress or status text (anywhere in its
    /// layout); while they are null the frame leaves progress and status unshown.
    QProgressBar* PBar = nullptr;
    QLabel* LbStatus = nullptr;

    /// At least the frame's opening size (11835 x 6885 twips): the main window sizes a
    /// child window by its hint, and a screen with few boxes would open cramped. A
    /// screen of a fixed size gives that size.
    QSize sizeHint() const override;

    /// The last row the fill wrote: 0 when the screen opens and after a failed Show.
    /// Export refuses while it is 4 or less.
    int GridRow = 0;

    plat::SheetModel& sheet() { return FBook->model(); }
    const plat::SheetModel& sheet() const { return FBook->model(); }
    /// The text of a cell as the grid shows it.
    QString cell(int r, int c) const { return sheet().text(r, c); }

    // Handlers: the buttons and the keys call them; tests call them directly.
    virtual void CmShow_Click();
    virtual void CmPrint_Click();
    virtual void CmExport_Click();
    virtual void CmClose_Click();

    /// The screen's keys: F5 Show, F7 Print, F11 Export, F9 Close (none when the
    /// screen leaves them unbound). True when handled.
    bool Form_KeyDown(int key);

    /// The report's setup on the sheet (the screen's constructor calls it last), and
    /// row 1, column 1 the active cell.
    void SetupReportGrid();
    /// Saves the report's sheet as a workbook through the save dialog (Export's steps);
    /// true when the workbook was written.
    bool ExportGridToExcel();
    /// The report's print; a failure shows its message.
    void PrintGridReport();

    /// True while this screen's Show is filling the sheet.
    bool isBuilding() const { return building_; }

    /// Runs one export of the Export menu (the item's export, or the screen's own for
    /// "Report" when it declared none): refused while busy, then its gate, then the save.
    void ExportItem_Click(ExportItem item);
    /// What the main window's Export menu calls back on a screen of this frame; a folder
    /// registers it under the screen's name (mdlSotrava::registerExport).
    static mdlSotrava::ExportCallbacks exportMenuCallbacks();

    /// The connection Show reads on (the shared one unless set; a second connection
    /// stands for a second workstation in tests).
    void useConnection(const plat::Db& db) { db_ = db; }
    const plat::Db& db() const { return db_; }
    /// The connection the fill reads over: the private connection while a Show of a
    /// screen with ReportFrameOptions::privateConnection runs, db() otherwise.
    const plat::Db& fillDb() const;
    /// True while the frame holds the fill's private connection open.
    bool privateConnectionOpen() const { return private_ != nullptr; }

    /// The caption the screen was opened with (the proposed export names start with it),
    /// whatever a run shows meanwhile.
    QString caption() const { return caption_; }

    /// Whether the automatic refresh runs, and whether a due refresh waits for the
    /// program to be free.
    bool autoRefreshing() const;
    bool refreshWaiting() const { return refreshWaiting_; }
    /// One tick of the automatic refresh (its timer calls it; tests call it directly).
    void AutoRefresh_Tick();

protected:
    explicit ReportFrame(const QString& caption, QWidget* parent = nullptr);
    ReportFrame(const QString& caption, const ReportFrameOptions& options, QWidget* parent = nullptr);
    ~ReportFrame() override;

    /// The login context as a report reads it. Taken afresh when the sheet is laid out
    /// (at opening and at every Show), the product's name looked up (a product missing
    /// from its master shows the master's message); Print and Export read the scope of
    /// the last layout and never look the product up again.
    ReportScope scope() const;
    /// The input bar between the grid and the buttons, for the screen's own boxes.
    QHBoxLayout* inputBar() const { return inputBar_; }
    /// Takes the four buttons out of the frame's bottom row, for a screen that places
    /// them among its own boxes (its layout adds them again).
    void takeButtons();
    /// Shows a message of the fill (information icon) while the fill waits. A screen
    /// may do more (put the focus on the box the message is about).
    virtual void fillMessage(const QString& text);
    /// Shows a refusal of the fill with its icon and puts the focus on the box mapped
    /// to its field.
    virtual void showRefusal(const ReportRefusal& refusal);

    /// The box a refusal on `field` focuses.
    void mapField(const QString& field, QWidget* box) { fields_[field] = box; }
    QWidget* fieldBox(const QString& field) const;

    /// A code box with its picker and name look-up, reading over this screen's
    /// connection (common/code_box.h).
    CodeBox* addCodeBox(CodeBoxSpec spec);

    /// The screen's Enter order (made on first use); declareEnter adds pairs to it.
    EnterOrder* enterOrder();
    void declareEnter(std::initializer_list<EnterOrder::Step> steps) { enterOrder()->add(steps); }

    /// A double-click on a cell of `grid` (FBook when null) runs `hook` with its row and
    /// column, through the guard; nothing while the fill runs.
    void setDrillDown(std::function<void(int row, int col)> hook, plat::SheetGrid* grid = nullptr);

    /// Another export, reached through the main window's Export menu: once a screen
    /// declares one, Export names the screen as the menu's requester and opens the
    /// menu (the screen's folder registers exportMenuCallbacks() under its name).
    void addExport(ExportItem item, SheetExport e);

    /// Automatic refresh: a timer ticks every `tickMs`; each tick asks `due` (the
    /// screen's own counting) whether a Show is due. A due Show that meets the program
    /// busy (a fill or run, a modal box or picker) waits, and runs at the first tick
    /// the program is free. Closing the screen ends it.
    void startAutoRefresh(std::function<bool()> due, int tickMs = 1000);
    void stopAutoRefresh();

    void closeEvent(QCloseEvent* event) override;

private:
    template <class R> friend class ReportScreen;
    /// What Export proposes and saves.
    struct ExportJob {
        QString name;
        const plat::SheetModel* sheet = nullptr;
    };
    // The hosted report, reached through ReportScreen<R>, each with the boxes read anew.
    virtual void setupReport() = 0;
    virtual int runReport(ProgressSink& progress) = 0;
    virtual PrintResult printReport() = 0;
    virtual ExportJob exportJob() = 0;

    class FillProgress;
    /// While it lives, scope() hands out the scope of the last layout.
    class ScopeOfLastLayout {
    public:
        explicit ScopeOfLastLayout(ReportFrame& f) : f_(f), was_(f.reuseScope_) { f_.reuseScope_ = true; }
        ~ScopeOfLastLayout() { f_.reuseScope_ = was_; }

    private:
        ReportFrame& f_;
        bool was_;
    };
    /// Opens the private connection of a screen that asks for one (nothing otherwise);
    /// the refusal when the connection mode names no server. A server that cannot be
    /// reached throws plat::DbError.
    std::optional<ReportRefusal> openPrivateConnection();
    /// The grid on this screen that shows `sheet` (nullptr: none).
    plat::SheetGrid* gridOf(const plat::SheetModel& sheet) const;
    /// The gate's verdict; false (after "No details found.   ") when it refuses.
    bool passes(RowGate gate) const;
    void saveExport(const SheetExport& e);

    QHBoxLayout* inputBar_ = nullptr;
    QHBoxLayout* buttonRow_ = nullptr;
    ReportFrameOptions options_;
    QString caption_;
    plat::Db db_;
    std::unique_ptr<plat::OwnConnection> private_;
    /// The scope of the last layout, and whether scope() hands it out (Print, Export).
    mutable std::optional<ReportScope> scope_;
    bool reuseScope_ = false;
    /// Whether the fill placed the active cell of FBook.
    bool fillPlacedCell_ = false;
    bool building_ = false;
    bool closePending_ = false;
    bool refused_ = false;
    std::map<QString, QPointer<QWidget>> fields_;
    EnterOrder* enterOrder_ = nullptr;
    std::map<ExportItem, SheetExport> exports_;
    QTimer* refreshTimer_ = nullptr;
    std::function<bool()> refreshDue_;
    bool refreshWaiting_ = false;
};

/// A report screen over the report class R (a Report<Params>).
template <class R>
class ReportScreen : public ReportFrame {
public:
    using Params = typename R::Params;
    static_assert(std::is_base_of_v<Report<Params>, R>, "a report screen hosts a common::Report");

    /// The report this screen shows.
    R report;

protected:
    explicit ReportScreen(const QString& caption, QWidget* parent = nullptr)
        : ReportScreen(caption, ReportFrameOptions{}, parent)
    {
    }
    ReportScreen(const QString& caption, const ReportFrameOptions& options, QWidget* parent = nullptr)
        : ReportFrame(caption, options, parent)
    {
        // A report without print has no Print button, and F7 does nothing.
        if (!report.prints()) CmPrint->hide();
    }

    /// Reads the screen's boxes into the report's parameters (their scope from
    /// scope()); run at opening and at every Show, Print and Export.
    virtual Params parameters() const = 0;

private:
    void setupReport() final { report.setup(sheet(), parameters()); }
    int runReport(ProgressSink& progress) final
    {
        const Params p = parameters();
        if (const std::optional<ReportRefusal> refused = openPrivateConnection())
            return report.refuseRun(p, sheet(), progress, *refused);
        return report.run(fillDb(), p, sheet(), progress);
    }
    PrintResult printReport() final
    {
        if (!report.prints()) return {};
        const ScopeOfLastLayout same(*this);
        return report.print(sheet(), parameters());
    }
    ExportJob exportJob() final
    {
        const ScopeOfLastLayout same(*this);
        const Params p = parameters();
        return {report.exportFileName(caption(), p), &report.exportSheet(sheet(), p)};
    }
};

} // namespace common
