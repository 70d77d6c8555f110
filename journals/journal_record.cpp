/*
 * Supplies the rules that journals are entered by: which heads a user may post, which side an
 * amount falls on, and which days are open. The user, unit and product come from the shared
 * context, except where a caller passes them in. The list day and the new-journal day both start
 * from the same last closed day and differ only in how far they step from it.
 */
#include "journals/journal_record.h"

#include "common/calendar.h"
#include "common/codes.h"
#include "common/context.h"
#include "common/finalize.h"
#include "common/rights.h"
#include "platform/text.h"
#include "receipts/receipt_record.h"

namespace journals {

QString JournalSeriesPrefix(const QString& productCode)
{
    if (productCode == codes::kVesper) return QStringLiteral("JOUR_");
    if (productCode == codes::kDaily || productCode == codes::kCalendar) return QStringLiteral("DJOUR_");
    if (productCode == codes::kSecondDaily) return QStringLiteral("VDJNR_");
    return {};
}

std::optional<JournalHead> ReadHead(const plat::Db& db, const QString& code)
{
    const auto rows = db.query(
        QStringLiteral("SELECT ac_code, ac_name, ac_dr_cr, ac_aff_sec FROM accountheads WHERE ac_code = ?"),
        {code.trimmed()});
    if (rows.empty()) return std::nullopt;
    return JournalHead{rows[0].text(0), rows[0].text(1), rows[0].toInt(2) != 0, rows[0].toInt(3)};
}

// HeadQuery puts the same condition into SQL, so a change to one must be made in the other, or the
// picker offers heads that this check refuses.
bool MayPostHead(const QString& headCode)
{
    const auto& c = mdlSotrava::ctx();
    if (mdlSotrava::IsHeadOffice(c.CurrentUnitCode) || !mdlSotrava::IsProductChoiceGroup(c.CurrentUserGroupCode))
        return true;
    return headCode.trimmed().compare(kDishonouredHead, Qt::CaseInsensitive) == 0;
}

std::pair<QString, QVariantList> HeadQuery(const QString& typed, bool exact)
{
    const auto& c = mdlSotrava::ctx();
    QString sql = QStringLiteral("SELECT ac_code, ac_name FROM accountheads WHERE ");
    // Each placeholder's value is appended together with its SQL, which keeps the two in step.
    QVariantList binds;
    if (exact) {
        sql += QStringLiteral("ac_code = ?");
        binds << typed.trimmed();
    } else {
        sql += QStringLiteral("ac_code LIKE ?");
        binds << plat::likePrefix(typed);
    }
    // The limit comes on top of the typed code, so a restricted user who types the start of some
    // other head gets no rows.
    if (!mdlSotrava::IsHeadOffice(c.CurrentUnitCode) && mdlSotrava::IsProductChoiceGroup(c.CurrentUserGroupCode)) {
        sql += QStringLiteral(" AND ac_code = ?");
        binds << kDishonouredHead;
    }
    sql += QStringLiteral(" ORDER BY ac_code");
    return {sql, binds};
}

JournalSides SidesOf(const JournalHead& head, const plat::Decimal& amount)
{
    // An amount of 250 on a credit head gives debit 0 and credit 250.
    return head.credit ? JournalSides{plat::Decimal(), amount} : JournalSides{amount, plat::Decimal()};
}

std::optional<plat::Decimal> ReadJournalAmount(const QString& text) { return receipts::ReadReceiptAmount(text); }

namespace {

/// The days the journal day passes over: those the current product is not published on.
mdlSotrava::NoEntriesOn notPublished(const plat::Db& db)
{
    // The connection object is captured by copy because the function returned here outlives this
    // call's reference.
    return [db](const QDate& day) { return mdlSotrava::IsPublishingHoliday(db, day); };
}

// With nothing closed the result is today, so callers cannot tell that case from today being
// closed.
QDate lastClosed(const plat::Db& db, const QDate& today)
{
    const QDate last = mdlSotrava::LastClosedDay(db, mdlSotrava::CurrentClosingScope(), mdlSotrava::kClosedJournals);
    return last.isValid() ? last : today;
}

} // namespace

bool IsClosedJournalDay(const plat::Db& db, const QString& unitCode, const QString& productCode, const QDate& day)
{
    // The transaction state is passed along because a row lock lasts until the save only inside a
    // transaction.
    return mdlSotrava::ClosedBy(db, {unitCode, productCode}, {mdlSotrava::kClosedJournals}, day, db.inTransaction())
        .has_value();
}

QDate JournalListDay(const plat::Db& db, const QDate& today)
{
    const QDate base = lastClosed(db, today);
    // With the 10th closed and today the 14th, the list opens on the 11th, or on the next day of
    // publication. With base equal to today the step is 0.
    return mdlSotrava::DayAfter(base, base == today ? 0 : 1, notPublished(db));
}

QDate NewJournalDay(const plat::Db& db, const QDate& today)
{
    // The step is always 1 here, so when today is the last closed day New gives tomorrow while the
    // list stays on today.
    return mdlSotrava::DayAfter(lastClosed(db, today), 1, notPublished(db));
}

} // namespace journals
