#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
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
    QString besideProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/sotrava/db");
    if (QDir(besideProgram).exists()) return QDir(besideProgram).absolutePath();
    return QStringLiteral(SOTRAVA_SOURCE_DIR "/db");
}

} // namespace plat
