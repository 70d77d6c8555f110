// The heading lines of every print layout, as each report lays out its sheet: on paper
// no heading touches the heading beside it (one blank at least lies between), and each
// heading prints whole, cut to its field only where the layout names that cut. The
// check reads the plans as data: every line of a page header with two fields or more,
// each field's heading looked for in the printed line, in field order.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <functional>

#include "bills/batch_bills.h"
#include "bills/circulation_bills.h"
#include "bills/individual_bill.h"
#include "bills/individual_ledger.h"
#include "cheques/dishonour_report.h"
#include "circulation/agency_status.h"
#include "circulation/category_despatch.h"
#include "circulation/monthly_sale.h"
#include "circulation/print_order.h"
#include "circulation/print_order_cons.h"
#include "circulation/print_order_speed.h"
#include "circulation/seven_day.h"
#include "common/print_plan.h"
#include "mis/bill_analysis/period_analysis.h"
#include "mis/collection/collection_analysis.h"
#include "mis/collection/collection_first_daily.h"
#include "mis/collection/collection_target.h"
#include "reports/audit_books.h"
#include "reports/bonus_reports.h"
#include "reports/control_reports.h"
#include "reports/outstanding.h"
#include "reports/receipt_report.h"
#include "reports/receipt_summary.h"
#include "tests/support/test_env.h"

namespace {

common::ReportScope scopeOf(const QString& product)
{
    common::ReportScope s;
    s.unitCode = QStringLiteral("KTM");
    s.unitName = QStringLiteral("Kottayam Unit");
    s.productCode = product;
    s.productName = product;
    s.userId = QStringLiteral("1");
    return s;
}

/// The printed text of a line without its printer-mode marks ("\C", "\d" ...).
QString ink(const QString& line)
{
    static const QRegularExpression marks(QStringLiteral("\\\\[A-Za-z]"));
    return QString(line).remove(marks);
}

/// Every heading line of `lines` as printed from `s`: each field's heading in field
/// order, whole (or cut to the field where the layout cuts it), a blank before each
/// heading that follows another.
void expectHeadingsApart(const QString& what, const QList<common::PrintLine>& lines, const plat::SheetModel& s)
{
    const common::PageInfo page;
    for (const common::PrintLine& line : lines) {
        const QList<common::Field>& fields = line.fields();
        if (fields.size() < 2) continue;  // a title, a rule, a text
        const QString printed = ink(line.render(s, 0, false, page).value_or(QString()));
        const QStringList texts = line.cellTexts(s, 0, page);
        qsizetype at = 0;
        QString previous;
        for (qsizetype i = 0; i < fields.size(); ++i) {
            const QString heading = (fields[i].cut ? texts[i].left(fields[i].width) : texts[i]).trimmed();
            if (heading.isEmpty()) continue;
            const qsizetype found = printed.indexOf(heading, at);
            EXPECT_GE(found, 0) << qPrintable(what) << ": \"" << qPrintable(heading) << "\" whole after \""
                                << qPrintable(previous) << "\" in \"" << qPrintable(printed) << "\"";
            if (found < 0) break;
            if (!previous.isEmpty()) {
                EXPECT_EQ(printed[found - 1], u' ') << qPrintable(what) << ": \"" << qPrintable(previous)
                                                     << "\" touches \"" << qPrintable(heading) << "\" in \""
                                                     << qPrintable(printed) << "\"";
            }
            at = found + heading.size();
            previous = heading;
        }
    }
}

void expectPlanHeadingsApart(const QString& what, const common::PrintPlan& plan, const plat::SheetModel& s)
{
    expectHeadingsApart(what, plan.header, s);
    expectHeadingsApart(what + QStringLiteral(" (later pages)"), plan.continuationHeader, s);
}

/// The check of one layout for a product; `what` names it.
using LayoutCheck = std::function<void(const QString& what, const QString& product)>;

/// A report laid out for `p` (its scope the product's) and its plan checked.
template <class R>
LayoutCheck report(typename R::Params p = {})
{
    return [p](const QString& what, const QString& product) mutable {
        R r;
        p.scope = scopeOf(product);
        plat::SheetModel s;
        r.setup(s, p);
        expectPlanHeadingsApart(what, r.printPlan(s, p), s);
    };
}

/// A Print Order report with its two plans in reach.
template <class R>
struct TwoPlans : R {
    using R::despatchPlan;
    using R::printOrderPlan;
};

/// Both plans of a Print Order report: the despatch list and the print order.
template <class R>
LayoutCheck printOrder()
{
    return [](const QString& what, const QString& product) {
        TwoPlans<R> r;
        typename R::Params p;
        p.scope = scopeOf(product);
        plat::SheetModel s;
        r.setup(s, p);
        expectPlanHeadingsApart(what + QStringLiteral(", despatch list"), r.despatchPlan(s, p), s);
        expectPlanHeadingsApart(what + QStringLiteral(", print order"), r.printOrderPlan(s, p), r.printOrder);
    };
}

/// The monthly sale confirmation: the plan of the sheet its print walks.
LayoutCheck monthlySale()
{
    return [](const QString& what, const QString& product) {
        circulation::MonthlySaleReport r;
        circulation::MonthlySaleParams p;
        p.scope = scopeOf(product);
        plat::SheetModel s;
        r.setup(s, p);
        const plat::SheetModel blocks = circulation::MonthlySaleReport::printSheetOf(s);
        expectPlanHeadingsApart(what, circulation::MonthlySaleReport::blockPlan(blocks), blocks);
    };
}

class PrintHeadings : public testenv::DbTest {};

TEST_F(PrintHeadings, EveryLayoutPrintsItsHeadingsApart)
{
    circulation::AgencyStatusParams started;
    started.status = circulation::AgencyStatus::Started;
    mis::CollectionAnalysisParams chartII;
    chartII.fieldStaff = true;
    const std::vector<std::pair<const char*, LayoutCheck>> layouts{
        {"Print Order I", printOrder<circulation::PrintOrderReport>()},
        {"Print Order III", printOrder<circulation::PrintOrderSpeedReport>()},
        {"consolidated print order", report<circulation::PrintOrderConsReport>()},
        {"category-wise despatch list", report<circulation::CategoryDespatchReport>()},
        {"agency status", report<circulation::AgencyStatusReport>(started)},
        {"seven-day print order", report<circulation::SevenDayPrintOrderReport>()},
        {"seven-day LNH print order", report<circulation::SevenDayLnhPrintOrderReport>()},
        {"monthly sale confirmation", monthlySale()},
        {"daily bills", report<bills::DailyBillReport>()},
        {"calendar bills", report<bills::CalendarBillReport>()},
        {"circulation ledger", report<bills::CirculationLedgerReport>()},
        {"circulation bills", report<bills::CirculationBillReport>()},
        {"individual bill", report<bills::IndividualBillReport>()},
        {"individual ledger", report<bills::IndividualLedgerReport>()},
        {"calendar ledger", report<bills::CalendarLedgerReport>()},
        {"collection analysis chart", report<mis::CollectionAnalysisReport>()},
        {"collection analysis chart II", report<mis::CollectionAnalysisReport>(chartII)},
        {"collection target", report<mis::CollectionTargetReport>()},
        {"first daily collection analysis", report<mis::FirstCollectionAnalysisReport>()},
        {"period-wise bill analysis", report<mis::PeriodAnalysisReport>()},
        {"dishonoured cheque monitor", report<cheques::DishonourReport>()},
        {"Vesper outstanding", report<reports::VesperOutstandingReport>()},
        {"daily outstanding", report<reports::DailyOutstandingReport>()},
        {"consolidated outstanding", report<reports::ConsolidatedOutstandingReport>()},
        {"promoterwise outstanding", report<reports::PromoterwiseOutstandingReport>()},
        {"calendar outstanding", report<reports::CalendarOutstandingReport>()},
        {"reminder", report<reports::ReminderReport>()},
        {"receipt report", report<reports::CirculationReceiptReport>()},
        {"post-dated cheque report", report<reports::PdcReport>()},
        {"calendar receipt report", report<reports::CalendarReceiptReport>()},
        {"general receipt report", report<reports::GeneralReceiptReport>()},
        {"receipt summary", report<reports::ReceiptSummaryReport>()},
        {"control statement", report<reports::ControlStatementReport>()},
        {"control break-up", report<reports::ControlBreakupReport>()},
        {"journal entry statement", report<reports::JournalStatementReport>()},
        {"journal entry register", report<reports::JournalRegisterReport>()},
        {"Onam bonus", report<reports::AnnualBonusReport>()},
        {"bonus agents", report<reports::BonusAgentsReport>()},
        {"cash book", report<reports::CashBookReport>()},
        {"sales day book", report<reports::SalesDayBookReport>()},
        {"weekly sales day book", report<reports::WeeklySalesDayBookReport>()},
        {"trial balance", report<reports::TrialBalanceReport>()},
        {"opening balance", report<reports::OpeningBalanceReport>()},
        {"book debts", report<reports::BookDebtsReport>()},
    };
    for (const auto& [what, check] : layouts)
        for (const QString& product : {QStringLiteral("DLY"), QStringLiteral("VSP"), QStringLiteral("VDLY")})
            check(QString::fromLatin1(what) + QStringLiteral(", ") + product, product);
}

} // namespace
