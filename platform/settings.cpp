/*
 * Reads and writes text values in two INI files, the user's and the installation's, and checks who
 * else may reach them. Reading asks the user's file first and takes the system file only when the
 * key is absent there. Each call opens its file anew through the helpers read and write; the state
 * kept here is the two path overrides that useFiles sets. The permission checks build a finished
 * message with the command that cures the problem, and unsafeFile returns the first one found.
 */
#include "platform/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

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
    // The scan goes over the stored names because the file may spell the key otherwise; with two
    // spellings in one file the first one listed is used.
    const QString wanted = section + u'/' + key;
    for (const QString& k : s.allKeys())
        if (k.compare(wanted, Qt::CaseInsensitive) == 0) return k;
    return {};
}

// Writes (or with no value takes out) one key of one file, created when missing; false
// when the file cannot be written.
bool write(const QString& path, const QString& section, const QString& key, const std::optional<QString>& value)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSettings s(path, QSettings::IniFormat);
    // Reusing the stored spelling keeps one entry: with "settings/group" in the file, writing
    // Settings/Group changes that entry and adds no second one.
    const QString k = findKey(s, section, key);
    if (!value) {
        if (!k.isEmpty()) s.remove(k);
    } else {
        s.setValue(k.isEmpty() ? section + u'/' + key : k, *value);
    }
    // Writes the file now, so that status() can tell whether it worked.
    s.sync();
    return s.status() == QSettings::NoError;
}

// The value of section/key in one file; nullopt when the file has no such key.
std::optional<QString> read(const QString& path, const QString& section, const QString& key)
{
    if (!QFileInfo::exists(path)) return std::nullopt;
    QSettings s(path, QSettings::IniFormat);
    const QString k = findKey(s, section, key);
    // A key that is present with an empty value gives "" and not nullopt, a difference that Get
    // relies on.
    if (k.isEmpty()) return std::nullopt;
    return s.value(k).toString();
}
// Drops the file type bits and prints the rest in octal, at least three digits after the leading
// zero: 0100640 gives "0640".
QString modeText(mode_t mode) { return QStringLiteral("0%1").arg(mode & 07777, 3, 8, QLatin1Char('0')); }

QString groupName(gid_t gid)
{
    const group* g = getgrgid(gid);
    return g ? QString::fromLocal8Bit(g->gr_name) : QString::number(gid);
}

// Names the effective user, or gives the bare number when the id has no account entry.
QString userName()
{
    const passwd* p = getpwuid(geteuid());
    return p ? QString::fromLocal8Bit(p->pw_name) : QString::number(geteuid());
}

// Who else may change a settings file, which names the database server a user's
// password goes to at the login: anyone but its owner and the members of the owner's
// own group, through the file or the folder it lies in. nullopt when nobody.
std::optional<QString> changeable(const QString& path, bool installation)
{
    const QString folder = QFileInfo(path).absolutePath();
    // The folder matters as much as the file: whoever may write to it can put another file in
    // place of this one.
    for (const QString& p : {path, folder}) {
        struct stat at{};
        if (::stat(QFile::encodeName(p).constData(), &at) != 0) continue;
        // In a sticky folder no one else may replace the file.
        if (p == folder && (at.st_mode & S_ISVTX)) continue;
        const passwd* owner = getpwuid(at.st_uid);
        const bool others = at.st_mode & S_IWOTH;
        // Group writing is accepted only when the group is the owner's primary one. Mode 0664
        // passes with that group and is reported with another, or when the owner has no account
        // entry; 0666 is reported whatever the group.
        if (!others && !((at.st_mode & S_IWGRP) && (!owner || owner->pw_gid != at.st_gid))) continue;
        const QString whom = others ? QStringLiteral("every user of this computer")
                                    : QStringLiteral("the members of the group \"%1\"").arg(groupName(at.st_gid));
        return QStringLiteral("The settings file %1 names the database server the users' passwords go to, and %2 can "
                              "change %3 (mode %4).")
                   .arg(path, whom, p == folder ? QStringLiteral("the folder it lies in, %1,").arg(folder)
                                                : QStringLiteral("it"),
                        modeText(at.st_mode)) +
               QStringLiteral(" The program does not start while it is so.") +
               (installation ? QStringLiteral(" As root: ") : QStringLiteral(" Run: ")) +
               QStringLiteral("chmod go-w %1").arg(p);
    }
    return std::nullopt;
}

// What is wrong with one file (see unsafeFile()); nullopt when nothing.
std::optional<QString> unsafe(const QString& path, bool installation)
{
    struct stat st{};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;  // no file: nothing held
    if (!QFileInfo(path).isReadable()) {
        // A user's file that cannot be read gives no message; for the installation's file the user
        // is told which group to join.
        if (!installation) return std::nullopt;
        return QStringLiteral("The settings file %1 cannot be read by the user \"%2\", so this workstation does not know "
                              "its database server. Ask the system administrator to add this user to the group that "
                              "may read it (\"%3\").")
            .arg(path, userName(), groupName(st.st_gid));
    }
    QSettings s(path, QSettings::IniFormat);
    bool holdsPassword = false;
    for (const QString& k : s.allKeys())
        if (k.endsWith(QLatin1String("password"), Qt::CaseInsensitive) && !s.value(k).toString().isEmpty())
            holdsPassword = true;
    // Without a password it does not matter who reads the file, so only the right to change it is
    // checked.
    if (!holdsPassword) return changeable(path, installation);
    // The file itself names the group that may read it, so the two files can name different ones.
    const QString named = read(path, QStringLiteral("Settings"), QStringLiteral("Group")).value_or(QString()).trimmed();
    const QString refusal = QStringLiteral(" The program does not start while it is so.");
    const QString fix = installation ? QStringLiteral(" As root: ") : QStringLiteral(" Run: ");
    // Rights of every user come first, because Settings/Group can excuse reading by a group only.
    if (st.st_mode & (S_IROTH | S_IWOTH)) {
        const bool reads = st.st_mode & S_IROTH, writes = st.st_mode & S_IWOTH;
        return QStringLiteral("The settings file %1 holds a database password, and every user of this computer can "
                              "%2 it (its mode is %3).")
                   .arg(path,
                        reads && writes ? QStringLiteral("read and change")
                                        : (reads ? QStringLiteral("read") : QStringLiteral("change")),
                        modeText(st.st_mode)) +
               refusal + fix + QStringLiteral("chmod o-rwx %1").arg(path);
    }
    const QString group = groupName(st.st_gid);
    // The names are compared with their letter case. A file of mode 0640 and group "staff" passes
    // this step when it names "staff", and is refused when it names another group or none.
    if ((st.st_mode & S_IRGRP) && group != named)
        return QStringLiteral("The settings file %1 holds a database password, and the members of the group \"%2\" can "
                              "read it, %3.")
                   .arg(path, group,
                        named.isEmpty() ? QStringLiteral("while the file names no group that may (setting Settings/Group)")
                                        : QStringLiteral("while the file names the group \"%1\" (setting Settings/Group)")
                                              .arg(named)) +
               refusal + fix +
               (named.isEmpty() ? QStringLiteral("chmod g-rwx %1").arg(path)
                                : QStringLiteral("chgrp %1 %2, or chmod g-rwx %2").arg(named, path));
    // Reading is settled here, but the named group might still have the right to write.
    return changeable(path, installation);
}

} // namespace

QString Settings::Get(const QString& section, const QString& key)
{
    // An empty value in the user's file also ends the search, so it hides the installation's
    // value.
    for (const QString& path : {userPath(), systemPath()})
        if (std::optional<QString> v = read(path, section, key)) return *v;
    return {};
}

QString Settings::GetIn(const QString& path, const QString& section, const QString& key)
{
    return read(path, section, key).value_or(QString());
}

bool Settings::SetIn(const QString& path, const QString& section, const QString& key, const QString& value)
{
    return write(path, section, key, value);
}

bool Settings::RemoveIn(const QString& path, const QString& section, const QString& key)
{
    return write(path, section, key, std::nullopt);
}

void Settings::Set(const QString& section, const QString& key, const QString& value)
{
    write(userPath(), section, key, value);
    // The mode is set after each write, because write() leaves it to its caller.
    QFile::setPermissions(userPath(), QFile::ReadOwner | QFile::WriteOwner);
}

QString Settings::userFile() { return userPath(); }

QString Settings::systemFile() { return systemPath(); }

void Settings::useFiles(const QString& userFile, const QString& systemFile)
{
    // An empty path brings back the standard place, as userPath and systemPath test for it.
    g_userFile = userFile;
    g_systemFile = systemFile;
}

std::optional<QString> Settings::unsafeFile()
{
    // Only one message is returned, so a problem in the installation's file shows up once the
    // user's file has none.
    if (auto why = unsafe(userPath(), false)) return why;
    return unsafe(systemPath(), true);
}

} // namespace plat
