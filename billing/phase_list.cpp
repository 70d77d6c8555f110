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
    registry.add(proc::GenerateVesperPromoterAnalysis, BillAnalysis{kVesper, common::AgentCategory::Promoter});
    registry.add(proc::GenerateVesperInspectorAnalysis, BillAnalysis{kVesper, common::AgentCategory::Inspector});
    registry.add(proc::GenerateVesperRouteAnalysis, BillAnalysis{kVesper, common::AgentCategory::Route});
    registry.add(proc::GenerateVesperBureauAnalysis, BillAnalysis{kVesper, common::AgentCategory::Bureau});
    registry.add(proc::GenerateVesperUnitAnalysis, BillAnalysis{kVesper, common::AgentCategory::Unit});
    registry.add(proc::GenerateVdlyPromoterAnalysis, BillAnalysis{kSecondDaily, common::AgentCategory::Promoter});
    registry.add(proc::GenerateVdlyInspectorAnalysis, BillAnalysis{kSecondDaily, common::AgentCategory::Inspector});
    registry.add(proc::GenerateVdlyRouteAnalysis, BillAnalysis{kSecondDaily, common::AgentCategory::Route});
    registry.add(proc::GenerateVdlyBureauAnalysis, BillAnalysis{kSecondDaily, common::AgentCategory::Bureau});
    registry.add(proc::GenerateVdlyUnitAnalysis, BillAnalysis{kSecondDaily, common::AgentCategory::Unit});
}

} // namespace billing
