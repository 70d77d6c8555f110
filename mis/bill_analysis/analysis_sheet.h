#pragma once
// The measure rows of the bill analysis sheets: the figures the Generate Bill analysis
// phases store per member and billing period (the circ_*_bill_analysis tables), laid
// out one measure a row, one member or period a column, and a total column on the right.
//
// The sheet (both bill analysis reports):
//   rows 1 to 3    titles; row 4 the headings ("Sl No", "DESCRIPTION", one per column,
//                  the total's)
//   row 5          "*" "No of Billing Days" (never totalled)
//   rows 7 to 39   measures 1 to 30, the empty rows 6, 18, 27 and 36 between their blocks
//   row 40         the sheet's last row
// A figures column is one analysis row: the stored figures, "Total Sale Copies" to the
// nearest whole copy (halves away from zero) and four derived ones ("Avg Unsold",
// "Unsold %", "Collectable", "Short / Excess Amount"). The total column adds the shown
// figures columns row by row from row 7 (averages and percentages too); a column
// hidden by a double-click (width 0) is left out. Figures show as whole numbers with
// thousands grouped ("#,##", a zero empty), a negative figure red, rows 8, 14, 19, 23
// and 34 bold dark red.
//
// Which table holds a category's rows is the tables' writer's (billing::AnalysisTable
// of the current product): the second daily's circ_vdly<category>_bill_analysis under
// "VDLY", the Vesper paper's circ_<category>_bill_analysis under any other product.
#include <QList>
#include <optional>
#include <QString>

#include "common/agent_category.h"
#include "common/report_columns.h"
#include "platform/db.h"
#include "platform/sheet.h"

namespace mis {

/// The category numbered `position` in the request screens' lists (0 field inspector,
/// 1 field promoter, 2 bureau, 3 route, 4 the unit); none for any other.
std::optional<common::AgentCategory> AnalysisCategoryAt(int position);

/// The rows of the sheet.
/// The sheet's columns: the measure's serial and caption, then one column a member or
/// a period from the first member's, the total after the last.
enum AnalysisColumn : int { kAnalysisSerialCol = 1, kAnalysisCaptionCol, kAnalysisFirstMemberCol };
inline constexpr int kAnalysisHeadingRow = 4;
inline constexpr int kAnalysisDaysRow = 5;
inline constexpr int kAnalysisFirstTotalRow = 7;
inline constexpr int kAnalysisLastMeasureRow = 39;
inline constexpr int kAnalysisLastRow = 40;

/// One measure row: its row, its serial ("*" on the billing days) and its caption.
struct AnalysisMeasure {
    int row;
    QString serial;
    QString caption;
};
/// The 31 measure rows, top to bottom.
const QList<AnalysisMeasure>& AnalysisMeasures();

/// The sheet's columns: the two lead columns ("Sl No", "DESCRIPTION": the description
/// 7500 wide, or 6500 for a narrow caption), then the figures columns the fill adds, one
/// a member or period and the total, whose count follows the data.
common::ColumnList<AnalysisColumn> AnalysisColumns(bool narrowCaption = false);
/// A figures column `width` wide, right-aligned from the heading row down.
common::Column<AnalysisColumn> AnalysisFigureLine(int width);
/// The headings and widths of the two lead columns.
void LayAnalysisLeadColumns(plat::SheetModel& s, bool narrowCaption = false);
/// Columns 1 and 2 of the measure rows alone: the serials (numbers, "*" as text) and
/// captions, as WriteAnalysisRows writes them.
void WriteAnalysisRowCaptions(plat::SheetModel& s);

/// The figures of one analysis row (all columns of a circ_*_bill_analysis row), a
/// measure's each in AnalysisMeasures()' order. "Avg Unsold" is none when the row has
/// no billing days, "Unsold %" when it has no sale copies.
using AnalysisFigures = QList<std::optional<plat::Decimal>>;
AnalysisFigures FiguresOf(const plat::Row& r);

/// The measure rows, row by row through a writer over `columns`: the serial, the
/// caption and in each figures column (from column 3) the figures of its analysis row,
/// `figures[c - 3]` (none: the column stays empty). `daysAcross` set: the billing days
/// row holds it in every figures column, the total's included.
void WriteAnalysisRows(plat::SheetModel& s, const common::ColumnList<AnalysisColumn>& columns,
                       const QList<std::optional<AnalysisFigures>>& figures,
                       const std::optional<plat::Decimal>& daysAcross = std::nullopt);

/// Whose looks the figures take where the two reports differ.
struct AnalysisLooks {
    bool serialsBold = false;  ///< column 1 of rows 5 to 39 bold
};

/// Column 1 of the measure rows (number format "0", right, ARIAL 8) and the figures
/// columns from column 3 right-aligned, as their lines say.
void FormatAnalysisColumns(plat::SheetModel& s, const common::ColumnList<AnalysisColumn>& columns,
                           const AnalysisLooks& looks);

/// The total column `totalCol` from row 7 down: the sum of every shown column from 3 to
/// `totalCol` - 1; then the looks of the figures (negatives red, the five emphasised
/// rows, "#,##", the borders of the blocks) and the sheet cut to 40 rows. Run after
/// every fill and after a column is hidden.
void TotalAnalysisSheet(plat::SheetModel& s, int totalCol);

/// A double-click on column `col`: the column hidden (width 0), the totals again.
void HideAnalysisColumn(plat::SheetModel& s, int col, int totalCol);

} // namespace mis
