/*
 * Runs short bound queries and turns an absent row into a return value instead of an error. The
 * master look-ups share lookUp, which yields either a name or a message; settings and rates yield
 * plain text. TextColumnLengths alone keeps state between calls, a cache behind a mutex.
 */
#include "common/lookups.h"

#include <QMutex>
#include <algorithm>
#include <climits>

#include "common/context.h"
#include "platform/messages.h"

namespace mdlSotrava {
namespace {
/// The one name column of a master row, or the master's message.
LookupResult lookUp(const QString& sql, const QVariantList& binds, const QString& masterLine)
{
    const plat::Rows r = plat::Db::shared().query(sql, binds);
    if (r.empty()) return MissingRow(masterLine);
    // Success is judged by the empty message, not by the value, so a row whose name is blank still
    // counts as found.
    return {r[0].text(0), {}};
}
} // namespace

QString LookupAdminLine() { return QStringLiteral("\r\nContact System Administrator.   "); }

// The administrator line is never empty, so found() is false even when masterLine is.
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

// The product comes from the context at call time, whereas GetSchemeRate takes it from its caller.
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

// An absent key and a stored empty value look the same to the caller.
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
    // An aggregate such as MAX over no rows still returns one row holding null, giving "0"; a
    // plain select without a match has no row and gives "".
    if (r[0].isNull(0)) return QStringLiteral("0");
    return r[0].text(0);
}

QHash<QString, int> TextColumnLengths(const plat::Db& db, const QString& table)
{
    static QMutex mutex;
    static QHash<QString, QHash<QString, int>> known;
    // The table name is lowered, so "Agents" and "agents" share one entry; the database name keeps
    // two databases apart.
    const QString key = db.handle().databaseName() + u'.' + table.toLower();
    {
        // The lock is released before the query runs, so a slow read holds up no other thread. Two
        // threads may both miss and read the same table; the later insert replaces the earlier
        // one.
        QMutexLocker l(&mutex);
        if (const auto it = known.constFind(key); it != known.constEnd()) return it.value();
    }
    // Lengths are cut to INT_MAX: a longtext column reports 4294967295, which becomes 2147483647.
    // A failed query throws before anything is cached, so the next call tries again.
    QHash<QString, int> lengths;
    for (const plat::Row& r : db.query(QStringLiteral("SELECT COLUMN_NAME, CHARACTER_MAXIMUM_LENGTH "
                                                      "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                                                      "AND TABLE_NAME = ? AND CHARACTER_MAXIMUM_LENGTH IS NOT NULL"),
                                       {table}))
        lengths.insert(r.text(0).toLower(), int(std::min<long long>(r.toLong(1), INT_MAX)));
    // An empty result is kept as well, and a column altered later is not noticed while the program
    // runs.
    QMutexLocker l(&mutex);
    known.insert(key, lengths);
    return lengths;
}

} // namespace mdlSotrava
