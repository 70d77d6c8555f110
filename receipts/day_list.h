#pragma once
// What the lists of money taken on a day share (the receipt list, the post-dated
// cheque list and the cheque transfer): the day box, the code and name searches above
// the grid (each search runs on every change of its box; Enter in the code box moves
// to the name box), the read-only sales and security totals below it, and the writing
// of a saved entry into the list by its entry screen.
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStringList>

#include "common/list_frame.h"

namespace receipts {

struct DayListBoxes {
    QDateEdit* DtReceipt = nullptr;
    QLineEdit* TxCode = nullptr;
    QLineEdit* TxSearch = nullptr;
    QLineEdit* TxSales = nullptr;
    QLineEdit* TxSecurity = nullptr;
};

/// Makes the boxes on `list` into its search bar and button bar; the code box searches
/// grid column `codeCol`, the name box column `nameCol`.
DayListBoxes MakeDayListBoxes(common::ListFrame* list, QHBoxLayout* searchBar, QHBoxLayout* buttonBar, int codeCol,
                              int nameCol);

/// Writes a saved entry's cells into the first free row of the list's grid (a row whose
/// column 1 is empty, or the row already holding its number in column 1), growing the
/// grid by ten rows when none is left, and scrolls to it from row 22 on. Returns the row.
int PutSavedRow(plat::FlexGrid* grid, const QStringList& cells);

} // namespace receipts
