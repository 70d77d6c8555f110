#include "bills/bill_grid.h"

#include "common/codes.h"
#include "common/report_columns.h"
#include "common/sheet_looks.h"
#include "platform/text.h"

namespace bills {

common::SheetBody BillBody() { return common::SheetBody(kFirstBillRow, Kind, kBillLastCol); }

namespace {

using C = common::Column<BillCol>;
using common::kUnwritten;
using enum common::Align;
using common::FieldFormat;
/// The batch bills' grid: the six shown columns, then the row kind (its heading cell
/// reads "Agentcode", as the bills have always laid it), the agent code and a spare.
constexpr common::ColumnTable<BillCol> kBillColumns{{
    C(Date, "Date", 3200).prints(11),
    C(Description, "Description", 9000).prints(23),
    C(Copies, "Copies", 2000).prints(10, Right),
    C(Debit, "Debit", 3000).prints(10, Right, FieldFormat::Fixed2),
    C(Credit, "Credit", 3000).prints(10, Right, FieldFormat::Fixed2),
    C(Balance, "Balance", 3000).prints(10, Right, FieldFormat::Fixed2),
    C(Kind, "Agentcode", 0).hide(),
    C(AgentCode, kUnwritten, 0).hide(),
    C(Spare, kUnwritten, 0).hide(),
}};

/// The lines of a table of the grid's first seven columns (the row kind the last).
using Lines = common::ColumnLines<BillCol, Kind>;
using LedgerColumns = common::LeadingColumnTable<BillCol, Kind>;
/// The individual ledgers' grid: the batch bills' first seven columns, the date 3000
/// wide and the row kind without heading.
consteval Lines ledgerLines()
{
    Lines l;
    for (int c = Date; c <= Kind; ++c) l.at[c - 1] = kBillColumns.at(c);
    l.at[Date - 1].width = 3000;
    l.at[Kind - 1].heading = kUnwritten;
    return l;
}
constexpr Lines kLedgerLines = ledgerLines();
/// The Vesper paper's ledger keeps no running balance: a wider description and a narrow
/// Balance column without heading.
consteval Lines vesperLedgerLines()
{
    Lines l = kLedgerLines;
    l.at[Description - 1].width = 12000;
    l.at[Balance - 1].heading = "";
    l.at[Balance - 1].width = 150;
    return l;
}
constexpr Lines kVesperLedgerLines = vesperLedgerLines();
constexpr LedgerColumns kLedgerColumns{kLedgerLines.at};
constexpr LedgerColumns kVesperLedgerColumns{kVesperLedgerLines.at};
/// The Vesper Bill screen's grid: a 150-wide spacer without heading in the Balance
/// column, which prints nothing; the agent code beyond the row kind is headed (see
/// SetupWeeklyBillGrid).
constexpr LedgerColumns kWeeklyBillColumns{{
    C(Date, "Date", 3000).prints(11),
    C(Description, "Description", 14000).prints(28),
    C(Copies, "Copies", 2000).prints(12, Right),
    C(Debit, "Debit", 2000).prints(12, Right, FieldFormat::Fixed2),
    C(Credit, "Credit", 2000).prints(12, Right, FieldFormat::Fixed2),
    C(Balance, "", 150),
    C(Kind, "", 0).hide(),
}};

template <BillCol Last, common::Covers covers>
void layOut(plat::SheetModel& s, const common::ReportScope& scope, const QString& title,
            const common::ColumnTable<BillCol, Last, covers>& columns)
{
    namespace looks = common::looks;
    const int lastCol = columns.count();
    s.setLastCol(lastCol);
    s.setRowHeight(1, 500);
    s.setText(1, 1, QStringLiteral("VS - ") + scope.productName);
    s.setText(2, 1, scope.unitName);
    s.setText(3, 1, title);
    s.setFont(plat::Range::cell(1, 1), looks::title(14));
    s.setFont(plat::Range::cell(2, 1), looks::title(10));
    s.setFont(plat::Range::cell(3, 1), looks::title(8));
    s.freeze(kBillHeadingRow);
    const QList<int> widths = columns.widths();
    for (int c = 1; c <= lastCol; ++c) s.setColWidth(c, widths[c - 1]);
    looks::headingRow(s, kBillHeadingRow, columns.headingRow(), lastCol);
    looks::alignRight(s, {kBillHeadingRow, Copies, kBillHeadingRow, lastCol});
}
} // namespace

void SetupBillGrid(plat::SheetModel& s, const common::ReportScope& scope, const QString& title)
{
    layOut(s, scope, title, kBillColumns);
}

void SetupLedgerGrid(plat::SheetModel& s, const common::ReportScope& scope, const QString& title)
{
    layOut(s, scope, title, scope.productCode == codes::kVesper ? kVesperLedgerColumns : kLedgerColumns);
}

void SetupWeeklyBillGrid(plat::SheetModel& s, const common::ReportScope& scope, const QString& title)
{
    layOut(s, scope, title, kWeeklyBillColumns);
    s.setText(kBillHeadingRow, AgentCode, QStringLiteral("Agentcode"));
}

QString BillDate(const QDate& d) { return plat::formatDate(d, QStringLiteral("dd-MMM-yy")); }

plat::Decimal Cents(const plat::Decimal& d) { return d.round(2); }

const common::ColumnTable<BillCol>& BillColumns() { return kBillColumns; }

const common::LeadingColumnTable<BillCol, Kind>& WeeklyBillColumns() { return kWeeklyBillColumns; }

plat::CellFont BillFont(const QColor& colour) { return {QStringLiteral("Arial"), 8, true, colour}; }

namespace rowLooks {

using common::RowLook;
namespace looks = common::looks;
const QString kFigures = QStringLiteral("0.00");

RowLook label(const plat::CellFont& font) { return {.textTo = Description, .lastCol = Description, .font = font, .alignTexts = false}; }

RowLook line(const QColor& colour) { return RowLook::figures(Description, Spare, false, colour); }

RowLook vesperLine() { return {.textTo = Description, .lastCol = Credit, .format = kFigures, .font = looks::arial8()}; }

RowLook total() { return RowLook::figures(Description, Credit, true, looks::kTeal); }

RowLook balance(const QColor& colour)
{
    return {.textTo = Description, .lastCol = Spare, .format = kFigures, .font = BillFont(colour), .border = true,
            .formatTexts = true, .rightTo = Credit};
}

RowLook vesperOpening()
{
    return {.textTo = Description, .lastCol = Balance, .format = kFigures, .font = looks::arial8(true, looks::kMaroon),
            .alignTexts = false, .alignFigures = false};
}

RowLook security(int fromCol, int lastCol, bool bold, bool border)
{
    return {.textTo = lastCol, .lastCol = lastCol, .format = kFigures, .font = looks::arial8(bold, looks::kMaroon),
            .border = border, .alignTexts = false, .formatTexts = true, .firstCol = fromCol, .alignFigures = false};
}

RowLook account() { return {.textTo = Description, .lastCol = Kind, .font = looks::arial8(true, looks::kMaroon)}; }

} // namespace rowLooks

} // namespace bills
