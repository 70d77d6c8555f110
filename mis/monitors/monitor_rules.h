#pragma once
// Which agents the MIS monitors list (the sheet they write is monitor_sheet.h's):
//   - MonitorAgentsSql: the monitors' agent query, each agent of the sale scheme
//     (MonitorScheme) with its promoter and its unit's inspector.
//   - IsRegularAgentCode: whether an agent is listed at all, from its code and its own
//     unit alone. Letters and pairs of letters in the code leave an agent out (a
//     special agent: subscription, free, bulk ...); keep-lists of whole codes bring
//     some back. The monitors use one variant, the collection target chart another.
#include <QString>

namespace mis {

/// The monitors' agent query up to its conditions: each agent of the scheme (bound
/// first) with its promoter and its unit's inspector (an inspector code names one
/// inspector of a unit; inner joins: an agent without either is not listed); columns
/// agent_serialno, agent_code, agent_name, agent_location, unit_code, promoter_name,
/// ins_name, agent_character. The caller adds "WHERE ...".
QString MonitorAgentsSql();

/// Which screens' rule applies: the monitors', or the collection target chart's, which
/// also leaves out "A" and "C" in unit "MRV" and keeps three of its codes.
enum class AgentCodeRule { Monitor, Chart };

/// True when the agent of `agentCode` in its own unit `unitCode` is listed. Both texts
/// compare exactly as stored: case-sensitive, untrimmed.
bool IsRegularAgentCode(const QString& agentCode, const QString& unitCode, AgentCodeRule rule);

} // namespace mis
