#pragma once
// The print layer's field rule, the one every print file follows (reports, bills and
// ledgers, receipts, forms).
//
// Fields. A field is a text fitted to a width: blanks fill it, a longer text is cut. An
// amount is never cut: one wider than its field prints whole. An amount is a number
// cell of a sheet, a field that formats its cell "0.00", or a text written as an amount
// (a number with a decimal part or digit grouping). A run of digits alone may as well
// be a code, a voucher, a receipt or a cheque number: it is cut like any other text.
//
// Whole texts. A date (a text written as one: "03-Dec-2026", "03-12-2026", "03-12-26")
// is never cut either, and neither is a text the layout marks whole: a document number
// (a journal, a receipt, a bill number), an amount in words, a report's title. They are
// laid out as amounts are; every other text (names, places, codes) keeps its cut.
//
// Lines. A line is its fields at the columns the layout gives them, with blanks and
// printer-mode marks between them (FieldLine). The layout stands as it is wherever it
// leaves room; where an amount needs more, the line makes it:
//   - an amount's text never touches the text of the field before or after it: one
//     blank at least lies between (two amounts that fill their fields no longer run
//     together into one number);
//   - an amount wider than its field takes the room first from the blanks beside it (a
//     right-aligned amount reaches left into the blanks the field before it leaves, a
//     left-aligned one right into the blanks before the next field's text);
//   - what is still missing pushes the rest of the line to the right, and each later
//     field goes back to its own column as soon as the blanks before it allow.
// So a line only grows by what it needs; it never wraps, and the page keeps its lines.
// Texts keep the layout's cuts: two texts side by side touch where the layout has them
// touch, and stay a blank apart at least where it puts blanks between them.
//
// Headings. A heading line's texts are held apart as amounts are: a heading never
// touches the heading before or after it, and one longer than its field prints whole
// (the line growing as above), unless the layout names the heading's cut (a heading
// that prints as its first ten letters): then it is cut to its field like a text.
#include <QList>
#include <QString>
#include <QStringList>

namespace common {

/// True when a text is written as an amount: a number (PrintFile::isNumber()) with a
/// decimal part or digit grouping.
bool isAmountText(const QString& text);

/// True when `text` prints as an amount: any number when `number` (a number cell, a
/// "0.00" field), else a text written as an amount.
bool printsAsAmount(const QString& text, bool number);

/// True when a text is written as a date: day, month (digits or the month's three
/// letters) and year joined by "-" or "/" ("03-Dec-2026", "03-12-2026", "03/12/26").
bool isDateText(const QString& text);

/// True when `text` is never cut: an amount (printsAsAmount()) or a date.
bool printsWhole(const QString& text, bool number);

/// `text` fitted to `width` ("L", "R" or "C"); `number`: the text is a number whatever
/// it looks like (printsAsAmount()). An amount or a date wider than the field comes
/// back whole, without blanks around it, and so longer than `width`; FieldLine places
/// it.
QString fitField(const QString& text, int width, const QString& align, bool number);

/// `text` broken at its blanks into lines of `width` columns at most (a word longer
/// than a line stands whole on a line of its own); an empty text gives one empty line.
/// An amount in words that one line of the form cannot hold goes on in the next.
QStringList wrapWords(const QString& text, int width);

/// `text` fitted to `width` as a whole text: filled with blanks when shorter, whole
/// (trimmed) when longer.
QString fitWhole(const QString& text, int width, const QString& align);

/// A print line laid out piece by piece from the left: marks, blank columns and
/// fields, by the rule above.
///
///     FieldLine().marks("\\C").field(code, 10, "L").field(amount, 10, "R", true)
///                .blanks(2).field(name, 20, "L").marks("\\c").text()
class FieldLine {
public:
    /// Printer-mode marks ("\D", "\c" ...): no room on paper.
    FieldLine& marks(const QString& marks);
    /// `count` blank columns of the layout.
    FieldLine& blanks(int count);
    /// A field of `width` columns: `text` by fitField(`text`, `width`, `align`, `number`).
    FieldLine& field(const QString& text, int width, const QString& align, bool number = false);
    /// A field of `width` columns whose text prints whole whatever it reads (a document
    /// number, a title, an amount in words), laid out as an amount.
    FieldLine& whole(const QString& text, int width, const QString& align);
    /// A heading of `width` columns: whole and a blank apart from its neighbours, or,
    /// when `cut`, cut to the width and still a blank apart.
    FieldLine& heading(const QString& text, int width, const QString& align, bool cut = false);

    /// The line as it prints.
    QString text() const;

private:
    enum class Kind { Marks, Blanks, Field };
    struct Piece {
        Kind kind = Kind::Marks;
        QString text;      ///< the marks; a field's text as fitted
        int width = 0;     ///< the columns of blanks or of the field
        QString align;     ///< a field's alignment
        bool apart = false;  ///< an amount or a heading: never touches the ink beside it
    };
    QList<Piece> pieces_;
};

} // namespace common
