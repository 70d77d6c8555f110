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
// The totals add the copies above 0 as the rows are written; the sub-total rows are blue.
// Where every agent read is left out by its code, the two closing rows stand alone,
// plain and without figures.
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

class NoSalesReport : public common::Report<NoSalesParams> {
public:
    enum Col { Sl = 1, Code, Name, Location, Serial, Promoter, Inspector, Unit, Gap, Scheme, Sponsor, Free, BFree, Kind, Count };

    NoSalesReport() : Report(common::SheetBody(3, Kind)) {}

    void setup(plat::SheetModel& s, const Params& p) override;
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;
    bool prints() const override { return false; }
    QString exportFileName(const QString&, const Params&) const override { return QStringLiteral("No Sales Agents"); }
};

/// The order of the agents and of the group rows: by unit, the inspector and promoter
/// (by promoter) or the inspector, then the agent's code.
MonitorOrder noSalesOrder(GroupWalk::By by);
/// The group rows (MonitorWriter): group headings of no kind, "Sub Total" closing each.
common::GroupRows<NoSalesReport::Col>::Rules noSalesRows();
/// The column table: the copies columns totalled, adding the copies above 0.
const common::ColumnTable<NoSalesReport::Col>& noSalesColumns();

} // namespace mis
