#include "receipts/closed_days.h"

#include <QTime>

#include "platform/text.h"

namespace receipts {

QDate LastClosedDay(const plat::Db& db, const QString& unitCode, const QString& productCode)
{
    const auto rows = db.query(QStringLiteral("SELECT MAX(entry_date) FROM circ_finalize "
                                              "WHERE unit_code = ? AND product_code = ? AND entry_type = ?"),
                               {unitCode, productCode, kReceiptDays});
    return rows.empty() || rows[0].isNull(0) ? QDate() : rows[0].date(0);
}

bool IsClosedDay(const plat::Db& db, const QString& unitCode, const QString& productCode, const QDate& day)
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM circ_finalize WHERE unit_code = ? AND product_code = ? "
                                 "AND entry_type = ? AND entry_date >= ?");
    if (db.inTransaction()) sql += QStringLiteral(" LOCK IN SHARE MODE");
    return db.scalar(sql, {unitCode, productCode, kReceiptDays, plat::dbDate(day)}).toInt() > 0;
}

bool CloseDay(const plat::Db& db, const QString& unitCode, const QString& productCode, const QDate& day,
              const QString& userId)
{
    const QString d = plat::dbDate(day);
    try {
        db.exec(QStringLiteral("INSERT INTO circ_finalize (unit_code, product_code, entry_type, entry_date, "
                               "created_by, created_date, created_time) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {unitCode, productCode, kReceiptDays, d, userId.trimmed().toLongLong(), d,
                 plat::timeText(QTime::currentTime())});
    } catch (const plat::DbError& e) {
        if (e.isDuplicateKey()) return false;
        throw;
    }
    return true;
}

} // namespace receipts
