#pragma once
// The insurance report: the enrolments of one unit over a range of days (of one agent
// when a code is given), enrolment by enrolment, with day totals and a grand total.
//
// The sheet (11 shown columns and a hidden twelfth, headings in row 4, row 5 empty):
//   - each enrolment: a blank row; where the date changes (not before the first) a day
//     total line and a blank row; then its date line ("Date", the date, "Insurance
//     Period  " from " to " to), code line ("Sl No", the code), name line and address
//     line (the three lines and their phone joined by ", "); one line per person
//     (number, name, age, "Male"/"Female", nominee, relation, the five premiums), and,
//     when it has persons, its total line ("Total" and the stored total);
//   - after the last enrolment a blank row, the last day total, a blank row and the grand
//     total.
// An enrolment without persons adds to no total. Nothing found: the titles alone (the
// row counter 4). The persons are read in one query with the enrolments' conditions.
// No print; Export saves the sheet under the login unit's code and the From date.
#include <QDate>
#include <QString>

#include "common/report.h"

namespace insurance {

struct InsuranceReportParams {
    common::ReportScope scope;  ///< the login unit (export name) and product (row 1)
    QString unitCode;           ///< the unit whose enrolments are read
    QString unitName;           ///< row 2
    QDate from, to;
    QString agentCode;  ///< empty: every agent
};

class InsuranceReport : public common::Report<InsuranceReportParams> {
public:
    enum Col { SlNo = 1, Name, Age, Gender, Nominee, Relation, Acc, Marriage, Education, Ph, RoadAcc, Hidden, Count };
    inline static const QString kCodeLine = QStringLiteral("Sl No");

    InsuranceReport() : Report(common::SheetBody(5, Hidden)) {}

    void setup(plat::SheetModel& s, const Params& p) override;
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;
    bool prints() const override { return false; }
    QString exportFileName(const QString& caption, const Params& p) const override
    {
        return exportName(caption, p.scope.unitCode, p.from);
    }
};

} // namespace insurance
