#pragma once
// Look-ups by code that screens use for titles, status-bar panels and name labels,
// the named values of the settings table, scheme rates, and the one-value query.
//
// A missing master row shows the master's own line and "Contact System
// Administrator.   " in one information box and gives ""; a missing setting or
// rate gives "" without a word. Codes are taken exactly as passed. Database errors
// are not caught: they reach the calling screen.
#include <QString>
#include <QVariantList>

#include "platform/db.h"

namespace mdlSotrava {

/// The second line of every look-up message, with its line break in front.
QString LookupAdminLine();
/// Shows a look-up message: the master's line, a line break and the administrator line.
void ShowLookupMessage(const QString& masterLine);

/// unitmaster.unit_name; missing: "Error in Unit Master!!!.   ".
QString GetUnitName(const QString& unitCode);
/// productmaster.product_name; missing: "Error in Product Master!!!.   ".
QString GetProductName(const QString& productCode);
/// schemecombination.comb_combination of that code and the current product;
/// missing (also a code of another product): "Error in Scheme Master!!!.   ".
QString GetSchemeCombination(const QString& combCode);
/// usergroups.user_group_name; missing: "Error in User Group Setup!!!.   ".
QString GetUserGroupName(const QString& groupCode);
/// accountheads.ac_name; missing: "Error in Account Head Master!!!.   ".
QString GetAccountHeadName(const QString& acCode);

/// settings.set_val of a key; missing: "".
QString GetSettingValue(const QString& key);
/// schemecombination.comb_rate of that code and product as text ("2.5"); missing: "".
QString GetSchemeRate(const QString& combCode, const QString& productCode);

/// The first field of the first row of a query with `?` placeholders and its bound
/// values, as text: "" when there is no row, "0" when the field is null; dates come
/// as "dd-MMM-yyyy" and numbers in their shortest form.
QString GetFirstValue(const QString& sql, const QVariantList& binds = {}, const plat::Db& db = plat::Db::shared());

} // namespace mdlSotrava
