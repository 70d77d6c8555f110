#pragma once
// The category-wise despatch list: every agent's copies on a date, grouped by a category
// (promoter, inspector, assistant manager, edition, thaluk, panchayath, bureau, region),
// for all members of the category or one.
//
// The sheet (15 columns, one heading row, data from row 5, the row kind in column 15):
// for each group (by the category's name: two members of one name form one group) a
// heading ("edname"), one row per agent code ("det"), a blank row ("x") and the "Sub
// Total" ("subtot"), a blank row between groups, and at the end a blank row and the
// "Grand Total" ("gtot"). An agent row gives the sale and scheme copies of the day before,
// those added and taken off on the date, the same for the free copies, the sales, the
// free copies, a bonus copy (more than 50 sale copies on the date), the total free and the
// total. The last agent code carries over a group change (no second row when the next
// group opens with it); a code met again later in another group is listed again.
//
// The copies are the replay of amendments (copies_on_date.h) for the whole unit at once,
// reading the day's amendments and the base copies of each agent code with its serial
// number; every user counts every amendment. Only the Vesper paper and the daily are
// worked out: any other product is refused ("WKLY" with "Code Not Written for Weekly"),
// and so is a Show without a category.
//
// Print: "dlist.prn" (print_order_common.h, categoryDespatchPrint, with the fields of its
// column table); Export: the sheet.
#include <QDate>
#include <QString>

#include "circulation/copies_on_date.h"
#include "common/agent_category.h"
#include "common/report.h"

namespace circulation {

struct CategoryDespatchParams {
    common::ReportScope scope;
    std::optional<common::AgentCategory> category;
    QString code;  ///< one member of the category; empty for all
    QDate date;
};

class CategoryDespatchReport : public common::Report<CategoryDespatchParams> {
public:
    /// The columns: after the figures a narrow empty one, the row kind after it.
    enum Col {
        Code = 1, Name, LastDay, Plus, Minus, LastDayFree, FreePlus, FreeMinus, Sales, Free, Bonus, TotalFree, Total,
        Gap, Kind, Count
    };
    static constexpr int kKindColumn = Kind;

    CategoryDespatchReport() : Report(common::SheetBody(5, kKindColumn)) {}

    void setup(plat::SheetModel& s, const Params& p) override;
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;
    common::PrintPlan printPlan(const plat::SheetModel& s, const Params& p) const override;
    QString exportFileName(const QString& caption, const Params& p) const override
    {
        return exportName(caption, p.scope.unitCode, p.date);
    }
};

/// The category's agents of the unit and product, one row per agent code and scheme:
/// sub_category (the category's name), agent_scheme_code, agent_serialno, agent_code,
/// agent_name; by name, agent code and scheme. Every category but the region leaves the
/// disabled agents out; a code narrows it to that member.
SqlText categoryAgentsQuery(common::AgentCategory category, const QString& unit, const QString& product,
                             const QString& code);

} // namespace circulation
