#pragma once
// The dishonoured-cheque monitor's two sheets: every agent of a unit against whom a
// dishonoured cheque was journalled (head "JE00011") between two dates.
//
// Main sheet. Rows 1 to 3 the titles ("VS - " and the product, the unit's name, the
// report's title), row 4 the only heading row, data from row 5, no row-kind column
// shown. Columns: 1 "SNo" (the agent's number in its group), 2 "Unit", 3 "Ag.Code",
// 4 the name, 5 to 7 the promoter's, inspector's and route's names, 8 "Ledger Bal",
// 9 "Sec Bal", 10 "Avg Copy", 11 "Cur Coll" (from the agent's outstanding of the
// month before To's month), then one column per month from From's month to To's
// ("Jan'24"), then "Cnt" (the agent's dishonour days), "Cash", "Cheque", "PDC",
// "Net Bal", "Curr Bal" and "%" in the last column. With a category (Promoter,
// Inspector, Edition) agents are grouped by it, each group opened by a heading row
// (its name in column 1) and closed by a "Sub Total" row; without one a single
// "Sub Total" closes them all. An empty row and the "Grand Total" row (the number of
// agents in column 1) end the sheet. Agents with at least the highlight number of
// dishonour days stand in bold red.
//
// Summary sheet. Row 1 the headings ("Sl No", the category or "Unit Code", then the
// main sheet's figure columns from "Ledger Bal" on: summary column c holds main
// column c + 5), one row per group from row 2 with its sub-totals rounded to whole
// rupees, and the grand total.
//
// Figures: Cash is the cash and demand-draft receipts of To's month up to To, Cheque
// the cheque receipts, PDC the open post-dated cheques dated from the first of To's
// month on; Net Bal = Ledger Bal - Cash - Cheque - PDC; Curr Bal is the smaller of
// Cur Coll and Ledger Bal less Cash and Cheque, less PDC; % is the balance before PDC
// over Cur Coll (0 unless that balance is above 0). An agent without an outstanding
// row shows 0 in its outstanding columns. Everything is read with bound queries; the
// database is not written.
#include <QDate>
#include <QString>

#include "common/print_plan.h"
#include "common/progress.h"
#include "platform/db.h"
#include "platform/sheet.h"

namespace cheques {

/// The main sheet's columns before the months; the first month follows Cur Coll.
enum DishonourCol : int {
    kDhSNo = 1, kDhUnit, kDhCode, kDhName, kDhPromoter, kDhInspector, kDhEdition,
    kDhLedgerBal, kDhSecBal, kDhAvgCopy, kDhCurColl, kDhFirstMonth
};
/// The summary's columns before its months; summary column c holds main column
/// c + kDhSummaryShift.
enum DishonourSummaryCol : int { kDsSlNo = 1, kDsName, kDsLedgerBal, kDsSecBal, kDsAvgCopy, kDsCurColl, kDsFirstMonth };
inline constexpr int kDhSummaryShift = int(kDhLedgerBal) - int(kDsLedgerBal);

struct DishonourMonitorInput {
    QDate from, to;
    QString unitCode;      ///< the unit monitored
    QString unitName;      ///< the summary's group name without a category
    QString sheetUnitName; ///< row 2 of the main sheet (the login's unit)
    QString productCode;   ///< routes, receipts, cheques, holidays of this product
    QString productName;   ///< row 1
    QString schemeCode;    ///< the agents' detail rows of this scheme
    QString category;      ///< "Promoter", "Inspector", "Edition" or "" (no grouping)
    QString categoryCode;  ///< one promoter, inspector or route ("" : all)
    QString highlight;     ///< the highlight box's text: its leading number
    QDate today = QDate::currentDate();  ///< fixes the month of the average copies
};

/// The month columns: the calendar months from From's month to To's, less one
/// (negative when To lies in an earlier month).
int MonthBoundaries(const QDate& from, const QDate& to);
/// "Jan'24".
QString MonthHeading(const QDate& month);

/// The print's fields: the main sheet's columns from SNo to Avg Copy as its column table
/// prints them, Unit and Avg Copy as wide as the line has them (a total's label and
/// count take 19 for SNo and Unit where a detail line takes 10 each).
QList<common::Field> DishonourPrintFields(int unitWidth, int avgCopyWidth);

/// Lays both sheets out for the dates and category: titles, headings, widths, looks,
/// everything below the headings emptied.
void SetupDishonourSheets(plat::SheetModel& main, plat::SheetModel& summary, const DishonourMonitorInput& in);

/// Fills the laid-out sheets; returns the last row written on the main sheet (4 when
/// nothing was found). From later than To writes nothing and tells the sink.
int BuildDishonourMonitor(const plat::Db& db, const DishonourMonitorInput& in, plat::SheetModel& main,
                          plat::SheetModel& summary, common::ProgressSink& progress);

/// The latest outstanding day of a unit (invalid when it has none).
QDate LatestOutstanding(const plat::Db& db, const QString& unitCode);

} // namespace cheques
