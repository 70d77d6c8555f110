#pragma once
// The bill grid: the spreadsheet that the batch bills and ledgers (and, after its
// pattern, the individual ledgers and bills) lay their bills out in, one agent under
// the other, and that the bill print reads back by each row's kind.
//
// Shape: nine columns, six shown (Date, Description, Copies, Debit, Credit, Balance)
// and three hidden: 7 the row kind, 8 the agent code of an agent heading row, 9
// nothing. Rows 1 to 3 are the titles ("VS - " and the product, the unit, the title
// and period), row 4 the headings, the bill rows from row 5. A row counter of 4
// means that the grid holds no bill row.
//
// Row kinds (column 7), compared exactly by the print:
//   "nb"     an empty row ahead of every bill but the first: the next bill begins
//   "ds"     a caption row: "Bill No" (or "Serial No"), the security account's captions
//   "ag"     the agent heading: "Agent " in column 1, the agent in column 2, the code
//            alone in column 8 (the drill-down reads it)
//   "opbal"  the opening balance of a Vesper bill
//   "det"    a line of the account, a spacer, a line of the security account
//   "total"  the bill's "Total"
//   "bd"     a balance row: "Balance Due", "Current Dues", "Security Balance"
// The first row whose kind is empty ends the bills.
#include <QColor>
#include <QDate>
#include <QString>

#include "common/print_plan.h"
#include "common/report.h"
#include "common/report_rows.h"
#include "platform/sheet.h"

namespace bills {

/// The bill grid's columns.
enum BillCol { Date = 1, Description, Copies, Debit, Credit, Balance, Kind, AgentCode, Spare };
constexpr int kBillLastCol = Spare;
/// The heading row; a row counter at this row means the grid holds no bill.
constexpr int kBillHeadingRow = 4;
constexpr int kFirstBillRow = 5;

namespace kinds {
inline const QString kNextBill = QStringLiteral("nb");
inline const QString kCaption = QStringLiteral("ds");
inline const QString kAgent = QStringLiteral("ag");
inline const QString kOpening = QStringLiteral("opbal");
inline const QString& kDetail = common::kinds::kDetail;
inline const QString& kTotal = common::kinds::kTotal;
inline const QString kBalance = QStringLiteral("bd");
} // namespace kinds

/// Where the bill rows stand: from row 5, kinds in column 7; a new Show empties all
/// nine columns of them, the hidden ones too (also where the grid shows seven).
common::SheetBody BillBody();

// Colours of the bill rows.
inline const QColor kBillGreen{0, 128, 0};

/// Lays the grid out: nine columns, row 1 "VS - " and the product's name, row 2 the
/// unit's name, row 3 `title` (the screen's title and the trimmed period), the
/// headings of row 4 in the heading look over columns 1 to 9, rows 1 to 4 frozen,
/// columns 3 to 9 of the heading row right-aligned. Writes no bill row and removes
/// none.
void SetupBillGrid(plat::SheetModel& s, const common::ReportScope& scope, const QString& title);
/// The individual ledger's layout of the same grid: seven columns (the row kind the
/// last, never shown; the agent code of an agent heading row beyond it, in column 8),
/// "Balance" headed and 3000 wide, or for the Vesper paper ("VSP") a 12000-wide
/// description and a 150-wide Balance without heading (that ledger keeps no running
/// balance). Titles, frozen rows and heading looks as SetupBillGrid.
void SetupLedgerGrid(plat::SheetModel& s, const common::ReportScope& scope, const QString& title);
/// The Vesper Bill screen's layout: seven columns (Date 3000, Description 14000,
/// Copies, Debit and Credit 2000 each, a 150-wide spacer without heading, the row kind
/// hidden), the agent code of an agent heading row beyond them in column 8 (headed
/// "Agentcode"); titles, frozen rows and heading looks as SetupBillGrid.
void SetupWeeklyBillGrid(plat::SheetModel& s, const common::ReportScope& scope, const QString& title);
/// The last column of the individual ledger's grid: the row kind.
constexpr int kLedgerLastCol = Kind;

/// A date as the daily bills show it: "05-Jan-07".
QString BillDate(const QDate& d);

/// An amount rounded as a bill cell holds it: two decimals, halves away from zero.
plat::Decimal Cents(const plat::Decimal& d);

/// The rows of an agent's bill, appended one after the other: the report row writer
/// (common/report_rows.h) over the bill grid's columns, with the bill rows' looks.
class BillRows : public common::RowWriter<BillCol> {
public:
    BillRows(plat::SheetModel& sheet, int row) : RowWriter(sheet, BillBody(), {}, row) {}

    using RowWriter::next;
    /// The next row: the counter moves on, and the new row is returned (its kind
    /// written later, with setKind()).
    int next() { return ++row_; }
    /// A row of its kind only (an "nb" boundary, a blank "det" line).
    int bare(const QString& kind) { return blank(kind); }

    using RowWriter::number;
    using RowWriter::text;
    /// A cell by column number (the bill layouts that pick a column by a figure's role).
    void text(int col, const QString& t) { s_.setText(row_, col, t); }
    void number(int col, const plat::Decimal& d) { s_.setNumber(row_, col, d); }

    /// Columns 1 and 2 of the current row in Arial 8 (bold or not) of `colour`.
    void labelFont(bool bold, const QColor& colour);
    /// The look of a detail line: columns 1 and 2 left, 3 to 9 right and "0.00", all
    /// vertically centred without wrap, in Arial 8 of `colour`.
    void lineLook(bool bold, const QColor& colour);
    /// The "Total" row's look: columns 1 and 2 left, 3 to 5 right and "0.00", Arial 8
    /// bold teal.
    void totalLook();
    /// A balance row's look ("Balance Due", "Current Dues"): columns 1 and 2 left, 3 to
    /// 5 right, every column Arial 8 bold of `colour`, "0.00", a thin border round each
    /// cell.
    void balanceLook(const QColor& colour);
};

} // namespace bills
