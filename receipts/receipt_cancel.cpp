/*
 * Cancels one agent receipt and takes back the adjustments made with it, as a single transaction.
 * The checks run from the closed day to the receipt's own flag, and each refusal returns before
 * the first write. The cancel flag and the undone adjustments are committed together, so neither
 * can stand without the other.
 */
#include "receipts/receipt_cancel.h"

#include "receipts/allocation.h"
#include "receipts/closed_days.h"
#include "receipts/receipt_record.h"

namespace receipts {

QString CancelReceipt(const plat::Db& db, const MoneyScope& scope, const QString& recNo)
{
    const QVariantList key{recNo, scope.unitCode, scope.productCode};
    try {
        return plat::RunRetrying(db, [&]() -> QString {
            plat::Transaction t(db);
            // Its day, which never changes: a closed day refuses before anything is locked.
            const plat::Rows found = db.query(QStringLiteral("SELECT rec_date FROM circ_receipt WHERE rec_no = ? "
                                                             "AND unit_code = ? AND rec_product_code = ?"),
                                              key);
            if (found.empty()) return kNoSuchReceipt;
            if (IsClosedDay(db, scope.unitCode, scope.productCode, found[0].date(0))) return kDayClosed;
            // Comes before the receipt's row lock. Code that needs both should keep this order, or
            // two transactions could wait for each other.
            LockAdjustments(db, scope.unitCode);
            const plat::Rows rows = db.query(QStringLiteral("SELECT rec_cancel_flag, rec_pdc_no FROM circ_receipt "
                                                            "WHERE rec_no = ? AND unit_code = ? AND rec_product_code = ? "
                                                            "FOR UPDATE"),
                                             key);
            if (rows.empty()) return kNoSuchReceipt;
            // Tested under the row lock: of two cancellations at the same moment, the second finds
            // the flag set and does not undo the adjustments again.
            if (rows[0].toInt(0) != 0) return kAlreadyCancelled;
            db.exec(QStringLiteral("UPDATE circ_receipt SET rec_cancel_flag = 1 "
                                   "WHERE rec_no = ? AND unit_code = ? AND rec_product_code = ?"),
                    key);
            UndoCreditAdjustments(db, scope.unitCode, recNo);
            const QString cheque = rows[0].text(1).trimmed();
            // Adjustments may also stand under the cheque number in rec_pdc_no, so these are
            // undone too. A blank number is skipped after trimming.
            if (!cheque.isEmpty()) UndoCreditAdjustments(db, scope.unitCode, cheque);
            t.commit();
            return {};
        });
    } catch (const plat::DbError& e) {
        return e.text();
    }
}

} // namespace receipts
