#pragma once
// Reports: what a report screen computes, with no widget in sight.
//
// Model
// -----
// A report writes a sheet (plat::SheetModel) from the database and prints that sheet
// to a print file. It is a plain class, typed by its parameters: the values the
// screen's boxes held when the user pressed the button (dates, a period, a route, the
// ticked boxes) and the login scope the report runs in (unit, product, scheme, user).
// The same object serves its screen (ReportScreen, report_frame.h), its tests and any
// caller without a window: give it a database connection, its parameters, a sheet and
// a progress sink (progress.h). It never shows a dialog: what the user must read goes
// through the sink, a refusal (the dates the wrong way round, a day without issue) is
// thrown as ReportRefused (text, icon, the field whose box takes the focus), a database
// failure is thrown (plat::DbError), a failed print is returned (PrintResult). The fill
// and the print read only their parameters and the connection they are given, never
// the login context.
//
// The sheet of every report:
//   row 1      "VS - " and the product's name               setupTitleRows()
//   row 2      the unit's name, or "CORPORATE"
//   row 3      the title (the fill usually rewrites it with its dates)
//   rows 4, 5  the column headings                           setupHeadings()
//   row 6 on   the data rows the fill writes (from row 5 in a report with one
//              heading row: SheetBody(5))
// A hidden column holds each data row's kind: "det" a detail, "x" a blank line, and the
// report's own sub-total, total and heading kinds ("subtot", "EndTot", "gtot",
// "edname" ...), compared exactly. By default it is the column after the last shown
// one. The print walks the rows from the first data row and stops at the first row
// whose kind is empty, so the fill gives every row it wants printed a kind, blank rows
// included. A sheet without a kind column tells its rows apart by their cells: its
// print plan gives the kind of a row (PrintPlan::kindOf).
//
// A report is four virtual functions of Report<Params>:
//   setup(sheet, p)                   rows 1 to 5, widths and looks; when the screen
//                                     opens and before every fill
//   fill(db, p, sheet, progress)      the data rows; returns the row counter, the last
//                                     row written (firstDataRow() - 1 when it wrote
//                                     none); throws ReportRefused when it cannot run
//   printPlan(sheet, p)               the print as data (print_plan.h): the file's
//                                     name, the page, the header, the lines of each
//                                     row kind; the one walk, printSheet(), prints it
//   exportFileName(caption, p)        the name the save dialog proposes; by default the
//                                     caption, the unit's code and today
// run() is what Show does: setup, the data rows emptied, fill, the fill reading in one
// consistent read-only snapshot of its connection (plat::ReadSnapshot: every query sees
// the database as it stood when the fill began; a write is refused). A fill that throws
// leaves the sheet as setup left it (titles and headings), so no half-written report
// can be printed or exported as if it were whole; a refused fill (ReportRefused thrown,
// or progress.refuse() sent) leaves no data row either (its title rows those of the
// layout, or, for a report that keepsTitlesWhenRefused(), those of the previous Show;
// those the fill wrote before it refused stay on a report that keepsFillTitlesWhenRefused())
// and returns refusedRowCounter(), 4 or less, at which Export answers "No details found.   " even on
// a report with two heading rows (a report whose refused Show leaves the counter on its
// headings, so that Export saves its titles and headings, returns 5 there). A report
// whose empty data rows carry looks of their own lays them in setupBody(), which runs
// after every emptying of the data rows, a refused Show's included.
//
// Reports of another shape override more:
//   - A second grid: the report keeps a second plat::SheetModel as a member (with a
//     SheetBody of its own for its first data row and kind column), lays it out in
//     setup() and writes it in fill(); the screen shows it in a second plat::SheetGrid
//     over that member. A parameter (the screen's report choice) tells print() and
//     exportSheet() which sheet Print and Export act on.
//   - Print on a second grid: print() prints that grid by its own plan
//     (printSheet(secondSheet, plan)). The plan carries what the prints vary: a page
//     of one page only, groups that start new pages, a footer of the report's own
//     (page totals, "Continued on next page....."), a continuation header, a document
//     per agent in one file, a file name counted per screen.
//   - No print: prints() returns false; the screen then hides Print and F7 does nothing.
//   - Every report that prints gives its print plan (or a print() of its own over plans):
//     a row whose lines are written in code is a RowPrint with a `write` hook in the plan.
//
// Writing a new report
// --------------------
// 1. The report, in its subsystem's folder (reports/trial_balance.h and .cpp). Its
//    columns are an enum, used by the fill, the print plan and the drill-down alike,
//    and a column table beside it (common/report_columns.h): a line a column with its
//    heading (or the rule of a month's heading), width, whether it starts hidden, its
//    format and alignment, how its totals add and whether a summary copies it, which
//    the setup, the totals and the summary read; a table out of step with its enum
//    (a column left out, twice or out of order) does not build; the enum ends in its
//    sentinel `Count`, so a column after the table's last does not build either (a table
//    of the leading columns alone is a LeadingColumnTable; the columns after them, that
//    follow the data, are made as the report runs from template lines into a ColumnList,
//    which the row writer, the headings and the print fields take as a table). The table
//    line also says how
//    the row writer shows the column's values and the column's field on paper. To add a
//    column: its enumerator where it stands, its line in the table at the same place, and
//    its set() in the fill; the print takes its fields from the table and follows. A product, scheme combination or account head it reads is a name
//    of common/codes.h (a row kind, of common/report_names.h), bound in its queries as a
//    value, never written as text into them.
//    Its rows take one of two models:
//      - written in one walk, row after row, each row whole when the walk leaves it:
//        one RowWriter over the column table (report_rows.h): next(kind), set(column,
//        value), the totalled columns summed as they are set, changes(key) / subTotal()
//        / total() writing the group and grand totals from those sums, as below;
//      - columns that arrive pass by pass (one grouped query per column family, each
//        merged into the rows it finds, then per-row formulas and totals): the rows
//        kept in memory and written to the sheet once at the end, as the collection
//        builder keeps them (CollectionRow, CollectionModel in
//        mis/collection/collection_builder.h).
//    Row kinds, number formats and refusal field names are the constants of
//    report_names.h; date titles and the reversed-range refusal are report_dates.h; the
//    unit check and the user's units are unit_access.h. The header and its .cpp include
//    no widget header (a test checks it): the screen has files of its own.
//
//      struct TrialBalanceParams {
//          common::ReportScope scope;    // every report's parameters start with it
//          QDate from, to;
//      };
//      class TrialBalanceReport : public common::Report<TrialBalanceParams> {  // its table below
//      public:
//          enum Col { Code = 1, Name, Place, Debit, Credit, Kind, Count };
//          TrialBalanceReport() : Report(common::SheetBody(5, Kind)) {}  // data from row 5
//          void setup(plat::SheetModel& s, const Params& p) override {
//              setupTitleRows(s, p.scope, Credit, QStringLiteral("Trial Balance"));
//              setupHeadings(s, kColumns);   // rows 4 (and 5) and the widths, from the table
//          }
//          int fill(const plat::Db& db, const Params& p, plat::SheetModel& s,
//                   common::ProgressSink& progress) override {
//              namespace kinds = common::kinds;
//              // shown with its icon, the focus to the box mapped to "to"
//              common::refuseReversedDates(p.from, p.to, common::fields::kTo);
//              const plat::Rows rows = db.query(QStringLiteral("SELECT ... WHERE t.unit_code = ? ..."),
//                                               {p.scope.unitCode, plat::dbDate(p.from), ...});
//              common::RowWriter<Col> out(s, body(), kColumns,
//                  {{kinds::kDetail, common::RowLook::figures(Place, Credit)},      // "0.00" right of Place
//                   {kinds::kGrandTotal, common::RowLook::figures(Place, Credit, true, common::looks::kMaroon)}});
//              progress.setRange(0, rows.size());
//              int read = 0;
//              for (const plat::Row& r : rows) {
//                  progress.setValue(++read);
//                  out.next(kinds::kDetail);
//                  out.set(Code, r.text("tb_agent_code"));
//                  out.set(Debit, r.dec("tb_debit_amount"));   // money stays plat::Decimal, summed as set
//                  progress.breathe();
//                  if (out.row() > 15) progress.setTopRow(s, out.row() - 12);   // the newest rows in view
//              }
//              out.blank(kinds::kDetail);
//              return out.total(kinds::kGrandTotal, Code, QStringLiteral("Grand Total"));  // Debit, Credit
//          }
//          common::PrintPlan printPlan(const plat::SheetModel&, const Params&) const override {
//              using common::PrintLine;
//              const QList<common::Field> line = kColumns.fields();   // the table's print fields
//              common::PrintPlan plan;
//              plan.fileName = common::PrintFileName::fixed(QStringLiteral("tb.prn"));
//              plan.body = body();
//              plan.header = common::pageHeader(common::titleLines(),
//                                               {PrintLine::cells("\\D", line, "\\d").onRow(4)});
//              plan.kinds[common::kinds::kGrandTotal] = {{PrintLine::rule(), PrintLine::cells("\\D", line, "\\d")}};
//              plan.otherKinds = {{PrintLine::cells({}, line, {})}};
//              return plan;
//          }
//          QString exportFileName(const QString& caption, const Params& p) const override {
//              return exportName(caption, p.scope.unitCode, p.to);
//          }
//      };
//      // in the .cpp, before the report's functions:
//      using C = common::Column<TrialBalanceReport::Col>;
//      using enum TrialBalanceReport::Col;
//      using enum common::Align;
//      using common::FieldFormat;
//      constexpr common::ColumnTable<TrialBalanceReport::Col> kColumns{{   // through Kind, before Count
//          C(Code, "Agent Code", 3000).prints(12), C(Name, "Name", 7200).prints(30),
//          C(Place, "Place", 10000).prints(20),
//          C(Debit, "Dr.", 4000).totals(common::Adds::Every).prints(12, Right, FieldFormat::Fixed2),
//          C(Credit, "Cr.", 4000).totals(common::Adds::Every).prints(12, Right, FieldFormat::Fixed2),
//          C(Kind, "", 0).hide()}};
//
//    Groups with a heading and a sub total each: common::Groups (report_rows.h) opens
//    and closes them on a change of key. Running page totals in a print's footer:
//    common::RunningTotals (page_totals.h).
//
//    The running state of one fill (totals, the open group, the last agent) lives in
//    fill()'s locals or a small struct of the .cpp, never in members (a second sheet
//    aside): one report object serves every Show of its screen. Every value a user
//    typed is bound (`?`); every query carries p.scope.unitCode.
//
//    The print plan is read off the layout the report prints, line by line
//    (print_plan.h has the walk):
//      fileName      PrintFileName::fixed("rpt.prn"); dayOf(date) ("07.prn");
//                    counted("bll", "frmBills") when each print of a screen gets a
//                    file of its own ("bll1.prn", "bll2.prn" ..., counted while the
//                    program runs, the screen closed and opened again included)
//      page          the page length, the break line (a row starts a new page once
//                    the page holds more lines), the footer's opening: kReportPage,
//                    kBillPage or the report's own; footerOnHeaderOnlyPage false when
//                    a page holding only its header gets no footer
//      footer        a whole footer of the report's own, told how the page ends:
//                    PageEnd::Break ("Continued on next page....."), Document, Last;
//                    PrintFile::signedFooter(opening, after) gives the signature and
//                    the lines after it
//      header        pageHeader(titleLines(), {heading.onRow(4)}), on every page;
//                    continuationHeader: a document's later pages, with
//                    PrintLine::earlierPages("Continued from Bill No : ")
//      body, kindOf, lastRow
//                    the rows walked: body() gives the first data row and the kind
//                    column; kindOf gives kinds to a sheet without a kind column;
//                    lastRow stops the walk before the sheet's last row
//      kinds[kind]   the lines of a row of that kind: PrintLine::cells(marks, fields,
//                    closing marks, separator), rule(), blank(), text(); a Field is a
//                    column, a width, an Align and a FieldFormat (Fixed2: "0.00"); a
//                    number wider than its field prints whole, the line making room
//                    (print_field.h).
//                    And what the row does: newPage (a group on a page of its own),
//                    newDocument (the next bill in the same file), pageTest false (a
//                    row that prints nothing), ends (the grand total ends the print),
//                    advance 2 (a row that prints the row below with it)
//      otherKinds    every other kind; an empty kind ends the print
//      order         TestOrder::EndTestFirst, or PageTestFirst where the layout breaks
//                    the page before it reads the row's kind (rows that end just past
//                    the break line then leave a last page of header and footer)
//
// 2. The screen (a few lines; report_frame.h), in a header of its own: its boxes, and
//    the function that reads them into the parameters. A report over the second server
//    asks for the frame's private connection (ReportFrameOptions::privateConnection);
//    a drill-down opens another screen with common::OpenScreen (open_screen.h).
//
//      class frmrptTrialBalance : public common::ReportScreen<TrialBalanceReport> {
//      public:
//          QLineEdit* TxPeriod = nullptr;
//          QDateEdit* DTFrom = nullptr;
//          QDateEdit* DTTo = nullptr;
//          frmrptTrialBalance() : ReportScreen(QStringLiteral("Trial Balance")) {
//              ... TxPeriod (addCodeBox), DTFrom and DTTo (common::makeDateBox) into
//              inputBar(), each beside its caption (common::labelledRow) ...
//              mapField(common::fields::kTo, DTTo);           // a refusal on "to" focuses it
//              declareEnter({{DTFrom, DTTo}, {DTTo, CmShow}});
//              SetupReportGrid();      // rows 1 to 5 stand before any Show
//          }
//      protected:
//          Params parameters() const override { return {scope(), from_, to_}; }
//      };
//
// A MIS monitor (the agents of a unit by promoter or inspector, mis/monitors/) is such a
// report on the monitor frame (monitor_frame.h), start from mis/monitors/no_sales.*:
// its column table as above; its order given once (mis::MonitorOrder: the unit, the
// group by promoter or inspector, the order within a group), which gives both its agent
// query's ORDER BY (mis::MonitorAgentQuery(scheme).where(...).orderedFor(order)) and the
// breaks of its walk; the walk is mis::MonitorWriter over the row writer's group layer
// (common::GroupRows, report_rows.h): agent() before each agent's cells writes the unit
// and group headings, the closing sub total and the agent's number, the fill set()s the
// agent's cells, and the sub totals, grand total and summary come from the writer's sums.
// Its case goes into the table of tests/mis_monitors/monitor_groups_test.cpp.
//
// 3. Its tests: the report on a SheetModel of the test's own with a QuietProgress
//    (cells, kinds, totals, the messages), its print compared with a small expected
//    file, and the screen only where it adds behaviour of its own (pickers, drill-down).
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <concepts>
#include <stdexcept>

#include "common/print_plan.h"
#include "common/progress.h"
#include "common/report_names.h"
#include "common/report_rows.h"
#include "platform/db.h"
#include "platform/read_snapshot.h"
#include "platform/sheet.h"

namespace common {

/// "HH:MM:SS" of `elapsedMs`, the hours counted on past 24.
QString elapsedText(qint64 elapsedMs);
/// `prefix` and the elapsed time: "Time taken to Finish Job - HH:MM:SS", the message of
/// the reports that time their Display.
QString timeTakenText(qint64 elapsedMs, const QString& prefix = QStringLiteral("Time taken to Finish Job - "));

/// The login context as a report reads it, taken when the user presses the button.
/// Every read and write of unit-scoped rows carries unitCode.
struct ReportScope {
    QString unitCode;
    QString unitName;
    QString productCode;
    QString productName;  ///< for row 1 ("VS - " and this)
    QString schemeCode;   ///< a scheme combination code, such as "CMB00004"
    QString userId;
    bool userType = false;  ///< the user sees rows whose use flag is set
};

/// Whose name row 2 carries.
enum class TitleUnit { UnitName, Corporate };

/// What does not depend on a report's parameters: its body, its print pieces and the
/// helpers its setup uses.
class ReportBase {
public:
    virtual ~ReportBase() = default;

    // ---- the main sheet's body
    const SheetBody& body() const { return body_; }
    int firstDataRow() const { return body_.firstRow(); }
    int kindColumn(const plat::SheetModel& s) const { return body_.kindColumn(s); }
    QString rowKind(const plat::SheetModel& s, int row) const { return body_.kind(s, row); }
    void setRowKind(plat::SheetModel& s, int row, const QString& kind) const { body_.setKind(s, row, kind); }
    int clearBody(plat::SheetModel& s) const { return body_.clear(s); }

    /// The texts of the title rows (rows 1 to 3, every shown column), row by row.
    using TitleRows = QList<QStringList>;
    static TitleRows titleRows(const plat::SheetModel& s);
    /// After a refused Show, laid out afresh: each title cell the fill had written
    /// (`written` differs from `laid`, the layout) keeps the fill's text; any other cell
    /// gets its text of the previous Show (`before`) back, where it had one.
    static void keepTitles(plat::SheetModel& s, const TitleRows& before, const TitleRows& laid,
                           const TitleRows& written);

    /// Whether a refused Show keeps the title rows of the previous Show (its Show clears
    /// only the data rows before its checks; a title the fill wrote before it refused
    /// stays too). By default a refused Show leaves the layout's titles: the Show lays
    /// the sheet out afresh before it checks.
    virtual bool keepsTitlesWhenRefused() const { return false; }
    /// Whether a refused Show keeps the titles its fill wrote before it refused (a fill
    /// whose first step writes its title, before the check that stops it); the other
    /// titles are the layout's. Implied by keepsTitlesWhenRefused().
    virtual bool keepsFillTitlesWhenRefused() const { return false; }

    /// The row counter of an empty report that Export (and a gated Print) refuse with
    /// "No details found.   ": 4, the heading row of the one-heading reports.
    static constexpr int kNoDetailsRow = 4;
    /// The row counter a refused run leaves: at most kNoDetailsRow, also on a report
    /// with two heading rows, whose empty fill would count 5.
    virtual int refusedRowCounter() const { return std::min(firstDataRow() - 1, kNoDetailsRow); }

    // ---- print
    /// False for a report without print: its screen hides Print.
    virtual bool prints() const { return true; }
    /// The print of a sheet by a plan: the one walk (print_plan.h).
    static PrintResult printSheet(const plat::SheetModel& s, const PrintPlan& plan) { return common::printSheet(s, plan); }

    // ---- helpers
    /// Rows 1 to 3 of the page header as most reports print them: "\E\D" cell (1,1) in
    /// 40 "\e\d"; "\E\C" cell (2,1) in 40 "\e\c"; "\E\D\C" cell (3,1) in 80 "\e\d\c".
    static QStringList titleLines(const plat::SheetModel& s);
    /// The save dialog's proposed name: the caption, a blank, the unit's code, a blank
    /// and the date as "dd-MMM-yyyy" (no extension; the frame adds it).
    static QString exportName(const QString& caption, const QString& unitCode, const QDate& date);

    /// Rows 1 to 3: `shownCols` shown columns, row 1 500 high; row 1 "VS - " and the
    /// product's name (Book Antiqua 14 bold navy), row 2 the unit's name or "CORPORATE"
    /// (10 bold navy), row 3 `title` (8 bold navy); the rows above the first data row
    /// frozen at the top.
    void setupTitleRows(plat::SheetModel& s, const ReportScope& scope, int shownCols, const QString& title,
                        TitleUnit unit = TitleUnit::UnitName) const;
    /// The heading rows, row 4 and (when the data start at row 6) row 5: their texts
    /// from column 1, ARIAL 8 bold, thin borders on every cell and a silver fill over
    /// the shown columns; the column widths from column 1 (grid units; 0 hides a
    /// column); the kind column's width 0.
    void setupHeadings(plat::SheetModel& s, const QStringList& row4, const QStringList& row5,
                       const QList<int>& widths) const;
    /// The one way of a report with a column table: the heading rows from the table (its
    /// headings, keyed ones by `keys`, through column `through` when given, else through
    /// the last written one; the headings under them), every width from the table.
    template <class Col, Col Last, Covers covers>
    void setupHeadings(plat::SheetModel& s, const ColumnTable<Col, Last, covers>& table, const HeadingKeys& keys = {},
                       Col through = Col{}) const
    {
        const int last = static_cast<int>(through);
        const QStringList row4 = last > 0 ? table.headings(keys).first(last) : table.headingRow(keys);
        setupHeadings(s, row4, table.underRow(), table.widths());
    }
    /// The same from a column list made at run time (report_columns.h): every column's
    /// heading, the run-time ones as the run gave them, and every width.
    template <class Col>
    void setupHeadings(plat::SheetModel& s, const ColumnList<Col>& list, const HeadingKeys& keys = {}) const
    {
        setupHeadings(s, list.headingRow(keys), list.underRow(), list.widths());
    }

protected:
    explicit ReportBase(SheetBody body = SheetBody()) : body_(body) {}

private:
    SheetBody body_;
};

/// A report's parameters: a struct whose member `scope` is the ReportScope.
template <class P>
concept ReportParameters = requires(const P& p) {
    { p.scope } -> std::convertible_to<ReportScope>;
};

template <ReportParameters P>
class Report : public ReportBase {
public:
    using Params = P;

    /// Rows 1 to 5, widths and looks (and a second grid's layout). Writes no data row.
    virtual void setup(plat::SheetModel& sheet, const Params& p) = 0;
    /// The looks of the empty data rows, laid each time they are emptied after setup():
    /// before the fill and on a refused Show. By default none.
    virtual void setupBody(plat::SheetModel&, const Params&) {}
    /// The data rows from firstDataRow() into a sheet that setup() has just laid out
    /// and whose data rows are empty; returns the last row written (firstDataRow() - 1
    /// when none). Calls progress.breathe() after every row of a long loop.
    virtual int fill(const plat::Db& db, const Params& p, plat::SheetModel& sheet, ProgressSink& progress) = 0;
    /// The print plan of the sheet Print acts on. A report that prints gives it (or its
    /// own print()); asking a report without one is a fault of the program.
    virtual PrintPlan printPlan(const plat::SheetModel&, const Params&) const
    {
        throw std::logic_error("a report that prints gives its print plan");
    }
    /// The whole print; by default the main sheet by printPlan(). A report whose Print
    /// acts on a second grid prints that grid by its plan here.
    virtual PrintResult print(const plat::SheetModel& sheet, const Params& p) const
    {
        return printSheet(sheet, printPlan(sheet, p));
    }
    /// The name the export's save dialog proposes, without extension.
    virtual QString exportFileName(const QString& caption, const Params& p) const
    {
        return exportName(caption, p.scope.unitCode, QDate::currentDate());
    }
    /// The sheet Export saves; by default the main sheet.
    virtual const plat::SheetModel& exportSheet(const plat::SheetModel& sheet, const Params&) const { return sheet; }

    /// Show's work: setup, the data rows emptied, fill, the fill reading in one
    /// consistent read-only snapshot of `db`; returns the row counter, the last row
    /// written. A refused fill (ReportRefused thrown, or refuse() sent) leaves the sheet
    /// laid out afresh and returns refusedRowCounter(), the refusal shown through
    /// `progress`. When the fill throws anything else, the sheet is laid out afresh
    /// before the error goes on.
    int run(const plat::Db& db, const Params& p, plat::SheetModel& sheet, ProgressSink& progress)
    {
        const TitleRows before = titleRows(sheet);
        prepare(sheet, p);
        const TitleRows laid = titleRows(sheet);
        ForwardingProgress watch(progress);
        try {
            int row = 0;
            {
                plat::ReadSnapshot snapshot(db);
                row = fill(db, p, sheet, watch);
            }
            if (!watch.refused()) return row;
            refused(sheet, p, before, laid);
        } catch (const ReportRefused& r) {
            refused(sheet, p, before, laid);
            watch.refuse(r.refusal());
        } catch (...) {
            prepare(sheet, p);
            throw;
        }
        return refusedRowCounter();
    }

    /// A Show refused before the fill could run (the frame's private connection without
    /// a server): the sheet as a refused fill leaves it, the refusal shown through
    /// `progress`; returns refusedRowCounter().
    int refuseRun(const Params& p, plat::SheetModel& sheet, ProgressSink& progress, const ReportRefusal& refusal)
    {
        const TitleRows before = titleRows(sheet);
        prepare(sheet, p);
        refused(sheet, p, before, titleRows(sheet));
        progress.refuse(refusal);
        return refusedRowCounter();
    }

protected:
    using ReportBase::ReportBase;

private:
    void prepare(plat::SheetModel& sheet, const Params& p)
    {
        setup(sheet, p);
        clearBody(sheet);
        setupBody(sheet, p);
    }
    /// A refused Show: the sheet laid out afresh without data rows, its title rows those
    /// of the previous Show (`before`), but where the fill wrote them before it refused.
    void refused(plat::SheetModel& sheet, const Params& p, const TitleRows& before, const TitleRows& laid)
    {
        const TitleRows written = titleRows(sheet);
        prepare(sheet, p);
        if (keepsTitlesWhenRefused())
            keepTitles(sheet, before, laid, written);
        else if (keepsFillTitlesWhenRefused())
            keepTitles(sheet, {}, laid, written);
    }
};

} // namespace common
