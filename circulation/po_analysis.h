#pragma once
// The print order analysis chart: every agent's print order at two dates in one unit (the
// unit box's, one the user may work in), grouped by field inspector or field promoter.
//
// An agent's print order at a date is its copies by the latest amendment
// (copies_by_day.h), the daily's free copies ("CMB00005") left out. The agents are those
// with a print order at the To date, by the group's code and their own; a group ends
// where the group's name changes (two members of one name side by side form one group).
//
// The sheet (8 columns, headings in row 4, data from row 5, no row-kind column):
//   - a group's heading (its name in column 1, bold), its agents (serial number over the
//     whole report, code, name, place, the From date's print order in column 5 and the
//     To date's in column 8, each empty when there is none), and between two groups a
//     "SubTotal" row (dark red) with the group's sums and a blank row;
//   - after the last agent the last "SubTotal" and, two rows below, the "Grand Total"
//     (row 6 and row 8 when no agent is listed);
//   - a date that is a publishing holiday of the login unit gets no figures and no sums,
//     and when both are, no last "SubTotal" and no "Grand Total".
// "Sum(+)" and "Sum(-)" (columns 6 and 7) stay empty. A unit the user may not work in
// lists nothing; a unit without a master row shows its message and lists nothing. A
// member's code narrows the chart to that inspector or promoter. Export only.
#include <QDate>
#include <QString>

#include "circulation/copies_by_day.h"
#include "common/report.h"

namespace circulation {

struct PoAnalysisParams {
    common::ReportScope scope;
    QString unitCode;  ///< the unit box's text
    QDate from, to;
    CopiesGroup group = CopiesGroup::Inspector;
    QString groupCode;  ///< one inspector or promoter; empty for all
};

class PoAnalysisReport : public common::Report<PoAnalysisParams> {
public:
    enum Col { SlNo = 1, Code, Name, Place, FromPo, SumPlus, SumMinus, ToPo, Count };

    PoAnalysisReport() : Report(common::SheetBody(5, ToPo + 1)) {}

    void setup(plat::SheetModel& s, const Params& p) override;
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;
    bool prints() const override { return false; }
    QString exportFileName(const QString& caption, const Params& p) const override
    {
        return exportName(caption, p.unitCode, p.to);
    }
};

} // namespace circulation
