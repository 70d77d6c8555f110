#include "common/lookups.h"

#include "common/context.h"
#include "platform/messages.h"

namespace mdlSotrava {
namespace {
/// The one name column of a master row, or the master's message.
LookupResult lookUp(const QString& sql, const QVariantList& binds, const QString& masterLine)
{
    const plat::Rows r = plat::Db::shared().query(sql, binds);
    if (r.empty()) return MissingRow(masterLine);
    return {r[0].text(0), {}};
}
} // namespace

QString LookupAdminLine() { return QStringLiteral("\r\nContact System Administrator.   "); }

LookupResult MissingRow(const QString& masterLine) { return {{}, masterLine + LookupAdminLine()}; }

QString ShowIfMissing(const LookupResult& result)
{
    if (!result.found()) plat::MsgBox(result.missing, plat::Buttons::Ok, plat::Icon::Information);
    return result.value;
}

LookupResult GetUnitName(const QString& unitCode)
{
    return lookUp(QStringLiteral("SELECT unit_name FROM unitmaster WHERE unit_code = ?"), {unitCode},
                  QStringLiteral("Error in Unit Master!!!.   "));
}

LookupResult GetProductName(const QString& productCode)
{
    return lookUp(QStringLiteral("SELECT product_name FROM productmaster WHERE product_code = ?"), {productCode},
                  QStringLiteral("Error in Product Master!!!.   "));
}

LookupResult GetSchemeCombination(const QString& combCode)
{
    return lookUp(QStringLiteral("SELECT comb_combination FROM schemecombination WHERE comb_code = ? "
                                 "AND comb_product_code = ?"),
                  {combCode, ctx().CurrentProductCode}, QStringLiteral("Error in Scheme Master!!!.   "));
}

LookupResult GetUserGroupName(const QString& groupCode)
{
    return lookUp(QStringLiteral("SELECT user_group_name FROM usergroups WHERE user_group_code = ?"), {groupCode},
                  QStringLiteral("Error in User Group Setup!!!.   "));
}

LookupResult GetAccountHeadName(const QString& acCode)
{
    return lookUp(QStringLiteral("SELECT ac_name FROM accountheads WHERE ac_code = ?"), {acCode},
                  QStringLiteral("Error in Account Head Master!!!.   "));
}

QString GetSettingValue(const QString& key)
{
    const plat::Rows r = plat::Db::shared().query(QStringLiteral("SELECT set_val FROM settings WHERE set_key = ?"), {key});
    return r.empty() ? QString() : r[0].text(0);
}

QString GetSchemeRate(const QString& combCode, const QString& productCode)
{
    const plat::Rows r = plat::Db::shared().query(
        QStringLiteral("SELECT comb_rate FROM schemecombination WHERE comb_code = ? AND comb_product_code = ?"),
        {combCode, productCode});
    return r.empty() ? QString() : r[0].text(0);
}

QString GetFirstValue(const QString& sql, const QVariantList& binds, const plat::Db& db)
{
    const plat::Rows r = db.query(sql, binds);
    if (r.empty() || r[0].size() == 0) return {};
    if (r[0].isNull(0)) return QStringLiteral("0");
    return r[0].text(0);
}

} // namespace mdlSotrava
