#pragma once
// Print Order II: every agent of the unit who now receives copies of the product, route
// by route, from the copies as they stand in the agents' detail rows
// (agent_current_copy), not the copies of a date.
//
// The sheet (8 columns, one heading row, data from row 5, no row-kind column):
//   a route heading (the route's name in column 1, bold dark red), one row per agent
//   (code, name, the copies of each scheme in "Sales", "Free", "Scheme", "Billable Free",
//   a bonus copy in "Bonus" and the row's "Total"), then the route's "Total" row: one
//   blank row above it between routes, none above the last route's. One blank row and
//   the "Grand Total" (bold dark red) end the list; the sheet ends two rows below it.
//   With no agent at all, a "Total" of zeros on row 5 and the "Grand Total" on row 7.
//
// Which column a scheme's copies go to depends on the product ("DLY", "WKLY", "VSP";
// every other product fills no column). The bonus copy: "DLY" at 25 or more sale copies
// while agent_bonus is 0; "VSP" above 50 sale copies whatever agent_bonus holds.
//
// The list serves users who see only rows whose use flag is 0 (the menu shows it to no
// one else), so hidden agents are never listed. Agents come from the unit's detail rows
// on routes of the unit (a route code of another unit lists nothing). No print.
#include <QString>

#include "common/report.h"

namespace circulation {

struct PrintOrderListParams {
    common::ReportScope scope;
};

class PrintOrderListReport : public common::Report<PrintOrderListParams> {
public:
    enum Col { Code = 1, Name, Sales, Free, Scheme, Bonus, BillableFree, Total, Count };

    PrintOrderListReport() : Report(common::SheetBody(5)) {}

    void setup(plat::SheetModel& s, const Params& p) override;
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;
    bool prints() const override { return false; }
    /// The caption and the unit's code ("PrintOrder KTM").
    QString exportFileName(const QString& caption, const Params& p) const override
    {
        return caption + QLatin1Char(' ') + p.scope.unitCode;
    }
};

} // namespace circulation
