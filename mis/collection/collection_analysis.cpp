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
/// inspector after the kind column, laid only where the field staff are shown. The
/// totals show the sums of the totalled columns in paise (the other figures of a total
/// are worked out from its sums, ChartTotalCells). On paper Sl No, Code, Name and seven
/// figures, on the right.
using C = common::Column<CollectionColumn>;
using common::Adds;
using enum common::Align;
constexpr common::ColumnTable<CollectionColumn> kColumns{{
    C(kColSlNo, "Sl No", 1200).below("").prints(8),
    C(kColCode, "Code", 1700).below("").prints(10),
    C(kColName, "Name", 4000).below("").prints(23),
    C(kColPlace, "Place", 5000).below(""),
    C(kColOpening, "Opening", 2000).below("Balance").totals(Adds::Every).prints(10, Right),
    C(kColArrear, "Arrear", 2000).below("").totals(Adds::Every).prints(10, Right),
    C(kColCurrentBill, "Current", 2000).below("Bill").totals(Adds::Every).prints(10, Right),
    C(kColJournalDebit, "Journals", 2000).below("Debit").totals(Adds::Every),
    C(kColJournalCredit, "", 2000).below("Credit").totals(Adds::Every),
    C(kColJournalTotal, "", 2000).below("Total"),
    C(kColDisCheque, "Dis.", 2000).below("Cheque").totals(Adds::Every).prints(8, Right),
    C(kColActualColble, "Actual", 2000).below("Colble").totals(Adds::Every),
    C(kColCurrColble, "Curr", 2000).below("Colble"),
    C(kColCash, "Receipt", 2000).below("Cash").totals(Adds::Every),
    C(kColCheque, "", 2000).below("Cheque").totals(Adds::Every),
    C(kColReceiptTotal, "Receipt", 2000).below("Total").prints(9, Right),
    C(kColTotalColln, "Total", 0).below("Colln").hide(),
    C(kColNetBal, "Net", 2000).below("Bal").prints(8, Right),
    C(kColCurBal, "Cur.", 2000).below("Bal."),
    C(kColSecBal, "Sec.", 2000).below("Bal.").totals(Adds::Every).prints(10, Right),
    C(kColAvgCopy, "Avg", 1500).below("Copy").totals(Adds::Every),
    C(kColRowKind, "", 0).below("").hide(),
    C(kColCharacter, "", 1500).below("Char."),
    C(kColPromoter, "", 4000).below("Promoter"),
    C(kColInspector, "", 4000).below("Inspector"),
}};

/// The print fields with the widths of the first three changed: a Sub Total swaps the
/// widths of Sl No and Code, a group heading gives Sl No the name's width.
QList<common::Field> leadWidths(QList<common::Field> fields, int slNo, int code, int name)
{
    fields[0].width = slNo;
    fields[1].width = code;
    fields[2].width = name;
    return fields;
}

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

void ChartTotalCells(CollectionRow& row, const CollectionSums& sums, TotalRow which)
{
    static const std::vector<int> totalled = kColumns.columns(&C::totalled);
    for (int col : totalled) row.set(col, paise(sums[col]));
    row.set(kColJournalTotal, paise(sums[kColJournalDebit] - sums[kColJournalCredit]));
    row.set(kColCurrColble, sums[kColCurrColble]);
    row.set(kColReceiptTotal, whole(row.n(kColCash) + row.n(kColCheque)));
    // A Sub Total written at a change of group keeps the 0 it was made with.
    const plat::Decimal collected = whole(row.n(kColReceiptTotal) - row.n(kColJournalTotal));
    row.set(kColTotalColln,
            which != TotalRow::GroupChange && collected > plat::Decimal() ? collected : plat::Decimal());
    const bool rounded = which == TotalRow::LastGroup;
    row.set(kColNetBal, rounded ? paise(sums[kColNetBal]) : sums[kColNetBal]);
    row.set(kColCurBal, rounded ? paise(sums[kColCurBal]) : sums[kColCurBal]);
}


common::PrintPlan CollectionPrintPlan(const QList<int>& cutHeadings)
{
    using common::Field;
    using common::PrintLine;
    const QList<Field> detail = kColumns.fields();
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
    plan.kinds[common::kinds::kCollectionSubTotal] = block(leadWidths(detail, 10, 8, 23));
    plan.kinds[common::kinds::kPromoterName] = block(leadWidths(detail, 23, 8, 10));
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
