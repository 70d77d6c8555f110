#pragma once
// The period-end books: the phases of the Generate Bill driver that rebuild, after the
// bills of a period, the books read from them.
//
// Each phase deletes its period's rows (of its unit and product, scheme or agent as it
// says) and inserts them again, in the transaction the driver holds for it: a phase
// that fails leaves its period's rows as they were. Each is a work object
// (run(db, params, progress), billing/generation.h) in two forms with the same rows
// as result:
//   - the phase itself: grouped reads over the whole unit, and INSERT ... SELECT where
//     the rows are a pure aggregate of the bill lines, receipts and journals;
//   - its reference (...Reference, tests/support/reference/books.h, no part of the
//     program): agent by agent (or head by head), one query per figure and one insert
//     per row, kept for the tests that prove the phase gives the same rows.
// The frame a phase shares with its reference (start, captions, columns) is declared in
// books/phase_frames.h.
//
// What they tell the user without stopping the run (no agent, no period text) goes to
// the run's notes; the other phases still run.
//
// The sales day books, the trial balance, the control account, the book debts and the
// collection target are books of a billing month of the daily, read from its bills: the
// driver runs them under the daily only (billing::IsDailysBook), never in another
// product's week, which would read the daily's bills dated in it. The outstanding phases
// are each product's own.
//
// Totals skip cancelled receipts and journals everywhere, also the book debts'
// receipts and the daily outstanding's security journals.
#include "billing/generation.h"

namespace books {

/// Adds every phase of the books to `registry`.
void RegisterBookPhases(billing::PhaseRegistry& registry);
/// Adds them to the program's registry (once; start-up calls it).
void registerBookPhases();

} // namespace books
