#include "mis/bill_analysis/period_analysis.h"

#include "billing/bill_analysis.h"
#include "common/finalize.h"
#include "common/report_names.h"
#include "common/sheet_looks.h"
#include "common/unit_access.h"
#include "mis/bill_analysis/analysis_sheet.h"
#include "platform/text.h"

namespace mis {
namespace {

constexpr int kTotalWidth = 3000;
/// A period's column; on paper the first three, as the sheet shows them written with
/// two decimals.
const common::Column<AnalysisColumn> kPeriod =
    AnalysisFigureLine(2350).prints(12, common::Align::Right, common::FieldFormat::Fixed2);

/// The first and last day of a period text ("dd-MMM-yyyy To dd-MMM-yyyy"): its first
/// and last eleven characters.
QDate firstDay(const QString& period) { return plat::parseShortDate(period.left(11)); }
QDate lastDay(const QString& period) { return plat::parseShortDate(period.right(11)); }

QString categoryTitle(common::AgentCategory category, const PeriodAnalysisParams& p)
{
    const QString tail = p.memberName + QStringLiteral(" - ") + p.unit;
    switch (category) {
    case common::AgentCategory::Inspector: return QStringLiteral("Inspector Wise Bill Analysis - ") + tail;
    case common::AgentCategory::Promoter: return QStringLiteral("Promoter Wise Bill Analysis - ") + tail;
    case common::AgentCategory::Bureau: return QStringLiteral("Bureau Wise Bill Analysis - ") + tail;
    case common::AgentCategory::Route: return QStringLiteral("Route Wise Bill Analysis - ") + tail;
    case common::AgentCategory::Unit: return QStringLiteral("Unit Wise Bill Analysis  - ") + p.unit;
    default: return {};
    }
}

} // namespace

void PeriodAnalysisReport::setup(plat::SheetModel& s, const Params& p)
{
    s.reset();
    const QString unit = p.unit.trimmed();
    setupTitleRows(s, p.scope, 12, unit.isEmpty() ? kTitle : kTitle + p.unit, common::TitleUnit::Corporate);
    s.setLastRow(50);
    s.freeze(4, 2);
    s.setShowGridLines(false);
    s.setShowRowHeadings(false);
    s.setShowColHeadings(false);
    LayAnalysisLeadColumns(s);
    WriteAnalysisRowCaptions(s);
}

int PeriodAnalysisReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s,
                               common::ProgressSink& progress)
{
    const QString unit = p.unit.trimmed();
    if (!unit.isEmpty() && !common::MayWorkIn(db, p.scope.userId, unit))
        throw common::ReportRefused(common::kUnitNotAllowed, common::fields::kUnit);

    // The billed periods of the range, of every unit; period texts that do not begin and
    // end with a date choose none.
    const QDate from = firstDay(p.firstPeriod);
    const QDate to = lastDay(p.lastPeriod);
    const QString periodsOfRange = QStringLiteral(
        "FROM circ_finalize f WHERE f.product_code = ? AND f.entry_type = ? AND f.entry_date BETWEEN ? AND ?");
    const QVariantList range{p.scope.productCode, mdlSotrava::kBilledPeriod, plat::dbDate(from), plat::dbDate(to)};
    plat::Rows periods;
    if (from.isValid() && to.isValid())
        periods = db.query(QStringLiteral("SELECT f.entry_period, MIN(f.entry_date) AS last_day ") + periodsOfRange +
                               QStringLiteral(" GROUP BY f.entry_period ORDER BY last_day, f.entry_period"),
                           range);

    // The member's rows of those periods, by period text as the server matches it.
    QHash<QString, plat::Row> rowsByPeriod;
    const std::optional<common::AgentCategory> category = AnalysisCategoryAt(p.category);
    if (category && !periods.empty()) {
        plat::Where w;
        if (*category == common::AgentCategory::Unit) {
            w.equal(QStringLiteral("a.unit_code"), unit.isEmpty() ? p.scope.unitCode : unit);
        } else {
            w.equal(QStringLiteral("a.unit_code"), unit);
            w.equal(QStringLiteral("a.") + billing::AnalysisMemberColumn(*category), p.member);
        }
        w.add(QStringLiteral("a.bill_period IN (SELECT f.entry_period ") + periodsOfRange + u')', range);
        for (const plat::Row& r : db.query(QStringLiteral("SELECT a.* FROM ") +
                                               billing::AnalysisTable(p.scope.productCode, *category) +
                                               QStringLiteral(" a WHERE ") + w.sql(),
                                           w.binds()))
            rowsByPeriod.insert(plat::matchKey(r.text("bill_period")), r);
    }

    // A column a period, headed by its last day, then the total column.
    common::ColumnList<AnalysisColumn> columns = AnalysisColumns();
    QList<std::optional<AnalysisFigures>> figures;
    progress.setRange(0, int(periods.size()));
    for (const plat::Row& period : periods) {
        const QString text = period.text("entry_period");
        columns.add(kPeriod, plat::formatDate(lastDay(text), QStringLiteral("dd-MMM-yy")));
        std::optional<AnalysisFigures> column;
        if (category) {
            s.setText(3, 1, categoryTitle(*category, p));
            const auto found = rowsByPeriod.constFind(plat::matchKey(text));
            if (found != rowsByPeriod.constEnd()) column = FiguresOf(*found);
        }
        figures << column;
        progress.setValue(int(figures.size()));
        progress.breathe();
    }
    columns.add(AnalysisFigureLine(kTotalWidth), QStringLiteral("Total"));
    const int totalCol = columns.count();
    columns.layHeadings(s, kAnalysisHeadingRow, {}, kAnalysisFirstMemberCol);
    s.setLastCol(totalCol);
    WriteAnalysisRows(s, columns, figures);
    common::looks::headings(s, {kAnalysisHeadingRow, kAnalysisSerialCol, kAnalysisHeadingRow, totalCol});
    s.setAlignment(plat::Range::cell(kAnalysisHeadingRow, kAnalysisSerialCol), plat::HAlign::Left, plat::VAlign::Centre, false);
    FormatAnalysisColumns(s, columns, {});
    s.setRowHeight(1, 500);
    TotalAnalysisSheet(s, totalCol);
    progress.setActiveCell(s, kAnalysisLastRow, totalCol);
    return kAnalysisLastRow;
}

common::PrintPlan PeriodAnalysisReport::printPlan(const plat::SheetModel&, const Params&) const
{
    using enum common::Align;
    using common::Field;
    using common::FieldFormat;
    using common::PrintLine;
    // The serial and the caption a blank apart, then the first three periods; the
    // heading line as the sheet shows the headings.
    common::ColumnList<AnalysisColumn> printed = AnalysisColumns();
    for (int k = 0; k < 3; ++k) printed.add(kPeriod, {});
    QList<Field> measure = printed.fields();
    measure.insert(1, Field{0, 1});
    QList<Field> headings = measure;
    for (Field& f : headings) f.format = FieldFormat::AsShown;
    common::PrintPlan plan;
    plan.fileName = common::PrintFileName::fixed(QStringLiteral("rps.prn"));
    // One page, no break, filled to 74 lines; the footer a rule, two empty lines and
    // the signature.
    plan.page = {74, 1 << 30, common::FooterOpening::AlwaysRule};
    plan.header = common::pageHeader(common::titleLines(QStringLiteral("\\D\\C"), 136),
                                     {PrintLine::cells(QStringLiteral("\\D"), headings, QStringLiteral("\\d"))
                                          .onRow(kAnalysisHeadingRow)});
    plan.body = body();
    // Every row from row 5 to the sheet's last row is a measure line (the empty
    // separators print as blanks).
    plan.kindOf = [](const plat::SheetModel& s, int row) {
        return row <= s.lastRow() ? common::kinds::kDetail : QString();
    };
    plan.otherKinds = {{PrintLine::cells({}, measure, {})}};
    return plan;
}

QString PeriodAnalysisReport::exportFileName(const QString& caption, const Params& p) const
{
    return caption + u' ' + p.scope.unitCode;
}

} // namespace mis
