#include "common/print_field.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "common/print_file.h"
#include "common/textproc.h"
#include "platform/date_text.h"

namespace common {

bool isAmountText(const QString& text)
{
    return PrintFile::isNumber(text) && (text.contains(u'.') || text.contains(u','));
}

bool printsAsAmount(const QString& text, bool number)
{
    return number ? PrintFile::isNumber(text) : isAmountText(text);
}

bool isDateText(const QString& text) { return plat::isDateText(text); }

bool printsWhole(const QString& text, bool number) { return printsAsAmount(text, number) || isDateText(text); }

QString fitWhole(const QString& text, int width, const QString& align)
{
    if (width > 0 && text.size() > width) {
        const QString whole = text.trimmed();
        return whole.size() > width ? whole : mdlSotrava::PadText(whole, width, align);
    }
    return mdlSotrava::PadText(text, width, align);
}

QStringList wrapWords(const QString& text, int width)
{
    QStringList lines;
    QString line;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    if (!line.isEmpty() || lines.isEmpty()) lines << line;
    return lines;
}

QString fitField(const QString& text, int width, const QString& align, bool number)
{
    // A code or a voucher, receipt or cheque number written as digits is text: cut. An
    // amount never loses a digit, nor a date a letter: the blanks around it give way
    // first, then the field.
    if (printsWhole(text, number)) return fitWhole(text, width, align);
    return mdlSotrava::PadText(text, width, align);
}

FieldLine& FieldLine::marks(const QString& marks)
{
    if (!marks.isEmpty()) pieces_.append({Kind::Marks, marks, 0, {}});
    return *this;
}

FieldLine& FieldLine::blanks(int count)
{
    if (count > 0) pieces_.append({Kind::Blanks, {}, count, {}});
    return *this;
}

FieldLine& FieldLine::field(const QString& text, int width, const QString& align, bool number)
{
    pieces_.append({Kind::Field, fitField(text, width, align, number), std::max(width, 0), align,
                    printsWhole(text, number)});
    return *this;
}

FieldLine& FieldLine::whole(const QString& text, int width, const QString& align)
{
    pieces_.append({Kind::Field, fitWhole(text, width, align), std::max(width, 0), align, true});
    return *this;
}

FieldLine& FieldLine::heading(const QString& text, int width, const QString& align, bool cut)
{
    // A heading too long for its field keeps its words, as an amount keeps its digits.
    const QString fitted = cut ? mdlSotrava::PadText(text, width, align) : fitWhole(text, width, align);
    pieces_.append({Kind::Field, fitted, std::max(width, 0), align, true});
    return *this;
}

namespace {

/// A field's text without the blanks that fill the field, and where it stands.
struct Ink {
    int start = -1;  ///< the column it starts in; -1: the field is blank
    QString text;
};

/// Where an amount wider than its field would stand by its alignment alone: a
/// right-aligned one ends where the field ends, a centred one overhangs both sides.
int overhangOffset(const QString& align, int width, int length)
{
    if (align == QLatin1String("R")) return width - length;
    if (align == QLatin1String("C")) return (width - length) / 2;
    return 0;
}

} // namespace

QString FieldLine::text() const
{
    const int n = int(pieces_.size());
    // First where each field's ink stands: at the layout's column, or further right
    // when the ink before it leaves too little room.
    std::vector<Ink> inks(static_cast<size_t>(n));
    int column = 0;         // the layout's column where the piece starts
    int placedEnd = 0;      // the column after the last ink placed
    int layoutEnd = 0;      // the same, as the layout alone would have placed it
    bool previousApart = false;
    bool anyInk = false;
    for (int i = 0; i < n; ++i) {
        const Piece& p = pieces_[i];
        if (p.kind == Kind::Marks) continue;
        if (p.kind == Kind::Field) {
            const qsizetype first = std::find_if(p.text.begin(), p.text.end(), [](QChar c) { return c != u' '; }) -
                                    p.text.begin();
            if (first < p.text.size()) {
                qsizetype last = p.text.size() - 1;
                while (p.text[last] == u' ') --last;
                Ink& ink = inks[size_t(i)];
                ink.text = p.text.mid(first, last - first + 1);
                const int length = int(ink.text.size());
                const int wanted = p.text.size() > p.width ? column + overhangOffset(p.align, p.width, length)
                                                           : column + int(first);
                // One blank at least beside an amount or a heading, and wherever the
                // layout has one.
                const bool apart = anyInk && (previousApart || p.apart || wanted > layoutEnd);
                ink.start = std::max(wanted, placedEnd + (apart ? 1 : 0));
                placedEnd = ink.start + length;
                layoutEnd = wanted + length;
                previousApart = p.apart;
                anyInk = true;
            }
        }
        column += p.width;
    }
    // The first ink after each piece: the blanks of a piece stop where it starts.
    std::vector<int> nextInk(static_cast<size_t>(n));
    int next = std::numeric_limits<int>::max();
    for (int i = n - 1; i >= 0; --i) {
        nextInk[size_t(i)] = next;
        if (inks[size_t(i)].start >= 0) next = inks[size_t(i)].start;
    }
    // Then the line, piece by piece: marks where they come, blanks up to each ink.
    QString out;
    int printed = 0;  // columns written so far
    const auto blanksTo = [&](int to) {
        if (to > printed) {
            out += QString(to - printed, u' ');
            printed = to;
        }
    };
    column = 0;
    for (int i = 0; i < n; ++i) {
        const Piece& p = pieces_[i];
        if (p.kind == Kind::Marks) {
            out += p.text;
            continue;
        }
        const Ink& ink = inks[size_t(i)];
        if (ink.start >= 0) {
            blanksTo(ink.start);
            out += ink.text;
            printed += int(ink.text.size());
        }
        column += p.width;
        blanksTo(std::min(column, nextInk[size_t(i)]));
    }
    return out;
}

} // namespace common
