#include "mis/bill_analysis/analysis_sheet.h"

#include <QColor>

#include "common/report_columns.h"
#include "common/sheet_looks.h"

namespace mis {
namespace {

const QColor kRed(192, 0, 0);
const QColor kDarkRed(128, 0, 0);
/// The border colour of the figures' blocks.
const QColor kBlockBorder(1, 0, 0);

/// The rows of the five emphasised measures ("Avg Sale Copies", "Avg Unsold", the
/// current bill, the collection, the new salary agents).
constexpr int kEmphasised[] = {8, 14, 19, 23, 34};
/// The blocks of measures framed cell by cell.
struct Block {
    int first, last;
};
constexpr Block kBlocks[] = {{5, 5}, {7, 17}, {19, 26}, {28, 35}, {37, 39}};
/// Negative figures are marked red down to this row.
constexpr int kNegativesTo = 50;

/// A stored figure as written: the column's value, 0 when null.
plat::Decimal figure(const plat::Row& r, const char* column) { return r.dec(QString::fromLatin1(column)); }

} // namespace

std::optional<common::AgentCategory> AnalysisCategoryAt(int position)
{
    using enum common::AgentCategory;
    static constexpr common::AgentCategory kListed[] = {Inspector, Promoter, Bureau, Route, Unit};
    if (position < 0 || position >= int(std::size(kListed))) return std::nullopt;
    return kListed[position];
}

const QList<AnalysisMeasure>& AnalysisMeasures()
{
    static const QList<AnalysisMeasure> measures{
        {5, QStringLiteral("*"), QStringLiteral("No of Billing Days")},
        {7, QStringLiteral("1"), QStringLiteral("Total Sale Copies")},
        {8, QStringLiteral("2"), QStringLiteral("Avg Sale Copies")},
        {9, QStringLiteral("3"), QStringLiteral("Total Scheme Copies")},
        {10, QStringLiteral("4"), QStringLiteral("Avg Scheme Copies")},
        {11, QStringLiteral("5"), QStringLiteral("Total Free Copies")},
        {12, QStringLiteral("6"), QStringLiteral("Avg Free Copies")},
        {13, QStringLiteral("7"), QStringLiteral("Total Unsold")},
        {14, QStringLiteral("8"), QStringLiteral("Avg Unsold")},
        {15, QStringLiteral("9"), QStringLiteral("Unsold %")},
        {16, QStringLiteral("10"), QStringLiteral("Total Print Order")},
        {17, QStringLiteral("11"), QStringLiteral("AVG Print Order")},
        {19, QStringLiteral("12"), QStringLiteral("Bill Amount Current Billing Period")},
        {20, QStringLiteral("13"), QStringLiteral("Bill Amount Previous Billing Period")},
        {21, QStringLiteral("14"), QStringLiteral("Unsold Previous Period")},
        {22, QStringLiteral("15"), QStringLiteral("Collectable")},
        {23, QStringLiteral("16"), QStringLiteral("Collection Current Billing Period")},
        {24, QStringLiteral("17"), QStringLiteral("Short / Excess Amount")},
        {25, QStringLiteral("18"), QStringLiteral("Curent Outstanding [Active agents]")},
        {26, QStringLiteral("19"), QStringLiteral("Curent Outstanding [Inactive agents]")},
        {28, QStringLiteral("20"), QStringLiteral("Total no of Active agents")},
        {29, QStringLiteral("21"), QStringLiteral("No of new agents")},
        {30, QStringLiteral("22"), QStringLiteral("No of Copies increased [New Agt]")},
        {31, QStringLiteral("23"), QStringLiteral("No of Inactive agents")},
        {32, QStringLiteral("24"), QStringLiteral("No of Copies decreased [Inactive Agt]")},
        {33, QStringLiteral("25"), QStringLiteral("Total no of Active Salary Agents")},
        {34, QStringLiteral("26"), QStringLiteral("No of new  Salary Agents")},
        {35, QStringLiteral("27"), QStringLiteral("No of Inactive Salary Agents")},
        {37, QStringLiteral("28"), QStringLiteral("Total Positive Sale Copies")},
        {38, QStringLiteral("29"), QStringLiteral("Total Negative Sale Copies")},
        {39, QStringLiteral("30"), QStringLiteral("Net Progress Of Sale Copies")},
    };
    return measures;
}

namespace {
using Lead = common::Column<AnalysisColumn>;
constexpr common::ColumnLines<AnalysisColumn, kAnalysisCaptionCol> kLeadLines{{
    Lead(kAnalysisSerialCol, "Sl No", 1200),
    Lead(kAnalysisCaptionCol, "DESCRIPTION", 7500),
}};
consteval common::ColumnLines<AnalysisColumn, kAnalysisCaptionCol> narrowLeadLines()
{
    auto l = kLeadLines;
    l.at[kAnalysisCaptionCol - 1].width = 6500;
    return l;
}
constexpr common::ColumnLines<AnalysisColumn, kAnalysisCaptionCol> kNarrowLeadLines = narrowLeadLines();
constexpr common::ColumnTable<AnalysisColumn, kAnalysisCaptionCol> kLead{kLeadLines.at};
constexpr common::ColumnTable<AnalysisColumn, kAnalysisCaptionCol> kNarrowLead{kNarrowLeadLines.at};
} // namespace

void LayAnalysisLeadColumns(plat::SheetModel& s, bool narrowCaption)
{
    (narrowCaption ? kNarrowLead : kLead).layHeadings(s, kAnalysisHeadingRow);
}

void WriteAnalysisRowCaptions(plat::SheetModel& s)
{
    for (const AnalysisMeasure& m : AnalysisMeasures()) {
        if (m.serial == QLatin1String("*"))
            s.setText(m.row, kAnalysisSerialCol, m.serial);
        else
            s.setNumber(m.row, kAnalysisSerialCol, m.serial.toInt());
        s.setText(m.row, kAnalysisCaptionCol, m.caption);
    }
}

void WriteAnalysisDays(plat::SheetModel& s, int first, int last, const plat::Row& r)
{
    for (int c = first; c <= last; ++c) s.setNumber(kAnalysisDaysRow, c, figure(r, "bill_days"));
}

void WriteAnalysisColumn(plat::SheetModel& s, int col, const plat::Row& r)
{
    const plat::Decimal days = figure(r, "bill_days");
    const plat::Decimal sale = figure(r, "bill_sale_copies");
    const plat::Decimal unsold = figure(r, "bill_unsold");
    const plat::Decimal previous = figure(r, "bill_previous_amount");
    const plat::Decimal unsoldAmount = figure(r, "bill_unsold_amt");
    const plat::Decimal collection = figure(r, "bill_collection_previous");
    const plat::Decimal collectable = previous - unsoldAmount;

    s.setNumber(5, col, days);
    s.setNumber(7, col, sale.round(0));
    s.setNumber(8, col, figure(r, "bill_avg_sale_copies"));
    s.setNumber(9, col, figure(r, "bill_scheme_copies"));
    s.setNumber(10, col, figure(r, "bill_avg_scheme_copies"));
    s.setNumber(11, col, figure(r, "bill_free_copies"));
    s.setNumber(12, col, figure(r, "bill_avg_free_copies"));
    s.setNumber(13, col, unsold);
    // A period without billing days has no average to show.
    if (days.isZero())
        s.clearContents(14, col);
    else
        s.setNumber(14, col, unsold / days);
    if (sale > plat::Decimal(0)) s.setNumber(15, col, plat::Decimal(100) * unsold / sale);
    s.setNumber(16, col, figure(r, "bill_total_copies"));
    s.setNumber(17, col, figure(r, "bill_avg_copies"));
    s.setNumber(19, col, figure(r, "bill_current_amount"));
    s.setNumber(20, col, previous);
    s.setNumber(21, col, unsoldAmount);
    s.setNumber(22, col, collectable);
    s.setNumber(23, col, collection);
    s.setNumber(24, col, collection - collectable);
    s.setNumber(25, col, figure(r, "bill_active_os"));
    s.setNumber(26, col, figure(r, "bill_inactive_os"));
    s.setNumber(28, col, figure(r, "bill_active_agents"));
    s.setNumber(29, col, figure(r, "bill_new_agents"));
    s.setNumber(30, col, figure(r, "bill_copies_inc"));
    s.setNumber(31, col, figure(r, "bill_inactive_agents"));
    s.setNumber(32, col, figure(r, "bill_copies_lost"));
    s.setNumber(33, col, figure(r, "bill_salary_agents"));
    s.setNumber(34, col, figure(r, "bill_new_salary_agents"));
    s.setNumber(35, col, figure(r, "bill_inactive_salary_agents"));
    s.setNumber(37, col, figure(r, "bill_positive_sale_copies"));
    s.setNumber(38, col, figure(r, "bill_negative_sale_copies"));
    s.setNumber(39, col, figure(r, "bill_progress"));
}

void FormatAnalysisColumns(plat::SheetModel& s, int totalCol, const AnalysisLooks& looks)
{
    const plat::Range serials{kAnalysisDaysRow, kAnalysisSerialCol, kAnalysisLastMeasureRow, kAnalysisSerialCol};
    s.setFont(serials, common::looks::arial8(looks.serialsBold));
    s.setAlignment(serials, plat::HAlign::Right, plat::VAlign::Centre, false);
    s.setNumberFormat(serials, QStringLiteral("0"));
    common::looks::alignRight(s, {kAnalysisHeadingRow, kAnalysisFirstMemberCol, kAnalysisLastMeasureRow, totalCol});
}

void TotalAnalysisSheet(plat::SheetModel& s, int totalCol)
{
    const int last = kAnalysisLastRow;
    for (int r = kAnalysisFirstTotalRow; r <= last; ++r) {
        plat::Decimal sum(0);
        for (int c = kAnalysisFirstMemberCol; c < totalCol; ++c)
            if (!s.isColHidden(c)) sum += s.number(r, c);
        s.setNumber(r, totalCol, sum);
    }
    // The figures' fonts: regular black, the negatives red, then the emphasised rows
    // bold dark red over them.
    s.setFont({kAnalysisDaysRow, kAnalysisCaptionCol, last, totalCol}, common::looks::arial8());
    for (int r = kAnalysisDaysRow; r <= kNegativesTo; ++r)
        for (int c = kAnalysisFirstMemberCol; c <= totalCol; ++c)
            if (s.isNumber(r, c) && s.number(r, c) < plat::Decimal(0))
                s.setFont(plat::Range::cell(r, c), common::looks::arial8(false, kRed));
    s.setNumberFormat({kAnalysisDaysRow, kAnalysisFirstMemberCol, last, totalCol}, QStringLiteral("#,##"));
    for (int r : kEmphasised) s.setFont({r, kAnalysisSerialCol, r, totalCol}, common::looks::arial8(true, kDarkRed));
    plat::Border thin = plat::Border::allThin();
    thin.colour = kBlockBorder;
    for (const Block& b : kBlocks) s.setBorder({b.first, kAnalysisCaptionCol, b.last, totalCol}, thin);
    s.setLastRow(last);
}

void HideAnalysisColumn(plat::SheetModel& s, int col, int totalCol)
{
    if (col < 1) return;
    s.setColWidth(col, 0);
    TotalAnalysisSheet(s, totalCol);
}

} // namespace mis
