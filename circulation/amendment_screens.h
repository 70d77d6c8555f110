#pragma once
// Amendments, their finalisation, the batch update and returns: the screens of
// circulation/ that the main window opens by name.

namespace circulation {

/// Registers the amendment list, Finalize Amendments, Amendment Update and the returns list.
void registerAmendmentScreens();

} // namespace circulation
