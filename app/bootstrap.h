#pragma once
// The rows a new database needs before the program can start: the head-office unit,
// the released-version row, the products, schemes, combinations, account heads and
// payment types with fixed roles, the number series of the head office, and a first
// administrator allowed to log in there.
// Everything is written in one transaction; rows that exist are left as they are.
#include <QString>

#include "platform/db.h"

namespace mdlSotrava {

/// True when the database has no user yet (a first administrator is needed).
bool NeedsFirstAdministrator(const plat::Db& db);

/// Writes what is missing. `adminName` and `adminPassword` are used only when the
/// database has no user yet; then the password must not be blank. Throws plat::DbError
/// (nothing written) on failure.
void SeedStartupRows(const plat::Db& db, const QString& adminName, const QString& adminPassword);

} // namespace mdlSotrava
