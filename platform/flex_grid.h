#pragma once
// The flexible text grid of the masters, lists, the picker and the entry grids: a table of
// texts addressed by (row, column) from 0, with an optional heading row (row 0) that stays
// in place while the rows under it scroll. Column widths are given in twips; a width of 0
// hides the column while its cells keep their texts (the code column of most lists).
#include <QColor>
#include <QFont>
#include <QRect>
#include <QTableWidget>
#include <vector>

#include "platform/ui.h" // twipsToPx: the widths are given in twips

namespace plat {

class FlexGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);

    /// Row count, the heading row included. Never fewer than the fixed rows. Cutting the
    /// grid down to its heading row (to fill it again) also scrolls back to the top.
    void setRows(int rows);
    int rows() const { return rowCount(); }
    void setCols(int cols);
    int cols() const { return columnCount(); }

    /// 1: row 0 is the heading row, drawn above the scrolling rows and never current.
    /// 0: every row is a data row.
    void setFixedRows(int fixed);
    int fixedRows() const { return m_fixedRows; }

    /// Width of a column in twips; 0 hides the column (its texts stay readable).
    void setColWidthTwips(int col, int twips);
    int colWidthTwips(int col) const;
    /// Alignment of a column's texts. Until it is set a column shows text left and
    /// numbers right. Texts are always centred vertically.
    void setColAlignment(int col, Qt::Alignment align);

    /// The text of a cell; a cell outside the grid reads "".
    QString textMatrix(int row, int col) const;
    /// Writes a cell; a cell outside the grid is ignored.
    void setTextMatrix(int row, int col, const QString& text);

    /// The current cell (the first data row and column 0 until something moves it).
    int currentRow() const;
    int currentCol() const;
    /// Moves the current cell (a heading row is never current: row 0 becomes row 1 then).
    /// Cells outside the grid are ignored. The cell alone becomes the selection.
    void setCurrentCell(int row, int col);

    /// Scrolls so that `row` is the first row shown under the heading (as far as the
    /// scroll range allows). Before the grid is shown the request waits for the showing.
    void setTopRow(int row);
    int topRow() const;

    /// Selects the whole row (columns 0 to the last) without moving the current cell.
    void highlightRow(int row);

    /// Removes a data row; the rows below move up and the row count falls by one. The
    /// last data row is never removed: its cells are emptied instead, so the grid keeps
    /// a row to stand on.
    void removeRow(int row);
    /// Exchanges the cells (texts and styles) of two rows.
    void swapRows(int a, int b);

    /// Bold, underline and text colour of one cell (an invalid colour: the grid's own).
    void setCellStyle(int row, int col, bool bold, bool underline, const QColor& colour);
    /// The cell's rectangle in viewport coordinates (heading cells lie above the
    /// viewport, at negative y), for laying an edit box over the cell.
    QRect cellRect(int row, int col) const;

    /// Font of the whole grid; row heights follow it.
    void setGridFont(const QFont& font);
    /// Empties every cell under the heading row (texts and styles); the heading stays.
    void clearData();

    /// Colours of the heading row, the grid lines and the selected cells (for the picker
    /// and other screens with their own look). Defaults: button colours, light grey
    /// lines, the palette's highlight.
    void setHeadingColours(const QColor& text, const QColor& back);
    void setGridLineColour(const QColor& colour);
    void setSelectionColours(const QColor& text, const QColor& back);

    /// The default look's font: Tahoma 8 point, or the nearest face installed.
    static QFont defaultFont();

    QColor headingText() const { return m_headingText; }
    QColor headingBack() const { return m_headingBack; }
    QColor gridLineColour() const { return m_gridLine; }

signals:
    /// A mouse click on a cell (after the current cell has moved to it).
    void clicked();
    void doubleClicked();
    /// Every move of the current cell: mouse, arrow keys or code.
    void currentCellMoved(int row, int col);
    /// Enter or Return in the grid.
    void enterPressed();
    /// Any other key pressed in the grid (Qt key code), before the grid acts on it.
    void keyPressed(int key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QTableWidgetItem* cellItem(int row, int col);
    Qt::Alignment alignmentFor(int col, const QString& text) const;
    void applyRowHeight();
    void applyFixedRows();
    void applyTopRow();
    int firstShownCol() const;
    void placeInitialCell();

    int m_fixedRows = 1;
    std::vector<int> m_widthTwips;
    std::vector<Qt::Alignment> m_align; // empty alignment: text left, numbers right
    int m_pendingTop = -1;
    bool m_silentMove = false;
    QColor m_headingText;
    QColor m_headingBack;
    QColor m_gridLine;
};

} // namespace plat
