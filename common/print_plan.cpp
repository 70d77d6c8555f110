/*
 * Turns a PrintPlan and a sheet into a print file, one row at a time. The builders at the top
 * describe fields and lines as plain values, and nothing reads a cell until PrintLine::render()
 * lays the line's fields into a FieldLine. printSheet() drives it all: it takes the file name,
 * writes headers through a callback, then looks up each row's kind in the plan to decide on page
 * breaks and lines. The only state kept between prints is the table of file name counters.
 */
#include "common/print_plan.h"

#include <QMap>
#include <algorithm>

#include "common/print_field.h"

namespace common {

int SheetBody::clear(plat::SheetModel& s) const
{
    // The widest of three columns wins: with 8 sheet columns, a kind column at 12 and a body's
    // last column of 15, columns 1 to 15 are emptied.
    const int lastCol = std::max({s.lastCol(), kindColumn(s), lastColumn_});
    const int lastRow = std::max(s.lastRow(), s.usedRows());
    // With a first data row of 6 and a sheet ending at row 4 there is nothing to empty, and the
    // range would run backwards; the result is still 5.
    if (lastRow >= firstRow_) s.clear({firstRow_, 1, lastRow, lastCol});
    return firstRow_ - 1;
}

// ---- fields and lines

namespace {
// Indexed by the numeric value of Align, so the order here must follow that enum: Left, Right,
// Centre.
const QString kAlignLetters[] = {QStringLiteral("L"), QStringLiteral("R"), QStringLiteral("C")};
}

void Field::layOut(FieldLine& line, const plat::SheetModel& s, int row, bool heading) const
{
    QString cell = column > 0 ? s.text(row, column) : QString();
    if (format == FieldFormat::Fixed2) {
        // A number prints as stored, to two decimals: never the shown text of a sheet
        // that rounds it ("#,##"), with ".00" after it. A zero the sheet shows empty
        // stays blank.
        if (column > 0 && s.isNumber(row, column) && !(cell.isEmpty() && s.number(row, column).isZero()))
            cell = s.number(row, column).format(2);
        else
            cell = PrintFile::fixed2(cell);
    }
    line.marks(open);
    // Heading is tested before whole, so on a heading line only `cut` counts and `whole` has no
    // effect.
    if (heading) {
        line.heading(cell, width, kAlignLetters[int(align)], cut);
    } else if (whole) {
        line.whole(cell, width, kAlignLetters[int(align)]);
    } else {
        // A number cell, or a field of amounts, is a number whatever its digits look like.
        const bool number = column > 0 && (format == FieldFormat::Fixed2 || s.isNumber(row, column));
        line.field(cell, width, kAlignLetters[int(align)], number);
    }
    line.marks(close);
}

QString Field::text(const plat::SheetModel& s, int row) const
{
    FieldLine line;
    layOut(line, s, row);
    return line.text();
}

// Both ends are included: 3 to 13 gives eleven fields. A `last` below `first` gives an empty list.
QList<Field> columnFields(int first, int last, int width, Align align, FieldFormat format)
{
    QList<Field> out;
    for (int c = first; c <= last; ++c) out.append({c, width, align, format});
    return out;
}

// Works on its own copy of the list and matches by sheet column, not by position in the line, so
// two fields showing the same column are both marked.
QList<Field> cutHeadings(QList<Field> fields, const QList<int>& columns)
{
    for (Field& f : fields)
        if (columns.contains(f.column)) f.cut = true;
    return fields;
}

QList<Field> wholeTexts(QList<Field> fields, const QList<int>& columns)
{
    for (Field& f : fields)
        if (columns.contains(f.column)) f.whole = true;
    return fields;
}

PrintLine PrintLine::cells(const QString& open, const QList<Field>& fields, const QString& close,
                           const QString& separator)
{
    PrintLine l;
    l.kind_ = Kind::Cells;
    l.open_ = open;
    l.fields_ = fields;
    l.close_ = close;
    l.separator_ = separator;
    return l;
}

PrintLine PrintLine::rule() { return text(PrintFile::rule()); }

PrintLine PrintLine::blank() { return text(QString()); }

PrintLine PrintLine::text(const QString& text)
{
    PrintLine l;
    l.text_ = text;
    return l;
}

PrintLine PrintLine::earlierPages(const QString& prefix)
{
    PrintLine l = text(prefix);
    l.kind_ = Kind::EarlierPages;
    return l;
}

// The sheet is kept as a bare pointer and read only at render time, so it must outlive the line. A
// second call without a sheet drops the one set before, and row 0 means the walked row again.
PrintLine PrintLine::onRow(int row, const plat::SheetModel* sheet) const
{
    PrintLine l = *this;
    l.row_ = row;
    l.sheet_ = sheet;
    return l;
}

// A row function takes precedence over a row set by onRow(), whichever of the two was called last.
PrintLine PrintLine::onRowOf(std::function<int(const PageInfo&)> row) const
{
    PrintLine l = *this;
    l.rowOf_ = std::move(row);
    return l;
}

PrintLine PrintLine::notOnFirstRow() const
{
    PrintLine l = *this;
    l.notOnFirstRow_ = true;
    return l;
}

PrintLine PrintLine::headings() const
{
    PrintLine l = *this;
    l.headings_ = true;
    return l;
}

// Fields without a column give an empty text, which keeps the result in step with fields(), index
// by index.
QStringList PrintLine::cellTexts(const plat::SheetModel& s, int row, const PageInfo& page) const
{
    QStringList out;
    const plat::SheetModel& sheet = sheetFor(s);
    const int r = rowFor(row, page);
    for (const Field& f : fields_) out << (f.column > 0 ? sheet.text(r, f.column) : QString());
    return out;
}

// Text and page count lines return before any cell is read, so row, sheet, marks and the headings
// flag matter to cell lines alone.
std::optional<QString> PrintLine::render(const plat::SheetModel& s, int row, bool firstRow,
                                         const PageInfo& page) const
{
    if (notOnFirstRow_ && firstRow) return std::nullopt;
    switch (kind_) {
    case Kind::Text: return text_;
    case Kind::EarlierPages: return text_ + QString::number(page.page - 1);
    case Kind::Cells: break;
    }
    const plat::SheetModel& sheet = sheetFor(s);
    const int r = rowFor(row, page);
    FieldLine line;
    line.marks(open_);
    for (qsizetype i = 0; i < fields_.size(); ++i) {
        if (i > 0) {
            // A separator of blanks is room the line may give; any other is a text of its own.
            if (separator_.trimmed().isEmpty())
                line.blanks(int(separator_.size()));
            else
                line.field(separator_, int(separator_.size()), kAlignLetters[int(Align::Left)]);
        }
        fields_[i].layOut(line, sheet, r, headings_);
    }
    line.marks(close_);
    return line.text();
}

PrintLine titleLine(int row, const QString& open, int width)
{
    Field title{1, width};
    title.whole = true;
    return PrintLine::cells(open, {title}, open.toLower()).onRow(row);
}

PrintLine nameLine(int row, const QString& open, int width)
{
    return PrintLine::cells(open, {{1, width}}, open.toLower()).onRow(row);
}

QList<PrintLine> titleLines(const QString& thirdOpen, int thirdWidth)
{
    return {nameLine(1, QStringLiteral("\\E\\D"), 40), nameLine(2, QStringLiteral("\\E\\C"), 40),
            titleLine(3, thirdOpen, thirdWidth)};
}

QList<PrintLine> pageHeader(const QList<PrintLine>& titles, const QList<PrintLine>& headings)
{
    QList<PrintLine> out = titles;
    out << PrintLine::rule();
    // Headings are marked here, so callers pass ordinary cell lines; the titles keep their own
    // fitting.
    for (const PrintLine& l : headings) out << l.headings();
    out << PrintLine::rule();
    return out;
}

PrintPlan registerPlan(const SheetBody& body, const QList<Field>& heading, const QList<Field>& detail,
                       const QList<Field>& total, const QString& totalKind)
{
    const QString sep = QStringLiteral(" ");
    const QString bold = QStringLiteral("\\C\\D"), boldClose = QStringLiteral("\\d\\c");
    PrintPlan plan;
    plan.fileName = PrintFileName::fixed(QStringLiteral("rpt.prn"));
    plan.page = {72, 62, FooterOpening::AlwaysRule};
    plan.body = body;
    plan.header = pageHeader(titleLines(QStringLiteral("\\D\\C"), 136),
                             {PrintLine::cells(bold, heading, boldClose, sep).onRow(4)});
    // The rule and the total belong to one row's print, so the walk makes a single page test ahead
    // of both.
    plan.kinds[totalKind] = {{PrintLine::rule(), PrintLine::cells(bold, total, boldClose, sep)}};
    plan.otherKinds = {{PrintLine::cells(QStringLiteral("\\C"), detail, QStringLiteral("\\c"), sep)}};
    return plan;
}

// A line left out adds nothing to the list, whereas a blank line adds an empty text and so still
// takes up a line.
QStringList linesOf(const QList<PrintLine>& lines, const plat::SheetModel& s, int row, bool firstRow,
                    const PageInfo& page)
{
    QStringList out;
    for (const PrintLine& l : lines)
        if (const std::optional<QString> t = l.render(s, row, firstRow, page)) out << *t;
    return out;
}

// ---- file names

namespace {
// The counters of counted names, by screen, for the program's life.
QMap<QString, int>& fileCounters()
{
    static QMap<QString, int> counters;
    return counters;
}
} // namespace

PrintFileName PrintFileName::fixed(const QString& name) { return PrintFileName(name); }

PrintFileName PrintFileName::dayOf(const QDate& date)
{
    return PrintFileName(date.toString(QStringLiteral("dd")) + QStringLiteral(".prn"));
}

// An empty `counter` makes take() return the stem as it stands, with no number and no ".prn".
PrintFileName PrintFileName::counted(const QString& stem, const QString& counter)
{
    PrintFileName n(stem);
    n.counter_ = counter;
    return n;
}

QString PrintFileName::take() const
{
    if (counter_.isEmpty()) return name_;
    // A counter not yet in the map starts at 0, so the first name taken gets 1. Every call uses up
    // a number; printSheet() calls it once for each print.
    const int n = ++fileCounters()[counter_];
    return name_ + QString::number(n) + QStringLiteral(".prn");
}

// ---- the walk

const RowPrint& PrintPlan::rowFor(const QString& kind) const
{
    const auto at = kinds.constFind(kind);
    return at != kinds.constEnd() ? *at : otherKinds;
}

PrintResult printSheet(const plat::SheetModel& s, const PrintPlan& plan)
{
    PrintFile out(plan.fileName.take(), plan.page);
    if (plan.footer) out.setFooter(plan.footer);
    const bool started = out.startWithHeader([&](const PageInfo& page) {
        // Header lines are rendered with row 0, so a header line of cells needs onRow() or
        // onRowOf() to read a real row.
        const bool later = page.page > 1 && !plan.continuationHeader.isEmpty();
        return linesOf(later ? plan.continuationHeader : plan.header, s, 0, false, page);
    });
    if (started) {
        const int first = plan.body.firstRow();
        const int last = plan.lastRow ? plan.lastRow(s) : s.lastRow();
        for (int r = first; r <= last && !out.failed();) {
            // This order tests the page before the kind is known, so `pageTest` is not consulted,
            // and a page may break just before an empty kind ends the walk.
            if (plan.order == TestOrder::PageTestFirst) out.breakIfFull();
            const QString kind = plan.kindOf ? plan.kindOf(s, r) : plan.body.kind(s, r);
            if (kind.isEmpty()) break;
            const RowPrint& print = plan.rowFor(kind);
            if (print.newDocument) {
                out.newDocument();
            } else {
                if (plan.order == TestOrder::EndTestFirst && print.pageTest) out.breakIfFull();
                // If the page test has just broken the page, it holds only its header, and this
                // check prevents a second break that would leave an empty page.
                if (print.newPage && r != first && !out.headerOnly()) out.breakPage();
                if (print.write) {
                    print.write(out, s, r);
                } else {
                    // Page information is fetched after the breaks above, so lines that depend on
                    // the page see the one they land on.
                    for (const QString& l : linesOf(print.lines, s, r, r == first, out.pageInfo())) out.line(l);
                }
            }
            if (print.ends) break;
            // At least one row down, or an `advance` of 0 would loop on the same row. An `advance`
            // of 2 goes from row 6 to 8 without reading the kind of row 7, even an empty one.
            r += std::max(1, print.advance);
        }
    }
    return out.finish();
}

} // namespace common
