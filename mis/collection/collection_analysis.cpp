#include "mis/collection/collection_analysis.h"

#include <QLocale>

#include "billing/codes.h"
#include "billing/period.h"
#include "common/report_columns.h"
#include "common/report_dates.h"
#include "common/sheet_looks.h"
#include "platform/text.h"

namespace mis {

namespace {

const QString kLayoutTitle = QStringLiteral("Outstanding Report ");

using common::monthName;

/// Thin lines on the left, top and bottom of every cell; the right edges and the
/// outline as they are.
const plat::Border kCellLines{plat::Line::Unchanged, plat::Line::Thin, plat::Line::Unchanged, plat::Line::Thin,
                              plat::Line::Thin, {}};
/// A thin outline and thin lines on the left and right of every cell.
const plat::Border kFigureLines{plat::Line::Thin, plat::Line::Thin, plat::Line::Thin, plat::Line::Unchanged,
                                plat::Line::Unchanged, {}};

/// Rows 4 and 5 in the order the looks are laid on; the later ones win where they meet.
void headingLooks(plat::SheetModel& s)
{
    namespace looks = common::looks;
    const plat::CellFont bold = looks::arial8(true);
    const int last = s.lastCol();
    auto block = [&](int c1, int c2, std::optional<plat::HAlign> align, bool grey) {
        const plat::Range r{4, c1, 5, c2};
        s.setFont(r, bold);
        if (align) s.setAlignment(r, *align);
        s.setBorder(r, kCellLines);
        if (grey) s.setFill(r, looks::kSilver);
    };
    block(kColSlNo, kColPlace, plat::HAlign::Left, true);
    block(kColJournalTotal, kColJournalTotal, plat::HAlign::Right, true);
    block(kColCash, kColSecBal, plat::HAlign::Right, true);
    block(kColOpening, kColCurrentBill, plat::HAlign::Right, true);
    block(kColJournalTotal, last, std::nullopt, true);
    block(kColJournalDebit, kColJournalTotal, plat::HAlign::CentreAcross, true);
    block(kColDisCheque, kColReceiptTotal, plat::HAlign::CentreAcross, false);
}

/// The data area's looks down to the sheet's row count as it stands.
void dataAreaLooks(plat::SheetModel& s)
{
    const int last = s.lastRow();
    if (last < kCollectionFirstRow) return;
    const plat::Range journals{kCollectionFirstRow, kColJournalDebit, last, kColJournalTotal};
    s.setFont(journals, common::looks::arial8(true));
    s.setAlignment(journals, plat::HAlign::CentreAcross);
    s.setBorder(journals, kCellLines);
    s.setBorder({kCollectionFirstRow, kColOpening, last, s.lastCol()}, kFigureLines);
}

/// The sheet's columns, headed in rows 4 and 5; the agent's character, promoter and
/// inspector after the kind column, laid only where the field staff are shown.
using C = common::Column<CollectionColumn>;
constexpr common::ColumnTable<CollectionColumn, kColInspector> kColumns{{
    C(kColSlNo, "Sl No", 1200).below(""),
    C(kColCode, "Code", 1700).below(""),
    C(kColName, "Name", 4000).below(""),
    C(kColPlace, "Place", 5000).below(""),
    C(kColOpening, "Opening", 2000).below("Balance"),
    C(kColArrear, "Arrear", 2000).below(""),
    C(kColCurrentBill, "Current", 2000).below("Bill"),
    C(kColJournalDebit, "Journals", 2000).below("Debit"),
    C(kColJournalCredit, "", 2000).below("Credit"),
    C(kColJournalTotal, "", 2000).below("Total"),
    C(kColDisCheque, "Dis.", 2000).below("Cheque"),
    C(kColActualColble, "Actual", 2000).below("Colble"),
    C(kColCurrColble, "Curr", 2000).below("Colble"),
    C(kColCash, "Receipt", 2000).below("Cash"),
    C(kColCheque, "", 2000).below("Cheque"),
    C(kColReceiptTotal, "Receipt", 2000).below("Total"),
    C(kColTotalColln, "Total", 0).below("Colln").hide(),
    C(kColNetBal, "Net", 2000).below("Bal"),
    C(kColCurBal, "Cur.", 2000).below("Bal."),
    C(kColSecBal, "Sec.", 2000).below("Bal."),
    C(kColAvgCopy, "Avg", 1500).below("Copy"),
    C(kColRowKind, "", 0).below("").hide(),
    C(kColCharacter, "", 1500).below("Char."),
    C(kColPromoter, "", 4000).below("Promoter"),
    C(kColInspector, "", 4000).below("Inspector"),
}};

} // namespace

QString CollectionTitle(const CollectionRequest& rq)
{
    const QString till = plat::shortDate(rq.till);
    const bool member = !rq.categoryCode.isEmpty();
    const QString name = QStringLiteral(" [") + rq.categoryName.trimmed() + QStringLiteral("]");
    if (!rq.category)
        return QStringLiteral("Outstanding Report of ") + monthName(rq.to) + QStringLiteral(" upto ") + till +
               (member ? name : QString());
    // With a category the month is that of the day after the period.
    const QString head = rq.categoryText + QStringLiteral("wise Outstanding Report of ") + monthName(rq.to.addDays(1));
    return member ? head + QStringLiteral(" upto ") + till + name : head + QStringLiteral(" as on ") + till;
}

void CollectionTitleRows(const common::ReportBase& report, plat::SheetModel& s, common::ReportScope scope,
                         const QString& unitName, const QString& title)
{
    scope.unitName = unitName;
    report.setupTitleRows(s, scope, kCollectionShownCols, title);
    s.freeze(5, 4);
}

void SetupCollectionSheet(const common::ReportBase& report, plat::SheetModel& s, const common::ReportScope& scope,
                          const QString& unitName, const QString& title, bool fieldStaff)
{
    CollectionTitleRows(report, s, scope, unitName, title);
    if (fieldStaff) s.setLastCol(int(kColInspector));
    kColumns.layHeadings(s, 4, {}, fieldStaff ? kColumns.count() : int(kColRowKind));
    if (scope.productCode != billing::kDaily) s.setColWidth(kColActualColble, 0);  // the daily's alone
    headingLooks(s);
    dataAreaLooks(s);
}

void CollectionAnalysisReport::setup(plat::SheetModel& s, const Params& p)
{
    SetupCollectionSheet(*this, s, p.scope, p.request.unitName, p.titled ? CollectionTitle(p.request) : kLayoutTitle,
                         p.fieldStaff);
    // The summary sheet keeps the titles it was laid out with when the screen opened.
    if (p.summary && !summaryLaid_) {
        SetupCollectionSheet(*this, summary, p.scope, p.request.unitName, kLayoutTitle);
        SetupSummarySheet(summary);
        summaryLaid_ = true;
    }
}

void CollectionAnalysisReport::setupBody(plat::SheetModel& s, const Params& p)
{
    if (!p.fieldStaff && !p.summary) dataAreaLooks(s);
}

int CollectionAnalysisReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s,
                                   common::ProgressSink& progress)
{
    s.setText(3, 1, CollectionTitle(p.request));
    if (p.summary) ClearSummarySheet(summary);
    if (p.request.period.isEmpty()) throw common::ReportRefused(kSelectBillingPeriod, QStringLiteral("period"));
    // The data rows were emptied with their looks: lay the data area's on again, down
    // to the row count the previous report left, which also bounds the shading.
    dataAreaLooks(s);
    const int shadeBound = s.lastRow();
    CollectionBuilder builder(p.request, {p.scope.productCode, p.scope.schemeCode, p.scope.userType},
                              p.summary ? SummaryOptions() : p.fieldStaff ? ChartIIOptions() : ChartOptions());
    builder.build(db, progress);
    const int after = builder.write(s, shadeBound, progress);
    if (p.summary) WriteSummarySheet(summary, builder.model());
    return after;
}

common::PrintPlan CollectionPrintPlan(const QList<int>& cutHeadings)
{
    using common::Field;
    using common::PrintLine;
    using enum common::Align;
    // Sl No, Code, Name, then seven figures; a Sub Total swaps the widths of the first
    // two fields, a group heading gives the first field the name's width.
    auto line = [](int w1, int w2, int w3) {
        return QList<Field>{{kColSlNo, w1},          {kColCode, w2},          {kColName, w3},
                            {kColOpening, 10, Right}, {kColArrear, 10, Right},  {kColCurrentBill, 10, Right},
                            {kColDisCheque, 8, Right}, {kColReceiptTotal, 9, Right}, {kColNetBal, 8, Right},
                            {kColSecBal, 10, Right}};
    };
    const QList<Field> detail = line(8, 10, 23);
    auto block = [](const QList<Field>& fields) {
        return common::RowPrint{{PrintLine::rule(), PrintLine::cells(QStringLiteral("\\C\\D"), fields,
                                                                     QStringLiteral("\\c\\d")),
                                 PrintLine::rule()}};
    };
    common::PrintPlan plan;
    plan.fileName = common::PrintFileName::fixed(QStringLiteral("os.prn"));
    plan.page = common::kReportPage;
    plan.order = common::TestOrder::PageTestFirst;
    plan.body = common::SheetBody(kCollectionFirstRow, kColRowKind);
    const PrintLine heading =
        PrintLine::cells(QStringLiteral("\\D\\C"), common::cutHeadings(detail, cutHeadings), QStringLiteral("\\d\\c"));
    plan.header = common::pageHeader(common::titleLines(QStringLiteral("\\E\\D\\C"), 80),
                                     {heading.onRow(4), heading.onRow(5)});
    plan.kinds[common::kinds::kCollectionGrandTotal] = block(detail);
    plan.kinds[common::kinds::kCollectionSubTotal] = block(line(10, 8, 23));
    plan.kinds[common::kinds::kPromoterName] = block(line(23, 8, 10));
    plan.otherKinds = {{PrintLine::cells(QStringLiteral("\\C"), detail, QStringLiteral("\\c"))}};
    return plan;
}

// ---- the request screen's rules

billing::PeriodFrom CollectionFromRule(const QString& productCode)
{
    return billing::IsWeeklyBilled(productCode) ? billing::PeriodFrom::PeriodTextStart
                                                : billing::PeriodFrom::FirstOfMonth;
}

QDate CollectionTillAfterPick(const QString& productCode, const QDate& lastDay, const QDate& today)
{
    if (productCode == billing::kDaily) return billing::ProposedTillDate(lastDay, today);
    return lastDay.addDays(7);
}

QDate LimitTillDate(const QString& period, const QDate& till)
{
    const QDate last = billing::PeriodLastDay(period);
    if (!last.isValid()) return till;
    const QDate next = QDate(last.year(), last.month(), 1).addMonths(1);
    const QDate limit(next.year(), next.month(), next.daysInMonth());
    return till > limit ? limit : till;
}

QDate LimitTillMonth(const QString& period, const QDate& till)
{
    const QDate last = billing::PeriodLastDay(period);
    if (!last.isValid() || till.month() <= last.month() + 1) return till;
    const QDate next(last.year(), last.month() + 1, 1);
    return QDate(next.year(), next.month(), next.daysInMonth());
}

} // namespace mis
