#pragma once
// The period-end books worked out the slow, plain way: agent by agent (or head by head),
// one query per figure and one insert per row. They are no part of the program: they
// are the yardsticks the tests hold the phases of books/phases.h against (the same rows
// from the same tables) and the benchmarks time them against. Each starts as its phase
// starts and writes the same columns (books/phase_frames.h); only the working out is
// its own.
#include "books/phases.h"

namespace books {

/// A daily agent's closing ledger balance over the period in the unit, line by line:
/// the balance LedgerLineBalance() gives every agent of the unit at once
/// (books/phases.h tells which lines count and how).
plat::Decimal GetAgentLedgerBalance(const plat::Db& db, const QString& agentCode, const QDate& from,
                                    const QDate& to, const QString& unitCode);

#define SOTRAVA_BOOK_REFERENCE(Name)                                                       \
    struct Name {                                                                          \
        void run(const plat::Db& db, const GenerationParams& p, BatchProgress& progress) const; \
    }

SOTRAVA_BOOK_REFERENCE(TrialBalanceReference);
SOTRAVA_BOOK_REFERENCE(SalesDayBookReference);
SOTRAVA_BOOK_REFERENCE(WeeklySalesDayBookReference);
SOTRAVA_BOOK_REFERENCE(BookDebtsReference);
SOTRAVA_BOOK_REFERENCE(DailyOutstandingReference);
SOTRAVA_BOOK_REFERENCE(VesperOutstandingReference);
SOTRAVA_BOOK_REFERENCE(VdlyOutstandingReference);
SOTRAVA_BOOK_REFERENCE(ControlAccountReference);
SOTRAVA_BOOK_REFERENCE(ControlAccountUnflaggedReference);

#undef SOTRAVA_BOOK_REFERENCE

} // namespace books
