#pragma once
// The period-wise bill analysis: one member of a category (a field inspector, a field
// promoter, a bureau or a route of a unit, or the unit itself) over a range of billing
// periods, one column per billed period and a "Total" column after them, the measure
// rows of analysis_sheet.h down the side. The request screen hands over the category,
// the member, the unit and the first and last period texts; every Show reads them again.
//
// Periods: the distinct period texts of the product's "BILL" rows of every unit whose
// last day lies from the first period's first day to the last period's last day, in
// date order, each headed by its last day ("07-Jan-08"). Each column holds the
// member's row of that period from the category's analysis table of the unit (the unit
// category reads the login unit when the request names none); a period without a row
// stays empty. A request naming a unit the user may not work in is refused.
//
// Print: "rps.prn", one page of 74 lines: the titles, the headings and every measure
// row with the serial, the caption and the first three value columns as the sheet shows
// them written with two decimals. Export: the sheet, proposed as the caption and the
// login unit.
#include <QString>

#include "common/report.h"

namespace mis {

struct PeriodAnalysisParams {
    common::ReportScope scope;
    int category = -1;     ///< the position in the request's category list (0 to 4)
    QString member;        ///< the member's code (not read for the unit)
    QString memberName;    ///< for the title
    QString unit;          ///< the unit whose rows are read, as requested
    QString firstPeriod;   ///< a period text "dd-MMM-yyyy To dd-MMM-yyyy"
    QString lastPeriod;
};

class PeriodAnalysisReport : public common::Report<PeriodAnalysisParams> {
public:
    PeriodAnalysisReport() : Report(common::SheetBody(5)) {}

    static inline const QString kTitle = QStringLiteral("Period Wise Bill Analysis - ");

    void setup(plat::SheetModel& s, const Params& p) override;
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;
    common::PrintPlan printPlan(const plat::SheetModel& s, const Params& p) const override;
    QString exportFileName(const QString& caption, const Params& p) const override;

    /// The total column of the sheet as the last fill left it.
    static int totalColumn(const plat::SheetModel& s) { return s.lastCol(); }
};

} // namespace mis
