/*
 * Looks up the names that bills show for account heads, products and schemes, asking the database
 * once for each code. The three public methods only supply a query and a message; look() keeps
 * every answer, found or not, in found_.
 */
#include "bills/bill_run.h"

#include "common/lookups.h"

namespace bills {

QString MasterNames::look(const QString& kind, const QString& sql, const QVariantList& binds, const QString& missing)
{
    QString key = kind;
    // The separator keeps the values apart: scheme "A" with product "BC" gets another key than
    // scheme "AB" with product "C".
    for (const QVariant& b : binds) key += u'\x1f' + b.toString();
    auto at = found_.find(key);
    if (at == found_.end()) {
        const plat::Rows rows = db_.query(sql, binds);
        // A missing row is stored as an empty optional, so a second call for the same code neither
        // queries nor tells the message again.
        std::optional<QString> name;
        if (!rows.empty()) name = rows[0].text(0);
        at = found_.insert(key, name);
        if (!name) progress_.message(mdlSotrava::MissingRow(missing).missing);
    }
    return at->value_or(QString());
}

QString MasterNames::accountHead(const QString& code)
{
    return look(QStringLiteral("ac"), QStringLiteral("SELECT ac_name FROM accountheads WHERE ac_code = ? LIMIT 1"),
                {code}, QStringLiteral("Error in Account Head Master!!!.   "));
}

QString MasterNames::product(const QString& code)
{
    return look(QStringLiteral("pd"), QStringLiteral("SELECT product_name FROM productmaster WHERE product_code = ?"),
                {code}, QStringLiteral("Error in Product Master!!!.   "));
}

QString MasterNames::scheme(const QString& code, const QString& product)
{
    return look(QStringLiteral("sc"),
                QStringLiteral("SELECT comb_combination FROM schemecombination WHERE comb_code = ? "
                               "AND comb_product_code = ?"),
                {code, product}, QStringLiteral("Error in Scheme Master!!!.   "));
}

} // namespace bills
