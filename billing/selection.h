#pragma once
// Narrowing a generation to one agent, and choosing the scheme of the outstanding: what
// F1 lists in the agent and scheme boxes of the Generate Bill screen.
//
//   - agent box with a typed start of a code: the agents of the unit, product and the
//     login scheme whose code begins with it, disabled ones included;
//   - agent box empty: the agents of the scheme in the scheme box that are not disabled
//     (with that box empty too, none: no agent has an empty scheme);
//   - scheme box: masters::SchemePicker (masters/scheme_pick.h), the scheme combinations
//     of the product whose scheme code begins with the box's text.
// Agents are listed by code: code, name and (hidden) serial number. Only the products
// billed here ("DLY", "VSP", "VDLY") have an agent list.
#include <optional>

#include "billing/agent_values.h"
#include "common/frmListView.h"

namespace billing {

/// The agent list for the agent box's text and the scheme box's text; nullopt for a
/// product that is not billed here.
std::optional<PickerQuery> AgentPickerQuery(const QString& agentBox, const QString& schemeBox, const Scope& scope);

} // namespace billing
