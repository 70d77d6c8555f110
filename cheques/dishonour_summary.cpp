/*
 * Builds a one-sheet summary of dishonoured cheques: a row per unit, six months of dishonoured
 * amounts, then receipts and outstanding figures, closed by a "Summary" row. The column table
 * drives both halves: the set-up lays its headings and the filling writes and totals through it,
 * so they agree on every column. The filling does not lay out the sheet, so the set-up has to run
 * first with the same end date. Receipts and outstanding cover just the agents who had a
 * dishonoured cheque in the six months.
 */
#include "cheques/dishonour_summary.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QSet>
#include <array>

#include "common/codes.h"
#include "common/report_columns.h"
#include "common/report_names.h"
#include "common/report_rows.h"
#include "platform/text.h"

namespace cheques {

namespace {

using Col = DishonourSummaryReport::Col;
constexpr int kLastColumn = Col::Spare;

// Gives "Mar-24" for a day in March 2024; the fixed English locale keeps headings the same
// whatever the system's language.
QString monthTag(const QDate& month) { return QLocale(QLocale::English).toString(month, QStringLiteral("MMM-yy")); }

using C = common::Column<Col>;
using common::Adds;
/// The month columns' headings are keyed by the end date's month (0) and the five
/// before it ("MMM-yy" and ".DC", ".Cash" or ".Chq"). The "Summary" row adds the
/// figure columns but the months' count.
constexpr common::ColumnTable<Col> kColumns{{
    C(Col::SlNo, "Sl.No", 1500),
    C(Col::Unit, "Unit", 2000),
    C(Col::Gap1, " ", 500),
    C(Col::FirstMonth, C::keyed(-5, ".DC"), 3000).totals(Adds::Every),
    C(Col::Month2, C::keyed(-4, ".DC"), 3000).totals(Adds::Every),
    C(Col::Month3, C::keyed(-3, ".DC"), 3000).totals(Adds::Every),
    C(Col::Month4, C::keyed(-2, ".DC"), 3000).totals(Adds::Every),
    C(Col::Month5, C::keyed(-1, ".DC"), 3000).totals(Adds::Every),
    C(Col::Month6, C::keyed(0, ".DC"), 3000).totals(Adds::Every),
    C(Col::MonthCount, " ", 500),
    C(Col::Cash, C::keyed(0, ".Cash"), 3000).totals(Adds::Every),
    C(Col::Cheque, C::keyed(0, ".Chq"), 3000).totals(Adds::Every),
    C(Col::Gap2, " ", 500),
    C(Col::Bill, "Cur.Bill", 3000).totals(Adds::Every),
    C(Col::Security, "Sec.Bal", 3000).totals(Adds::Every),
    C(Col::Copies, "Avg.Copy", 3000).totals(Adds::Every),
    C(Col::Spare, " ", 0).hide(),
}};

// Starting from day 1 keeps month steps exact: addMonths would shorten a 31st to fit a shorter
// month.
QDate monthStart(const QDate& d) { return QDate(d.year(), d.month(), 1); }

} // namespace

// Row 1 takes the title and row 2 the headings, which is why the filling starts at row 3.
void SetupDishonourSummarySheet(plat::SheetModel& sheet, const QDate& end)
{
    sheet.reset();
    sheet.setLastRow(2);
    const QDate current = monthStart(end);
    // The key k is a month offset from the end date's month: for an end in March 2024, -5 gives
    // "Oct-23" and 0 gives "Mar-24".
    kColumns.lay(sheet, 2, [&](int k) { return monthTag(current.addMonths(k)); });
    sheet.setBold({2, Col::SlNo, 2, kLastColumn}, true);
    sheet.setText(1, 1, QStringLiteral("Circulation Dishonoured Cheque Summary - Receipts from ") + plat::shortDate(current) +
                            QStringLiteral(" to ") + plat::shortDate(end));
    sheet.setBold(plat::Range::cell(1, 1), true);
}

// Reads each unit in turn with its own queries, sums into an array indexed by column, then writes
// the row. Returns the row number of the "Summary".
int FillDishonourSummary(const plat::Db& db, const QDate& end, plat::SheetModel& sheet, common::ProgressSink& progress)
{
    const QDate current = monthStart(end);
    // For an end of 15 March 2024 the window opens on 1 October 2023, previous is 1 February and
    // previousEnd 29 February.
    const QDate windowStart = current.addMonths(-5);
    const QDate previous = current.addMonths(-1);
    const QDate previousEnd = current.addDays(-1);
    const auto units = db.query(QStringLiteral("SELECT unit_code FROM unitmaster WHERE unit_app_circ = 0 "
                                               "ORDER BY unit_priority, unit_code"));
    // No kind column: the rows are the units and the "Summary".
    common::RowWriter<Col> out(sheet, common::SheetBody(3), kColumns);
    out.withoutKinds();
    progress.setRange(0, int(units.size()));
    for (const auto& u : units) {
        const QString unit = u.text(0);
        // The unit's figures by column, summed as they are read.
        std::array<plat::Decimal, Col::Count> figures{};
        // The unit's dishonoured cheques of the six months, month by month.
        QStringList serials, codes;
        // A set, because a month whose sum is back at zero is inserted again and must still count
        // once.
        QSet<int> months;
        for (const auto& j : db.query(QStringLiteral("SELECT je_date, je_debit_amt, je_agent_serialno, je_agent_code "
                                                     "FROM circ_journalentry WHERE je_date BETWEEN ? AND ? "
                                                     "AND je_journal_code = ? AND je_product_code = ? "
                                                     "AND unit_code = ? AND je_cancel_flag = 0 ORDER BY je_date"),
                                      {plat::dbDate(windowStart), plat::dbDate(end), codes::kHeadDishonoured,
                                       codes::kDaily, unit})) {
            // Whole months since the window's start pick the column: with a window from October
            // 2023, an entry of January 2024 gives 12 + 1 - 10 = 3, the fourth month column. This
            // needs the six month columns to be consecutive in Col.
            const int col = Col::FirstMonth + (j.date(0).year() - windowStart.year()) * 12 + j.date(0).month() -
                            windowStart.month();
            // Must come before figures is indexed, so that a date outside the window cannot add to
            // another column.
            if (col < Col::FirstMonth || col >= Col::MonthCount) continue;
            if (figures[col].isZero()) months.insert(col);
            figures[col] += j.dec(1);
            serials << j.text(2);
            codes << j.text(3);
        }
        // Without a dishonoured cheque there are no agents to ask for, and the IN lists would be
        // empty; the unit still gets its row, with zeros.
        if (!serials.isEmpty()) {
            serials.removeDuplicates();
            codes.removeDuplicates();
            // The binds follow the order of the placeholders: scheme, unit, the two dates, then
            // one serial number for each mark of the IN list.
            QVariantList binds{codes::kDailySale, unit, plat::dbDate(current), plat::dbDate(end)};
            for (const QString& s : serials) binds << s;
            // The month's receipts, cheques apart (drafts count with cash here).
            for (const auto& rc : db.query(QStringLiteral("SELECT rec_pay_type, rec_total FROM circ_receipt "
                                                          "WHERE rec_sales_security = 0 AND rec_scheme_code = ? "
                                                          "AND rec_cancel_flag = 0 AND unit_code = ? "
                                                          "AND rec_date BETWEEN ? AND ? AND rec_agent_serialno IN (") +
                                               plat::bindList(serials.size()) + QStringLiteral(")"),
                                           binds))
                figures[rc.toInt(0) == codes::kPayCheque ? Col::Cheque : Col::Cash] += rc.dec(1);
            // Outstanding is read for a single day, the last of the month before the end date's,
            // and by agent code where the receipts go by serial number.
            QVariantList osBinds{plat::dbDate(previousEnd), unit};
            for (const QString& c : codes) osBinds << c;
            for (const auto& o : db.query(QStringLiteral("SELECT os_bill_amt, os_sec_bal, os_copy FROM circ_dlyoutstanding "
                                                         "WHERE os_to_date = ? AND unit_code = ? AND os_agent_code IN (") +
                                              plat::bindList(codes.size()) + QStringLiteral(")"),
                                          osBinds)) {
                figures[Col::Bill] += o.dec(0);
                figures[Col::Security] += o.dec(1);
                figures[Col::Copies] += o.dec(2);
            }
        }
        // DISTINCT counts a date once even if it is entered more than once for the unit.
        const int noIssue = db.scalar(QStringLiteral("SELECT COUNT(DISTINCT holiday_date) FROM holiday_master "
                                                     "WHERE holiday_aff_rec = 0 AND product_code = ? AND unit_code = ? "
                                                     "AND holiday_date BETWEEN ? AND ?"),
                                      {codes::kDaily, unit, plat::dbDate(previous), plat::dbDate(previousEnd)})
                                .toInt();
        // For February 2024 with 4 such holidays this is 29 - 4 = 25, so copies summing to 5000
        // average 200.
        const int publishingDays = previous.daysInMonth() - noIssue;
        // No publishing day: no average.
        figures[Col::Copies] = publishingDays > 0 ? figures[Col::Copies] / plat::Decimal(publishingDays) : plat::Decimal();

        out.next(common::kinds::kDetail);
        // Data starts at row 3, so the first unit is numbered 1.
        out.set(Col::SlNo, QString::number(out.row() - 2));
        out.set(Col::Unit, unit);
        // Written by itself because the column is not totalled and the loop below passes over it.
        out.set(Col::MonthCount, plat::Decimal(int(months.size())));
        // Each figure a whole number (halves to even), as the "Summary" adds it.
        for (const common::Column<Col>& c : kColumns)
            if (c.totalled) out.set(c.key, figures[c.key].roundHalfEven(0));
        progress.setValue(out.row() - 2);
        progress.breathe();
    }
    const int summaryRow = out.total(common::kinds::kGrandTotal, Col::SlNo, QStringLiteral("Summary"));
    sheet.setBold({summaryRow, Col::SlNo, summaryRow, kLastColumn}, true);
    return summaryRow;
}

// The time reported covers the queries and the filling, not the set-up.
int DishonourSummaryReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& sheet,
                                 common::ProgressSink& progress)
{
    QElapsedTimer clock;
    clock.start();
    const int last = FillDishonourSummary(db, p.end, sheet, progress);
    sheet.freeze(2);
    progress.message(common::timeTakenText(clock.elapsed()));
    return last;
}

} // namespace cheques
