/*
 * Builds the picker that offers the scheme combinations of the current product to a scheme box,
 * narrowed by what has been typed there.
 */
#include "circulation/scheme_pick.h"

#include <QLineEdit>

#include "common/context.h"
#include "platform/db.h"

namespace circulation {

common::PickerSpec SchemePicker(const QLineEdit* schemeBox)
{
    // The query is built when the picker asks for it, so it sees the box's text of that moment;
    // schemeBox has to outlive the returned spec.
    return {[schemeBox] {
                return PickerQuery{QStringLiteral("SELECT comb_code, comb_combination FROM schemecombination "
                                                  "WHERE comb_product_code = ? AND comb_scheme_code LIKE ? "
                                                  "ORDER BY comb_code"),
                                   {mdlSotrava::ctx().CurrentProductCode, plat::likePrefix(schemeBox->text().trimmed())}};
            },
            2, QStringLiteral("Scheme Combinations"), 5500,
            {{1500, QStringLiteral("Code")}, {4000, QStringLiteral("Combination")}}};
}

} // namespace circulation
