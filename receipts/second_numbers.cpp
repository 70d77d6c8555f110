#include "receipts/second_numbers.h"

#include <QSet>

#include "common/numbers.h"
#include "platform/text.h"

namespace receipts {

QStringList ProposeSecondNumbers(const QString& typed, int count)
{
    QStringList out;
    QString current = typed;
    for (int i = 0; i < count; ++i) {
        current = mdlSotrava::NextCode(current).trimmed();
        out << current;
    }
    return out;
}

QString WriteSecondNumbers(const plat::Db& db, const MoneyScope& scope, const std::vector<SecondNumber>& numbers)
{
    if (numbers.empty()) return {};
    QStringList secondNos;
    for (const SecondNumber& n : numbers) secondNos << n.secondNo.trimmed();
    QVariantList given{scope.unitCode, scope.productCode, scope.schemeCode};
    const QString marks = plat::bindList(secondNos, given);
    // The series is that of the product and scheme being numbered: a cancelled receipt,
    // or one of another product or scheme, may carry the same number.
    const QString holders = QStringLiteral("SELECT x_rec_no FROM circ_receipt WHERE unit_code = ? AND rec_product_code = ? "
                                           "AND rec_scheme_code = ? AND rec_cancel_flag = 0 AND x_rec_no IN (") +
                            marks + QStringLiteral(") FOR UPDATE");
    try {
        plat::Transaction t(db);
        // Locks the numbers (and the gaps where they would go) so that another
        // numbering cannot give them meanwhile.
        db.query(holders, given);
        for (const SecondNumber& n : numbers) {
            const int touched = db.exec(QStringLiteral("UPDATE circ_receipt SET x_rec_no = ? WHERE rec_no = ? AND unit_code = ? "
                                                       "AND rec_date = ? AND rec_product_code = ?"),
                                        {n.secondNo.trimmed(), n.recNo.trimmed(), scope.unitCode,
                                         plat::dbDate(n.recDate), scope.productCode});
            if (touched != 1) {
                // Zero rows also when it held that number already: look before refusing.
                const auto same = db.scalar(QStringLiteral("SELECT COUNT(*) FROM circ_receipt WHERE rec_no = ? AND unit_code = ? "
                                                           "AND rec_date = ? AND rec_product_code = ?"),
                                            {n.recNo.trimmed(), scope.unitCode, plat::dbDate(n.recDate),
                                             scope.productCode});
                if (same.toInt() != 1)
                    return QStringLiteral("Receipt %1 no longer exists: nothing was written.   ").arg(n.recNo.trimmed());
            }
        }
        QSet<QString> seen;
        for (const auto& r : db.query(holders, given)) {
            const QString x = r.text(0).toUpper();
            if (seen.contains(x))
                return QStringLiteral("The second number %1 would be given to two receipts: nothing was written.   ")
                    .arg(r.text(0));
            seen.insert(x);
        }
        t.commit();
    } catch (const plat::DbError& e) {
        return e.text();
    }
    return {};
}

} // namespace receipts
