#include "tools/sotrava-setup/join.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/rights.h"
#include "platform/db.h"
#include "platform/settings.h"
#include "tools/sotrava-setup/server.h"

namespace setup {
namespace {
using plat::Settings;

// Makes the settings file's folder (and any folder above it) readable by everyone, so
// that the program's users reach the file; whether they may read the file is its own
// mode's business.
bool makeFolder(const QString& folder)
{
    if (QFileInfo(folder).isDir()) return true;
    if (!makeFolder(QFileInfo(folder).absolutePath())) return false;
    if (!QDir().mkdir(folder)) return false;
    return ::chmod(QFile::encodeName(folder).constData(), 0755) == 0;
}

plat::ConnectionParams connectionOf(const JoinRequest& r, const QString& database)
{
    plat::ConnectionParams p;
    p.host = r.host;
    p.port = r.port;
    p.user = r.user;
    p.password = r.password;
    p.database = database;
    p.tls = r.tls;
    p.tlsCa = r.tlsCa;
    p.connectTimeoutSec = 20;
    return p;
}

// The connections the program makes, tried once: the program's database with the unit
// in it, and the phone list's database.
bool tryConnections(const JoinRequest& r, const QString& unit, QString& why, QStringList& out)
{
    try {
        {
            const plat::Db db = plat::Db::open(QStringLiteral("join"), connectionOf(r, r.database));
            if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM versionmaster WHERE pack_code = 'circ'")).toInt() == 0)
                throw plat::DbError(QStringLiteral("the database \"%1\" is not set up for the program yet (run sotrava-setup "
                                                   "on the server first)")
                                        .arg(r.database));
            if (!db.scalar(QStringLiteral("SELECT unit_code FROM unitmaster WHERE unit_code = ?"), {unit}).isValid())
                throw plat::DbError(QStringLiteral("the unit \"%1\" is not in the database; make it first (Master > Unit "
                                                   "Master, on a workstation of the head office), or join with --unit of "
                                                   "a unit that is there")
                                        .arg(unit));
            const plat::Rows tls = db.query(QStringLiteral("SHOW SESSION STATUS LIKE 'Ssl_cipher'"));
            const QString cipher = tls.empty() ? QString() : tls[0].text(1);
            out << QStringLiteral("logged in to %1 port %2 as %3, %4").arg(r.host).arg(r.port).arg(r.user,
                       cipher.isEmpty() ? QStringLiteral("without TLS")
                                        : QStringLiteral("over TLS (%1), the server's certificate verified against %2")
                                              .arg(cipher, r.tlsCa));
        }
        plat::Db::close(QStringLiteral("join"));
        plat::Db::open(QStringLiteral("join"), connectionOf(r, kPhoneListDatabase));
        plat::Db::close(QStringLiteral("join"));
    } catch (const plat::DbError& e) {
        plat::Db::close(QStringLiteral("join"));
        why = e.text();
        return false;
    }
    return true;
}
} // namespace

bool join(const JoinRequest& r, QString& why, QStringList& out)
{
    if (r.host.isEmpty() || r.user.isEmpty()) {
        why = QStringLiteral("the server (--host) and the workstations' account (--app-user) are needed");
        return false;
    }
    if (r.password.isEmpty()) {
        why = QStringLiteral("the workstations' account needs its password");
        return false;
    }
    gid_t gid = 0;
    if (!r.group.isEmpty()) {
        const group* g = getgrnam(r.group.toLocal8Bit().constData());
        if (!g) {
            why = QStringLiteral("there is no group \"%1\" (as root: groupadd %1, then usermod -aG %1 <user> for each user "
                                 "of the program)")
                      .arg(r.group);
            return false;
        }
        gid = g->gr_gid;
    }
    const QString path = QFileInfo(r.settingsFile).absoluteFilePath();
    QString unit = r.unit;
    if (unit.isEmpty() && QFileInfo::exists(path))
        unit = Settings::GetIn(path, QStringLiteral("Unit"), QStringLiteral("UnitCode")).trimmed();
    if (unit.isEmpty()) unit = mdlSotrava::kHeadOfficeUnit;
    if (!tryConnections(r, unit, why, out)) return false;

    if (!makeFolder(QFileInfo(path).absolutePath())) {
        why = QStringLiteral("the folder of %1 cannot be made").arg(path);
        return false;
    }
    // The password goes into a file that only its owner can read until the group is set.
    if (QFileInfo::exists(path) && ::chmod(QFile::encodeName(path).constData(), 0600) != 0) {
        why = QStringLiteral("%1 cannot be changed (run as root, or name another file with --settings)").arg(path);
        return false;
    }
    const bool local = r.host == QLatin1String("127.0.0.1");
    bool written = true;
    const auto set = [&](const char* section, const char* key, const QString& value) {
        written = Settings::SetIn(path, QString::fromLatin1(section), QString::fromLatin1(key), value) && written;
    };
    const auto remove = [&](const char* section, const char* key) {
        written = Settings::RemoveIn(path, QString::fromLatin1(section), QString::fromLatin1(key)) && written;
    };
    set("ServerIp", "ServerIP", r.host);
    set("Database", "SharedUser", r.user);
    set("Database", "SharedPassword", r.password);
    // The local account is the one of the address 127.0.0.1; the server is reached over
    // TCP then, never through a local server's socket.
    for (const char* key : {"LocalUser", "LocalPassword", "Socket"}) remove("Database", key);
    if (local) {
        set("Database", "LocalUser", r.user);
        set("Database", "LocalPassword", r.password);
    }
    set("Database", "Name", r.database);
    set("Database", "Port", QString::number(r.port));
    set("Database", "Tls", r.tls ? QStringLiteral("yes") : QStringLiteral("no"));
    if (r.tls) set("Database", "TlsCa", QFileInfo(r.tlsCa).absoluteFilePath());
    else remove("Database", "TlsCa");
    if (r.group.isEmpty()) remove("Settings", "Group");
    else set("Settings", "Group", r.group);
    // Second connections (the phone list, the summaries) reach the same server.
    if (Settings::GetIn(path, QStringLiteral("MacId"), QStringLiteral("MacId")).isEmpty())
        set("MacId", "MacId", QStringLiteral("Linux"));
    set("Unit", "UnitCode", unit);
    if (!written) {
        why = QStringLiteral("%1 cannot be written (run as root, or name another file with --settings)").arg(path);
        return false;
    }
    const QByteArray file = QFile::encodeName(path);
    if ((!r.group.isEmpty() && ::chown(file.constData(), uid_t(-1), gid) != 0) ||
        ::chmod(file.constData(), r.group.isEmpty() ? 0600 : 0640) != 0) {
        why = QStringLiteral("the owner, group or mode of %1 cannot be set").arg(path);
        return false;
    }
    out << QStringLiteral("wrote %1 (mode %2): server %3 port %4, database %5, account %6, unit %7, %8")
               .arg(path, r.group.isEmpty() ? QStringLiteral("0600, its owner alone")
                                            : QStringLiteral("0640, group %1").arg(r.group))
               .arg(r.host)
               .arg(r.port)
               .arg(r.database, r.user, unit,
                    r.tls ? QStringLiteral("TLS verified against %1").arg(QFileInfo(r.tlsCa).absoluteFilePath())
                          : QStringLiteral("without TLS"));
    if (r.group.isEmpty())
        out << QStringLiteral("only its owner can read it: name the group of the program's users with --group");
    return true;
}

} // namespace setup
