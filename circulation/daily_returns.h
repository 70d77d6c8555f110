#pragma once
// The daily return report ("Vesper Returns", Reports > Returns): the returns of unsold
// copies of the login unit entered between two dates, in blocks per entry date closed
// by "Total", then the "Grand Total"; for all returns, or per agent of one promoter.
//
// Every return counts, cancelled ones too, whatever its product and scheme. A return's
// amount is its copies at 1.35 a copy, shown with two places; the totals add the
// amounts as shown. The promoter view gives each agent of the promoter (its detail row
// of the login product and scheme) one row with its copies of the whole range, under
// the earliest entry date it has in the range.
//
// Rows: 1-3 titles, 4 headings, from 5 the details; a Total row after each date's
// block, a blank row, and the Grand Total two rows below the last Total. Columns: Date,
// Code, Agent Name, (Sale Copy, Sale Amount hidden), Ret. Copies, Ret. Amount, (Net
// Copies, Net Amount hidden), a narrow empty column. No print; Export saves the sheet.
#include <QDate>
#include <QString>

#include "common/report.h"

namespace circulation {

struct DailyReturnParams {
    common::ReportScope scope;  ///< the login unit, product and scheme
    QDate from, to;
    QString promoterCode;  ///< "" : every return
    QString promoterName;  ///< as the picker left it; names the promoter in the title
};

class DailyReturnReport : public common::Report<DailyReturnParams> {
public:
    /// The columns: the last a narrow empty one, the row kind after it.
    enum Col { Date = 1, Code, AgentName, SaleCopy, SaleAmount, RetCopies, RetAmount, NetCopies, NetAmount, Last, Kind, Count };
    DailyReturnReport() : Report(common::SheetBody(5, Kind)) {}

    static inline const QString kDatesRefusal = QStringLiteral("From Date must be Less Than To Date.  ");
    static inline const QString kNoReturns = QStringLiteral("No Returns Found.   ");

    void setup(plat::SheetModel& s, const Params& p) override;
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;
    bool prints() const override { return false; }
    /// A refused Show leaves the previous Show's title (the Show clears only the data rows).
    bool keepsTitlesWhenRefused() const override { return true; }
    QString exportFileName(const QString& caption, const Params& p) const override
    {
        return exportName(caption, p.scope.unitCode, p.from);
    }
};

} // namespace circulation
