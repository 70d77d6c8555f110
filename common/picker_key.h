#pragma once
// The key that opens a box's picker, as every picker takes it.
class QKeyEvent;

namespace common {

/// F1, alone or with any of Shift, Ctrl and Alt held.
bool isPickerKey(const QKeyEvent* e);

} // namespace common
