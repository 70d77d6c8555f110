#pragma once
// The consolidated insurance report: for a range of days, unit by unit, the enrolments
// and, for each of the five covers, the insured persons who carry it (premium above 0)
// and the premium they pay, with each unit's total and a grand total.
//
// The units are those the user may work in (unitaccess) whose enrolments of the range
// have insured persons, in code order, each shown by its code; a unit without persons is
// not listed. Two grouped reads for all the units: the persons' counts and sums by the
// persons' unit, and the enrolments by unit.
//
// The sheet (14 columns, headings in row 4, row 5 a thin empty row, units from row 6,
// an empty row and "Gr.Total"): column 2 the unit, 3 the enrolments, then per cover its
// count and amount, 14 the row's amount. From after To is refused; a range without
// persons says "No Records found.   " and leaves the titles, which Export saves. No
// print. The automatic refresh's counting is RefreshCounter.
#include <QDate>
#include <QString>

#include "common/report.h"
#include "platform/text.h"

namespace insurance {

struct InsuranceConsParams {
    common::ReportScope scope;  ///< the user whose units are listed; the product of row 1
    QDate from, to;
};

class InsuranceConsReport : public common::Report<InsuranceConsParams> {
public:
    enum Col { Blank = 1, Unit, App, AccCount, AccAmount, MarCount, MarAmount, EduCount, EduAmount, PhCount, PhAmount,
               RaCount, RaAmount, Total, Count };
    inline static const QString kGrandTotal = QStringLiteral("Gr.Total");

    InsuranceConsReport() : Report(common::SheetBody(6, Total + 1)) {}

    void setup(plat::SheetModel& s, const Params& p) override;
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;
    bool prints() const override { return false; }
    /// A refused Show leaves the previous Show's title (the Show clears only the data rows).
    bool keepsTitlesWhenRefused() const override { return true; }
    QString exportFileName(const QString& caption, const Params& p) const override
    {
        return caption + plat::shortDate(p.from);
    }
};

/// The counting of the automatic refresh: every tick of a second while it runs, N the
/// number at the head of the seconds box (a decimal point allowed); a tick counts only
/// when N is above 5, and when the count reaches N it starts again and a Show is due.
/// The count is kept while the refresh is off.
class RefreshCounter {
public:
    /// One tick; true when a Show is due.
    bool tick(const QString& secondsText);
    int ticks() const { return ticks_; }

private:
    int ticks_ = 0;
};

} // namespace insurance
