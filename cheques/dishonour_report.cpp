#include "cheques/dishonour_report.h"

#include <QLocale>

#include "common/report_dates.h"
#include "common/report_names.h"
#include "platform/text.h"

namespace cheques {

namespace {
const QString kLimitOpening = QStringLiteral("Outstanding of ");
} // namespace

void DishonourReport::setup(plat::SheetModel& sheet, const Params& p) { SetupDishonourSheets(sheet, summary, p.input); }

int DishonourReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& sheet, common::ProgressSink& progress)
{
    const QString refusal = OutstandingLimitRefusal(db, p.input.unitCode, p.input.from, p.input.to);
    if (!refusal.isEmpty()) throw common::ReportRefused(refusal, QStringLiteral("to"), plat::Icon::Critical);
    return BuildDishonourMonitor(db, p.input, sheet, summary, progress);
}

common::PrintPlan DishonourReport::printPlan(const plat::SheetModel&, const Params&) const
{
    using common::PrintLine;
    // The columns from SNo to Avg Copy, cells joined by one blank; a line's Unit and Avg
    // Copy fields are as wide as it says.
    auto line = [](const QString& open, int unitWidth, int avgCopyWidth, const QString& close) {
        return PrintLine::cells(open, DishonourPrintFields(unitWidth, avgCopyWidth), close, QStringLiteral(" "));
    };
    common::PrintPlan plan;
    plan.page = {72, 62, common::FooterOpening::AlwaysRule};
    plan.body = body();
    plan.header = common::pageHeader(
        common::titleLines(QStringLiteral("\\D\\C"), 136),
        {line(QStringLiteral("\\C\\D"), 10, 15, QStringLiteral("\\d\\c")).onRow(4)});
    // The sheet has no kind column: its rows are told apart by their cells. The agents,
    // group headings and totals print down to the grand total; the empty row before it
    // is passed over.
    plan.lastRow = [](const plat::SheetModel& s) { return s.usedRows(); };
    plan.kindOf = [](const plat::SheetModel& s, int r) {
        const QString label = s.text(r, kDhUnit);
        if (label == QLatin1String("Sub Total")) return common::kinds::kSubTotal;
        if (label == QLatin1String("Grand Total")) return common::kinds::kGrandTotal;
        return s.text(r, kDhSNo).isEmpty() && s.text(r, kDhCode).isEmpty() ? common::kinds::kBlank
                                                                         : common::kinds::kDetail;
    };
    // A total line's first 30 columns hold SNo (the grand total's number of agents) and
    // its label ("Sub Total", "Grand Total") where a detail line has SNo and Unit.
    common::RowPrint total{{PrintLine::rule(), line(QStringLiteral("\\C\\D"), 19, 12, QStringLiteral("\\d\\c"))}};
    plan.kinds[common::kinds::kSubTotal] = total;
    total.ends = true;
    plan.kinds[common::kinds::kGrandTotal] = total;
    plan.kinds[common::kinds::kBlank].pageTest = false;
    plan.otherKinds = {{line(QStringLiteral("\\C"), 10, 12, QStringLiteral("\\c"))}};
    return plan;
}

QString OutstandingLimitRefusal(const plat::Db& db, const QString& unitCode, const QDate& from, const QDate& to)
{
    const QDate latest = LatestOutstanding(db, unitCode);
    if (!latest.isValid()) return {};
    const QDate next = QDate(latest.year(), latest.month(), 1).addMonths(1);
    const QDate limit = next.addDays(next.daysInMonth() - 1);
    if (to <= limit) return {};
    return kLimitOpening + common::monthName(from) +
           QStringLiteral(" Not yet Generated.  Please Pick a date less than or equal to") + plat::shortDate(limit);
}

} // namespace cheques
