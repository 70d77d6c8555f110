#pragma once
// The bill analysis tables: for one billing period of the Vesper paper ("VSP") or the
// second daily ("VDLY"), one row of 27 figures per member of a category (bureau, unit,
// route, field promoter, field inspector) of the run's unit, written by the analysis
// phases of the Generate Bill driver after the period's bill and outstanding.
//
// One generator, BillAnalysis, stands behind the ten procedures (billing/phase_list.cpp
// registers it under proc::GenerateVesperBureauAnalysis ... GenerateVdlyUnitAnalysis).
// A run:
//   1. takes the period's billing days (CAgentDetails::GetTotalWorkingDays of the
//      run's product and unit);
//   2. deletes the unit's rows of the period from its own table;
//   3. lists the members, in code order: the unit's bureaus (any product), the unit
//      itself (its unitmaster row), the product's routes of the unit (circ_edition),
//      the product's field promoters and field inspectors of the unit; the bar counts
//      them (a category without members writes nothing and leaves the bar at 0);
//   4. finds the previous period: the greatest first and last day of the unit's rows
//      in the product's outstanding table that begin before this period (none: this
//      period itself), as "dd-MMM-yyyy To dd-MMM-yyyy";
//   5. works out every member's figures set-wise (billing/agent_details.h: a few
//      grouped reads for the whole category) and writes a row per member, one step of
//      the bar each.
// The figures of a member, with its code as the member filter (for the unit, as the
// unit filter), the run's product, scheme (the sale copies' scheme) and unit:
//   - billing days; sale, scheme and free copies over the period's publishing days
//     (the scheme copies "CMB00003", the free copies "CMB00002"; the second daily's
//     "CMB00028" and "CMB00027"), their total, and each divided by the billing days
//     (the exact quotient, kept to six places; 0 for a period without billing days);
//   - the period's bill of the scheme-copies and the sale scheme (the unit: the sale
//     scheme alone), the previous period's bill and the period's collection; the
//     outstanding of active and of disabled agents; returned copies and their value
//     (the promoters: the value of the previous period's returns);
//   - agents active now, who joined, were disabled, the salaried of each, the copies of
//     those who joined (active, and disabled since); copies added and removed by the
//     period's amendments and their difference (bill_progress).
// The unit writes its current amount, returned copies and their value whole; the
// promoters their six amounts (the current amount summed first) and returned copies
// whole; whole is the nearest whole number, halves away from zero.
//
// The run writes inside the transaction the driver holds for the phase: a failure
// leaves the period's earlier rows as they were.
#include <QString>

#include "billing/agent_details.h"
#include "billing/generation.h"

namespace billing {

/// The analysis table of a product's category (promoter, inspector, route, bureau or
/// unit): the second daily's circ_vdly<category>_bill_analysis, every other product's
/// the Vesper paper's circ_<category>_bill_analysis ("circ_bureau_bill_analysis",
/// "circ_vdlyunit_bill_analysis" ...). The one name of the tables, for their writer
/// and their readers.
QString AnalysisTable(const QString& productCode, common::AgentCategory category);
/// Its member code column ("" for the unit tables).
QString AnalysisMemberColumn(common::AgentCategory category);

/// The period before a run's period, as the analysis names it.
QString PreviousBillPeriod(const plat::Db& db, const CAgentDetails& stats, const GenerationParams& p);

/// One analysis procedure: the product's table of a category.
struct BillAnalysis {
    QString product;  ///< kVesper or kSecondDaily: the table and scheme codes it writes
    common::AgentCategory category = common::AgentCategory::Bureau;
    void run(const plat::Db& db, const GenerationParams& p, common::BatchProgress& progress) const;
};

} // namespace billing
