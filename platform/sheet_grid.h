#pragma once
// The report sheet on screen: a view over a SheetModel with the model's fonts, colours,
// fills, borders, alignment, hidden columns, row heights and frozen leading rows and
// columns. Texts overflow into empty cells on their right and centre across empty
// cells marked so, as in a spreadsheet. Rows and columns count from 1.
//
// The view follows its model by itself: a timer compares the model's revisions and
// redraws only the cells in sight, so a builder that lets window events run after each
// row is seen filling the sheet; refresh() catches up at once.
//
// Figures (number cells, and texts written as amounts: "1,250.00") are never seen cut:
// one whose cell stands partly out of sight (at the view's right edge, or scrolled
// under the frozen columns) is drawn whole in the piece in sight, right where its
// alignment puts it there, or not at all where that piece cannot hold it; a figure
// wider than its column shows as "#" signs, as a spreadsheet shows a figure its column
// cannot hold. fitFigures() widens the columns on screen to their widest figure.
#include "platform/sheet.h"

#include <QElapsedTimer>
#include <QFontMetrics>
#include <QHash>
#include <QRect>
#include <QPointer>
#include <QWidget>
#include <memory>

class QTableView;
class QTimer;

namespace plat {

class SheetTableModel;
class SheetDelegate;

class SheetGrid : public QWidget {
    Q_OBJECT
public:
    /// A grid over a model of its own.
    explicit SheetGrid(QWidget* parent = nullptr);
    /// A grid over `model`, which must outlive the grid.
    explicit SheetGrid(SheetModel* model, QWidget* parent = nullptr);
    ~SheetGrid() override;

    SheetModel& model() { return *model_; }
    const SheetModel& model() const { return *model_; }

    /// Brings the view up to the model now (the timer would within a moment).
    void refresh();

    /// Selects a rectangle (clamped to the extent); the active cell stays.
    void select(const Range& range);
    /// The selected rectangle; the active cell when nothing else is selected.
    Range selection() const;

    void setActiveCell(int r, int c);
    int activeRow() const { return activeRow_; }
    int activeCol() const { return activeCol_; }

    /// Scrolls so that row r is the first row shown below the frozen rows
    /// (column c the first shown right of the frozen columns).
    void setTopRow(int r);
    void setLeftCol(int c);
    /// Back to the start: the first row below the frozen rows on top, the first column
    /// right of the frozen columns at the left.
    void showFromStart();
    /// Scrolls the least so that row r stands wholly in view below the frozen rows: at
    /// the bottom of the view when it lies below it, at the top when above; nothing when
    /// it is in view already (or frozen).
    void showRow(int r);
    int topRow() const;
    int leftCol() const;

    /// On-screen sizes of the model's units (width in 1/256 character, height in twips).
    static int widthToPixels(int units);
    /// The blank kept between a cell's text and its left and right edges, in pixels.
    static constexpr int kTextInset = 2;
    /// The on-screen width of one character of a column width (a digit of the default font).
    static qreal characterWidth();
    static int heightToPixels(int twips);

    /// Widens on screen every shown column whose widest figure or date needs more room
    /// than the model's width gives it (measured in each cell's font); the model's widths
    /// stay as they are, and so does every column whose figures and dates fit. Kept
    /// until the next call.
    void fitFigures();

    /// What the main view shows of the text of cell (r, c), and where in its viewport:
    /// the text whole, "#" signs where a figure's column cannot hold it, or nothing (an
    /// empty text and area) for an empty cell, one out of sight, or a figure with no
    /// room in the piece of its cell in sight.
    struct ShownText {
        QString text;
        QRect area;
    };
    ShownText shownText(int r, int c) const;
    /// Whether a cell holds a figure: a number, or a text written as an amount.
    static bool isFigure(const SheetModel& m, int r, int c);
    /// Whether a cell holds a text written as a date ("30-Nov-2026", "30-11-26").
    static bool isDate(const SheetModel& m, int r, int c);

    /// The main table, for tests and for screens that need its geometry.
    QTableView* tableView() const { return view_; }

signals:
    void cellClicked(int r, int c);
    void cellDoubleClicked(int r, int c);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    friend class SheetDelegate;
    /// Where a figure with text area `textArea` is seen in `view`: the piece of the
    /// viewport in sight (right of the frozen columns on the views that scroll sideways),
    /// the text whole in it where it fits; else nothing in a cell cut by the edge, and
    /// "#" signs in one wholly in sight.
    ShownText placeFigure(const QTableView* view, const QString& text, const QRect& textArea,
                          const QFontMetrics& fm) const;
    void build();
    void refreshNow();
    void applyTopRow();
    void syncLayout();
    void placePanes();
    QTableView* makeView(QWidget* parent);
    void onCurrentChanged(int r, int c);

    std::unique_ptr<SheetModel> own_;
    SheetModel* model_ = nullptr;
    SheetTableModel* table_ = nullptr;
    QTableView* view_ = nullptr;
    QTableView* rowPane_ = nullptr;     // frozen rows, over the top of the view
    QTableView* colPane_ = nullptr;     // frozen columns, over its left side
    QTableView* cornerPane_ = nullptr;  // both, over the top left corner
    QTimer* timer_ = nullptr;
    quint64 seenContent_ = ~0ull;
    quint64 seenLayout_ = ~0ull;
    QList<int> sizedRows_;
    int shownFrozenRows_ = 0;
    int pendingTopRow_ = 0;  // a top row still to scroll to
    QElapsedTimer lastScroll_;
    int shownFrozenCols_ = 0;  // rows given a height of their own on screen
    int activeRow_ = 1;
    int activeCol_ = 1;
    QHash<int, int> figureWidths_;  // columns widened for their figures, in pixels
};

} // namespace plat
