/*
 * Lays the bill analysis figures out as a sheet of fixed measure rows and adds up its total
 * column. AnalysisMeasures fixes which measure stands in which row, and FiguresOf turns a stored
 * row into values in that same order; WriteAnalysisRows walks both together by position, so the
 * two lists must change together. The column lines give headings, widths and alignment.
 * TotalAnalysisSheet runs once the figures are on the sheet, since it sums the cells themselves,
 * and again from HideAnalysisColumn whenever a column is taken out.
 */
#include "mis/bill_analysis/analysis_sheet.h"

#include <QColor>

#include "common/report_columns.h"
#include "common/report_names.h"
#include "common/report_rows.h"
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
    // Both rows belong to the block, so {5, 5} frames the billing days row alone.
    int first, last;
};
// The gaps between the blocks (6, 18, 27, 36) are the rows AnalysisMeasures leaves out. A measure
// moved to another row needs its block, and its entry in kEmphasised, moved with it.
constexpr Block kBlocks[] = {{5, 5}, {7, 17}, {19, 26}, {28, 35}, {37, 39}};
/// Negative figures are marked red down to this row.
constexpr int kNegativesTo = 50;

/// A stored figure as written: the column's value, 0 when null.
plat::Decimal figure(const plat::Row& r, const char* column) { return r.dec(QString::fromLatin1(column)); }

} // namespace

// A list box with nothing chosen reports position -1, which gives none here just as a position
// past the end does.
std::optional<common::AgentCategory> AnalysisCategoryAt(int position)
{
    using enum common::AgentCategory;
    // The order is that of the request screens' category list. Position 2 is Bureau, so reordering
    // either side alone would show another category's figures.
    static constexpr common::AgentCategory kListed[] = {Inspector, Promoter, Bureau, Route, Unit};
    if (position < 0 || position >= int(std::size(kListed))) return std::nullopt;
    return kListed[position];
}

const QList<AnalysisMeasure>& AnalysisMeasures()
{
    // Rows must ascend, because WriteAnalysisRows only moves downwards and fills a gap with blank
    // rows. An entry's place in this list, not its row or serial, picks its figure: row 19 is the
    // 13th entry and takes the 13th value of FiguresOf.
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
    Lead(kAnalysisSerialCol, "Sl No", 1200).prints(5),
    Lead(kAnalysisCaptionCol, "DESCRIPTION", 7500).prints(38),
}};
// Copies the normal lead lines at compile time and changes only the caption's width, so headings
// and print widths stay the same in both variants.
consteval common::ColumnLines<AnalysisColumn, kAnalysisCaptionCol> narrowLeadLines()
{
    auto l = kLeadLines;
    // Columns count from 1 and the array from 0, hence the - 1.
    l.at[kAnalysisCaptionCol - 1].width = 6500;
    return l;
}
constexpr common::ColumnLines<AnalysisColumn, kAnalysisCaptionCol> kNarrowLeadLines = narrowLeadLines();
constexpr common::LeadingColumnTable<AnalysisColumn, kAnalysisCaptionCol> kLead{kLeadLines.at};
constexpr common::LeadingColumnTable<AnalysisColumn, kAnalysisCaptionCol> kNarrowLead{kNarrowLeadLines.at};
/// The figures columns' line; its width the layout's.
constexpr Lead kFigures = Lead(kAnalysisFirstMemberCol, "", 0).right();
} // namespace

common::ColumnList<AnalysisColumn> AnalysisColumns(bool narrowCaption)
{
    return common::ColumnList<AnalysisColumn>(narrowCaption ? kNarrowLead : kLead);
}

// The shared line has width 0 and no heading; each caller gets its own copy with the width filled
// in.
common::Column<AnalysisColumn> AnalysisFigureLine(int width)
{
    Lead line = kFigures;
    line.width = width;
    return line;
}

void LayAnalysisLeadColumns(plat::SheetModel& s, bool narrowCaption)
{
    (narrowCaption ? kNarrowLead : kLead).layHeadings(s, kAnalysisHeadingRow);
}

void WriteAnalysisRowCaptions(plat::SheetModel& s) { WriteAnalysisRows(s, AnalysisColumns(), {}); }

// Returns 31 values, one for each entry of AnalysisMeasures and in its order; an entry added to
// one list needs its counterpart at the same place in the other. A null column counts as 0, while
// an average or percentage that cannot be worked out is left without a value, so its cell stays
// empty.
AnalysisFigures FiguresOf(const plat::Row& r)
{
    const plat::Decimal days = figure(r, "bill_days");
    const plat::Decimal sale = figure(r, "bill_sale_copies");
    const plat::Decimal unsold = figure(r, "bill_unsold");
    const plat::Decimal previous = figure(r, "bill_previous_amount");
    const plat::Decimal unsoldAmount = figure(r, "bill_unsold_amt");
    const plat::Decimal collection = figure(r, "bill_collection_previous");
    // What was due from the previous bill after its unsold copies. With 1000 billed, 150 unsold
    // and 800 collected, 850 is collectable and "Short / Excess Amount" is 800 - 850 = -50, a
    // shortfall.
    const plat::Decimal collectable = previous - unsoldAmount;
    using Figure = std::optional<plat::Decimal>;
    // Only the shown sale copies are rounded; the percentage divides by the stored value. With 30
    // unsold in 6 days against 600 sale copies, "Avg Unsold" is 5 and "Unsold %" is 100 * 30 / 600
    // = 5. The test on the sale copies also keeps a negative sale from giving a percentage.
    return {
        days,
        sale.round(0),
        figure(r, "bill_avg_sale_copies"),
        figure(r, "bill_scheme_copies"),
        figure(r, "bill_avg_scheme_copies"),
        figure(r, "bill_free_copies"),
        figure(r, "bill_avg_free_copies"),
        unsold,
        // A period without billing days has no average to show.
        days.isZero() ? Figure() : Figure(unsold / days),
        sale > plat::Decimal(0) ? Figure(plat::Decimal(100) * unsold / sale) : Figure(),
        figure(r, "bill_total_copies"),
        figure(r, "bill_avg_copies"),
        figure(r, "bill_current_amount"),
        previous,
        unsoldAmount,
        collectable,
        collection,
        collection - collectable,
        figure(r, "bill_active_os"),
        figure(r, "bill_inactive_os"),
        figure(r, "bill_active_agents"),
        figure(r, "bill_new_agents"),
        figure(r, "bill_copies_inc"),
        figure(r, "bill_inactive_agents"),
        figure(r, "bill_copies_lost"),
        figure(r, "bill_salary_agents"),
        figure(r, "bill_new_salary_agents"),
        figure(r, "bill_inactive_salary_agents"),
        figure(r, "bill_positive_sale_copies"),
        figure(r, "bill_negative_sale_copies"),
        figure(r, "bill_progress"),
    };
}

void WriteAnalysisRows(plat::SheetModel& s, const common::ColumnList<AnalysisColumn>& columns,
                       const QList<std::optional<AnalysisFigures>>& figures, const std::optional<plat::Decimal>& daysAcross)
{
    // No kind column: the measures stand at their rows, the empty rows between blocks.
    common::RowWriter<AnalysisColumn> out(s, common::SheetBody(kAnalysisDaysRow), columns);
    out.withoutKinds();
    // Counts the measures written and not the rows, as the empty rows have no entry in the
    // figures.
    qsizetype measure = 0;
    for (const AnalysisMeasure& m : AnalysisMeasures()) {
        while (out.row() + 1 < m.row) out.blank(common::kinds::kBlank);
        out.next(common::kinds::kDetail);
        if (m.serial == QLatin1String("*"))
            out.set(kAnalysisSerialCol, m.serial);
        else
            out.set(kAnalysisSerialCol, plat::Decimal(m.serial.toInt()));
        out.set(kAnalysisCaptionCol, m.caption);
        // Runs over the total column too. With one entry of figures for each member or period,
        // that column lies past the end of the list and stays empty here, unless daysAcross fills
        // its billing days cell.
        for (int c = kAnalysisFirstMemberCol; c <= columns.count(); ++c) {
            const auto col = AnalysisColumn(c);
            if (m.row == kAnalysisDaysRow && daysAcross) {
                out.set(col, *daysAcross);
            } else if (const qsizetype i = c - kAnalysisFirstMemberCol; i < figures.size() && figures[i]) {
                if (const std::optional<plat::Decimal>& f = (*figures[i])[measure]) out.set(col, *f);
            }
        }
        ++measure;
    }
}

void FormatAnalysisColumns(plat::SheetModel& s, const common::ColumnList<AnalysisColumn>& columns,
                           const AnalysisLooks& looks)
{
    // Covers the serials only; the other columns take their looks from their own lines below. The
    // font set here gives way in the emphasised rows once TotalAnalysisSheet makes them bold dark
    // red from column 1 on.
    const plat::Range serials{kAnalysisDaysRow, kAnalysisSerialCol, kAnalysisLastMeasureRow, kAnalysisSerialCol};
    s.setFont(serials, common::looks::arial8(looks.serialsBold));
    s.setAlignment(serials, plat::HAlign::Right, plat::VAlign::Centre, false);
    s.setNumberFormat(serials, QStringLiteral("0"));
    columns.formatColumns(s, kAnalysisHeadingRow, kAnalysisLastMeasureRow);
}

// Safe to repeat on the same sheet: sums start from 0 and never read the total column, and the
// fonts are reset before they are marked again.
void TotalAnalysisSheet(plat::SheetModel& s, int totalCol)
{
    const int last = kAnalysisLastRow;
    // The empty rows between the blocks get a sum of 0 as well, which the "#,##" format shows as
    // nothing. Starting at row 7 leaves the billing days out of the adding.
    for (int r = kAnalysisFirstTotalRow; r <= last; ++r) {
        plat::Decimal sum(0);
        // With 10, 20 and 30 in columns 3 to 5 the total is 60; once column 4 is hidden it is 40.
        for (int c = kAnalysisFirstMemberCol; c < totalCol; ++c)
            if (!s.isColHidden(c)) sum += s.number(r, c);
        s.setNumber(r, totalCol, sum);
    }
    // The figures' fonts: regular black, the negatives red, then the emphasised rows
    // bold dark red over them.
    s.setFont({kAnalysisDaysRow, kAnalysisCaptionCol, last, totalCol}, common::looks::arial8());
    // Comes after the totals are set, so a negative total is marked too, and after the font reset,
    // so a total that has turned positive loses its red.
    for (int r = kAnalysisDaysRow; r <= kNegativesTo; ++r)
        for (int c = kAnalysisFirstMemberCol; c <= totalCol; ++c)
            if (s.isNumber(r, c) && s.number(r, c) < plat::Decimal(0))
                s.setFont(plat::Range::cell(r, c), common::looks::arial8(false, kRed));
    s.setNumberFormat({kAnalysisDaysRow, kAnalysisFirstMemberCol, last, totalCol}, QStringLiteral("#,##"));
    // Applied last among the fonts, so a negative figure in one of these rows ends up bold dark
    // red and not plain red.
    for (int r : kEmphasised) s.setFont({r, kAnalysisSerialCol, r, totalCol}, common::looks::arial8(true, kDarkRed));
    plat::Border thin = plat::Border::allThin();
    thin.colour = kBlockBorder;
    for (const Block& b : kBlocks) s.setBorder({b.first, kAnalysisCaptionCol, b.last, totalCol}, thin);
    s.setLastRow(last);
}

void HideAnalysisColumn(plat::SheetModel& s, int col, int totalCol)
{
    // Columns count from 1, so anything lower is no column and changes nothing.
    if (col < 1) return;
    s.setColWidth(col, 0);
    TotalAnalysisSheet(s, totalCol);
}

} // namespace mis
