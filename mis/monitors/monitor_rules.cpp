/*
 * Builds the SQL by which a monitor reads its agents, and decides from an agent's code whether it
 * is listed. MonitorAgentQuery gathers conditions, grouping and order through chained calls; sql()
 * and binds() assemble them when asked, so where() may follow orderedFor(). IsRegularAgentCode()
 * is no part of the SQL: the caller applies it to the rows it has read.
 */
#include "mis/monitors/monitor_rules.h"

#include <QSet>
#include <QStringList>

namespace mis {

namespace {
const QString kRuq = QStringLiteral("RUQ");
const QString kMrv = QStringLiteral("MRV");

/// Codes of unit "RUQ" listed whatever their letters: SC001 to SC015, SC018, SC020, SM003.
const QSet<QString>& ruqKeepList()
{
    static const QSet<QString> codes = [] {
        QSet<QString> s;
        for (int i = 1; i <= 15; ++i) s.insert(QStringLiteral("SC%1").arg(i, 3, 10, QLatin1Char('0')));
        s << QStringLiteral("SC018") << QStringLiteral("SC020") << QStringLiteral("SM003");
        return s;
    }();
    return codes;
}

// Looks for a barred letter anywhere in the code, then for a barred pair of neighbours, both
// case-sensitive. SC001 is left out at its S, so only the keep-list can bring it back.
bool leftOutByLetters(const QString& code, const QString& unit, AgentCodeRule rule)
{
    static const QString letters = QStringLiteral("SFBDXL");
    const bool mrvChart = rule == AgentCodeRule::Chart && unit == kMrv;
    for (const QChar ch : code) {
        if (letters.contains(ch)) return true;
        if (mrvChart && (ch == QLatin1Char('A') || ch == QLatin1Char('C'))) return true;
    }
    static const QStringList pairs{QStringLiteral("KP"), QStringLiteral("TH"), QStringLiteral("AC"),
                                   QStringLiteral("AK")};
    // Pairs overlap: AKC gives AK, then KC. A code of fewer than two characters has none.
    for (int i = 0; i + 1 < code.size(); ++i) {
        const QString pair = code.mid(i, 2);
        if (pairs.contains(pair)) return true;
        if (pair == QStringLiteral("KC") && unit == kMrv) return true;
    }
    return false;
}
} // namespace

MonitorAgentQuery::MonitorAgentQuery(const QString& scheme, bool promoterOfUnit)
{
    select_ = QStringLiteral(
        "SELECT m.agent_serialno, d.agent_code, m.agent_name, m.agent_location, m.unit_code, p.promoter_name, "
        " i.ins_name, m.agent_character "
        "FROM circ_agentmaster m "
        "JOIN circ_agentdetails d ON d.agent_serialno = m.agent_serialno AND d.unit_code = m.unit_code "
        " AND d.agent_scheme_code = ? "
        "JOIN fieldpromoter p ON p.promoter_code = d.agent_promoter_code ");
    if (promoterOfUnit) select_ += QStringLiteral("AND p.unit_code = d.unit_code ");
    select_ += QStringLiteral("JOIN fieldinspector i ON i.ins_code = d.agent_inspector_code AND i.unit_code = d.unit_code");
    selectBinds_ = {scheme};
}

MonitorAgentQuery MonitorAgentQuery::over(const QString& select, const QVariantList& binds)
{
    // The table aliases m, d, p and i are not assumed in the caller's select, so conditions and
    // order use bare column names.
    MonitorAgentQuery q;
    q.select_ = select;
    q.selectBinds_ = binds;
    q.unit_ = QStringLiteral("unit_code");
    q.promoter_ = QStringLiteral("promoter_name");
    q.inspector_ = QStringLiteral("ins_name");
    q.serial_ = QStringLiteral("agent_serialno");
    return q;
}

MonitorAgentQuery& MonitorAgentQuery::where(const plat::Where& w)
{
    where_.add(w);
    return *this;
}

MonitorAgentQuery& MonitorAgentQuery::ofGroup(GroupWalk::By by, const QString& name)
{
    // An empty name means every group, not the agents whose name is empty.
    if (name.isEmpty() || by == GroupWalk::By::None) return *this;
    where_.equal(by == GroupWalk::By::Promoter ? promoter_ : inspector_, name);
    return *this;
}

MonitorAgentQuery& MonitorAgentQuery::groupedBySerial()
{
    grouped_ = true;
    return *this;
}

MonitorAgentQuery& MonitorAgentQuery::orderedFor(const MonitorOrder& o)
{
    using By = GroupWalk::By;
    if (o.by == By::None && !o.bothNames) return orderedBy(o.ungrouped);
    // GroupWalk compares names as exact strings, so the sort must tell case and trailing spaces
    // apart too. Under a looser collation the rows of "Ravi" and "ravi" could mix, and the walk
    // would open a new group at each switch.
    const QString exact = QStringLiteral(" COLLATE utf8mb4_nopad_bin");
    QStringList order{unit_};
    // The default order by promoter sorts on m.unit_code, i.ins_name, p.promoter_name,
    // d.agent_code, with the exact collation on both names.
    const bool both = o.bothNames || (o.by == By::Promoter && o.heading == GroupWalk::Heading::InspectorAndPromoter);
    if (both || o.by == By::Inspector) order << inspector_ + exact;
    if (both || o.by == By::Promoter) order << promoter_ + exact;
    if (!o.within.isEmpty()) order << o.within;
    return orderedBy(order.join(QStringLiteral(", ")));
}

MonitorAgentQuery& MonitorAgentQuery::orderedBy(const QString& order)
{
    order_ = order;
    return *this;
}

QString MonitorAgentQuery::sql() const
{
    QString sql = select_;
    if (!where_.empty()) sql += QStringLiteral(" WHERE ") + where_.sql();
    if (grouped_) sql += QStringLiteral(" GROUP BY ") + serial_;
    if (!order_.isEmpty()) sql += QStringLiteral(" ORDER BY ") + order_;
    return sql;
}

// Values bind by position: the select's placeholders stand before WHERE in sql(), so its values
// must come first.
QVariantList MonitorAgentQuery::binds() const { return selectBinds_ + where_.binds(); }

plat::Rows MonitorAgentQuery::read(const plat::Db& db) const { return db.query(sql(), binds()); }

bool IsRegularAgentCode(const QString& agentCode, const QString& unitCode, AgentCodeRule rule)
{
    if (!leftOutByLetters(agentCode, unitCode, rule)) return true;
    if (unitCode == kRuq && ruqKeepList().contains(agentCode)) return true;
    // Under the Chart rule these codes fail on their A in this unit; under the Monitor rule they
    // have already passed above.
    if (rule == AgentCodeRule::Chart && unitCode == kMrv &&
        (agentCode == QStringLiteral("AT174") || agentCode == QStringLiteral("AT182") ||
         agentCode == QStringLiteral("AT225")))
        return true;
    return false;
}

} // namespace mis
