/*
 * Prices a day's copies, reads the agents, amendments and holidays of a run, hands out bill
 * numbers and names the columns of the rows written. A BillNumbers is built first, since it finds
 * the bill that a one-agent run replaces; StartRun then reads the agents, refuses an empty run and
 * deletes that bill. After that next() gives the number for a bill, and finish() moves the series
 * on once the last one is drawn.
 */
#include "billing/weekly_detail.h"

#include "billing/agent_values.h"
#include "platform/text.h"

namespace billing {
namespace weekly {

using plat::Decimal;

// A percentage commission is tested first, so salary and margin count only for commission in
// rupees. Salaried with margin 100, commission 1 and 120 copies: 100 x 3 + 20 x 2 = 340,
// commission 1 a copy.
DayAmount VesperDay(const Terms& t, int copies)
{
    const Decimal r = 3;
    const Decimal c = copies, f = t.commission;
    if (t.chPer != 0) return {c * (r - r * f / 100), f * r / 100};
    if (t.salary != 1) return {c * (r - f), f};
    const Decimal m = t.margin;
    // Copies below the margin must leave before the split formula, where c - m would be negative:
    // 80 copies against a margin of 100 at commission 1 would give 300 - 40 = 260 instead of 80 x
    // 3 = 240.
    if (t.margin > copies) return {c * r, 0};
    return {m * r + (c - m) * (r - f), f};
}

// Takes the same cases as VesperDay but at the caller's rate. Only the amount is rounded, once and
// after multiplying by the copies; the commission keeps its decimals. Three copies at 3.50 with
// 3.5 percent: 3 x 3.3775 = 10.1325 becomes 10.13, while the commission stays 0.1225.
DayAmount VdlyDay(const Terms& t, int copies, const Decimal& r)
{
    const Decimal c = copies, k = t.commission;
    DayAmount out;
    if (t.chPer != 0)
        out = {c * (r - r * k / 100), r * k / 100};
    else if (t.salary != 1)
        out = {c * (r - k), k};
    else if (copies < t.margin)
        out = {c * r, 0};
    else
        out = {Decimal(t.margin) * r + (c - Decimal(t.margin)) * (r - k), k};
    out.amount = out.amount.round(2);
    return out;
}

// The day of the month is left out, so all returns of one month share a voucher: 3 May 2024 gives
// "RT/05/24".
QString ReturnVoucher(const QDate& day) { return QStringLiteral("RT/") + day.toString(QStringLiteral("MM/yy")); }

// Gives one entry per detail row, so a code held under two serial numbers comes twice. The unit is
// checked on the master row, and the order by code and serial keeps the sequence of agents the
// same from run to run.
std::vector<RunAgent> RunAgents(const plat::Db& db, const GenerationParams& p, const QString& scheme)
{
    QString sql = QStringLiteral(
        "SELECT d.agent_code, d.agent_serialno, d.agent_scheme_code, d.agent_current_copy, d.agent_ch_per, "
        "d.agent_commission, d.agent_salary, d.agent_margin, d.agent_sec_deposit "
        "FROM circ_agentdetails d JOIN circ_agentmaster m ON m.agent_serialno = d.agent_serialno "
        "WHERE d.agent_product_code = ? AND d.agent_scheme_code = ? AND m.unit_code = ?");
    QVariantList binds{p.productCode, scheme, p.unitCode};
    if (!p.allAgents()) {
        sql += QStringLiteral(" AND d.agent_code = ?");
        binds << p.agentCode;
    }
    std::vector<RunAgent> out;
    for (const plat::Row& r : db.query(sql + QStringLiteral(" ORDER BY d.agent_code, d.agent_serialno"), binds)) {
        RunAgent a;
        a.code = r.value(0).toString();
        a.serial = r.value(1).toString();
        a.scheme = r.value(2).toString();
        a.currentCopies = r.toInt(3);
        // Filled by position: the values must follow the field order of Terms (chPer, commission,
        // salary, margin).
        a.terms = {r.toInt(4), r.dec(5), r.toInt(6), r.toInt(7)};
        a.secDeposit = r.dec(8);
        out.push_back(a);
    }
    return out;
}

// A run over all agents replaces no bill. A one-agent run looks for the agent's bill dated within
// the period, both ends included, and takes the earliest, then the lowest number, if there are
// several.
BillNumbers::BillNumbers(const plat::Db& db, const GenerationParams& p, const BillTables& tables)
    : draw_(db, tables.series + p.unitCode)
{
    if (p.allAgents()) return;
    const plat::Rows rows = db.query(QStringLiteral("SELECT bill_no FROM %1 WHERE unit_code = ? AND "
                                                    "bill_product_code = ? AND bill_agent_code = ? AND bill_date "
                                                    "BETWEEN ? AND ? ORDER BY bill_date, bill_no LIMIT 1")
                                         .arg(tables.header),
                                     {p.unitCode, p.productCode, p.agentCode, plat::dbDate(p.from), plat::dbDate(p.to)});
    if (!rows.empty()) replaced_ = rows[0].value(0).toString();
}

// With a bill to replace, every call returns that same number and taken_ stays false, so the
// series is not touched.
QString BillNumbers::next()
{
    if (replaced_) return *replaced_;
    taken_ = true;
    return draw_.take();
}

// Call once, after the last next(). When no number was drawn, the series is left as it stands.
void BillNumbers::finish()
{
    if (!taken_) return;
    // The number in hand already follows the last bill; the series is set to the one
    // after it.
    draw_.take();
    draw_.writeBack();
}

// The refusal comes before the delete, so a run that finds no agents removes no bill.
std::vector<RunAgent> StartRun(const plat::Db& db, const GenerationParams& p, const QString& scheme,
                               const BillTables& tables, const BillNumbers& numbers, common::BatchProgress& progress)
{
    std::vector<RunAgent> agents = RunAgents(db, p, scheme);
    if (agents.empty()) throw common::BatchRefusal(kNoRecordsFound);
    progress.start(int(agents.size()));
    if (numbers.replaced()) DeleteBill(db, p.unitCode, tables, *numbers.replaced());
    return agents;
}

// Appends to binds as well as returning the clause, so call it once the placeholders before the
// clause are bound, and put the clause after them in the SQL.
QString OneAgent(const GenerationParams& p, const QString& column, QVariantList& binds)
{
    if (p.allAgents()) return {};
    binds << p.agentCode;
    return QStringLiteral(" AND %1 = ?").arg(column);
}

// Nets plus less minus per agent and date, leaving out the rows of freeScheme. Rows dated up to
// the period's first day are not read; those up to the day after its end are kept by date, and
// later ones are summed into one figure. For a period from the 1st to the 7th, the 2nd to the 8th
// go to `on` and the 9th onwards to `after`.
Amendments RunAmendments(const plat::Db& db, const GenerationParams& p, const QString& freeScheme)
{
    Amendments out;
    QVariantList b{p.productCode, p.unitCode, freeScheme, plat::dbDate(p.from)};
    const QString one = OneAgent(p, QStringLiteral("amendment_agent_code"), b);
    for (const plat::Row& r :
         db.query(QStringLiteral("SELECT amendment_agent_code, amendment_date, COALESCE(SUM(amendment_plus), 0) - "
                                 "COALESCE(SUM(amendment_minus), 0) FROM amendment WHERE amendment_product_code = ? "
                                 "AND unit_code = ? AND amendment_scheme_code <> ? AND amendment_date > ?%1 "
                                 "GROUP BY amendment_agent_code, amendment_date")
                      .arg(one),
                  b)) {
        // The query groups by the code as stored; adding with += joins groups whose codes give the
        // same key.
        const QString key = AgentKey(r.value(0).toString());
        if (r.date(1) > p.to.addDays(1))
            out.after[key] += r.toInt(2);
        else
            out.on[key][r.date(1)] += r.toInt(2);
    }
    return out;
}

void DeleteBill(const plat::Db& db, const QString& unitCode, const BillTables& tables, const QString& billNo)
{
    db.exec(QStringLiteral("DELETE FROM %1 WHERE bill_no = ?").arg(tables.lines), {billNo});
    db.exec(QStringLiteral("DELETE FROM %1 WHERE unit_code = ? AND bill_no = ?").arg(tables.header),
            {unitCode, billNo});
}

// Both ends of the period are included, and a date entered twice counts once because the result is
// a set.
QSet<QDate> HolidayRows(const plat::Db& db, const GenerationParams& p)
{
    QSet<QDate> out;
    for (const plat::Row& r :
         db.query(QStringLiteral("SELECT holiday_date FROM holiday_master WHERE unit_code = ? AND product_code = ? "
                                 "AND holiday_date BETWEEN ? AND ?"),
                  {p.unitCode, p.productCode, plat::dbDate(p.from), plat::dbDate(p.to)}))
        out.insert(r.date(0));
    return out;
}

QString RunCaption(int done, int total)
{
    return QStringLiteral("Generate Bill     %1/%2").arg(done).arg(total);
}

// The separator character keeps code and serial apart; without it "A1" with "23" and "A12" with
// "3" would both give "A123".
QString AgentSerialKey(const QString& code, const QString& serial)
{
    return AgentKey(code) + QChar(0x1f) + AgentKey(serial);
}

// Values are matched to these names by position, so a change of order or a new column here needs
// the same change where the row is filled. This holds for each list below too.
const QStringList kVesperHeaderColumns = {
    QStringLiteral("unit_code"),         QStringLiteral("bill_no"),          QStringLiteral("bill_date"),
    QStringLiteral("bill_agent_serialno"), QStringLiteral("bill_agent_code"), QStringLiteral("bill_product_code"),
    QStringLiteral("bill_scheme_code"),  QStringLiteral("bill_sec_per"),     QStringLiteral("created_by"),
    QStringLiteral("created_date"),      QStringLiteral("created_time")};

const QStringList kVesperLineColumns = {
    QStringLiteral("unit_code"),        QStringLiteral("product_code"),       QStringLiteral("bill_no"),
    QStringLiteral("bill_date"),        QStringLiteral("bill_ac_code"),       QStringLiteral("bill_copies"),
    QStringLiteral("bill_ratepercopy"), QStringLiteral("bill_comm_amt"),      QStringLiteral("bill_debit_amount"),
    QStringLiteral("bill_credit_amount"), QStringLiteral("bill_slno"),        QStringLiteral("bill_type"),
    QStringLiteral("bill_rec_no"),      QStringLiteral("bill_chq_dd"),        QStringLiteral("bill_chq_date"),
    QStringLiteral("bill_x_rec_no")};

// Unlike the Vesper header, this one has no bill_sec_per, which sits on the lines instead, and it
// ends with bill_sec_contr.
const QStringList kVdlyHeaderColumns = {
    QStringLiteral("unit_code"),         QStringLiteral("bill_no"),          QStringLiteral("bill_date"),
    QStringLiteral("bill_agent_serialno"), QStringLiteral("bill_agent_code"), QStringLiteral("bill_product_code"),
    QStringLiteral("bill_scheme_code"),  QStringLiteral("created_by"),       QStringLiteral("created_date"),
    QStringLiteral("created_time"),      QStringLiteral("bill_sec_contr")};

const QStringList kVdlyLineColumns = {
    QStringLiteral("unit_code"),        QStringLiteral("product_code"),   QStringLiteral("bill_no"),
    QStringLiteral("bill_date"),        QStringLiteral("bill_ac_code"),   QStringLiteral("bill_copies"),
    QStringLiteral("bill_ratepercopy"), QStringLiteral("bill_comm_amt"),  QStringLiteral("bill_debit_amount"),
    QStringLiteral("bill_credit_amount"), QStringLiteral("bill_slno"),    QStringLiteral("bill_type"),
    QStringLiteral("bill_pdt_code"),    QStringLiteral("bill_sec_per"),   QStringLiteral("bill_comm_per"),
    QStringLiteral("bill_agent_code"),  QStringLiteral("bill_trans_id"),  QStringLiteral("bill_rec_no"),
    QStringLiteral("bill_chq_dd"),      QStringLiteral("bill_chq_date")};

const QStringList kReturnJournalColumns = {
    QStringLiteral("unit_code"),     QStringLiteral("je_code"),         QStringLiteral("je_product_code"),
    QStringLiteral("je_date"),       QStringLiteral("je_agent_code"),   QStringLiteral("je_agent_serialno"),
    QStringLiteral("je_journal_code"), QStringLiteral("je_voucher_no"), QStringLiteral("je_debit_amt"),
    QStringLiteral("je_credit_amt"), QStringLiteral("je_narration"),    QStringLiteral("je_aff_sec"),
    QStringLiteral("je_type"),       QStringLiteral("je_bill_no"),      QStringLiteral("created_by"),
    QStringLiteral("created_date"),  QStringLiteral("created_time")};

} // namespace weekly
} // namespace billing
