#pragma once
// The collection analysis summary: the collection analysis chart grouped by the
// member's code (two members of one name stay apart, an empty code opens its group like
// any other), with a second sheet of one row per group and the Grand Total.
//
// The detail sheet is the chart's (collection_analysis.h), built with SummaryOptions():
// the journals count whatever the agent's use flag, the cash sums add each row's whole
// cash. The summary sheet has the chart's 22 columns, column 1 headed "Category" and
// 7900 wide, Code, Name and Place hidden (their headings written):
//   rows 1 to 5   laid out once, when the screen opens (its titles stay as they were)
//   row 5 + k     group k: the member's name ("No Inspector" when it has none, whatever
//                 the category; empty column 1 without a category) and the figures of
//                 the group's Sub Total; the last group's "Total Colln" is not floored
//                 at 0 and its net and current balance are the sums unrounded
//   two rows on   "Grand Total", the detail sheet's Grand Total
// Export saves the summary sheet, rows 1 to its Grand Total.
#include "mis/collection/collection_builder.h"
#include "platform/sheet.h"

namespace mis {

/// The chart's options grouped by the member's code, journals without the agent's use
/// flag, the cash sums adding each row's whole cash.
CollectionOptions SummaryOptions();

/// The column headings and widths of the summary sheet over a laid-out collection sheet.
void SetupSummarySheet(plat::SheetModel& s);

/// Empties the summary sheet's rows from 6 on.
void ClearSummarySheet(plat::SheetModel& s);

/// The summary rows of a built model from row 6; returns the Grand Total's row, which
/// becomes the sheet's last row.
int WriteSummarySheet(plat::SheetModel& s, const CollectionModel& model);

} // namespace mis
