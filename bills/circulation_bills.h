#pragma once
// The Vesper Bill screen's report (frmCirculationBill): the stored weekly bills of the
// Vesper paper ("VSP") or of the second daily ("VDLY") of one billed week, one block
// per agent from a start agent on, in the bill grid's weekly layout (bill_grid.h,
// SetupWeeklyBillGrid), printed to "bll.prn" (bill_print.h, WeeklyBillPrintPlan).
//
// Both builders refuse an empty period box ("Please Select the Billing Period.   ",
// the focus to it) and a start code typed but not picked, its name label empty
// ("Please Select the Agent Code..   ", the focus to the code box). The agents: the
// unit's active detail rows (agent_disabled 0) of the product whose bill is printed,
// of the scheme "CMB00001" (Vesper) or "CMB00026" (second daily), whose code sorts
// strictly after the start code (empty: all), whatever their use flag, in code order;
// one query reads the lines of all of them (bill_lines.h), by date, then serial
// number. An agent without a line gets no row; none listed: no message; none with a
// line: "No Records Found.   "; else "Bill Generated Successfully.   ".
//
// The Vesper paper's block (BuildVesperBills): "nb" (every block but the first),
// "Bill No" (the first line's bill), "Agent ", "Opening Balance" (the balance before
// From, "opbal"), a row per line (sales of no copies left out; receipts with
// " - [ Chq/DD No : ...]" when paid by cheque; journals by the head's name; returns as
// "FORWARDING CHARGE-"), "Total", "Balance Due" and the security account: "Opening
// Balance" (carried from the unit's last outstanding), "Contribution & Receipts" (the
// week's security receipts and security journal debits plus copies x the first line's
// rate x its bill's security percentage / 100) and "Security Balance". The balances
// come set-wise for the unit (billing/).
//
// The second daily's block (BuildVdlyBills) shows its stored lines as they are: the
// bills' "OPENING BALANCE" rows ("opbal", signed), sales under the scheme's name,
// receipts, journals and "Security Contribution"; security receipts and security
// openings write no row. Its security account sums the lines it read: "Opening
// Balance" the security openings, "Contribution & Receipts" the contributions and
// security receipts, "Security Balance" the two.
#include <QString>

#include "bills/bill_grid.h"
#include "bills/bill_run.h"
#include "common/report.h"

namespace bills {

struct WeeklyBillParams : BillRunParams {
    QString agentName;  ///< the name label beside the start code (a picked code)
    QString caption;    ///< the screen's caption when the button was pressed
};

namespace weekly {
/// The Vesper paper's bills into `sheet` (laid out, its bill rows empty); the row
/// counter (4 when none was written).
int BuildVesperBills(const plat::Db& db, const WeeklyBillParams& p, plat::SheetModel& sheet,
                     common::ProgressSink& progress);
/// The second daily's bills, likewise.
int BuildVdlyBills(const plat::Db& db, const WeeklyBillParams& p, plat::SheetModel& sheet,
                   common::ProgressSink& progress);
} // namespace weekly

/// Title row 3: "Varnel Sotrava Vesper Bill From " and the trimmed period.
QString WeeklyBillTitle(const QString& period);

/// The Vesper Bill screen's report: "VSP" the Vesper paper's bills, "VDLY" the second
/// daily's, any other product the titles alone. Export proposes the caption, " - "
/// and From.
class CirculationBillReport : public common::Report<WeeklyBillParams> {
public:
    CirculationBillReport() : Report(BillBody()) {}

    void setup(plat::SheetModel& s, const Params& p) override;
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;
    common::PrintPlan printPlan(const plat::SheetModel& s, const Params& p) const override;
    QString exportFileName(const QString& caption, const Params& p) const override;
};

} // namespace bills
