/*
 * Holds one sheet in memory and writes it out as a workbook. Rows of cells grow on demand, and a
 * cell carries its value and the id of a style in a table that the whole sheet shares. Value
 * setters reach a cell through at, while look setters go through restyle, which turns an old style
 * id into a new one and remembers the step. Changes raise the counters contentRev_ and layoutRev_,
 * so a reader can see that something moved. Rows and columns count from 1 in the calls, and from 0
 * in the vectors and the workbook writer.
 */
#include "platform/sheet.h"

#include <QRegularExpression>
#include <algorithm>
#include <bit>
#include <xlsxwriter.h>

#include "platform/paths.h"

namespace plat {

namespace {

// The largest sheet a workbook can hold; addresses beyond are ignored.
constexpr int kMaxRows = 1048576;
constexpr int kMaxCols = 16384;

bool validCell(int r, int c) { return r >= 1 && c >= 1 && r <= kMaxRows && c <= kMaxCols; }

// A number as typed: plain, or with digit grouping in the whole part ("1,234",
// "12,34,567.50"); a sign in front, blanks around.
const QRegularExpression& entryNumber()
{
    // The pattern also lets through a lone sign or a lone point, so setEntry leaves the last word
    // to Decimal::parse.
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*[+-]?(\d+|\d{1,3}(,\d{2,3})+)?(\.\d*)?\s*$)"));
    return re;
}

// Expects bare digits without a sign. A comma goes in wherever the count of digits still to come
// is a multiple of three: "1234567" has n = 7, so commas fall at i = 1 and i = 4 and give
// "1,234,567".
QString groupThousands(const QString& whole)
{
    QString out;
    const qsizetype n = whole.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += u',';
        out += whole[i];
    }
    return out;
}

} // namespace

// ---------------------------------------------------------------- Range, colours

Range Range::normalized() const
{
    // The corners may be given in any order; afterwards r1 <= r2 and c1 <= c2, which the loops
    // over a range need.
    return {std::min(r1, r2), std::min(c1, c2), std::max(r1, r2), std::max(c1, c2)};
}

bool Range::contains(int r, int c) const
{
    const Range n = normalized();
    return r >= n.r1 && r <= n.r2 && c >= n.c1 && c <= n.c2;
}

// Red lies in the lowest byte and blue in the third, so 0x0000ff is red and 0xff0000 is blue.
// Higher bits are ignored.
QColor colorFromBgr(quint32 bgr)
{
    return QColor(int(bgr & 0xff), int((bgr >> 8) & 0xff), int((bgr >> 16) & 0xff));
}

// Takes hexadecimal text with or without a prefix: "&HFF&" loses "&H" and the closing "&", and
// "FF" gives red. Text that is no such number gives an invalid colour.
QColor colorFromBgrText(QStringView text)
{
    QString t = text.trimmed().toString();
    if (t.startsWith(u"&H", Qt::CaseInsensitive)) t = t.mid(2);
    else if (t.startsWith(u"0x", Qt::CaseInsensitive)) t = t.mid(2);
    if (t.endsWith(u'&')) t.chop(1);
    bool ok = false;
    const uint v = t.toUInt(&ok, 16);
    if (!ok || t.isEmpty()) return {};
    return colorFromBgr(v);
}

// The fill colour counts even when the style is not filled, and a side's colour even without a
// line, so styles that look alike can be unequal and take separate ids.
bool CellStyle::operator==(const CellStyle& o) const
{
    return fontName == o.fontName && fontSize == o.fontSize && bold == o.bold && fontColour == o.fontColour
        && filled == o.filled && fill == o.fill && std::equal(side, side + 4, o.side)
        && std::equal(sideColour, sideColour + 4, o.sideColour) && halign == o.halign && valign == o.valign
        && wrap == o.wrap && numberFormat == o.numberFormat;
}

// Must use nothing that operator== does not compare, or equal styles would be missed in
// styleIndex_. The fill of an unfilled style is left out, which at worst gives two unequal styles
// the same hash.
size_t qHash(const CellStyle& s, size_t seed)
{
    seed = qHashMulti(seed, s.fontName, s.fontSize, s.bold, s.fontColour, s.filled ? s.fill : 0u, s.numberFormat,
                      int(s.halign) * 16 + int(s.valign) * 2 + int(s.wrap));
    for (int i = 0; i < 4; ++i) seed = qHashMulti(seed, int(s.side[i]), s.sideColour[i]);
    return seed;
}

// ---------------------------------------------------------------- number formats

QString formatNumber(const Decimal& value, const QString& format)
{
    QString f = format.trimmed();
    const qsizetype semi = f.indexOf(u';');  // only the first section (positive numbers) is used
    if (semi >= 0) f = f.left(semi);
    static const QRegularExpression pattern(QStringLiteral(R"(^[#0,]*(\.[#0]*)?$)"));
    // A format beyond plain digits, grouping and decimals, such as "0.00%", is not interpreted:
    // the number appears in its plain form. The same goes for a format without any "#" or "0".
    if (f.isEmpty() || f.compare(u"General", Qt::CaseInsensitive) == 0 || !pattern.match(f).hasMatch()
        || !f.contains(QRegularExpression(QStringLiteral("[#0]")))) {
        return value.toString();
    }
    const qsizetype dot = f.indexOf(u'.');
    const QString wholePart = dot < 0 ? f : f.left(dot);
    const QString fracPart = dot < 0 ? QString() : f.mid(dot + 1);
    const bool grouping = wholePart.contains(u',');
    const bool wholeDigitRequired = wholePart.contains(u'0');
    const int places = int(fracPart.size());
    // Decimals up to the last "0" must be shown. For "0.0#" places is 2 and requiredPlaces is 1,
    // so 1.50 becomes "1.5" and 1.00 becomes "1.0".
    const int requiredPlaces = int(fracPart.lastIndexOf(u'0') + 1);

    QString s = value.format(places);
    // The sign is taken off here and put back at the end, so that grouping sees digits only.
    const bool negative = s.startsWith(u'-');
    if (negative) s.remove(0, 1);
    const qsizetype sdot = s.indexOf(u'.');
    QString whole = sdot < 0 ? s : s.left(sdot);
    QString frac = sdot < 0 ? QString() : s.mid(sdot + 1);
    // Optional ('#') decimals drop their trailing zeros.
    while (frac.size() > requiredPlaces && frac.endsWith(u'0')) frac.chop(1);
    // Without a "0" before the point a zero whole part is dropped: "#.00" shows 0.5 as ".50".
    if (whole == u"0" && !wholeDigitRequired) whole.clear();
    if (grouping) whole = groupThousands(whole);
    QString out = whole;
    // The point goes when its optional decimals have all gone, so "0.##" shows 5 as "5". A format
    // that itself ends in the point keeps it: "0." gives "5.".
    if (dot >= 0 && (!frac.isEmpty() || places == 0)) out += u'.' + frac;
    // Zero under "#" leaves no digits, and the cell then shows nothing.
    if (out.isEmpty()) return {};
    return negative ? u'-' + out : out;
}

// ---------------------------------------------------------------- model

SheetModel::SheetModel()
{
    reset();
}

void SheetModel::reset()
{
    rows_.clear();
    styles_.clear();
    styleIndex_.clear();
    // The remembered transitions hold style ids and text ids, so they must go together with the
    // tables those ids point into.
    transitions_.clear();
    texts_.clear();
    // The default style has to be the first one interned after the clearing, because id 0 stands
    // for "no look of its own" in styleId, trimRow and saveWorkbook.
    intern(CellStyle{});
    colWidths_.clear();
    rowHeights_.clear();
    lastRow_ = kDefaultLastRow;
    lastCol_ = kDefaultLastCol;
    frozenRows_ = frozenCols_ = 0;
    gridLines_ = rowHeadings_ = colHeadings_ = true;
    // The counters go on and do not restart, so whoever holds an older count notices the reset.
    ++contentRev_;
    ++layoutRev_;
}

// Looks without creating: nullptr means that nothing is stored at that place, which the readers
// treat as an empty cell with style 0.
const SheetModel::Cell* SheetModel::find(int r, int c) const
{
    if (r < 1 || c < 1 || r > int(rows_.size())) return nullptr;
    const Row& row = rows_[size_t(r - 1)];
    if (c > int(row.size())) return nullptr;
    return &row[size_t(c - 1)];
}

// Makes the cell when it is missing. The caller must have checked that r and c are at least 1, and
// must not keep the reference once rows grow or are trimmed.
SheetModel::Cell& SheetModel::at(int r, int c)
{
    if (r > int(rows_.size())) rows_.resize(size_t(r));
    Row& row = rows_[size_t(r - 1)];
    if (c > int(row.size())) {
        // A row of a narrow sheet takes room for all its columns at once: a report
        // writes most of them, and growing the row cell by cell moved it four times.
        constexpr int kWholeRowUpTo = 32;
        if (size_t(c) > row.capacity() && lastCol_ <= kWholeRowUpTo) row.reserve(size_t(std::max(c, lastCol_)));
        row.resize(size_t(c));
    }
    return row[size_t(c - 1)];
}

// Drops cells without value and look from the end of the row, then empty rows from the end of the
// sheet. An empty row above a used one stays, since a row's position is its number.
void SheetModel::trimRow(int r)
{
    if (r < 1 || r > int(rows_.size())) return;
    Row& row = rows_[size_t(r - 1)];
    while (!row.empty() && row.back().kind == Empty && row.back().style == 0) row.pop_back();
    // Swapping with a new row gives the memory back, which pop_back alone would not do.
    if (row.empty()) Row().swap(row);
    while (!rows_.empty() && rows_.back().empty()) rows_.pop_back();
}

// Equal styles share one id, the position in styles_. Ids stay good until reset, since no single
// style is taken out.
int SheetModel::intern(const CellStyle& s)
{
    auto it = styleIndex_.constFind(s);
    if (it != styleIndex_.constEnd()) return it.value();
    const int id = int(styles_.size());
    styles_.push_back(s);
    styleIndex_.insert(s, id);
    return id;
}

// Gives equal texts the same number, so that a LookChange can hold a font name or a number format
// as an id. The map's size serves as the next id because entries are only cleared together.
std::uint32_t SheetModel::textId(const QString& text)
{
    auto it = texts_.constFind(text);
    if (it != texts_.constEnd()) return it.value();
    const auto id = std::uint32_t(texts_.size());
    texts_.insert(text, id);
    return id;
}

// The old style and the edge position belong to the hash along with the change, as the same change
// leads to different styles from different starts.
size_t qHash(const SheetModel::Transition& t, size_t seed)
{
    const SheetModel::LookChange& c = t.change;
    return qHashMulti(seed, std::uint8_t(c.op), c.a, c.b, c.c, c.colour, c.text, c.sides,
                      std::bit_cast<quint64>(c.size), t.from, t.edges);
}

// A value below the last row extends the sheet. The last column does not follow: a value to the
// right of it is stored, but saveWorkbook stops at lastCol_.
void SheetModel::noteContent(int r)
{
    ++contentRev_;
    if (r > lastRow_) {
        lastRow_ = r;
        ++layoutRev_;
    }
}

// An empty text still makes this a Text cell, for which isEmpty is false; clearContents is what
// empties a cell.
void SheetModel::setText(int r, int c, const QString& text)
{
    if (!validCell(r, c)) return;
    Cell& cell = at(r, c);
    cell.kind = Text;
    cell.text = text;
    cell.num = Decimal();
    noteContent(r);
}

void SheetModel::setNumber(int r, int c, const Decimal& value)
{
    if (!validCell(r, c)) return;
    Cell& cell = at(r, c);
    cell.kind = Number;
    cell.text.clear();
    cell.num = value;
    noteContent(r);
}

void SheetModel::setNumber(int r, int c, double value)
{
    setNumber(r, c, Decimal::fromDouble(value));
}

// Decides as for typed input: " +1,234.50 " matches, loses blanks, comma and plus sign, and is
// stored as the number 1234.50. "1,2" is no valid grouping and stays text, and blank input empties
// the cell.
void SheetModel::setEntry(int r, int c, const QString& text)
{
    if (text.trimmed().isEmpty()) {
        clearContents(r, c);
        return;
    }
    if (entryNumber().match(text).hasMatch()) {
        QString t = text.trimmed();
        t.remove(u',');
        if (t.startsWith(u'+')) t.remove(0, 1);
        if (auto d = Decimal::parse(t)) {
            setNumber(r, c, *d);
            return;
        }
    }
    // What is not a number is kept exactly as typed, with the blanks around it.
    setText(r, c, text);
}

void SheetModel::clearContents(int r, int c)
{
    // A place that holds nothing is left alone, so clearing neither creates a cell nor counts as a
    // change.
    if (!validCell(r, c) || !find(r, c)) return;
    Cell& cell = at(r, c);
    cell.kind = Empty;
    cell.text = QString();
    cell.num = Decimal();
    // The look stays, so only a cell with style 0 can be trimmed away. The reference `cell` must
    // not be used after this.
    trimRow(r);
    ++contentRev_;
}

QString SheetModel::text(int r, int c) const
{
    const Cell* cell = find(r, c);
    if (!cell || cell->kind == Empty) return {};
    if (cell->kind == Text) return cell->text;
    // The number format belongs to the cell's style, so the same value can read differently after
    // a change of look.
    return formatNumber(cell->num, styles_[cell->style].numberFormat);
}

Decimal SheetModel::number(int r, int c) const
{
    const Cell* cell = find(r, c);
    if (!cell || cell->kind == Empty) return {};
    if (cell->kind == Number) return cell->num;
    // A text that reads as a number counts as that number; any other text gives a default Decimal.
    return Decimal::parse(cell->text).value_or(Decimal());
}

bool SheetModel::isNumber(int r, int c) const
{
    const Cell* cell = find(r, c);
    return cell && cell->kind == Number;
}

bool SheetModel::isEmpty(int r, int c) const
{
    const Cell* cell = find(r, c);
    return !cell || cell->kind == Empty;
}

// Takes away values and looks alike, whereas clearContents keeps the look. Sizes and the last row
// and column stay as they are.
void SheetModel::clear(const Range& range)
{
    const Range n = range.normalized();
    const int rEnd = std::min(n.r2, int(rows_.size()));
    for (int r = std::max(1, n.r1); r <= rEnd; ++r) {
        Row& row = rows_[size_t(r - 1)];
        // A row cleared from its first cell to its last goes at once (a report laid out
        // again clears its whole body).
        if (n.c1 <= 1 && n.c2 >= int(row.size())) {
            Row().swap(row);
            continue;
        }
        const int cEnd = std::min(n.c2, int(row.size()));
        for (int c = std::max(1, n.c1); c <= cEnd; ++c) row[size_t(c - 1)] = Cell();
    }
    // Trimming waits until the loop is done, because trimRow can shorten rows_ and the loop above
    // indexes up to rEnd. A row that has already gone is ignored by trimRow.
    for (int r = rEnd; r >= std::max(1, n.r1); --r) trimRow(r);
    ++contentRev_;
}

// ---------------------------------------------------------------- extent and sizes

void SheetModel::setLastRow(int r)
{
    // Cells below a smaller last row stay stored; they are merely left out by saveWorkbook, and
    // count again when the last row moves down.
    r = std::clamp(r, 1, kMaxRows);
    if (r == lastRow_) return;
    lastRow_ = r;
    ++layoutRev_;
}

void SheetModel::setLastCol(int c)
{
    c = std::clamp(c, 1, kMaxCols);
    if (c == lastCol_) return;
    lastCol_ = c;
    ++layoutRev_;
}

void SheetModel::setColWidth(int c, int units)
{
    if (c < 1 || c > kMaxCols) return;
    units = std::max(0, units);
    // Only widths that differ from the default are kept. A unit is 1/256 of a character, and 0
    // hides the column in the workbook.
    if (units == kDefaultColWidth) colWidths_.remove(c);
    else colWidths_.insert(c, units);
    ++layoutRev_;
}

int SheetModel::colWidth(int c) const
{
    return colWidths_.value(c, kDefaultColWidth);
}

void SheetModel::setRowHeight(int r, int twips)
{
    if (r < 1 || r > kMaxRows) return;
    twips = std::max(0, twips);
    // Kept like the widths, as exceptions to the default; 0 hides the row in the workbook.
    if (twips == kDefaultRowHeight) rowHeights_.remove(r);
    else rowHeights_.insert(r, twips);
    ++layoutRev_;
}

int SheetModel::rowHeight(int r) const
{
    return rowHeights_.value(r, kDefaultRowHeight);
}

// ---------------------------------------------------------------- looks

const CellStyle& SheetModel::style(int r, int c) const
{
    const Cell* cell = find(r, c);
    return styles_[cell ? cell->style : 0];
}

int SheetModel::styleId(int r, int c) const
{
    const Cell* cell = find(r, c);
    return cell ? int(cell->style) : 0;
}

// Gives every cell of the range the style that `apply` makes of its present one. With
// `byEdges` the change depends on where the cell lies on the range's edges (borders).
// Each (change, old style, edge position) is worked out once for the sheet's life and
// remembered; cells next to each other mostly share their old style, so the last one
// is at hand without a look-up.
template <class F>
void SheetModel::restyle(const Range& range, const LookChange& change, bool byEdges, F apply)
{
    const Range n = range.normalized();
    const int r1 = std::max(1, n.r1), c1 = std::max(1, n.c1);
    // Looks beyond the last column are never shown nor saved: they are not kept.
    const int r2 = std::min(n.r2, kMaxRows), c2 = std::min(n.c2, lastCol_);
    if (r1 > r2 || c1 > c2) return;
    // The key must tell apart everything that `apply` depends on. A setter that left one of its
    // values out of the LookChange would get the remembered result of an earlier call with another
    // value.
    Transition key{change, 0, 0};
    std::uint32_t lastFrom = 0, lastTo = 0, lastEdges = 0;
    bool last = false;
    for (int r = r1; r <= r2; ++r) {
        for (int c = c1; c <= c2; ++c) {
            // The bits are 1 for left, 2 for right, 4 for top and 8 for bottom, in the order of
            // CellStyle::side. A range of a single cell has all four, which makes 15.
            const std::uint32_t edges =
                byEdges ? (c == c1 ? 1u : 0u) | (c == c2 ? 2u : 0u) | (r == r1 ? 4u : 0u) | (r == r2 ? 8u : 0u) : 0u;
            // Creates the cell when missing, so that an empty cell can carry a look.
            Cell& cell = at(r, c);
            if (last && cell.style == lastFrom && edges == lastEdges) {
                cell.style = lastTo;
                continue;
            }
            key.from = cell.style;
            key.edges = edges;
            std::uint32_t to;
            auto it = transitions_.constFind(key);
            if (it != transitions_.constEnd()) {
                to = it.value();
            } else {
                // Works on a copy, because other cells share the entry in the table.
                CellStyle s = styles_[cell.style];
                apply(s, edges);
                to = std::uint32_t(intern(s));
                transitions_.insert(key, to);
            }
            last = true;
            // The old style has to be noted before the cell takes the new one below.
            lastFrom = cell.style;
            lastEdges = edges;
            lastTo = to;
            cell.style = to;
        }
        // Cells made above that ended up with style 0 and no value are taken out again.
        trimRow(r);
    }
    ++contentRev_;
}

void SheetModel::setFont(const Range& range, const CellFont& font)
{
    // An invalid colour means black. The key and the lambda use the same settled value, so both
    // spellings of black share one transition.
    const QRgb colour = (font.colour.isValid() ? font.colour : QColor(Qt::black)).rgba();
    LookChange change{LookOp::Font, std::uint8_t(font.bold), 0, 0, colour, textId(font.name), 0, font.size};
    restyle(range, change, false, [&](CellStyle& s, unsigned) {
        s.fontName = font.name;
        s.fontSize = font.size;
        s.bold = font.bold;
        s.fontColour = colour;
    });
}

void SheetModel::setFontColour(const Range& range, const QColor& colour)
{
    const QRgb rgb = (colour.isValid() ? colour : QColor(Qt::black)).rgba();
    restyle(range, {LookOp::FontColour, 0, 0, 0, rgb}, false, [&](CellStyle& s, unsigned) { s.fontColour = rgb; });
}

void SheetModel::setBold(const Range& range, bool bold)
{
    restyle(range, {LookOp::Bold, std::uint8_t(bold)}, false, [&](CellStyle& s, unsigned) { s.bold = bold; });
}

void SheetModel::setAlignment(const Range& range, HAlign h, VAlign v, bool wrap)
{
    const LookChange change{LookOp::Alignment, std::uint8_t(h), std::uint8_t(v), std::uint8_t(wrap)};
    restyle(range, change, false, [&](CellStyle& s, unsigned) {
        s.halign = h;
        s.valign = v;
        s.wrap = wrap;
    });
}

// Leaves the vertical alignment and the wrapping alone, unlike setAlignment, which sets all three.
void SheetModel::setHAlign(const Range& range, HAlign h)
{
    restyle(range, {LookOp::HAlign, std::uint8_t(h)}, false, [&](CellStyle& s, unsigned) { s.halign = h; });
}

// The four sides apply to each cell, and the outline replaces them where a cell lies on the
// range's own edge. With left Thin and outline Medium on three cells side by side, the first gets
// a Medium left side and the other two a Thin one; the top and bottom of all three become Medium,
// as does the right side of the last.
void SheetModel::setBorder(const Range& range, const Border& b)
{
    const bool recolour = b.colour.isValid();
    const QRgb colour = recolour ? b.colour.rgba() : 0;
    // Packs the four lines a byte apart into one number, so that the key tells each combination
    // from the others.
    const std::uint32_t sides = std::uint32_t(b.left) | std::uint32_t(b.right) << 8 | std::uint32_t(b.top) << 16 |
                                std::uint32_t(b.bottom) << 24;
    // The recolour flag is part of the key because a colour value of 0 also stands for "no colour
    // given".
    LookChange change{LookOp::Border, std::uint8_t(b.outline), std::uint8_t(recolour), 0, colour, 0, sides};
    restyle(range, change, true, [&](CellStyle& s, unsigned edges) {
        const Line each[4] = {b.left, b.right, b.top, b.bottom};
        for (int i = 0; i < 4; ++i) {
            Line line = each[i];
            if ((edges & (1u << i)) && b.outline != Line::Unchanged) line = b.outline;
            // An unchanged side keeps both its line and its colour. A changed one keeps its old
            // colour when the border names none.
            if (line == Line::Unchanged) continue;
            s.side[i] = line;
            if (recolour) s.sideColour[i] = colour;
        }
    });
}

void SheetModel::setFill(const Range& range, const QColor& colour)
{
    const bool on = colour.isValid();
    // An unfilled style gets one fixed colour here, since operator== compares the fill even when
    // it is off; otherwise removing different fills would leave different styles.
    const QRgb rgb = on ? colour.rgba() : 0xffffffff;
    restyle(range, {LookOp::Fill, std::uint8_t(on), 0, 0, rgb}, false, [&](CellStyle& s, unsigned) {
        s.filled = on;
        s.fill = rgb;
    });
}

void SheetModel::setNumberFormat(const Range& range, const QString& format)
{
    // "General" is stored as an empty format, so both spellings lead to the same style, and
    // makeFormat then sets no number format.
    const QString f = format.compare(u"General", Qt::CaseInsensitive) == 0 ? QString() : format;
    restyle(range, {LookOp::NumberFormat, 0, 0, 0, 0, textId(f)}, false,
            [&](CellStyle& s, unsigned) { s.numberFormat = f; });
}

// ---------------------------------------------------------------- panes and display

void SheetModel::freeze(int rows, int cols)
{
    // Counts rows from the top and columns from the left; a negative count is taken as 0, which
    // means no frozen pane in that direction.
    frozenRows_ = std::max(0, rows);
    frozenCols_ = std::max(0, cols);
    ++layoutRev_;
}

void SheetModel::setShowGridLines(bool on)
{
    gridLines_ = on;
    ++layoutRev_;
}

void SheetModel::setShowRowHeadings(bool on)
{
    rowHeadings_ = on;
    ++layoutRev_;
}

void SheetModel::setShowColHeadings(bool on)
{
    colHeadings_ = on;
    ++layoutRev_;
}

// ---------------------------------------------------------------- workbook

namespace {

// The writer wants red in the high byte, the opposite of the order that colorFromBgr reads. The
// alpha part is dropped.
lxw_color_t lxwColour(QRgb c)
{
    const lxw_color_t rgb = (lxw_color_t(qRed(c)) << 16) | (lxw_color_t(qGreen(c)) << 8) | lxw_color_t(qBlue(c));
    return rgb == 0 ? lxw_color_t(LXW_COLOR_BLACK) : rgb;  // 0 means "no colour" to the writer
}

uint8_t lxwLine(Line l)
{
    switch (l) {
    case Line::Thin: return LXW_BORDER_THIN;
    case Line::Medium: return LXW_BORDER_MEDIUM;
    default: return LXW_BORDER_NONE;
    }
}

// The format belongs to the workbook and is freed with it. General and bottom alignment are not
// set, as they are what a new format has.
lxw_format* makeFormat(lxw_workbook* wb, const CellStyle& s)
{
    lxw_format* f = workbook_add_format(wb);
    format_set_font_name(f, s.fontName.toUtf8().constData());
    format_set_font_size(f, s.fontSize);
    if (s.bold) format_set_bold(f);
    format_set_font_color(f, lxwColour(s.fontColour));
    if (s.filled) {
        format_set_pattern(f, LXW_PATTERN_SOLID);
        format_set_bg_color(f, lxwColour(s.fill));
    }
    using SetLine = void (*)(lxw_format*, uint8_t);
    using SetColour = void (*)(lxw_format*, lxw_color_t);
    // The order must be that of CellStyle::side: left, right, top, bottom.
    const SetLine lines[4] = {format_set_left, format_set_right, format_set_top, format_set_bottom};
    const SetColour colours[4] = {format_set_left_color, format_set_right_color, format_set_top_color,
                                  format_set_bottom_color};
    for (int i = 0; i < 4; ++i) {
        if (s.side[i] == Line::Thin || s.side[i] == Line::Medium) {
            lines[i](f, lxwLine(s.side[i]));
            colours[i](f, lxwColour(s.sideColour[i]));
        }
    }
    switch (s.halign) {
    case HAlign::Left: format_set_align(f, LXW_ALIGN_LEFT); break;
    case HAlign::Centre: format_set_align(f, LXW_ALIGN_CENTER); break;
    case HAlign::Right: format_set_align(f, LXW_ALIGN_RIGHT); break;
    case HAlign::CentreAcross: format_set_align(f, LXW_ALIGN_CENTER_ACROSS); break;
    case HAlign::General: break;
    }
    switch (s.valign) {
    case VAlign::Top: format_set_align(f, LXW_ALIGN_VERTICAL_TOP); break;
    case VAlign::Centre: format_set_align(f, LXW_ALIGN_VERTICAL_CENTER); break;
    case VAlign::Bottom: break;
    }
    if (s.wrap) format_set_text_wrap(f);
    if (!s.numberFormat.isEmpty()) format_set_num_format(f, s.numberFormat.toUtf8().constData());
    return f;
}

} // namespace

// The writer collects the cells first and produces the file when the workbook is closed, so
// success is known only after workbook_close. On failure the reason goes to `error`, which may be
// null.
bool SheetModel::saveWorkbook(const QString& path, QString* error) const
{
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    const QByteArray file = path.toUtf8();
    // The user's alone, wherever it is saved (a workbook holds what a print file does).
    if (!privateFile(path)) return fail(QStringLiteral("Cannot create the workbook %1").arg(path));
    lxw_workbook* wb = workbook_new(file.constData());
    if (!wb) return fail(QStringLiteral("Cannot create the workbook %1").arg(path));
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    if (!ws) {
        // Closing is what frees the workbook, so it is needed on this early way out too.
        workbook_close(wb);
        return fail(QStringLiteral("Cannot create the workbook %1").arg(path));
    }

    std::vector<lxw_format*> formats(styles_.size(), nullptr);
    // Makes a format at the first cell that uses its style, so that cells of one style share one
    // format and styles no longer in use stay out of the file.
    auto formatOf = [&](std::uint32_t id) {
        if (!formats[id]) formats[id] = makeFormat(wb, styles_[id]);
        return formats[id];
    };

    const int lastRow = std::min(lastRow_, kMaxRows);
    const int lastCol = std::min(lastCol_, kMaxCols);

    // Columns: widths in characters, width 0 as a hidden column.
    int widest = 0;
    for (int r = 1; r <= std::min(lastRow, int(rows_.size())); ++r) widest = std::max(widest, int(rows_[size_t(r - 1)].size()));
    // colWidths_ is ordered by column, so its last key is the rightmost column with a width of its
    // own; lastKey needs a map that is not empty.
    if (!colWidths_.isEmpty()) widest = std::max(widest, colWidths_.lastKey());
    widest = std::min(widest, lastCol);
    for (int c = 1; c <= widest; ++c) {
        const int units = colWidth(c);
        if (units == 0) {
            lxw_row_col_options hidden{1, 0, 0};
            worksheet_set_column_opt(ws, lxw_col_t(c - 1), lxw_col_t(c - 1), LXW_DEF_COL_WIDTH, nullptr, &hidden);
        } else {
            // 2560 units make a width of 10 characters.
            worksheet_set_column(ws, lxw_col_t(c - 1), lxw_col_t(c - 1), units / 256.0, nullptr);
        }
    }
    // Rows: heights in points (twips / 20), 0 as a hidden row.
    for (auto it = rowHeights_.cbegin(); it != rowHeights_.cend() && it.key() <= lastRow; ++it) {
        if (it.value() == 0) {
            lxw_row_col_options hidden{1, 0, 0};
            worksheet_set_row_opt(ws, lxw_row_t(it.key() - 1), LXW_DEF_ROW_HEIGHT, nullptr, &hidden);
        } else {
            // 300 twips make a height of 15 points.
            worksheet_set_row(ws, lxw_row_t(it.key() - 1), it.value() / 20.0, nullptr);
        }
    }

    // The first error ends both loops, but the code still goes on to close the workbook.
    lxw_error err = LXW_NO_ERROR;
    const int rowEnd = std::min(lastRow, int(rows_.size()));
    for (int r = 1; r <= rowEnd && err == LXW_NO_ERROR; ++r) {
        const Row& row = rows_[size_t(r - 1)];
        const int colEnd = std::min(lastCol, int(row.size()));
        for (int c = 1; c <= colEnd && err == LXW_NO_ERROR; ++c) {
            const Cell& cell = row[size_t(c - 1)];
            const auto xr = lxw_row_t(r - 1);
            const auto xc = lxw_col_t(c - 1);
            switch (cell.kind) {
            case Number:
                // A workbook stores numbers as doubles, so digits beyond a double's precision are
                // lost in the file.
                err = worksheet_write_number(ws, xr, xc, cell.num.toDouble(), formatOf(cell.style));
                break;
            case Text:
                if (cell.text.isEmpty()) {
                    // A blank with a format keeps fills and borders visible; without a look there
                    // is nothing to write.
                    if (cell.style != 0) err = worksheet_write_blank(ws, xr, xc, formatOf(cell.style));
                } else {
                    // A workbook cell holds at most 32767 characters.
                    err = worksheet_write_string(ws, xr, xc, cell.text.left(32767).toUtf8().constData(),
                                                 formatOf(cell.style));
                }
                break;
            case Empty:
                if (cell.style != 0) err = worksheet_write_blank(ws, xr, xc, formatOf(cell.style));
                break;
            }
        }
    }

    // The writer expects the first cell that scrolls, counted from 0, which equals the number of
    // frozen rows and columns: 2 frozen rows make the third row, index 2, the first to move.
    if (frozenRows_ > 0 || frozenCols_ > 0) worksheet_freeze_panes(ws, lxw_row_t(frozenRows_), lxw_col_t(frozenCols_));
    if (!gridLines_) worksheet_gridlines(ws, LXW_HIDE_ALL_GRIDLINES);
    // The headings flags stay on screen only: this writer cannot store them in the sheet view.

    const lxw_error closed = workbook_close(wb);  // writes the file, frees the workbook
    // An error while writing cells is reported ahead of one from closing, as it came first.
    if (err != LXW_NO_ERROR) return fail(QStringLiteral("Cannot write the workbook %1: %2").arg(path, QString::fromUtf8(lxw_strerror(err))));
    if (closed != LXW_NO_ERROR)
        return fail(QStringLiteral("Cannot write the workbook %1: %2").arg(path, QString::fromUtf8(lxw_strerror(closed))));
    return true;
}

} // namespace plat
