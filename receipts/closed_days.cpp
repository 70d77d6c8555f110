/*
 * Puts the receipts' entry type and a unit-and-product key on each closed-day question and passes
 * it to the shared closed days, which do the reading and writing.
 */
#include "receipts/closed_days.h"

#include "common/finalize.h"

namespace receipts {

// The receipt days are one entry type of the shared closed days (common/finalize.h).

QDate LastClosedDay(const plat::Db& db, const QString& unitCode, const QString& productCode)
{
    return mdlSotrava::LastClosedDay(db, {unitCode, productCode}, mdlSotrava::kClosedReceipts);
}

bool IsClosedDay(const plat::Db& db, const QString& unitCode, const QString& productCode, const QDate& day)
{
    // The last argument is true only while the caller has a transaction open, the one case in
    // which a share lock can outlast this call.
    return mdlSotrava::ClosedBy(db, {unitCode, productCode}, {mdlSotrava::kClosedReceipts}, day, db.inTransaction())
        .has_value();
}

bool CloseDay(const plat::Db& db, const QString& unitCode, const QString& productCode, const QDate& day,
              const QString& userId)
{
    return mdlSotrava::CloseDay(db, {{unitCode, productCode}, mdlSotrava::kClosedReceipts, day, {}, userId});
}

} // namespace receipts
