#include "bills/bill_grid.h"

#include "common/codes.h"
#include "common/sheet_looks.h"
#include "platform/text.h"

namespace bills {

common::SheetBody BillBody() { return common::SheetBody(kFirstBillRow, Kind); }

namespace {
void layOut(plat::SheetModel& s, const common::ReportScope& scope, const QString& title, int lastCol,
            const QList<int>& widths, const QStringList& headings)
{
    namespace looks = common::looks;
    s.setLastCol(lastCol);
    s.setRowHeight(1, 500);
    s.setText(1, 1, QStringLiteral("VS - ") + scope.productName);
    s.setText(2, 1, scope.unitName);
    s.setText(3, 1, title);
    s.setFont(plat::Range::cell(1, 1), looks::title(14));
    s.setFont(plat::Range::cell(2, 1), looks::title(10));
    s.setFont(plat::Range::cell(3, 1), looks::title(8));
    s.freeze(kBillHeadingRow);
    for (int c = 1; c <= lastCol; ++c) s.setColWidth(c, widths[c - 1]);
    looks::headingRow(s, kBillHeadingRow, headings, lastCol);
    looks::alignRight(s, {kBillHeadingRow, Copies, kBillHeadingRow, lastCol});
}
} // namespace

void SetupBillGrid(plat::SheetModel& s, const common::ReportScope& scope, const QString& title)
{
    layOut(s, scope, title, kBillLastCol, {3200, 9000, 2000, 3000, 3000, 3000, 0, 0, 0},
           {QStringLiteral("Date"), QStringLiteral("Description"), QStringLiteral("Copies"), QStringLiteral("Debit"),
            QStringLiteral("Credit"), QStringLiteral("Balance"), QStringLiteral("Agentcode")});
}

void SetupLedgerGrid(plat::SheetModel& s, const common::ReportScope& scope, const QString& title)
{
    const bool vesper = scope.productCode == codes::kVesper;
    layOut(s, scope, title, kLedgerLastCol, {3000, vesper ? 12000 : 9000, 2000, 3000, 3000, vesper ? 150 : 3000, 0},
           {QStringLiteral("Date"), QStringLiteral("Description"), QStringLiteral("Copies"), QStringLiteral("Debit"),
            QStringLiteral("Credit"), vesper ? QString() : QStringLiteral("Balance")});
}

void SetupWeeklyBillGrid(plat::SheetModel& s, const common::ReportScope& scope, const QString& title)
{
    layOut(s, scope, title, Kind, {3000, 14000, 2000, 2000, 2000, 150, 0},
           {QStringLiteral("Date"), QStringLiteral("Description"), QStringLiteral("Copies"), QStringLiteral("Debit"),
            QStringLiteral("Credit"), QString(), QString()});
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
