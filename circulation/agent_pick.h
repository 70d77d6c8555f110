#pragma once
// The agent and scheme pickers of the amendment and returns screens. The agent picker: the detail rows of the
// current unit and product (one per agent and scheme) with the agent's name, in
// order of agent code. One query serves the pickers (a typed prefix) and the look-up
// of a code typed by hand (the exact code), so a typed code finds exactly what the
// picker would have offered.
//
// Columns, as the code boxes take them: 1 agent_code, 2 agent_name, 3 agent_serialno,
// 4 agent_location, 5 agent_disabled.
#include <QString>
#include <optional>

#include "common/code_box.h"
#include "common/frmListView.h"

class QLineEdit;

namespace circulation {

struct AgentPick {
    /// Only rows of this scheme combination (none: every scheme of the product); a
    /// picker asked for the agents of an empty scheme box finds none.
    std::optional<QString> schemeCode;
    QString typed;            ///< the code typed ("" : every agent)
    bool exact = false;       ///< the code itself (a look-up), not a prefix (a picker)
    bool alsoByName = false;  ///< a prefix matches the agent's name as well as the code
    bool activeOnly = false;  ///< leaves out rows of disabled agents
};

/// The agents of the current unit and product as the options ask.
PickerQuery AgentPickQuery(const AgentPick& pick);

/// The scheme picker of the amendment screens (F1 in a scheme box): the scheme
/// combinations of the current product whose scheme code begins with the box's text,
/// "Code" and "Combination", caption "Scheme Combinations".
common::PickerSpec SchemePicker(const QLineEdit* schemeBox);

} // namespace circulation
