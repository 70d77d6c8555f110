#include "platform/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace plat {
namespace {
QString g_userFile;
QString g_systemFile;

QString userPath()
{
    if (!g_userFile.isEmpty()) return g_userFile;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Sotrava/Sotrava.conf");
}

QString systemPath()
{
    if (!g_systemFile.isEmpty()) return g_systemFile;
    return QStringLiteral("/etc/xdg/Sotrava/Sotrava.conf");
}

// The stored spelling of section/key in one file, matched case-blind; empty when absent.
QString findKey(QSettings& s, const QString& section, const QString& key)
{
    const QString wanted = section + u'/' + key;
    for (const QString& k : s.allKeys())
        if (k.compare(wanted, Qt::CaseInsensitive) == 0) return k;
    return {};
}
} // namespace

QString Settings::Get(const QString& section, const QString& key)
{
    for (const QString& path : {userPath(), systemPath()}) {
        if (!QFileInfo::exists(path)) continue;
        QSettings s(path, QSettings::IniFormat);
        QString k = findKey(s, section, key);
        if (!k.isEmpty()) return s.value(k).toString();
    }
    return {};
}

void Settings::Set(const QString& section, const QString& key, const QString& value)
{
    const QString path = userPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        QSettings s(path, QSettings::IniFormat);
        QString k = findKey(s, section, key);
        s.setValue(k.isEmpty() ? section + u'/' + key : k, value);
        s.sync();
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

QString Settings::userFile() { return userPath(); }

void Settings::useFiles(const QString& userFile, const QString& systemFile)
{
    g_userFile = userFile;
    g_systemFile = systemFile;
}

} // namespace plat
