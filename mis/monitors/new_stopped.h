#pragma once
// The new versus stopped agents report without a window: the regular agents of one
// scheme who started (joined, still enabled) or stopped (disabled) within a date range,
// by unit and by promoter or inspector, with one row per ticked measure and one column
// per calendar month of the range. A typed agent code lists that agent of the unit
// alone, whatever its dates, status or use flag; the code rule (IsRegularAgentCode)
// still applies.
//
// The sheet:
//   row 1       "Agencies Started from 01-Dec-2007 to 15-Jun-2008" (or "Stopped")
//   rows 2, 3   headings; from column 10 one column per month: "MMM-yyyy" in row 2, the
//               month's days in row 3 (its issue days once Display has run)
//   row 4 on    "Unit : " rows, group headings, then per agent a block of max(n, 2)
//               rows (n the ticked measures): serial, code and name on its first row,
//               character and location on its second, the agent's keys (serial,
//               promoter, inspector, unit, code) in columns 4 to 8 of every row, the
//               measure labels in column 9 of its last n rows. A sub-total block
//               ("Sub", "Total", blue) closes each group and a grand-total block
//               ("Grand", "Total", the agent count) the report; their labelled rows
//               carry "St" or "Gt" in column 8, which ends up in a white font.
//   The sheet's last row is the empty row after the grand-total block.
//
// Monthly figures, read set-wise: the outstanding rows of the listed agents by unit and
// code (bill, closing balance, security, copies over the month's issue days; a later
// row of a month replaces an earlier one), their sales receipts (cash and drafts,
// cheques, all) and their dishonoured-cheque journals ("JE00011") by the chosen unit,
// product and serial (codes and serials found as the server matches them,
// plat::matchKey), each folded into its month in date order, the sum brought to a
// whole number (half to even) after every addition. A null amount leaves the figure as
// it stands; a month without issue days leaves its average sale empty. The figures are
// read before a row is written and set on the agents' rows by the row writer, which
// sums each measure apart ("Closing Bal." above 0 only) for the total blocks; every
// "Closing Bal." row is shaded light blue from its label to the last month. Every
// agent's rows take their figures, the first agent's too where no group heading stands
// above it (no type chosen: its block starts on row 5).
#include <QDate>
#include <QList>
#include <QString>
#include <array>

#include "common/codes.h"
#include "common/report.h"
#include "mis/monitors/monitor_sheet.h"

namespace plat {
class Db;
}

namespace mis {

/// The measures, in the order their rows stand in every block.
enum class Measure { Bill, Cash, Cheque, TotalColl, MShort, DisChq, ClosingBal, Security, AvgSale, AvgScheme };
inline constexpr int kMeasureCount = 10;

/// The row label of a measure ("Total Coll.", "Closing Bal." ...).
QString measureLabel(Measure m);

struct NewStoppedParams {
    common::ReportScope scope;
    QString productCode = codes::kDaily;
    QString unitCode;                           ///< the unit list's choice; none: no agent
    QString type = QStringLiteral("Promoter");  ///< "Promoter", "Inspector"
    QString subType;                            ///< a name; "" every name
    QString agentCode;                          ///< a typed code; "" none
    bool stopped = false;                       ///< "Stop Date" chosen
    QDate from, to;
    std::array<bool, kMeasureCount> measures{}; ///< ticked, by Measure

    int ticked() const;
};

/// The start date a screen opens with: the first day of the sixth month before
/// `today`'s (1 December 2007 for 15 June 2008).
QDate NewStoppedDefaultStart(const QDate& today);

/// The first days of the months from `from`'s month to `to`'s month (none when `from`
/// lies in a later month than `to`).
QList<QDate> NewStoppedMonths(const QDate& from, const QDate& to);

class NewStoppedReport : public common::Report<NewStoppedParams> {
public:
    static inline const QString kCaption = QStringLiteral("New Vs Stopped Agents Report");
    enum Col { Sl = 1, Code, Name, Serial, Promoter, Inspector, Unit, Key, Label, FirstMonth };

    NewStoppedReport() : Report(common::SheetBody(4, Key)) {}

    /// The title, the headings and one column per month of the range; the rows below
    /// emptied.
    void setup(plat::SheetModel& s, const Params& p) override;
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;
    bool prints() const override { return false; }
    QString exportFileName(const QString&, const Params&) const override { return QStringLiteral("New-Stopped Agents"); }
};

/// The columns: the leading ones, then one a month of the range, headed by its key
/// ("Mar-2008"), whose figures the writer totals by measure.
common::ColumnList<NewStoppedReport::Col> newStoppedColumns(const NewStoppedParams& p);
/// A writer over those columns sums each measure apart, "Closing Bal." above 0 only.
void newStoppedSums(common::RowWriter<NewStoppedReport::Col>& w);
/// The agents' order and where their rows break: by unit and promoter or inspector,
/// without a type by serial.
MonitorOrder newStoppedOrder(GroupWalk::By by);
/// The group rows on the writer (MonitorWriter): no kind on the headings; each total a
/// block of max(n, 2) rows, "Sub" (or "Grand" with the agents listed) over "Total", the
/// ticked measures' labels and sums on its last n rows marked "St" (or "Gt").
common::GroupRows<NewStoppedReport::Col>::Rules newStoppedRows(const NewStoppedParams& p);

} // namespace mis
