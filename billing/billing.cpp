// Bill generation, the period-end books and the MIS tables.
#include "billing/billing.h"

#include "billing/frmGenerateBill.h"
#include "common/screens.h"
#include "common/write_grants.h"

namespace billing {

void registerBillingScreens()
{
    // Generate Bill opens only at the head office; Open() says so and returns nullptr.
    mdlSotrava::registerScreen(QStringLiteral("frmGenerateBill"), [] { return frmGenerateBill::Open(); });
    // A period's bills and what the period-end phases write from them, each run
    // deleting its period's rows and inserting them again; a rerun carries the
    // allocations made against the bill lines it rewrites.
    using namespace common::writes;
    Writes period;
    for (const char* t :
         {"circ_dlybill", "circ_dlybilldetails", "circ_calbilldetails", "circ_bill", "circ_billdetails", "circ_vdlybill",
          "circ_vdlybilldetails", "circ_journalentry", "circ_outstanding", "circ_vdlyoutstanding", "circ_dlyoutstanding",
          "circ_trialbalance", "circ_salesdaybook", "circ_bankdebts", "circ_control", "circ_bureau_bill_analysis",
          "circ_route_bill_analysis", "circ_promoter_bill_analysis", "circ_inspector_bill_analysis",
          "circ_unit_bill_analysis", "circ_vdlybureau_bill_analysis", "circ_vdlyroute_bill_analysis",
          "circ_vdlypromoter_bill_analysis", "circ_vdlyinspector_bill_analysis", "circ_vdlyunit_bill_analysis"})
        period.push_back(rows(t));
    declareWrites(QStringLiteral("frmGenerateBill"), Who::EveryUser,
                  period + Writes{updates("circ_adjustbill"), updates("circ_caladjustbill")} +
                      numberSeries());
}

} // namespace billing
