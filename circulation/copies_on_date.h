#pragma once
// An agent's copies of one scheme on a date.
//
// Model
// -----
// Copies are not stored day by day. An agent's detail row (circ_agentdetails) holds
// its base copies of a scheme (agent_base_copy), and every amendment changes the copies
// of one agent and scheme from its date on: the copies before it
// (amendment_previous_copies), those added (amendment_plus) and taken off
// (amendment_minus), and the copies from then on (amendment_total). Within a unit and
// product, amendment codes come from one series with a fixed-width tail, so the higher
// code is the one entered later, also compared as text.
//
// The print orders work out the copies on a date D in one of two ways, and each report
// keeps its own, because they disagree in a few cases:
//
// 1. The replay (Print Order I). Three counts per agent and scheme:
//      - the last amendment date L: the latest amendment_date up to D of the agent code
//        and scheme;
//      - no such date: last-day copies = the base copies, nothing added or taken off;
//      - L is D: the amendments of that day carrying the agent's serial number, in the
//        order they were entered (created_date, created_time): last-day copies = the
//        first one's previous copies; added and taken off = the sums over the day;
//      - L is before D: last-day copies = the total of the last one entered on L;
//      - a date found for which no amendment carries the serial number: all 0.
//    The copies on D are last day + added - taken off.
// 2. The latest amendment (Print Order III, the consolidated print order, and the
//    print-order analyses, sales confirmations and seven-day orders): for each agent
//    code and scheme, the amendment with the highest code dated up to D; its total is
//    the copies on D. An agent code without an amendment up to D has no copies at all
//    here (its base copies are not used).
//
// Where they differ (both are kept as they are):
//   - an agent without any amendment up to D: the replay gives its base copies, the
//     latest amendment leaves it out;
//   - an amendment entered later (higher code) with an earlier date than another one up
//     to D: the latest amendment takes the later-entered one, the replay the later-dated;
//   - several amendments on one day: the latest amendment takes the last entered one's
//     total, the replay the first one's previous copies plus the day's additions less
//     its reductions (the same when each amendment's previous copies are the total of
//     the one entered before it).
//
// Who sees which amendments: a user whose user type is 0 does not see amendments whose
// use flag is 1 (AmendmentScope::allAmendments false); the consolidated print order
// counts every amendment for everybody.
//
// API
// ---
// - GetLastAmendmentDate, GetBaseCopy, GetDayAmendments, ReplayCopies: the replay of
//   one agent and scheme, a query or two each (an agent's copies on a screen).
// - UnitReplay: the same replay for every agent of a unit and product at once, in two
//   queries; copies() gives, agent by agent, exactly what ReplayCopies gives.
// - latestAmendmentsTable(): the latest amendment up to a date of every agent code and
//   scheme of a unit and product, as a derived table with its values bound, under the
//   report's own conditions (schemes left out or kept, the use flag).
// - copiesOnDateTable(): that table joined back to the amendments, the agents and their
//   route or vehicle: one row per agent code and scheme with its copies on the date,
//   the derived table the view-based reports select from, group and join further.
//
// Every query carries the unit. Nothing here shows a dialog; a database failure is
// thrown (plat::DbError).
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "platform/db.h"

namespace circulation {

/// Whose amendments a calculation reads.
struct AmendmentScope {
    QString unitCode;
    QString productCode;
    /// The user sees amendments whose use flag is 1 (a user whose user type is not 0).
    bool allAmendments = false;
};

/// The replay's three counts for one agent and scheme.
struct DayCopies {
    long long lastDay = 0;  ///< copies before the report day (or the base copies)
    long long plus = 0;     ///< copies added on the report day
    long long minus = 0;    ///< copies taken off on the report day
    /// The copies on the report day.
    long long net() const { return lastDay + plus - minus; }
    bool operator==(const DayCopies&) const = default;
};

// ---- the replay, one agent and scheme at a time

/// The date of the agent code's last amendment of the scheme on or before `date`; an
/// invalid date when there is none.
QDate GetLastAmendmentDate(const plat::Db& db, const AmendmentScope& scope, const QString& agentCode,
                           const QDate& date, const QString& schemeCode);
/// The agent's base copies of the scheme (its detail row of the unit and product); 0
/// when it has no such row.
long long GetBaseCopy(const plat::Db& db, const AmendmentScope& scope, const QString& serialNo,
                      const QString& schemeCode);
/// Sets the counts from the amendments of `lastDate` (an invalid date: the base copies)
/// as the report date decides. Like the screen procedure it stands for, it never clears
/// the counts: the caller sets them to 0 first.
void GetDayAmendments(const plat::Db& db, const AmendmentScope& scope, const QString& schemeCode,
                      const QDate& lastDate, const QString& serialNo, const QDate& reportDate, DayCopies& counts);
/// The whole replay of one agent and scheme on `date`: the last date by the agent code,
/// then the day's amendments by the serial number.
DayCopies ReplayCopies(const plat::Db& db, const AmendmentScope& scope, const QString& agentCode,
                       const QString& serialNo, const QString& schemeCode, const QDate& date);

// ---- the replay for a whole unit

/// Which of the agent's rows the replay reads once the last date is found by the agent
/// code: those of the serial number (Print Order I), or those of the agent code and the
/// serial number together (the category-wise despatch list), so that an agent whose
/// schemes carry codes of their own counts each scheme under its own code only; read so,
/// a last date on which no amendment carries both gives the base copies, not 0.
enum class ReplayRows { BySerialNo, ByCodeAndSerialNo };

/// The replay of every agent of a unit and product on one date, read in two queries.
class UnitReplay {
public:
    /// Reads the amendments and base copies of the given schemes.
    static UnitReplay load(const plat::Db& db, const AmendmentScope& scope, const QDate& date,
                           const QStringList& schemes, ReplayRows rows = ReplayRows::BySerialNo);
    /// What ReplayCopies gives for the agent code, its serial number and the scheme (by
    /// serial number), or what the same replay gives reading the day's amendments and
    /// the base copies of the agent code and serial number together.
    DayCopies copies(const QString& agentCode, const QString& serialNo, const QString& schemeCode) const;

private:
    static QString key(const QString& a, const QString& b, const QString& c = {});
    QHash<QString, DayCopies> replayed_;   // agent code, serial number, scheme: a last date was found
    QHash<QString, long long> baseCopies_; // serial number, scheme (and the agent code, by code and serial)
    ReplayRows rows_ = ReplayRows::BySerialNo;
};

// ---- the latest amendment

/// SQL text with `?` placeholders and the values bound to them, in order.
struct SqlText {
    QString sql;
    QVariantList binds;
};

/// Which amendments take part in the latest-amendment table.
struct LatestAmendmentConditions {
    QString unitCode;
    QString productCode;
    QDate date;  ///< amendments dated on or before it
    /// Only amendments whose use flag is 0 (a user whose user type is 0).
    bool visibleOnly = false;
    /// Only these schemes (empty: every scheme).
    QStringList onlySchemes;
    /// Not these schemes.
    QStringList exceptSchemes;
};

/// A derived table (in brackets, without alias) with one row per agent code and scheme:
/// amendment_agent_code, amendment_agent_serialno (of one of the group's amendments),
/// amendment_scheme_code, amendment_code (the highest code dated on or before the date).
SqlText latestAmendmentsTable(const LatestAmendmentConditions& c);

/// What the agents' copies are grouped by.
enum class CopiesGrouping {
    None,     ///< no route or vehicle: category_code and category_name are null
    Route,    ///< the agent's route (circ_edition of the unit); agents without one are left out
    Vehicle,  ///< the agent's vehicle of the unit and product; without one: null category
};

struct CopiesOnDateQuery {
    LatestAmendmentConditions amendments;
    CopiesGrouping grouping = CopiesGrouping::None;
    /// The product whose route list the routes come from (Route grouping).
    QString routeProduct;
    /// Only agents whose use flag is 0 (a user whose user type is 0).
    bool visibleAgentsOnly = false;
    /// Leaves out the agents' schemes whose copies on the date are 0.
    bool skipZeroCopies = false;
};

/// A derived table (in brackets, without alias) with one row per agent code and scheme
/// of the unit and product that has an amendment up to the date and an agent behind it:
///   unit_code, amendment_agent_code, amendment_agent_serialno, amendment_scheme_code,
///   amendment_code, amendment_date, amendment_total (the copies on the date),
///   agent_code, agent_name, agent_location, agent_bonus, agent_route,
///   agent_vehicle_code, agent_disabled, agent_use_flag, category_code, category_name.
/// The agent columns come from the agent's detail row with the lowest scheme code among
/// those that take part (of the product, of a route of the unit when grouped by route,
/// visible when asked): one detail row speaks for the agent in every scheme's row, so an
/// agent whose schemes lie on different routes still stands under one route.
SqlText copiesOnDateTable(const CopiesOnDateQuery& q);

/// Put before a statement that selects from copiesOnDateTable(): the server works out
/// the detail row that speaks for each agent once for the whole unit. Left to itself it
/// may work it out again for every amendment row instead ("split materialization", which
/// it chooses for the vehicle grouping), three times as slow on a unit of 5,000 agents,
/// with the same rows.
inline const QString kPickedRowsOnce = QStringLiteral("SET STATEMENT optimizer_switch='split_materialized=off' FOR ");

} // namespace circulation
