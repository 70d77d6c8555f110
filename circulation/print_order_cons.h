#pragma once
// The consolidated print order: for each publishing day of a date range, the copies
// of every unit the user may work in (their unitaccess rows, by the units' priority),
// from the latest
// amendment of each agent and scheme (copies_on_date.h, copiesOnDateTable).
//
// One sheet, 8 columns, the row kind in column 7, data from row 5. Each day is a block:
// the date ("dd-MMMM-yyyy"), one line per unit with sales, scheme, free (with the bonus
// copies) and total, a blank row and the day's "Total"; a blank row goes between the
// blocks. A unit without any copies that day has no line. Days without an issue of the
// product, by the holidays of the first unit of the list, have no block.
//
// Every row of a block carries a kind, so that the print ("odr.prn", one page) walks
// the body as the grid shows it: the date row "edname" and the blank rows "x" print as
// detail lines, the unit lines and the day's Total ("gtot") as total lines.
//
// A user whose user type is 0 does not see the agents whose use flag is set; the
// amendments of every user count.
#include <QDate>

#include "circulation/print_order_common.h"

namespace circulation {

struct PrintOrderConsParams {
    common::ReportScope scope;
    QDate from;
    QDate to;
};

class PrintOrderConsReport : public common::Report<PrintOrderConsParams> {
public:
    /// The columns: a day or a unit, its figures (Bonus stays empty), the row kind and
    /// a narrow last column.
    enum Col { Label = 1, Sales, Scheme, Free, Bonus, Total, Kind, Last, Count };
    PrintOrderConsReport() : Report(common::SheetBody(5, Kind)) {}

    void setup(plat::SheetModel& s, const Params& p) override;
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;
    common::PrintPlan printPlan(const plat::SheetModel& s, const Params& p) const override;
    QString exportFileName(const QString& caption, const Params& p) const override;
};

} // namespace circulation
