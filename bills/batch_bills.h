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
// Both run the Vesper bills for "VSP". The export proposes the screen's caption as it
// stands (the daily run leaves "Circulation Agents Ledger "), " - " and To.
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
};

const BatchBillSettings& DailyBillSettings();
const BatchBillSettings& CirculationLedgerSettings();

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
};

/// The batch bill screen's report.
class DailyBillReport : public BatchBillReport {
public:
    DailyBillReport() : BatchBillReport(DailyBillSettings()) {}
};

/// The circulation ledger screen's report.
class CirculationLedgerReport : public BatchBillReport {
public:
    CirculationLedgerReport() : BatchBillReport(CirculationLedgerSettings()) {}
};

} // namespace bills
