#pragma once
// The bill print: the bills of a bill grid (bill_grid.h) as a text file for the
// spooler, "bll" and the screen's own count ("bll1.prn", "bll2.prn" ... for as long as
// the program runs), read from the grid alone, each row laid out by its kind.
//
// Pages of exactly 36 lines, no form feed. Every bill starts a page with the bill
// header (the three title lines, a rule, the headings, a rule); a row met once the page
// holds 28 lines (30 on the ledger screen) ends the page with "Continued on next
// page....." and opens the next with the continuation header, which ends in "Continued
// from Bill No : " and the count of the bill's earlier pages. An "nb" row ends the bill
// (its footer opens with a blank line) and begins the next on a new page; the first
// empty kind ends the print (the footer opens with a rule). The footer: two blank
// lines, the signature "Zoruzoredod Ivorevu   " at the right of 80 columns, and on the
// bill screen the two lines of payment terms; blank lines fill the page.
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

/// The print plan of a bill grid for the bill or the ledger screen; `counter` names
/// the screen whose prints are counted.
common::PrintPlan BillPrintPlan(BillVariant variant, const QString& counter);

} // namespace bills
