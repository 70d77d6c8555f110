#pragma once
// The two yardsticks the benchmarks put beside a run:
//   - a plain read: the very rows and columns a run reads, read without grouping, so
//     that a slow join or a query per agent shows at once;
//   - the storing floor: the rows a run wrote, kept aside outside InnoDB and stored again
//     with INSERT ... SELECT (no statement text, no client work): the least any run
//     writing those rows can take.
#include <QString>
#include <QStringList>

#include "billing/generation.h"
#include "platform/db.h"

namespace bench {

/// Reads plainly what the daily's bill run of `p` reads: the agents' rows of the five
/// schemes it bills, the amendments it counts back through, the period's receipts and
/// journals (the month's bonus windows lie within it), the previous month's trial
/// balance and daily ledger lines (the security held). Returns the rows read.
long long readDailyBillInputs(const plat::Db& db, const billing::GenerationParams& p);

/// Reads plainly the period's daily bill lines of the unit, summed by agent and kind as
/// the period-end phases take them. Returns the rows read.
long long readDailyBillLines(const plat::Db& db, const billing::GenerationParams& p);

/// The rows some tables gained during a run, kept aside to be stored again.
class KeptRows {
public:
    /// Notes what the tables hold now, before the run.
    KeptRows(const plat::Db& db, QStringList tables);
    ~KeptRows();
    KeptRows(const KeptRows&) = delete;
    KeptRows& operator=(const KeptRows&) = delete;

    /// Keeps aside the rows the tables hold now and did not hold before (call it inside
    /// the run's transaction, before it is rolled back). Returns how many.
    long long keepNew();
    /// Stores the kept rows again, each table in the order of its primary key, and
    /// returns the milliseconds it took (the caller rolls it back).
    double storeAgain() const;

private:
    plat::Db db_;
    QStringList tables_;
};

} // namespace bench
