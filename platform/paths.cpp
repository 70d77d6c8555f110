#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace plat {
namespace {
QString g_appFolder;
}

QString appFolder()
{
    QString p = g_appFolder;
    if (p.isEmpty()) p = qEnvironmentVariable("SOTRAVA_APP_FOLDER");
    if (p.isEmpty())
        p = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Sotrava");
    QDir().mkpath(p);
    return p;
}

QString exportFolder()
{
    QString p = appFolder() + QStringLiteral("/Excel Files");
    QDir().mkpath(p);
    return p;
}

void setAppFolder(const QString& path) { g_appFolder = path; }

QString schemaFolder()
{
    QString p = qEnvironmentVariable("SOTRAVA_SCHEMA_DIR");
    if (!p.isEmpty()) return p;
    // share/sotrava/db beside the nearest folder above the program that has one: the
    // installed program's prefix (/usr/bin/sotrava reads /usr/share/sotrava/db), or the
    // build tree, whose share/sotrava/db links to the sources' db/ (build/app/sotrava,
    // build/tools/sotrava-spool/sotrava-spool, the test programs).
    const QString place = QStringLiteral("../share/sotrava/db");
    QDir dir(QCoreApplication::applicationDirPath());
    do {
        if (QFileInfo(dir.filePath(place)).isDir()) return QDir::cleanPath(dir.absoluteFilePath(place));
    } while (dir.cdUp());
    // Nowhere: the installed place, which applying the schema names in its refusal.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + u'/' + place);
}

} // namespace plat
