#pragma once
// The rows other subsystems name by code and that a working database must hold: the
// scheme combinations with fixed roles (sale, free and scheme copies of each
// product ...), the account heads with fixed roles (transfers from and to the
// security deposit, the dishonoured cheque, the bill runs' own journals) and the
// three payment types whose places documents store (cash, cheque, DD).
//
// Each function inserts only the rows that are missing (codes already present keep
// their rows as they are), so it may run again on any database; it runs in the
// caller's transaction when one is open. Run them BEFORE mdlSotrava::SeedNumberSeries:
// the series then start after the fixed codes. A series row that already exists and
// would hand out a code at or below the fixed codes is moved past them.
#include "platform/db.h"

namespace mdlSotrava {

/// The fixed scheme combinations "CMB00001" ... "CMB00028" with their products, the
/// schemes they pair with (sale "SCH00000001", free, scheme, billable free, sponsored)
/// and the products, where missing; rate 0 until set on the scheme rate master.
void SeedFixedCombinations(const plat::Db& db);

/// The fixed account heads "JE00004", "JE00005", "JE00011" and "JE00016" with their
/// sides and security flags, under the circulation department (added when missing).
void SeedFixedAccountHeads(const plat::Db& db);

/// Cash, Cheque and DD as the first three payment types, on a table that has no
/// payment type yet (a filled table keeps its own order).
void SeedFixedPaymentTypes(const plat::Db& db);

} // namespace mdlSotrava
