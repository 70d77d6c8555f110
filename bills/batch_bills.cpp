/*
 * Turns one settings object into a working bill report. The constructor copies the settings and
 * fixes the name that print files are counted under. After that, the variant steers the daily run
 * and the print plan, while the product code decides which run fills the grid.
 */
#include "bills/batch_bills.h"

#include <atomic>

#include "bills/bill_grid.h"
#include "bills/bill_print.h"
#include "bills/daily_bills.h"
#include "bills/vesper_bills.h"
#include "common/codes.h"
#include "platform/text.h"

namespace bills {

const BatchBillSettings& DailyBillSettings()
{
    // The title keeps its trailing blank because setup() appends the trimmed period directly.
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

const BatchBillSettings& CalendarBillSettings()
{
    // The values are positional, so they must follow the field order of BatchBillSettings.
    static const BatchBillSettings s{BillVariant::Calendar, QStringLiteral("frmCalenderBill"),
                                     QStringLiteral("Circulation Agents Bill From "), QStringLiteral("VS - CALENDER"),
                                     true};
    return s;
}

BatchBillReport::BatchBillReport(const BatchBillSettings& settings)
    : Report(BillBody()), settings_(settings), counter_(settings.screenName)
{
    // Shared by all reports and never reset: the first calendar report counts under
    // "frmCalenderBill#1", the next under "#2".
    static std::atomic<int> windows{0};
    if (settings_.countPerWindow) counter_ += u'#' + QString::number(++windows);
}

void BatchBillReport::setup(plat::SheetModel& s, const Params& p)
{
    // This writes row 1 from the product's name, so a fixed title must come after it.
    SetupBillGrid(s, p.scope, settings_.title + p.period.trimmed());
    if (!settings_.titleRow1.isEmpty()) s.setText(1, 1, settings_.titleRow1);
}

int BatchBillReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress)
{
    // Vesper is tested first; otherwise its ledger would stop at the titles.
    const QString& product = p.scope.productCode;
    if (product == codes::kVesper) return BuildVesperBills(db, p, s, progress);
    // The ledger of any product but the daily and the Vesper paper: titles only.
    if (settings_.variant == BillVariant::Ledger && product != codes::kDaily) return kBillHeadingRow;
    return BuildDailyBills(db, p, settings_.variant, s, progress);
}

common::PrintPlan BatchBillReport::printPlan(const plat::SheetModel&, const Params&) const
{
    return BillPrintPlan(settings_.variant, counter_);
}

QString BatchBillReport::exportFileName(const QString& caption, const Params& p) const
{
    // The caption held in the parameters wins over the argument.
    return (p.caption.isEmpty() ? caption : p.caption) + QStringLiteral(" - ") + plat::shortDate(p.to);
}

} // namespace bills
