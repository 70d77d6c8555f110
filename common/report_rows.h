#pragma once
// Writing a report's rows: a row writer addressed by the report's column enum, the looks
// of its rows by kind, and a group helper.
//
// Model
// -----
// A fill appends rows one under the other. RowWriter<Col> holds the sheet, the report's
// body (first data row, kind column) and the row counter: next(kind) moves to a new row,
// writes its kind and gives it the look that RowLooks holds for that kind; text() and
// number() then fill its cells by the report's column enum; Groups<Col> opens and closes
// groups on a change of key, writing each group's heading and sub total.
//
// The one way for a report with a column table: the writer built on the table. set()
// writes a value as the column's line says (shown above zero only, rounded, as an
// amount's text) and sums it where the line says the column is totalled; subTotal()
// writes the open group's sums into the columns the table gives a sub total, total()
// the grand sums; changes(key) tells a group's end. No sum is kept by hand, no sheet
// walked for totals. A column's line may have set() write the value as its text (copies
// "12", asText(), its totals too), and the total rows round their sums apart
// (roundedTotals()) or write them as their text (totalsAsText()) or an amount's text
// (totalsAsAmountText()), or add the values rounded (sumsRounded()); a line rounded
// halves to even (roundedHalfEven()) rounds its totals so. A kind's
// RowLook may start at a later column (firstCol) and align single cells after its
// ranges (withAlignment()):
//   common::RowWriter<Col> out(s, body(), kColumns, {{kinds::kDetail, detailLook}, {kinds::kGrandTotal, totalLook}});
//   for (const plat::Row& r : data) {
//       if (out.changes(r.text("day"))) out.subTotal(kinds::kGrandTotal, Code, QStringLiteral("Day Total"));
//       out.next(kinds::kDetail);
//       out.set(Code, r.text("agent_code"));
//       out.set(Amount, r.dec("amount"));
//   }
//   out.subTotal(kinds::kGrandTotal, Code, QStringLiteral("Day Total"));
//   return out.total(kinds::kGrandTotal, Code, QStringLiteral("Grand Total"));
// A sheet without a kind column (its print, if any, tells rows apart by their cells):
// out.withoutKinds(); next(kind) then gives the row its kind's look alone and writes no
// kind; writeTotal(labelCol, label) and writeSubTotal(...) write the sums into a row
// already started. A look with tableLooks lays the table lines' number formats and
// alignments on its row too.
//
// Columns that follow the data (a member, a day, a month a column): the writer built on a
// common::ColumnList (report_columns.h), the leading columns of the report's
// LeadingColumnTable and the columns made at run time from a template line of the same
// enum, which set(), subTotal() and total() treat as a table's lines; a column made from
// a totalled template is summed and totalled, one made from an untotalled one is not:
//   common::ColumnList<Col> columns(kLead);
//   for (int k = 0; k < days; ++k) columns.add(published(k) ? kCountedDay : kDay, headingOf(k));
//   common::RowWriter<Col> out(s, body(), columns, looks);
//   out.withoutKinds();   // a sheet without a kind column: looks by kind, no kind written
//
// Without a table, cell by cell (a second sheet beside the report's: the seven-day
// summary): next(kind), text(), number().
//
// Groups, a heading and a sub total for each promoter, over the writer on the table (the
// sums are the writer's):
//   common::Groups<Col> groups(out, {
//       .heading = [](RowWriter<Col>& w, const QString& key) { w.next(kinds::kName); w.set(Code, key); },
//       .close = [](RowWriter<Col>& w, const QString&, bool) {
//           w.subTotal(kinds::kSubTotal, Code, QStringLiteral("Sub Total")); }});
//   for (...) { groups.at(promoterCode); out.next(kinds::kDetail); out.set(...); }
//   groups.close();   // the last group's sub total
//
// The group layer over a table (GroupRows: the monitors' headings, numbered rows, sub
// totals of every totalled column, grand total and summary of the groups): the open group
// is the writer's (changes()), the sums the writer's as the rows are set; see GroupRows.
// Rows of several measures, each summed apart (an agent's block of a row per measure):
// out.sumsByMeasure(adds), out.measure(m) before a measure's row; totals that are blocks
// of such rows are written by the report's Rules::totalBlock from the writer's sums.
#include <QColor>
#include <algorithm>
#include <QList>
#include <QString>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/print_plan.h"
#include "common/report_columns.h"
#include "platform/decimal.h"
#include "platform/sheet.h"
#include "platform/text.h"

namespace common {

/// A column of a report: a value of the report's column enum (1-based, as the sheet).
template <class Col>
concept ReportColumn = std::is_enum_v<Col>;

/// How a row of one kind looks: columns 1 to `textTo` left-aligned, `textTo` + 1 to
/// `lastCol` (or `rightTo`) right-aligned, `textTo` + 1 (or 1, `formatTexts`) to
/// `lastCol` in `format` ("" none), all in `font`; thin borders round every cell of 1
/// to `lastCol` when `border`. A look with `lastCol` 0 changes nothing. A look from
/// `firstCol` leaves the columns before it as they are.
struct RowLook {
    int textTo = 0;
    int lastCol = 0;
    QString format;
    plat::CellFont font{QStringLiteral("Arial"), 8, false, Qt::black};
    bool border = false;
    /// Columns whose number format differs from `format` (copies "0" among amounts).
    QList<std::pair<int, QString>> columnFormats = {};
    /// False: the text columns keep their alignment (a total row's label).
    bool alignTexts = true;
    /// True: `format` covers the text columns too.
    bool formatTexts = false;
    /// The last right-aligned column, when not `lastCol` (0: `lastCol`).
    int rightTo = 0;
    /// The first column the look covers (font, alignment, format, border, fill): columns
    /// before it keep theirs (a bill's security row from its description on, a total
    /// whose font covers its figures alone).
    int firstCol = 1;
    /// False: the figure columns keep their alignment (a row of one font and format).
    bool alignFigures = true;
    /// Columns from `firstCol` to `boldTo` in the bold of `font` (a heading line's label).
    int boldTo = 0;
    /// A solid fill over the columns the look covers (invalid: none).
    QColor fill = {};
    /// True: each column takes its number format and alignment from its line of the
    /// column table the writer is built on as well.
    bool tableLooks = false;
    /// True: the alignments set the horizontal alone, the vertical and the wrapping as
    /// they stand.
    bool hAlignOnly = false;
    /// Cells aligned after the ranges above: columns `from` to `to`, aligned `align`.
    struct Aligned {
        int from = 0, to = 0;
        plat::HAlign align = plat::HAlign::Right;
    };
    QList<Aligned> alignments = {};

    /// The common look: text columns up to `textTo`, figures after it up to `lastCol`
    /// in "0.00", ARIAL 8 (bold, of `colour`).
    template <class Col>
    static RowLook figures(Col textTo, Col lastCol, bool bold = false, const QColor& colour = Qt::black,
                           const QString& format = QStringLiteral("0.00"))
    {
        return {static_cast<int>(textTo), static_cast<int>(lastCol), format,
                {QStringLiteral("Arial"), 8, bold, colour}};
    }
    /// The same look with column `c` in `format`.
    template <class Col>
    RowLook withFormat(Col c, const QString& f) const
    {
        RowLook l = *this;
        l.columnFormats.append({static_cast<int>(c), f});
        return l;
    }
    /// The same look with each column that `table` gives a number format in that format
    /// (its other columns as `format` says).
    template <class Table>
    RowLook withFormatsOf(const Table& table) const
    {
        RowLook l = *this;
        for (const auto& c : table)
            if (*c.numberFormat) l.columnFormats.append({static_cast<int>(c.key), QString::fromUtf8(c.numberFormat)});
        return l;
    }
    /// The same look with columns `from` to `to` in `f`.
    template <class Col>
    RowLook withFormat(Col from, Col to, const QString& f) const
    {
        RowLook l = *this;
        for (int c = static_cast<int>(from); c <= static_cast<int>(to); ++c) l.columnFormats.append({c, f});
        return l;
    }
    /// The same look with columns `from` to `to` aligned `a` (after its ranges).
    template <class Col>
    RowLook withAlignment(Col from, Col to, plat::HAlign a = plat::HAlign::Right) const
    {
        RowLook l = *this;
        l.alignments.append({static_cast<int>(from), static_cast<int>(to), a});
        return l;
    }
    /// Applies the look to `row` of `s`.
    void apply(plat::SheetModel& s, int row) const;
};

/// The looks of a report's rows by kind; a kind without a look is written plain.
using RowLooks = std::map<QString, RowLook>;

/// What RowWriter<Col> does, addressed by column number.
class RowWriterBase {
public:
    RowWriterBase(plat::SheetModel& s, const SheetBody& body, RowLooks looks, int row)
        : s_(s), body_(body), looks_(std::move(looks)), row_(row)
    {
    }

    plat::SheetModel& sheet() { return s_; }
    const plat::SheetModel& sheet() const { return s_; }
    const SheetBody& body() const { return body_; }
    /// The last row written (the row before the first data row while none).
    int row() const { return row_; }
    /// True while no row has been written.
    bool empty() const { return row_ < body_.firstRow(); }
    /// Moves to the next row, writes its kind and gives it the kind's look; returns it.
    int next(const QString& kind);
    /// The same with a look of its own (a grand total among rows of the same kind).
    int next(const QString& kind, const RowLook& look);
    /// A row of its kind only, without its look (a blank "det" line, a spacer).
    int blank(const QString& kind);
    /// The next row with no kind, in `look` (a row the print never reaches: a monitor's
    /// unit heading, its agents).
    int plain(const RowLook& look = {});
    /// Goes back to row `row` (a row given back, a row written again); the rows after it
    /// stay as they are.
    void moveTo(int row) { row_ = row; }
    /// The current row's kind, written again (and its look) when the row changes role.
    void setKind(const QString& kind);
    QString kind() const { return body_.kind(s_, row_); }
    /// The look of `kind` applied to the current row (or the look given).
    void look(const QString& kind);
    void look(const RowLook& look) { apply(look); }
    /// The looks in use; a fill may add a kind's look.
    RowLooks& looks() { return looks_; }
    /// A sheet without a kind column (its print tells its rows apart by their cells):
    /// next(kind) and blank(kind) give the row its kind's look and write no kind.
    RowWriterBase& withoutKinds()
    {
        writesKinds_ = false;
        return *this;
    }

protected:
    void apply(const RowLook& look);
    void writeKind(const QString& kind)
    {
        if (writesKinds_) body_.setKind(s_, row_, kind);
    }

    plat::SheetModel& s_;
    SheetBody body_;
    RowLooks looks_;
    int row_;
    /// The number formats and alignments of the table's lines on a row (tableLooks).
    std::function<void(plat::SheetModel&, int row)> tableLooks_;
    bool writesKinds_ = true;
};

/// Appends a report's rows, addressed by its column enum Col.
template <ReportColumn Col>
class RowWriter : public RowWriterBase {
public:
    /// Rows from `body.firstRow()` on (or after `row`, the last row already written).
    RowWriter(plat::SheetModel& s, const SheetBody& body, RowLooks looks = {}, std::optional<int> row = std::nullopt)
        : RowWriterBase(s, body, std::move(looks), row ? *row : body.firstRow() - 1)
    {
    }

    /// Rows written over the report's column table: set() writes a value as its column's
    /// line says, the totalled columns summed as they are set (the open group's sums and
    /// the grand sums), sub totals and totals written from those sums.
    template <Col Last, Covers covers>
    RowWriter(plat::SheetModel& s, const SheetBody& body, const ColumnTable<Col, Last, covers>& table, RowLooks looks = {})
        : RowWriterBase(s, body, std::move(looks), body.firstRow() - 1),
          lines_(table.begin()), group_(size_t(table.count()) + 1), grand_(size_t(table.count()) + 1)
    {
        tableLooks_ = [&table](plat::SheetModel& sheet, int r) { table.formatColumns(sheet, r, r); };
    }

    /// Rows written over a column list made at run time (report_columns.h): its leading
    /// columns and the columns made from its template lines written, summed and totalled
    /// as a table's. The list outlives the writer and takes no column while it writes.
    RowWriter(plat::SheetModel& s, const SheetBody& body, const ColumnList<Col>& list, RowLooks looks = {})
        : RowWriterBase(s, body, std::move(looks), body.firstRow() - 1),
          lines_(list.begin()), group_(size_t(list.count()) + 1), grand_(size_t(list.count()) + 1)
    {
        tableLooks_ = [&list](plat::SheetModel& sheet, int r) { list.formatColumns(sheet, r, r); };
    }

    /// Rows of several measures, each summed apart (an agent's block of a row per
    /// measure, its totals a block of the same rows): measure m adds as `adds[m]` says
    /// (a column that adds above zero only still does). The values set after measure(m)
    /// add to m's sums, which groupTotal() and total() write and start again.
    RowWriter& sumsByMeasure(std::vector<Adds> adds)
    {
        measureAdds_ = std::move(adds);
        measureSums_.assign(measureAdds_.size(), {group_, grand_});
        measure_ = 0;
        std::swap(group_, measureSums_[0].first);
        std::swap(grand_, measureSums_[0].second);
        return *this;
    }
    /// The measure whose sums the next values add to and the next totals write.
    void measure(int m)
    {
        if (m == measure_) return;
        std::swap(group_, measureSums_.at(size_t(measure_)).first);
        std::swap(grand_, measureSums_[size_t(measure_)].second);
        measure_ = m;
        std::swap(group_, measureSums_.at(size_t(m)).first);
        std::swap(grand_, measureSums_[size_t(m)].second);
    }

    void set(Col c, const QString& t) { text(c, t); }
    /// A count: written as the number it is, summed where the column is totalled.
    void set(Col c, long long n) { set(c, plat::Decimal(n)); }
    /// The value of column `c` in the current row, as its line says: shown only above 0,
    /// rounded, as an amount's text; summed, as it is, where the column is totalled.
    void set(Col c, const plat::Decimal& v)
    {
        const Column<Col>& line = lineOf(c);
        const Adds adds = line.adds == Adds::Every && !measureAdds_.empty() ? measureAdds_[size_t(measure_)] : line.adds;
        if (line.totalled && (adds == Adds::Every || v.sign() > 0)) {
            const plat::Decimal summed = line.sumDecimals >= 0 ? v.round(line.sumDecimals) : v;
            group_[size_t(c)] += summed;
            grand_[size_t(c)] += summed;
        }
        if (line.aboveZeroOnly && v.sign() <= 0) return;
        if (line.textPlaces >= 0)
            text(c, v.format(line.textPlaces));
        else if (line.valueText)
            text(c, shown(line, v).toString());
        else if (line.amountText)
            text(c, plat::amountText(v));
        else
            number(c, shown(line, v));
    }
    /// A new row of `kind` closing the open group: `label` in `labelCol`, and in each
    /// column that the table gives a sub total the group's sum of its column; the
    /// group's sums start again. Returns the row.
    int subTotal(const QString& kind, Col labelCol, const QString& label)
    {
        next(kind);
        return writeSubTotal(labelCol, label);
    }
    /// The same in a look of its own (a sub total among rows of the same kind).
    int subTotal(const QString& kind, Col labelCol, const QString& label, const RowLook& look)
    {
        next(kind, look);
        return writeSubTotal(labelCol, label);
    }
    /// A new row of `kind`: `label` in `labelCol` and the grand sum of every totalled
    /// column. Returns the row.
    int total(const QString& kind, Col labelCol, const QString& label)
    {
        next(kind);
        return totalSums(labelCol, label);
    }
    /// The same in a look of its own.
    int total(const QString& kind, Col labelCol, const QString& label, const RowLook& look)
    {
        next(kind, look);
        return totalSums(labelCol, label);
    }
    /// The grand sum of every totalled column into the current row (a total row of a
    /// sheet without kinds, started by next() of a writer withoutKinds()), `label` in `labelCol`. Returns
    /// the row.
    int writeTotal(Col labelCol, const QString& label) { return totalSums(labelCol, label); }
    /// The same without a label.
    int writeTotal()
    {
        writeSums();
        return row_;
    }
    /// The open group's sums into the current row, as subTotal() writes them; the
    /// group's sums start again. Returns the row.
    int writeSubTotal(Col labelCol, const QString& label)
    {
        text(labelCol, label);
        for (size_t c = 1; c < grand_.size(); ++c)
            if (const Column<Col>& l = lines_[c - 1]; l.subTotalOf) writeSum(Col(c), l, group_[size_t(l.subTotalOf)]);
        std::fill(group_.begin(), group_.end(), plat::Decimal());
        return row_;
    }
    /// Before the rows of a group `key`: true when it differs from the last one given
    /// (the first call opens the first group and answers false).
    bool changes(const QString& key)
    {
        const bool changed = groupKey_ && *groupKey_ != key;
        groupKey_ = key;
        return changed;
    }
    /// A new row of `kind` closing the open group: `label` in `labelCol` and the group's
    /// sum of every totalled column (as total() writes the grand sums); the group's sums
    /// start again. Returns the row.
    int groupTotal(const QString& kind, Col labelCol, const QString& label)
    {
        next(kind);
        text(labelCol, label);
        for (size_t c = 1; c < group_.size(); ++c)
            if (lines_[c - 1].totalled) number(Col(c), shown(lines_[c - 1], group_[c]));
        std::fill(group_.begin(), group_.end(), plat::Decimal());
        return row_;
    }
    /// The sums of a totalled column so far: the open group's, and every row's.
    plat::Decimal groupSum(Col c) const { return group_.at(size_t(c)); }
    plat::Decimal grandSum(Col c) const { return grand_.at(size_t(c)); }
    /// The line of column `c` in the table the rows are written over.
    const Column<Col>& line(Col c) const { return lineOf(c); }
    /// The number of columns of that table.
    int columnCount() const { return int(grand_.size()) - 1; }

    void text(Col c, const QString& t) { s_.setText(row_, static_cast<int>(c), t); }

    void number(Col c, const plat::Decimal& d) { s_.setNumber(row_, static_cast<int>(c), d); }
    void number(Col c, long long n) { s_.setNumber(row_, static_cast<int>(c), n); }
    void number(Col c, int n) { s_.setNumber(row_, static_cast<int>(c), n); }
    /// The text as shown and the number of a cell of the current row.
    QString textAt(Col c) const { return s_.text(row_, static_cast<int>(c)); }
    plat::Decimal numberAt(Col c) const { return s_.number(row_, static_cast<int>(c)); }
    /// The range of the current row from column `from` to `to`.
    plat::Range cells(Col from, Col to) const { return {row_, static_cast<int>(from), row_, static_cast<int>(to)}; }
    plat::Range cell(Col c) const { return plat::Range::cell(row_, static_cast<int>(c)); }

private:
    int totalSums(Col labelCol, const QString& label)
    {
        text(labelCol, label);
        writeSums();
        return row_;
    }
    /// The grand sums into the current row.
    void writeSums()
    {
        for (size_t c = 1; c < grand_.size(); ++c)
            if (const Column<Col>& l = lines_[c - 1]; l.totalled) writeSum(Col(c), l, grand_[c], true);
    }
    /// A sum's cell as the column's line says: its text where the column keeps texts,
    /// else the number shown; rounded where the line rounds its totals (`grand`: the
    /// grand total, which a line may round apart).
    void writeSum(Col c, const Column<Col>& line, const plat::Decimal& v, bool grand = false)
    {
        if (line.textPlaces >= 0) {
            text(c, v.format(line.textPlaces));
            return;
        }
        plat::Decimal sum = line.totalDecimals >= 0 ? v.round(line.totalDecimals) : shown(line, v);
        if (grand && line.grandDecimals >= 0) sum = sum.round(line.grandDecimals);
        if (line.totalAmountText)
            text(c, plat::amountText(sum));
        else if (line.valueText || line.totalText)
            text(c, sum.toString());
        else
            number(c, sum);
    }
    const Column<Col>& lineOf(Col c) const { return lines_[static_cast<int>(c) - 1]; }
    static plat::Decimal shown(const Column<Col>& line, const plat::Decimal& v)
    {
        if (line.decimals < 0) return v;
        return line.halfEven ? v.roundHalfEven(line.decimals) : v.round(line.decimals);
    }

    const Column<Col>* lines_ = nullptr;   ///< the table's lines, when written over one
    std::vector<plat::Decimal> group_;     ///< by column number: the open group's sums
    std::vector<plat::Decimal> grand_;     ///< and the grand sums
    std::optional<QString> groupKey_;
    /// Summed by measure (sumsByMeasure): how each adds, and the sums of the measures
    /// other than the current one, whose sums are group_ and grand_.
    std::vector<Adds> measureAdds_;
    std::vector<std::pair<std::vector<plat::Decimal>, std::vector<plat::Decimal>>> measureSums_;
    int measure_ = 0;
};

/// Groups of rows by a key: a change of key closes the open group (its sub total, from
/// the writer's sums) and opens the next (its heading).
template <ReportColumn Col>
class Groups {
public:
    struct Writers {
        /// Writes the heading of a group opening with `key` (may write nothing).
        std::function<void(RowWriter<Col>&, const QString& key)> heading;
        /// Writes the closing of a group (w.subTotal(...); may write nothing); `last` when
        /// close() ends the last group rather than a change of key.
        std::function<void(RowWriter<Col>&, const QString& key, bool last)> close;
    };

    /// `startKey` set: the key counts as already open with that value (a first group of
    /// the same key gets no heading, as where the group name starts empty).
    Groups(RowWriter<Col>& w, Writers writers, std::optional<QString> startKey = std::nullopt)
        : w_(w), writers_(std::move(writers)), key_(std::move(startKey))
    {
    }

    /// Before the rows of `key`: when it differs from the open group's key (or none is
    /// open), closes the open group and opens one of `key`. True when a group opened.
    bool at(const QString& key)
    {
        if (key_ && *key_ == key) {
            open_ = true;  // the same group goes on (or the start key's opens without heading)
            return false;
        }
        closeOpen(false);
        key_ = key;
        open_ = true;
        if (writers_.heading) writers_.heading(w_, key);
        return true;
    }
    /// Closes the last group (its sub total), when one is open.
    void close() { closeOpen(true); }

    bool isOpen() const { return open_; }
    QString key() const { return key_.value_or(QString()); }

private:
    void closeOpen(bool last)
    {
        if (!open_) return;
        if (writers_.close) writers_.close(w_, key_.value_or(QString()), last);
        open_ = false;
    }

    RowWriter<Col>& w_;
    Writers writers_;
    std::optional<QString> key_;
    bool open_ = false;
};

/// The group layer of a writer over a column table: rows written in the order of their
/// group key; where the key changes, the open group (the writer's: the last key it was
/// given) closes with its sub total of every totalled column and the next opens with
/// its heading. Rows within a group are numbered; each closed group's figures are kept
/// for the summary below the rows, so nothing is read back from the sheet. A list of no
/// numbered row closes with its labels alone, without figures.
///   common::GroupRows<Col> groups(out, {.headingCol = Sl, .labelCol = Name, ...});
///   for (...) {
///       if (unitChanged) groups.heading(QStringLiteral("Unit : ") + unit);
///       if (keyChanged) groups.group(key, headingText);
///       groups.item();  out.set(Code, ...); ...
///   }
///   groups.close();                       // the last sub total and the grand total
///   groups.summary({.labelRow = out.row() + 2, .lineLabel = Name, .grandLabel = Name,
///                   .cols = kColumns.columns(&C::summary)});
template <ReportColumn Col>
class GroupRows {
public:
    /// A total row's or a summary line's figures, by column number.
    using Figures = std::vector<plat::Decimal>;
    struct Rules {
        Col headingCol{};              ///< headings, the rows' numbers, the grand total's count
        Col labelCol{};                ///< the totals' labels
        QString headingKind = {};      ///< a group heading's kind ("": none)
        QString subTotalKind = kinds::kMonitorSubTotal;
        QString grandTotalKind = kinds::kMonitorGrandTotal;
        QString subTotalLabel = QStringLiteral("Sub Total");
        QString grandTotalLabel = QStringLiteral("Grand Total");
        RowLook headingLook = {}, itemLook = {};
        QString itemKind = {};          ///< a numbered row's kind ("": none)
        bool numbersAsFigures = false;  ///< the numbers and the count as number cells, else texts
        bool grandCount = false;        ///< the grand total counts the rows numbered, where there are any
        /// A list of no numbered row still writes its totals' figures (0) and its count.
        bool emptyTotals = false;
        /// Where a total row counts its columns marked `counted` whose total is above 0.
        std::optional<Col> countCol = std::nullopt;
        /// Called on each total row and summary line with its figures (a column worked
        /// out from the others: a percentage).
        std::function<void(plat::SheetModel&, int row, const Figures&)> figuresWritten = {};
        /// Totals written as blocks of rows of the report's own (a row per measure, the
        /// writer summing by measure): called for each sub total and, `grand`, for the
        /// grand total, with the rows numbered so far; it writes the block from the
        /// writer's sums (groupTotal(), total()). No summary keeps their figures.
        std::function<void(RowWriter<Col>&, bool grand, int listed)> totalBlock = {};
    };
    /// The summary below the rows.
    struct Summary {
        int labelRow = 0;             ///< "Summary", in the heading column
        Col lineLabel{};              ///< a group's line: its heading's text
        Col grandLabel{};             ///< the grand total's line: its label
        std::vector<int> cols = {};   ///< the figures copied, by number (a column the total leaves empty: 0)
        RowLook labelLook = {}, lineLook = {}, grandLook = {};
        RowLook figuresLook = {};     ///< where a sub total's figures land
    };

    GroupRows(RowWriter<Col>& w, Rules rules) : w_(w), r_(std::move(rules)) {}

    /// A heading above the groups (a unit's), in `look`; no group closes.
    int heading(const QString& text, const RowLook& look = {})
    {
        w_.plain(look);
        w_.text(r_.headingCol, text);
        return w_.row();
    }
    /// A group of `key` opens: the open group, where there is one, closes first; then
    /// the group's heading row reads `text`. The rows' numbers start again.
    int group(const QString& key, const QString& text)
    {
        if (w_.changes(key)) subTotal();
        if (r_.headingKind.isEmpty()) w_.plain(r_.headingLook);
        else w_.next(r_.headingKind, r_.headingLook);
        w_.text(r_.headingCol, text);
        lines_.push_back({text, {}});
        number_ = 0;
        return w_.row();
    }
    /// The next row of the group, numbered within it; returns it.
    int item()
    {
        if (r_.itemKind.isEmpty()) w_.plain(r_.itemLook);
        else w_.next(r_.itemKind, r_.itemLook);
        ++number_;
        ++listed_;
        writeNumber(number_);
        return w_.row();
    }
    /// The open group's sub total (the one sub total of rows in no group), then the
    /// grand total; returns the grand total's row.
    int close()
    {
        subTotal();
        if (r_.totalBlock) {
            r_.totalBlock(w_, true, listed_);
            return w_.row();
        }
        grand_ = figures(&RowWriter<Col>::grandSum);
        if (listed_ == 0 && !r_.emptyTotals) return label(r_.grandTotalKind, r_.grandTotalLabel);
        w_.total(r_.grandTotalKind, r_.labelCol, r_.grandTotalLabel);
        if (r_.grandCount && (listed_ > 0 || r_.emptyTotals)) writeNumber(listed_);
        if (r_.countCol) w_.number(*r_.countCol, grand_[size_t(*r_.countCol)]);
        written(grand_);
        return w_.row();
    }
    /// "Summary" in the label row, then a line per group (its heading's text and its sub
    /// total's figures; those of a sub total in no group on the label row itself) and
    /// one of the grand total (its label and figures). Returns the last line.
    int summary(const Summary& g)
    {
        plat::SheetModel& s = w_.sheet();
        s.setText(g.labelRow, static_cast<int>(r_.headingCol), QStringLiteral("Summary"));
        g.labelLook.apply(s, g.labelRow);
        int line = g.labelRow;
        auto copy = [&](const Figures& sums) {
            for (int c : g.cols) s.setNumber(line, c, sums[size_t(c)]);
            if (r_.figuresWritten) r_.figuresWritten(s, line, sums);
        };
        for (const Line& l : lines_) {
            if (l.label) {
                s.setText(++line, static_cast<int>(g.lineLabel), *l.label);
                g.lineLook.apply(s, line);
            }
            if (!l.sums.empty()) {
                copy(l.sums);
                g.figuresLook.apply(s, line);
            }
        }
        if (!grand_.empty()) {
            s.setText(++line, static_cast<int>(g.grandLabel), r_.grandTotalLabel);
            copy(grand_);
            g.grandLook.apply(s, line);
        }
        s.setLastRow(std::max(s.lastRow(), line));
        return line;
    }
    /// The rows numbered so far.
    int listed() const { return listed_; }

private:
    struct Line {
        std::optional<QString> label;  ///< a group's heading (none: rows in no group)
        Figures sums;                  ///< its sub total's figures, once closed
    };

    void subTotal()
    {
        if (r_.totalBlock) {
            r_.totalBlock(w_, false, listed_);
            return;
        }
        const Figures sums = figures(&RowWriter<Col>::groupSum);
        if (lines_.empty()) lines_.push_back({std::nullopt, {}});
        lines_.back().sums = sums;
        if (listed_ == 0 && !r_.emptyTotals) {
            label(r_.subTotalKind, r_.subTotalLabel);
            return;
        }
        w_.groupTotal(r_.subTotalKind, r_.labelCol, r_.subTotalLabel);
        if (r_.countCol) w_.number(*r_.countCol, sums[size_t(*r_.countCol)]);
        written(sums);
    }
    /// A closing row of a list of no numbered row: its label alone.
    int label(const QString& kind, const QString& text)
    {
        w_.next(kind);
        w_.text(r_.labelCol, text);
        return w_.row();
    }
    void written(const Figures& sums)
    {
        if (r_.figuresWritten) r_.figuresWritten(w_.sheet(), w_.row(), sums);
    }
    /// By column number: the sums of `sum` in the totalled columns, the count in the
    /// count column.
    Figures figures(plat::Decimal (RowWriter<Col>::*sum)(Col) const) const
    {
        Figures out(size_t(w_.columnCount()) + 1);
        int counted = 0;
        for (int c = 1; c <= w_.columnCount(); ++c) {
            const Column<Col>& l = w_.line(Col(c));
            if (!l.totalled) continue;
            out[size_t(c)] = (w_.*sum)(Col(c));
            if (l.counted && out[size_t(c)] > plat::Decimal()) ++counted;
        }
        if (r_.countCol) out[size_t(*r_.countCol)] = plat::Decimal(counted);
        return out;
    }
    void writeNumber(int n)
    {
        if (r_.numbersAsFigures) w_.number(r_.headingCol, n);
        else w_.text(r_.headingCol, QString::number(n));
    }

    RowWriter<Col>& w_;
    Rules r_;
    int number_ = 0;
    int listed_ = 0;
    std::vector<Line> lines_;  ///< each group's heading and figures, in order
    Figures grand_;
};

} // namespace common
