/*
 * Reads a unit's general receipts for one day and cancels a single one by setting its flag. Both
 * functions work only from their parameters and the connection. Listing lets database errors
 * through to the caller, while cancelling turns them into text, so its caller handles a refusal
 * and a failure in the same way.
 */
#include "receipts/general_receipts.h"

#include "platform/text.h"
#include "receipts/closed_days.h"
#include "receipts/receipt_record.h"

namespace receipts {

std::vector<ListedGeneralReceipt> ListGeneralReceipts(const plat::Db& db, const QString& unitCode, const QDate& day)
{
    std::vector<ListedGeneralReceipt> out;
    for (const auto& r : db.query(QStringLiteral("SELECT g.grec_no, g.grec_party_name, g.grec_party_add1, s.scheme_name, "
                                                 "g.grec_pay_type, g.grec_amount, g.grec_remarks FROM circ_genreceipt g "
                                                 "JOIN circ_scheme s ON s.scheme_code = g.grec_scheme_code "
                                                 "WHERE g.grec_date = ? AND g.unit_code = ? AND g.grec_cancel_flag = 0 "
                                                 "ORDER BY g.grec_no"),
                                  {plat::dbDate(day), unitCode}))
        out.push_back({r.text(0), r.text(1), r.text(2), r.text(3), r.toInt(4), r.dec(5), r.text(6)});
    return out;
}

QString CancelGeneralReceipt(const plat::Db& db, const QString& unitCode, const QString& productCode,
                             const QString& number)
{
    // Unit and number alone find the receipt; productCode only decides whose closed days are
    // tested.
    const QVariantList key{number, unitCode};
    try {
        // Each run of the lambda opens its own transaction and reads the rows afresh, so a
        // repeated run does not act on old values.
        return plat::RunRetrying(db, [&]() -> QString {
            plat::Transaction t(db);
            // Its day, which never changes: a closed day refuses before anything is locked.
            const auto day =
                db.query(QStringLiteral("SELECT grec_date FROM circ_genreceipt WHERE grec_no = ? AND unit_code = ?"), key);
            if (day.empty()) return kNoSuchUnitReceipt;
            if (IsClosedDay(db, unitCode, productCode, day[0].date(0))) return kDayClosed;
            // FOR UPDATE holds the row until the transaction ends, so the print flag tested below
            // cannot change before the cancel flag is set. The row is tested for again because it
            // was not locked when first read.
            const auto rows = db.query(QStringLiteral("SELECT grec_print_flag FROM circ_genreceipt "
                                                      "WHERE grec_no = ? AND unit_code = ? FOR UPDATE"),
                                       key);
            if (rows.empty()) return kNoSuchUnitReceipt;
            if (rows[0].toInt(0) == 1) return kPrintedReceipt;
            db.exec(QStringLiteral("UPDATE circ_genreceipt SET grec_cancel_flag = 1 WHERE grec_no = ? AND unit_code = ?"),
                    key);
            t.commit();
            return {};
        });
    } catch (const plat::DbError& e) {
        return e.text();
    }
}

} // namespace receipts
