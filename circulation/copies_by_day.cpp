/*
 * Works out each agent code's copies on several days in memory from two reads. load() first
 * numbers the detail rows in listing order, then walks the amendments, which come sorted so that
 * one agent code and scheme form one run; settle() carries each run across the days and adds it to
 * the agent's cells. copies() and listedOn() only read that result, and a detail row's number
 * serves as its rank for naming and sorting.
 */
#include "circulation/copies_by_day.h"

#include <algorithm>

#include "platform/text.h"

namespace circulation {

namespace {

/// An amendment code's place among those of one agent code and scheme: the higher code
/// is the later one, compared as the database compares it.
bool higherCode(const QString& a, const QString& b) { return CopiesByDay::key(a) > CopiesByDay::key(b); }

struct Amendment {
    QString serialKey;
    QString code;
    QDate date;
    long long total = 0;
};

} // namespace

// "Ab12  " and "AB12" both give "ab12"; leading and inner blanks stay. Lookups and comparisons of
// codes need both sides passed through here.
QString CopiesByDay::key(const QString& code)
{
    // Codes compare without regard to capitals or trailing blanks, as the columns' collation does.
    QString k = code.toCaseFolded();
    qsizetype end = k.size();
    while (end > 0 && k.at(end - 1) == QLatin1Char(' ')) --end;
    k.truncate(end);
    return k;
}

CopiesByDay CopiesByDay::load(const plat::Db& db, const CopiesByDayQuery& q)
{
    CopiesByDay out;
    const int days = int(q.days.size());
    // This return also guards days.last() further down, which needs at least one day.
    if (days == 0) return out;

    // The detail rows that may stand behind an amendment, in the listing's order.
    QString groupColumns = QStringLiteral(", '' AS group_code, '' AS group_name");
    QString groupJoin, groupOrder;
    QVariantList binds;
    if (q.group == CopiesGroup::Inspector) {
        groupColumns = QStringLiteral(", g.ins_code AS group_code, g.ins_name AS group_name");
        groupJoin = QStringLiteral(" JOIN fieldinspector g ON g.ins_code = d.agent_inspector_code AND g.unit_code = ? "
                                   "AND g.ins_product_code = ?");
        groupOrder = QStringLiteral("d.agent_inspector_code, ");
    } else if (q.group == CopiesGroup::Promoter) {
        groupColumns = QStringLiteral(", g.promoter_code AS group_code, g.promoter_name AS group_name");
        groupJoin = QStringLiteral(" JOIN fieldpromoter g ON g.promoter_code = d.agent_promoter_code "
                                   "AND g.unit_code = ? AND g.promoter_product_code = ?");
        groupOrder = QStringLiteral("d.agent_promoter_code, ");
    }
    // The join's two placeholders come before those of the WHERE, so they are bound first, and
    // only when there is a join.
    if (!groupJoin.isEmpty()) binds << q.unitCode << q.productCode;
    QString sql = QStringLiteral("SELECT d.agent_code, d.agent_serialno, m.agent_name, m.agent_location") + groupColumns +
                  QStringLiteral(" FROM circ_agentdetails d JOIN circ_agentmaster m ON m.unit_code = d.unit_code "
                                 "AND m.agent_serialno = d.agent_serialno") +
                  groupJoin + QStringLiteral(" WHERE d.unit_code = ? AND d.agent_product_code = ?");
    binds << q.unitCode << q.productCode;
    if (!q.exceptSchemes.isEmpty()) {
        sql += QStringLiteral(" AND d.agent_scheme_code NOT IN (%1)").arg(plat::bindList(q.exceptSchemes.size()));
        for (const QString& s : q.exceptSchemes) binds << s;
    }
    if (q.visibleOnly) sql += QStringLiteral(" AND d.agent_use_flag = 0");
    if (!q.groupCode.isEmpty() && q.group != CopiesGroup::None) {
        sql += q.group == CopiesGroup::Inspector ? QStringLiteral(" AND d.agent_inspector_code = ?")
                                                 : QStringLiteral(" AND d.agent_promoter_code = ?");
        binds << q.groupCode;
    }
    sql += QStringLiteral(" ORDER BY ") + groupOrder + QStringLiteral("d.agent_code, d.agent_scheme_code");

    // (agent key, serial key) -> the first detail row of that pair in the listing's order
    QHash<QString, int> behind;
    for (const plat::Row& r : db.query(sql, binds)) {
        const QString agent = r.text(QStringLiteral("agent_code"));
        const QString pair = key(agent) + QChar(0) + key(r.text(QStringLiteral("agent_serialno")));
        // An agent code and serial number with several schemes keeps only its first row. The zero
        // character between the parts keeps "A1" with "2" apart from "A" with "12".
        if (behind.contains(pair)) continue;
        behind.insert(pair, int(out.details_.size()));
        out.details_.push_back({agent, r.text(QStringLiteral("agent_name")), r.text(QStringLiteral("agent_location")),
                                r.text(QStringLiteral("group_code")), r.text(QStringLiteral("group_name"))});
    }
    if (behind.isEmpty()) return out;

    // The amendments up to the last day, by agent code, scheme and date.
    QString amSql = QStringLiteral(
        "SELECT amendment_agent_code, amendment_agent_serialno, amendment_scheme_code, amendment_code, amendment_date, "
        "amendment_total FROM amendment WHERE unit_code = ? AND amendment_product_code = ? AND amendment_date <= ?");
    // The last day bounds the read, which is one reason why the days must come in ascending order.
    QVariantList amBinds{q.unitCode, q.productCode, plat::dbDate(q.days.last())};
    if (q.visibleOnly) amSql += QStringLiteral(" AND amendment_use_flag = 0");
    if (!q.exceptSchemes.isEmpty()) {
        amSql += QStringLiteral(" AND amendment_scheme_code NOT IN (%1)").arg(plat::bindList(q.exceptSchemes.size()));
        for (const QString& s : q.exceptSchemes) amBinds << s;
    }
    amSql += QStringLiteral(" ORDER BY amendment_agent_code, amendment_scheme_code, amendment_date, amendment_code");
    const plat::Rows rows = db.query(amSql, amBinds);

    // Each agent code and scheme: the days' latest amendments, as the group's rows come.
    QString groupAgent, groupScheme;
    std::vector<Amendment> group;
    auto settle = [&] {
        if (group.empty()) return;
        // The sweep below moves forward only, so it needs the dates ascending; equal dates keep
        // the order of the query.
        std::stable_sort(group.begin(), group.end(), [](const Amendment& a, const Amendment& b) { return a.date < b.date; });
        size_t next = 0;
        const Amendment* latest = nullptr;
        for (int d = 0; d < days; ++d) {
            while (next < group.size() && group[next].date <= q.days[d]) {
                // The code decides, not the date: if 0012 is dated the 1st and 0009 the 3rd, 0012
                // still counts on the 3rd. The choice carries over to later days without an
                // amendment.
                if (!latest || higherCode(group[next].code, latest->code)) latest = &group[next];
                ++next;
            }
            if (!latest) continue;
            const auto detail = behind.constFind(groupAgent + QChar(0) + latest->serialKey);
            // When the highest code has no detail row behind it, the scheme adds nothing that day;
            // an earlier amendment does not step in for it.
            if (detail == behind.constEnd()) continue;
            auto at = out.index_.constFind(groupAgent);
            if (at == out.index_.constEnd()) {
                at = out.index_.insert(groupAgent, int(out.agents_.size()));
                out.agents_.push_back({std::vector<std::optional<long long>>(size_t(days)), std::vector<int>(size_t(days), -1)});
            }
            Agent& a = out.agents_[size_t(*at)];
            // Schemes add up: 40 and 10 give 50. A total of 0 still fills the cell, which is
            // different from an empty one.
            a.byDay[size_t(d)] = a.byDay[size_t(d)].value_or(0) + latest->total;
            int& speaker = a.speaker[size_t(d)];
            // The lowest number wins, that is, the detail row listed first among those behind the
            // schemes counted that day.
            if (speaker < 0 || *detail < speaker) speaker = *detail;
        }
        group.clear();
    };
    for (const plat::Row& r : rows) {
        const QString agent = key(r.text(0));
        const QString scheme = key(r.text(2));
        // A change of code or scheme ends a run; for the very first row settle() finds an empty
        // group and returns.
        if (agent != groupAgent || scheme != groupScheme) {
            settle();
            groupAgent = agent;
            groupScheme = scheme;
        }
        group.push_back({key(r.text(1)), r.text(3), r.date(4), r.toLong(5)});
    }
    settle();
    return out;
}

std::optional<long long> CopiesByDay::copies(const QString& agentCode, int day) const
{
    const auto at = index_.constFind(key(agentCode));
    // A negative day must be caught before the conversion to size_t, where it would become a huge
    // index.
    if (at == index_.constEnd() || day < 0) return std::nullopt;
    const Agent& a = agents_[size_t(*at)];
    return size_t(day) < a.byDay.size() ? a.byDay[size_t(day)] : std::nullopt;
}

QList<ListedAgent> CopiesByDay::listedOn(int day) const
{
    std::vector<int> speakers;
    for (const Agent& a : agents_)
        if (day >= 0 && size_t(day) < a.byDay.size() && a.byDay[size_t(day)]) speakers.push_back(a.speaker[size_t(day)]);
    // The numbers were given in the listing's order, so sorting them restores it. Each belongs to
    // one agent code, hence none comes twice.
    std::sort(speakers.begin(), speakers.end());
    QList<ListedAgent> out;
    for (int s : speakers) out << details_[size_t(s)];
    return out;
}

} // namespace circulation
