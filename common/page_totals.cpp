/*
 * Adds up chosen sheet columns while rows are printed and turns the sums into a text line. The row
 * printer made by summing() shares one RunningTotals with its caller, and line() reads the sums
 * without resetting them.
 */
#include "common/page_totals.h"

#include <algorithm>

#include "platform/text.h"

namespace common {

void RunningTotals::add(const plat::SheetModel& s, int row)
{
    for (int i = 0; i < columns.size(); ++i) sums[size_t(i)] += s.number(row, columns[i]);
}

bool RunningTotals::noneZero() const
{
    // One zero sum is enough for false: sums 5 and 0 give false, 5 and 3 give true.
    return std::none_of(sums.begin(), sums.end(), [](const plat::Decimal& d) { return d.isZero(); });
}

QString RunningTotals::line(const QString& label, const common::PrintLine& layout, const QList<int>& plainCols) const
{
    // The line's fields read a scratch row: the label and the sums in their columns.
    plat::SheetModel scratch;
    scratch.setText(1, 1, label);
    for (int i = 0; i < columns.size(); ++i) {
        const plat::Decimal& sum = sums[size_t(i)];
        scratch.setText(1, columns[i], plainCols.contains(columns[i]) ? sum.toString() : plat::amountText(sum));
    }
    return common::linesOf({layout}, scratch, 1).value(0);
}

common::RowPrint summing(const QList<common::PrintLine>& lines, const std::shared_ptr<RunningTotals>& totals)
{
    common::RowPrint print;
    print.lines = lines;
    print.write = [lines, totals](common::PrintFile& out, const plat::SheetModel& s, int row) {
        for (const QString& l : common::linesOf(lines, s, row, false, out.pageInfo())) out.line(l);
        // Added after the row's lines are written, so totals read during that writing do not yet
        // include this row.
        totals->add(s, row);
    };
    return print;
}

} // namespace common
