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
//   - Show: refused at once while anything is busy (the hourglass is the busy flag);
//     otherwise the hourglass, the boxes read into the parameters, the report run
//     (setup, data rows emptied, fill) with a progress sink that moves PBar and
//     LbStatus, lets the event loop breathe and shows the fill's messages (information
//     icon); GridRow becomes the last row written and the sheet's last cell the active
//     one. A database error is shown with the information icon, any other error by the
//     handlers' guard; either way the sheet keeps its titles and headings only and
//     GridRow is 0.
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
// A report with a second grid: the screen adds a plat::SheetGrid over the report's
// second sheet (a member of the report) to its layout, and a box whose choice the
// parameters carry, which the report's print() and exportSheet() follow. How a new
// report and its screen are written: report.h.
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <type_traits>

#include "common/report.h"
#include "platform/messages.h"
#include "platform/sheet.h"
#include "platform/sheet_grid.h"

class QHBoxLayout;
class QLabel;
class QProgressBar;

namespace common {

/// What a report screen may change of the frame's ways.
struct ReportFrameOptions {
    /// F5, F7, F11 and F9 press Show, Print, Export and Close; false leaves the keys
    /// named in the captions unbound (caption text only).
    bool functionKeys = true;
    /// The title of the question "Are you sure you want to overwrite"; "" gives the
    /// program's own title.
    QString overwriteTitle = plat::kQuestionTitle;
};

/// The export of a sheet as a workbook, shared by every screen that saves its sheet:
/// the main window's save dialog opens in "Excel Files" with `proposedName` (cleaned
/// for a file name, ".xlsx" added); Cancel ends it without a word; a file that exists
/// is overwritten only after "Are you sure you want to overwrite" is answered Yes; a
/// workbook that cannot be written says why. True when the workbook was written (its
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
    /// child window by its hint, and a screen with few boxes would open cramped.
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
    /// Saves the report's sheet as a workbook through the save dialog (Export's steps).
    void ExportGridToExcel();
    /// The report's print; a failure shows its message.
    void PrintGridReport();

    /// True while this screen's Show is filling the sheet.
    bool isBuilding() const { return building_; }

protected:
    explicit ReportFrame(const QString& caption, QWidget* parent = nullptr);
    ReportFrame(const QString& caption, const ReportFrameOptions& options, QWidget* parent = nullptr);

    /// The login context as a report reads it, taken now; the product's name is looked
    /// up (a product missing from its master shows the master's message).
    static ReportScope scope();
    /// The input bar between the grid and the buttons, for the screen's own boxes.
    QHBoxLayout* inputBar() const { return inputBar_; }
    /// Takes the four buttons out of the frame's bottom row, for a screen that places
    /// them among its own boxes (its layout adds them again).
    void takeButtons();
    /// Shows a message of the fill (information icon) while the fill waits. A screen
    /// may do more (put the focus on the box the message is about).
    virtual void fillMessage(const QString& text);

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

    QHBoxLayout* inputBar_ = nullptr;
    QHBoxLayout* buttonRow_ = nullptr;
    ReportFrameOptions options_;
    bool building_ = false;
    bool closePending_ = false;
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
        return report.run(plat::Db::shared(), parameters(), sheet(), progress);
    }
    PrintResult printReport() final { return report.prints() ? report.print(sheet(), parameters()) : PrintResult{}; }
    ExportJob exportJob() final
    {
        const Params p = parameters();
        return {report.exportFileName(windowTitle(), p), &report.exportSheet(sheet(), p)};
    }
};

} // namespace common
