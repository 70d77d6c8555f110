/*
 * Pairs each book phase's procedure key with a phase object in a billing registry, and hands that
 * pairing to the program's own registry as a function pointer, so the driver can find a phase by
 * its key.
 */
#include "books/books.h"

#include "books/phases.h"

namespace books {

void RegisterBookPhases(billing::PhaseRegistry& registry)
{
    using namespace billing;
    registry.add(proc::GenerateTrialBalance, TrialBalance{});
    registry.add(proc::GenerateSalesDayBook, SalesDayBook{});
    registry.add(proc::GenerateWeeklySalesDayBook, WeeklySalesDayBook{});
    registry.add(proc::GenerateBookDebts, BookDebts{});
    registry.add(proc::GenerateDailyOutstanding, DailyOutstanding{});
    registry.add(proc::GenerateVesperOutstanding, VesperOutstanding{});
    registry.add(proc::GenerateVdlyOutstanding, VdlyOutstanding{});
    registry.add(proc::GenerateControlAccount, ControlAccount{});
    registry.add(proc::GenerateControlAccountUnflagged, ControlAccountUnflagged{});
    registry.add(proc::ComputeCollectionTarget, CollectionTarget{});
}

void registerBookPhases()
{
    // The flag lasts as long as the process, so a second call returns before the function is
    // handed over again.
    static bool done = false;
    if (done) return;
    done = true;
    billing::PhaseRegistry::extendBuiltIn(&RegisterBookPhases);
}

} // namespace books
