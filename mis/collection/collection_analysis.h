#pragma once
// The collection analysis chart: every agent of a unit, product and scheme (or of one
// promoter, inspector or route) with the balance, arrear, bill, security and average
// copies of one billed period, the journals and dishonoured cheques posted after it,
// the cash and cheque receipts collected after it up to a till date, and what the agent
// still owes, grouped by category with Sub Totals and a Grand Total. The build is the
// collection builder (collection_builder.h) with the chart's options.
//
// The sheet (22 columns, 21 shown):
//   row 1        "VS - " and the product's name
//   row 2        the unit's name (the request screen's unit name box)
//   row 3        the title: "Outstanding Report of <To's month> upto <till>", or with a
//                category "<Category>wise Outstanding Report of <the next day's month>
//                as on <till>" ("upto <till> [<member>]" with a member)
//   rows 4, 5    the headings; rows 1 to 5 and columns 1 to 4 frozen
//   row 6 on     the rows of the build; column 22 their kinds
// Column 12 ("Actual Colble") shows for the daily alone; 17 ("Total Colln") and 22
// never show. The columns under "Journals", "Receipt" and "Cur. Bal." are shaded on
// the rows above the row count the previous report of the window left (the whole sheet
// at the first report).
//
// Print: "os.prn", the collection family's plan (CollectionPrintPlan): 72-line pages,
// the page test before the kind, a 7-line header, ten fields a line.
//
// The chart II (fieldStaff) is the same report over 25 columns: the agent's character,
// promoter and inspector after the hidden kinds (headed "Char.", "Promoter",
// "Inspector" in row 5), the looks of the rows carried to column 25; a daily agent
// without a promoter or inspector of the unit and product is not listed
// (ChartIIOptions).
#include <QDate>
#include <QString>

#include "billing/period_from.h"
#include "common/report.h"
#include "mis/collection/collection_builder.h"
#include "mis/collection/collection_analysis_summary.h"

namespace mis {

struct CollectionAnalysisParams {
    common::ReportScope scope;
    CollectionRequest request;
    /// Read for a Show: row 3 carries the report's title from the layout on, so a
    /// refused Show keeps it.
    bool titled = false;
    /// The chart II: the agent's character, promoter and inspector in columns 23 to 25
    /// (ChartIIOptions).
    bool fieldStaff = false;
    /// The collection analysis summary: grouped by the member's code, with the summary
    /// sheet (collection_category_summary.h), which Export saves.
    bool summary = false;
};

inline const QString kSelectBillingPeriod = QStringLiteral("Please Select the billing period.   ");

/// Row 3 of the sheet for a request.
QString CollectionTitle(const CollectionRequest& request);

/// Rows 1 to 3 of a collection sheet, the report's title rows (its 21 columns, row 2
/// `unitName`), rows 1 to 5 and columns 1 to 4 frozen.
void CollectionTitleRows(const common::ReportBase& report, plat::SheetModel& s, common::ReportScope scope,
                         const QString& unitName, const QString& title);

/// The sheet's layout: rows 1 to 5 (row 1 the scope's product, row 2 `unitName`),
/// widths, frozen panes, and the data area's lines down to the sheet's row count as it
/// stands.
void SetupCollectionSheet(const common::ReportBase& report, plat::SheetModel& s, const common::ReportScope& scope,
                          const QString& unitName, const QString& title, bool fieldStaff = false);

/// The print of a collection sheet: "os.prn", 72-line pages, ten fields a line; the
/// headings of the sheet columns `cutHeadings` cut to their fields.
common::PrintPlan CollectionPrintPlan(const QList<int>& cutHeadings = {});

class CollectionAnalysisReport : public common::Report<CollectionAnalysisParams> {
public:
    CollectionAnalysisReport() : Report(common::SheetBody(kCollectionFirstRow, kColRowKind)) {}
    /// The summary's second sheet, laid out at the first setup of a summary only.
    plat::SheetModel summary;
    void setup(plat::SheetModel& s, const Params& p) override;
    /// The chart's empty data area keeps its looks (the journals bold and centred, the
    /// figures' lines), a refused Show's too; the chart II and the summary clear them
    /// with the rows.
    void setupBody(plat::SheetModel& s, const Params& p) override;
    /// A Show refused for its period leaves the counter on the headings (5), so Export
    /// saves the titles and headings.
    int refusedRowCounter() const override { return firstDataRow() - 1; }
    /// The build; returns the row after the Grand Total. An empty period is refused
    /// (field "period").
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;
    common::PrintPlan printPlan(const plat::SheetModel&, const Params&) const override { return CollectionPrintPlan(); }
    /// The caption, the unit box's code and From.
    QString exportFileName(const QString& caption, const Params& p) const override
    {
        return exportName(caption, p.request.unitCode, p.request.from);
    }
    const plat::SheetModel& exportSheet(const plat::SheetModel& sheet, const Params& p) const override
    {
        return p.summary ? summary : sheet;
    }

private:
    bool summaryLaid_ = false;
};

// ---- the request screen's rules, without a window

/// From after a pick of a period: the first day its text names for the weekly billed
/// products ("VSP", "VDLY"), the 1st of its last day's month for the others.
billing::PeriodFrom CollectionFromRule(const QString& productCode);
/// The Till Date a pick proposes: the daily's by the month after the bill month and
/// today, every other product's a week after the period.
QDate CollectionTillAfterPick(const QString& productCode, const QDate& lastDay, const QDate& today);
/// A Till Date the user set, held to the last day of the month after the period's last
/// day; a period text without a last day leaves it as set.
QDate LimitTillDate(const QString& period, const QDate& till);
/// The chart II's hold on a Till Date: only month numbers compared, a Till Date whose
/// month is past the month after the period's becomes the last day of that month in
/// the period's year; a period in November or December never moves it.
QDate LimitTillMonth(const QString& period, const QDate& till);

} // namespace mis
