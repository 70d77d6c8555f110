#pragma once
// The print orders: the screens of circulation/ that the Print Order menu opens by name.

namespace circulation {

/// Registers Print Order I, Print Order III and the consolidated print order.
void registerPrintOrderScreens();

} // namespace circulation
