#pragma once
// The dishonoured cheque monitor's sheet before any Display: 23 columns, the title in
// row 1 and the headings in row 2, where the month columns' headings are also their
// keys ("MMM-yy" of the month, then ".DC", ".Cash" or ".Chq"), the keys a build matches
// against the months it reads.
//
//   1 "Sl.No"  2 "Code"  3 "Unit"  4 "Inspector"  5 "Promoter"  6 "SerialNo" (3 to 6
//   hidden)  7 "Name"  8 "Location"  9 " "  10 to 14 the five months before the chosen
//   one (".DC")  15 the chosen month (".DC")  16 " " (the count of months)  17 ".Cash"
//   and 18 ".Chq" of the chosen month  19 " "  20 "Cur.Bill"  21 "Sec.Bal"
//   22 "Avg.Copy"  23 the row kind (hidden)
#include <QDate>
#include <QString>
#include <QStringList>

namespace plat {
class SheetModel;
}

namespace mis {

/// What the chosen date gives the monitor.
struct ChequeBounceDates {
    QDate windowStart;         ///< the first day of the fifth month before the chosen one
    QString previousMonthEnd;  ///< the day before the chosen month, "yyyy-MM-dd"
    QStringList dcKeys;        ///< columns 10 to 15
    QString cashKey;           ///< column 17
    QString chqKey;            ///< column 18
    QString title;             ///< row 1
};

ChequeBounceDates chequeBounceDates(const QDate& chosen, bool byInspector);

/// Lays the sheet out for `dates`: 23 columns, headings and widths, row 2 in Arial 8
/// bold right-aligned, rows 1 and 2 kept in view, the data rows emptied (last row 3).
void SetupChequeBounceSheet(plat::SheetModel& s, const ChequeBounceDates& dates);

} // namespace mis
