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

/// The bill grid's columns (Count: the sentinel after the last).
enum BillCol { Date = 1, Description, Copies, Debit, Credit, Balance, Kind, AgentCode, Spare, Count };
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

/// The batch bills' grid, one line a column: its heading, width and field on paper
/// (the bill print's six cells). The individual ledgers' grid is its first seven
/// columns; the Vesper Bill screen's grid (WeeklyBillColumns) has widths and a print of
/// its own.
const common::ColumnTable<BillCol>& BillColumns();
/// The Vesper Bill screen's grid, through the row kind; its print's five cells.
const common::LeadingColumnTable<BillCol, Kind>& WeeklyBillColumns();

/// The bill rows' font: Arial 8 bold of `colour` (the rows the account's own looks
/// write in "ARIAL", common::looks::arial8, as the bills have always laid them).
plat::CellFont BillFont(const QColor& colour);

/// The looks of the bill rows, by what the row is (all 8 points):
namespace rowLooks {
/// Columns 1 and 2 in `font` ("Bill No", "Agent ", "Security Deposit").
common::RowLook label(const plat::CellFont& font);
/// A line of the account: columns 1 and 2 left, 3 to 9 right and "0.00", of `colour`.
common::RowLook line(const QColor& colour = Qt::black);
/// A line of the Vesper bills: columns 1 and 2 left, 3 to 5 right and "0.00", ARIAL.
common::RowLook vesperLine();
/// The "Total" row: columns 1 and 2 left, 3 to 5 right and "0.00", bold teal.
common::RowLook total();
/// A balance row ("Balance Due", "Current Dues"): columns 1 and 2 left, 3 to 5 right,
/// every column bold of `colour`, "0.00", a thin border round each cell.
common::RowLook balance(const QColor& colour);
/// The opening row of a Vesper bill: columns 1 to 6 ARIAL bold maroon, 3 to 6 "0.00".
common::RowLook vesperOpening();
/// A row of the security account: columns `fromCol` to `lastCol` ARIAL maroon (bold or not),
/// "0.00", no alignment of their own; a thin border round each cell when `border`.
common::RowLook security(int fromCol, int lastCol, bool bold, bool border = false);
/// A row of the individual ledger's dates without a bill: columns 1 and 2 left, 3 to
/// 7 right, ARIAL bold maroon.
common::RowLook account();
} // namespace rowLooks

/// The rows of an agent's bill, appended one after the other: the report row writer
/// (common/report_rows.h) over the bill grid's columns (BillColumns), each row of its
/// kind in its look (rowLooks).
class BillRows : public common::RowWriter<BillCol> {
public:
    /// Rows after `row`, the last row already written.
    BillRows(plat::SheetModel& sheet, int row) : RowWriter(sheet, BillBody(), BillColumns()) { moveTo(row); }
};

} // namespace bills
