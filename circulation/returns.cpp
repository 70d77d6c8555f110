/*
 * Values, lists and cancels returned copies, with a small product table supplying the scheme and
 * the rate. Listing and cancelling take the unit and product from the login context, not from the
 * caller, and both pass over returns already cancelled.
 */
#include "circulation/returns.h"

#include "common/audit.h"
#include "common/codes.h"
#include "common/context.h"
#include "platform/text.h"

namespace circulation {

const ReturnsProduct* FindReturnsProduct(const QString& productCode)
{
    // Built once and kept until the program ends, so the pointers handed out stay valid.
    static const ReturnsProduct products[] = {
        {codes::kVesper, QStringLiteral("VRET_"), codes::kVesperSale, plat::Decimal(2)},
        {codes::kSecondDaily, QStringLiteral("VDRET_"), codes::kSecondDailySale,
         *plat::Decimal::parse(u"2.55")},
    };
    for (const ReturnsProduct& p : products)
        if (p.productCode == productCode.trimmed()) return &p;
    return nullptr;
}

plat::Decimal ReturnValue(long long copies, const ReturnsProduct& product)
{
    // Decimal arithmetic keeps the value exact: 3 copies at 2.55 give 7.65.
    return (plat::Decimal(copies) * product.rate).round(2);
}

plat::Rows ListReturns(const plat::Db& db, const QDate& day)
{
    const auto& c = mdlSotrava::ctx();
    const ReturnsProduct* product = FindReturnsProduct(c.CurrentProductCode);
    QString sql = QStringLiteral(
        "SELECT r.return_code, r.return_agent_code, m.agent_name, r.return_remarks, r.return_copies, "
        "r.return_amount FROM circ_return r "
        "JOIN circ_agentdetails d ON d.unit_code = r.unit_code AND d.agent_serialno = r.return_agent_serialno "
        "AND d.agent_product_code = r.return_product_code "
        "JOIN circ_agentmaster m ON m.unit_code = d.unit_code AND m.agent_serialno = d.agent_serialno "
        "WHERE r.return_date = ? AND r.unit_code = ? AND r.return_product_code = ? AND r.return_cancel_flag = 0");
    QVariantList binds{plat::dbDate(day), c.CurrentUnitCode, c.CurrentProductCode};
    // The join can match several detail rows of one agent, one for each scheme, and would then
    // repeat the return; the scheme keeps it to one. A product without an entry is listed without
    // this filter.
    if (product) {
        sql += QStringLiteral(" AND d.agent_scheme_code = ?");
        binds << product->schemeCode;
    }
    return db.query(sql + QStringLiteral(" ORDER BY r.return_code"), binds);
}

int CancelReturn(const plat::Db& db, const QString& returnCode)
{
    const auto& c = mdlSotrava::ctx();
    plat::ColumnValues v;
    v.add(QStringLiteral("return_cancel_flag"), 1);
    common::addModified(v);
    // Asking for flag 0 makes a second cancel change 0 rows, so the audit columns of the first one
    // stay as they were.
    return db.update(QStringLiteral("circ_return"), v,
                     QStringLiteral("unit_code = ? AND return_product_code = ? AND return_code = ? "
                                    "AND return_cancel_flag = 0"),
                     {c.CurrentUnitCode, c.CurrentProductCode, returnCode.trimmed()});
}

} // namespace circulation
