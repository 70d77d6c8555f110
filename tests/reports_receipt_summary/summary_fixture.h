#pragma once
// Rows the receipt summaries read: units, the units a user may work in, and receipts.
#include <QDate>
#include <QString>

#include "platform/db.h"
#include "platform/text.h"

namespace sumtest {

inline const QString kUser = QStringLiteral("7");

/// A unit of the unit master; `circ` false: one that takes no part in circulation.
inline void unit(const plat::Db& db, const QString& code, const QString& name, int priority, bool circ = true)
{
    db.exec(QStringLiteral("INSERT INTO unitmaster (unit_code, unit_name, unit_priority, unit_app_circ) "
                           "VALUES (?, ?, ?, ?)"),
            {code, name, priority, circ ? 0 : 1});
}

inline void grant(const plat::Db& db, const QString& unitCode, const QString& userId = kUser)
{
    db.exec(QStringLiteral("INSERT INTO unitaccess (user_id, unit_code) VALUES (?, ?)"), {userId, unitCode});
}

/// The daily in the product master, as the screens name it in their titles.
inline void daily(const plat::Db& db)
{
    db.exec(QStringLiteral("INSERT INTO productmaster (product_code, product_name) VALUES ('DLY', 'Daily')"));
}

struct Receipt {
    QString unit;
    QDate date;
    int payType = 0;
    QString amount;
    QString product = QStringLiteral("DLY");
    QString scheme = QStringLiteral("CMB00004");
    int security = 0;
    int cancelled = 0;
    int useFlag = 0;
};

inline void receipt(const plat::Db& db, const Receipt& r)
{
    static int number = 0;
    db.exec(QStringLiteral("INSERT INTO circ_receipt (unit_code, rec_no, rec_product_code, rec_scheme_code, rec_date, "
                           "rec_pay_type, rec_total, rec_sales_security, rec_cancel_flag, rec_use_flag) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {r.unit, QStringLiteral("R%1").arg(++number), r.product, r.scheme, plat::dbDate(r.date), r.payType, r.amount,
             r.security, r.cancelled, r.useFlag});
}

} // namespace sumtest
