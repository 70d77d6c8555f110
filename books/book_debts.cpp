// Book debts as on the period's last day.
#include "books/book_detail.h"
#include "books/phase_frames.h"

namespace books {
namespace frames::book_debts {
// The opening is looked for in this fixed month, whatever period is being generated.
const QString kOpeningFrom = QStringLiteral("2006-06-01");
const QString kOpeningTo = QStringLiteral("2006-06-30");
// The order must match the SELECT list in run, which fills these columns by position.
const QStringList kColumns = {QStringLiteral("unit_code"), QStringLiteral("bd_agent_code"), QStringLiteral("bd_opbal"),
                              QStringLiteral("bd_rec"), QStringLiteral("bd_bills"), QStringLiteral("bd_ason_date")};

// Serves both the count and the insert, so both see the same agents. It takes two binds, unit then
// scheme.
const QString kAgents = QStringLiteral(
    "SELECT agent_code, agent_serialno FROM circ_agentdetails WHERE unit_code = ? AND agent_scheme_code = ?");

int start(const plat::Db& db, const GenerationParams& p, BatchProgress& progress)
{
    // Clears the unit's rows for this date first, so a repeated run replaces them instead of
    // adding a second set. The delete goes by unit and date, not by scheme.
    db.exec(QStringLiteral("DELETE FROM circ_bankdebts WHERE unit_code = ? AND bd_ason_date = ?"),
            {p.unitCode, plat::dbDate(p.to)});
    const int count =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM (%1) a").arg(kAgents), {p.unitCode, p.schemeCode}).toInt();
    if (count > 0) progress.start(count);
    return count;
}

QString caption(int done, int total)
{
    return QStringLiteral("Generating Bank Debts       [%1/%2]").arg(done).arg(total);
}
} // namespace frames::book_debts

using namespace frames::book_debts;

void BookDebts::run(const plat::Db& db, const GenerationParams& p, BatchProgress& progress) const
{
    const int count = start(db, p, progress);
    // With no agents the run ends here, after the old rows of the date have already been deleted.
    if (count == 0) return;
    // One statement writes all the rows. The binds follow the question marks from left to right:
    // unit and date of the SELECT, the two of kAgents, four for the opening, two for the receipts,
    // two for the sales. The opening takes account before unit, the sales unit before account. The
    // LEFT JOINs keep an agent lacking any of the three amounts and COALESCE makes it 0; an agent
    // with receipts of 500 and nothing else gets a row, one with three zeros gets none.
    db.exec(QStringLiteral(
                "INSERT INTO circ_bankdebts (%1) SELECT ?, a.agent_code, COALESCE(o.amount, 0), "
                "COALESCE(r.amount, 0), COALESCE(b.amount, 0), ? FROM (%2) a "
                // the agent's first opening line of June 2006
                "LEFT JOIN (SELECT x.bill_agent_code, x.amount FROM (SELECT bill_agent_code, "
                "  COALESCE(bill_debit_amount, 0) + COALESCE(bill_credit_amount, 0) AS amount, ROW_NUMBER() OVER "
                "  (PARTITION BY bill_agent_code ORDER BY bill_date, bill_slno, bill_trans_id) AS rn "
                "  FROM circ_dlybilldetails WHERE bill_ac_code = ? AND unit_code = ? AND bill_date BETWEEN ? "
                "  AND ?) x WHERE x.rn = 1) o ON o.bill_agent_code = a.agent_code "
                // its live receipts of the product, any date or kind
                "LEFT JOIN (SELECT rec_agent_code, rec_agent_serialno, SUM(rec_total) AS amount FROM circ_receipt "
                "  WHERE rec_product_code = ? AND unit_code = ? AND rec_cancel_flag = 0 "
                "  GROUP BY rec_agent_code, rec_agent_serialno) r "
                "  ON r.rec_agent_code = a.agent_code AND r.rec_agent_serialno = a.agent_serialno "
                // its sale lines on the daily bills, any date: the unit's lines read in their
                // own order and grouped by sorting (SQL_BIG_RESULT), not walked in agent
                // order and each looked up in the table
                "LEFT JOIN (SELECT SQL_BIG_RESULT bill_agent_code, SUM(bill_debit_amount) AS amount "
                "  FROM circ_dlybilldetails "
                "  WHERE unit_code = ? AND bill_ac_code = ? GROUP BY bill_agent_code) b "
                "  ON b.bill_agent_code = a.agent_code "
                "WHERE COALESCE(o.amount, 0) <> 0 OR COALESCE(r.amount, 0) <> 0 OR COALESCE(b.amount, 0) <> 0")
                .arg(kColumns.join(u','), kAgents),
            {p.unitCode, plat::dbDate(p.to), p.unitCode, p.schemeCode, codes::kLineOpening, p.unitCode, kOpeningFrom,
             kOpeningTo, p.productCode, p.unitCode, p.unitCode, codes::kLineSale});
    // The single insert handles all agents together, so progress jumps from nothing to the full
    // count.
    progress.step(count);
    progress.caption(caption(count, count));
}

} // namespace books
