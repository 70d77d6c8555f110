#pragma once
// What saving an agent asks of the database, apart from the screen: each runs inside
// the saving transaction of the agent master, on its connection, and always within the
// current unit.
//
// An agent is one master row (circ_agentmaster) and one detail row per product and
// scheme (circ_agentdetails), each detail row with the agent code users type. Codes
// belong to one agent: a code already carried by any other agent of the unit, in any
// product, is refused, on adding an agent as on adding a line to one being edited. Two
// workstations saving at once are kept apart by the unit's agent series row, which
// every agent save locks first (LockAgentSeries): the second waits until the first has
// committed, then sees its codes.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/db.h"

namespace agents {

/// The series of agent serial numbers of a unit ("AGENT_" + unit).
QString AgentSeriesId(const QString& unitCode);

/// Locks the unit's agent series row until the transaction ends and gives the next
/// serial number it holds ("" when the unit has no series).
QString LockAgentSeries(const plat::Db& db, const QString& unitCode);

/// True when rows of the unit stand under a serial number (a master row or detail
/// rows): what an older program left of a save that stopped half way.
bool SerialInUse(const plat::Db& db, const QString& unitCode, const QString& serial);

/// The first of `codes` that an agent of the unit other than `serial` already carries
/// (compared as the database compares codes: case-blind, trailing blanks ignored).
std::optional<QString> CodeOfAnotherAgent(const plat::Db& db, const QString& unitCode, const QString& serial,
                                          const QStringList& codes);

/// The refusal of a code that another agent carries.
QString CodeExistsMessage(const QString& code);

/// Writes the lines of an agent under edit, each to the row of its own product and
/// scheme: a line whose scheme the agent has is updated (every column but the agent
/// code and the copies, which change through amendments), any other is inserted as a
/// new row with base copies 0. A line to insert whose code another agent of the unit
/// carries is refused (the message of CodeExistsMessage, thrown as plat::DbError) and
/// nothing more is written. Each line carries agent_scheme_code.
void WriteEditedLines(const plat::Db& db, const QString& unitCode, const QString& serial,
                      const std::vector<plat::ColumnValues>& lines);

} // namespace agents
