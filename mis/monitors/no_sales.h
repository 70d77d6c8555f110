#pragma once
// The no-sales agents report: the regular agents of the daily who get no sale copies
// (current copies 0 in scheme "CMB00004", not disabled, use flag 0), in one unit, by
// promoter or by inspector, with their current copies in the scheme ("CMB00006"),
// sponsored ("CMB00021"), free ("CMB00005") and billable-free ("CMB00016") schemes.
//
// The sheet (its columns in the column table of no_sales.cpp, no title rows of the usual
// reports):
//   row 1     "No Sales Agents Report as on " and the day the screen opened
//   row 2     the headings; Serial, Promoter, Inspector and Unit hidden
//   row 3 on  "Unit : " rows; group headings ("<inspector> - <promoter>" by promoter,
//             the inspector by inspector; "No Name" for a missing name); agent rows
//             numbered from 1 in each group; a "Sub Total" row ("st" in Kind)
//             closing each group and a "Grand Total" row ("gt") at the end. The two
//             closing rows are written whenever the agent query found rows, even when
//             the code rule left every one out.
// Totals add the copies above 0 from row 5 on; the sub-total rows found there are blue.
//
// Reads: one agent query and one grouped query of the four schemes' copies (an agent
// whose scheme has not exactly one row gets an empty cell), both bound to the unit.
// A typed agent code lists that code's agent of the unit, whatever name is chosen.
#include <QDate>
#include <QString>

#include "common/report.h"
#include "mis/monitors/monitor_sheet.h"

namespace mis {

struct NoSalesParams {
    common::ReportScope scope;
    QString unitCode;      ///< the unit list's choice; none: nothing is listed
    bool byInspector = false;
    QString subType;       ///< a promoter's or inspector's name; "" every name
    QString agentCode;     ///< a typed agent code; "" none
    QDate openedOn;        ///< the day of the title
};

/// The group rows (MonitorRows): no kind on the group headings; a group is open once
/// the rows pass row 5; the sub totals from row 5 on in blue.
const MonitorGroups& noSalesGroups();

class NoSalesReport : public common::Report<NoSalesParams> {
public:
    enum Col { Sl = 1, Code, Name, Location, Serial, Promoter, Inspector, Unit, Gap, Scheme, Sponsor, Free, BFree, Kind };

    NoSalesReport() : Report(common::SheetBody(3, Kind)) {}

    void setup(plat::SheetModel& s, const Params& p) override;
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;
    bool prints() const override { return false; }
    QString exportFileName(const QString&, const Params&) const override { return QStringLiteral("No Sales Agents"); }
};

} // namespace mis
