#pragma once
// The daily amendment report: the amendments of the product dated on one day in one
// unit (the unit box's, which must be one the user may work in), for the agents who
// hold a detail row of the current scheme there, with the copies before, added, taken
// off and after, and their totals.
//
// The sheet (13 columns, one heading row, data from row 5, no row-kind column): one row
// per amendment (serial number, the agent's code of its current-scheme detail row, name,
// place, the amendment's own scheme name, the route code, inspector, promoter, Prev,
// Plus, Minus, Current and an empty Remarks), an empty row and the "Total" row. A unit
// the user may not use, or an empty box, lists nothing: the Total row of zeros on row 6.
//
// What a user sees depends on the user type, as the amendment list does:
//   - a user who sees only rows whose use flag is 0: those amendments alone, agents
//     without an inspector row included (empty "Insp"), by scheme, promoter and
//     amendment code;
//   - a user who sees every row: every amendment, only agents whose inspector row
//     exists, by amendment code (the order of entry).
// Titles and the export's name carry the login unit, whatever unit the box holds. No print.
#include <QDate>
#include <QString>

#include "common/report.h"

namespace circulation {

struct DailyAmendmentParams {
    common::ReportScope scope;
    QDate date;
    QString unitCode;  ///< the unit box's text
};

class DailyAmendmentReport : public common::Report<DailyAmendmentParams> {
public:
    enum Col { SlNo = 1, Code, Name, Place, Scheme, Edition, Insp, Promoter, Prev, Plus, Minus, Current, Remarks, Count };

    DailyAmendmentReport() : Report(common::SheetBody(5, Remarks + 1)) {}

    void setup(plat::SheetModel& s, const Params& p) override;
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;
    bool prints() const override { return false; }
    QString exportFileName(const QString& caption, const Params& p) const override
    {
        return exportName(caption, p.scope.unitCode, p.date);
    }
};

} // namespace circulation
