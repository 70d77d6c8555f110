#pragma once
// The daily's batch bills and ledgers: every chosen agent's bill for the dates, from
// the lines the monthly bill run stored (circ_dlybilldetails), appended to the bill
// grid (bill_grid.h) one agent under the other.
//
// The agents: the unit's detail rows of the product and scheme (never the scheme
// "CMB00005") whose bill is printed (agent_bill_print 1), in code order; an empty or
// blank start agent takes all, "0" those whose use flag is set, any other text the
// codes at or after it; a user of user type 0 never gets an agent whose use flag is
// set. The lines: one query for all of them (bill_lines.h), by date and serial number;
// the bill screen keeps to the agent's own bills (its serial number), the ledger reads
// every line of the agent's code.
//
// An agent gets a bill when its lines hold a receipt, a journal, a transfer from
// security or a sale line with an amount. A bill is:
//   "nb" (before every bill but the first), "Bill No" / "Serial No" ("ds"), "Agent "
//   ("ag"), a spacer and the opening balance, one row per sale, receipt, journal,
//   transfer from security and bonus line ("det"; contributions, security opening,
//   security receipts and interest write no row, they move the figures), the
//   "Security Contribution" line, "Total", "Current Dues" and a blank line (bill
//   screen), "Balance Due", a blank line (ledger), and the security account:
//   "Security Deposit", "Opening Balance", "Contribution ", "Additions", "Deductions",
//   "Interest on Security" (each only when it has an amount) and "Security Balance".
// Running balance, totals and current dues move as the lines come; amounts are exact
// decimals rounded to two places (halves away from zero) where a cell shows them, and
// the batch runs count a sale's debit, a receipt's credit against the balance, each
// contribution and each transfer to security as rounded to the paisa. On
// the ledger each sale row's balance takes in the contributions of the stretch of sale
// lines before it, and the "Security Contribution" line leaves the balance alone.
//
// The calendar bills (BillVariant::Calendar) list the same agents whatever their use
// flag and read the calendar lines of the daily's bills (circ_calbilldetails): a bill
// opens with the calendar account's balance before From ("opbal", the running balance
// starting from it), lists the sales of calendar copies ("CALENDER" and the net rate),
// receipts and journals, and closes with "Total", "Balance Due" and a blank line.
//
// Messages: "Please check the dates.   " (From after To; refused, the focus to From),
// none when no agent is listed, "No Records Found.   " when no agent got a bill,
// otherwise "Agents Ledger Generated Successfully.   ". The caption names the agent in
// hand while the run goes on and reads "Circulation Agents Ledger " at its end; the
// grid's last row becomes the row counter plus 3.
#include "bills/bill_lines.h"
#include "bills/bill_run.h"
#include "platform/sheet.h"

namespace bills {

/// The description of a daily sale line: the product's display name padded to 25, " - "
/// and the net rate (rate less commission, three decimals) padded to 10; "" for a
/// product code the bills do not name. "DLY" names the billed product from its master;
/// `onam` names the Onam special ("Onam Spl." on the bills, "ONAM SPL." on the
/// individual ledger).
QString DailySaleText(const BillLine& line, MasterNames& names, const QString& onam);
/// `label` padded to 25, " - " and the line's net rate as DailySaleText lays them out.
QString SaleText(const QString& label, const BillLine& line);

/// The agent list of a daily run (the calendar bills' list keeps no use-flag rule).
BillAgentList DailyBillAgents(const BillRunParams& p, BillVariant variant = BillVariant::Bill);

/// The run: appends the bills to `sheet` (laid out by SetupBillGrid, its bill rows
/// empty) and returns the row counter (4 when it wrote no bill row). Throws
/// common::ReportRefused on dates the wrong way round.
int BuildDailyBills(const plat::Db& db, const BillRunParams& p, BillVariant variant, plat::SheetModel& sheet,
                    common::ProgressSink& progress);

/// One agent's individual bill (the agents of `agents`, one in practice): every
/// listed agent with lines in the dates under the unit's bills of its serial number
/// (whatever code the lines carry) gets its bill, whatever its lines; a bill's
/// opening shows only right under the agent row, receipts show their first number to
/// every user (" - [ Chq/DD No : ...]" when paid by cheque), a journal credit without
/// a head reads "Forwarding Charges", the contributions move neither the running
/// balance nor the "Security Contribution" line's. Every amount counts as stored: only
/// the figures the cells show are rounded (the "Security Contribution" line, as shown,
/// into the Debit total, and each row of the security account, as shown, into the
/// security balance). No "Current Dues"; a blank line after "Balance Due". Ends with "No Records Found.   " when a listed agent had no
/// line, and the grid's last row at the row counter plus 3. Returns the row counter.
int BuildDailyBill(const plat::Db& db, const BillRunParams& p, const BillAgentList& agents, plat::SheetModel& sheet,
                   common::ProgressSink& progress);

} // namespace bills
