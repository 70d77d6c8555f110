#pragma once
// The dishonoured cheque monitor's sheet before any Display: the columns of its table
// (cheque_bounce.h), the title in row 1 and the headings in row 2, where the month
// columns' headings are also their keys ("MMM-yy" of the month, then ".DC", ".Cash" or
// ".Chq"), the keys a build matches against the months it reads.
#include <QDate>
#include <QString>
#include <QStringList>

#include "common/report_columns.h"
#include "mis/monitors/cheque_bounce.h"

namespace plat {
class SheetModel;
}

namespace mis {

/// What the chosen date gives the monitor.
struct ChequeBounceDates {
    QDate windowStart;         ///< the first day of the fifth month before the chosen one
    QString previousMonthEnd;  ///< the day before the chosen month, "yyyy-MM-dd"
    QStringList dcKeys;        ///< Month1 to MonthM
    QString cashKey;           ///< Cash
    QString chqKey;            ///< Cheque
    QString title;             ///< row 1
};

ChequeBounceDates chequeBounceDates(const QDate& chosen, bool byInspector);

/// Lays the sheet out for `dates`: the columns of the table, row 2 in Arial 8 bold
/// right-aligned, rows 1 and 2 kept in view, the data rows emptied (last row 3).
void SetupChequeBounceSheet(plat::SheetModel& s, const ChequeBounceDates& dates);

} // namespace mis
