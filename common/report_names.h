#pragma once
// The names every report shares: the row kinds its hidden kind column holds, the number
// formats of its cells and the field names its refusals carry.
//
// A fill writes a kind with these, a print plan reads rows by them (plan.kinds[...]),
// and a screen maps a refusal's field to its box by them (mapField). The kinds are
// compared exactly, case included: "EndTot" and "endtot" are two kinds, each named
// here for the report that prints it differently.
//
//   row.next(common::kinds::kDetail);                               // report_rows.h
//   plan.kinds[common::kinds::kGrandTotal] = {...};                 // print_plan.h
//   mapField(common::fields::kTo, DTTo);                            // report_frame.h
#include <QString>

namespace common {

/// Row kinds of the hidden kind column (report.h).
namespace kinds {
inline const QString kDetail = QStringLiteral("det");         ///< a detail row, also a blank printed line
inline const QString kBlank = QStringLiteral("x");            ///< a blank row
inline const QString kBlankLine = QStringLiteral("blank");    ///< a blank row printed as an empty line
inline const QString kHeading = QStringLiteral("head");       ///< a group's heading
inline const QString kName = QStringLiteral("edname");        ///< a group's name row (a route, a category)
inline const QString kPromoterName = QStringLiteral("pname"); ///< a promoter's heading row
inline const QString kSubTotal = QStringLiteral("subtot");    ///< a group's sub total
inline const QString kSubTotalShort = QStringLiteral("stot"); ///< a sub total printed on one line
inline const QString kTotal = QStringLiteral("total");        ///< a bill's or a list's total
inline const QString kEndTotal = QStringLiteral("EndTot");    ///< the closing total of a list
/// The last group's sub total that closes the promoter-wise list (ends the print).
inline const QString kLastSubTotal = QStringLiteral("endtot");
inline const QString kGrandTotal = QStringLiteral("gtot");    ///< the grand total

/// The collection analyses' totals (the collection builder's rows); the circulation
/// listings write the sub total's kind as the text of their sub-total rows.
inline const QString kCollectionSubTotal = QStringLiteral("SubTotal"); ///< a category's or group's sums
inline const QString kCollectionGrandTotal = QStringLiteral("GTot");   ///< the whole report's sums

/// The MIS monitors' rows: a group's heading, its total and the grand total.
inline const QString kMonitorGroupHeading = QStringLiteral("sth");
inline const QString kMonitorSubTotal = QStringLiteral("st");
inline const QString kMonitorGrandTotal = QStringLiteral("gt");
/// The new versus stopped agents report's totals, on each measure's row of a total block.
inline const QString kMonitorMeasureSubTotal = QStringLiteral("St");
inline const QString kMonitorMeasureGrandTotal = QStringLiteral("Gt");
} // namespace kinds

/// Number formats of sheet cells.
namespace formats {
inline const QString kWhole = QStringLiteral("0");        ///< a whole number: copies, counts
inline const QString kFixed2 = QStringLiteral("0.00");    ///< money: two decimals, no grouping
inline const QString kFixed3 = QStringLiteral("0.000");   ///< a rate after commission
inline const QString kGrouped = QStringLiteral("#,##");   ///< a whole number grouped by thousands
} // namespace formats

/// Field names of refusals (ReportRefusal::field, progress.h): the parameter whose box
/// takes the focus.
namespace fields {
inline const QString kFrom = QStringLiteral("from");
inline const QString kTo = QStringLiteral("to");
inline const QString kPeriod = QStringLiteral("period");
inline const QString kUnit = QStringLiteral("unit");
inline const QString kAgent = QStringLiteral("agent");
inline const QString kCode = QStringLiteral("code");
inline const QString kCategory = QStringLiteral("category");
inline const QString kCount = QStringLiteral("count");
inline const QString kPickDate = QStringLiteral("pickDate");
inline const QString kStartDay = QStringLiteral("startDay");
inline const QString kEndDay = QStringLiteral("endDay");
} // namespace fields

} // namespace common
