#pragma once
// Print plans: a report's print as data, and the one walk that prints a sheet by it.
//
// Model
// -----
// A print reads a sheet, never the database, and writes a print file (print_file.h)
// for the spooler. What differs from report to report is data, a PrintPlan:
//   - the file's name: fixed ("rpt.prn"), named after a day ("07.prn"), or counted per
//     screen ("bll1.prn", "bll2.prn" ...) for the program's life (PrintFileName);
//   - the page: its length, its break line, its footer's opening, and whether a page
//     that holds only its header gets a footer (PageSetup); or a whole footer of the
//     report's own, told how the page ends (a break, a document's end, the file's end);
//   - the header: lines on fixed rows (titleLines(), a rule, the heading line, a rule),
//     and a continuation header for a document's later pages (earlierPages() counts
//     them);
//   - the rows walked: from the body's first data row to the sheet's last row (or a last
//     row of the plan's own), each with its kind from the body's kind column (or from a
//     function, for a sheet that tells its rows apart by their texts);
//   - kind -> RowPrint: the lines a row of that kind prints, and what it does to the page:
//     a new page (a group that starts on a page of its own), a new document (the next
//     bill), no page test, the end of the walk, or a pass over the row below;
//   - the order of the two tests made before a row: the end test (an empty kind ends the
//     print) before the page test, or after it.
// A line is marks and fields laid one after the other: a Field is a column, a width, an
// alignment, a format ("0.00") and marks of its own; the fields of a line are joined by a
// separator ("" or one blank). A line is laid out by FieldLine (print_field.h): texts
// are cut when longer; an amount (a number cell, a "0.00" field ...), a date and a
// field marked whole (a document number, a title) print whole, and never touch the
// next field's text, the line growing where it must.
//
// The walk, printSheet(sheet, plan):
//   1. the file opened and the first page's header written;
//   2. each row from the first data row to the last:
//        (PageTestFirst) the page test: a page above its break line ends;
//        the row's kind; an empty kind ends the walk;
//        a new-document kind: the document's footer and the next document's header,
//          nothing else;
//        (EndTestFirst) the page test, unless the kind asks for none;
//        a new-page kind on any row but the first: the page ends, unless it holds only
//          its header;
//        the kind's lines (a line marked so is left out on the first data row);
//        the walk ends after an ending kind, else moves `advance` rows down;
//   3. the last page's footer; the file is handed to the spooler.
//
// A plan of a despatch-style print:
//
//      common::PrintPlan plan;
//      plan.fileName = common::PrintFileName::fixed(QStringLiteral("dlist.prn"));
//      plan.page = {72, 64, common::FooterOpening::AlwaysRule};
//      plan.body = body();
//      const QList<common::Field> detail = QList<common::Field>{{1, 10}, {2, 15}} + common::columnFields(3, 13, 10);
//      const QList<common::Field> total = QList<common::Field>{{1, 25}} + common::columnFields(3, 13, 10);
//      plan.header = common::pageHeader(common::titleLines(),
//                                       {common::PrintLine::cells("\\C\\D", detail, "\\d\\c").onRow(4)});
//      plan.kinds[QStringLiteral("gtot")] = {{common::PrintLine::rule(),
//                                             common::PrintLine::cells("\\C\\D", total, "\\d\\c")}};
//      plan.otherKinds = {{common::PrintLine::cells("\\C", detail, "\\c")}};
//      return common::printSheet(sheet, plan);
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "common/print_field.h"
#include "common/print_file.h"
#include "platform/sheet.h"

namespace common {

/// Where a sheet keeps its data rows: the first data row and the hidden column of row
/// kinds (0: the column after the last shown one, as the sheet stands when asked), and
/// the last column its rows use (0: the kind column), hidden cells beyond it included.
class SheetBody {
public:
    explicit SheetBody(int firstRow = 6, int kindColumn = 0, int lastColumn = 0)
        : firstRow_(firstRow), kindColumn_(kindColumn), lastColumn_(lastColumn)
    {
    }

    int firstRow() const { return firstRow_; }
    int kindColumn(const plat::SheetModel& s) const { return kindColumn_ > 0 ? kindColumn_ : s.lastCol() + 1; }
    /// A row's kind, compared exactly by the print routines; "" ends the print.
    QString kind(const plat::SheetModel& s, int row) const { return s.text(row, kindColumn(s)); }
    void setKind(plat::SheetModel& s, int row, const QString& kind) const { s.setText(row, kindColumn(s), kind); }
    /// Empties the data rows, contents and looks, in every column up to the kind column
    /// (and up to the body's last column); returns the row before the first data row,
    /// where a fill starts counting.
    int clear(plat::SheetModel& s) const;

private:
    int firstRow_;
    int kindColumn_;
    int lastColumn_;
};

enum class Align { Left, Right, Centre };

/// How a field shows its cell's text.
enum class FieldFormat {
    AsShown,  ///< the text as the sheet shows it
    Fixed2    ///< a number with two decimals, no grouping ("0.00"): a number cell as stored,
              ///< whatever its number format shows; other texts unchanged
};

/// One field of a line: a cell of the row fitted to its width.
struct Field {
    int column = 0;  ///< the sheet column; 0: no cell, blanks of the width
    int width = 0;
    Align align = Align::Left;
    FieldFormat format = FieldFormat::AsShown;
    QString open{};   ///< marks written before this field alone
    QString close{};  ///< marks written after it
    /// On a heading line: the heading is cut to the width (a layout that names the
    /// heading's cut), instead of printing whole.
    bool cut = false;
    /// The text prints whole whatever it reads, as an amount does: a document number,
    /// a title (dates print whole by themselves, print_field.h).
    bool whole = false;

    /// The field of row `row` of `s` added to `line`, its marks around it; on a heading
    /// line (`heading`) as a heading (FieldLine::heading()).
    void layOut(FieldLine& line, const plat::SheetModel& s, int row, bool heading = false) const;
    /// The field alone, as a line of its own.
    QString text(const plat::SheetModel& s, int row) const;
};

/// Fields of columns `first` to `last`, each `width` wide.
QList<Field> columnFields(int first, int last, int width, Align align = Align::Right,
                          FieldFormat format = FieldFormat::AsShown);
/// `fields` with the headings of the sheet columns `columns` cut to their fields
/// (Field::cut), as a layout that names those cuts prints them.
QList<Field> cutHeadings(QList<Field> fields, const QList<int>& columns);
/// `fields` with the texts of the sheet columns `columns` printed whole (Field::whole):
/// the columns of document numbers.
QList<Field> wholeTexts(QList<Field> fields, const QList<int>& columns);

/// One line of a print: marks and fields of a row, a rule, an empty line, a fixed text,
/// or the count of a document's earlier pages.
class PrintLine {
public:
    /// `open`, the fields of the row joined by `separator`, `close`.
    static PrintLine cells(const QString& open, const QList<Field>& fields, const QString& close,
                           const QString& separator = {});
    /// 80 "-".
    static PrintLine rule();
    /// An empty line.
    static PrintLine blank();
    static PrintLine text(const QString& text);
    /// `prefix` and the number of the document's pages before this one, for a
    /// continuation header ("Continued from Bill No : " and 1 on a bill's second page).
    static PrintLine earlierPages(const QString& prefix);

    /// The same line on a fixed row instead of the row walked, of `sheet` when given
    /// (a header's heading row; a title of another sheet).
    PrintLine onRow(int row, const plat::SheetModel* sheet = nullptr) const;
    /// The same line on a row chosen by the page being written (a heading that changes
    /// from one document of the file to the next: `row` of the page's document).
    PrintLine onRowOf(std::function<int(const PageInfo&)> row) const;
    /// The same line, left out when the row walked is the first data row.
    PrintLine notOnFirstRow() const;
    /// The same line as a line of headings: each field's text whole and a blank apart
    /// from the next at least (print_field.h); pageHeader() makes its heading lines so.
    PrintLine headings() const;

    /// A line of cells' fields, and the texts its fields read for row `row` of `s` on
    /// page `page`, before fitting (empty for other lines).
    const QList<Field>& fields() const { return fields_; }
    QStringList cellTexts(const plat::SheetModel& s, int row, const PageInfo& page) const;

    /// The line's text for row `row` of `s` on page `page`; nullopt when it is left out.
    std::optional<QString> render(const plat::SheetModel& s, int row, bool firstRow, const PageInfo& page) const;

private:
    enum class Kind { Cells, Text, EarlierPages };
    Kind kind_ = Kind::Text;
    QString open_, close_, separator_, text_;
    QList<Field> fields_;
    int row_ = 0;
    std::function<int(const PageInfo&)> rowOf_;
    const plat::SheetModel* sheet_ = nullptr;
    bool notOnFirstRow_ = false;
    bool headings_ = false;

    const plat::SheetModel& sheetFor(const plat::SheetModel& s) const { return sheet_ ? *sheet_ : s; }
    int rowFor(int row, const PageInfo& page) const { return rowOf_ ? rowOf_(page) : row_ > 0 ? row_ : row; }
};

/// A title line: column 1 of `row`, `width` wide, printed whole, between `open` and its
/// closing marks (the same letters in lower case: "\E\D" closes with "\e\d").
PrintLine titleLine(int row, const QString& open, int width);
/// A line of the names above a title (the product's, the unit's): as titleLine(), but
/// cut to its width as names are.
PrintLine nameLine(int row, const QString& open, int width);
/// The three title lines most prints open with: the names, "\E\D" row 1 in 40 and
/// "\E\C" row 2 in 40, and the title, row 3 in `thirdWidth` after `thirdOpen`.
QList<PrintLine> titleLines(const QString& thirdOpen = QStringLiteral("\\E\\D\\C"), int thirdWidth = 40);
/// A page header: the title lines, a rule, the heading lines (as headings()), a rule.
QList<PrintLine> pageHeader(const QList<PrintLine>& titles, const QList<PrintLine>& headings);
/// The texts of lines for row `row` of `s` (lines on fixed rows need none), those left
/// out on the first data row left out when `firstRow`, on page `page`.
QStringList linesOf(const QList<PrintLine>& lines, const plat::SheetModel& s, int row = 0, bool firstRow = false,
                    const PageInfo& page = PageInfo());

/// The name of a print file.
class PrintFileName {
public:
    /// The same name at every print ("rpt.prn").
    static PrintFileName fixed(const QString& name);
    /// The day of the month of `date`, two digits, and ".prn" ("07.prn").
    static PrintFileName dayOf(const QDate& date);
    /// `stem`, a number and ".prn" ("bll1.prn", "bll2.prn" ...): the number counts the
    /// prints of the screen `counter` names from 1, for as long as the program runs,
    /// also over the screen's closing and opening again.
    static PrintFileName counted(const QString& stem, const QString& counter);

    PrintFileName() = default;
    PrintFileName(const QString& name) : name_(name) {}  // NOLINT: a fixed name

    /// The name of this print; a counted name moves its counter on.
    QString take() const;

private:
    QString name_;
    QString counter_;
};

/// The order of the two tests made before a row.
enum class TestOrder {
    EndTestFirst,  ///< an empty kind ends the print before a page can break
    PageTestFirst  ///< the page breaks before the kind is read
};

/// What a row of one kind prints.
struct RowPrint {
    QList<PrintLine> lines;
    bool newPage = false;      ///< starts a new page, except on the first data row and on a page that holds only its header
    bool newDocument = false;  ///< ends the document and starts the next one; prints no line, makes no page test
    bool pageTest = true;      ///< the page test is made before the row
    bool ends = false;         ///< the walk ends after this row
    int advance = 1;           ///< rows the walk moves down after this one
    /// A row the report writes itself instead of `lines` (out.line(); the page test has
    /// already been made).
    std::function<void(PrintFile& out, const plat::SheetModel& s, int row)> write{};
};

struct PrintPlan {
    PrintFileName fileName = PrintFileName::fixed(QStringLiteral("rpt.prn"));
    PageSetup page = kReportPage;
    TestOrder order = TestOrder::EndTestFirst;
    /// The header of every page (of a document's first page, when a continuation header
    /// is given).
    QList<PrintLine> header;
    /// The header of a document's later pages; empty: `header`.
    QList<PrintLine> continuationHeader;
    /// A whole footer of the report's own; empty: the page set-up's.
    PrintFile::FooterHook footer;
    /// The first data row, and the column of the row kinds.
    SheetBody body;
    /// The last row walked; empty: the sheet's last row.
    std::function<int(const plat::SheetModel&)> lastRow;
    /// A row's kind; empty: the body's kind column.
    std::function<QString(const plat::SheetModel&, int row)> kindOf;
    /// What each kind prints, kinds compared exactly.
    QHash<QString, RowPrint> kinds;
    /// What every other non-empty kind prints.
    RowPrint otherKinds;

    const RowPrint& rowFor(const QString& kind) const;
};

/// The wide register print "rpt.prn" of a grid that closes with a grand total row of
/// kind `totalKind`: 72 lines a page, 62 written, a rule at every page end; the bold
/// condensed titles, the bold `heading` from grid row 4, condensed detail rows, the
/// total after a rule; fields a blank apart.
PrintPlan registerPlan(const SheetBody& body, const QList<Field>& heading, const QList<Field>& detail,
                       const QList<Field>& total, const QString& totalKind);

/// The walk: the sheet printed by the plan and handed to the spooler.
PrintResult printSheet(const plat::SheetModel& s, const PrintPlan& plan);

} // namespace common
