#pragma once
// The bill print: the bills of a bill grid (bill_grid.h) as a text file for the
// spooler, "bll" and the screen's own count ("bll1.prn", "bll2.prn" ...), read from the
// grid alone, each row laid out by its kind.
//
// Pages of exactly 36 lines, no form feed. Every bill starts a page with the bill
// header (the three title lines, a rule, the headings, a rule); a row met once the page
// holds 28 lines (30 on the ledger screens and the individual bill) ends the page with
// "Continued on next page....." and opens the next with the continuation header, which
// ends in "Continued from Bill No : " and the count of the bill's earlier pages; its
// headings are the first five in wider columns (the individual bill repeats the six of
// the first page). An "nb" row ends the bill
// (its footer opens with a blank line) and begins the next on a new page; the first
// empty kind ends the print (the footer opens with a rule). The footer: two blank
// lines, the signature "Zoruzoredod Ivorevu   " at the right of 80 columns, and on the
// bill and calendar bill screens two lines of terms (the calendar's second wishes a
// happy new year); blank lines fill the page.
//
// Lines (one blank between two cells; marks "\D", "\C", "\E" as the spooler reads them):
//   "ds", "opbal"  "\D" date 11, description 23, copies 10, debit, credit, balance 10
//                  each (amounts with two decimals), "\d"
//   "ag"           "\D" 11 and 60 "\d"
//   "det"          date 11, "\C" description 39 "\c", copies and the amounts 10 each
//   "total"        a rule, the six cells, a rule
//   "bd"           the six cells, a rule
#include <QString>

#include "bills/bill_run.h"
#include "common/print_plan.h"

namespace bills {

/// The payment terms under a bill's signature, on the bill screen only.
inline const QString kTermsLine1 = QStringLiteral("THE BILL AMOUNT SHOULD BE PAID IN FULL WITHIN TEN DAYS");
inline const QString kTermsLine2 = QStringLiteral("FAILING WHICH NEWSPAPER SUPPLY WILL BE DISCONTINUED.");
inline const QString kCalendarTermsLine2 = QStringLiteral("**************** HAPPY NEW YEAR **********************");

/// The print plan of a bill grid for the screen of `variant`; `counter` names the
/// screen (or window) whose prints are counted.
common::PrintPlan BillPrintPlan(BillVariant variant, const QString& counter);

/// The print of the weekly bills of the Vesper paper and the second daily (the Vesper
/// Bill screen): the fixed file "bll.prn", 36-line pages that break only when a row
/// meets exactly 25 lines on the page (a "Total" that passes 25 keeps the rest of its
/// bill on the page), five cells a line (date 11, description 28, copies, debit and
/// credit 12 each, the amounts with two decimals when they are numbers), "ds",
/// "opbal" and the total's line emphasised, every other kind (a line, "Balance Due")
/// as a plain line; the continuation header repeats the bill header and counts the
/// bill's earlier pages; every bill's footer opens with a rule and has no terms.
common::PrintPlan WeeklyBillPrintPlan();

} // namespace bills
