/*
 * Moves live adjustments and settled flags from the rows of a bill that is being rewritten to the
 * matching rows of the new one. Take() copies the old rows into memory under lock and marks those
 * that adjustments name; carry() reads the rewritten bill, pairs rows by their twin text and
 * updates adjustments and flags. Both walk the same three entries of source(), so an index means
 * the same table in each. Take() must run before the old rows go and carry() after the new ones
 * are written, in one transaction.
 */
#include "billing/carried_allocations.h"

#include <QHash>
#include <QSet>
#include <deque>

#include "common/batch_run.h"
#include "platform/decimal.h"
#include "platform/text.h"

namespace billing {

namespace {

/// Where the items of one kind live and what names them.
struct Source {
    QString table;         ///< the items' table
    QString idColumn;      ///< their own number
    QString flagColumn;    ///< their settled flag
    // readItems() reads these columns by position: 0 the id, 1 the date, 5 the debit, 6 the
    // credit, 7 the receipt, 8 the flag. Every statement must keep that order; the journal one
    // selects an empty text to hold place 7.
    QString select;        ///< id, twin columns ..., flag; binds the unit, (journal) the product, the bill
    QString adjustTable;   ///< the adjustments that name them
    QString kinds;         ///< how the adjustments name them: "'B'" or "'C', 'D'"
    bool journal = false;
};

// The sort order decides which of several equal lines is paired first in carry().
const QString kLineColumns = QStringLiteral(
    "SELECT bill_trans_id, bill_date, bill_ac_code, bill_pdt_code, bill_type, bill_debit_amount, "
    "bill_credit_amount, bill_rec_no, bill_util_flag FROM %1 WHERE unit_code = ? AND bill_no = ? "
    "ORDER BY bill_slno, bill_trans_id");

const Source& source(int i)
{
    // The daily lines and the journals share circ_adjustbill and are told apart there only by
    // their kinds, so a line and a journal with the same number are not mixed up.
    static const Source sources[3] = {
        {QStringLiteral("circ_dlybilldetails"), QStringLiteral("bill_trans_id"), QStringLiteral("bill_util_flag"),
         kLineColumns.arg(QStringLiteral("circ_dlybilldetails")), QStringLiteral("circ_adjustbill"),
         QStringLiteral("'B'")},
        {QStringLiteral("circ_calbilldetails"), QStringLiteral("bill_trans_id"), QStringLiteral("bill_util_flag"),
         kLineColumns.arg(QStringLiteral("circ_calbilldetails")), QStringLiteral("circ_caladjustbill"),
         QStringLiteral("'B'")},
        // The run's own journals of the bill, as the rerun removes them.
        {QStringLiteral("circ_journalentry"), QStringLiteral("je_code"), QStringLiteral("je_util_flag"),
         QStringLiteral("SELECT je_code, je_date, je_journal_code, je_voucher_no, je_type, je_debit_amt, "
                        "je_credit_amt, '', je_util_flag FROM circ_journalentry WHERE unit_code = ? "
                        "AND je_product_code = ? AND je_bill_no = ? AND je_type IN (1, 8) ORDER BY je_code"),
         QStringLiteral("circ_adjustbill"), QStringLiteral("'C', 'D'"), true},
    };
    return sources[i];
}

QString amountText(const plat::Row& r, int column)
{
    return r.isNull(column) ? QStringLiteral("0") : r.dec(column).toString();
}

/// The items of a source in the bill, in bill order.
std::vector<CarriedAllocations::Item> readItems(const plat::Db& db, const Source& s, const QString& unitCode,
                                                const QString& productCode, const QString& billNo, bool lock)
{
    // The line statements have no placeholder for the product; a line's product is compared
    // through the twin text instead.
    const QVariantList binds = s.journal ? QVariantList{unitCode, productCode, billNo} : QVariantList{unitCode, billNo};
    std::vector<CarriedAllocations::Item> items;
    for (const plat::Row& r : db.query(s.select + (lock ? QStringLiteral(" FOR UPDATE") : QString()), binds)) {
        CarriedAllocations::Item it;
        it.id = r.text(0);
        const QString debit = amountText(r, 5), credit = amountText(r, 6);
        // Codes are trimmed and upper-cased so that blanks or letter case do not part a pair. The
        // separator keeps neighbouring fields distinct: "1" and "23" must not read the same as
        // "12" and "3".
        it.twin = QStringList{plat::dbDate(r.date(1)), r.text(2).trimmed().toUpper(), r.text(3).trimmed().toUpper(),
                              r.text(4), debit, credit, r.text(7).trimmed().toUpper()}
                      .join(QChar(0x1f));
        // The amount shown in a refusal is the debit, or the credit when the debit is null or
        // zero: debit 0 and credit 250 names 250.
        const plat::Decimal amount = r.isNull(5) || r.dec(5).isZero() ? (r.isNull(6) ? plat::Decimal() : r.dec(6))
                                                                        : r.dec(5);
        it.what = (s.journal ? QStringLiteral("the journal %1 of %2 for %3").arg(r.text(3).trimmed())
                             : QStringLiteral("the %1 line of %2 for %3").arg(r.text(2).trimmed()))
                      .arg(plat::shortDate(r.date(1)), amount.formatGrouped(2));
        it.settled = r.toInt(8) != 0;
        items.push_back(it);
    }
    return items;
}

/// The ids among `items` that live adjustments name on either side (locked: they are
/// about to be carried).
QSet<QString> allocatedIds(const plat::Db& db, const Source& s, const QString& unitCode,
                           const std::vector<CarriedAllocations::Item>& items)
{
    QSet<QString> found;
    // A bill may have no rows of this kind, and IN () with an empty list is not valid SQL.
    if (items.empty()) return found;
    // The unit comes first, then one id per placeholder of the IN list; the same binds serve both
    // queries below.
    QVariantList binds{unitCode};
    for (const auto& it : items) binds << it.id;
    // An adjustment can name an item on either of its two sides, so each pair of columns is
    // searched; the set absorbs an id found more than once.
    for (const auto& [kind, id] : {std::pair{QStringLiteral("adjust_type"), QStringLiteral("adjust_id")},
                                   std::pair{QStringLiteral("adjust_entry_type"), QStringLiteral("adjust_entry_id")}})
        for (const plat::Row& r : db.query(QStringLiteral("SELECT %3 FROM %1 WHERE unit_code = ? AND adjust_cancel_flag = 0 "
                                                          "AND %2 IN (%4) AND %3 IN (%5) FOR UPDATE")
                                               .arg(s.adjustTable, kind, id, s.kinds, plat::bindList(qsizetype(items.size()))),
                                           binds))
            found.insert(r.text(0));
    return found;
}

} // namespace

QString RerunLosesMoneyText(const QString& agentCode, const QString& what)
{
    return QStringLiteral("The bill of agent %1 cannot be made again: money is set against %2, which the new bill "
                          "would not keep. Cancel that receipt or adjustment first.   ")
        .arg(agentCode.trimmed(), what);
}

CarriedAllocations CarriedAllocations::Take(const plat::Db& db, const QString& unitCode, const QString& productCode,
                                            const QString& billNo, const QString& agentCode)
{
    // The series first, as every save that sets money against a bill takes them.
    db.query(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id IN (?, ?) FOR UPDATE"),
             {QStringLiteral("ADJUST_") + unitCode, QStringLiteral("ADJ_") + unitCode});
    CarriedAllocations c;
    c.unit_ = unitCode;
    c.product_ = productCode;
    c.bill_ = billNo;
    c.agent_ = agentCode;
    for (int i = 0; i < 3; ++i) {
        // The rows are locked as they are read, and their ids then drive the search for
        // adjustments.
        c.items_[i] = readItems(db, source(i), unitCode, productCode, billNo, true);
        const QSet<QString> allocated = allocatedIds(db, source(i), unitCode, c.items_[i]);
        for (Item& it : c.items_[i]) it.allocated = allocated.contains(it.id);
    }
    return c;
}

void CarriedAllocations::carry(const plat::Db& db) const
{
    for (int i = 0; i < 3; ++i) {
        const Source& s = source(i);
        QHash<QString, std::deque<QString>> twins;
        // New ids queue up under their twin text in bill order, so equal rows are handed out one
        // at a time: old 11 and 12, both allocated, go to new 21 and 22.
        for (const Item& it : readItems(db, s, unit_, product_, bill_, false)) twins[it.twin].push_back(it.id);
        for (const Item& old : items_[i]) {
            // A row with nothing to hand over takes no twin, which leaves the new row free for an
            // equal old one that has money against it.
            if (!old.settled && !old.allocated) continue;
            auto found = twins.find(old.twin);
            if (found == twins.end() || found->empty()) {
                // Updates for earlier rows may already have been made by now, so the caller has to
                // roll the transaction back. A row that is merely settled does not refuse the run;
                // its flag is dropped.
                if (old.allocated) throw common::BatchRefusal(RerunLosesMoneyText(agent_, old.what));
                continue;
            }
            const QString twin = found->front();
            // A new row is given to one old row only.
            found->pop_front();
            // The flag is only ever raised here; an unsettled old row leaves the new row's flag as
            // it was written.
            if (old.settled)
                db.exec(QStringLiteral("UPDATE %1 SET %2 = 1 WHERE unit_code = ? AND %3 = ?")
                            .arg(s.table, s.flagColumn, s.idColumn),
                        {unit_, twin});
            if (!old.allocated) continue;
            // Only the id is replaced. The kind stays, so a journal named as 'C' or 'D' keeps that
            // letter, and cancelled adjustments go on naming the old id.
            for (const auto& [kind, id] :
                 {std::pair{QStringLiteral("adjust_type"), QStringLiteral("adjust_id")},
                  std::pair{QStringLiteral("adjust_entry_type"), QStringLiteral("adjust_entry_id")}})
                db.exec(QStringLiteral("UPDATE %1 SET %3 = ? WHERE unit_code = ? AND adjust_cancel_flag = 0 "
                                       "AND %2 IN (%4) AND %3 = ?")
                            .arg(s.adjustTable, kind, id, s.kinds),
                        {twin, unit_, old.id});
        }
    }
}

} // namespace billing
