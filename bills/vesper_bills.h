#pragma once
// The Vesper paper's batch bills: every billed agent's weekly bill lines of the dates
// (circ_billdetails), appended to the bill grid (bill_grid.h), the same on the batch
// bill and the circulation ledger screens.
//
// The agents: the unit's detail rows of the product, of any scheme but the free copies
// ("CMB00002"), active (agent_disabled 0), whose bill is printed, from the start agent
// (trimmed; empty: all) on, in code order; a user of user type 0 never gets one whose
// use flag is set. Each gets the lines of its own bills (the bills made for that
// detail row) in the dates, newest first; an agent without a line gets no row.
//
// A bill: "nb" (before every bill but the first), "Bill No" ("ds"), "Agent " ("ag"),
// "Opening Balance" ("opbal": the balance before From), a row per account line
// ("det": sales of a day with the scheme's name and copies, receipts, journals with the
// head's name, returns as "FORWARDING CHARGE-"), then the closing rows: "Total"
// (copies, debits, credits), "Balance Due", and the security account ("Security
// Deposit", "Opening Balance", "Contribution & Receipts", "Security Balance"). Sale
// lines of a day without issue (a holiday of the unit, a Sunday) and of no copies are
// left out; receipts, journals and returns of such a day stay, as the stored bill
// counts them. No running balance is shown.
//
// The security account: the opening is the agent's security deposit before From (its
// opening securities, 2.00 a copy billed earlier at its own percentage, security
// receipts before From, security journals before From) less the period's security
// journal credits; "Contribution & Receipts" the period's security receipts and
// security journal debits plus the fixed 2.5 per cent of 2.00 a copy billed in the
// bill; "Security Balance" the two together.
//
// Messages: "Please Select the Billing Period.   " (an empty period box; refused, the
// focus to the period box), none when no agent is listed, "No Records Found.   " when
// none had a line, otherwise "Bill Generated Successfully.   ".
//
// The row writers are public for the other bills of the Vesper paper (the individual
// ledger, the weekly bills, the individual bill).
#include "bills/bill_grid.h"
#include "bills/bill_lines.h"
#include "bills/bill_run.h"
#include <functional>

#include "platform/sheet.h"

namespace bills {

/// The sums a Vesper bill keeps: copies of the sale rows shown, and the Debit and
/// Credit columns' totals (the opening balance included, credits kept positive).
struct VesperTotals {
    long long copies = 0;
    plat::Decimal debit;
    plat::Decimal credit;
};

/// The heading rows of a bill (of every bill and ledger): "nb" when the grid already
/// holds a bill, `caption` ("Bill No"; the daily's ledger "Serial No") with `billNo`,
/// "Agent " with the agent, and with `codeColumn` the agent's code alone in column 8
/// (where the bill screens' drill-down reads it; the Vesper paper's individual ledger
/// and bill leave it empty).
void WriteVesperHeadings(BillRows& rows, const QString& billNo, const BillAgent& agent, bool codeColumn = true,
                         const QString& caption = QStringLiteral("Bill No"));
/// The "Opening Balance" row ("opbal"): a balance of 0 or more as Debit, a credit
/// balance as Credit, each counted in its total.
void WriteVesperOpening(BillRows& rows, const plat::Decimal& opening, VesperTotals& totals);
/// The text of a line's description column (and its copies column for a sale):
/// `number` is the receipt number the user sees (bill_x_rec_no for a user whose user
/// type is set, else bill_rec_no).
struct VesperLineText {
    QString description;
    QString copies;
};
/// A receipt paid by cheque adds " - [" and the cheque number "]" on the bills, " - [ Chq/DD
/// No : " and the number "]" on the individual ledger (`chequeLabel`).
VesperLineText VesperDescription(const BillLine& line, bool userType, const QString& schemeName, MasterNames& names,
                                 bool chequeLabel = false);
/// A line row ("det"): date, description, copies, "--" or the amount in Debit and
/// Credit (each counted in its total); a sale's copies counted.
void WriteVesperLine(BillRows& rows, const BillLine& line, const VesperLineText& text, VesperTotals& totals);
/// The closing rows: "Total", "Balance Due" and the security account.
/// `securityOpening` as the balances give it (unrounded), `securityReceipts` the
/// period's security receipts and security journal debits.
void WriteVesperClosing(BillRows& rows, const VesperTotals& totals, const plat::Decimal& securityOpening,
                        const plat::Decimal& securityReceipts);
/// "Total" (copies when above 0, debits and credits rounded) and "Balance Due".
void WriteVesperTotals(BillRows& rows, const VesperTotals& totals);
/// The "Total" row of every bill: the copies when above 0, the Debit and Credit totals
/// (summed as stored) rounded to the paisa; Arial 8 bold teal.
void WriteBillTotal(BillRows& rows, const VesperTotals& totals);
/// The "Balance Due" row: the Debit total less the Credit total, unrounded (the cell
/// shows it to the paisa), in Debit when 0 or more, else in Credit; the balance look.
void WriteBalanceDue(BillRows& rows, const VesperTotals& totals);
/// A row of the security account between its opening and its balance: the label, the
/// amount as written (Debit column), and whether it adds to or deducts from the deposit.
struct SecurityMovement {
    QString label;
    plat::Decimal amount;
    bool deducts = false;
};
/// The security account (all "ds", amounts in the Debit column): "Security Deposit",
/// "Opening Balance" (rounded), the movements, "Security Balance": the opening as given
/// (unrounded) with each movement as its row holds it.
void WriteVesperSecurity(BillRows& rows, const plat::Decimal& opening, const std::vector<SecurityMovement>& movements);

/// The weekly bill runs' walk: each listed agent with lines in turn (`bill` writes its
/// block; an agent without a line gets none), the progress moved per agent, the newest
/// rows in view after each agent past 15 rows, then "No Records Found.   " when no block
/// was written, else "Bill Generated Successfully.   ". Returns the row counter.
int WriteWeeklyBills(const UnitBillLines& unit, BillRows& rows, common::ProgressSink& progress,
                     const std::function<void(const BillAgent&, const std::vector<BillLine>&)>& bill);

/// The agent list of a Vesper run.
BillAgentList VesperBillAgents(const BillRunParams& p);

/// The run: appends the bills to `sheet` (laid out, its bill rows empty) and returns
/// the row counter (4 when it wrote none). Throws common::ReportRefused on an empty
/// period box.
int BuildVesperBills(const plat::Db& db, const BillRunParams& p, plat::SheetModel& sheet,
                     common::ProgressSink& progress);

} // namespace bills
