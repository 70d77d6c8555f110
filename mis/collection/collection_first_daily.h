#pragma once
// The first daily collection analysis: the daily's agents that have an outstanding row of
// the billed month (circ_dlyoutstanding), with its balance, arrear, bill, security and
// average copies, the journals and dishonoured cheques posted after the month, the cash
// and cheque receipts collected after it up to a till date, and what each agent still
// owes; grouped by promoter, inspector, bureau or route, a "Sub Total" per group and a
// "Grand Total". The build is the collection builder (collection_builder.h) with its
// own options: the agents driven by the outstanding rows, the category master joined
// where it exists (agents without one head the report without a heading), journals of
// every head and flag, cash receipts by the agent's use flag, cheques by none.
//
// The sheet (21 columns, no kind column, no fill):
//   row 1        "VS - " and the product's name
//   row 2        the login unit's name (the login context's, whatever unit is asked)
//   row 3        "Outstanding Report of <To's month> upto <till>" ("<Category>wise ..."
//                with a category; " [<member>]" after it when a member code is typed)
//   rows 4, 5    the headings; rows 1 to 5 and columns 1 to 4 frozen
//   row 6 on     the rows of the build
// Every figure is a number shown "#,##"; none is held at zero.
//
// Print: "os.prn", 72-line pages, thirteen fields a line; the rows whose first cell is
// "Sub Total" or "Grand Total" print as total blocks, every other row as a detail line,
// and the print ends after the Grand Total.
#include <QDate>
#include <QString>

#include "common/report.h"
#include "mis/collection/collection_analysis.h"

namespace mis {

/// Row 3 of the sheet for a request.
QString FirstCollectionTitle(const CollectionRequest& request);

/// The sheet's layout: rows 1 to 5 (row 1 the scope's product, row 2 its unit), widths,
/// frozen panes, and the data area's lines down to the sheet's row count as it stands.
void SetupFirstCollectionSheet(const common::ReportBase& report, plat::SheetModel& s,
                               const common::ReportScope& scope, const QString& title);

/// The builder's options of this report.
CollectionOptions FirstCollectionOptions();

/// The print: "os.prn", thirteen fields a line, total blocks read from the first cell.
common::PrintPlan FirstCollectionPrintPlan();

/// The Till Date a pick of a period proposes: the last day of the month after its last day.
QDate FirstCollectionTillAfterPick(const QDate& lastDay);

/// The first period that can be reported begins after this day.
inline const QDate kFirstCollectionFloor{2007, 1, 1};

class FirstCollectionAnalysisReport : public common::Report<CollectionAnalysisParams> {
public:
    FirstCollectionAnalysisReport() : Report(common::SheetBody(kCollectionFirstRow)) {}
    void setup(plat::SheetModel& s, const Params& p) override;
    /// The data area's lines drawn again each time its rows are emptied: before the
    /// build's checks, so a Show they refuse keeps them too.
    void setupBody(plat::SheetModel& s, const Params& p) override;
    /// The build sets the counter on the headings (5) before its checks, so a Show they
    /// refuse leaves it there and Export saves the titles and headings.
    int refusedRowCounter() const override { return firstDataRow() - 1; }
    /// The build; returns the row after the Grand Total. An empty period is refused
    /// (field "period"), and so is a period beginning on or before 1 January 2007.
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;
    common::PrintPlan printPlan(const plat::SheetModel&, const Params&) const override
    {
        return FirstCollectionPrintPlan();
    }
    /// The caption, the unit box's code and From.
    QString exportFileName(const QString& caption, const Params& p) const override
    {
        return exportName(caption, p.request.unitCode, p.request.from);
    }
};

} // namespace mis
