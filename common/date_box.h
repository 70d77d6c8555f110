#pragma once
// The date box every screen shares (made by common/controls.h's makeDateBox, or given
// its ways by ShapeDateBox).
//
// It shows "dd-MMM-yyyy" with English month names and takes the dates an entry or a
// report may carry: 1 January 1990 to 31 December 2099 (a date outside is not typed,
// and one the program sets is brought to the nearer end). A click or the focus selects
// its day, so that typing "05", "Mar", "2025" (with or without "-", "/", "." or blanks
// between, the month as its name or its number) gives 05-Mar-2025.
#include <QDate>

class QDateEdit;

namespace common {

/// The first and the last date a date box takes.
inline const QDate kFirstEntryDate{1990, 1, 1};
inline const QDate kLastEntryDate{2099, 12, 31};
/// Gives a date box made elsewhere the shared date box's format, range and keys.
void ShapeDateBox(QDateEdit* box);
/// A date box for a date of a person's life (birth, joining), which may lie before the
/// entries: it takes dates from 1 January 1900.
void AllowPersonalDates(QDateEdit* box);

} // namespace common
