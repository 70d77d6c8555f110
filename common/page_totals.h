#pragma once
// Running page totals of a print: columns summed over every row printed since the
// print's first page, never reset at a page break; each page's footer shows the sums so
// far (a total brought forward), as the cash book, the trial balances, the daily's
// sales day book and the journal entry statement print them.
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "common/print_plan.h"
#include "platform/decimal.h"

namespace common {

struct RunningTotals {
    explicit RunningTotals(QList<int> cols) : columns(std::move(cols)), sums(size_t(columns.size())) {}
    /// The columns a column table totals (`kColumns.columns(&C::totalled)`).
    explicit RunningTotals(const std::vector<int>& cols) : RunningTotals(QList<int>(cols.begin(), cols.end())) {}
    QList<int> columns;
    std::vector<plat::Decimal> sums;

    /// The numbers of the row's columns added (an empty or text cell counts 0).
    void add(const plat::SheetModel& s, int row);
    /// True when no sum is 0.
    bool noneZero() const;
    /// The page-total line: `label` in column 1 and the sums in their columns ("0.00",
    /// or plain numbers in `plainCols`), laid out by `layout` (a line of cells).
    QString line(const QString& label, const common::PrintLine& layout, const QList<int>& plainCols = {}) const;
};

/// A row that prints `lines` and then adds its cells to the running totals.
common::RowPrint summing(const QList<common::PrintLine>& lines, const std::shared_ptr<RunningTotals>& totals);

} // namespace common
