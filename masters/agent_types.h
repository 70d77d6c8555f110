#pragma once
// Agents keep their type as a position: circ_agentmaster.agent_type is the place,
// counted from 0, of the agent's type in the list of agent types. That list is read in
// the order the types were added (agenttypemaster's insertion key type_serial), which
// never changes: types are never deleted, a new type comes last, and a rename keeps
// its place, so no agent ever changes type by another type's being added or renamed.
// Every reader of the list takes it from here.
#include <QStringList>

#include "platform/db.h"

namespace masters {

/// The names of the agent types in the order they were added.
QStringList AgentTypeNames(const plat::Db& db = plat::Db::shared());

} // namespace masters
