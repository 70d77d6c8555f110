#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {
namespace {
QString g_appFolder;

// A folder made when missing, its user's alone.
QString privateFolder(const QString& path)
{
    QDir().mkpath(path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}
} // namespace

QString appFolder()
{
    QString p = g_appFolder;
    if (p.isEmpty()) p = qEnvironmentVariable("SOTRAVA_APP_FOLDER");
    if (p.isEmpty())
        p = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Sotrava");
    return privateFolder(p);
}

QString exportFolder() { return privateFolder(appFolder() + QStringLiteral("/Excel Files")); }

bool privateFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool ok = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    return ok;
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
