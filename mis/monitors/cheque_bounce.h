#pragma once
// The dishonoured cheque monitor's report: the agents of one unit with a dishonoured
// cheque (a live journal on head "JE00011") in the chosen date's month or the five
// months before it, grouped by promoter or inspector, on the sheet of
// cheque_bounce_layout.h.
//
// Rows from row 3, written in one walk by the monitor's group layer (MonitorWriter):
// "Unit : " headings; group headings ("sth" in the kind column, "No Name" for an empty
// name); one agent row per agent serial numbered within its group, with the agent code
// as its dishonoured-cheque journals carry it (Code); a "Total" row ("st") closing each
// group and a "Grand Total" row ("gt") with the number of agents; a blank row,
// "Summary", a row per group and the grand total again.
//
// Per agent: the dishonoured amounts of each month (Month1 to MonthM, "0.00"), the
// number of months with one (MonthCount), the receipts of the chosen month (security
// deposits too) by cash and demand draft (Cash) and cheque (Cheque), and of the month
// before it the bill (CurBill), the security balance (SecBal) and the copies per issue
// day (AvgCopy), those three rounded to whole numbers with halves to even; a month
// without issue days leaves AvgCopy empty. Amounts are added unrounded. Which columns
// are totalled and copied into the summary is the column table's
// (cheque_bounce::kColumns, beside the enum).
//
// Reads: the agents, the month's holidays, then four grouped reads for all the agents
// at once (master rows, journals, receipts, outstanding), every one bound to the unit.
#include <QDate>
#include <QString>

#include "common/codes.h"
#include "common/report.h"
#include "common/report_columns.h"
#include "mis/monitors/monitor_sheet.h"

namespace mis {

struct ChequeBounceParams {
    common::ReportScope scope;
    QString unitCode;      ///< the unit list's choice; none: nothing is listed
    bool byInspector = false;
    QString subType;       ///< a promoter's or inspector's name; "" every name
    QString productCode = codes::kDaily;
    QDate chosen;          ///< the date up to which the monitor reports
};

class ChequeBounceReport : public common::Report<ChequeBounceParams> {
public:
    enum Col {
        Sl = 1, Code, Unit, Inspector, Promoter, Serial, Name, Location, Gap1,
        Month1, Month2, Month3, Month4, Month5, MonthM, MonthCount, Cash, Cheque, Gap2,
        CurBill, SecBal, AvgCopy, Kind, Count
    };

    ChequeBounceReport() : Report(common::SheetBody(3, Kind)) {}

    void setup(plat::SheetModel& s, const Params& p) override;
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;
    bool prints() const override { return false; }
    QString exportFileName(const QString&, const Params&) const override { return QStringLiteral("Dis.Chq.Monitor"); }
};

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

/// The order of the agents and of the group rows: the agents ordered by inspector and
/// promoter whatever the type, then by the code their journals carry and serial number.
MonitorOrder chequeBounceOrder(GroupWalk::By by);
/// The group rows (MonitorWriter): headed by the group's key, "Total" closing each, the
/// agents numbered (and counted in the grand total) in number cells, each total with its
/// count of months with a dishonoured amount.
common::GroupRows<ChequeBounceReport::Col>::Rules chequeBounceRows();

/// The message that ends every Display.
inline const QString kChequeBounceDone = QStringLiteral("           Done          ");

} // namespace mis
