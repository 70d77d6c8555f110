#pragma once
// The mark of a box that handles its own Enter (a declared Enter order,
// common/enter_order.h): the screen's tab-order Enter (plat::installEntryKeys) leaves
// Enter in a box whose dynamic property of this name is true, and in its parts, alone.
namespace plat {
inline constexpr const char* kOwnEnterProperty = "sotravaOwnEnter";

/// The mark of a line box that keeps its text unselected when it gains the focus (the
/// screen's keys, plat::installEntryKeys, otherwise select a line box's whole text).
inline constexpr const char* kKeepSelectionProperty = "sotravaKeepSelection";
}
