#pragma once
// Print Order III: the despatch list and the print order of one date from one query
// over the latest amendment of each agent and scheme (copies_on_date.h,
// copiesOnDateTable), grouped by route or, when asked, by vehicle.
//
// The despatch list (the main sheet, 9 columns, the row kind in column 9) holds one row
// per agent ("x") under its group's heading ("edname"), each group closed by its
// "Sub Total" ("subtot") and a blank row ("x"), and the "Grand Total" ("gtot"). Its
// Sale column holds the sale copies with the billable free copies, its Free column the
// free copies with the bonus copy; the hidden Billable Free and Bonus columns keep them
// apart. Agents whose latest amendment of a scheme left 0 copies have no record for
// it; an agent without any amendment up to the date is missing altogether.
//
// The print order (printOrder, 8 columns, the kind in column 8): one row per group with
// its totals ("subtot"), a blank row ("x") and the "Total" ("gtot").
//
// A user whose user type is 0 sees neither the amendments nor the agents whose use
// flag is set, and sees every product but the Vesper paper on the daily's routes.
// The route box and the "Sundry" and "Floating Sales" boxes of the screen take no part.
#include <QDate>

#include "circulation/print_order_common.h"

namespace circulation {

struct PrintOrderSpeedParams {
    common::ReportScope scope;
    QDate date;
    bool byVehicle = false;  ///< group by vehicle instead of route
    PrintOrderChoice choice = PrintOrderChoice::Despatch;
};

class PrintOrderSpeedReport : public DespatchAndPrintOrder<PrintOrderSpeedParams> {
public:
    /// The despatch list's row kind column (after Total), and the print order's (after
    /// an empty one).
    static constexpr int kDespatchKind = 9;
    static constexpr int kPrintOrderKind = PoTotal + 2;
    PrintOrderSpeedReport() : DespatchAndPrintOrder(kDespatchKind, kPrintOrderKind) {}

    void setup(plat::SheetModel& s, const Params& p) override;
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;

protected:
    common::PrintPlan despatchPlan(const plat::SheetModel& s, const Params& p) const override;
    common::PrintPlan printOrderPlan(const plat::SheetModel& s, const Params& p) const override;
};

} // namespace circulation
