#pragma once
// A box that checks its own text before the screen goes on with it: a text the user typed
// that must first be taken as a pick (a billed period typed instead of picked), or
// refused in words with the focus back in the box.
//
//     common::setBoxCheck(TxPeriod, [this] { return Period->takeTyped(); });
//
// The check runs on Enter in the box, before a declared Enter order (enter_order.h)
// moves the focus on: a refusal keeps the focus in the box and Enter goes no further;
// and at the start of Show on every screen of the report frame (report_frame.h), or of
// a request that calls passesBoxChecks() before it reads its boxes: a refusal ends the
// Show before anything is read or built. The check itself shows its refusal.
#include <functional>

class QWidget;

namespace common {

/// The check of `box` (the last one set): true lets its text go on.
void setBoxCheck(QWidget* box, std::function<bool()> check);
/// Runs the check of `box`; true without one.
bool passesBoxCheck(QWidget* box);
/// Runs the checks of the boxes on `screen`, in the order they were set, up to the first
/// refusal; true when every one passes.
bool passesBoxChecks(QWidget* screen);

} // namespace common
