#pragma once
// The arrear monitoring chart without a window: each agent's unpaid share (the short) of
// the last six monthly bills, the balance before them, the current month's receipts and
// the post-dated cheques in hand, grouped by promoter or inspector.
//
// Months: M6 is the chosen date's month, M5 the month before it, and so on back to M0;
// the month before M0 gives the opening balance. A month key is "MMM-yy" (English month
// names) and a suffix (".Arr", ".CB", ".Bill", ".Sec", ".Copy", ".Cash", ".Chq", ".Pdc").
//
// Two stores:
//   the agent table   AgentTable of text columns keyed by their headings (the month
//                     columns by month keys; two columns share M5's ".CB" key and both
//                     are filled), filled by ArrearFigures; its column table in
//                     arrear_monitor.cpp
//   the sheet         the columns of its column table (arrear_monitor.cpp): title (row
//                     1), headings (row 2), from row 3 the unit and group headings, the
//                     agents shown, sub totals, the grand total, the column totals and a
//                     summary; Kind holds each row's kind.
//
// The figures are read set-wise: the agents, the no-issue days of M5, then five grouped
// queries over the unit (outstanding rows by agent code and date, the later row of a
// month winning; journal credits and debits by serial and month; receipts by serial,
// month and pay type; open post-dated cheques by serial), found for their agents by code
// and serial as the server matches them (plat::matchKey), applied in memory in the order
// bill, credits, cap at the closing balance, debits, receipts, cheques, in exact decimals.
#include <QDate>
#include <QString>

#include "common/codes.h"
#include "common/report.h"
#include "mis/monitors/monitor_sheet.h"

namespace plat {
class Db;
}

namespace mis {

/// The months of a chosen date.
struct ArrearMonths {
    QDate chosen;
    QDate first[7];      ///< first days of M0 to M6
    QDate beforeM0;      ///< first day of the month before M0
    QDate workingDate;   ///< first day of M0
    QDate prevMonthEnd;  ///< last day of M5
    /// "MMM-yy" of month k (0 to 6); -1 the month before M0.
    QString key(int k) const;
    /// Which month (-1 to 6) a day falls in; -2 outside.
    int monthOf(const QDate& day) const;
    /// "Arrear Statement[Promoterwise] - Receipts from 01-Jun-2008 to 15-Jun-2008".
    QString title(bool firstType) const;
    static ArrearMonths of(const QDate& chosen);
};

struct ArrearParams {
    common::ReportScope scope;
    QString productCode = codes::kDaily;
    QString unitCode;
    QString type = QStringLiteral("Promoter");  ///< "Promoter", "Inspector"
    QString subType;                            ///< a name; "" every name
    bool active = true;
    bool inactive = false;
    QString amountMin, amountMax, minMonths;    ///< the filter boxes as typed
    QDate chosen;
};

/// The agent table's columns keyed for `months`.
void LayArrearTable(AgentTable& table, const ArrearMonths& months);

/// Fills `table` (laid out by LayArrearTable) with the agents and their figures.
void ArrearFigures(const plat::Db& db, const ArrearParams& p, AgentTable& table);

class ArrearMonitorReport : public common::Report<ArrearParams> {
public:
    static inline const QString kCaption = QStringLiteral("Arrear Monitor");
    enum Col { Sl = 1, Code, Unit, Inspector, Promoter, Serial, Name, Location, Gap1, OB, Short1, Short2, Short3,
               Short4, Short5, Total5, MonthCount, Cash, Chq, Pdc, Gap2, Bill, Short6, CB5, Sec, Copy, Kind, Char, Count };

    ArrearMonitorReport() : Report(common::SheetBody(3, Kind)) {}

    void setup(plat::SheetModel& s, const Params& p) override;
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;
    bool prints() const override { return false; }
    QString exportFileName(const QString&, const Params&) const override { return kCaption; }

    /// The agent table of the last fill.
    const AgentTable& agents() const { return table_; }
    /// Writes the sheet from a filled table; returns the last row written.
    int writeSheet(const AgentTable& table, const Params& p, plat::SheetModel& s) const;

private:
    AgentTable table_;
};

/// The order of the agents and of the group rows: by unit, the group's name by `by`,
/// then the agent's code; without a type in no order.
MonitorOrder arrearOrder(GroupWalk::By by);
/// The group rows (MonitorWriter): headed by the group's key; an agent's row of kind " ";
/// the closing rows, their figures and the count even when no agent is listed. The looks
/// in Arial 8 across the row, in the window's text colour (arrearLooks() those of the
/// totals: blue, the grand total red).
common::GroupRows<ArrearMonitorReport::Col>::Rules arrearRows();
common::RowLooks arrearLooks();
common::RowLook arrearUnitLook();
/// The sheet's column table.
const common::ColumnTable<ArrearMonitorReport::Col>& arrearColumns();

} // namespace mis
