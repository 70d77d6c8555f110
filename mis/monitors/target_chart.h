#pragma once
// The collection target chart without a window: what each agent of a unit owed and paid
// over the end date's month E and the four months before it, E's collectable and target,
// and how far E's collections fall short of them.
//
// Model
// -----
// Two stores, kept apart on purpose:
//   the agent table   TargetTable: one row per agent read, a text cell per column, its
//                     columns keyed by heading texts ("Ag.Serial", "Code", ...,
//                     "Nov-2007.Srt", ... "Feb-2008.Bill"). Display fills it from the
//                     database; it then stays as it is while the user changes filters.
//   the sheet         the columns of its column table (target_chart.cpp, as the agent
//                     table's): title (row 1), headings (rows 2 and 3), the agents the
//                     filters keep from row 4, sub totals, grand total and a summary.
//                     kTgKind holds each line's kind ("sth", "st", "gt").
// So a change of what is read (unit, type, name, end date, Active, Inactive, agent code)
// lays the chart out afresh (SetupTargetColumns: sheet and table emptied); a change of a
// filter only empties the sheet's data rows (ClearTargetSheet), and Apply Filter lists the
// kept table again (FillTargetSheet) without reading the database.
//
// Months are keyed "MMM-yyyy" in English whatever the locale (monthKey); the collection
// finds a month's cell by that key followed by the figure's suffix, the same function on
// both sides.
//
// The collection (CollectTargetData) reads set-wise: the agents, the no-issue days of
// E-1, then per unit of the agents five grouped queries over the chart range (journals by
// serial and month, outstanding rows by code and date, dishonoured-cheque journals by
// serial and month, receipts by serial, month and pay type, open cheques by serial),
// applied in memory pass by pass in the agent table's order, in exact decimals.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

#include "common/codes.h"
#include "common/report.h"
#include "mis/monitors/monitor_sheet.h"
#include "platform/decimal.h"
#include "platform/sheet.h"

namespace plat {
class Db;
}

namespace mis {

/// The months and ranges the chart covers for an end date.
struct TargetMonths {
    QDate end;
    QString e, e1, e2, e3, e4;  ///< keys of E, E-1 ... E-4
    QDate chartFrom, chartTo;   ///< first day of E-5 to the end date
    QDate prevFrom, prevTo;     ///< first and last day of E-1
    int prevDays = 0;           ///< days of E-1
    static TargetMonths of(const QDate& endDate);
};

/// The chart's agent table: its column keys and its rows, cell k of a row (1-based)
/// under key k. Cells are plain decimal text or names; an empty cell reads as 0.
struct TargetTable : AgentTable {
    enum Col {
        Serial = 1, Code, Unit, Inspector, Promoter, Name, Location,
        Short1, Short2, Short3, PrevClosing, PrevShort, Collectable, Target, Dishonoured, Cash, Cheque,
        OpenCheques, NetCollection, Percent, CurShort, TarShort, ArrShort, SecShort, PrevSecurity,
        PrevAvgCopies, Character, OldArrear, SumShort, PrevBill,
        Count = PrevBill
    };

    /// The keys of the months of `m`, as its column table heads them.
    static QStringList keysFor(const TargetMonths& m);
};

/// One amount filter: its box ticked, and the texts of its minimum and maximum boxes.
struct AmountFilter {
    bool ticked = false;
    QString min, max;
};

struct TargetChartParams {
    common::ReportScope scope;
    QDate endDate;
    QString product = codes::kDaily;
    QString unit;             ///< the unit box; empty: no agent is read
    QString type = QStringLiteral("Promoter");  ///< "Promoter" or "Inspector"
    QString subType;          ///< a promoter's or inspector's name, or empty
    QString agentCode;        ///< when not empty, that agent alone
    bool active = true;
    bool inactive = false;
    bool short3 = true;       ///< "3 Months Short": columns 10 to 15 shown
    QString char1, char2;     ///< "Contains" ... "or" ...
    /// Previous, current, target, arrear short, old arrear, three-month short.
    std::array<AmountFilter, 6> filters;
};

/// The chart's title: "Collection Target Report as on dd-MMM-yyyy" and its suffix.
QString targetTitle(const QDate& endDate, bool active, bool inactive);

/// Lays the chart out for the end date (title, headings, widths, frozen rows, the
/// columns of its table) and empties the sheet and the table, giving the table its keys.
void SetupTargetColumns(plat::SheetModel& sheet, TargetTable& table, const TargetChartParams& p);
/// Empties the data rows (row 4 down, all columns), the headings and the table kept.
void ClearTargetSheet(plat::SheetModel& sheet);
/// Shows (ticked) or hides the sheet's columns 10 to 15.
void ShowShortColumns(plat::SheetModel& sheet, bool shown);
/// Reads the agents of the unit and their figures into `table` (laid out by
/// SetupTargetColumns); none without a unit.
void CollectTargetData(const plat::Db& db, const TargetChartParams& p, TargetTable& table,
                       common::ProgressSink* progress = nullptr);
/// Lists the table's agents that pass the filters from row 4 of a cleared sheet, with
/// group sub totals, grand total, summary and percentages; returns the last row.
int FillTargetSheet(plat::SheetModel& sheet, const TargetTable& table, const TargetChartParams& p);

/// The chart's sheet columns (the agent table's columns land in them as laid out in
/// target_chart.cpp); the Gap columns are narrow blanks between the blocks, Short4 to
/// Short2 the three months before E-1, ShortSum their 3M sum. (In a namespace of its
/// own: its sentinel Count stands beside the other columns' of mis.)
namespace target_sheet {
enum TargetSheetCol : int {
    kTgSlNo = 1, kTgCode, kTgUnit, kTgInspector, kTgPromoter, kTgSerial, kTgName, kTgLocation, kTgGap1,
    kTgOldArrear, kTgShort4, kTgShort3, kTgShort2, kTgShortSum, kTgGap2,
    kTgPrevClosing, kTgPrevShort, kTgCollectable, kTgTarget, kTgDishonoured, kTgGap3,
    kTgCash, kTgCheque, kTgOpenCheques, kTgNetCollection, kTgPercent, kTgGap4,
    kTgCurShort, kTgTarShort, kTgArrShort, kTgGap5, kTgSecShort, kTgPrevSecurity, kTgPrevAvgCopies, kTgCharacter,
    kTgKind, kTgPrevBill,
    kTgLastCol = kTgPrevBill,
    Count
};
} // namespace target_sheet
using namespace target_sheet;

/// The order of the agents and of the group rows: by unit, the inspector and promoter
/// (by promoter) or the inspector, then the agent's code.
MonitorOrder targetChartOrder(GroupWalk::By by);
/// The group rows (MonitorWriter): the headings in Arial 10 bold, the lines in Arial 10
/// (the sub totals blue, by targetChartLooks()); the closing rows even without an agent,
/// counting the agents where any is listed; each total's per cent of collection against
/// target.
common::GroupRows<TargetSheetCol>::Rules targetChartRows();
common::RowLooks targetChartLooks();
common::RowLook targetChartUnitLook();
/// The sheet's column table.
const common::ColumnTable<TargetSheetCol, kTgLastCol>& targetChartColumns();

/// The chart as a report: setup lays it out, fill collects and lists, and the agent
/// table is kept between Display and Apply Filter.
class TargetChartReport : public common::Report<TargetChartParams> {
public:
    static inline const QString kCaption = QStringLiteral("Collection Target");
    static inline const QString kTimeTaken = QStringLiteral("Time taken to finish Report - ");
    static constexpr int kKindCol = kTgKind;
    TargetChartReport() : Report(common::SheetBody(4, kKindCol)) {}

    /// The agents read by the last Display (emptied by every layout).
    TargetTable table;

    void setup(plat::SheetModel& sheet, const Params& p) override { SetupTargetColumns(sheet, table, p); }
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& sheet, common::ProgressSink& progress) override;
    bool prints() const override { return false; }
    QString exportFileName(const QString&, const Params&) const override { return QStringLiteral("Target Report"); }
    /// Apply Filter: nothing over an empty table; else the data rows cleared and listed
    /// again. Returns the last row (0 when nothing was done).
    int applyFilter(plat::SheetModel& sheet, const Params& p) const;
};

} // namespace mis
