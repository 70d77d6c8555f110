/*
 * Produces one agent's bill for a range of dates, on a sheet that setup lays out first. The
 * product code picks the path: the Vesper paper's account is built with a closing supplied here,
 * and any other product goes through the daily's individual run. Both paths return the row
 * counter.
 */
#include "bills/individual_bill.h"

#include <atomic>

#include "billing/ledger_balances.h"
#include "billing/security_balances.h"
#include "bills/bill_grid.h"
#include "bills/bill_print.h"
#include "bills/daily_bills.h"
#include "common/codes.h"

namespace bills {

int BuildVesperBill(const plat::Db& db, const LedgerParams& p, plat::SheetModel& sheet,
                    common::ProgressSink& progress)
{
    BillLineSpan span{BillBook::Vesper, p.scope.unitCode, p.from, p.to, true, false};
    span.ledgerOrder = true;  // by date, then serial number
    span.headerProduct = p.scope.productCode;
    span.headerScheme = p.scope.schemeCode;
    const billing::Scope scope = balanceScope(p);
    return BuildVesperAccount(db, p, span, false, sheet, progress,
                              [&](BillRows& rows, const BillAgent& a, const VesperTotals& totals) {
                                  // Runs inside BuildVesperAccount with the agent's finished
                                  // totals; it captures by reference, so it must not be kept
                                  // beyond that call.
                                  WriteVesperClosing(
                                      rows, totals,
                                      billing::GetSecurityBalance(a.code, p.from, p.to, a.secDeposit, scope, db),
                                      billing::GetSecurityReceipts(a.code, p.from, p.to, scope, db));
                              });
}

int BuildDailyBill(const plat::Db& db, const LedgerParams& p, plat::SheetModel& sheet,
                   common::ProgressSink& progress)
{
    refuseDates(p);
    if (p.agentCode.isEmpty())
        throw common::ReportRefused(QStringLiteral("Please Select the agent code.   "), QStringLiteral("code"));
    // Only scope and dates are carried over: the individual run takes its agents from
    // LedgerAgents, so startAgent and the other batch fields stay at their defaults.
    BillRunParams run;
    run.scope = p.scope;
    run.from = p.from;
    run.to = p.to;
    return BuildDailyBill(db, run, LedgerAgents(p), sheet, progress);
}

IndividualBillReport::IndividualBillReport() : Report(BillBody())
{
    // Shared by all reports in the process, so each gets its own name for the print plan: the
    // first "frmIndividualBill#1", the next "frmIndividualBill#2".
    static std::atomic<int> windows{0};
    counter_ = QStringLiteral("frmIndividualBill#") + QString::number(++windows);
}

void IndividualBillReport::setup(plat::SheetModel& s, const Params& p) { SetupLedgerGrid(s, p.scope, LedgerTitle(p)); }

int IndividualBillReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s,
                               common::ProgressSink& progress)
{
    if (p.scope.productCode == codes::kVesper) return BuildVesperBill(db, p, s, progress);
    return BuildDailyBill(db, p, s, progress);
}

common::PrintPlan IndividualBillReport::printPlan(const plat::SheetModel&, const Params&) const
{
    return BillPrintPlan(BillVariant::Individual, counter_);
}

QString IndividualBillReport::exportFileName(const QString& caption, const Params& p) const
{
    return LedgerExportName(caption, p);
}

} // namespace bills
