// The daily's and the weekly's sales day books, from the period's daily bills.
#include "books/book_detail.h"
#include "books/phase_frames.h"
#include "common/codes.h"

namespace books {
namespace frames::sales_day_book {
// The order matches the daily INSERT's select list value for value, since the names are joined
// into that statement as its column list. A column added or moved here needs the same change in
// the SELECT of SalesDayBook::run.
const QStringList kColumns = {
    QStringLiteral("unit_code"),      QStringLiteral("product_code"),    QStringLiteral("sb_agent_code"),
    QStringLiteral("sb_agent_bill_no"), QStringLiteral("sb_daily_copy"), QStringLiteral("sb_daily_value"),
    QStringLiteral("sb_sunday_copy"), QStringLiteral("sb_sunday_value"), QStringLiteral("sb_total_copy"),
    QStringLiteral("sb_total_value"), QStringLiteral("sb_sec_contribution"), QStringLiteral("sb_int_sec"),
    QStringLiteral("sb_from_date"),   QStringLiteral("sb_to_date")};

// A bill has a row per line in the details table, so DISTINCT brings it down to one row per bill
// and agent. Takes three values: unit, first day, last day. No product is asked for, so both books
// start from the unit's bills of any product.
const QString kBillsOfPeriod = QStringLiteral(
    "SELECT DISTINCT bill_no, bill_agent_code FROM circ_dlybilldetails WHERE unit_code = ? AND bill_date BETWEEN ? AND ?");

// Clears the book's rows for the period, then counts the unit's bills. The delete comes first, so
// a rerun doesn't double the rows, and a period without bills still loses its old ones. On 0 the
// progress is not started and both callers stop.
int start(const plat::Db& db, const GenerationParams& p, const QString& book, BatchProgress& progress)
{
    // Only rows lying wholly inside the period go: a run for the 1st to the 7th removes a row of
    // the 3rd to the 5th but keeps one of the 5th to the 10th.
    db.exec(QStringLiteral("DELETE FROM circ_salesdaybook WHERE unit_code = ? AND product_code = ? AND "
                           "sb_from_date >= ? AND sb_to_date <= ?"),
            {p.unitCode, book, plat::dbDate(p.from), plat::dbDate(p.to)});
    const int bills = db.scalar(QStringLiteral("SELECT COUNT(DISTINCT bill_no) FROM circ_dlybilldetails WHERE "
                                               "unit_code = ? AND bill_date BETWEEN ? AND ?"),
                                {p.unitCode, plat::dbDate(p.from), plat::dbDate(p.to)})
                        .toInt();
    if (bills > 0) progress.start(bills);
    return bills;
}
} // namespace frames::sales_day_book

namespace {
using namespace detail;
using namespace frames::sales_day_book;

// The rows are written by one statement, so the progress moves once, by the whole count that
// start() gave it.
void finish(BatchProgress& progress, int bills)
{
    progress.step(bills);
    progress.caption(QStringLiteral("Genarate Bill"));
}

QVariantList period(const GenerationParams& p) { return Days(p); }
} // namespace

// Writes one row per bill of the period, with figures worked out per agent: an agent with two
// bills gets two rows carrying the same figures.
void SalesDayBook::run(const plat::Db& db, const GenerationParams& p, BatchProgress& progress) const
{
    const int bills = start(db, p, billing::kDaily, progress);
    if (bills == 0) return;
    // Per agent: the contribution and the interest over all the agent's lines of the period
    // (grouped by sorting them), and the first daily and Sunday sale lines, numbered among
    // the sale lines alone (an agent without one has 0 copies and value of it).
    SqlPart figures{QStringLiteral(
        "SELECT a.agent, COALESCE(k.dc, 0) AS dc, COALESCE(k.dv, 0) AS dv, COALESCE(k.sc, 0) AS sc, "
        "COALESCE(k.sv, 0) AS sv, a.contr, a.interest "
        "FROM (SELECT SQL_BIG_RESULT d.bill_agent_code AS agent, "
        "      ROUND(SUM(CASE WHEN d.bill_ac_code = ? THEN COALESCE(d.bill_debit_amount, 0) ELSE 0 END), 2) "
        "        AS contr, "
        "      GREATEST(SUM(CASE WHEN d.bill_ac_code = ? THEN COALESCE(d.bill_credit_amount, 0) ELSE 0 END), "
        "        0) AS interest "
        "      FROM circ_dlybilldetails d WHERE d.unit_code = ? AND d.bill_date BETWEEN ? AND ? "
        "      GROUP BY d.bill_agent_code) a "
        "LEFT JOIN (SELECT x.agent, "
        "      SUM(CASE WHEN x.kind = 1 THEN COALESCE(x.bill_copies, 0) ELSE 0 END) AS dc, "
        "      SUM(CASE WHEN x.kind = 1 THEN COALESCE(x.bill_debit_amount, 0) ELSE 0 END) AS dv, "
        "      SUM(CASE WHEN x.kind = 2 THEN COALESCE(x.bill_copies, 0) ELSE 0 END) AS sc, "
        "      SUM(CASE WHEN x.kind = 2 THEN COALESCE(x.bill_debit_amount, 0) ELSE 0 END) AS sv "
        "      FROM (SELECT l.agent, l.kind, l.bill_copies, l.bill_debit_amount, ROW_NUMBER() OVER "
        "            (PARTITION BY l.agent, l.kind ORDER BY l.bill_date, l.bill_slno, l.bill_trans_id) AS rn "
        "            FROM (SELECT d.bill_agent_code AS agent, d.bill_copies, d.bill_debit_amount, d.bill_date, "
        "                  d.bill_slno, d.bill_trans_id, CASE WHEN d.bill_pdt_code = ? THEN 1 ELSE 2 END AS kind "
        "                  FROM circ_dlybilldetails d WHERE d.unit_code = ? AND d.bill_date BETWEEN ? AND ? "
        "                  AND d.bill_ac_code = ? AND d.product_code = ? "
        "                  AND d.bill_pdt_code IN (?, ?)) l) x "
        "      WHERE x.rn = 1 GROUP BY x.agent) k ON k.agent = a.agent"),
        {codes::kLineContribution, codes::kLineInterest, p.unitCode}};
    // The placeholders are positional, so the values are added in the order the text reads: first
    // the dates of the contribution and interest part, then the values of the sale lines part.
    figures.binds += period(p);
    figures.binds << codes::kDaily << p.unitCode;
    figures.binds += period(p);
    // The sale line code, the product, then the two values of the IN list; the earlier kDaily
    // belongs to the CASE that tells daily lines (1) from Sunday lines (2).
    figures.binds << codes::kLineSale << codes::kDaily << codes::kDaily << codes::kSunday;
    // The outer SELECT's four values come first, then the unit and dates of kBillsOfPeriod, then
    // those of the figures, as %2 stands before %3 in the text.
    QVariantList b{p.unitCode, codes::kDaily, plat::dbDate(p.from), plat::dbDate(p.to), p.unitCode};
    b += period(p);
    b += figures.binds;
    // The totals are added up here: 10 daily copies and 12 Sunday copies store 22. Agents whose
    // figures are all 0 still get their rows, unlike in the weekly book.
    db.exec(QStringLiteral("INSERT INTO circ_salesdaybook (%1) SELECT ?, ?, b.bill_agent_code, b.bill_no, "
                           "f.dc, f.dv, f.sc, f.sv, f.dc + f.sc, f.dv + f.sv, f.contr, f.interest, ?, ? "
                           "FROM (%2) b JOIN (%3) f ON f.agent = b.bill_agent_code")
                .arg(kColumns.join(u','), kBillsOfPeriod, figures.sql),
            b);
    finish(progress, bills);
}

namespace {
const QString kWeekly = codes::kWeekly;
}

// Unlike the daily book, this sums all the agent's weekly sale lines of the period rather than
// taking the first.
void WeeklySalesDayBook::run(const plat::Db& db, const GenerationParams& p, BatchProgress& progress) const
{
    const int bills = start(db, p, kWeekly, progress);
    if (bills == 0) return;
    // The agents' weekly lines grouped by sorting them (SQL_BIG_RESULT): left to itself the
    // server walks the unit's lines in agent order and looks every one up in the table.
    const SqlPart weekly = LinesOf(codes::kLineSale, kWeekly);
    // The line condition stands last in the WHERE, so its values must follow the unit and the
    // dates when the statement is run.
    const QString figures = QStringLiteral(
        "SELECT SQL_BIG_RESULT bill_agent_code AS agent, COALESCE(SUM(bill_copies), 0) AS copies, "
        "COALESCE(SUM(bill_debit_amount), 0) AS value FROM circ_dlybilldetails WHERE unit_code = ? AND "
        "bill_date BETWEEN ? AND ? AND %1 GROUP BY bill_agent_code").arg(weekly.sql);
    // The Sunday, total, contribution and interest columns are not named and take the table's
    // defaults. The closing WHERE drops agents whose copies and value are both 0, so fewer rows
    // than the counted bills may be written.
    db.exec(QStringLiteral("INSERT INTO circ_salesdaybook (unit_code, product_code, sb_agent_code, sb_agent_bill_no, "
                           "sb_daily_copy, sb_daily_value, sb_from_date, sb_to_date) SELECT ?, ?, "
                           "b.bill_agent_code, b.bill_no, f.copies, f.value, ?, ? FROM (%1) b JOIN (%2) f "
                           "ON f.agent = b.bill_agent_code WHERE f.copies <> 0 OR f.value <> 0")
                .arg(kBillsOfPeriod, figures),
            QVariantList{p.unitCode, kWeekly, plat::dbDate(p.from), plat::dbDate(p.to), p.unitCode,
                         plat::dbDate(p.from), plat::dbDate(p.to), p.unitCode, plat::dbDate(p.from),
                         plat::dbDate(p.to)} +
                weekly.binds);
    finish(progress, bills);
}

} // namespace books
