#include "bills/batch_bills.h"

#include "bills/bill_grid.h"
#include "bills/bill_print.h"
#include "bills/daily_bills.h"
#include "bills/vesper_bills.h"
#include "platform/text.h"

namespace bills {

const BatchBillSettings& DailyBillSettings()
{
    static const BatchBillSettings s{BillVariant::Bill, QStringLiteral("frmDailyBill"),
                                     QStringLiteral("Circulation Agents Bill From ")};
    return s;
}

const BatchBillSettings& CirculationLedgerSettings()
{
    static const BatchBillSettings s{BillVariant::Ledger, QStringLiteral("frmCirculationLedger"),
                                     QStringLiteral("Agents Ledger From ")};
    return s;
}

BatchBillReport::BatchBillReport(const BatchBillSettings& settings) : Report(BillBody()), settings_(settings) {}

void BatchBillReport::setup(plat::SheetModel& s, const Params& p)
{
    SetupBillGrid(s, p.scope, settings_.title + p.period.trimmed());
}

int BatchBillReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress)
{
    const QString& product = p.scope.productCode;
    if (product == QLatin1String("VSP")) return BuildVesperBills(db, p, s, progress);
    // The ledger of any product but the daily and the Vesper paper: titles only.
    if (settings_.variant == BillVariant::Ledger && product != QLatin1String("DLY")) return kBillHeadingRow;
    return BuildDailyBills(db, p, settings_.variant, s, progress);
}

common::PrintPlan BatchBillReport::printPlan(const plat::SheetModel&, const Params&) const
{
    return BillPrintPlan(settings_.variant, settings_.screenName);
}

QString BatchBillReport::exportFileName(const QString& caption, const Params& p) const
{
    return (p.caption.isEmpty() ? caption : p.caption) + QStringLiteral(" - ") + plat::shortDate(p.to);
}

} // namespace bills
