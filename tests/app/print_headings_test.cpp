// Every print layout, as each report lays out its sheet, read as data:
//   - the heading lines: on paper no heading touches the heading beside it (one blank at
//     least lies between), and each heading prints whole, cut to its field only where
//     the layout names that cut: every line of a page header with two fields or more,
//     each field's heading looked for in the printed line, in field order;
//   - the texts that print whole: a report's title (the header's lines of one field
//     that read it, given a title longer than their fields), and, on every line a row prints, each
//     date and document number (a field under a heading that names a date or a
//     document's number, given a date and a number longer than its field); the
//     receipts' amount in words, the longest there is, on the form's lines.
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
#include "receipts/receipt_print.h"
#include "common/textproc.h"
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

void expectPlanHeadingsApart(const QString& what, const common::PrintPlan& plan, plat::SheetModel& s)
{
    expectHeadingsApart(what, plan.header, s);
    expectHeadingsApart(what + QStringLiteral(" (later pages)"), plan.continuationHeader, s);
}

/// Whether `whole` stands in `printed` as a text of its own: blanks or the line's ends
/// beside it.
bool standsWhole(const QString& printed, const QString& whole)
{
    for (qsizetype at = printed.indexOf(whole); at >= 0; at = printed.indexOf(whole, at + 1)) {
        const qsizetype end = at + whole.size();
        if ((at == 0 || printed[at - 1] == u' ') && (end == printed.size() || printed[end] == u' ')) return true;
    }
    return false;
}

// The texts the check gives the sheet: each longer than the field the layouts give it.
// (The product's and the unit's names above the title keep their cuts.)
const QString kTitle = QStringLiteral("Monthly Sales Confirmation List From 21-Dec-2026 To 28-Dec-2026 of every agent");
const QString kDate = QStringLiteral("03-Dec-2026");
const QString kNumber = QStringLiteral("DEMDJ00004615");

/// What a column's heading tells of its texts.
enum class Holds { Other, Date, Number };

Holds holdsOf(const QString& heading)
{
    // "Date", "Rec Date", "Dropped Date" ...; "Journal No", "V/No", "Receipt No",
    // "Bill No." ...: a document's number (a serial number is not one).
    static const QRegularExpression date(QStringLiteral("\\bdate\\b|^dt\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression number(
        QStringLiteral("\\b(journal|je|voucher|v|vou|vr|receipt|rec|rcpt|bill|cheque|chq|dd|document|doc)\\b[ ./]*(no|number)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    if (date.match(heading).hasMatch()) return Holds::Date;
    if (number.match(heading).hasMatch()) return Holds::Number;
    return Holds::Other;
}

/// The titles, dates and document numbers of a plan print whole: the header's lines of
/// one field that read the title row print it whole; each line a row kind prints gives
/// its date and number fields (by their headings) a date and a number, and prints them
/// whole.
void expectPlanTextsWhole(const QString& what, const common::PrintPlan& plan, plat::SheetModel& s)
{
    const common::PageInfo page;
    s.setText(3, 1, kTitle);
    // The headings of the columns, from the header's lines of headings.
    QHash<int, QString> headings;
    for (const QList<common::PrintLine>* header : {&plan.header, &plan.continuationHeader})
        for (const common::PrintLine& line : *header) {
            if (line.fields().size() < 2) {
                if (line.fields().size() != 1) continue;
                const QString text = line.cellTexts(s, 0, page).value(0);
                if (text != kTitle) continue;
                const QString printed = ink(line.render(s, 0, false, page).value_or(QString()));
                EXPECT_TRUE(standsWhole(printed, text))
                    << qPrintable(what) << ": the title \"" << qPrintable(text) << "\" in \"" << qPrintable(printed) << "\"";
                continue;
            }
            const QStringList texts = line.cellTexts(s, 0, page);
            for (qsizetype i = 0; i < line.fields().size(); ++i)
                if (line.fields()[i].column > 0 && !texts[i].trimmed().isEmpty())
                    headings.insert(line.fields()[i].column, texts[i].trimmed());
        }
    // A row below the sheet's own, given a date and a number in those columns.
    const int row = std::max(s.lastRow(), s.usedRows()) + 10;
    QList<const common::RowPrint*> prints{&plan.otherKinds};
    for (const common::RowPrint& k : plan.kinds) prints << &k;
    for (const common::RowPrint* print : prints)
        for (const common::PrintLine& line : print->lines) {
            QHash<int, QString> given;
            for (const common::Field& f : line.fields()) {
                const Holds holds = holdsOf(headings.value(f.column));
                if (holds == Holds::Other || f.width >= kNumber.size()) continue;
                given.insert(f.column, holds == Holds::Date ? kDate : kNumber);
                s.setText(row, f.column, given.value(f.column));
            }
            if (given.isEmpty()) continue;
            const QString printed = ink(line.render(s, row, false, page).value_or(QString()));
            const QStringList texts = line.cellTexts(s, row, page);
            for (qsizetype i = 0; i < line.fields().size(); ++i) {
                const int column = line.fields()[i].column;
                if (!given.contains(column) || texts[i] != given.value(column)) continue;  // another row's
                EXPECT_TRUE(standsWhole(printed, given.value(column)))
                    << qPrintable(what) << ": \"" << qPrintable(given.value(column)) << "\" under \""
                    << qPrintable(headings.value(column)) << "\" in \"" << qPrintable(printed) << "\"";
            }
            for (auto it = given.cbegin(); it != given.cend(); ++it) s.setText(row, it.key(), QString());
        }
}

/// A check of one plan, on the sheet it prints.
using PlanCheck = std::function<void(const QString& what, const common::PrintPlan& plan, plat::SheetModel& s)>;
/// The check of one layout for a product: every plan of it checked; `what` names it.
using LayoutCheck = std::function<void(const QString& what, const QString& product, const PlanCheck& check)>;

/// A report laid out for `p` (its scope the product's) and its plan checked.
template <class R>
LayoutCheck report(typename R::Params p = {})
{
    return [p](const QString& what, const QString& product, const PlanCheck& check) mutable {
        R r;
        p.scope = scopeOf(product);
        plat::SheetModel s;
        r.setup(s, p);
        check(what, r.printPlan(s, p), s);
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
    return [](const QString& what, const QString& product, const PlanCheck& check) {
        TwoPlans<R> r;
        typename R::Params p;
        p.scope = scopeOf(product);
        plat::SheetModel s;
        r.setup(s, p);
        check(what + QStringLiteral(", despatch list"), r.despatchPlan(s, p), s);
        check(what + QStringLiteral(", print order"), r.printOrderPlan(s, p), r.printOrder);
    };
}

/// The monthly sale confirmation: the plan of the sheet its print walks.
LayoutCheck monthlySale()
{
    return [](const QString& what, const QString& product, const PlanCheck& check) {
        circulation::MonthlySaleReport r;
        circulation::MonthlySaleParams p;
        p.scope = scopeOf(product);
        p.from = QDate(2026, 12, 1);
        p.to = QDate(2026, 12, 14);
        plat::SheetModel s;
        r.setup(s, p);
        plat::SheetModel blocks = circulation::MonthlySaleReport::printSheetOf(s);
        check(what, circulation::MonthlySaleReport::blockPlan(blocks), blocks);
    };
}

/// Every print layout of the reports.
std::vector<std::pair<const char*, LayoutCheck>> layouts()
{
    circulation::AgencyStatusParams started;
    started.status = circulation::AgencyStatus::Started;
    circulation::AgencyStatusParams dropped;
    dropped.status = circulation::AgencyStatus::Dropped;
    mis::CollectionAnalysisParams chartII;
    chartII.fieldStaff = true;
    return {
        {"Print Order I", printOrder<circulation::PrintOrderReport>()},
        {"Print Order III", printOrder<circulation::PrintOrderSpeedReport>()},
        {"consolidated print order", report<circulation::PrintOrderConsReport>()},
        {"category-wise despatch list", report<circulation::CategoryDespatchReport>()},
        {"agency status, started", report<circulation::AgencyStatusReport>(started)},
        {"agency status, dropped", report<circulation::AgencyStatusReport>(dropped)},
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
}

/// `check` over every plan of every layout, for each product.
void overEveryLayout(const PlanCheck& check)
{
    for (const auto& [what, layout] : layouts())
        for (const QString& product : {QStringLiteral("DLY"), QStringLiteral("VSP"), QStringLiteral("VDLY")})
            layout(QString::fromLatin1(what) + QStringLiteral(", ") + product, product, check);
}

class PrintHeadings : public testenv::DbTest {};

TEST_F(PrintHeadings, EveryLayoutPrintsItsHeadingsApart)
{
    overEveryLayout(expectPlanHeadingsApart);
}

TEST_F(PrintHeadings, EveryLayoutPrintsTitlesDatesAndNumbersWhole)
{
    overEveryLayout(expectPlanTextsWhole);

    // The receipts: the longest amount in words there is, every word of it on the
    // form's lines, and the form keeps its length.
    const QString amount = QStringLiteral("77777777.77");
    const QString words = mdlSotrava::AmountInWords(plat::Decimal::parse(amount).value());
    ASSERT_GT(words.size(), 80);
    // A receipt number longer than its field of 15.
    receipts::ReceiptSlip slip;
    slip.number = QStringLiteral("DEMDR000046151234");
    slip.date = QDate(2026, 12, 3);
    slip.amountText = amount;
    receipts::GeneralReceiptSlip general;
    general.number = slip.number;
    general.date = QDate(2026, 12, 3);
    general.amountText = amount;
    const std::vector<std::pair<const char*, QStringList>> forms{
        {"receipt", receipts::ReceiptLines(slip, receipts::Layout::Daily, {})},
        {"circulation receipt", receipts::ReceiptLines(slip, receipts::Layout::Vesper, {})},
        {"general receipt", receipts::GeneralReceiptLines(general, {})},
    };
    for (const auto& [what, lines] : forms) {
        SCOPED_TRACE(what);
        EXPECT_EQ(lines.size(), 30);
        EXPECT_EQ(lines.mid(10, 2).join(u' ').simplified(), words.simplified());
        EXPECT_TRUE(standsWhole(ink(lines.join(u' ')), slip.number));
    }
}

} // namespace
