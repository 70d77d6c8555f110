#pragma once
// The dishonoured-cheque summary of the daily: one row per unit (those of the
// circulation, in their order) over the six calendar months that end on a date E,
// then a "Summary" row.
//
// Row 1 the title, row 2 the headings, units from row 3. Columns: 1 "Sl.No", 2 the
// unit, 4 to 8 the dishonoured amounts (head "JE00011") of the five months before E's
// month and 9 of E's month up to E ("Mar-08.DC"), 10 how many of those six months had
// one, 11 and 12 the cash (and demand-draft) and cheque sales receipts of scheme
// "CMB00004" in E's month up to E of the agents concerned (those with a dishonoured
// cheque of the unit in the six months), 14 to 16 their bill, security balance and
// copies of the month before E's month from its outstanding, the copies divided by
// that month's publishing days. The "Summary" row adds each figure column but 10 after
// every unit's figure is rounded to a whole number (halves to even).
//
// The summary reads over the connection its screen's frame opens for it; it writes
// nothing to the database.
#include <QDate>

#include "common/progress.h"
#include "common/report.h"
#include "platform/db.h"
#include "platform/sheet.h"

namespace cheques {

/// Lays the sheet out for the end date: title and headings, no figures.
void SetupDishonourSummarySheet(plat::SheetModel& sheet, const QDate& end);

/// Fills the laid-out sheet; returns the "Summary" row.
int FillDishonourSummary(const plat::Db& db, const QDate& end, plat::SheetModel& sheet,
                         common::ProgressSink& progress);

struct DishonourSummaryParams {
    common::ReportScope scope;
    QDate end;
};

class DishonourSummaryReport : public common::Report<DishonourSummaryParams> {
public:
    /// The columns: a unit's six months of dishonoured cheques from FirstMonth, the
    /// number of those months with one, the current month's cash and cheque receipts,
    /// then the bill, the security balance and the average copies; Gap columns narrow
    /// blanks, Spare hidden.
    enum Col {
        SlNo = 1, Unit, Gap1, FirstMonth, Month2, Month3, Month4, Month5, Month6, MonthCount, Cash, Cheque, Gap2, Bill,
        Security, Copies, Spare, Count
    };
    static_assert(MonthCount == FirstMonth + 6);
    DishonourSummaryReport() : Report(common::SheetBody(3)) {}

    void setup(plat::SheetModel& sheet, const Params& p) override { SetupDishonourSummarySheet(sheet, p.end); }
    /// Fills over `db`, the screen's own connection (the frame's private connection),
    /// then tells how long it took.
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& sheet, common::ProgressSink& progress) override;
    /// The summary has no print: its screen offers Display, Excel and Exit only.
    bool prints() const override { return false; }
    /// Excel proposes "Cir.Dis.Chq.Sum".
    QString exportFileName(const QString&, const Params&) const override { return QStringLiteral("Cir.Dis.Chq.Sum"); }
};

} // namespace cheques
