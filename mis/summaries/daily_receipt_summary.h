#pragma once
// The monthly collection summary: the daily's sales collection of each circulation unit
// month by month, for the same days in every month of a range of months.
//
// The sheet (no title rows of the usual reports, no row-kind column):
//   row 1        column 2: "Collection Analysis Report - Date Range (<start day> to
//                <end day>)"
//   row 2        the headings: "Sl", "Unit", one column per month ("MMM-yy"), "Avg", " %"
//   row 3 on     three sections, "Cash" (every pay type but cheque), "Cheque" (pay type
//                1) and "Collection" (every pay type): a heading row, one row per unit
//                (column 1, hidden, its code; column 2 its serial number from 1 in each
//                section; column 3 its name) and a "Total" row; two blank rows between
//                sections. Column 1 holds "Br" on heading and Total rows.
// The last month's column is shaded and does not enter "Avg", the average of the months
// before it; " %" is the unit's "Avg" as a share of its section's "Avg". Every figure
// ends rounded to a whole number, halves to even; each Total is the rounded sum of the
// section's unrounded unit figures, so it may differ a little from the sum of the cells
// above it. With one month there is no average: "Avg" and " %" stay empty, as does the
// " %" of the units of a section whose average is 0.
//
// Receipts counted: scheme "CMB00004", sales money, not cancelled, use flag 0 (whoever
// looks), dated in the month between the start day and the end day, either taken as the
// month's last day when the month is shorter. The sums of every unit and month come from
// one grouped query over the connection the fill is given (the screen's own second
// connection).
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "common/report.h"
#include "common/unit_access.h"

namespace mis {

/// A unit of the summary, in the order of the sheet: one of the user's units.
using SummaryUnit = common::UserUnit;

struct CollectionSummaryParams {
    common::ReportScope scope;
    QDate monthFrom;   ///< any day of the first month
    QDate monthTo;     ///< any day of the last month
    QString startDay;  ///< the day boxes as typed
    QString endDay;
    QList<SummaryUnit> units;
};

/// The units a user may work in that take part in circulation, by priority (equal
/// priorities by code): common::UserUnits.
QList<SummaryUnit> LoadUnitList(const plat::Db& db, const QString& userId);

/// "Enter the days as whole numbers from 1 to 31.   "
extern const QString kDayRefused;

class CollectionSummaryReport : public common::Report<CollectionSummaryParams> {
public:
    // Every row of the sheet is laid out by setup() and kept by the fill: no data rows
    // to empty before it.
    CollectionSummaryReport() : Report(common::SheetBody(1 << 30)) {}
    /// The columns: a hidden marker (the unit's code on a unit's row, "<br>" on a
    /// section's and a Total's), the serial (or the section, or "Total"), the unit's
    /// name, then a month a column, "Avg" and " %" (made while the report runs: a
    /// run-time column's key is its column number).
    enum Col : int { Marker = 1, Serial, UnitName, FirstMonth };

    /// The empty layout of the parameters (the screen's ClearReport).
    void setup(plat::SheetModel& s, const Params& p) override;
    /// The figures over `db`. Refuses a day box that holds anything but a whole number
    /// from 1 to 31 (field "startDay" or "endDay"); writes nothing for days or months the
    /// wrong way round. Tells the time taken when done.
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;
    bool prints() const override { return false; }
    /// Excel proposes "Monthly Rcpt Sum - Date range".
    QString exportFileName(const QString&, const Params&) const override
    {
        return QStringLiteral("Monthly Rcpt Sum - Date range");
    }

    /// A day box refused, if any.
    static std::optional<common::ReportRefusal> dayRefusal(const Params& p);
    /// Days or months the wrong way round: Display does nothing and says nothing.
    static bool reversed(const Params& p);
    /// The first day of each month of the range, in order (none when reversed).
    static QList<QDate> months(const Params& p);
};

} // namespace mis
