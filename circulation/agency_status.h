#pragma once
// Agency status: the agents of the unit, product and scheme who started (joined) or were
// dropped (disabled) within a period, with their promoter, inspector, ledger and
// security balances and copies.
//
// The sheet (10 columns, one heading row, data from row 5, no row-kind column, no
// totals): serial number, code, name, location, the date started or dropped, promoter,
// inspector, "Ledger Bal", "Sec Bal" and "Cur Copy". With no status chosen the sheet
// holds its titles and headings only.
//   - Started: agent_doj within the period, disabled or not, by date and code; the copies
//     are the agent's copies now (agent_current_copy).
//   - Dropped: disabled (agent_disabled 1) with agent_status_date within the period, by
//     date and code; the copies are those before the agent's last change: the previous
//     copies of its latest amendment of the product and scheme in the unit (the higher
//     amendment code on a tie), 0 when it has none.
//   - "Ledger Bal": the daily outstanding (circ_dlyoutstanding) of the month of the To
//     date; "Sec Bal": the security balance of the agent's outstanding row with the
//     latest month start within the period. Read from the daily's outstanding whatever
//     the product; 0 when there is no row.
// Everything is read in one query for the whole unit.
//
// Print: "rpt.prn", pages of 72 lines, a new page once a page holds more than 62 lines
// (57 agents a page), every page closed by a rule, two empty lines and the signature.
#include <QDate>
#include <QString>

#include "common/report.h"

namespace circulation {

enum class AgencyStatus { None, Started, Dropped };

struct AgencyStatusParams {
    common::ReportScope scope;
    AgencyStatus status = AgencyStatus::None;
    QDate from;
    QDate to;
};

class AgencyStatusReport : public common::Report<AgencyStatusParams> {
public:
    enum Col { SlNo = 1, Code, Name, Location, Date, Promoter, Inspector, LedgerBal, SecBal, CurCopy, Count };

    AgencyStatusReport() : Report(common::SheetBody(5, CurCopy + 1)) {}

    void setup(plat::SheetModel& s, const Params& p) override;
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;
    common::PrintPlan printPlan(const plat::SheetModel& s, const Params& p) const override;
    QString exportFileName(const QString& caption, const Params& p) const override
    {
        return exportName(caption, p.scope.unitCode, p.from);
    }
};

} // namespace circulation
