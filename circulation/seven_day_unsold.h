#pragma once
// The seven-day unsold print order (Seven Day Unsold PO, every product but the daily):
// per agent a block of three rows, the copies supplied ("S"), the unsold copies returned
// ("U") and the returns as a percentage of the supply ("%"), one column per report day;
// grouped by a category with a SubTotal row per group; at the foot the Grand Total
// (copies supplied), the Return Total and the Return %; a Diff column on the S rows.
//
// The copies supplied are the seven-day print order's copies (seven_day.h). Returns
// count on the day they were entered, each return once, cancelled ones too, for the
// agents that hold copies of a counted scheme on that day. The percentage is the
// returns over the supply rounded to two places ("12.5%"), red when the ratio rounded
// to two places is above 7 %, green otherwise; Return % is the whole per cent.
//
// Rows: an agent's block S, U, % (its serial, code and name on S in white, shown on U),
// the next block three rows below. With a category: a heading, the blocks (the first
// right below the heading for promoters, inspectors and bureaus; for editions and
// sub-areas the first group's too, later groups' three rows below their heading), the
// SubTotal right below the last % row, a blank row. The Grand Total three rows below
// the last S row (five with a category), then Return Total and Return %. The summary
// holds the supplied copies per group (one hidden column before the days).
//
// No print; its exports name the unit in the unit box.
#include "circulation/seven_day.h"

namespace circulation {

class SevenDayUnsoldPrintOrderReport : public SevenDayBuilder {
public:
    /// After the name, the narrow column marking an agent's three rows "S", "U" and "%".
    enum UnsoldCol { Mark = NameLocation + 1 };
    void setup(plat::SheetModel& s, const Params& p) override;
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;

    /// The percentage text of a return over a supply above 0 ("7.14%") and whether it
    /// shows red.
    static QString returnPercent(long long returned, long long supplied);
    static bool returnIsHigh(long long returned, long long supplied);

protected:
    common::ColumnList<Col> leadColumns() const override;
    int summaryLeadColumns() const override { return 3; }
    QString exportUnit(const Params& p) const override { return p.reportUnit; }
};

} // namespace circulation
