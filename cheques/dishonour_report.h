#pragma once
// The dishonoured-cheque monitor as a report object (dishonour_monitor.h computes it):
// the screen's main sheet and a summary sheet of its own (frmDisChq.h is the screen).
#include <QDate>
#include <QString>

#include "cheques/dishonour_monitor.h"
#include "common/report.h"

namespace cheques {

struct DishonourParams {
    common::ReportScope scope;
    DishonourMonitorInput input;
    bool summary = false;  ///< Export saves the summary sheet
};

/// The monitor as a report object: its main sheet is the screen's, the summary its own.
class DishonourReport : public common::Report<DishonourParams> {
public:
    DishonourReport() : Report(common::SheetBody(5)) {}

    plat::SheetModel summary;

    void setup(plat::SheetModel& sheet, const Params& p) override;
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& sheet, common::ProgressSink& progress) override;
    common::PrintPlan printPlan(const plat::SheetModel& sheet, const Params& p) const override;
    QString exportFileName(const QString& caption, const Params& p) const override
    {
        return exportName(caption, p.input.unitCode, p.input.from);
    }
    const plat::SheetModel& exportSheet(const plat::SheetModel& sheet, const Params& p) const override
    {
        return p.summary ? summary : sheet;
    }
};

/// The message of a To after the outstanding's limit ("" when To is within it).
QString OutstandingLimitRefusal(const plat::Db& db, const QString& unitCode, const QDate& from, const QDate& to);

} // namespace cheques
