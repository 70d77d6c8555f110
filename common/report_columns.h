#pragma once
// A report's columns, declared once: the column table.
//
// Model
// -----
// Each column of a report's sheet is one line of one table, in the order of the
// report's column enum: its key (the enum's value), its heading (a text, or the key of
// a keyed heading: a month's key or another text of the run, followed by a text) and the
// heading under it, its width, whether it starts hidden, its number format and alignment,
// how the totals add it and whether the summary copies it. The setup lays the headings
// and widths from the table, the row writer over the table (report_rows.h) writes cells
// by the enum and sums the columns the table totals, and a summary copies the columns it
// marks (columns(&Column::summary)).
// A table is built when the program is: one whose entries miss a column of the enum,
// hold one twice or stand out of the enum's order does not compile.
//
//   enum Col { Sl = 1, Code, Name, Gap, Bill, Copies, Kind, Count };
//   using C = common::Column<Col>;
//   using common::Adds;
//   using enum common::Align;
//   constexpr common::ColumnTable<Col> kColumns{{   // through Kind, the one before Count
//       C(Sl, "Sl", 1000).prints(4),
//       C(Code, "Code", 1500).prints(8),
//       C(Name, "Name", 4000).prints(30),
//       C(Gap, " ", 150),
//       C(Bill, C::keyed(-1, ".Bill"), 2000).format("0.00").right().totals(Adds::Every).summed()
//           .prints(12, Right, common::FieldFormat::Fixed2),
//       C(Copies, "Copies", 2000).totals(Adds::AboveZero).summed().prints(8, Right),
//       C(Kind, "", 0).hide(),
//   }};
//
//   setup:   setupHeadings(s, kColumns, [&](int k) { return monthKey(first.addMonths(k)); });
//            (common/report.h: rows 4 and 5 and every width; kColumns.formatColumns(s, 4, 5)
//             the formats and alignments; a kind or spare column headed common::kUnwritten
//             keeps its heading cells empty; a heading that depends on the run,
//             C::keyed(0, " Date"); on a sheet without title rows kColumns.lay(s, 2, keys))
//   fill:    common::RowWriter<Col> out(s, body(), kColumns, looks);   (common/report_rows.h)
//            out.next(kinds::kDetail); out.set(Code, ...); out.set(Bill, amount); ...
//            out.total(kinds::kGrandTotal, Name, QStringLiteral("Total"));
//   print:   PrintLine::cells({}, kColumns.fields(), {})   (the columns that print)
//
// A sheet whose later columns follow the data (a member, a day, a month a column) has a
// LeadingColumnTable of the columns before them and template lines for the ones the run
// makes; a ColumnList holds both, the run-time columns with the headings the run gives
// them, and answers as a table does (headings, widths, fields, totalled columns); a row
// writer built on it writes and totals them as it does a table's (report_rows.h).
//
// Adding a column: its enumerator where it stands, and its line in the table at the same
// place; then the cell the fill writes.
//
// On paper: fields() gives the table's print fields (prints(), printsWhole(),
// printsCutHeading(), a gap after a field printsGap(), marks after it printsThen());
// a line that differs says only how: asShown(fields) for a heading line over "0.00"
// fields, labelOver(fields, label, width, through) for a total whose label stands
// over the first fields.
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

#include "common/print_plan.h"
#include "common/report_names.h"
#include "platform/decimal.h"
#include "platform/sheet.h"

namespace common {

/// How a column's totals add the values set in it.
enum class Adds : std::uint8_t {
    Every,     ///< every value, negatives included
    AboveZero  ///< only values above 0
};

/// A column's heading: a text, or a keyed heading: the text the report gives for a key
/// followed by a text (a month counted from the report's own as 0: "Mar-08" and ".DC";
/// the product's word for its copies; a date).
struct ColumnHeading {
    static constexpr int kNoKey = -100000;
    const char* text = "";
    int key = kNoKey;

    constexpr ColumnHeading() = default;
    constexpr ColumnHeading(const char* t) : text(t) {}  // NOLINT: a heading is written as its text
    constexpr ColumnHeading(int k, const char* suffix) : text(suffix), key(k) {}
    constexpr bool isKeyed() const { return key != kNoKey; }
};

/// The heading of a column whose heading cells are left as they are (a kind column, a
/// spare column): the heading rows are written through the last column that has one.
inline constexpr const char* kUnwritten = nullptr;

/// The text of a keyed heading's key `k` (a month's key: 0 the month the report is
/// run for, -1 the one before ...).
using HeadingKeys = std::function<QString(int k)>;

/// One column of a report: a line of its column table.
template <class Col>
struct Column {
    Col key{};
    ColumnHeading heading;
    const char* under = nullptr;  ///< the heading of the row below (none: nothing written there)
    int width = 0;                ///< grid units when shown
    bool hidden = false;          ///< laid out with width 0
    const char* numberFormat = "";
    plat::HAlign align = plat::HAlign::General;
    bool totalled = false;        ///< its totals are written, adding as `adds` says
    Adds adds = Adds::Every;
    bool summary = false;         ///< a summary line copies it
    bool counted = false;         ///< a summary's count of columns with an amount counts it
    // What a row writer over the table (report_rows.h) does with the column's values:
    bool aboveZeroOnly = false;   ///< a detail row shows the value only when it is above 0
    int decimals = -1;            ///< numbers written rounded to so many decimals (-1: as they are)
    bool halfEven = false;        ///< that rounding (and the totals' by `decimals`) halves to even
    int totalDecimals = -1;       ///< total rows' sums rounded to so many decimals (-1: as `decimals`)
    int grandDecimals = -1;       ///< the grand total's sums rounded again to so many decimals (-1: as the totals)
    int sumDecimals = -1;         ///< the values summed rounded to so many decimals (-1: as they are)
    bool amountText = false;      ///< a detail row writes the amount as its text ("0.00")
    int textPlaces = -1;          ///< every row, totals too, writes the value as its text of so many decimals
    bool valueText = false;       ///< every row writes the value as its text (copies "12"), totals too
    bool totalAmountText = false; ///< total rows write the sum as an amount's text ("0.00")
    bool totalText = false;       ///< total rows write the sum as its text (copies "12")
    int subTotalOf = 0;           ///< the column whose group sums a sub total row writes here
    // Its field on paper (print_plan.h): printWidth 0 prints nothing.
    int printWidth = 0;
    Align printAlign = Align::Left;
    FieldFormat printFormat = FieldFormat::AsShown;
    bool printWhole = false;      ///< the text prints whole (a document number)
    bool printCut = false;        ///< the heading is cut to the field
    int printGap = 0;             ///< blanks on paper after its field (a field of no column)
    const char* printClose = "";  ///< printer marks after its field

    constexpr Column() = default;
    constexpr Column(Col k, ColumnHeading h, int w) : key(k), heading(h), width(w) {}
    /// Line `o` of a table of another enum (or of this one) as column `k`: a template
    /// line made a column while the report runs. A line that sub totals itself makes a
    /// column that sub totals itself.
    template <class Other>
    constexpr Column(Col k, const Column<Other>& o)
        : key(k), heading(o.heading), under(o.under), width(o.width), hidden(o.hidden),
          numberFormat(o.numberFormat), align(o.align), totalled(o.totalled), adds(o.adds), summary(o.summary),
          counted(o.counted), aboveZeroOnly(o.aboveZeroOnly), decimals(o.decimals), halfEven(o.halfEven),
          totalDecimals(o.totalDecimals),
          grandDecimals(o.grandDecimals), sumDecimals(o.sumDecimals), amountText(o.amountText),
          textPlaces(o.textPlaces), valueText(o.valueText), totalAmountText(o.totalAmountText),
          totalText(o.totalText),
          subTotalOf(o.subTotalOf == static_cast<int>(o.key) ? static_cast<int>(k) : o.subTotalOf),
          printWidth(o.printWidth), printAlign(o.printAlign), printFormat(o.printFormat), printWhole(o.printWhole),
          printCut(o.printCut), printGap(o.printGap), printClose(o.printClose)
    {
    }

    /// A keyed heading: the text the report gives for key `k` (a month counted from the
    /// report's own, the product's word for its scheme copies, a date), then `suffix`.
    static constexpr ColumnHeading keyed(int k, const char* suffix = "") { return {k, suffix}; }

    constexpr Column hide() const { return with([](Column& c) { c.hidden = true; }); }
    constexpr Column below(const char* text) const { return with([text](Column& c) { c.under = text; }); }
    constexpr Column format(const char* f) const { return with([f](Column& c) { c.numberFormat = f; }); }
    constexpr Column right() const { return with([](Column& c) { c.align = plat::HAlign::Right; }); }
    constexpr Column totals(Adds how) const
    {
        return with([how](Column& c) { c.totalled = true, c.adds = how; });
    }
    constexpr Column summed() const { return with([](Column& c) { c.summary = true; }); }
    constexpr Column countedMonth() const { return with([](Column& c) { c.counted = true; }); }
    /// Values at or below 0 leave the cell of a detail row empty.
    constexpr Column aboveZero() const { return with([](Column& c) { c.aboveZeroOnly = true; }); }
    /// Numbers written rounded to `n` decimals.
    constexpr Column rounded(int n) const { return with([n](Column& c) { c.decimals = n; }); }
    /// Numbers written rounded to `n` decimals halves to even, the totals' sums too (a
    /// figure ended whole as the bank rounds it); the values summed as they are.
    constexpr Column roundedHalfEven(int n) const
    {
        return with([n](Column& c) { c.decimals = n, c.halfEven = true; });
    }
    /// The sums of sub total and total rows written rounded to `n` decimals; the values
    /// of the other rows as `decimals` says.
    constexpr Column roundedTotals(int n) const { return with([n](Column& c) { c.totalDecimals = n; }); }
    /// The totals add each value rounded to `n` decimals (whole copies), the value
    /// written as it is.
    constexpr Column sumsRounded(int n) const { return with([n](Column& c) { c.sumDecimals = n; }); }
    /// Every row, total rows too, writes the value as its text ("12": copies kept as text).
    constexpr Column asText() const { return with([](Column& c) { c.valueText = true; }); }
    /// Total and sub total rows write the sum as its text ("12": copies summed as text).
    constexpr Column totalsAsText() const { return with([](Column& c) { c.totalText = true; }); }
    /// Total and sub total rows write the sum as an amount's text ("1234.50"), also where
    /// the other rows write the value as its text.
    constexpr Column totalsAsAmountText() const { return with([](Column& c) { c.totalAmountText = true; }); }
    /// A detail row writes the amount as its "0.00" text; total rows write numbers.
    constexpr Column asAmountText() const { return with([](Column& c) { c.amountText = true; }); }
    /// Every row, the total rows too, writes the value as its text with `places` decimals
    /// ("12", "16.20"): a sheet whose figures are texts.
    constexpr Column asText(int places) const { return with([places](Column& c) { c.textPlaces = places; }); }
    /// A sub total row writes the group sum of column `of` here.
    template <class Of>
    constexpr Column subTotal(Of of) const { return with([of](Column& c) { c.subTotalOf = static_cast<int>(of); }); }
    /// Its field on paper: `width` columns, aligned and formatted as given.
    constexpr Column prints(int width, Align a = Align::Left, FieldFormat f = FieldFormat::AsShown) const
    {
        return with([=](Column& c) { c.printWidth = width, c.printAlign = a, c.printFormat = f; });
    }
    /// The grand total row writes its sums rounded to `n` decimals (away from zero); detail
    /// rows and sub totals as they are.
    constexpr Column grandTotalRounded(int n) const { return with([n](Column& c) { c.grandDecimals = n; }); }
    constexpr Column printsWhole() const { return with([](Column& c) { c.printWhole = true; }); }
    constexpr Column printsCutHeading() const { return with([](Column& c) { c.printCut = true; }); }
    /// `n` blanks after its field on paper (the layout's field of no column).
    constexpr Column printsGap(int n) const { return with([n](Column& c) { c.printGap = n; }); }
    /// Printer marks written after its field (the condensed print closed after the name).
    constexpr Column printsThen(const char* marks) const { return with([marks](Column& c) { c.printClose = marks; }); }
    /// The print field of the column (printWidth 0: none).
    Field field() const
    {
        Field f{static_cast<int>(key), printWidth, printAlign, printFormat};
        f.whole = printWhole;
        f.cut = printCut;
        f.close = QString::fromUtf8(printClose);
        return f;
    }

    /// The width the column is laid out with: 0 while hidden.
    constexpr int laidWidth() const { return hidden ? 0 : width; }
    /// The heading's text, a keyed heading's by `keys`.
    QString headingText(const HeadingKeys& keys) const
    {
        const QString text = QString::fromUtf8(heading.text);
        return heading.isKeyed() ? keys(heading.key) + text : text;
    }

private:
    template <class F>
    constexpr Column with(F change) const
    {
        Column c = *this;
        change(c);
        return c;
    }
};

/// True when `cols` holds every column of the enum from 1 to `Last` once, in its order.
template <class Col, Col Last, std::size_t N>
constexpr bool columnsAgree(const Column<Col> (&cols)[N])
{
    if (N != std::size_t(Last)) return false;
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<std::size_t>(cols[i].key) != i + 1) return false;
    return true;
}

namespace detail {
/// Called where a column table disagrees with its enum: not a constant expression, so
/// the table does not compile.
inline void columnTableDisagreesWithItsEnum() {}
} // namespace detail

/// An enum of columns that ends in the sentinel `Count`, one past its last column: a
/// table over it covers every column up to the sentinel, so a column added at its end
/// and left out of the table does not build.
template <class Col>
concept CountedColumns = std::is_enum_v<Col> && requires { Col::Count; };

/// The last column of an enum that ends in its sentinel `Count`.
template <CountedColumns Col>
inline constexpr Col kLastColumn = static_cast<Col>(static_cast<int>(Col::Count) - 1);

/// What a column table covers of its enum: every column (up to the sentinel, where the
/// enum has one), or only the leading ones (LeadingColumnTable: a sheet whose later
/// columns follow the data).
enum class Covers : std::uint8_t { Every, Leading };

/// True when a table through `Last` covers what it says of the enum: a table of every
/// column ends just before the enum's sentinel.
template <class Col, Col Last, Covers covers>
constexpr bool coversItsEnum()
{
    // (An enum whose `Count` names its last column, Count = Last, counts its columns so.)
    if constexpr (covers == Covers::Every && CountedColumns<Col>)
        return static_cast<int>(Last) + 1 == static_cast<int>(Col::Count) ||
               static_cast<int>(Last) == static_cast<int>(Col::Count);
    else
        return true;
}

/// A column table's lines as a value, for a table derived from another when the program
/// is built (a product's variant that widens one column and hides two):
///   consteval ColumnLines<Col, Kind> otherLines() { auto l = kLines; l.at[Name - 1].width = 7600; return l; }
///   constexpr ColumnTable<Col, Kind> kOther{kOtherLines.at};
template <class Col, Col Last>
struct ColumnLines {
    Column<Col> at[static_cast<std::size_t>(Last)];
};

namespace detail {
/// What a column table and a column list answer alike, over their lines in order.
template <class Lines>
QList<Field> printFieldsOf(const Lines& lines)
{
    QList<Field> out;
    for (const auto& c : lines)
        if (c.printWidth > 0) {
            out << c.field();
            if (c.printGap > 0) out << Field{0, c.printGap};
        }
    return out;
}
template <class Lines, class Line>
std::vector<int> columnsOf(const Lines& lines, bool Line::*flag)
{
    std::vector<int> out;
    for (const auto& c : lines)
        if (c.*flag) out.push_back(static_cast<int>(c.key));
    return out;
}
template <class Lines>
QList<int> widthsOf(const Lines& lines)
{
    QList<int> out;
    for (const auto& c : lines) out << c.laidWidth();
    return out;
}
template <class Lines>
QStringList underRowOf(const Lines& lines)
{
    QStringList out;
    int through = 0;
    for (const auto& c : lines) {
        out << QString::fromUtf8(c.under);
        if (c.under) through = int(out.size());
    }
    return out.mid(0, through);
}
} // namespace detail

/// A report's column table: every column of the enum Col from 1 to `Last`, in order;
/// `Last` the one before the enum's sentinel `Count` unless given.
template <class Col, Col Last = kLastColumn<Col>, Covers covers = Covers::Every>
class ColumnTable {
    static_assert(std::is_enum_v<Col>, "a column table is keyed by the report's column enum");
    static_assert(coversItsEnum<Col, Last, covers>(),
                  "a column table covers every column of its enum up to its sentinel Count "
                  "(a table of the leading columns alone is a LeadingColumnTable)");

public:
    static constexpr int kCount = static_cast<int>(Last);

    /// The table of `cols`: one entry per column of the enum, in its order (checked when
    /// the program is built).
    template <std::size_t N>
    consteval ColumnTable(const Column<Col> (&cols)[N])  // NOLINT: a table is written as its entries
    {
        static_assert(N == std::size_t(Last), "a column table holds one entry per column of its enum");
        if (!columnsAgree<Col, Last>(cols)) detail::columnTableDisagreesWithItsEnum();
        for (std::size_t i = 0; i < N; ++i) cols_[i] = cols[i];
    }

    static constexpr int count() { return kCount; }
    constexpr const Column<Col>& operator[](Col c) const { return cols_[static_cast<int>(c) - 1]; }
    /// Column `c` by its number (1 to count()).
    constexpr const Column<Col>& at(int c) const { return cols_[c - 1]; }
    constexpr const Column<Col>* begin() const { return cols_; }
    constexpr const Column<Col>* end() const { return cols_ + kCount; }

    /// The numbers of the columns for which `flag` is set, in order (the totalled ones,
    /// those a summary copies): the one list of flagged columns.
    std::vector<int> columns(bool Column<Col>::*flag) const { return detail::columnsOf(*this, flag); }

    /// Lays the columns out: the sheet's last column the table's last, the headings in
    /// `row` (and under them in the row below, where a column has one), every width.
    void lay(plat::SheetModel& s, int row, const HeadingKeys& keys = {}) const
    {
        s.setLastCol(kCount);
        layHeadings(s, row, keys);
    }
    /// The headings and widths of columns 1 to `through` alone, the sheet's last column
    /// left as it is (a sheet whose last columns are laid only when shown).
    void layHeadings(plat::SheetModel& s, int row, const HeadingKeys& keys = {}, int through = kCount) const
    {
        for (int col = 1; col <= through; ++col) {
            const Column<Col>& c = at(col);
            s.setText(row, col, c.headingText(keys));
            if (c.under) s.setText(row + 1, col, QString::fromUtf8(c.under));
            s.setColWidth(col, c.laidWidth());
        }
    }
    /// The laid widths in order (setupHeadings' widths).
    QList<int> widths() const { return detail::widthsOf(*this); }
    /// The heading row as setupHeadings takes it: the headings through the last column
    /// whose heading is written (not kUnwritten).
    QStringList headingRow(const HeadingKeys& keys = {}) const
    {
        QStringList out;
        int through = 0;
        for (const Column<Col>& c : *this) {
            out << c.headingText(keys);
            if (c.heading.text) through = int(out.size());
        }
        return out.mid(0, through);
    }
    /// The row under it: the headings under the first row's through the last column that
    /// has one, "" in the columns before it that have none.
    QStringList underRow() const { return detail::underRowOf(*this); }
    /// The headings alone, in order (the keys of a table kept in memory).
    QStringList headings(const HeadingKeys& keys = {}) const
    {
        QStringList out;
        for (const Column<Col>& c : *this) out << c.headingText(keys);
        return out;
    }
    /// The column's number format and alignment over rows `fromRow` to `toRow`.
    void format(plat::SheetModel& s, Col col, int fromRow, int toRow) const
    {
        const Column<Col>& c = (*this)[col];
        const plat::Range range{fromRow, static_cast<int>(col), toRow, static_cast<int>(col)};
        if (c.align != plat::HAlign::General) s.setAlignment(range, c.align, plat::VAlign::Centre);
        if (*c.numberFormat) s.setNumberFormat(range, QString::fromUtf8(c.numberFormat));
    }
    /// Every column's number format and alignment over rows `fromRow` to `toRow`.
    void formatColumns(plat::SheetModel& s, int fromRow, int toRow) const
    {
        for (const Column<Col>& c : *this) format(s, c.key, fromRow, toRow);
    }
    /// The print fields of the columns that print, in the table's order: the line of a
    /// print whose fields are the sheet's.
    QList<Field> fields() const { return detail::printFieldsOf(*this); }

private:
    Column<Col> cols_[kCount]{};
};

/// A total line over a table's print fields: the field of column `label` `width` wide,
/// standing over the fields after it through column `through` (those left out, the gaps
/// among them too; the closing marks of the last close the label):
///   const QList<Field> total = common::labelOver(kColumns.fields(), SlNo, 44, UnitName);
template <class Col>
QList<Field> labelOver(const QList<Field>& fields, Col label, int width, Col through)
{
    QList<Field> out;
    qsizetype at = -1;
    bool over = false;
    for (const Field& f : fields) {
        if (f.column == static_cast<int>(label)) {
            at = out.size();
            out << f;
            out.last().width = width;
            over = label != through;
            continue;
        }
        if (over) {
            if (!f.close.isEmpty()) out[at].close = f.close;
            if (f.column == static_cast<int>(through)) over = false;
            continue;
        }
        out << f;
    }
    return out;
}
/// `fields` printed as the cells show them (FieldFormat::AsShown): the heading line over
/// the fields of a line that formats its figures "0.00".
inline QList<Field> asShown(QList<Field> fields)
{
    for (Field& f : fields) f.format = FieldFormat::AsShown;
    return fields;
}

/// A table of the leading columns of its enum, through `Last`: the columns after it are
/// laid by the report as its data says.
template <class Col, Col Last>
using LeadingColumnTable = ColumnTable<Col, Last, Covers::Leading>;

/// The columns of a sheet whose later columns follow the data (a member, a day, a month
/// a column): the leading columns of its LeadingColumnTable, then columns made while the
/// report runs, each a copy of a template line of the same enum (its width, format,
/// alignment, totals and print field) with the heading the run gives it. A column list
/// answers as a table does (lay, headings, widths, fields, totalled columns), and a row
/// writer built on it (report_rows.h) writes, sums and totals its run-time columns as it
/// does a table's:
///   constexpr common::LeadingColumnTable<Col, Name> kLead{{C(Code, "Code", 1800), C(Name, "Name", 10000)}};
///   constexpr C kDay = C(FirstDay, "", 2000).right().totals(common::Adds::Every);  // the days' template
///   common::ColumnList<Col> columns(kLead);
///   for (int k = 0; k < days; ++k) columns.add(kDay, from.addDays(k).toString("dd-MM-yy"));
///   common::RowWriter<Col> out(s, body(), columns, looks);   // out.set(columns.at(3 + k).key, copies)
/// A run-time column's key is its column number as the enum (the enum has a fixed
/// underlying type: `enum Col : int`); the list is complete before a writer is built on it.
template <class Col>
class ColumnList {
public:
    template <Col Last>
    explicit ColumnList(const LeadingColumnTable<Col, Last>& lead)
        : lines_(lead.begin(), lead.end()), leading_(LeadingColumnTable<Col, Last>::count())
    {
    }

    /// Appends a column made from `line` (a template line of this enum, or a line of a
    /// table of another enum's: the columns after the run-time ones), headed `heading`;
    /// returns its key.
    template <class Other>
    Col add(const Column<Other>& line, const QString& heading)
    {
        const Col k = static_cast<Col>(count() + 1);
        lines_.push_back(Column<Col>(k, line));
        headings_ << heading;
        return k;
    }
    /// The same headed by the line's own text.
    template <class Other>
    Col add(const Column<Other>& line)
    {
        return add(line, QString::fromUtf8(line.heading.text));
    }
    /// The number of columns, the sheet's last.
    int count() const { return int(lines_.size()); }
    /// The number of leading columns.
    int leading() const { return leading_; }
    const Column<Col>& operator[](Col c) const { return at(static_cast<int>(c)); }
    /// Column `c` by its number (1 to count()).
    const Column<Col>& at(int c) const { return lines_[size_t(c - 1)]; }
    const Column<Col>* begin() const { return lines_.data(); }
    const Column<Col>* end() const { return lines_.data() + lines_.size(); }

    /// The heading of column `c`: a leading column's by its line (a keyed one's by
    /// `keys`), a run-time column's as given.
    QString headingText(int c, const HeadingKeys& keys = {}) const
    {
        return c <= leading_ ? at(c).headingText(keys) : headings_[c - leading_ - 1];
    }
    /// Every heading in order.
    QStringList headings(const HeadingKeys& keys = {}) const
    {
        QStringList out;
        for (int c = 1; c <= count(); ++c) out << headingText(c, keys);
        return out;
    }
    /// The heading row as setupHeadings takes it (every column's).
    QStringList headingRow(const HeadingKeys& keys = {}) const { return headings(keys); }
    /// The row under it: the headings under the first row's through the last column that
    /// has one.
    QStringList underRow() const { return detail::underRowOf(*this); }
    /// The laid widths in order.
    QList<int> widths() const { return detail::widthsOf(*this); }
    /// The headings (in `row`, and under them where a column has one) and widths of
    /// columns `from` to `through` (every column), the sheet's last column left as it is.
    void layHeadings(plat::SheetModel& s, int row, const HeadingKeys& keys = {}, int from = 1, int through = -1) const
    {
        for (int col = from; col <= (through < 0 ? count() : through); ++col) {
            const Column<Col>& c = at(col);
            s.setText(row, col, headingText(col, keys));
            if (c.under) s.setText(row + 1, col, QString::fromUtf8(c.under));
            s.setColWidth(col, c.laidWidth());
        }
    }
    /// Every column's number format and alignment over rows `fromRow` to `toRow`.
    void formatColumns(plat::SheetModel& s, int fromRow, int toRow) const
    {
        for (int col = 1; col <= count(); ++col) {
            const Column<Col>& c = at(col);
            const plat::Range range{fromRow, col, toRow, col};
            if (c.align != plat::HAlign::General) s.setAlignment(range, c.align, plat::VAlign::Centre);
            if (*c.numberFormat) s.setNumberFormat(range, QString::fromUtf8(c.numberFormat));
        }
    }
    /// The print fields of the columns that print, in order.
    QList<Field> fields() const { return detail::printFieldsOf(*this); }
    /// The numbers of the columns for which `flag` is set, in order.
    std::vector<int> columns(bool Column<Col>::*flag) const { return detail::columnsOf(*this, flag); }

private:
    std::vector<Column<Col>> lines_;
    int leading_ = 0;
    QStringList headings_;  ///< the run-time columns' headings
};

} // namespace common
