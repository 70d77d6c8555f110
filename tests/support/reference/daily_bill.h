#pragma once
// The daily's monthly bill run made the slow, plain way: agent after agent, each
// section reading what it needs with queries of its own (the amendments of each scheme,
// the agent's other rows, its receipts, its journals read back after the run posted its
// charge journals, each bonus window) and writing each line with an insert of its own,
// each journal number taken from the series as the journal is written.
//
// It is not what the Generate Bill driver runs (billing/daily_run.h is): it is kept as
// the yardstick the run is held against. The tests run both on the same unit in two
// databases and compare every row they wrote; the benchmark times both. Both start
// alike (StartDailyRun) and price alike (PriceSaleLine); everything else is its own.
#include "billing/daily_run.h"

namespace billing {

struct DailyBillReference {
    void run(const plat::Db& db, const GenerationParams& p, common::BatchProgress& progress) const;
};

} // namespace billing
