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
/// The batch bills' grid: the six shown columns, then the row kind (its heading cell
/// reads "Agentcode", as the bills have always laid it), the agent code and a spare.
constexpr common::ColumnTable<BillCol, Spare> kBillColumns{{
    C(Date, "Date", 3200),
    C(Description, "Description", 9000),
    C(Copies, "Copies", 2000),
    C(Debit, "Debit", 3000),
    C(Credit, "Credit", 3000),
    C(Balance, "Balance", 3000),
    C(Kind, "Agentcode", 0).hide(),
    C(AgentCode, kUnwritten, 0).hide(),
    C(Spare, kUnwritten, 0).hide(),
}};

/// The lines of a table of the grid's first seven columns (the row kind the last).
using Lines = common::ColumnLines<BillCol, Kind>;
using LedgerColumns = common::ColumnTable<BillCol, Kind>;
/// The individual ledgers' grid: "Balance" 3000 wide.
constexpr Lines kLedgerLines{{
    C(Date, "Date", 3000),
    C(Description, "Description", 9000),
    C(Copies, "Copies", 2000),
    C(Debit, "Debit", 3000),
    C(Credit, "Credit", 3000),
    C(Balance, "Balance", 3000),
    C(Kind, kUnwritten, 0).hide(),
}};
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
/// column; the agent code beyond the row kind is headed (see SetupWeeklyBillGrid).
constexpr LedgerColumns kWeeklyBillColumns{{
    C(Date, "Date", 3000),
    C(Description, "Description", 14000),
    C(Copies, "Copies", 2000),
    C(Debit, "Debit", 2000),
    C(Credit, "Credit", 2000),
    C(Balance, "", 150),
    C(Kind, "", 0).hide(),
}};

template <BillCol Last>
void layOut(plat::SheetModel& s, const common::ReportScope& scope, const QString& title,
            const common::ColumnTable<BillCol, Last>& columns)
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

void BillRows::labelFont(bool bold, const QColor& colour)
{
    s_.setFont({row_, Date, row_, Description}, {QStringLiteral("Arial"), 8, bold, colour});
}

void BillRows::lineLook(bool bold, const QColor& colour)
{
    const plat::CellFont font{QStringLiteral("Arial"), 8, bold, colour};
    s_.setAlignment({row_, Date, row_, Description}, plat::HAlign::Left);
    s_.setFont({row_, Date, row_, Description}, font);
    s_.setAlignment({row_, Copies, row_, kBillLastCol}, plat::HAlign::Right);
    s_.setFont({row_, Copies, row_, kBillLastCol}, font);
    s_.setNumberFormat({row_, Copies, row_, kBillLastCol}, QStringLiteral("0.00"));
}

void BillRows::totalLook()
{
    const plat::CellFont font{QStringLiteral("Arial"), 8, true, common::looks::kTeal};
    s_.setFont({row_, Date, row_, Description}, font);
    s_.setAlignment({row_, Date, row_, Description}, plat::HAlign::Left);
    s_.setFont({row_, Copies, row_, Credit}, font);
    s_.setAlignment({row_, Copies, row_, Credit}, plat::HAlign::Right);
    s_.setNumberFormat({row_, Copies, row_, Credit}, QStringLiteral("0.00"));
}

void BillRows::balanceLook(const QColor& colour)
{
    s_.setAlignment({row_, Date, row_, Description}, plat::HAlign::Left);
    s_.setAlignment({row_, Copies, row_, Credit}, plat::HAlign::Right);
    s_.setFont({row_, Date, row_, kBillLastCol}, {QStringLiteral("Arial"), 8, true, colour});
    s_.setBorder({row_, Date, row_, kBillLastCol}, plat::Border::allThin());
    s_.setNumberFormat({row_, Date, row_, kBillLastCol}, QStringLiteral("0.00"));
}

} // namespace bills
