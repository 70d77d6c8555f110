#pragma once
// One agent's print order, day by day: the copies of the daily in five scheme
// combinations side by side (sale, scheme, free, sponsor, billable free) over a range
// of dates, with each day's total of sale, scheme and free.
//
// Sheet (9 columns, no title rows of the usual kind):
//   rows 1-3   "Agent Code : ", "Name : ", "Location : " in column 1 and "Edition : ",
//              "Promoter : ", "Inspector : " in column 5 (bare labels until an agent is
//              found)
//   row 4      Date | Day | Sale | Scheme | Free | Total | (spacer) | Sponsor | Bill.Free
//   row 5 on   one row per day from the start date
// A day's copies in a scheme are those of the agent's latest amendment of that scheme
// dated on or before the day (by date, then amendment code). The first day shows them
// when there is one and is left empty otherwise; a later day without an amendment of
// its own carries the day before (an empty cell counting as 0), so the days before the
// first amendment of a scheme show 0. There is no fall-back to the agent's base copies,
// and amendments count whatever their use flag. The amendments are read in one query,
// those of the five combinations' product (the daily's) alone.
#include <QDate>
#include <QString>

#include "common/report.h"

namespace agents {

struct AgentPrintOrderParams {
    common::ReportScope scope;
    QString unitCode;   ///< the unit picked on the screen
    QString agentCode;  ///< as typed
    QDate from, to;
};

class AgentPrintOrderReport : public common::Report<AgentPrintOrderParams> {
public:
    enum Col { Date = 1, Day, Sale, Scheme, Free, Total, Spacer, Sponsor, BillFree, Count };
    /// Rows 1 to 3 name the agent in the first column and its edition, promoter and
    /// inspector in this one.
    static constexpr int kPlaceColumn = Free;

    AgentPrintOrderReport() : Report(common::SheetBody(5, BillFree + 1)) {}

    static inline const QString kNotFound = QStringLiteral("Agent Details not found");
    static inline const QString kDone = QStringLiteral("   Done   ");

    void setup(plat::SheetModel& s, const Params& p) override;
    /// Refuses with "Agent Details not found" (stop icon) when the unit has no agent of
    /// the code with its edition, promoter and inspector; else the day rows, and the
    /// message "   Done   ".
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;
    bool prints() const override { return false; }
    QString exportFileName(const QString&, const Params&) const override { return QStringLiteral("Agent Print Order"); }
};

} // namespace agents
