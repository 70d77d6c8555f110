/*
 * Builds the scheme combination picker, whose query joins the text typed in a scheme box with the
 * current product.
 */
#include "masters/scheme_pick.h"

#include <QLineEdit>

#include "common/context.h"
#include "platform/db.h"

namespace masters {

PickerQuery SchemeCombinationQuery(const QString& typedScheme, const QString& productCode)
{
    return {QStringLiteral("SELECT comb_code, comb_combination FROM schemecombination "
                           "WHERE comb_product_code = ? AND comb_scheme_code LIKE ? ORDER BY comb_code"),
            {productCode, plat::likePrefix(typedScheme.trimmed())}};
}

common::PickerSpec SchemePicker(const QLineEdit* schemeBox)
{
    // Box and context are read each time the query runs. Only the pointer is captured, so the box
    // must outlive the picker.
    return {[schemeBox] { return SchemeCombinationQuery(schemeBox->text(), mdlSotrava::ctx().CurrentProductCode); },
            2, QStringLiteral("Scheme Combinations"), 5500,
            {{1500, QStringLiteral("Code")}, {4000, QStringLiteral("Combination")}}};
}

} // namespace masters
