/*
 * Fills in the total rows of a sheet in one downward pass, with two running sums for each measure
 * and column. Values 5 and 7, a sub total row, then 3 and a grand total row give 12 and 15. A
 * total row therefore counts only the rows above it.
 */
#include "common/report_columns.h"

#include "platform/text.h"

namespace common {

void WriteColumnTotals(plat::SheetModel& sheet, int col, const ColumnTotals& settings)
{
    WriteColumnTotals(sheet, col, col, settings);
}

void WriteColumnTotals(plat::SheetModel& sheet, int firstCol, int lastCol, const ColumnTotals& settings)
{
    const int cols = lastCol - firstCol + 1;
    if (cols <= 0) return;
    const int measures = settings.measureOf ? int(settings.measureAdds.size()) : 1;
    // Per measure and column: the group's running sum and the grand sum.
    std::vector<plat::Decimal> group(size_t(measures * cols)), grand(size_t(measures * cols));
    for (int r = settings.firstRow; r <= sheet.lastRow(); ++r) {
        int m = 0;
        if (settings.measureOf) {
            m = settings.measureOf(r);
            // A row whose measure is out of range is left alone: it adds nothing and gets no
            // total, even if its kind marks a total.
            if (m < 0 || m >= measures) continue;
        }
        const Adds adds = settings.measureOf ? settings.measureAdds[size_t(m)] : settings.adds;
        const QString kind = sheet.text(r, settings.kindColumn);
        const bool subTotal = kind == settings.subTotal;
        const bool grandTotal = !subTotal && kind == settings.grandTotal;
        for (int i = 0; i < cols; ++i) {
            const int col = firstCol + i;
            // Sums lie measure after measure: with 3 columns, measure 1 and i = 2 share index 5.
            plat::Decimal& groupSum = group[size_t(m * cols + i)];
            plat::Decimal& grandSum = grand[size_t(m * cols + i)];
            if (subTotal) {
                sheet.setNumber(r, col, groupSum);
                // Only the group restarts; the grand sum runs on.
                groupSum = plat::Decimal();
            } else if (grandTotal) {
                sheet.setNumber(r, col, grandSum);
            } else {
                const plat::Decimal value =
                    adds == Adds::LeadingAboveZero ? plat::leadingNumber(sheet.text(r, col)) : sheet.number(r, col);
                if (adds != Adds::Every && !(value > plat::Decimal())) continue;
                groupSum += value;
                grandSum += value;
            }
        }
    }
}

} // namespace common
