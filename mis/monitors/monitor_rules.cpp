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
    for (int i = 0; i + 1 < code.size(); ++i) {
        const QString pair = code.mid(i, 2);
        if (pairs.contains(pair)) return true;
        if (pair == QStringLiteral("KC") && unit == kMrv) return true;
    }
    return false;
}
} // namespace

QString MonitorAgentsSql()
{
    return QStringLiteral(
        "SELECT m.agent_serialno, d.agent_code, m.agent_name, m.agent_location, m.unit_code, p.promoter_name, "
        " i.ins_name, m.agent_character "
        "FROM circ_agentmaster m "
        "JOIN circ_agentdetails d ON d.agent_serialno = m.agent_serialno AND d.unit_code = m.unit_code "
        " AND d.agent_scheme_code = ? "
        "JOIN fieldpromoter p ON p.promoter_code = d.agent_promoter_code "
        "JOIN fieldinspector i ON i.ins_code = d.agent_inspector_code AND i.unit_code = d.unit_code ");
}

bool IsRegularAgentCode(const QString& agentCode, const QString& unitCode, AgentCodeRule rule)
{
    if (!leftOutByLetters(agentCode, unitCode, rule)) return true;
    if (unitCode == kRuq && ruqKeepList().contains(agentCode)) return true;
    if (rule == AgentCodeRule::Chart && unitCode == kMrv &&
        (agentCode == QStringLiteral("AT174") || agentCode == QStringLiteral("AT182") ||
         agentCode == QStringLiteral("AT225")))
        return true;
    return false;
}

} // namespace mis
