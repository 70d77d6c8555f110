#pragma once
// The documents of the months after a billed daily month (bench::generateDailyMonth):
// what the collection reports read after the period. For each of the `months` months
// after the billed one, every agent of that month's unit gets, spread over the month:
// cash receipts (a few cancelled, some security deposits, some hidden from users of
// type 0), cheques and demand drafts, journals that charge and credit it, and now and
// then a dishonoured cheque ("JE00011"); with `outstandingAndCheques` also each month's
// outstanding row per agent (ledger balance, bill, security, copies) and,
// for about one agent in ten, a post-dated cheque dated in the month. The same seed
// gives the same rows; everything goes in with multi-row inserts.
#include "bench/billing_unit.h"

namespace bench {

/// Writes the receipts and journals (and, when asked, the outstanding rows and post-dated
/// cheques) of the `months` months after `month.month`; returns the rows written.
int generateMonthsAfter(const plat::Db& db, const DailyMonth& month, int months = 1,
                        bool outstandingAndCheques = false);

} // namespace bench
