#pragma once
// Creates and upgrades a database from the schema files: every `*.sql` of a folder,
// in file-name order, each statement ending with ';' at the end of a line. Every
// table is `CREATE TABLE IF NOT EXISTS`, so applying the files to an existing database
// only adds what is missing; where a table changed shape since an earlier version, the
// file that defines it follows it with ALTER statements that bring an older table to
// the new shape and change nothing when run again (ADD COLUMN IF NOT EXISTS, MODIFY to
// the defined type). The same code serves the program's set-up, the tests and a later
// upgrade.
#include "platform/db.h"

#include <QStringList>

namespace plat {

/// The statements of one schema file's text.
QStringList schemaStatements(const QString& text);
/// Applies every schema file of `folder` to the connection's current database.
/// Throws DbError naming the file when a statement fails, and naming the folder when it
/// holds no schema file (missing, or the program is not where its files are).
void applySchema(const Db& db, const QString& folder);

} // namespace plat
