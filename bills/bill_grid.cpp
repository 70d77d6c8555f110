#include "bills/bill_grid.h"

#include "common/sheet_looks.h"
#include "platform/text.h"

namespace bills {

common::SheetBody BillBody() { return common::SheetBody(kFirstBillRow, Kind); }

void SetupBillGrid(plat::SheetModel& s, const common::ReportScope& scope, const QString& title)
{
    namespace looks = common::looks;
    s.setLastCol(kBillLastCol);
    s.setRowHeight(1, 500);
    s.setText(1, 1, QStringLiteral("VS - ") + scope.productName);
    s.setText(2, 1, scope.unitName);
    s.setText(3, 1, title);
    s.setFont(plat::Range::cell(1, 1), looks::title(14));
    s.setFont(plat::Range::cell(2, 1), looks::title(10));
    s.setFont(plat::Range::cell(3, 1), looks::title(8));
    s.freeze(kBillHeadingRow);
    const int widths[] = {3200, 9000, 2000, 3000, 3000, 3000, 0, 0, 0};
    for (int c = 1; c <= kBillLastCol; ++c) s.setColWidth(c, widths[c - 1]);
    const QStringList headings{QStringLiteral("Date"),  QStringLiteral("Description"), QStringLiteral("Copies"),
                               QStringLiteral("Debit"), QStringLiteral("Credit"),      QStringLiteral("Balance"),
                               QStringLiteral("Agentcode")};
    looks::headingRow(s, kBillHeadingRow, headings, kBillLastCol);
    looks::alignRight(s, {kBillHeadingRow, Copies, kBillHeadingRow, kBillLastCol});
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
    s_.setFont({row_, 1, row_, kBillLastCol}, {QStringLiteral("Arial"), 8, true, colour});
    s_.setBorder({row_, 1, row_, kBillLastCol}, plat::Border::allThin());
    s_.setNumberFormat({row_, 1, row_, kBillLastCol}, QStringLiteral("0.00"));
}

} // namespace bills
