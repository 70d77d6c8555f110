#pragma once
// The weekly bill runs of the Vesper paper and the second daily made the slow, plain
// way: agent after agent and day after day, one query per figure and one insert per
// row (billing/weekly_bills.h tells what the bills hold).
//
// They are not what the Generate Bill driver runs (VesperBillRun and VdlyBillRun are):
// they are kept as the yardsticks the runs are held against. The tests run both on the
// same fixture and compare every row they wrote; the benchmark times both. Each shares
// its run's frame (billing/weekly_frames.h): the tables, the rows as stored, the
// receipts and journals read; everything else is its own.
#include "billing/weekly_bills.h"

namespace billing {

/// The Vesper paper's bills, agent by agent and day by day.
struct VesperBillReference {
    void run(const plat::Db& db, const GenerationParams& p, common::BatchProgress& progress) const;
};

/// The second daily's bills, agent by agent and day by day.
struct VdlyBillReference {
    void run(const plat::Db& db, const GenerationParams& p, common::BatchProgress& progress) const;
};

} // namespace billing
