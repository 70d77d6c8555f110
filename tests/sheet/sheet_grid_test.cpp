// The report sheet on screen: a double-click reports the 1-based cell under the
// mouse, the active cell and the first row shown below the frozen rows follow the
// calls, and a picture of a small report is kept for a look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>

#include "platform/sheet_grid.h"
#include "tests/support/test_env.h"

using plat::Border;
using plat::CellFont;
using plat::HAlign;
using plat::Range;
using plat::SheetGrid;
using plat::VAlign;

namespace {

/// A sheet of three rows and columns without grid lines, `text` in its first cell and
/// the first two columns `first` and `second` wide.
void textInFirstCell(plat::SheetModel& m, const QString& text, int first, int second)
{
    m.setLastCol(3);
    m.setLastRow(3);
    m.setShowGridLines(false);
    m.setText(1, 1, text);
    m.setColWidth(1, first);
    m.setColWidth(2, second);
}

/// The main pane: the largest of the grid's views.
QTableView* mainPane(const SheetGrid& grid)
{
    QTableView* view = nullptr;
    for (QTableView* v : grid.findChildren<QTableView*>())
        if (!view || v->width() * v->height() > view->width() * view->height()) view = v;
    return view;
}

void fillReport(plat::SheetModel& m, int agents)
{
    m.setLastCol(6);
    m.setRowHeight(1, 500);
    m.setText(1, 1, QStringLiteral("VS - Vesper Daily"));
    m.setFont(Range::cell(1, 1), CellFont{QStringLiteral("Book Antiqua"), 14, true, plat::colorFromBgr(0x800000)});
    m.setText(2, 1, QStringLiteral("Head Office"));
    m.setFont(Range::cell(2, 1), CellFont{QStringLiteral("Book Antiqua"), 10, true, plat::colorFromBgr(0x800000)});
    m.setText(3, 1, QStringLiteral("Outstanding Report From Jan 2026"));
    m.setFont(Range::cell(3, 1), CellFont{QStringLiteral("Book Antiqua"), 8, true, plat::colorFromBgr(0x800000)});
    const char* headings[] = {"Code", "Agent Name", "Copy", "Receipt", "Journals", "kind"};
    for (int c = 1; c <= 5; ++c) m.setText(4, c, QString::fromLatin1(headings[c - 1]));
    m.setFont(Range{4, 1, 4, 5}, CellFont{QStringLiteral("ARIAL"), 8, true, Qt::black});
    m.setBorder(Range{4, 1, 4, 5}, Border::allThin());
    m.setFill(Range{4, 1, 4, 5}, QColor(192, 192, 192));
    m.setHAlign(Range{4, 3, 4, 5}, HAlign::Right);
    m.freeze(4);
    m.setColWidth(1, 1750);
    m.setColWidth(2, 8000);
    m.setColWidth(6, 0);
    int r = 4;
    for (int i = 1; i <= agents; ++i) {
        ++r;
        m.setText(r, 1, QStringLiteral("A%1").arg(i, 3, 10, QChar(u'0')));
        m.setText(r, 2, QStringLiteral("Agent %1,Place").arg(i));
        m.setNumber(r, 3, 10 * i);
        m.setNumber(r, 4, plat::Decimal(i * 125) / plat::Decimal(10));
        m.setNumber(r, 5, 0);
        m.setText(r, 6, QStringLiteral("det"));
        m.setFont(Range{r, 1, r, 5}, CellFont{QStringLiteral("ARIAL"), 8, false, Qt::black});
        m.setAlignment(Range{r, 3, r, 5}, HAlign::Right, VAlign::Centre, false);
        m.setNumberFormat(Range::cell(r, 3), QStringLiteral("0"));
        m.setNumberFormat(Range::cell(r, 4), QStringLiteral("0.00"));
        m.setNumberFormat(Range::cell(r, 5), QStringLiteral("#,##"));
    }
    ++r;
    m.setText(r, 1, QStringLiteral("Grand Total"));
    m.setNumber(r, 4, 9999.5);
    m.setFont(Range{r, 1, r, 5}, CellFont{QStringLiteral("ARIAL"), 8, true, QColor(128, 0, 0)});
    m.setNumberFormat(Range::cell(r, 4), QStringLiteral("0.00"));
    m.setBorder(Range{r, 1, r, 5}, Border::outlineOnly(plat::Line::Medium));
    m.setText(r + 2, 1, QStringLiteral("Centred across"));
    m.setHAlign(Range{r + 2, 1, r + 2, 5}, HAlign::CentreAcross);
    m.setFill(Range{r + 2, 1, r + 2, 5}, plat::colorFromBgr(0xFFFFC0));
    m.setLastRow(r + 4);
}

/// `rows` by `cols` cells, every column `width` wide, `frozenRows` and `frozenCols` frozen.
void sizeSheet(plat::SheetModel& m, int rows, int cols, int frozenRows, int frozenCols, int width)
{
    m.setLastCol(cols);
    m.setLastRow(rows);
    m.freeze(frozenRows, frozenCols);
    for (int col = 1; col <= cols; ++col) m.setColWidth(col, width);
}

void mouse(QWidget* w, QEvent::Type type, QPoint at)
{
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

TEST(SheetGrid, DoubleClickGivesTheCellUnderTheMouse)
{
    SheetGrid grid;
    fillReport(grid.model(), 12);
    grid.model().setShowGridLines(false);
    grid.model().setShowRowHeadings(false);
    grid.model().setShowColHeadings(false);
    grid.resize(640, 360);
    grid.show();
    grid.refresh();
    QApplication::processEvents();

    QTableView* view = grid.tableView();
    EXPECT_EQ(view->model()->rowCount(), 21);
    EXPECT_EQ(view->model()->columnCount(), 6);
    EXPECT_TRUE(view->isColumnHidden(5)) << "a width-0 column is hidden";
    EXPECT_FALSE(view->showGrid());
    EXPECT_FALSE(view->verticalHeader()->isVisible());
    EXPECT_EQ(view->model()->index(6, 3).data().toString(), QStringLiteral("37.50"));

    std::vector<std::pair<int, int>> doubles, clicks;
    QObject::connect(&grid, &SheetGrid::cellDoubleClicked, [&](int r, int c) { doubles.emplace_back(r, c); });
    QObject::connect(&grid, &SheetGrid::cellClicked, [&](int r, int c) { clicks.emplace_back(r, c); });

    // Row 9 lies below the frozen rows; its agent row is the 5th.
    const QPoint at = view->visualRect(view->model()->index(8, 2)).center();
    QWidget* vp = view->viewport();
    mouse(vp, QEvent::MouseButtonPress, at);
    mouse(vp, QEvent::MouseButtonRelease, at);
    mouse(vp, QEvent::MouseButtonDblClick, at);
    mouse(vp, QEvent::MouseButtonRelease, at);
    ASSERT_EQ(doubles.size(), 1u);
    EXPECT_EQ(doubles[0], std::make_pair(9, 3));
    ASSERT_FALSE(clicks.empty());
    EXPECT_EQ(clicks[0], std::make_pair(9, 3));
    EXPECT_EQ(grid.activeRow(), 9);
    EXPECT_EQ(grid.activeCol(), 3);
}

TEST(SheetGrid, ActiveCellSelectionAndScrolling)
{
    SheetGrid grid;
    fillReport(grid.model(), 60);
    grid.resize(640, 300);
    grid.show();
    QApplication::processEvents();

    grid.setActiveCell(65, 6);
    EXPECT_EQ(grid.activeRow(), 65);
    EXPECT_EQ(grid.activeCol(), 6);
    // The sheet shrinks below the active cell: the cursor comes back inside it.
    grid.model().setLastRow(30);
    grid.refresh();
    EXPECT_EQ(grid.activeRow(), 30);

    grid.select(Range{10, 5, 6, 2});
    const Range sel = grid.selection();
    EXPECT_EQ(sel.r1, 6);
    EXPECT_EQ(sel.c1, 2);
    EXPECT_EQ(sel.r2, 10);
    EXPECT_EQ(sel.c2, 5);

    // With rows 1 to 4 frozen, the top row is the first row shown below them.
    grid.setTopRow(12);
    EXPECT_EQ(grid.topRow(), 12);
    grid.setTopRow(3);
    EXPECT_EQ(grid.topRow(), 5) << "a frozen row as top row scrolls back to the start";
}

TEST(SheetGrid, PictureOfASmallReport)
{
    SheetGrid grid;
    fillReport(grid.model(), 40);
    grid.model().setShowGridLines(false);
    grid.resize(560, 420);
    grid.show();
    QApplication::processEvents();
    grid.setTopRow(9);  // scrolled: the frozen title and heading rows stay on top
    grid.setActiveCell(12, 2);
    QApplication::processEvents();
    const QString file = testenv::tempFolder() + QStringLiteral("/sheet-grid.png");
    ASSERT_TRUE(grid.grab().save(file));
    EXPECT_EQ(grid.topRow(), 9);
}

// A builder writes row by row and lets window events run after each: the view follows
// the growing sheet while it fills, and ends showing all of it.
TEST(SheetGrid, FollowsALongFill)
{
    SheetGrid grid;
    plat::SheetModel& m = grid.model();
    m.setLastCol(14);
    m.setLastRow(5);
    m.freeze(5);
    grid.resize(800, 500);
    grid.show();
    QElapsedTimer clock;
    clock.start();
    for (int r = 6; r < 20006; ++r) {
        m.setText(r, 1, QStringLiteral("A%1").arg(r));
        for (int c = 3; c <= 13; ++c) m.setNumber(r, c, plat::Decimal(r) / plat::Decimal(100));
        m.setText(r, 14, QStringLiteral("det"));
        m.setFont(Range{r, 1, r, 13}, CellFont{QStringLiteral("ARIAL"), 8, false, Qt::black});
        m.setNumberFormat(Range{r, 3, r, 13}, QStringLiteral("0.00"));
        if (r > 15) grid.setTopRow(r - 14);
        QApplication::processEvents();
    }
    grid.refresh();
    RecordProperty("fill_ms", int(clock.elapsed()));
    EXPECT_EQ(grid.tableView()->model()->rowCount(), 20005);
    // The last rows are in sight (the view cannot scroll past the sheet's end).
    QTableView* view = grid.tableView();
    const QRect last = view->visualRect(view->model()->index(20004, 0));
    EXPECT_TRUE(view->viewport()->rect().intersects(last))
        << last.y() << " in " << view->viewport()->height() << ", top row " << grid.topRow();
    EXPECT_GT(grid.topRow(), 19950);
    EXPECT_EQ(grid.tableView()->model()->index(20004, 12).data().toString(), QStringLiteral("200.05"));
}

// A text in a hidden column never runs into the empty cells on its right; in a narrow
// column it does.
TEST(SheetGrid, HiddenColumnKeepsItsText)
{
    auto darkInColumnTwo = [](int firstWidth) {
        SheetGrid grid;
        textInFirstCell(grid.model(), QStringLiteral("WWWWWWWWWW"), firstWidth, 2000);
        grid.refresh();
        grid.resize(400, 200);
        grid.show();
        QApplication::processEvents();
        QTableView* view = mainPane(grid);
        const QImage image = view->viewport()->grab().toImage();
        const QRect cell = view->visualRect(view->model()->index(0, 1)).adjusted(2, 2, -2, -2);
        int dark = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                if (qGray(image.pixel(x, y)) < 128) ++dark;
        return dark;
    };
    EXPECT_EQ(darkInColumnTwo(0), 0);
    EXPECT_GT(darkInColumnTwo(300), 0);
}

// The active cell's frame goes round the whole text the cell shows: a title in a narrow
// first column that runs on into the next is not crossed by the frame's right edge.
TEST(SheetGrid, TheActiveCellsFrameGoesRoundTheTextItShows)
{
    SheetGrid grid;
    plat::SheetModel& m = grid.model();
    textInFirstCell(m, QStringLiteral("VS - Daily"), 100, 6000);
    m.setFont(Range::cell(1, 1), CellFont{QStringLiteral("Arial"), 14, true, plat::colorFromBgr(0x0000FF)});
    grid.refresh();
    grid.resize(500, 200);
    grid.show();
    grid.setActiveCell(1, 1);
    QApplication::processEvents();
    QTableView* view = mainPane(grid);
    const QImage image = view->viewport()->grab().toImage();
    const QRect a1 = view->visualRect(view->model()->index(0, 0));
    const QRect b1 = view->visualRect(view->model()->index(0, 1));
    const auto blackIn = [&image](int x0, int x1, int y0, int y1) {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (qRed(image.pixel(x, y)) < 60 && qGreen(image.pixel(x, y)) < 60 && qBlue(image.pixel(x, y)) < 60) ++n;
        return n;
    };
    const int top = a1.top() + 3, bottom = a1.bottom() - 3;
    EXPECT_EQ(blackIn(a1.right() - 2, a1.right(), top, bottom), 0) << "no frame line across the text";
    EXPECT_GT(blackIn(a1.left(), a1.left() + 1, top, bottom), 0) << "the frame's left edge";
    EXPECT_GT(blackIn(a1.left(), b1.right(), a1.top(), a1.top() + 1), 0) << "the frame's top";
}

// A figure is seen whole or not at all, never a part of it: at the view's right edge it
// stands whole in the piece in view, under the frozen columns' pane it stands whole right
// of it, where the piece in view cannot hold it nothing of it shows; a column too narrow
// for its widest figure shows "#" signs until fitFigures() widens it on screen (the
// model's width stays).
TEST(SheetGrid, FiguresAreSeenWholeOrNotAtAll)
{
    struct Case {
        const char* what;
        int scrollTo;     // the first column scrolled to (1: none)
        int row, col;     // the figure's cell
        bool fit;         // fitFigures() called
        const char* shown;
    };
    const std::vector<Case> cases{
        {"wholly in view", 1, 1, 3, false, "500.00"},
        {"at the right edge, room for it", 1, 1, 4, false, "500.00"},
        {"at the right edge, no room for it", 1, 2, 4, false, ""},
        {"under the frozen column", 3, 1, 3, false, "500.00"},
        {"its column too narrow", 1, 3, 2, false, "#"},
        {"its column widened for it", 1, 3, 2, true, "98765432.10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SheetGrid grid;
        plat::SheetModel& m = grid.model();
        sizeSheet(m, 3, 6, 0, 1, 4000);
        m.setColWidth(2, 1200);
        for (int col = 2; col <= 4; ++col) m.setNumber(1, col, plat::Decimal(500));
        m.setNumber(2, 4, plat::Decimal::parse(QStringLiteral("98765432.10")).value());
        m.setNumber(3, 2, plat::Decimal::parse(QStringLiteral("98765432.10")).value());
        m.setNumberFormat(Range{1, 1, 3, 6}, QStringLiteral("0.00"));
        grid.refresh();
        // Column 4 stands half out of view, cut right of its figure 500.00.
        const QTableView* view = grid.tableView();
        grid.resize(view->columnViewportPosition(3) + view->columnWidth(3) / 2 + view->verticalHeader()->width() + 4, 120);
        grid.show();
        QApplication::processEvents();
        if (c.fit) grid.fitFigures();
        grid.setLeftCol(c.scrollTo);
        if (c.scrollTo > 1) {
            // Scrolled on so that column 3 stands half under the frozen column 1.
            QScrollBar* bar = grid.tableView()->horizontalScrollBar();
            bar->setValue(bar->value() + view->columnWidth(2) / 2);
        }
        QApplication::processEvents();
        const SheetGrid::ShownText shown = grid.shownText(c.row, c.col);
        if (QLatin1String(c.shown) == QLatin1String("#")) {
            EXPECT_FALSE(shown.text.isEmpty());
            EXPECT_EQ(shown.text.count(QLatin1Char('#')), shown.text.size()) << shown.text.toStdString();
        } else {
            EXPECT_EQ(shown.text, QString::fromLatin1(c.shown));
        }
        if (!shown.text.isEmpty()) {
            EXPECT_GE(shown.area.left(), view->columnWidth(0)) << "right of the frozen column";
            EXPECT_LT(shown.area.right(), view->viewport()->width());
        }
        EXPECT_EQ(m.colWidth(2), 1200) << "the model's width stays";
    }
}

// What the window shows after a scroll sideways, a few pixels at a time, is what a
// fresh paint of the grid gives: a figure in a cell cut by the view's right edge or by
// the frozen columns' pane is whole or absent, never the piece of one that the scroll
// moved past the edge. (A scroll moves the pixels painted already and paints only the
// strip it uncovers; what the window shows is read from its backing store.)
TEST(SheetGrid, FiguresStayWholeWhileTheViewScrollsSideways)
{
    struct Case {
        const char* what;
        int frozenRows, frozenCols;
        int step;  // pixels scrolled, right (+) or left (-)
    };
    const std::vector<Case> cases{
        {"at the right edge, scrolled left", 0, 0, -3},
        {"at the right edge, scrolled right", 0, 0, 3},
        {"in the frozen rows, at the right edge", 3, 0, -3},
        {"under the frozen column, scrolled left", 0, 1, -3},
        {"under the frozen column, scrolled right", 0, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SheetGrid grid;
        plat::SheetModel& m = grid.model();
        sizeSheet(m, 8, 8, c.frozenRows, c.frozenCols, 3000);
        for (int r = 1; r <= 8; ++r)
            for (int col = 1; col <= 8; ++col) m.setNumber(r, col, plat::Decimal(500 * col));
        m.setNumberFormat(Range{1, 1, 8, 8}, QStringLiteral("0.00"));
        grid.refresh();
        grid.resize(300, 200);
        grid.show();
        QApplication::processEvents();
        const QTableView* view = grid.tableView();
        QScrollBar* bar = view->horizontalScrollBar();
        for (int start = 40; start <= 46; ++start) {
            bar->setValue(start);
            QApplication::processEvents();
            bar->setValue(start + c.step);
            QApplication::processEvents();
            const QRect area(view->viewport()->mapTo(&grid, QPoint(0, 0)), view->viewport()->size());
            const QImage shown = grid.screen()->grabWindow(grid.winId()).toImage().convertToFormat(QImage::Format_RGB32);
            const QImage fresh = grid.grab().toImage().convertToFormat(QImage::Format_RGB32);
            ASSERT_EQ(shown.size(), fresh.size());
            EXPECT_EQ(shown.copy(area), fresh.copy(area)) << "scrolled from " << start;
        }
    }
}
