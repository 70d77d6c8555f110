#pragma once
// The report-screen frame: a spreadsheet grid over the full width, a frame for the
// report's own inputs, and the buttons "Show - F5", "Print - F7", "Export- F11" and
// "Close- F9" with their keys.
//
// The grid: row 1 "VS - " and the product's name, row 2 the unit name (or
// "CORPORATE"), row 3 the report's title, rows 4 and 5 the column headings, data from
// row 6. A hidden column (by default the one after the last shown column) holds each
// row's kind ("det", "EndTot", "x" ...); printing walks the rows from the first data row
// and stops at the first row whose kind is empty.
//
// A report derives from the frame and supplies:
//   - SetupReportGrid(): rows 1 to 5 and the grid's layout (helpers below), run when
//     the screen opens (call it from the report's constructor) and at every Show;
//   - GridFill(): the report's rows from row 6, setting GridRow to the last row written;
//   - PrintRow(): the lines of one grid row on paper, by its kind; with headingLines()
//     (or a PrintPageHeader() of its own), printFileName() and pageSetup().
// The frame does the rest:
//   - Show: refused at once while anything is busy (the hourglass); otherwise the
//     hourglass, SetupReportGrid, GridFill, and the grid's last cell made active;
//   - Print: the print file, page by page (header, rows by kind, footer), handed to the
//     spooler; refused while this screen's own Show is still filling the grid;
//   - Export: refused at once while busy; "No details found.   " until a fill has set
//     GridRow past the heading rows; the main window's save dialog in "Excel Files",
//     "Are you sure you want to overwrite" for an existing file, then the workbook;
//   - Close: closes the screen; a Close while its Show is filling waits for the fill
//     to end, so the grid is never torn down under its builder.
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "common/print_file.h"
#include "platform/sheet.h"
#include "platform/sheet_grid.h"

class QHBoxLayout;

namespace common {

/// The export of a sheet as a workbook, shared by every screen that saves its sheet:
/// the main window's save dialog opens in "Excel Files" with `proposedName` (cleaned
/// for a file name, ".xlsx" added); Cancel ends it without a word; a file that exists
/// is overwritten only after "Are you sure you want to overwrite" is answered Yes; a
/// workbook that cannot be written says why. True when the workbook was written.
bool SaveSheetAsWorkbook(const plat::SheetModel& sheet, const QString& proposedName);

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

    /// The last grid row the fill wrote: 0 when the screen opens, 5 when a fill starts
    /// (4 for reports whose data start at row 5). Export refuses while it is 4 or less.
    int GridRow = 0;

    plat::SheetModel& sheet() { return FBook->model(); }
    const plat::SheetModel& sheet() const { return FBook->model(); }

    // Handlers: the buttons and the keys call them; tests call them directly.
    virtual void CmShow_Click();
    virtual void CmPrint_Click();
    virtual void CmExport_Click();
    virtual void CmClose_Click();

    /// The screen's keys: F5 Show, F7 Print, F11 Export, F9 Close. True when handled.
    bool Form_KeyDown(int key);

    /// Saves the grid as a workbook through the save dialog (Export's steps).
    void ExportGridToExcel();
    /// Prints the grid: header, one PrintRow per row until an empty kind, footer,
    /// spooler. A report with a print of another shape overrides it.
    virtual void PrintGridReport();

    /// True while this screen's Show is filling the grid.
    bool isBuilding() const { return building_; }

    /// The row kind of a grid row, compared exactly by the print routines.
    QString RowKind(int r) const;
    void setRowKind(int r, const QString& kind);
    /// The kind column: the one set, else the column after the last shown column.
    int kindColumn() const;
    /// The first data row (6 unless the report says otherwise).
    int firstDataRow() const { return firstDataRow_; }

    /// The text of a cell as the grid shows it.
    QString cell(int r, int c) const { return sheet().text(r, c); }

protected:
    explicit ReportFrame(const QString& caption, QWidget* parent = nullptr);

    // ---- what a report supplies
    virtual void SetupReportGrid() = 0;
    virtual void GridFill() = 0;
    /// Writes one grid row of kind `kind` (never empty) with out.line(); the page test
    /// has already been made for this row.
    virtual void PrintRow(PrintFile& out, int row, const QString& kind) = 0;
    /// The lines between the two rules of the page header (grid rows 4 and 5 laid out).
    virtual QStringList headingLines() const { return {}; }
    /// The page header: titleLines(), a rule, headingLines(), a rule.
    virtual QStringList PrintPageHeader() const;
    /// The print file's name in the application folder.
    virtual QString printFileName() const { return QStringLiteral("rpt.prn"); }
    virtual PageSetup pageSetup() const { return kReportPage; }
    /// The name the save dialog proposes, without extension: the caption, a blank, the
    /// current unit's code, a blank and today as "dd-MMM-yyyy". Reports give their own date.
    virtual QString exportFileName() const;

    // ---- helpers for the reports
    /// Rows 1 to 3 of the header, as most reports print them: "\E\D" cell (1,1) in 40
    /// "\e\d"; "\E\C" cell (2,1) in 40 "\e\c"; "\E\D\C" cell (3,1) in 80 "\e\d\c".
    QStringList titleLines() const;
    /// Rows 1 to 3 and the frame's looks: `shownCols` shown columns, row 1 500 high,
    /// row 1 "VS - " and the current product's name (Book Antiqua 14 bold navy), row 2
    /// the current unit's name or "CORPORATE" (10 bold navy), row 3 `title` (8 bold
    /// navy), rows 1 to 5 frozen at the top.
    void setupTitleRows(int shownCols, const QString& title, bool corporate = false);
    /// Rows 4 and 5: the headings of columns 1 onward (ARIAL 8 bold, thin borders on
    /// every cell, silver fill over the shown columns) and the column widths (grid
    /// units; 0 hides a column). The kind column's width is set to 0 as well.
    void setupHeadings(const QStringList& row4, const QStringList& row5, const QList<int>& widths);
    /// Empties rows from the first data row to the grid's last row, every shown column
    /// and the kind column, contents and looks; GridRow goes back to the row before.
    void clearBody();
    /// Sets the kind column explicitly (a hidden column inside the shown ones).
    void setKindColumn(int c) { kindColumn_ = c; }
    void setFirstDataRow(int r) { firstDataRow_ = r; }
    /// The input frame between the grid and the buttons, for the report's own boxes.
    QHBoxLayout* inputBar() const { return inputBar_; }

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QHBoxLayout* inputBar_ = nullptr;
    int kindColumn_ = 0;
    int firstDataRow_ = 6;
    bool building_ = false;
    bool closePending_ = false;
    bool centred_ = false;
};

} // namespace common
