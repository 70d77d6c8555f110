#pragma once
// The report sheet: a GUI-free spreadsheet of texts and numbers with per-cell looks
// (font, fill, borders, alignment, number format), addressed from row 1 and column 1
// as the report builders count. Reading a cell gives its text as the sheet shows it
// (number format applied), which is what print routines and tests read.
//
// Extent: lastRow() x lastCol() is what the view shows and the workbook holds. Cells
// beyond the last column are kept, written and read, but never shown or saved; the
// report builders keep their row kind there. Writing a text or number below the last
// row lengthens the sheet to that row, so no written row is ever out of sight;
// setLastRow() may shorten it again (the rows below keep their data).
//
// Storage: cells are kept per row, each row only as wide as its last touched cell;
// looks are interned styles shared by every cell that has them, so a report of tens
// of thousands of rows costs a few bytes per cell besides its text.
#include "platform/decimal.h"

#include <QColor>
#include <QHash>
#include <QMap>
#include <QString>
#include <cstdint>
#include <vector>

namespace plat {

/// A rectangle of cells, 1-based and inclusive; the corners may come in any order.
struct Range {
    int r1 = 1, c1 = 1, r2 = 1, c2 = 1;
    static Range cell(int r, int c) { return {r, c, r, c}; }
    Range normalized() const;
    bool contains(int r, int c) const;
};

/// 0x00BBGGRR (blue in the high byte, red in the low byte), the colour value of the grid.
QColor colorFromBgr(quint32 bgr);
/// The same value written as "&H800000&" (also "&H800000", "0x800000" or "800000"); invalid text: invalid colour.
QColor colorFromBgrText(QStringView text);

struct CellFont {
    QString name = QStringLiteral("Arial");
    double size = 10;
    bool bold = false;
    QColor colour = Qt::black;
};

enum class HAlign : std::uint8_t { General, Left, Centre, Right, CentreAcross };
enum class VAlign : std::uint8_t { Bottom, Centre, Top };

/// A border line; Unchanged leaves the side as it was.
enum class Line : std::uint8_t { Unchanged, None, Thin, Medium };

/// One border operation: `outline` draws around the range as a whole, the four sides
/// apply to every cell of the range; the outline wins on the range's edges.
/// An invalid colour keeps each side's colour (black when it had none).
struct Border {
    Line outline = Line::Unchanged;
    Line left = Line::Unchanged, right = Line::Unchanged, top = Line::Unchanged, bottom = Line::Unchanged;
    QColor colour;
    static Border allThin() { return {Line::Thin, Line::Thin, Line::Thin, Line::Thin, Line::Thin, {}}; }
    static Border outlineOnly(Line l) { return {l, Line::Unchanged, Line::Unchanged, Line::Unchanged, Line::Unchanged, {}}; }
};

/// The looks of a cell. Shared between cells: the model keeps one copy of each.
struct CellStyle {
    QString fontName = QStringLiteral("Arial");
    double fontSize = 10;
    bool bold = false;
    QRgb fontColour = 0xff000000;
    bool filled = false;
    QRgb fill = 0xffffffff;
    // Sides in the order left, right, top, bottom.
    Line side[4] = {Line::None, Line::None, Line::None, Line::None};
    QRgb sideColour[4] = {0xff000000, 0xff000000, 0xff000000, 0xff000000};
    HAlign halign = HAlign::General;
    VAlign valign = VAlign::Bottom;
    bool wrap = false;
    QString numberFormat;  // "" = General

    bool operator==(const CellStyle& o) const;
    CellFont font() const { return {fontName, fontSize, bold, QColor::fromRgba(fontColour)}; }
};
size_t qHash(const CellStyle& s, size_t seed = 0);

/// A number as a number format shows it: "0", "0.00", "#,##" (thousands grouped, no
/// decimals, zero empty), "#,##0.00" and the like; "" or "General": the shortest text.
QString formatNumber(const Decimal& value, const QString& format);

class SheetModel {
public:
    static constexpr int kDefaultLastRow = 16384;
    static constexpr int kDefaultLastCol = 256;
    /// Widths in 1/256 of a character (9 characters); heights in twips (12.75 points).
    static constexpr int kDefaultColWidth = 2304;
    static constexpr int kDefaultRowHeight = 255;

    SheetModel();

    // ---- contents
    void setText(int r, int c, const QString& text);
    void setNumber(int r, int c, const Decimal& value);
    void setNumber(int r, int c, double value);
    void setNumber(int r, int c, int value) { setNumber(r, c, Decimal(value)); }
    void setNumber(int r, int c, long long value) { setNumber(r, c, Decimal(value)); }
    /// The text as if typed into the cell: "1,234", "-12.5", " 7 " become numbers, an
    /// empty text empties the cell, anything else is kept as text.
    void setEntry(int r, int c, const QString& text);
    /// Empties the cell's contents; its looks stay.
    void clearContents(int r, int c);

    /// The text as shown: numbers through the cell's number format, texts as written.
    QString text(int r, int c) const;
    /// The cell's number; an empty cell 0; a text that reads wholly as a number gives
    /// that number, any other text 0.
    Decimal number(int r, int c) const;
    bool isNumber(int r, int c) const;
    bool isEmpty(int r, int c) const;

    /// Contents and looks of every cell of the range.
    void clear(const Range& range);
    /// Everything: contents, looks, sizes, extent, panes and display flags.
    void reset();

    // ---- extent
    int lastRow() const { return lastRow_; }
    int lastCol() const { return lastCol_; }
    void setLastRow(int r);
    void setLastCol(int c);
    /// The last row that holds anything (contents or looks), 0 when none; ignores the extent.
    int usedRows() const { return int(rows_.size()); }

    // ---- sizes
    void setColWidth(int c, int units);
    int colWidth(int c) const;
    bool isColHidden(int c) const { return colWidth(c) == 0; }
    void setRowHeight(int r, int twips);
    int rowHeight(int r) const;
    const QMap<int, int>& rowHeights() const { return rowHeights_; }

    // ---- looks of a range (columns beyond the last one take no looks)
    void setFont(const Range& range, const CellFont& font);
    void setFontColour(const Range& range, const QColor& colour);
    void setBold(const Range& range, bool bold);
    void setAlignment(const Range& range, HAlign h, VAlign v = VAlign::Centre, bool wrap = false);
    void setHAlign(const Range& range, HAlign h);
    void setBorder(const Range& range, const Border& border);
    /// A solid fill; an invalid colour removes the fill.
    void setFill(const Range& range, const QColor& colour);
    void setNumberFormat(const Range& range, const QString& format);

    const CellStyle& style(int r, int c) const;
    int styleId(int r, int c) const;
    const CellStyle& styleById(int id) const { return styles_[size_t(id)]; }
    int styleCount() const { return int(styles_.size()); }

    // ---- panes and display
    void freeze(int rows, int cols = 0);
    int frozenRows() const { return frozenRows_; }
    int frozenCols() const { return frozenCols_; }
    void setShowGridLines(bool on);
    void setShowRowHeadings(bool on);
    void setShowColHeadings(bool on);
    bool showGridLines() const { return gridLines_; }
    bool showRowHeadings() const { return rowHeadings_; }
    bool showColHeadings() const { return colHeadings_; }

    /// Writes the sheet (A1 to the last row and column) as an .xlsx workbook: texts,
    /// numbers, fonts, fills, borders, alignment, number formats, column widths (width 0
    /// as hidden columns), row heights, frozen panes and hidden grid lines.
    bool saveWorkbook(const QString& path, QString* error = nullptr) const;

    /// Raised by every change of contents or looks, and of sizes, extent, panes or
    /// display; a view compares them to know what to redraw.
    quint64 contentRevision() const { return contentRev_; }
    quint64 layoutRevision() const { return layoutRev_; }

private:
    enum Kind : std::uint8_t { Empty, Text, Number };
    struct Cell {
        Decimal num;  // first: its 16-byte alignment would otherwise pad the cell
        QString text;
        std::uint32_t style = 0;
        Kind kind = Empty;
    };
    using Row = std::vector<Cell>;

    /// One change of looks as a value: the setter and its arguments, a font name or
    /// number format by its place in texts_. With the style a cell had (and, for
    /// borders, where the cell lies on the range's edges) it names the style the cell
    /// gets, which transitions_ remembers: a report giving thousands of rows the same
    /// looks works each change out once.
    enum class LookOp : std::uint8_t { Font = 1, FontColour, Bold, Alignment, HAlign, Border, Fill, NumberFormat };
    struct LookChange {
        LookOp op{};
        std::uint8_t a = 0, b = 0, c = 0;
        std::uint32_t colour = 0;
        std::uint32_t text = 0;
        std::uint32_t sides = 0;
        double size = 0;
        bool operator==(const LookChange&) const = default;
    };
    struct Transition {
        LookChange change;
        std::uint32_t from = 0;
        std::uint32_t edges = 0;
        bool operator==(const Transition&) const = default;
    };
    friend size_t qHash(const Transition& t, size_t seed);

    const Cell* find(int r, int c) const;
    Cell& at(int r, int c);
    int intern(const CellStyle& s);
    std::uint32_t textId(const QString& text);
    template <class F> void restyle(const Range& range, const LookChange& change, bool byEdges, F apply);
    void noteContent(int r);
    void trimRow(int r);

    std::vector<Row> rows_;  // index r - 1; a row is as wide as its last touched cell
    std::vector<CellStyle> styles_;
    QHash<CellStyle, int> styleIndex_;
    QHash<Transition, std::uint32_t> transitions_;
    QHash<QString, std::uint32_t> texts_;
    QMap<int, int> colWidths_;
    QMap<int, int> rowHeights_;
    int lastRow_ = kDefaultLastRow;
    int lastCol_ = kDefaultLastCol;
    int frozenRows_ = 0;
    int frozenCols_ = 0;
    bool gridLines_ = true;
    bool rowHeadings_ = true;
    bool colHeadings_ = true;
    quint64 contentRev_ = 0;
    quint64 layoutRev_ = 0;
};

} // namespace plat
