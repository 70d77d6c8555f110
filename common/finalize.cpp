#include "common/finalize.h"

#include <QTime>

#include "common/codes.h"
#include "common/context.h"
#include "platform/text.h"

namespace mdlSotrava {

ClosingScope CurrentClosingScope() { return {ctx().CurrentUnitCode, ctx().CurrentProductCode}; }

QDate LastClosedDay(const plat::Db& db, const ClosingScope& scope, const QString& entryType)
{
    const plat::Rows r = db.query(QStringLiteral("SELECT MAX(entry_date) FROM circ_finalize WHERE unit_code = ? "
                                                 "AND product_code = ? AND entry_type = ?"),
                                  {scope.unitCode, scope.productCode, entryType});
    return r.empty() ? QDate() : r[0].date(0);
}

QDate DayAfter(const QDate& closed, int stepDays, const NoEntriesOn& noEntriesOn)
{
    QDate day = closed.addDays(stepDays);
    // A holiday table cannot hold every day; a year of days without entries is a
    // mistake in the holidays, and the day after it is offered rather than none.
    for (int guard = 0; noEntriesOn && guard < 366 && noEntriesOn(day); ++guard) day = day.addDays(1);
    return day;
}

QDate NextOpenDay(const plat::Db& db, const ClosingScope& scope, const QString& entryType, int stepDays,
                  const NoEntriesOn& noEntriesOn)
{
    const QDate last = LastClosedDay(db, scope, entryType);
    return DayAfter(last.isValid() ? last : QDate::currentDate(), stepDays, noEntriesOn);
}

bool CloseDay(const plat::Db& db, const DayClosing& c)
{
    // Written straight away, without a look first: a look would read in the caller's
    // transaction before its closings are in place. The key refuses a day closed already.
    plat::ColumnValues v;
    v.add(QStringLiteral("unit_code"), c.scope.unitCode);
    v.add(QStringLiteral("product_code"), c.scope.productCode);
    v.add(QStringLiteral("entry_type"), c.entryType);
    v.add(QStringLiteral("entry_date"), plat::dbDate(c.day));
    if (!c.period.isEmpty()) v.add(QStringLiteral("entry_period"), c.period);
    v.add(QStringLiteral("created_by"), c.userId.trimmed().toInt());
    v.add(QStringLiteral("created_date"), plat::dbDate(c.day));
    v.add(QStringLiteral("created_time"), plat::timeText(c.time.isValid() ? c.time : QTime::currentTime()));
    try {
        db.insert(QStringLiteral("circ_finalize"), v);
    } catch (const plat::DbError& e) {
        // Closed already (here or by another workstation): the key refused the second
        // row and only that statement was undone.
        if (e.isDuplicateKey()) return false;
        throw;
    }
    return true;
}

namespace {

// Entries of one product that the bill run of another reads: the daily's run puts the
// calendar receipts and journals on its calendar lines and counts the weekly's
// amendments for its Saturday copies.
struct CarriedEntry {
    const QString* product;
    const QString* entryType;
    const QString* billedBy;
};
constexpr CarriedEntry kCarriedEntries[] = {
    {&codes::kCalendar, &kClosedReceipts, &codes::kDaily},
    {&codes::kCalendar, &kClosedJournals, &codes::kDaily},
    {&codes::kWeekly, &kClosedAmendments, &codes::kDaily},
};

// The closing rows of one entry type of a scope from `day` on, share-locked with
// `holdOpen`, into `found` as the latest.
void latestClosing(const plat::Db& db, const ClosingScope& scope, const QString& type, const QDate& day,
                   bool holdOpen, std::optional<ClosedDay>& found)
{
    // Over the key's own order, so that the share lock covers every later day of the
    // type, the gap after the last one included.
    const plat::Rows rows = db.query(
        QStringLiteral("SELECT entry_date FROM circ_finalize WHERE unit_code = ? AND product_code = ? "
                       "AND entry_type = ? AND entry_date >= ?") +
            (holdOpen ? QStringLiteral(" LOCK IN SHARE MODE") : QString()),
        {scope.unitCode, scope.productCode, type, plat::dbDate(day)});
    for (const plat::Row& r : rows) {
        const QDate d = r.date(0);
        if (!found || d > found->closedUpTo) found = ClosedDay{type, d};
    }
}

} // namespace

QString BilledBy(const QString& productCode, const QString& entryType)
{
    for (const CarriedEntry& c : kCarriedEntries)
        if (productCode.trimmed().compare(*c.product, Qt::CaseInsensitive) == 0 &&
            entryType == *c.entryType)
            return *c.billedBy;
    return {};
}

std::optional<ClosedDay> ClosedBy(const plat::Db& db, const ClosingScope& scope, const QStringList& entryTypes,
                                  const QDate& day, bool holdOpen)
{
    std::optional<ClosedDay> found;
    QStringList billers;
    for (const QString& type : entryTypes) {
        latestClosing(db, scope, type, day, holdOpen, found);
        const QString biller = BilledBy(scope.productCode, type);
        if (!biller.isEmpty() && !billers.contains(biller)) billers << biller;
    }
    // The billed periods of the product whose bill carries these entries close them too.
    for (const QString& biller : billers) latestClosing(db, {scope.unitCode, biller}, kBilledPeriod, day, holdOpen, found);
    return found;
}

} // namespace mdlSotrava
