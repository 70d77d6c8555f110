#pragma once
// The scheme picker of the amendment screens (F1 in a scheme box). Their agent code
// boxes are agents::AgentCodeBox (agents/agent_picker.h).
#include "common/code_box.h"

class QLineEdit;

namespace circulation {

/// The scheme combinations of the current product whose scheme code begins with the
/// box's text, "Code" and "Combination", caption "Scheme Combinations".
common::PickerSpec SchemePicker(const QLineEdit* schemeBox);

} // namespace circulation
