#pragma once
// The weekly bill runs: the Vesper paper ("VSP") and the second daily ("VDLY").
//
// A run bills one period (normally seven days) for every agent of the unit who takes
// the product under its sale scheme, or for the one agent of the run: a header per
// agent and the bill's ledger lines. Everything it writes (bills, the second daily's
// return journals, the number series) goes into the bill step's transaction, which
// the Generate Bill driver holds together with its own checks and rows (the refusal
// of a billed period, the closing rows, the "BILL" row): all of it or nothing.
//
// Vesper bill: per agent a header in circ_bill and lines in circ_billdetails:
//   "BILL" per publishing day with copies (days walked from the last day back to the
//   first), "RTN" per return date, "RCPT" per sales receipt, "JOUR" per journal.
//   Copies are billed at 3.00 less the agent's commission; amounts stand unrounded.
//   One line counter runs over the whole run: every day takes a number whether or not
//   it has a line, so do returns, receipts and journals.
// Second-daily bill: per agent a header in circ_vdlybill and lines in
//   circ_vdlybilldetails: "OPBAL" and "SOPBAL" (the balances before the period), per
//   day from the last back to the first its sale line ("SUN" on Sundays, at the
//   Sunday rate), its receipts ("RCPT"/"SRCPT") and journals ("JOUR"), and at the end
//   the period's security contribution ("SC", 0.05 a copy a day). Each day's returns
//   become a credit journal on head "JE00016" (series "VDJNR_"), dated the period's
//   last day; all of them are written before any journal is read, so every return
//   journal reaches the bill it was written for, under the numbers the days give them
//   from the last day back.
//
// Each run (VesperBillRun, VdlyBillRun) reads every source once for the whole unit
// (grouped), works the bills out in memory and writes them with multi-row inserts. Its
// reference, agent by agent and day by day, gives the same rows and is kept for the
// tests that prove it (tests/support/reference/weekly_bills.h); the two share the
// run's frame (billing/weekly_frames.h).
//
// Both runs step the Generate Bill screen's bar once an agent; the Vesper run also
// counts its agents in the screen's caption, the second daily's leaves the caption as
// it stands.
//
// Cancelled receipts and journals are never billed. The line counter is a plain int.
#include "billing/generation.h"
#include "platform/decimal.h"

namespace billing {

/// The Vesper bill run (GenerateVesperBills), set-wise.
struct VesperBillRun {
    void run(const plat::Db& db, const GenerationParams& p, common::BatchProgress& progress) const;
};

/// The second daily's bill run (GenerateVdlyBills), set-wise.
struct VdlyBillRun {
    void run(const plat::Db& db, const GenerationParams& p, common::BatchProgress& progress) const;
};

namespace weekly {

/// An agent's commission terms, from its sale row.
struct Terms {
    int chPer = 0;               ///< 0: commission in rupees a copy; else a percentage of the rate
    plat::Decimal commission;    ///< agent_commission
    int salary = 0;              ///< 1: salaried; its first `margin` copies a day earn no commission
    int margin = 0;
};

/// A day's amount and commission a copy.
struct DayAmount {
    plat::Decimal amount;
    plat::Decimal commission;
};

/// The Vesper paper's day at 3.00 a copy, unrounded.
DayAmount VesperDay(const Terms& t, int copies);
/// The second daily's day at `rate` a copy; the amount rounded to two decimals.
DayAmount VdlyDay(const Terms& t, int copies, const plat::Decimal& rate);

/// "RT/" and the return day as "MM/yy": the voucher of a second-daily return journal.
QString ReturnVoucher(const QDate& day);

} // namespace weekly
} // namespace billing
