#pragma once
// The dishonoured-cheque summary screen (dishonour_summary.h): the end date, Display
// (lays the sheet out and fills it over the screen's own connection, then tells how
// long it took), Excel (the sheet as a workbook, whatever it holds) and Exit. A new
// date lays the sheet out again, which clears the figures.
#include <QDateEdit>

#include "cheques/dishonour_summary.h"
#include "common/report_frame.h"

namespace cheques {

struct DishonourSummaryParams {
    common::ReportScope scope;
    QDate end;
    /// How the workstation reaches the server (the login's connection mode and server
    /// address): the summary opens its own connection by them.
    QString connectionMode;
    QString serverAddress;
};

class DishonourSummaryReport : public common::Report<DishonourSummaryParams> {
public:
    DishonourSummaryReport() : Report(common::SheetBody(3)) {}

    void setup(plat::SheetModel& sheet, const Params& p) override { SetupDishonourSummarySheet(sheet, p.end); }
    /// Fills over a connection of its own (the parameters' connection mode and server
    /// address), in one read-only snapshot of it; `db`, the shared connection, is not used.
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& sheet, common::ProgressSink& progress) override;
    /// The summary has no print: its screen offers Display, Excel and Exit only.
    bool prints() const override { return false; }
};

class frmCirDisChqSum : public common::ReportScreen<DishonourSummaryReport> {
    Q_OBJECT
public:
    frmCirDisChqSum();

    QDateEdit* dtpEnd = nullptr;
    QPushButton* cmdDisplay = nullptr;
    QPushButton* cmdExcel = nullptr;
    QPushButton* cmdExit = nullptr;

    void CmExport_Click() override;

protected:
    Params parameters() const override;
    void fillMessage(const QString& text) override;
};

} // namespace cheques
