/*
 * Works out the series, the open day, the starting copies and the resulting copies of amendments
 * with plain queries on the connection it is given. A day proposed by NextAmendmentDay can still
 * be turned down by AmendmentDayRefusal; CopiesBefore then reads through DayAmendment and, failing
 * that, CurrentCopies. Once amendment rows have changed, FollowLatestAmendment brings the agent's
 * current copies into line, and it is the one function here that writes. The lists build on one
 * shared SELECT, so they agree in columns and joins.
 */
#include "circulation/amendments.h"

#include <QHash>

#include "common/calendar.h"
#include "common/codes.h"
#include "common/context.h"
#include "common/finalize.h"
#include "common/lookups.h"
#include "platform/text.h"

namespace circulation {
namespace {
const QString& unit() { return mdlSotrava::ctx().CurrentUnitCode; }

/// The day's list, its joins and the use-flag rule; the caller adds its narrowing and order.
QString listSelect(const QString& table, bool useFlagRule)
{
    // The inner joins leave out an amendment whose agent or scheme has no row in the joined table.
    // The placeholders stand for unit, product and day in this order; a caller that adds
    // conditions has to add its binds after these three.
    QString sql = QStringLiteral(
        "SELECT a.amendment_agent_code, m.agent_name, s.comb_combination, a.amendment_previous_copies, "
        "a.amendment_plus, a.amendment_minus, a.amendment_total, a.amendment_code "
        "FROM %1 a "
        "JOIN circ_agentmaster m ON m.unit_code = a.unit_code AND m.agent_serialno = a.amendment_agent_serialno "
        "JOIN schemecombination s ON s.comb_code = a.amendment_scheme_code "
        "WHERE a.unit_code = ? AND a.amendment_product_code = ? AND a.amendment_date = ?")
                      .arg(table);
    // The condition has no placeholder, so the callers' binds are the same for both kinds of user.
    if (useFlagRule && !mdlSotrava::ctx().CurrentUserType) sql += QStringLiteral(" AND a.amendment_use_flag = 0");
    return sql;
}
} // namespace

QString AmendmentSeriesPrefix(const QString& productCode)
{
    static const QHash<QString, QString> prefixes = {
        {codes::kDaily, QStringLiteral("DAMD_")},   {codes::kVesper, QStringLiteral("AMEND_")},
        {codes::kWeekly, QStringLiteral("WAMD_")},  {codes::kPanchangam, QStringLiteral("PAMD_")},
        {codes::kOnam, QStringLiteral("OAMD_")},   {codes::kZepro, QStringLiteral("ZEGRO_")},
        {codes::kBrva, QStringLiteral("BRVA_")},  {codes::kCalendar, QStringLiteral("CAMD_")},
        {codes::kSecondDaily, QStringLiteral("VDAMD_")},
    };
    // value() gives an empty string for a product that is not in the table. Blanks around the code
    // are ignored, but its case has to match.
    return prefixes.value(productCode.trimmed());
}

QString AmendmentSeriesId(const QString& productCode)
{
    // Without the test for an empty prefix, a product without a series would get the bare unit
    // code as its series id.
    const QString prefix = AmendmentSeriesPrefix(productCode);
    return prefix.isEmpty() ? QString() : prefix + unit();
}

// The code is compared as it comes, so it has to be passed without surrounding blanks.
int AmendmentDayStep(const QString& productCode) { return productCode == codes::kWeekly ? 7 : 1; }

QDate AmendmentDayAfter(const plat::Db& db, const QDate& closed)
{
    // The step follows the product of the login context, so the context must already stand on the
    // product being amended.
    return mdlSotrava::DayAfter(closed, AmendmentDayStep(mdlSotrava::ctx().CurrentProductCode),
                                [&db](const QDate& d) { return mdlSotrava::IsPublishingHoliday(db, d); });
}

QDate NextAmendmentDay(const plat::Db& db)
{
    // With nothing finalised, today takes the place of the last closed day. If today is the 10th,
    // the search starts at the 11th, or at the 17th for the weekly, and moves on from there past
    // days without an issue.
    const QDate last = mdlSotrava::LastClosedDay(db, mdlSotrava::CurrentClosingScope(), mdlSotrava::kClosedAmendments);
    return AmendmentDayAfter(db, last.isValid() ? last : QDate::currentDate());
}

QString AmendmentDayRefusal(const plat::Db& db, const QString& productCode, const QDate& day, bool holdOpen)
{
    // Both kinds of closing are asked for in one call, and the entry type of the answer picks the
    // message. The product is the argument, not the one of the login context, so the batch update
    // can ask for its own.
    const std::optional<mdlSotrava::ClosedDay> closed =
        mdlSotrava::ClosedBy(db, {unit(), productCode}, {mdlSotrava::kClosedAmendments, mdlSotrava::kBilledPeriod},
                             day, holdOpen);
    if (!closed) return {};
    const QString d = plat::shortDate(day);
    if (closed->entryType == mdlSotrava::kBilledPeriod)
        return QStringLiteral("%1 lies in a billed period (billed up to %2): no amendment can be saved for it.   ")
            .arg(d, plat::shortDate(closed->closedUpTo));
    return QStringLiteral("Amendments are finalized up to %1: no amendment can be saved for %2.   ")
        .arg(plat::shortDate(closed->closedUpTo), d);
}

std::optional<StoredAmendment> DayAmendment(const plat::Db& db, const QString& productCode, const AgentScheme& agent,
                                            const QDate& day, bool lock)
{
    // The order puts the last entered row first, with the code deciding between rows of the same
    // created date and time. There is no LIMIT, so with `lock` all the agent's amendments of that
    // scheme and day are locked, not just the one returned.
    const plat::Rows r = db.query(
        QStringLiteral("SELECT amendment_code, amendment_agent_code, amendment_date, amendment_previous_copies, "
                       "amendment_plus, amendment_minus, amendment_total, amendment_use_flag FROM amendment "
                       "WHERE unit_code = ? AND amendment_product_code = ? AND amendment_agent_serialno = ? "
                       "AND amendment_scheme_code = ? AND amendment_date = ? "
                       "ORDER BY created_date DESC, created_time DESC, amendment_code DESC") +
            (lock ? QStringLiteral(" FOR UPDATE") : QString()),
        {unit(), productCode, agent.serialNo.trimmed(), agent.schemeCode.trimmed(), plat::dbDate(day)});
    if (r.empty()) return std::nullopt;
    const plat::Row& a = r[0];
    // Filled by position: the columns of the SELECT and the fields of StoredAmendment have to stay
    // in the same order.
    return StoredAmendment{a.text(0), a.text(1), a.date(2), a.toLong(3), a.toLong(4), a.toLong(5), a.toLong(6),
                           a.toInt(7)};
}

std::optional<long long> CurrentCopies(const plat::Db& db, const QString& productCode, const AgentScheme& agent,
                                       bool lock)
{
    const plat::Rows r = db.query(
        QStringLiteral("SELECT agent_current_copy FROM circ_agentdetails WHERE unit_code = ? AND agent_serialno = ? "
                       "AND agent_product_code = ? AND agent_scheme_code = ?") +
            (lock ? QStringLiteral(" FOR UPDATE") : QString()),
        {unit(), agent.serialNo.trimmed(), productCode, agent.schemeCode.trimmed()});
    // No row is kept apart from a row with 0 copies; CopiesBefore is where the two become the
    // same.
    if (r.empty()) return std::nullopt;
    return r[0].toLong(0);
}

long long CopiesBefore(const plat::Db& db, const QString& productCode, const AgentScheme& agent, const QDate& day,
                       bool lock)
{
    // The day's amendment comes first because the agent's current copies may already include it.
    // If an agent with 100 copies was given 10 more for the day, its detail row says 110, but
    // entering that day again has to start from 100.
    if (const auto found = DayAmendment(db, productCode, agent, day, lock)) return found->previous;
    return CurrentCopies(db, productCode, agent, lock).value_or(0);
}

int FollowLatestAmendment(const plat::Db& db, const QString& productCode, const QString& agentCode,
                          const AgentScheme& agent, long long noneLeft)
{
    // Reads the amendments as they stand at the call, so an insert, change or delete has to be
    // done first. If the one for the 5th totals 120 and another with 110 is then saved for the
    // 3rd, the date order still picks 120.
    const plat::Rows latest = db.query(
        QStringLiteral("SELECT amendment_total FROM amendment WHERE unit_code = ? AND amendment_product_code = ? "
                       "AND amendment_agent_serialno = ? AND amendment_scheme_code = ? "
                       "ORDER BY amendment_date DESC, created_date DESC, created_time DESC, amendment_code DESC "
                       "LIMIT 1"),
        {unit(), productCode, agent.serialNo.trimmed(), agent.schemeCode.trimmed()});
    // With no amendment left, the table no longer tells what the copies were, so the caller has to
    // supply them.
    const long long copies = latest.empty() ? noneLeft : latest[0].toLong(0);
    // Agent code and serial number both have to match, so a pair that does not belong together
    // updates nothing and shows in the returned count.
    return db.exec(QStringLiteral("UPDATE circ_agentdetails SET agent_current_copy = ? WHERE unit_code = ? "
                                  "AND agent_code = ? AND agent_serialno = ? AND agent_product_code = ? "
                                  "AND agent_scheme_code = ?"),
                   {copies, unit(), agentCode.trimmed(), agent.serialNo.trimmed(), productCode,
                    agent.schemeCode.trimmed()});
}

plat::Rows ListAmendments(const plat::Db& db, AmendmentListing listing, const QDate& day)
{
    // One set of binds serves all three listings, because the conditions they add to listSelect
    // carry no placeholders.
    const QVariantList binds{unit(), mdlSotrava::ctx().CurrentProductCode, plat::dbDate(day)};
    switch (listing) {
    case AmendmentListing::Day:
        return db.query(listSelect(QStringLiteral("amendment"), true) + QStringLiteral(" ORDER BY a.amendment_code"),
                        binds);
    case AmendmentListing::DayBySchemes:
        return db.query(listSelect(QStringLiteral("amendment"), true) +
                            QStringLiteral(" ORDER BY a.amendment_scheme_code, a.amendment_agent_code, a.amendment_code"),
                        binds);
    case AmendmentListing::Reversals: {
        // A reminder carries no use flag of its own: it is hidden as the amendment it
        // reverses is (found by its code), so a hidden amendment's reversal is hidden too.
        QString sql = listSelect(QStringLiteral("rev_amendment"), false) + QStringLiteral(" AND a.amendment_flag = 0");
        // Users with a user type skip this test and see the reminders of hidden amendments too. As
        // the test is NOT EXISTS, a reminder whose amendment is no longer in the table stays
        // listed.
        if (!mdlSotrava::ctx().CurrentUserType)
            sql += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM amendment h WHERE h.unit_code = a.unit_code "
                                  "AND h.amendment_product_code = a.amendment_product_code "
                                  "AND h.amendment_code = a.amendment_code AND h.amendment_use_flag = 1)");
        return db.query(sql + QStringLiteral(" ORDER BY a.amendment_code"), binds);
    }
    }
    // The enumerators all return above; this covers only a value outside the enum.
    return {};
}

plat::Rows SearchAmendments(const plat::Db& db, const QDate& day, const QString& agentCode, const QString& schemeCode)
{
    // Each condition is added together with its bind, which keeps the placeholders and the values
    // in step.
    QString sql = listSelect(QStringLiteral("amendment"), true);
    QVariantList binds{unit(), mdlSotrava::ctx().CurrentProductCode, plat::dbDate(day)};
    if (!agentCode.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND a.amendment_agent_code = ?");
        binds << agentCode.trimmed();
    }
    if (!schemeCode.trimmed().isEmpty()) {
        // This piece brings its ORDER BY along, so the agent condition has to be added before it:
        // an AND after the ORDER BY would not be valid SQL.
        sql += QStringLiteral(" AND a.amendment_scheme_code = ? ORDER BY a.created_date, a.created_time, a.amendment_code");
        binds << schemeCode.trimmed();
    } else {
        sql += QStringLiteral(" ORDER BY a.amendment_code");
    }
    return db.query(sql, binds);
}

QString DailyCopiesText(const plat::Db& db, const QString& agentCode)
{
    // The table keeps the addresses of the scheme codes, not copies of them, so those strings have
    // to live as long as the program. The blanks in the labels are part of the text shown.
    static const struct {
        const char* label;
        const QString* scheme;
    } lines[] = {
        {"Daily Sale              : ", &codes::kDailySale},
        {"Daily Scheme           : ", &codes::kDailyScheme},
        {"Daily Free              : ", &codes::kDailyFree},
        {"Billable Free            : ", &codes::kDailyBillableFree},
    };
    QStringList out;
    for (const auto& l : lines)
        out << QString::fromLatin1(l.label) +
                   mdlSotrava::GetFirstValue(
                       QStringLiteral("SELECT agent_current_copy FROM circ_agentdetails WHERE unit_code = ? "
                                      "AND agent_code = ? AND agent_scheme_code = ? AND agent_product_code = ?"),
                       {unit(), agentCode.trimmed(), *l.scheme, codes::kDaily}, db);
    return out.join(QStringLiteral("\r\n"));
}

} // namespace circulation
