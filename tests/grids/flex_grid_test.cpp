#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <utility>
#include <vector>

#include "platform/flex_grid.h"

using plat::FlexGrid;

namespace {

// A grid shaped like the lists of the masters: heading row, hidden code column 0.
struct ListGrid {
    FlexGrid grid;
    std::vector<std::pair<int, int>> moves;
    std::vector<int> keys;
    int clicks = 0, doubleClicks = 0, enters = 0;

    explicit ListGrid(int rows = 10)
    {
        grid.setCols(3);
        grid.setRows(rows);
        grid.setColWidthTwips(0, 0);
        grid.setColWidthTwips(1, 1500);
        grid.setColWidthTwips(2, 1200);
        grid.setTextMatrix(0, 1, QStringLiteral("Name"));
        grid.setTextMatrix(0, 2, QStringLiteral("Copies"));
        for (int r = 1; r < rows; ++r) {
            grid.setTextMatrix(r, 0, QStringLiteral("C%1").arg(r));
            grid.setTextMatrix(r, 1, QStringLiteral("Agent %1").arg(r));
            grid.setTextMatrix(r, 2, QString::number(r * 10));
        }
        QObject::connect(&grid, &FlexGrid::currentCellMoved, [this](int r, int c) { moves.emplace_back(r, c); });
        QObject::connect(&grid, &FlexGrid::keyPressed, [this](int k) { keys.push_back(k); });
        QObject::connect(&grid, &FlexGrid::clicked, [this] { ++clicks; });
        QObject::connect(&grid, &FlexGrid::doubleClicked, [this] { ++doubleClicks; });
        QObject::connect(&grid, &FlexGrid::enterPressed, [this] { ++enters; });
    }
    void show()
    {
        grid.resize(260, 120);
        grid.show();
        QApplication::processEvents();
    }
    void key(int k)
    {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(&grid, &press);
    }
    void mouse(QEvent::Type type, QPoint at)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent ev(type, at, grid.viewport()->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(grid.viewport(), &ev);
    }
};

} // namespace

TEST(FlexGrid, TextMatrixReadsWritesAndIgnoresCellsOutside)
{
    FlexGrid g;
    g.setCols(4);
    g.setRows(5);
    EXPECT_EQ(g.rows(), 5);
    EXPECT_EQ(g.cols(), 4);
    g.setTextMatrix(0, 1, QStringLiteral("Code"));
    g.setTextMatrix(4, 3, QStringLiteral("last "));
    EXPECT_EQ(g.textMatrix(0, 1), QStringLiteral("Code"));
    EXPECT_EQ(g.textMatrix(4, 3), QStringLiteral("last ")); // trailing blank kept
    EXPECT_EQ(g.textMatrix(2, 2), QString());

    const std::pair<int, int> outside[] = {{-1, 0}, {0, -1}, {5, 0}, {0, 4}, {100, 100}};
    for (auto [r, c] : outside) {
        g.setTextMatrix(r, c, QStringLiteral("x"));
        EXPECT_EQ(g.textMatrix(r, c), QString()) << r << "," << c;
    }
    EXPECT_EQ(g.rows(), 5);
    EXPECT_EQ(g.cols(), 4);

    // Growing keeps the texts, shrinking drops the rows past the end.
    g.setRows(30);
    EXPECT_EQ(g.textMatrix(4, 3), QStringLiteral("last "));
    g.setRows(3);
    EXPECT_EQ(g.textMatrix(4, 3), QString());
    // A grid with a heading row always keeps it.
    g.setRows(0);
    EXPECT_EQ(g.rows(), 1);
    EXPECT_EQ(g.textMatrix(0, 1), QStringLiteral("Code"));
}

TEST(FlexGrid, CellsAreNotEditableByTyping)
{
    ListGrid l;
    l.show();
    l.grid.setCurrentCell(2, 1);
    l.key(Qt::Key_X);
    l.key(Qt::Key_F2);
    EXPECT_EQ(l.grid.textMatrix(2, 1), QStringLiteral("Agent 2"));
    EXPECT_EQ(l.grid.editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST(FlexGrid, WidthsInTwipsAndHiddenColumns)
{
    FlexGrid g;
    g.setCols(4);
    g.setColWidthTwips(1, 1500);
    g.setColWidthTwips(2, 0);
    g.setColWidthTwips(3, 2550);
    EXPECT_EQ(g.colWidthTwips(1), 1500);
    EXPECT_EQ(g.columnWidth(1), 100); // 15 twips to the pixel
    EXPECT_FALSE(g.isColumnHidden(1));
    EXPECT_EQ(g.colWidthTwips(2), 0);
    EXPECT_TRUE(g.isColumnHidden(2));
    EXPECT_EQ(g.columnWidth(3), 170);
    EXPECT_EQ(g.colWidthTwips(9), 0);

    // A hidden column keeps its texts (the code behind the name) and can come back.
    g.setTextMatrix(1, 2, QStringLiteral("AG001"));
    EXPECT_EQ(g.textMatrix(1, 2), QStringLiteral("AG001"));
    g.setColWidthTwips(2, 750);
    EXPECT_FALSE(g.isColumnHidden(2));
    EXPECT_EQ(g.columnWidth(2), 50);
}

TEST(FlexGrid, AlignmentTextLeftNumbersRightUntilSet)
{
    FlexGrid g;
    g.setCols(3);
    g.setRows(4);
    struct Case { int col; QString text; Qt::Alignment want; };
    const Case general[] = {
        {1, QStringLiteral("Agent"), Qt::AlignLeft},
        {1, QStringLiteral("1,234.50"), Qt::AlignRight},
        {1, QStringLiteral("-12"), Qt::AlignRight},
        {1, QStringLiteral("12-Jan-2024"), Qt::AlignLeft},
        {1, QStringLiteral("-"), Qt::AlignLeft},
    };
    for (const Case& c : general) {
        g.setTextMatrix(1, c.col, c.text);
        EXPECT_EQ(Qt::Alignment(g.item(1, c.col)->textAlignment()), c.want | Qt::AlignVCenter) << qPrintable(c.text);
    }
    g.setTextMatrix(2, 2, QStringLiteral("250"));
    g.setColAlignment(2, Qt::AlignLeft);
    EXPECT_EQ(Qt::Alignment(g.item(2, 2)->textAlignment()), Qt::AlignLeft | Qt::AlignVCenter);
    g.setTextMatrix(3, 2, QStringLiteral("75"));
    EXPECT_EQ(Qt::Alignment(g.item(3, 2)->textAlignment()), Qt::AlignLeft | Qt::AlignVCenter);
}

TEST(FlexGrid, RemoveRowMovesRowsUpAndSwapExchangesRows)
{
    ListGrid l(6); // heading + rows 1..5
    l.grid.setCellStyle(2, 1, true, false, QColor(Qt::darkRed));

    l.grid.removeRow(2);
    EXPECT_EQ(l.grid.rows(), 5);
    EXPECT_EQ(l.grid.textMatrix(1, 1), QStringLiteral("Agent 1"));
    EXPECT_EQ(l.grid.textMatrix(2, 1), QStringLiteral("Agent 3"));
    EXPECT_EQ(l.grid.textMatrix(4, 1), QStringLiteral("Agent 5"));
    EXPECT_FALSE(l.grid.item(2, 1)->font().bold()); // the style went with its row

    // The heading and rows outside are never removed.
    for (int r : {0, -1, 5, 99}) l.grid.removeRow(r);
    EXPECT_EQ(l.grid.rows(), 5);
    EXPECT_EQ(l.grid.textMatrix(0, 1), QStringLiteral("Name"));

    l.grid.setCellStyle(1, 2, false, true, QColor(Qt::blue));
    l.grid.swapRows(1, 4);
    EXPECT_EQ(l.grid.textMatrix(1, 0), QStringLiteral("C5"));
    EXPECT_EQ(l.grid.textMatrix(1, 1), QStringLiteral("Agent 5"));
    EXPECT_EQ(l.grid.textMatrix(4, 1), QStringLiteral("Agent 1"));
    EXPECT_EQ(l.grid.textMatrix(4, 2), QStringLiteral("10"));
    EXPECT_TRUE(l.grid.item(4, 2)->font().underline());
    EXPECT_EQ(l.grid.item(4, 2)->foreground().color(), QColor(Qt::blue));
    l.grid.swapRows(1, 1);
    l.grid.swapRows(1, 40);
    EXPECT_EQ(l.grid.textMatrix(1, 1), QStringLiteral("Agent 5"));
}

TEST(FlexGrid, RemovingTheLastDataRowEmptiesItInstead)
{
    ListGrid l(2); // heading + one row
    l.grid.removeRow(1);
    EXPECT_EQ(l.grid.rows(), 2);
    EXPECT_EQ(l.grid.textMatrix(1, 1), QString());
    EXPECT_EQ(l.grid.textMatrix(0, 1), QStringLiteral("Name"));

    // Without a heading row the grid keeps row 0 to stand on (the picked-dates list).
    FlexGrid dates;
    dates.setFixedRows(0);
    dates.setCols(2);
    dates.setRows(1);
    dates.setTextMatrix(0, 1, QStringLiteral("01-Mar-2024"));
    dates.removeRow(0);
    EXPECT_EQ(dates.rows(), 1);
    EXPECT_EQ(dates.textMatrix(0, 1), QString());
}

TEST(FlexGrid, CurrentCellMovesByCodeAndArrowKeys)
{
    ListGrid l;
    // The grid starts on the first data row, and placing it there is not a move.
    EXPECT_EQ(l.grid.currentRow(), 1);
    EXPECT_EQ(l.grid.currentCol(), 0);
    EXPECT_TRUE(l.moves.empty());
    l.show();

    l.grid.setCurrentCell(3, 1);
    l.grid.setCurrentCell(0, 1); // the heading is never current
    l.grid.setCurrentCell(50, 1); // outside: ignored
    using Move = std::pair<int, int>;
    EXPECT_EQ(l.moves, (std::vector<Move>{{3, 1}, {1, 1}}));
    l.moves.clear();

    struct Step { int key; Move want; };
    const Step steps[] = {
        {Qt::Key_Down, {2, 1}}, {Qt::Key_Down, {3, 1}}, {Qt::Key_Right, {3, 2}},
        {Qt::Key_Left, {3, 1}}, {Qt::Key_Up, {2, 1}},   {Qt::Key_Up, {1, 1}},
    };
    for (const Step& s : steps) {
        l.key(s.key);
        EXPECT_EQ(Move(l.grid.currentRow(), l.grid.currentCol()), s.want) << s.key;
    }
    EXPECT_EQ(l.moves.size(), std::size(steps));
    EXPECT_EQ(l.moves.back(), Move(1, 1));

    // Up on the first data row does not enter the heading; Left does not enter the
    // hidden code column.
    l.moves.clear();
    l.key(Qt::Key_Up);
    l.key(Qt::Key_Left);
    EXPECT_EQ(Move(l.grid.currentRow(), l.grid.currentCol()), Move(1, 1));
    EXPECT_TRUE(l.moves.empty());
    // Every key reaches keyPressed, arrows included (before the grid acts on them).
    EXPECT_EQ(l.keys.back(), int(Qt::Key_Left));
}

TEST(FlexGrid, EnterAndTypedKeys)
{
    ListGrid l;
    l.show();
    l.grid.setCurrentCell(2, 1);
    l.moves.clear();
    l.key(Qt::Key_Return);
    l.key(Qt::Key_Enter);
    EXPECT_EQ(l.enters, 2);
    EXPECT_TRUE(l.keys.empty()); // Enter is not an "other key"

    // A typed letter is handed over and does not jump to a row by itself.
    l.key(Qt::Key_A);
    l.key(Qt::Key_Escape);
    EXPECT_EQ(l.keys, (std::vector<int>{Qt::Key_A, Qt::Key_Escape}));
    EXPECT_EQ(l.grid.currentRow(), 2);
    EXPECT_TRUE(l.moves.empty());
}

TEST(FlexGrid, MouseClickAndDoubleClick)
{
    ListGrid l;
    l.show();
    const QPoint at = l.grid.cellRect(3, 2).center();
    l.mouse(QEvent::MouseButtonPress, at);
    l.mouse(QEvent::MouseButtonRelease, at);
    EXPECT_EQ(l.clicks, 1);
    EXPECT_EQ(l.doubleClicks, 0);
    EXPECT_EQ(l.grid.currentRow(), 3);
    EXPECT_EQ(l.grid.currentCol(), 2);
    ASSERT_FALSE(l.moves.empty());
    EXPECT_EQ(l.moves.back(), std::make_pair(3, 2));

    l.mouse(QEvent::MouseButtonDblClick, at);
    l.mouse(QEvent::MouseButtonRelease, at);
    EXPECT_EQ(l.doubleClicks, 1);
    EXPECT_EQ(l.grid.currentRow(), 3);
}

TEST(FlexGrid, TopRowScrollsUnderTheHeading)
{
    ListGrid l(110);
    // Asked before the grid is shown (the picker scrolls while filling): the request
    // holds until the grid is on screen.
    l.grid.setTopRow(25);
    EXPECT_EQ(l.grid.topRow(), 25);
    l.show();
    EXPECT_EQ(l.grid.rowAt(0), 25);
    EXPECT_EQ(l.grid.topRow(), 25);
    EXPECT_EQ(l.grid.currentRow(), 1); // scrolling does not move the current cell

    // The heading row stays above the scrolled rows.
    EXPECT_TRUE(l.grid.horizontalHeader()->isVisible());
    const QRect head = l.grid.cellRect(0, 1);
    EXPECT_LT(head.y(), 0);
    EXPECT_EQ(l.grid.cellRect(25, 1).y(), 0);

    l.grid.setTopRow(1);
    EXPECT_EQ(l.grid.topRow(), 1);
    l.grid.setTopRow(0); // the heading: the first data row
    EXPECT_EQ(l.grid.topRow(), 1);
}

TEST(FlexGrid, AGridEmptiedAndFilledAgainShowsItsFirstRows)
{
    // A list scrolled down to the end of a long day, then filled with a short one: the
    // hidden code column places no current cell that would scroll, so the grid does.
    for (bool pending : {false, true}) {
        SCOPED_TRACE(pending ? "a scroll asked while hidden" : "scrolled on screen");
        ListGrid l(110);
        if (!pending) l.show();
        l.grid.setTopRow(80);
        l.grid.setRows(1);
        l.grid.setRows(30);
        l.grid.setTextMatrix(1, 1, QStringLiteral("Agent 1"));
        l.show();
        QApplication::processEvents();
        EXPECT_EQ(l.grid.topRow(), 1);
        EXPECT_EQ(l.grid.rowAt(0), 1);
    }
}

TEST(FlexGrid, HighlightRowSelectsEveryColumn)
{
    ListGrid l;
    l.grid.setCurrentCell(4, 1);
    l.grid.highlightRow(4);
    const auto sel = l.grid.selectionModel()->selectedIndexes();
    EXPECT_EQ(sel.size(), 3);
    for (const QModelIndex& i : sel) EXPECT_EQ(i.row(), 4);
    EXPECT_EQ(l.grid.currentRow(), 4);
}

TEST(FlexGrid, ClearDataKeepsTheHeading)
{
    ListGrid l(5);
    l.grid.setCellStyle(2, 1, true, true, QColor(Qt::red));
    l.grid.clearData();
    EXPECT_EQ(l.grid.rows(), 5);
    EXPECT_EQ(l.grid.textMatrix(0, 2), QStringLiteral("Copies"));
    for (int r = 1; r < 5; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(l.grid.textMatrix(r, c), QString());
    EXPECT_EQ(l.grid.item(2, 1), nullptr); // the style went too
}

TEST(FlexGrid, WithoutHeadingRowZeroIsData)
{
    FlexGrid g;
    g.setFixedRows(0);
    g.setCols(3);
    g.setRows(9);
    g.setColWidthTwips(0, 0);
    g.setColWidthTwips(1, 2450);
    g.setColWidthTwips(2, 0);
    g.setTextMatrix(0, 1, QStringLiteral("Head office"));
    EXPECT_FALSE(g.horizontalHeader()->isVisible() && g.isVisible());
    EXPECT_FALSE(g.isRowHidden(0));
    g.setCurrentCell(0, 1);
    EXPECT_EQ(g.currentRow(), 0);
    g.clearData();
    EXPECT_EQ(g.textMatrix(0, 1), QString());
}

TEST(FlexGrid, CellRectLiesOverTheCell)
{
    ListGrid l;
    l.show();
    const QRect r = l.grid.cellRect(2, 2);
    // The cell's inside: its width less the grid line.
    EXPECT_EQ(r.width(), l.grid.columnWidth(2) - 1);
    EXPECT_EQ(r.x(), l.grid.columnViewportPosition(2));
    EXPECT_EQ(l.grid.rowAt(r.center().y()), 2);
    EXPECT_EQ(l.grid.columnAt(r.center().x()), 2);
    EXPECT_TRUE(l.grid.cellRect(20, 1).isNull());
}

TEST(FlexGrid, PictureOfASmallList)
{
    // Saved for a look when GRIDS_SHOT names a file.
    const QString path = qEnvironmentVariable("GRIDS_SHOT");
    ListGrid l(8);
    l.grid.setColAlignment(1, Qt::AlignLeft);
    l.grid.setCellStyle(3, 1, true, true, QColor(0x80, 0, 0));
    l.grid.setCurrentCell(2, 1);
    l.grid.highlightRow(2);
    l.show();
    const QImage shot = l.grid.grab().toImage();
    EXPECT_FALSE(shot.isNull());
    // Cells are white; the heading row is drawn in the heading colour.
    const QRect cell = l.grid.cellRect(5, 1);
    const QPoint inCell = l.grid.viewport()->mapTo(&l.grid, QPoint(cell.right() - 3, cell.center().y()));
    EXPECT_EQ(shot.pixelColor(inCell), QColor(Qt::white));
    const QPoint onLine = l.grid.viewport()->mapTo(&l.grid, QPoint(cell.right() + 1, cell.center().y()));
    EXPECT_EQ(shot.pixelColor(onLine), l.grid.gridLineColour());
    const QRect head = l.grid.cellRect(0, 2);
    const QPoint inHead = l.grid.viewport()->mapTo(&l.grid, QPoint(head.left() + 3, head.top() + 2));
    EXPECT_EQ(shot.pixelColor(inHead), l.grid.headingBack());
    if (!path.isEmpty()) shot.save(path);
}
