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

namespace {

/// Each item less the live adjustments that name it on either side.
void takeAdjusted(const plat::Db& db, std::vector<OpenDebit>& items)
{
    plat::Statement adjusted = db.prepare(QStringLiteral(
        "SELECT SUM(adjust_amount) FROM circ_adjustbill WHERE unit_code = ? AND adjust_cancel_flag = 0 AND "
        "((adjust_entry_type = ? AND adjust_entry_id = ?) OR (adjust_type = ? AND adjust_id = ?))"));
    for (OpenDebit& d : items) {
        const QString k(d.kind);
        const auto rows = adjusted.query({unit(), k, d.id, k, d.id});
        if (!rows.empty() && !rows[0].isNull(0)) d.unsettled = d.amount - rows[0].dec(0);
    }
}

/// Rows giving id, date, product, description, amount and priority, as items of a kind.
void takeRows(std::vector<OpenDebit>& out, const plat::Rows& rows, QChar kind)
{
    for (const auto& r : rows)
        out.push_back({kind, r.text(0), r.date(1), r.text(2), r.text(3), r.dec(4), r.dec(4), r.toInt(5), std::nullopt});
}

/// The hidden-row condition of a matching list: none for a user whose user type is set.
QString hiddenRows(const QString& column, OpenItemsFor use)
{
    if (use == OpenItemsFor::Matching && mdlSotrava::ctx().CurrentUserType) return {};
    return QStringLiteral(" AND ") + column + QStringLiteral(" = 0");
}

} // namespace

OpenDebits LoadOpenDebits(const plat::Db& db, const QString& agentCode, bool lockRows, OpenItemsFor use)
{
    const QString u = unit();
    const QString code = agentCode.trimmed();
    const QString lock = lockRows ? QStringLiteral(" FOR UPDATE") : QString();
    const bool priced = use == OpenItemsFor::Allocation;
    // Allocation serves priced products only; matching by hand lists every product.
    const QString priority = priced ? QStringLiteral("JOIN") : QStringLiteral("LEFT JOIN");
    OpenDebits out;
    const auto bills = db.query(
        QStringLiteral("SELECT b.bill_trans_id, b.bill_date, b.bill_pdt_code, b.bill_no, b.bill_debit_amount, "
                       "p.product_priority FROM circ_dlybilldetails b "
                       "%1 productmaster p ON p.product_code = b.bill_pdt_code "
                       "WHERE b.bill_type = 1 AND b.unit_code = ? AND b.bill_agent_code = ? AND b.bill_util_flag = 0%2%3 "
                       "ORDER BY b.bill_date, b.bill_trans_id")
                .arg(priority, priced ? QStringLiteral(" AND b.bill_debit_amount > 0") : QString(),
                     hiddenRows(QStringLiteral("b.bill_use_flag"), use)) +
            lock,
        {u, code});
    takeRows(out.items, bills, QLatin1Char('B'));
    const auto journals = db.query(
        QStringLiteral("SELECT j.je_code, j.je_date, j.je_product_code, h.ac_name, j.je_debit_amt, "
                       "p.product_priority FROM circ_journalentry j "
                       "JOIN accountheads h ON h.ac_code = j.je_journal_code "
                       "%1 productmaster p ON p.product_code = j.je_product_code "
                       "WHERE j.je_agent_code = ? AND j.unit_code = ? AND j.je_product_code <> 'VSP' "
                       "AND j.je_debit_amt > 0 AND j.je_cancel_flag = 0 AND j.je_util_flag = 0%2 "
                       "ORDER BY j.je_date, j.je_code")
                .arg(priority, hiddenRows(QStringLiteral("j.je_use_flag"), use)) +
            lock,
        {code, u});
    takeRows(out.items, journals, QLatin1Char('D'));

    const auto top = db.scalar(QStringLiteral("SELECT MAX(product_priority) FROM productmaster"));
    if (!top.isNull()) out.highestPriority = top.toInt();
    takeAdjusted(db, out.items);
    return out;
}

std::vector<OpenCredit> LoadOpenCredits(const plat::Db& db, const QString& agentCode, bool lockRows)
{
    const QString u = unit();
    const QString code = agentCode.trimmed();
    const QString lock = lockRows ? QStringLiteral(" FOR UPDATE") : QString();
    std::vector<OpenCredit> out;
    // Sales money only: a security deposit is never matched against a bill.
    const auto receipts = db.query(
        QStringLiteral("SELECT rec_no, rec_date, rec_product_code, "
                       "CASE WHEN rec_pay_type = 0 THEN 'Cash' ELSE 'Cheque' END, rec_total, 0 FROM circ_receipt "
                       "WHERE unit_code = ? AND rec_product_code <> 'VSP' AND rec_sales_security = 0 "
                       "AND rec_agent_code = ? AND rec_cancel_flag = 0 AND rec_util_flag = 0%1 "
                       "ORDER BY rec_date, rec_no")
                .arg(hiddenRows(QStringLiteral("rec_use_flag"), OpenItemsFor::Matching)) +
            lock,
        {u, code});
    takeRows(out, receipts, QLatin1Char('R'));
    const auto journals = db.query(
        QStringLiteral("SELECT j.je_code, j.je_date, j.je_product_code, h.ac_name, j.je_credit_amt, 0 "
                       "FROM circ_journalentry j JOIN accountheads h ON h.ac_code = j.je_journal_code "
                       "WHERE j.je_agent_code = ? AND j.unit_code = ? AND j.je_product_code <> 'VSP' "
                       "AND j.je_credit_amt > 0 AND j.je_cancel_flag = 0 AND j.je_util_flag = 0%1 "
                       "ORDER BY j.je_date, j.je_code")
                .arg(hiddenRows(QStringLiteral("j.je_use_flag"), OpenItemsFor::Matching)) +
            lock,
        {code, u});
    takeRows(out, journals, QLatin1Char('C'));
    takeAdjusted(db, out);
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

int WriteMatches(const plat::Db& db, QChar entryKind, const QString& entryId, const std::vector<OpenDebit>& items,
                 const QString& agentCode)
{
    const auto& c = mdlSotrava::ctx();
    const QString u = c.CurrentUnitCode;
    mdlSotrava::NumberDraw numbers(db, QStringLiteral("ADJUST_") + u);
    const QDateTime now = QDateTime::currentDateTime();
    int written = 0;
    for (const OpenDebit& d : items) {
        if (!d.remit) continue;
        db.exec(QStringLiteral("INSERT INTO circ_adjustbill VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                {u, numbers.take(), QString(entryKind), entryId, QString(d.kind), d.id, d.remit->round(2),
                 c.CurrentUserId.toLongLong(), plat::dbDate(now.date()), plat::timeText(now.time())});
        ++written;
        // Settled in full: the remit is all that was left of it (both at two decimals).
        if (d.remit->round(2) == d.unsettled.round(2)) MarkSettled(db, d.kind, d.id, agentCode);
    }
    numbers.writeBack();
    return written;
}

void MarkSettled(const plat::Db& db, QChar kind, const QString& id, const QString& agentCode)
{
    const QVariantList key{id, agentCode.trimmed(), unit()};
    if (kind == QLatin1Char('B'))
        db.exec(QStringLiteral("UPDATE circ_dlybilldetails SET bill_util_flag = 1 "
                               "WHERE bill_trans_id = ? AND bill_agent_code = ? AND unit_code = ?"),
                key);
    else if (kind == QLatin1Char('D') || kind == QLatin1Char('C'))
        db.exec(QStringLiteral("UPDATE circ_journalentry SET je_util_flag = 1 "
                               "WHERE je_code = ? AND je_agent_code = ? AND unit_code = ?"),
                key);
    else if (kind == QLatin1Char('R'))
        db.exec(QStringLiteral("UPDATE circ_receipt SET rec_util_flag = 1 "
                               "WHERE rec_no = ? AND rec_agent_code = ? AND unit_code = ?"),
                key);
}

int WriteAdjustments(const plat::Db& db, const OpenDebits& debits, const QString& agentCode, const QString& creditNo)
{
    return WriteMatches(db, QLatin1Char('R'), creditNo, debits.items, agentCode);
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
