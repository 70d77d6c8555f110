#pragma once
// The individual bill: one agent's bill over a range of dates (frmIndividualBill), in
// the individual ledger's grid (bill_grid.h, SetupLedgerGrid), printed by the bill
// print at a break from 30 lines, its continuation pages repeating the six headings
// (bill_print.h), and exported as a workbook. Its parameters are the individual
// ledger's (individual_ledger.h).
//
// For the Vesper paper ("VSP"; BuildVesperBill): the lines of the agent's weekly bills
// of the product and scheme dated From to To, by date and serial number, as the Vesper
// ledger lays them out ("Bill No", "Agent ", "Opening Balance", a row per line with
// every receipt by its first number, "Total", "Balance Due"), and the security
// account: "Opening Balance" (the security balance the Vesper bills work out at the
// agent's percentage, unrounded in the balance), "Contribution & Receipts" (the fixed
// 2.5 per cent of 2.00 a copy shown, plus the security receipts and security journal
// debits of the range) and "Security Balance".
//
// For every other product (BuildDailyBill, daily_bills.h): the agent's daily bill lines
// dated From to To, by date and serial number, with the running balance, the
// "Security Contribution" line, "Total", "Balance Due" and the security account.
//
// Both read the agent typed (exactly) among the unit's agents of the product and scheme
// (never the free copies' scheme "CMB00002" for the daily), with no use-flag
// condition. Refusals: "Please check the dates.   " (From after To, the focus to From);
// the daily also "Please Select the agent code.   " (an empty code box, the focus to
// it). An unknown code gives the empty grid without a word; a known agent without
// lines "No Records Found.   ".
#include "bills/individual_ledger.h"

namespace bills {

/// The Vesper bill of one agent into `sheet` (laid out, its bill rows empty); the row
/// counter (4 when nothing was written).
int BuildVesperBill(const plat::Db& db, const LedgerParams& p, plat::SheetModel& sheet,
                    common::ProgressSink& progress);
/// The daily bill of one agent, likewise.
int BuildDailyBill(const plat::Db& db, const LedgerParams& p, plat::SheetModel& sheet,
                   common::ProgressSink& progress);

/// The individual bill screen's report; one per window, so that each window counts its
/// print files ("bll1.prn", "bll2.prn" ...) from 1.
class IndividualBillReport : public common::Report<LedgerParams> {
public:
    IndividualBillReport();

    void setup(plat::SheetModel& s, const Params& p) override;
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;
    common::PrintPlan printPlan(const plat::SheetModel& s, const Params& p) const override;
    /// The caption, " [", the code, "-", the name (both trimmed), "] Dated " and From.
    QString exportFileName(const QString& caption, const Params& p) const override;

private:
    QString counter_;  ///< names this window's print count
};

} // namespace bills
