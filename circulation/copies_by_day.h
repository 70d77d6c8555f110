#pragma once
// Every agent's copies on each of several days, by the latest amendment (copies_on_date.h,
// way 2), read for a whole unit in two queries however many days are asked for.
//
// Model
// -----
// On a day D the copies of an agent code are, summed over its schemes, the total of the
// amendment with the highest code among those of that agent code and scheme dated on or
// before D (some schemes left out; for a user whose user type is 0 only amendments whose
// use flag is 0). That amendment counts only when an agent stands behind it: a detail row
// of the unit and product carrying the amendment's agent code and serial number, of a
// scheme that is not left out (for a user whose user type is 0, a row whose use flag is
// 0; when grouped, a row whose inspector or promoter has its master row of the unit and
// product). An agent code without such an amendment on D has no copies that day (an
// empty cell, not 0).
//
// The two reads: the agents' detail rows (with their group), and the unit's amendments up
// to the last day in the order of agent code, scheme and date. Each day then takes, per
// agent code and scheme, the highest code among the amendments dated up to it, as one
// query per day with the latest-amendment table would: the same figures for any number
// of days. Agent codes and serial numbers are matched as the database compares them
// (capitals and trailing blanks not counting).
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/db.h"

namespace circulation {

/// What the agents are grouped by.
enum class CopiesGroup { None, Inspector, Promoter };

struct CopiesByDayQuery {
    QString unitCode;
    QString productCode;
    /// Schemes that never count (the product's free copies).
    QStringList exceptSchemes;
    /// Only rows whose use flag is 0 (a user whose user type is 0).
    bool visibleOnly = false;
    CopiesGroup group = CopiesGroup::None;
    /// One inspector or promoter only (empty: all).
    QString groupCode;
    /// The days asked for, ascending.
    QList<QDate> days;
};

/// An agent code as listed: the detail row that speaks for it.
struct ListedAgent {
    QString code;
    QString name;
    QString location;
    QString groupCode;  ///< the inspector's or promoter's code ("" without grouping)
    QString groupName;
};

class CopiesByDay {
public:
    static CopiesByDay load(const plat::Db& db, const CopiesByDayQuery& q);

    /// The copies of the agent code on the day (an index into the query's days); none
    /// when no amendment counts that day.
    std::optional<long long> copies(const QString& agentCode, int day) const;
    /// The agent codes with copies on the day (an index into the days), in the order of
    /// their group's code, then their own (as the database orders them); each named by
    /// the first, in that order, of the detail rows behind its amendments of that day.
    QList<ListedAgent> listedOn(int day) const;

    static QString key(const QString& code);

private:
    struct Agent {
        std::vector<std::optional<long long>> byDay;
        std::vector<int> speaker;  // per day: the detail row that speaks for it (index into details_)
    };
    QHash<QString, int> index_;  // agent key -> agents_
    std::vector<Agent> agents_;
    std::vector<ListedAgent> details_;  // the detail rows in the listing's order
};

} // namespace circulation
