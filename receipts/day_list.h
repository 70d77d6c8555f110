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
    plat::FlexGrid* GrReceipt = nullptr;  ///< the list's grid (the frame's Gr)
    QDateEdit* DtReceipt = nullptr;
    QLineEdit* TxCode = nullptr;
    QLineEdit* TxSearch = nullptr;
    QLineEdit* TxSales = nullptr;
    QLineEdit* TxSecurity = nullptr;
};

/// Puts `heading` above the list, names its grid and makes the boxes on `list` into its
/// search bar and button bar; the code box searches grid column `codeCol`, the name box
/// column `nameCol`. A change of the day empties the
/// list and its totals (ClearDayList) until it is filled again.
DayListBoxes MakeDayListBoxes(common::ListFrame* list, const QString& heading, QHBoxLayout* searchBar,
                              QHBoxLayout* buttonBar, int codeCol, int nameCol);

/// Empties the list (twenty free rows) and shows both totals as 0.00.
void ClearDayList(common::ListFrame* list, const DayListBoxes& boxes);

/// Writes a saved entry's cells into the first free row of the list's grid (a row whose
/// column 1 is empty, or the row already holding its number in column 1), growing the
/// grid by ten rows when none is left, and scrolls to it from row 22 on. Returns the row.
int PutSavedRow(plat::FlexGrid* grid, const QStringList& cells);

} // namespace receipts
