#pragma once
// The dishonoured cheque monitor's sheet before any Display: its column table, the
// title in row 1 and the headings in row 2, where the month columns' headings are also
// their keys ("MMM-yy" of the month, then ".DC", ".Cash" or ".Chq"), the keys a build
// matches against the months it reads.
#include <QDate>
#include <QString>
#include <QStringList>

#include "common/report_columns.h"
#include "mis/monitors/cheque_bounce.h"

namespace plat {
class SheetModel;
}

namespace mis {

namespace cheque_bounce {
using R = ChequeBounceReport;
using C = common::Column<R::Col>;
using common::Adds;
/// The columns: the month columns' headings are keyed by the chosen month (0) and the
/// five before it; the dishonoured amounts of the months count into the summary's count
/// of months (column 16).
inline constexpr common::ColumnTable<R::Col> kColumns{{
    C(R::Sl, "Sl.No", 1500),
    C(R::Code, "Code", 2000),
    C(R::Unit, "Unit", 0).hide(),
    C(R::Inspector, "Inspector", 0).hide(),
    C(R::Promoter, "Promoter", 0).hide(),
    C(R::Serial, "SerialNo", 0).hide(),
    C(R::Name, "Name", 3000),
    C(R::Location, "Location", 3000),
    C(R::Gap1, " ", 500),
    C(R::Month1, C::keyed(-5, ".DC"), 3000).format("0.00").right().totals(Adds::Every).summed().countedMonth(),
    C(R::Month2, C::keyed(-4, ".DC"), 3000).format("0.00").right().totals(Adds::Every).summed().countedMonth(),
    C(R::Month3, C::keyed(-3, ".DC"), 3000).format("0.00").right().totals(Adds::Every).summed().countedMonth(),
    C(R::Month4, C::keyed(-2, ".DC"), 3000).format("0.00").right().totals(Adds::Every).summed().countedMonth(),
    C(R::Month5, C::keyed(-1, ".DC"), 3000).format("0.00").right().totals(Adds::Every).summed().countedMonth(),
    C(R::MonthM, C::keyed(0, ".DC"), 3000).format("0.00").right().totals(Adds::Every).summed().countedMonth(),
    C(R::MonthCount, " ", 500).summed(),
    C(R::Cash, C::keyed(0, ".Cash"), 3000).totals(Adds::Every).summed(),
    C(R::Cheque, C::keyed(0, ".Chq"), 3000).totals(Adds::Every).summed(),
    C(R::Gap2, " ", 500).summed(),
    C(R::CurBill, "Cur.Bill", 3000).totals(Adds::Every).summed(),
    C(R::SecBal, "Sec.Bal", 3000).totals(Adds::Every).summed(),
    C(R::AvgCopy, "Avg.Copy", 3000).totals(Adds::Every).summed(),
    C(R::Kind, " ", 0).hide(),
}};
} // namespace cheque_bounce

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
