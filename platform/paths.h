#pragma once
// Where the program writes: the application folder (print files) and its
// "Excel Files" folder (exports). Both are per-user and created when missing.
#include <QString>

namespace plat {

/// The per-user application folder (print files go here).
QString appFolder();
/// "Excel Files" under the application folder, created when missing.
QString exportFolder();
/// Points the application folder elsewhere (tests).
void setAppFolder(const QString& path);
/// The folder holding the schema files: share/sotrava/db beside the program, installed
/// or in its build tree (SOTRAVA_SCHEMA_DIR names another).
QString schemaFolder();

} // namespace plat
