/*
 * Works out the month keys, title and dates that a chosen date gives the dishonoured cheque sheet,
 * and lays the sheet out empty from them. chequeBounceDates() comes first;
 * SetupChequeBounceSheet() gets the chosen month back from its windowStart, so the five-month
 * offset in both must stay the same.
 */
#include "mis/monitors/cheque_bounce_layout.h"

#include "platform/sheet.h"
#include "platform/text.h"

namespace mis {

namespace {
/// "Mar-08" for any day of March 2008.
QString shortMonthKey(const QDate& d) { return plat::formatDate(d, QStringLiteral("MMM-yy")); }
} // namespace

ChequeBounceDates chequeBounceDates(const QDate& chosen, bool byInspector)
{
    ChequeBounceDates d;
    const QDate first(chosen.year(), chosen.month(), 1);
    d.previousMonthEnd = plat::dbDate(first.addDays(-1));
    d.cashKey = shortMonthKey(first) + QStringLiteral(".Cash");
    d.chqKey = shortMonthKey(first) + QStringLiteral(".Chq");
    d.title = QStringLiteral("Dishonoured Cheque Statement[") + (byInspector ? QStringLiteral("Inspector") : QStringLiteral("Promoter")) +
              QStringLiteral("wise] - Receipts from ") + plat::shortDate(first) + QStringLiteral(" to ") +
              plat::shortDate(chosen);
    // Oldest month first: for 20 March 2008 the keys run from Oct-07.DC to Mar-08.DC.
    for (int back = 5; back >= 0; --back) d.dcKeys << shortMonthKey(first.addMonths(-back)) + QStringLiteral(".DC");
    d.windowStart = first.addMonths(-5);
    return d;
}

void SetupChequeBounceSheet(plat::SheetModel& s, const ChequeBounceDates& dates)
{
    using cheque_bounce::kColumns;
    constexpr int kCols = kColumns.count();
    s.setLastCol(kCols);
    // Reaches down to the last row in use, so rows of a longer earlier report do not stay; the 3
    // keeps the range valid on an empty sheet.
    s.clear({3, ChequeBounceReport::Sl, std::max({s.lastRow(), s.usedRows(), 3}), kCols});
    const QDate chosenMonth = dates.windowStart.addMonths(5);
    kColumns.lay(s, 2, [&](int k) { return shortMonthKey(chosenMonth.addMonths(k)); });
    s.setFont({2, ChequeBounceReport::Sl, 2, kCols}, plat::CellFont{QStringLiteral("Arial"), 8, true});
    s.setAlignment({2, ChequeBounceReport::Sl, 2, kCols}, plat::HAlign::Right, plat::VAlign::Centre);
    s.setText(1, 1, dates.title);
    s.freeze(2);
    s.setLastRow(3);
}

} // namespace mis
