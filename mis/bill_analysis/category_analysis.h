#pragma once
// The category-wise bill analysis: the figures of one billing period side by side, one
// column per member of the chosen category and a total column, the measure rows of
// analysis_sheet.h down the side.
//
// Two layouts:
//   - units (the fifth category): one column per unit the user may work in, by
//     priority, headed by its code, each from the unit analysis table;
//   - members (field inspectors and promoters by code, bureaus and routes by name): one
//     column per member headed by its name (a route by the text after its first "- "),
//     each from its category's table. A request naming a unit lists that unit's members
//     and reads their rows of that unit; a request naming none (empty or "ALL") lists
//     the members of the user's units and reads each member's rows of its own unit, so
//     no other unit's figures show.
// The promoter, bureau and route columns write a found row's billing days into row 5 of
// every column, the total's included. A request naming a unit the user may not work in
// is refused.
//
// No print. Export: the sheet, proposed as the caption and the login unit.
#include <QDate>
#include <QString>

#include "common/report.h"

namespace mis {

struct CategoryAnalysisParams {
    common::ReportScope scope;
    int category = -1;  ///< the position in the request's category list (0 to 4)
    QString unit;       ///< the unit text as requested ("" or "ALL": every unit of the user)
    QDate from, to;     ///< the period's days (kept with the request)
    QString period;     ///< the period text, the key of every look-up
};

class CategoryAnalysisReport : public common::Report<CategoryAnalysisParams> {
public:
    CategoryAnalysisReport() : Report(common::SheetBody(5)) {}

    void setup(plat::SheetModel& s, const Params& p) override;
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;
    bool prints() const override { return false; }
    QString exportFileName(const QString& caption, const Params& p) const override;

    /// Whether the request names a unit (blanks around it ignored).
    static bool namesUnit(const QString& unit);
    /// The title of row 3 ("" when the request's layout has none).
    static QString title(const Params& p);
    /// A route's heading: its name after the first "- " (any case), or the whole name.
    static QString routeHeading(const QString& name);
};

} // namespace mis
