#pragma once
// The incentive reports: for a range of days, the enrolments of the login unit counted per
// agent code, or per alternate promoter, at 2.00 rupees an enrolment.
//
// A line is a code with its name row in the unit (the agent's detail and master rows; the
// promoter's row), in code order; an enrolment whose code has no name row is on no line
// and in no total. One grouped read gives the lines and their counts.
//
// The sheet (7 columns, headings in row 4, row 5 a thin empty row, lines from row 6):
// column 2 the code, 3 the name, 4 the enrolments, 5 the amount; two rows below the last
// line the totals (no label). From after To is refused; no line says "No Records found.   "
// and leaves the titles, which Export saves. No print.
#include <QDate>
#include <QString>

#include "common/report.h"
#include "platform/text.h"

namespace insurance {

/// Whose enrolments a line counts.
enum class IncentiveBy { Agent, Promoter };

struct IncentiveParams {
    common::ReportScope scope;
    QDate from, to;
};

class IncentiveReport : public common::Report<IncentiveParams> {
public:
    /// The columns: two empty hidden ones before the row kind.
    enum Col { Blank = 1, Code, Name, Nos, Amount, Spare1, Spare2, Kind, Count };
    /// The incentive of one enrolment.
    static inline const plat::Decimal kRate = plat::Decimal(2);

    explicit IncentiveReport(IncentiveBy by) : Report(common::SheetBody(6, Kind)), by_(by) {}

    void setup(plat::SheetModel& s, const Params& p) override;
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;
    bool prints() const override { return false; }
    /// A refused Show leaves the previous Show's title (the Show clears only the data rows).
    bool keepsTitlesWhenRefused() const override { return true; }
    QString exportFileName(const QString& caption, const Params& p) const override
    {
        return caption + plat::shortDate(p.from);
    }

private:
    IncentiveBy by_;
};

/// The two settings as report types of their own, for their screens.
class AgentIncentiveReport : public IncentiveReport {
public:
    AgentIncentiveReport() : IncentiveReport(IncentiveBy::Agent) {}
};
class PromoterIncentiveReport : public IncentiveReport {
public:
    PromoterIncentiveReport() : IncentiveReport(IncentiveBy::Promoter) {}
};

} // namespace insurance
