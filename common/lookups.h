#pragma once
// Look-ups by code that screens use for titles, status-bar panels and name labels,
// the named values of the settings table, scheme rates, and the one-value query.
//
// They show nothing. A look-up of a master row gives a LookupResult: the name, or,
// when the row is missing, "" and the message that names the master (the master's
// own line and "Contact System Administrator.   "). A screen shows that message with
// ShowIfMissing(), as the older program's look-ups did themselves; a batch run puts it
// among the notes of its end message. A missing setting or rate gives "" without a
// word. Codes are taken exactly as passed. Database errors are not caught: they reach
// the calling screen's guard.
#include <QHash>
#include <QString>
#include <QVariantList>

#include "platform/db.h"

namespace mdlSotrava {

/// What a look-up by code found.
struct LookupResult {
    QString value;    ///< the value found; "" when the row is missing
    QString missing;  ///< the message naming the missing row; "" when found
    bool found() const { return missing.isEmpty(); }
};

/// The second line of every look-up message, with its line break in front.
QString LookupAdminLine();
/// A missing row's message: the master's line, a line break and the administrator line.
LookupResult MissingRow(const QString& masterLine);

/// For screens: shows a missing row's message in an information box and gives the
/// value ("" when the row is missing).
QString ShowIfMissing(const LookupResult& result);

/// unitmaster.unit_name; missing: "Error in Unit Master!!!.   ".
LookupResult GetUnitName(const QString& unitCode);
/// productmaster.product_name; missing: "Error in Product Master!!!.   ".
LookupResult GetProductName(const QString& productCode);
/// schemecombination.comb_combination of that code and the current product;
/// missing (also a code of another product): "Error in Scheme Master!!!.   ".
LookupResult GetSchemeCombination(const QString& combCode);
/// usergroups.user_group_name; missing: "Error in User Group Setup!!!.   ".
LookupResult GetUserGroupName(const QString& groupCode);
/// accountheads.ac_name; missing: "Error in Account Head Master!!!.   ".
LookupResult GetAccountHeadName(const QString& acCode);

/// settings.set_val of a key; missing: "".
QString GetSettingValue(const QString& key);
/// schemecombination.comb_rate of that code and product as text ("2.5"); missing: "".
QString GetSchemeRate(const QString& combCode, const QString& productCode);

/// The first field of the first row of a query with `?` placeholders and its bound
/// values, as text: "" when there is no row, "0" when the field is null; dates come
/// as "dd-MMM-yyyy" and numbers in their shortest form.
QString GetFirstValue(const QString& sql, const QVariantList& binds = {}, const plat::Db& db = plat::Db::shared());

/// The characters each text column of a table keeps, by column name in lower case
/// (read once per database and table).
QHash<QString, int> TextColumnLengths(const plat::Db& db, const QString& table);

} // namespace mdlSotrava
