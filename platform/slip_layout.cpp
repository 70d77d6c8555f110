/*
 * Turns a slip layout and its records into pages of pieces, each with its text filled in and its
 * place on the page worked out. The constructor of SlipDocument checks names, texts and record
 * sizes first, then compiles each band's patterns once, and last places header, detail cells and
 * footer page by page from the compiled items. Records carry no field names: a field is found by
 * its position, so the values must stand in the order of the layout's fields. A mismatch between
 * layout and data throws std::logic_error. readSlipData() builds the records from a query under
 * the same rule of position.
 */
#include "platform/slip_layout.h"

#include <QSet>
#include <stdexcept>

#include "platform/db.h"

namespace plat {

namespace {

// Never returns, so callers carry on after their check as if it had passed, with no return or else
// of their own.
[[noreturn]] void fault(const SlipLayout& layout, const QString& what)
{
    const QString name = layout.name.isEmpty() ? QStringLiteral("slip report") : layout.name;
    throw std::logic_error((name + QStringLiteral(": ") + what).toStdString());
}

QString braced(const QString& name) { return QLatin1Char('{') + name + QLatin1Char('}'); }

// Both names are reserved: checkNames() refuses them for fields and text objects, so a pattern
// naming them always gets the page figures.
const QString kPageNumber = QStringLiteral("PageNumber");
const QString kPageCount = QStringLiteral("PageCount");

// A text pattern cut into what it draws: fixed text, or a value looked up per page and
// record.
struct Segment {
    enum class Kind { Fixed, Field, Text, PageNumber, PageCount };
    Kind kind = Kind::Fixed;
    // For a Text segment this holds the object's name, which place() looks up in the data's texts.
    QString fixed;  ///< Fixed: the text; Text: the text object's value
    int field = -1; ///< Field: its position in the record
};

struct CompiledItem {
    // Points into the layout's own band, so compiled items are good only while that layout lives
    // and its item lists stay unchanged.
    const SlipItem* item = nullptr;
    QList<Segment> segments;
    int malayalamWhen = -1; ///< the field that chooses the face per record, or -1
};

// Doubled braces stand for one literal brace, and a single pair encloses a name. With X as field
// 2, "{{a}} {X}" gives the fixed text "{a} " and then field 2.
QList<Segment> compilePattern(const SlipLayout& layout, const QString& pattern)
{
    QList<Segment> out;
    QString fixed;
    // Skips empty text, so two placeholders side by side get no empty segment between them.
    const auto flush = [&] {
        if (!fixed.isEmpty()) out.append(Segment{Segment::Kind::Fixed, fixed, -1});
        fixed.clear();
    };
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('}')) {
            if (i + 1 < pattern.size() && pattern.at(i + 1) == QLatin1Char('}')) {
                fixed += c;
                ++i;
                continue;
            }
            fault(layout, QStringLiteral("a lone \"}\" in \"%1\"").arg(pattern));
        }
        if (c != QLatin1Char('{')) {
            fixed += c;
            continue;
        }
        if (i + 1 < pattern.size() && pattern.at(i + 1) == QLatin1Char('{')) {
            fixed += c;
            ++i;
            continue;
        }
        // The name ends at the first closing brace; an empty "{}" ends in the fault below, as
        // checkNames() allows no empty names.
        const qsizetype close = pattern.indexOf(QLatin1Char('}'), i + 1);
        if (close < 0) fault(layout, QStringLiteral("an unclosed \"{\" in \"%1\"").arg(pattern));
        const QString name = pattern.mid(i + 1, close - i - 1);
        // The text gathered so far must go out before the placeholder, or the two would change
        // places in the output.
        flush();
        if (const int f = int(layout.fields.indexOf(name)); f >= 0)
            out.append(Segment{Segment::Kind::Field, {}, f});
        else if (layout.textObjects.contains(name))
            out.append(Segment{Segment::Kind::Text, name, -1});
        else if (name == kPageNumber)
            out.append(Segment{Segment::Kind::PageNumber, {}, -1});
        else if (name == kPageCount)
            out.append(Segment{Segment::Kind::PageCount, {}, -1});
        else
            fault(layout, QStringLiteral("\"%1\" is neither a field nor a text object").arg(braced(name)));
        // Stops on the closing brace; the loop's own step then moves past it.
        i = close;
    }
    flush();
    return out;
}

QList<CompiledItem> compileBand(const SlipLayout& layout, const SlipBand& band, const QString& bandName)
{
    if (band.height < 0) fault(layout, bandName + QStringLiteral(" has a negative height"));
    // A height of 0 is how a layout leaves a band out, which holds only if the band is empty.
    if (band.height == 0 && !band.items.isEmpty()) fault(layout, bandName + QStringLiteral(" has items but no height"));
    QList<CompiledItem> out;
    for (const SlipItem& item : band.items) {
        CompiledItem c{&item, {}, -1};
        if (item.kind == SlipItem::Kind::Text) c.segments = compilePattern(layout, item.pattern);
        if (!item.malayalamWhen.isEmpty()) {
            // Resolved once here, so place() needs only an index per record; a name not found
            // gives -1 and faults.
            c.malayalamWhen = int(layout.fields.indexOf(item.malayalamWhen));
            if (c.malayalamWhen < 0)
                fault(layout, QStringLiteral("\"%1\" chooses a face but is not a field").arg(item.malayalamWhen));
        }
        out.append(c);
    }
    return out;
}

void checkNames(const SlipLayout& layout)
{
    // One set serves both lists, so a name can't be a field and a text object at once;
    // compilePattern() would otherwise always take the field.
    QSet<QString> seen;
    for (const QStringList* list : {&layout.fields, &layout.textObjects}) {
        for (const QString& name : *list) {
            if (name.isEmpty()) fault(layout, QStringLiteral("a field or text object without a name"));
            if (name == kPageNumber || name == kPageCount || seen.contains(name))
                fault(layout, QStringLiteral("the name \"%1\" is given twice").arg(name));
            seen.insert(name);
        }
    }
}

// Fills in a band's items at `origin` for one record (null: none) on one page.
void place(QList<SlipPiece>& pieces, const QList<CompiledItem>& items, const QPoint& origin,
           const QStringList* record, const SlipData& data, int pageNumber, int pageCount)
{
    // Without a record, fields add nothing, while fixed text, text objects and page figures are
    // still filled in.
    for (const CompiledItem& c : items) {
        const SlipItem& item = *c.item;
        // Item rectangles are relative to their band or cell: x 100 in a cell at 2000 lands at
        // 2100.
        SlipPiece p{item.kind, item.rect.translated(origin), {}, item.font, item.align, item.pen};
        // Only the exact text "1" chooses the face, and the result replaces the flag in the item's
        // font. Items that name no such field keep their own.
        if (c.malayalamWhen >= 0) p.font.malayalam = record && record->at(c.malayalamWhen) == QLatin1String("1");
        for (const Segment& s : c.segments) {
            switch (s.kind) {
            case Segment::Kind::Fixed: p.text += s.fixed; break;
            case Segment::Kind::Field:
                if (record) p.text += record->at(s.field);
                break;
            // A text object the data gives no value for comes out blank.
            case Segment::Kind::Text: p.text += data.texts.value(s.fixed); break;
            case Segment::Kind::PageNumber: p.text += QString::number(pageNumber); break;
            case Segment::Kind::PageCount: p.text += QString::number(pageCount); break;
            }
        }
        pieces.append(p);
    }
}

} // namespace

SlipItem SlipItem::field(const QString& name, const QRect& rect, const SlipFont& font, Qt::Alignment align)
{
    return text(braced(name), rect, font, align);
}

// Builds the same pattern as field(); the layout's lists decide which of the two the name means,
// when the document is made.
SlipItem SlipItem::textObject(const QString& name, const QRect& rect, const SlipFont& font, Qt::Alignment align)
{
    return text(braced(name), rect, font, align);
}

SlipItem SlipItem::label(const QString& fixedText, const QRect& rect, const SlipFont& font, Qt::Alignment align)
{
    QString escaped = fixedText;
    // Doubles the braces so that compilePattern() gives them back as typed: "a{b}" is kept as
    // "a{{b}}".
    escaped.replace(QLatin1Char('{'), QStringLiteral("{{")).replace(QLatin1Char('}'), QStringLiteral("}}"));
    return text(escaped, rect, font, align);
}

SlipItem SlipItem::text(const QString& pattern, const QRect& rect, const SlipFont& font, Qt::Alignment align)
{
    SlipItem item;
    item.kind = Kind::Text;
    item.rect = rect;
    item.pattern = pattern;
    item.font = font;
    item.align = align;
    return item;
}

SlipItem SlipItem::line(const QPoint& from, const QPoint& to, int pen)
{
    SlipItem item;
    item.kind = Kind::Line;
    // QRect counts both corners in, so (0,0) to (100,0) is 101 wide and 1 high. A line drawn
    // leftwards or upwards can have a negative size; its ends are still topLeft() and
    // bottomRight().
    item.rect = QRect(from, to);
    item.pen = pen;
    return item;
}

SlipItem SlipItem::box(const QRect& rect, int pen)
{
    SlipItem item;
    item.kind = Kind::Box;
    item.rect = rect;
    item.pen = pen;
    return item;
}

QStringList SlipPage::texts() const
{
    // Follows the order of placing (header, cells, footer), but skips blanks, so positions here
    // don't match those in pieces.
    QStringList out;
    for (const SlipPiece& p : pieces)
        if (p.kind == SlipItem::Kind::Text && !p.text.isEmpty()) out << p.text;
    return out;
}

SlipDocument::SlipDocument(const SlipLayout& layout, const SlipData& data)
    : name_(layout.name), pageSize_(layout.page)
{
    checkNames(layout);
    for (auto it = data.texts.begin(); it != data.texts.end(); ++it)
        if (!layout.textObjects.contains(it.key()))
            fault(layout, QStringLiteral("it has no text object \"%1\"").arg(it.key()));
    // place() indexes records by field position with no check of its own, so each record must have
    // its full count before any page is made.
    for (qsizetype i = 0; i < data.records.size(); ++i)
        if (data.records.at(i).size() != layout.fields.size())
            fault(layout, QStringLiteral("record %1 has %2 values for %3 fields")
                              .arg(i + 1)
                              .arg(data.records.at(i).size())
                              .arg(layout.fields.size()));

    const QList<CompiledItem> header = compileBand(layout, layout.pageHeader, QStringLiteral("the page header"));
    const QList<CompiledItem> footer = compileBand(layout, layout.pageFooter, QStringLiteral("the page footer"));
    const QList<CompiledItem> detail = compileBand(layout, layout.detail, QStringLiteral("the detail"));

    const int left = layout.margins.left();
    const int top = layout.margins.top();
    const int innerWidth = layout.page.width() - left - layout.margins.right();
    const int innerHeight = layout.page.height() - top - layout.margins.bottom();
    if (innerWidth <= 0 || innerHeight <= 0) fault(layout, QStringLiteral("its margins leave no room on the page"));
    if (layout.across < 1) fault(layout, QStringLiteral("it has fewer than one detail cell across"));
    if (layout.detail.height <= 0) fault(layout, QStringLiteral("its detail has no height"));
    // Without a width of its own, a cell gets an equal share rounded down: 10000 across 3 gives
    // 3333, leaving 1 twip at the right.
    const int cellWidth = layout.detailWidth > 0 ? layout.detailWidth : innerWidth / layout.across;
    if (cellWidth * layout.across > innerWidth)
        fault(layout, QStringLiteral("%1 detail cells of %2 twips do not fit across %3")
                          .arg(layout.across)
                          .arg(cellWidth)
                          .arg(innerWidth));
    const int bodyHeight = innerHeight - layout.pageHeader.height - layout.pageFooter.height;
    // Only whole rows count: a body of 10000 with cells of 3000 takes 3, and the remaining 1000
    // stays blank above the footer.
    const int down = bodyHeight > 0 ? bodyHeight / layout.detail.height : 0;
    if (down < 1) fault(layout, QStringLiteral("no detail cell fits between the page header and footer"));
    perPage_ = layout.across * down;

    const qsizetype records = data.records.size();
    // Rounds up, so 25 records at 12 a page make (25 + 11) / 12 = 3 pages. No records still make
    // one page, with header and footer.
    const int pageCount = records == 0 ? 1 : int((records + perPage_ - 1) / perPage_);
    const QPoint headerAt(left, top);
    // Measured from the bottom margin, so the footer keeps its place on a page that isn't full.
    const QPoint footerAt(left, top + innerHeight - layout.pageFooter.height);
    pages_.reserve(pageCount);
    for (int n = 0; n < pageCount; ++n) {
        SlipPage page;
        const qsizetype first = qsizetype(n) * perPage_;
        // The last index is inclusive. With 25 records at 12 a page, the third page has first and
        // last both 24; with no records last is -1, which leaves both record pointers null and
        // skips the detail loop.
        const qsizetype last = qMin(records, first + perPage_) - 1;
        const QStringList* firstRecord = first <= last ? &data.records.at(first) : nullptr;
        const QStringList* lastRecord = first <= last ? &data.records.at(last) : nullptr;
        // The page header shows the fields of the page's first record, the footer those
        // of its last.
        place(page.pieces, header, headerAt, firstRecord, data, n + 1, pageCount);
        for (qsizetype r = first; r <= last; ++r) {
            const int slot = int(r - first);
            // Cells fill from left to right, then down: with 3 across, slot 4 stands in column 1
            // of row 1, counting from 0.
            const QPoint at(left + (slot % layout.across) * cellWidth,
                            top + layout.pageHeader.height + (slot / layout.across) * layout.detail.height);
            place(page.pieces, detail, at, &data.records.at(r), data, n + 1, pageCount);
        }
        place(page.pieces, footer, footerAt, lastRecord, data, n + 1, pageCount);
        pages_.append(page);
    }
}

SlipData readSlipData(const Db& db, const SlipReport& report)
{
    const Rows rows = db.query(report.sql, report.binds);
    const int columns = int(rows.columns().size());
    // Checked before the rows are read, so a wrong query faults even when it finds nothing; the
    // document's own check sees only records. Names aren't compared, so the select list must
    // follow the order of the fields.
    if (columns != report.layout.fields.size())
        fault(report.layout, QStringLiteral("its query gives %1 columns for %2 fields")
                                 .arg(columns)
                                 .arg(report.layout.fields.size()));
    SlipData data;
    data.texts = report.texts;
    data.records.reserve(rows.size());
    for (const Row& row : rows) {
        QStringList values;
        values.reserve(columns);
        for (int i = 0; i < columns; ++i) values << row.text(i);
        data.records.append(values);
    }
    return data;
}

} // namespace plat
