#pragma once
// The phases of the period-end books (books/books.h tells what they share). Each runs
// for the period, unit, product and agent of GenerationParams.
#include <QVariantList>

#include "billing/generation.h"
#include "platform/decimal.h"

namespace books {

using billing::GenerationParams;
using common::BatchProgress;

#define SOTRAVA_BOOK_PHASE(Name)                                                           \
    struct Name {                                                                          \
        void run(const plat::Db& db, const GenerationParams& p, BatchProgress& progress) const; \
    }

// ---- agent ledger balance and trial balance

/// A daily agent's closing ledger balance over the period in the unit, from the lines of
/// its bills (lines with a header only), rounded to two decimals; 0 without lines:
///   debits: the opening line when its debit is above 0, sale lines with copies,
///           debit journals (transfers to security among them);
///   credits: receipts, credit journals, transfers from security, bonus journal credits (these
///           taken unrounded), and a credit opening line (stored negative);
///   contributions: the security contribution lines;
/// every other amount rounded to two decimals first; the security deposit's own lines
/// (its opening, receipts and interest) stay out. balance = debits - credits + contributions.
/// Of every agent of the unit with lines in the period, as a derived table (agent,
/// balance) for a query: the SQL and its `?` values (the kinds of line the balance
/// counts, then unit, from, to).
QString LedgerBalancesTable();
QVariantList LedgerBalancesBinds(const GenerationParams& p);
/// A piece of a query and the values of its `?`, in the order they stand in it.
struct SqlPart {
    QString sql;
    QVariantList binds;
};
/// A daily bill line's part in that balance, as an SQL expression over the line `d` (the
/// caller counts only lines under a bill header of their own unit) with its values.
SqlPart LedgerLineBalance();

/// Trial Balance: the unit's daily agents (sale scheme "CMB00004") with a closing balance
/// that is not 0, one row per agent and period in circ_trialbalance (a balance in
/// credit stands negative in the credit column). Rows of the period (or of the one
/// agent) are deleted first; rows are written for "DLY" only.
SOTRAVA_BOOK_PHASE(TrialBalance);

// ---- sales day books

/// The daily's book: one row per bill of the period (whatever the agent box holds):
/// the bill's daily and Sunday sale lines, their totals, its security contribution and
/// its interest on security (0 when below 0).
SOTRAVA_BOOK_PHASE(SalesDayBook);
/// The weekly's book: one row per bill with weekly sales (copies and value).
SOTRAVA_BOOK_PHASE(WeeklySalesDayBook);

// ---- book debts

/// Book debts as on the period's last day: per agent of the unit and the login scheme
/// its June 2006 opening, all its receipts of the product and all its billed sales,
/// when any of the three is not 0.
SOTRAVA_BOOK_PHASE(BookDebts);

// ---- daily outstanding

/// The daily's outstanding of the month: per daily agent its bill amount, billed
/// copies, security balance, ledger balance and short amount (ledger balance less bill
/// amount in whole rupees, halves to even), and the two contributions the collection
/// target reads: the month's bill amount and the one of the month before's outstanding
/// row (0 without one).
SOTRAVA_BOOK_PHASE(DailyOutstanding);

// ---- Vesper and second-daily outstanding

/// The Vesper paper's outstanding of the week for the outstanding scheme (empty:
/// "CMB00001"), keyed by the period text: per agent its last-day copies, opening
/// balance, the previous week's bill, the week's receipt, returns, journals and sale,
/// the outstanding and closing balance, and the security carried on from the unit's
/// last earlier week.
SOTRAVA_BOOK_PHASE(VesperOutstanding);
/// The second daily's outstanding of the week (empty scheme: "CMB00026") in
/// circ_vdlyoutstanding: the same figures from its own bills, security 0; the previous
/// week is the one before the unit's last billed period of the product that ends
/// before the week.
SOTRAVA_BOOK_PHASE(VdlyOutstanding);

// ---- control account

/// The control account of the period: twenty heads (bill account, security account,
/// sale copies) over all lines, stored with use flag 1.
SOTRAVA_BOOK_PHASE(ControlAccount);
/// The same over the lines, receipts and journals whose use flags are 0, with use flag 0.
SOTRAVA_BOOK_PHASE(ControlAccountUnflagged);

// ---- collection target

/// Walks the daily's agents with its progress; writes nothing.
SOTRAVA_BOOK_PHASE(CollectionTarget);

#undef SOTRAVA_BOOK_PHASE

} // namespace books
