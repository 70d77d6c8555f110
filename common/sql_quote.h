#pragma once
// Texts and names written into statements that take no bound values (account names,
// roles, grants): quoted here, checked before by their callers.
#include <QString>

namespace common::accounts {

/// A text as an SQL string literal: quotes doubled, backslashes escaped (the program's
/// sql_mode treats a backslash as an escape).
QString sqlString(const QString& text);
/// A name as an SQL identifier: in backquotes, a backquote doubled.
QString sqlIdentifier(const QString& name);

} // namespace common::accounts
