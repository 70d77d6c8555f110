// The procedures of the Generate Bill steps that are built, one line each. A step whose
// procedure is missing here runs nothing and says it is not available yet.
//
//     registry.add(proc::GenerateDailyBills, DailyBillRun{});
#include "billing/bill_analysis.h"
#include "billing/codes.h"
#include "billing/daily_run.h"
#include "billing/generation.h"
#include "billing/weekly_bills.h"

namespace billing {

void RegisterBillingPhases(PhaseRegistry& registry)
{
    registry.add(proc::GenerateDailyBills, DailyBillRun{});
    registry.add(proc::GenerateVesperBills, VesperBillRun{});
    registry.add(proc::GenerateVdlyBills, VdlyBillRun{});
    registry.add(proc::GenerateVesperPromoterAnalysis, BillAnalysis{kVesper, Category::Promoter});
    registry.add(proc::GenerateVesperInspectorAnalysis, BillAnalysis{kVesper, Category::Inspector});
    registry.add(proc::GenerateVesperRouteAnalysis, BillAnalysis{kVesper, Category::Route});
    registry.add(proc::GenerateVesperBureauAnalysis, BillAnalysis{kVesper, Category::Bureau});
    registry.add(proc::GenerateVesperUnitAnalysis, BillAnalysis{kVesper, Category::Unit});
    registry.add(proc::GenerateVdlyPromoterAnalysis, BillAnalysis{kSecondDaily, Category::Promoter});
    registry.add(proc::GenerateVdlyInspectorAnalysis, BillAnalysis{kSecondDaily, Category::Inspector});
    registry.add(proc::GenerateVdlyRouteAnalysis, BillAnalysis{kSecondDaily, Category::Route});
    registry.add(proc::GenerateVdlyBureauAnalysis, BillAnalysis{kSecondDaily, Category::Bureau});
    registry.add(proc::GenerateVdlyUnitAnalysis, BillAnalysis{kSecondDaily, Category::Unit});
}

} // namespace billing
