#include "receipts/allocation.h"

#include <QDateTime>
#include <QHash>
#include <algorithm>

#include "common/codes.h"
#include "common/numbers.h"
#include "platform/text.h"

namespace receipts {

namespace {

QString adjustSeries(const QString& unitCode) { return QStringLiteral("ADJUST_") + unitCode; }

/// Codes as the database compares them in a join: case-blind, trailing blanks ignored.
QString codeKey(const QString& code)
{
    qsizetype end = code.size();
    while (end > 0 && code.at(end - 1) == u' ') --end;
    return code.left(end).toUpper();
}

/// Reopens a debit named by an adjustment (other kinds are passed over).
void reopen(const plat::Db& db, const QString& unitCode, const QString& kind, const QString& id)
{
    if (kind == QLatin1String("D"))
        db.exec(QStringLiteral("UPDATE circ_journalentry SET je_util_flag = 0 WHERE je_code = ? AND unit_code = ?"),
                {id, unitCode});
    else if (kind == QLatin1String("B"))
        db.exec(QStringLiteral("UPDATE circ_dlybilldetails SET bill_util_flag = 0 "
                               "WHERE bill_trans_id = ? AND unit_code = ?"),
                {id, unitCode});
}

/// Each item less the live adjustments that name it (or the cheque it came from) on
/// either side; under lock, the adjustments as last committed.
void takeAdjusted(const plat::Db& db, const QString& unitCode, std::vector<OpenDebit>& items, bool lock)
{
    // One side at a time, each over its own index, so that a locking read locks the
    // adjustments of the item and nothing else.
    const QString share = lock ? QStringLiteral(" LOCK IN SHARE MODE") : QString();
    plat::Statement entrySide = db.prepare(
        QStringLiteral("SELECT SUM(adjust_amount) FROM circ_adjustbill WHERE unit_code = ? AND adjust_entry_type = ? "
                       "AND adjust_entry_id = ? AND adjust_cancel_flag = 0") +
        share);
    plat::Statement otherSide = db.prepare(
        QStringLiteral("SELECT SUM(adjust_amount) FROM circ_adjustbill WHERE unit_code = ? AND adjust_type = ? "
                       "AND adjust_id = ? AND adjust_cancel_flag = 0") +
        share);
    const auto adjusted = [&](const QString& kind, const QString& id) {
        plat::Decimal sum;
        for (plat::Statement* side : {&entrySide, &otherSide}) {
            const plat::Rows r = side->query({unitCode, kind, id});
            if (!r.empty()) sum += r[0].dec(0);
        }
        return sum;
    };
    for (OpenDebit& d : items) {
        const QString kind(d.kind);
        d.unsettled = d.amount - adjusted(kind, d.id);
        if (!d.chequeNo.isEmpty()) d.unsettled -= adjusted(kind, d.chequeNo);
    }
}

/// The products' priorities and the heads' names, read without a lock: the rows a list
/// joins for its names, which a save does not change.
struct Names {
    QHash<QString, std::optional<int>> priority;  ///< by product code; none: the product has no priority
    QHash<QString, QString> head;                 ///< by account head code
    int highestPriority = 0;

    explicit Names(const plat::Db& db)
    {
        for (const plat::Row& r : db.query(QStringLiteral("SELECT product_code, product_priority FROM productmaster"))) {
            priority.insert(codeKey(r.text(0)), r.isNull(1) ? std::nullopt : std::optional<int>(r.toInt(1)));
            if (!r.isNull(1)) highestPriority = std::max(highestPriority, r.toInt(1));
        }
        for (const plat::Row& r : db.query(QStringLiteral("SELECT ac_code, ac_name FROM accountheads")))
            head.insert(codeKey(r.text(0)), r.text(1));
    }
};

/// Rows giving id, date, product, description (a bill number, or a head's code for
/// `headNames`), amount and, as a seventh column, a cheque number, as items of a kind:
/// with `pricedOnly` only those whose product has a productmaster row, and a journal
/// only when its head exists.
void takeRows(std::vector<OpenDebit>& out, const plat::Rows& rows, QChar kind, const Names& names, bool pricedOnly,
              bool headNames)
{
    for (const plat::Row& r : rows) {
        const auto product = names.priority.constFind(codeKey(r.text(2)));
        if (pricedOnly && product == names.priority.constEnd()) continue;
        QString description = r.text(3);
        if (headNames) {
            const auto head = names.head.constFind(codeKey(description));
            if (head == names.head.constEnd()) continue;
            description = head.value();
        }
        const int priority = product == names.priority.constEnd() ? 0 : product.value().value_or(0);
        out.push_back({kind, r.text(0), r.date(1), r.text(2), description, r.dec(4), r.dec(4), priority, std::nullopt,
                       r.size() > 5 ? r.text(5).trimmed() : QString()});
    }
}

/// The condition on a list's flagged rows (use flag 1): none for a user who sees them.
QString flaggedRows(const QString& column, OpenItemsFor use, const MoneyScope& scope)
{
    if (use != OpenItemsFor::Allocation && scope.seesFlagged) return {};
    return QStringLiteral(" AND ") + column + QStringLiteral(" = 0");
}

} // namespace

void LockAdjustments(const plat::Db& db, const QString& unitCode)
{
    db.query(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = ? FOR UPDATE"), {adjustSeries(unitCode)});
}

OpenDebits LoadOpenDebits(const plat::Db& db, const MoneyScope& scope, const QString& agentCode, bool lockRows,
                          OpenItemsFor use)
{
    if (lockRows) LockAdjustments(db, scope.unitCode);
    const QString code = agentCode.trimmed();
    const QString lock = lockRows ? QStringLiteral(" FOR UPDATE") : QString();
    // Allocation serves priced products only; matching by hand lists every product.
    const bool priced = use != OpenItemsFor::Matching;
    const auto bills = db.query(
        QStringLiteral("SELECT bill_trans_id, bill_date, bill_pdt_code, bill_no, bill_debit_amount "
                       "FROM circ_dlybilldetails "
                       "WHERE bill_type = 1 AND unit_code = ? AND bill_agent_code = ? AND bill_util_flag = 0%1%2 "
                       "ORDER BY bill_date, bill_trans_id")
                .arg(priced ? QStringLiteral(" AND bill_debit_amount > 0") : QString(),
                     flaggedRows(QStringLiteral("bill_use_flag"), use, scope)) +
            lock,
        {scope.unitCode, code});
    const auto journals = db.query(
        QStringLiteral("SELECT je_code, je_date, je_product_code, je_journal_code, je_debit_amt "
                       "FROM circ_journalentry "
                       "WHERE je_agent_code = ? AND unit_code = ? AND je_product_code <> ? "
                       "AND je_debit_amt > 0 AND je_cancel_flag = 0 AND je_util_flag = 0%1 "
                       "ORDER BY je_date, je_code")
                .arg(flaggedRows(QStringLiteral("je_use_flag"), use, scope)) +
            lock,
        {code, scope.unitCode, codes::kVesper});
    const Names names(db);
    OpenDebits out;
    takeRows(out.items, bills, QLatin1Char('B'), names, priced, false);
    takeRows(out.items, journals, QLatin1Char('D'), names, priced, true);
    out.highestPriority = names.highestPriority;
    takeAdjusted(db, scope.unitCode, out.items, lockRows);
    return out;
}

std::vector<OpenCredit> LoadOpenCredits(const plat::Db& db, const MoneyScope& scope, const QString& agentCode,
                                        bool lockRows)
{
    if (lockRows) LockAdjustments(db, scope.unitCode);
    const QString code = agentCode.trimmed();
    const QString lock = lockRows ? QStringLiteral(" FOR UPDATE") : QString();
    // Sales money only: a security deposit is never matched against a bill. A draft reads
    // as a cheque here.
    const auto receipts = db.query(
        QStringLiteral("SELECT rec_no, rec_date, rec_product_code, "
                       "CASE WHEN rec_pay_type = ? THEN 'Cash' ELSE 'Cheque' END, rec_total, rec_pdc_no "
                       "FROM circ_receipt "
                       "WHERE unit_code = ? AND rec_product_code <> ? AND rec_sales_security = 0 "
                       "AND rec_agent_code = ? AND rec_cancel_flag = 0 AND rec_util_flag = 0%1 "
                       "ORDER BY rec_date, rec_no")
                .arg(flaggedRows(QStringLiteral("rec_use_flag"), OpenItemsFor::Matching, scope)) +
            lock,
        {codes::kPayCash, scope.unitCode, codes::kVesper, code});
    const auto journals = db.query(
        QStringLiteral("SELECT je_code, je_date, je_product_code, je_journal_code, je_credit_amt "
                       "FROM circ_journalentry "
                       "WHERE je_agent_code = ? AND unit_code = ? AND je_product_code <> ? "
                       "AND je_credit_amt > 0 AND je_cancel_flag = 0 AND je_util_flag = 0%1 "
                       "ORDER BY je_date, je_code")
                .arg(flaggedRows(QStringLiteral("je_use_flag"), OpenItemsFor::Matching, scope)) +
            lock,
        {code, scope.unitCode, codes::kVesper});
    const Names names(db);
    std::vector<OpenCredit> out;
    takeRows(out, receipts, QLatin1Char('R'), names, false, false);
    takeRows(out, journals, QLatin1Char('C'), names, false, true);
    for (OpenCredit& c : out) c.priority = 0;  // credits are matched by hand, never by priority
    takeAdjusted(db, scope.unitCode, out, lockRows);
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

int WriteMatches(const plat::Db& db, const MoneyScope& scope, QChar entryKind, const QString& entryId,
                 const std::vector<OpenDebit>& items, const QString& agentCode)
{
    mdlSotrava::NumberDraw numbers(db, adjustSeries(scope.unitCode));
    const QDateTime now = QDateTime::currentDateTime();
    int written = 0;
    for (const OpenDebit& d : items) {
        if (!d.remit) continue;
        db.exec(QStringLiteral("INSERT INTO circ_adjustbill VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                {scope.unitCode, numbers.take(), QString(entryKind), entryId, QString(d.kind), d.id, d.remit->round(2),
                 scope.userId.trimmed().toLongLong(), plat::dbDate(now.date()), plat::timeText(now.time())});
        ++written;
        // Settled in full: the remit is all that was left of it (both at two decimals).
        if (d.remit->round(2) == d.unsettled.round(2)) MarkSettled(db, scope.unitCode, d.kind, d.id, agentCode);
    }
    numbers.writeBack();
    return written;
}

void MarkSettled(const plat::Db& db, const QString& unitCode, QChar kind, const QString& id, const QString& agentCode)
{
    const QVariantList key{id, agentCode.trimmed(), unitCode};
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

int WriteAdjustments(const plat::Db& db, const MoneyScope& scope, const OpenDebits& debits, const QString& agentCode,
                     const QString& creditNo)
{
    return WriteMatches(db, scope, QLatin1Char('R'), creditNo, debits.items, agentCode);
}

void UndoCreditAdjustments(const plat::Db& db, const QString& unitCode, const QString& creditNo)
{
    LockAdjustments(db, unitCode);
    // The credit's adjustments, locked and read as last committed, so that none written
    // meanwhile escapes: entered from the credit (the debit on the other side), and
    // entered from a debit on the bill adjustment screen (the debit on the entry side).
    const plat::Rows fromCredit = db.query(
        QStringLiteral("SELECT adjust_type, adjust_id FROM circ_adjustbill "
                       "WHERE unit_code = ? AND adjust_entry_type = 'R' AND adjust_entry_id = ? FOR UPDATE"),
        {unitCode, creditNo});
    const plat::Rows fromDebit = db.query(
        QStringLiteral("SELECT adjust_entry_type, adjust_entry_id FROM circ_adjustbill "
                       "WHERE unit_code = ? AND adjust_type = 'R' AND adjust_id = ? FOR UPDATE"),
        {unitCode, creditNo});
    db.exec(QStringLiteral("UPDATE circ_adjustbill SET adjust_cancel_flag = 1 "
                           "WHERE unit_code = ? AND adjust_entry_type = 'R' AND adjust_entry_id = ?"),
            {unitCode, creditNo});
    db.exec(QStringLiteral("UPDATE circ_adjustbill SET adjust_cancel_flag = 1 "
                           "WHERE unit_code = ? AND adjust_type = 'R' AND adjust_id = ?"),
            {unitCode, creditNo});
    for (const plat::Rows* rows : {&fromCredit, &fromDebit})
        for (const plat::Row& r : *rows) reopen(db, unitCode, r.text(0), r.text(1));
}

int ReceiptUtilFlag(const OpenDebits& debits, const plat::Decimal& unallocated)
{
    if (debits.items.empty()) return 0;
    return unallocated.sign() > 0 ? 0 : 1;
}

} // namespace receipts
