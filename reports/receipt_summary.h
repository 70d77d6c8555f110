#pragma once
// The circulation receipt summary: for a date range, the sales money that agents paid in
// for the current product, one row per unit the user may work in.
//
// Sheet (6 columns, the row kind in column 6, hidden):
//   row 1  "VS - " and the product's name;  row 2 "CORPORATE";  row 3 the title
//   row 4  "Sl.No", "Unit Name", "Cash", "Cheque", "Total"
//   row 5 on, one row per unit ("det"): the serial number, the unit's name, its cash,
//          its cheques and their sum ("0.00"); units of unitaccess for the user that take
//          part in circulation, by priority, equal priorities by unit code
//   then a blank row ("det") and "Grand Total" ("gtot") with the three totals
// Cash is every pay type but 1 (cash and demand drafts); cheques pay type 1. Only sales
// money (not security deposits), not cancelled, and for a user of type 0 only receipts
// whose use flag is 0. The sums of every unit come from one grouped query.
//
// Print: "rps.prn", one page without a break, filled to 74 lines (a longer report runs
// past them). Export: the sheet as a workbook, proposed as the caption, the current
// unit's code and the From date.
#include <QDate>

#include "common/report.h"

namespace reports {

struct ReceiptSummaryParams {
    common::ReportScope scope;
    QDate from;
    QDate to;
};

class ReceiptSummaryReport : public common::Report<ReceiptSummaryParams> {
public:
    enum Col { SlNo = 1, UnitName, Cash, Cheque, Total, Kind, Count };

    ReceiptSummaryReport() : Report(common::SheetBody(5, Kind)) {}

    void setup(plat::SheetModel& s, const Params& p) override;
    /// Refuses From after To ("To date must be greater than From Date.   ", field "to").
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;
    common::PrintPlan printPlan(const plat::SheetModel& s, const Params& p) const override;
    QString exportFileName(const QString& caption, const Params& p) const override
    {
        return exportName(caption, p.scope.unitCode, p.from);
    }

    /// The title a fill writes into row 3.
    static QString title(const QDate& from, const QDate& to, const QString& productName);
};

} // namespace reports
