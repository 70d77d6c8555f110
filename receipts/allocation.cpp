#include "receipts/allocation.h"

#include <QDateTime>

#include "common/context.h"
#include "common/numbers.h"
#include "platform/text.h"

namespace receipts {

namespace {

QString unit() { return mdlSotrava::ctx().CurrentUnitCode; }

/// Reopens a debit named by an adjustment (other kinds are passed over).
void reopen(const plat::Db& db, const QString& kind, const QString& id)
{
    if (kind == QLatin1String("D"))
        db.exec(QStringLiteral("UPDATE circ_journalentry SET je_util_flag = 0 WHERE je_code = ? AND unit_code = ?"),
                {id, unit()});
    else if (kind == QLatin1String("B"))
        db.exec(QStringLiteral("UPDATE circ_dlybilldetails SET bill_util_flag = 0 "
                               "WHERE bill_trans_id = ? AND unit_code = ?"),
                {id, unit()});
}

} // namespace

OpenDebits LoadOpenDebits(const plat::Db& db, const QString& agentCode, bool lockRows)
{
    const QString u = unit();
    const QString code = agentCode.trimmed();
    const QString lock = lockRows ? QStringLiteral(" FOR UPDATE") : QString();
    OpenDebits out;
    const auto bills = db.query(
        QStringLiteral("SELECT b.bill_trans_id, b.bill_date, b.bill_pdt_code, b.bill_no, b.bill_debit_amount, "
                       "p.product_priority FROM circ_dlybilldetails b "
                       "JOIN productmaster p ON p.product_code = b.bill_pdt_code "
                       "WHERE b.bill_type = 1 AND b.unit_code = ? AND b.bill_agent_code = ? AND b.bill_util_flag = 0 "
                       "AND b.bill_debit_amount > 0 AND b.bill_use_flag = 0 "
                       "ORDER BY b.bill_date, b.bill_trans_id") + lock,
        {u, code});
    // Both selections give id, date, product, description, amount and priority.
    const auto take = [&out](const plat::Rows& rows, QChar kind) {
        for (const auto& r : rows)
            out.items.push_back({kind, r.text(0), r.date(1), r.text(2), r.text(3), r.dec(4), r.dec(4), r.toInt(5),
                                 std::nullopt});
    };
    take(bills, QLatin1Char('B'));
    const auto journals = db.query(
        QStringLiteral("SELECT j.je_code, j.je_date, j.je_product_code, h.ac_name, j.je_debit_amt, "
                       "p.product_priority FROM circ_journalentry j "
                       "JOIN accountheads h ON h.ac_code = j.je_journal_code "
                       "JOIN productmaster p ON p.product_code = j.je_product_code "
                       "WHERE j.je_agent_code = ? AND j.unit_code = ? AND j.je_product_code <> 'VSP' "
                       "AND j.je_debit_amt > 0 AND j.je_cancel_flag = 0 AND j.je_util_flag = 0 AND j.je_use_flag = 0 "
                       "ORDER BY j.je_date, j.je_code") + lock,
        {code, u});
    take(journals, QLatin1Char('D'));

    const auto top = db.scalar(QStringLiteral("SELECT MAX(product_priority) FROM productmaster"));
    if (!top.isNull()) out.highestPriority = top.toInt();

    // The unsettled amounts: each item less its live adjustments, on either side.
    plat::Statement adjusted = db.prepare(QStringLiteral(
        "SELECT SUM(adjust_amount) FROM circ_adjustbill WHERE unit_code = ? AND adjust_cancel_flag = 0 AND "
        "((adjust_entry_type = ? AND adjust_entry_id = ?) OR (adjust_type = ? AND adjust_id = ?))"));
    for (OpenDebit& d : out.items) {
        const QString k(d.kind);
        const auto rows = adjusted.query({u, k, d.id, k, d.id});
        if (!rows.empty() && !rows[0].isNull(0)) d.unsettled = d.amount - rows[0].dec(0);
    }
    return out;
}

plat::Decimal AllocateReceipt(OpenDebits& debits, const plat::Decimal& amount, bool security)
{
    for (OpenDebit& d : debits.items) d.remit.reset();
    if (security || amount.sign() <= 0) return amount;
    plat::Decimal rest = amount;
    for (int p = 1; p <= debits.highestPriority; ++p) {
        for (OpenDebit& d : debits.items) {
            if (d.priority != p) continue;
            if (rest.sign() <= 0) break;
            if (d.unsettled >= rest) {
                d.remit = rest;
                rest = plat::Decimal();
                break;
            }
            d.remit = d.unsettled;
            rest -= d.unsettled;
        }
    }
    return rest;
}

int WriteAdjustments(const plat::Db& db, const OpenDebits& debits, const QString& agentCode, const QString& creditNo)
{
    const auto& c = mdlSotrava::ctx();
    const QString u = c.CurrentUnitCode;
    const QString code = agentCode.trimmed();
    mdlSotrava::NumberDraw numbers(db, QStringLiteral("ADJUST_") + u);
    const QDateTime now = QDateTime::currentDateTime();
    int written = 0;
    for (const OpenDebit& d : debits.items) {
        if (!d.remit) continue;
        db.exec(QStringLiteral("INSERT INTO circ_adjustbill VALUES (?, ?, 'R', ?, ?, ?, ?, ?, ?, ?, 0)"),
                {u, numbers.take(), creditNo, QString(d.kind), d.id, d.remit->round(2), c.CurrentUserId.toLongLong(),
                 plat::dbDate(now.date()), plat::timeText(now.time())});
        ++written;
        // Settled in full: the remit is all that was left of it (both at two decimals).
        if (d.remit->round(2) == d.unsettled.round(2)) {
            if (d.kind == QLatin1Char('B'))
                db.exec(QStringLiteral("UPDATE circ_dlybilldetails SET bill_util_flag = 1 "
                                       "WHERE bill_trans_id = ? AND bill_agent_code = ? AND unit_code = ?"),
                        {d.id, code, u});
            else
                db.exec(QStringLiteral("UPDATE circ_journalentry SET je_util_flag = 1 "
                                       "WHERE je_code = ? AND je_agent_code = ? AND unit_code = ?"),
                        {d.id, code, u});
        }
    }
    numbers.writeBack();
    return written;
}

void UndoCreditAdjustments(const plat::Db& db, const QString& creditNo)
{
    const QString u = unit();
    // Entered from the credit: the debit stands on the other side.
    db.exec(QStringLiteral("UPDATE circ_adjustbill SET adjust_cancel_flag = 1 "
                           "WHERE unit_code = ? AND adjust_entry_type = 'R' AND adjust_entry_id = ?"),
            {u, creditNo});
    for (const auto& r : db.query(QStringLiteral("SELECT adjust_type, adjust_id FROM circ_adjustbill "
                                                 "WHERE unit_code = ? AND adjust_entry_type = 'R' AND adjust_entry_id = ?"),
                                  {u, creditNo}))
        reopen(db, r.text(0), r.text(1));
    // Entered from a debit on the bill adjustment screen: the debit stands on the entry side.
    db.exec(QStringLiteral("UPDATE circ_adjustbill SET adjust_cancel_flag = 1 "
                           "WHERE unit_code = ? AND adjust_type = 'R' AND adjust_id = ?"),
            {u, creditNo});
    for (const auto& r : db.query(QStringLiteral("SELECT adjust_entry_type, adjust_entry_id FROM circ_adjustbill "
                                                 "WHERE unit_code = ? AND adjust_type = 'R' AND adjust_id = ?"),
                                  {u, creditNo}))
        reopen(db, r.text(0), r.text(1));
}

int ReceiptUtilFlag(const OpenDebits& debits, const plat::Decimal& unallocated)
{
    if (debits.items.empty()) return 0;
    return unallocated.sign() > 0 ? 0 : 1;
}

} // namespace receipts
