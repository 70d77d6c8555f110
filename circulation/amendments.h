#pragma once
// Amendments of agents' copies: what the entry screen, its list, the finalisation and
// the batch update compute, without any window.
//
// Model. An amendment changes the copies one agent takes of one product and scheme
// from its date on: the copies before it (previous), those added (plus) and taken off
// (minus), and the copies from then on (total = previous + plus - minus). Each unit
// numbers the amendments of each product in a series of its own ("DAMD_" + unit for the
// daily ...). The agent's detail row carries its copies after the latest amendment in
// agent_current_copy: the latest by date, and of one day the last entered, so that an
// amendment saved for a day before a later one leaves the agent's copies as the later
// one made them.
//
// Days. Amendments are entered for the day open for amendments, the day after the last
// finalised one (a week after it for the weekly), skipping days on which the product
// has no issue; a finalised day, or a day of a billed period, takes no amendment.
//
// Who sees what. An amendment saved by a user whose user type is set carries the use
// flag 1 and is listed only to such users; a reversal reminder carries no flag of its
// own and is listed as the amendment it reverses is.
//
// Everything here works in the current unit and reads the login context when it runs;
// database errors are thrown (plat::DbError), nothing is shown.
#include <QDate>
#include <QString>
#include <optional>

#include "platform/db.h"

namespace circulation {

/// The amendment series prefix of a product ("DAMD_" for "DLY" ...); "" for a product
/// without a series.
QString AmendmentSeriesPrefix(const QString& productCode);
/// The series id of a product in the current unit; "" for a product without a series.
QString AmendmentSeriesId(const QString& productCode);

/// Days between amendment days: 7 for the weekly, 1 for every other product.
int AmendmentDayStep(const QString& productCode);
/// The amendment day after `closed` for the current product and unit: a step on, then
/// past the days on which the product has no issue.
QDate AmendmentDayAfter(const plat::Db& db, const QDate& closed);
/// The day open for amendments of the current unit and product: the day after the last
/// finalised amendment day, or after today when none is finalised.
QDate NextAmendmentDay(const plat::Db& db = plat::Db::shared());

/// Why no amendment of `productCode` may be dated `day` in the current unit (the day
/// is finalised, or lies in a billed period), or "" when it may. With `holdOpen`
/// (inside the saving transaction) a finalisation of that day waits for the save.
QString AmendmentDayRefusal(const plat::Db& db, const QString& productCode, const QDate& day, bool holdOpen = false);

/// One agent's detail row of a scheme, in the current unit: the agent's serial number
/// and the scheme combination.
struct AgentScheme {
    QString serialNo;
    QString schemeCode;
};

/// An amendment as stored.
struct StoredAmendment {
    QString code;
    QString agentCode;
    QDate date;
    long long previous = 0;
    long long plus = 0;
    long long minus = 0;
    long long total = 0;
    int useFlag = 0;
};

/// The amendment of an agent's scheme on a day (of the batch update's several, the
/// last entered), whatever its use flag; none when it has none. `lock` reads it FOR
/// UPDATE inside a transaction.
std::optional<StoredAmendment> DayAmendment(const plat::Db& db, const QString& productCode, const AgentScheme& agent,
                                            const QDate& day, bool lock = false);
/// agent_current_copy of the agent's detail row of the scheme; none without a row.
std::optional<long long> CurrentCopies(const plat::Db& db, const QString& productCode, const AgentScheme& agent,
                                       bool lock = false);
/// The copies an amendment of that day starts from: the previous copies of the day's
/// amendment, else the agent's current copies (0 without a detail row).
long long CopiesBefore(const plat::Db& db, const QString& productCode, const AgentScheme& agent, const QDate& day,
                       bool lock = false);

/// Sets the agent's current copies of the scheme to the total of its latest amendment
/// by date (of one day, the last entered), or to `noneLeft` when no amendment remains.
/// Returns the detail rows matched: 0 when the agent's row of the scheme is missing.
int FollowLatestAmendment(const plat::Db& db, const QString& productCode, const QString& agentCode,
                          const AgentScheme& agent, long long noneLeft);

/// What the amendment list shows.
enum class AmendmentListing {
    Day,          ///< the day's amendments in order of their codes
    DayBySchemes, ///< the same by scheme, agent code and code
    Reversals,    ///< the reminders of reversals due on the day, under their amendments' rule
};

/// The amendments of a day of the current unit and product with their agents' names
/// and scheme names, under the use-flag rule (reversals excepted). Columns: agent code,
/// agent name, scheme name, previous, plus, minus, total, amendment code.
plat::Rows ListAmendments(const plat::Db& db, AmendmentListing listing, const QDate& day);
/// The day's amendments narrowed to an agent code and a scheme (each when not empty),
/// in order of entry when a scheme is given; the columns of ListAmendments.
plat::Rows SearchAmendments(const plat::Db& db, const QDate& day, const QString& agentCode,
                            const QString& schemeCode);

/// The four lines of an agent's current copies of the daily (sale, scheme, free and
/// billable free), whatever the current product; a scheme the agent does not take
/// shows nothing after its label.
QString DailyCopiesText(const plat::Db& db, const QString& agentCode);

} // namespace circulation
