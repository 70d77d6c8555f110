#pragma once
// The collection target report: for every agent of a unit (or of one promoter, inspector
// or route) what was to be paid for the billing month, the collectable, against what
// came in after the month up to a till date; grouped by category with Sub Totals and a
// Grand Total. The build is the collection builder (collection_builder.h) with its own
// options: the agents with their daily outstanding row of the month, then the receipts,
// the net journals and the waiting post-dated cheques of the window, each merged by
// agent code.
//
// The billing month is always the month before the till date's month.
//
// The sheet (11 columns shown, the kinds in column 22):
//   row 1        "VS - " and the product's name
//   row 2        the unit's name
//   row 3        "Collection Target" at the layout; the report's title after a Show
//   rows 4, 5    the headings; columns 6 and 7 headed by the month's and the previous
//                month's full names over "Contribution"
//   row 6 on     the rows of the build; columns 8 to 10 shaded light blue
// Agent line, daily only (every other product shows the agent alone):
//   5 ledger balance, 6 the month's contribution, 7 the previous month's: whole rupees,
//     written only when above 0;
//   8 collectable: the ledger balance, but no more than the two contributions together;
//   9 achievement: the receipts (whole), less the net journals (whole), not below 0,
//     plus the waiting cheques (whole);
//   10, 11 the collectable and the ledger balance less the achievement, not below 0;
//     an agent without receipts keeps them as they are (negative ones too).
// The contribution columns of the outstanding row are read as they stand (null as 0).
//
// Print: "os.prn", the collection family's plan (CollectionPrintPlan), the headings
// "Contribution" cut to their ten columns.
#include <QDate>
#include <QString>
#include <utility>

#include "common/report.h"
#include "mis/collection/collection_analysis.h"

namespace mis {

/// The report's columns: the agent's four of the collection family, then its own (in a
/// namespace of their own, so that their sentinel Count is theirs alone).
namespace target_columns {
enum TargetColumn : int {
    kTgtSlNo = kColSlNo,
    kTgtCode = kColCode,
    kTgtName = kColName,
    kTgtPlace = kColPlace,
    kTgtLedger,
    kTgtContribution,
    kTgtPrevContribution,
    kTgtCollectable,
    kTgtAchievement,
    kTgtCurrentShort,
    kTgtLedgerShort,
    Count
};
} // namespace target_columns
using namespace target_columns;
inline constexpr int kTargetShownCols = kTgtLedgerShort;
static_assert(kTgtLedger == kColPlace + 1, "the report's own columns follow the agent's four");

/// The billing month of a till date: the first and last day of the month before it.
std::pair<QDate, QDate> TargetPeriod(const QDate& till);
/// The period box's text: "dd-MMM-yyyy To dd-MMM-yyyy".
QString TargetPeriodText(const QDate& from, const QDate& to);

/// The sheet's layout: rows 1 to 5, widths, frozen panes; the month headings from `from`.
void SetupCollectionTargetSheet(const common::ReportBase& report, plat::SheetModel& s,
                                const common::ReportScope& scope, const QString& unitName, const QString& title,
                                const QDate& from);

/// The builder's options of this report for a product.
CollectionOptions CollectionTargetOptions(const QString& productCode);

/// The light blue of columns 8 to 10 on a data row.
void ShadeTargetRow(plat::SheetModel& s, int row);

class CollectionTargetReport : public common::Report<CollectionAnalysisParams> {
public:
    CollectionTargetReport() : Report(common::SheetBody(kCollectionFirstRow, kColRowKind)) {}
    void setup(plat::SheetModel& s, const Params& p) override;
    /// The build; returns the row after the Grand Total.
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;
    /// The collection family's plan, "Contribution" printed as its first ten letters.
    common::PrintPlan printPlan(const plat::SheetModel&, const Params&) const override
    {
        return CollectionPrintPlan({kTgtContribution, kTgtPrevContribution});
    }
    /// The caption, the unit box's code and From.
    QString exportFileName(const QString& caption, const Params& p) const override
    {
        return exportName(caption, p.request.unitCode, p.request.from);
    }
};

} // namespace mis
