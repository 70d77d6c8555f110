#pragma once
// Agents for tests that need them without the agent master screen: one master row per
// unit and serial number and one detail row per scheme, written straight into
// circ_agentmaster and circ_agentdetails with only the columns a test names.
//
//     testenv::addAgent(db(), {.serial = "S1", .code = "A001", .name = "Anil", .copies = 40});
//     testenv::addAgent(db(), {.serial = "S1", .code = "A001", .scheme = "CMB00005", .copies = 2});
#include <QString>

#include "platform/db.h"

namespace testenv {

struct AgentRow {
    QString unit = QStringLiteral("HQO");
    QString serial;
    QString code;
    QString name = QStringLiteral("Agent");
    QString location = QStringLiteral("Town");
    QString product = QStringLiteral("DLY");
    QString scheme = QStringLiteral("CMB00004");
    long long copies = 0;  ///< agent_current_copy
    long long base = 0;    ///< agent_base_copy
    bool disabled = false;
};

/// The master row (when the unit and serial have none yet) and the detail row.
inline void addAgent(const plat::Db& db, const AgentRow& a)
{
    db.exec(QStringLiteral("INSERT IGNORE INTO circ_agentmaster (unit_code, agent_serialno, agent_name, "
                           "agent_location) VALUES (?, ?, ?, ?)"),
            {a.unit, a.serial, a.name, a.location});
    db.exec(QStringLiteral("INSERT INTO circ_agentdetails (unit_code, agent_serialno, agent_code, agent_product_code, "
                           "agent_scheme_code, agent_current_copy, agent_base_copy, agent_disabled) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {a.unit, a.serial, a.code, a.product, a.scheme, a.copies, a.base, a.disabled ? 1 : 0});
}

} // namespace testenv
