#pragma once
// Which agents the MIS monitors list (the sheet they write is monitor_sheet.h's):
//   - MonitorAgentQuery: the monitors' agent query, each agent of the sale scheme
//     (MonitorScheme) with its promoter and its unit's inspector, kept to the monitor's
//     conditions, in the order its groups are written (MonitorOrder).
//   - IsRegularAgentCode: whether an agent is listed at all, from its code and its own
//     unit alone. Letters and pairs of letters in the code leave an agent out (a
//     special agent: subscription, free, bulk ...); keep-lists of whole codes bring
//     some back. The monitors use one variant, the collection target chart another.
#include <QString>
#include <QVariantList>

#include "mis/monitors/monitor_sheet.h"
#include "platform/db.h"

namespace mis {

/// A monitor's agent query, built from its conditions and its order:
///
///     MonitorAgentQuery q(scheme);
///     q.where(plat::Where().equal("m.unit_code", unit)).ofGroup(by, name);
///     const plat::Rows agents = q.orderedFor(order).read(db);   // order: the monitor's MonitorOrder
class MonitorAgentQuery {
public:
    /// Each agent of `scheme` (bound first) with its promoter and its unit's inspector
    /// (an inspector code names one inspector of a unit; inner joins: an agent without
    /// either is not listed); with `promoterOfUnit` the promoter of the agent's own unit.
    /// Columns agent_serialno, agent_code, agent_name, agent_location, unit_code,
    /// promoter_name, ins_name, agent_character; the tables are m (circ_agentmaster), d
    /// (circ_agentdetails), p (fieldpromoter) and i (fieldinspector).
    explicit MonitorAgentQuery(const QString& scheme, bool promoterOfUnit = false);
    /// The rows of a source of the monitor's own: `select` reads them ("SELECT ... FROM
    /// (...) a", its values `binds`) under the column names unit_code, promoter_name and
    /// ins_name.
    static MonitorAgentQuery over(const QString& select, const QVariantList& binds);

    /// Every condition of `w`.
    MonitorAgentQuery& where(const plat::Where& w);
    /// Kept to the agents of the promoter (by promoter) or inspector (by inspector)
    /// named `name`; nothing for "" or without a type.
    MonitorAgentQuery& ofGroup(GroupWalk::By by, const QString& name);
    /// One row per agent serial number.
    MonitorAgentQuery& groupedBySerial();
    /// In the order `order` gives: the unit, the group's name(s), then `order.within`.
    MonitorAgentQuery& orderedFor(const MonitorOrder& order);
    /// In the order `order` gives.
    MonitorAgentQuery& orderedBy(const QString& order);

    QString sql() const;
    QVariantList binds() const;
    plat::Rows read(const plat::Db& db) const;

private:
    MonitorAgentQuery() = default;

    QString select_;
    QVariantList selectBinds_;
    QString unit_ = QStringLiteral("m.unit_code"), promoter_ = QStringLiteral("p.promoter_name"),
            inspector_ = QStringLiteral("i.ins_name"), serial_ = QStringLiteral("m.agent_serialno");
    plat::Where where_;
    bool grouped_ = false;
    QString order_;
};

/// Which screens' rule applies: the monitors', or the collection target chart's, which
/// also leaves out "A" and "C" in unit "MRV" and keeps three of its codes.
enum class AgentCodeRule { Monitor, Chart };

/// True when the agent of `agentCode` in its own unit `unitCode` is listed. Both texts
/// compare exactly as stored: case-sensitive, untrimmed.
bool IsRegularAgentCode(const QString& agentCode, const QString& unitCode, AgentCodeRule rule);

} // namespace mis
