// The procedures of the Generate Bill steps that are built, one line each. A step whose
// procedure is missing here runs nothing and says it is not available yet.
//
//     registry.add(proc::GenerateDailyBills, DailyBillRun{});
#include "billing/daily_run.h"
#include "billing/generation.h"

namespace billing {

void RegisterBillingPhases(PhaseRegistry& registry)
{
    registry.add(proc::GenerateDailyBills, DailyBillRun{});
}

} // namespace billing
