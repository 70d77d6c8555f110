#pragma once
// The individual ledger: one agent's account over a range of dates, in the bill grid's
// ledger layout (bill_grid.h, SetupLedgerGrid), printed by the bill print with the
// ledger's break (bill_print.h) and exported as a workbook.
//
// The daily ledger (every product but "VSP"; BuildDailyLedger) lists the agent's
// monthly bill lines (circ_dlybilldetails under its own bills' headers) dated From to
// To, in order of date, line kind, account code and serial number:
//   "Bill No" (the bill of the first line, "ds"), "Agent " ("ag", the code also in
//   column 8); a spacer and "Opening Balance" when the first line is a bill's opening
//   balance; a row per sale of copies (product, net rate, copies), receipt ("RCPT -
//   [no]", "- [ Chq/DD No : ...]" when paid by cheque), journal ("Other Payments",
//   "Forwarding Charges" or the head's name and voucher), transfer from security and
//   bonus credit, and one "Security Contribution" row per run of contribution lines,
//   each with the running balance (from 0 when the range starts mid-month); then
//   "Total", "Balance Due", a spacer and the security account: "Security Deposit",
//   "Opening Balance" (the security lines from the first of the month before From to
//   the day before From), "Contribution ", "Additions", "Deductions", "Interest on
//   Security" (each when it has an amount) and "Security Balance".
// Security receipts, interest and the security opening lines write no row; they move
// the security account only. A range holding none of the agent's bill lines lists
// instead, under "Bill not yet generated for this period": the trial balance of the
// first of the month before From to the day before From as the opening balance, the
// receipts (sales and security alike) and then the journals of the range, each group in
// the order it was entered, "Total", "Balance Due" and the security "Current Balance"
// (the debit of the security opening line of that month's bill).
//
// The Vesper ledger ("VSP"; BuildVesperLedger) lists the lines of the agent's weekly
// bills of the product (of any scheme; never another product's bill under the agent's
// serial number) dated From to To (by date, then serial number) with the batch bills'
// Vesper row writers: "Bill No", "Agent " (no code in column 8), "Opening Balance" (the
// balance before From), a row per line (sale lines without copies left out), "Total",
// "Balance Due", and the security account: "Opening Balance" (carried from the unit's
// last outstanding), "Contribution & Receipts" (the security receipts and security
// journal debits of the range, plus the agent's percentage of 3.00 a copy sold),
// "Deductions" (security journal credits) and "Security Balance".
//
// Both read for the agent typed (exactly) among the unit's agents of the product and
// scheme, with no use-flag condition: the ledger is the same for every user. A user
// whose user type is set sees the receipts' second numbers. Refusals: "Please check
// the dates.   " (From after To, the focus to From); the daily ledger also "Please
// Select the agent code.   " (an empty code box). An unknown code gives the empty grid
// without a word. The Vesper ledger ends with "No Records Found.   " or "Individual
// Ledger Generated Successfully.   ".
//
// The calendar twin (frmCalIndividualLedger) builds nothing: for "CLNDR" the titled
// grid, for any other product "Please Switch the product to Calender.   ".
#include <QDate>
#include <QString>

#include <functional>

#include "billing/agent_values.h"
#include "bills/bill_lines.h"
#include "bills/vesper_bills.h"
#include "common/report.h"

namespace bills {

struct LedgerParams {
    common::ReportScope scope;
    QString agentCode;  ///< the code box as typed
    QString agentName;  ///< the name label (the export's proposed name)
    QDate from, to;
};

/// The agent list of a ledger: the typed code among the unit's agents of the product
/// and scheme (the daily never the free copies' scheme "CMB00002").
BillAgentList LedgerAgents(const LedgerParams& p);

/// The daily ledger into `sheet` (laid out, its rows below the headings empty); the
/// row counter (4 when nothing was written).
int BuildDailyLedger(const plat::Db& db, const LedgerParams& p, plat::SheetModel& sheet,
                     common::ProgressSink& progress);
/// The Vesper ledger, likewise.
int BuildVesperLedger(const plat::Db& db, const LedgerParams& p, plat::SheetModel& sheet,
                      common::ProgressSink& progress);

/// "Please check the dates.   " (focus to From) when From is after To.
void refuseDates(const LedgerParams& p);
/// The balance procedures' scope of the parameters' unit, product and scheme.
billing::Scope balanceScope(const LedgerParams& p);

/// What closes one agent's Vesper account: its totals and security rows.
using VesperAccountClosing = std::function<void(BillRows&, const BillAgent&, const VesperTotals&)>;
/// One agent's Vesper bill lines of `span` (the agents of LedgerAgents) in the grid, as
/// the Vesper ledger and the individual bill lay them out: "Bill No", "Agent ",
/// "Opening Balance" (the balance before From), a row per line (sales without copies
/// left out; receipts by their second number for a user whose user type is set when
/// `secondNumbers`), then `closing`; the newest rows in view, the last cell active,
/// "No Records Found.   " or "Individual Ledger Generated Successfully.   ". Refuses
/// dates the wrong way round; an unknown agent gives the empty grid without a word.
int BuildVesperAccount(const plat::Db& db, const LedgerParams& p, const BillLineSpan& span, bool secondNumbers,
                       plat::SheetModel& sheet, common::ProgressSink& progress, const VesperAccountClosing& closing);

/// The export's proposed name: the caption, " [", the code, "-", the name (both
/// trimmed), "] Dated " and From.
QString LedgerExportName(const QString& caption, const LedgerParams& p);

/// Title row 3: "Varnel Sotrava Bill From " (for "VSP" "Varnel Sotrava Vesper Bill
/// From "), From, "  To " and To.
QString LedgerTitle(const LedgerParams& p);

/// The individual ledger screens' report; one per window, so that each window counts
/// its print files ("bll1.prn", "bll2.prn" ...) from 1.
class IndividualLedgerReport : public common::Report<LedgerParams> {
public:
    /// `calendar`: the calendar twin, which builds no ledger.
    explicit IndividualLedgerReport(bool calendar = false);

    bool calendar() const { return calendar_; }

    void setup(plat::SheetModel& s, const Params& p) override;
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;
    common::PrintPlan printPlan(const plat::SheetModel& s, const Params& p) const override;
    /// The caption, " [", the code, "-", the name (both trimmed), "] Dated " and From.
    QString exportFileName(const QString& caption, const Params& p) const override;

private:
    bool calendar_;
    QString counter_;  ///< names this window's print count
};

/// The calendar twin's report: no ledger, the titled grid.
class CalendarLedgerReport : public IndividualLedgerReport {
public:
    CalendarLedgerReport() : IndividualLedgerReport(true) {}
};

} // namespace bills
