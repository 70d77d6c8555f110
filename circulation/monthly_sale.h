#pragma once
// The monthly sale confirmation: each agent's copies on every day of a period, for the
// login unit and product.
//
// A day's copies of an agent code are its copies by the latest amendment
// (copies_by_day.h), the product's free copies left out ("CMB00005" for the daily,
// "CMB00002" for every other product). The agents are those with copies on the To date,
// in agent-code order.
//
// The sheet (one heading row, data from row 5, no row-kind column): column 1 the code,
// column 2 the name, ", " and the place, then one column per day from From to To headed
// "dd-MM-yy"; each cell the agent's copies that day (empty when none); two rows below the
// last agent (row 7 when there is none) the "SubTotal" row with each day's total. A day
// on which the product is not published in the login unit stays empty, in the
// "SubTotal" row too; when every day is such a day there is no "SubTotal" row. From
// after To, or more than 257 days, is refused.
//
// Print ("dlist.prn", the category-wise despatch list's page, a footer on every page):
// the days in blocks of eleven columns, each block a run of pages of its own under its
// own heading line: the agents as detail lines and the "SubTotal" as a rule and a bold
// line; the code in 10 columns, the name in 21 (its heading's width) and each day in 9,
// so that the figures stand under their day's heading. Export: the sheet.
#include <QDate>
#include <QString>

#include "common/report.h"

namespace circulation {

struct MonthlySaleParams {
    common::ReportScope scope;
    QDate from, to;
};

class MonthlySaleReport : public common::Report<MonthlySaleParams> {
public:
    /// The columns before the days (its LeadingColumnTable's), then a day a column from
    /// FirstDay on, made as the period runs.
    enum Col : int { Code = 1, Name, FirstDay };
    /// The most days a period may hold.
    static constexpr int kMaxDays = 257;
    /// Day columns of one printed block.
    static constexpr int kBlockDays = 11;
    /// The row kind column of the print's sheet (printSheetOf).
    static constexpr int kBlockKind = 15;

    MonthlySaleReport() : Report(common::SheetBody(5, 0)) {}

    void setup(plat::SheetModel& s, const Params& p) override;
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;
    common::PrintResult print(const plat::SheetModel& s, const Params& p) const override;
    QString exportFileName(const QString& caption, const Params& p) const override;

    /// The sheet the print walks: the titles, and for each block of eleven days its
    /// heading row, its agent rows ("det"), a blank row ("x") and the "SubTotal"
    /// ("subtot"), the day columns of the block in columns 3 to 13, the kinds in column
    /// 15. A block after the first opens with its heading row, of kind "block".
    static plat::SheetModel printSheetOf(const plat::SheetModel& s);
    /// The print plan of printSheetOf()'s sheet.
    static common::PrintPlan blockPlan(const plat::SheetModel& blocks);
};

} // namespace circulation
