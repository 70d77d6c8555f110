#pragma once
// Returns of unsold copies: the copies an agent of the Vesper paper ("VSP") or of the
// second daily ("VDLY") sends back for one issue day, and their value. A return is
// numbered in its unit and product's series ("VRET_" / "VDRET_" + unit), carries the
// agent's own scheme of the product (the sale scheme the agent picker offers) and is
// valued at a fixed rate a copy. Cancelling sets its cancel flag; nothing is deleted,
// and lists and bills skip cancelled returns.
#include <QDate>
#include <QString>

#include "platform/db.h"
#include "platform/decimal.h"

namespace circulation {

/// A product that takes returns.
struct ReturnsProduct {
    QString productCode;
    QString seriesPrefix;
    QString schemeCode;  ///< the agents' scheme of the product: the picker's and the return's
    plat::Decimal rate;  ///< the value of one copy
};
/// The product's entry; null for a product without returns.
const ReturnsProduct* FindReturnsProduct(const QString& productCode);

/// The value of returned copies: copies times the product's rate, to two decimals.
plat::Decimal ReturnValue(long long copies, const ReturnsProduct& product);

/// The live returns of a day (by return_date) of the current unit and product with
/// their agents' names, in order of number. Columns: return_code, return_agent_code,
/// agent_name, return_remarks, return_copies, return_amount.
plat::Rows ListReturns(const plat::Db& db, const QDate& day);

/// Cancels a live return of the current unit and product (its flag set, the edit's
/// audit columns written). Returns the rows changed: 0 when no such live return exists.
int CancelReturn(const plat::Db& db, const QString& returnCode);

} // namespace circulation
