#pragma once
// Where the program writes: the application folder (print files) and its
// "Excel Files" folder (exports). Both are per-user, created when missing, and their
// user's alone (mode 0700); the files the program writes are its user's alone too
// (privateFile, mode 0600), so that no other user of the computer reads a receipt.
#include <QString>

namespace plat {

/// The per-user application folder (print files go here).
QString appFolder();
/// "Excel Files" under the application folder, created when missing.
QString exportFolder();
/// Points the application folder elsewhere (tests).
void setAppFolder(const QString& path);
/// Makes `path` a file its user alone may read and write (mode 0600) before it is
/// written: made empty when missing, its mode set when it exists; a writer that then
/// truncates and writes it keeps that mode. False when neither can be done.
bool privateFile(const QString& path);
/// The folder holding the schema files: share/sotrava/db beside the program, installed
/// or in its build tree (SOTRAVA_SCHEMA_DIR names another).
QString schemaFolder();

} // namespace plat
