#pragma once
// The batch bills and the circulation ledger as one report: the bill grid set up with
// the screen's title, the run of the current product, the bill print and the export's
// proposed name. Two settings tell the screens apart (BatchBillSettings).
//
//   screen            title row 3            daily run         print
//   frmDailyBill      "Circulation Agents    every product     breaks at 28, the
//                     Bill From " + period   but "VSP"          payment terms
//   frmCirculation-   "Agents Ledger From "  "DLY" only (other   breaks at 30, no
//   Ledger            + period               products: titles   terms
//                                            only, no message)
//   frmCalender-      as frmDailyBill, row 1   the calendar      breaks at 28, the
//   Bill              "VS - CALENDER"        bills, every      second terms line
//                                            product but "VSP" "HAPPY NEW YEAR"
// All run the Vesper bills for "VSP". The export proposes the screen's caption as it
// stands (the daily run leaves "Circulation Agents Ledger "), " - " and To. The batch
// screens count their print files for the program's life, the calendar bill screen for
// each opening of its window.
#include "bills/bill_run.h"
#include "common/report.h"

namespace bills {

struct BatchBillParams : BillRunParams {
    QString caption;  ///< the screen's caption when the button was pressed
};

struct BatchBillSettings {
    BillVariant variant = BillVariant::Bill;
    QString screenName;  ///< counts the screen's print files
    QString title;       ///< title row 3 before the period
    QString titleRow1 = {};  ///< title row 1 when fixed ("" : "VS - " and the product)
    bool countPerWindow = false;  ///< print files numbered from 1 in each window
};

const BatchBillSettings& DailyBillSettings();
const BatchBillSettings& CirculationLedgerSettings();
const BatchBillSettings& CalendarBillSettings();

class BatchBillReport : public common::Report<BatchBillParams> {
public:
    explicit BatchBillReport(const BatchBillSettings& settings);

    const BatchBillSettings& settings() const { return settings_; }

    void setup(plat::SheetModel& s, const Params& p) override;
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;
    common::PrintPlan printPlan(const plat::SheetModel& s, const Params& p) const override;
    QString exportFileName(const QString& caption, const Params& p) const override;

private:
    BatchBillSettings settings_;
    QString counter_;  ///< names the screen (or window) whose prints are counted
};

/// The batch bill screen's report.
class DailyBillReport : public BatchBillReport {
public:
    DailyBillReport() : BatchBillReport(DailyBillSettings()) {}
};

/// The calendar bill screen's report.
class CalendarBillReport : public BatchBillReport {
public:
    CalendarBillReport() : BatchBillReport(CalendarBillSettings()) {}
};

/// The circulation ledger screen's report.
class CirculationLedgerReport : public BatchBillReport {
public:
    CirculationLedgerReport() : BatchBillReport(CirculationLedgerSettings()) {}
};

} // namespace bills
