#pragma once
// The scheme combination picker (F1 in a scheme box) of the amendment screens and of
// bill generation. The amendment screens' agent code boxes are agents::AgentCodeBox
// (agents/agent_picker.h).
#include "common/code_box.h"

class QLineEdit;

namespace masters {

/// The scheme combinations of a product whose scheme code begins with `typedScheme`
/// (trimmed), in code order: comb_code, comb_combination.
PickerQuery SchemeCombinationQuery(const QString& typedScheme, const QString& productCode);

/// The picker over SchemeCombinationQuery of the box's text and the current product:
/// "Code" and "Combination", caption "Scheme Combinations".
common::PickerSpec SchemePicker(const QLineEdit* schemeBox);

} // namespace masters
