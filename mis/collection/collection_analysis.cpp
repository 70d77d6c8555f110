#include "mis/collection/collection_analysis.h"

#include <QLocale>

#include "billing/codes.h"
#include "billing/period.h"
#include "common/sheet_looks.h"
#include "platform/text.h"

namespace mis {

namespace {

const QString kLayoutTitle = QStringLiteral("Outstanding Report ");

QString monthName(const QDate& d) { return QLocale(QLocale::English).toString(d, QStringLiteral("MMMM")); }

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
    const bool daily = scope.productCode == billing::kDaily;
    QList<int> widths{1200, 1700, 4000, 5000, 2000, 2000, 2000, 2000, 2000, 2000, 2000,
                      daily ? 2000 : 0, 2000, 2000, 2000, 2000, 0, 2000, 2000, 2000, 1500, 0};
    QStringList row4{"Sl No",   "Code",   "Name",  "Place", "Opening", "Arrear",  "Current", "Journals",
                     "",        "",       "Dis.",  "Actual", "Curr",   "Receipt", "",        "Receipt",
                     "Total",   "Net",    "Cur.",  "Sec.",  "Avg",     ""};
    QStringList row5{"",       "",       "",      "",       "Balance", "",     "Bill", "Debit",
                     "Credit", "Total",  "Cheque", "Colble", "Colble", "Cash", "Cheque", "Total",
                     "Colln",  "Bal",    "Bal.",  "Bal.",   "Copy",    ""};
    if (fieldStaff) {
        // The agent's character, promoter and inspector, headed in row 5 alone.
        widths << 1500 << 4000 << 4000;
        row4 << QString() << QString() << QString();
        row5 << QStringLiteral("Char.") << QStringLiteral("Promoter") << QStringLiteral("Inspector");
    }
    for (int c = 0; c < widths.size(); ++c) s.setColWidth(c + 1, widths[c]);
    for (int c = 0; c < row4.size(); ++c) {
        s.setText(4, c + 1, row4[c]);
        s.setText(5, c + 1, row5[c]);
    }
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
