#include "tools/sotrava-setup/join.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <grp.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/accounts.h"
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

plat::ConnectionParams connectionOf(const JoinRequest& r)
{
    plat::ConnectionParams p;
    p.host = r.host;
    p.port = r.port;
    p.user = common::accounts::loginAccount(r.database);
    p.database = r.database;
    p.tls = r.tls;
    p.tlsCa = r.tlsCa;
    p.connectTimeoutSec = 20;
    return p;
}

// The connection the program starts on, tried once: the program's database with the
// unit in it, over the pre-login account.
bool tryConnection(const JoinRequest& r, const QString& unit, QString& why, QStringList& out)
{
    try {
        const plat::Db db = plat::Db::open(QStringLiteral("join"), connectionOf(r));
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
        out << QStringLiteral("logged in to %1 port %2 as %3, %4")
                   .arg(r.host)
                   .arg(r.port)
                   .arg(db.scalar(QStringLiteral("SELECT CURRENT_USER()")).toString(),
                        cipher.isEmpty() ? QStringLiteral("without TLS")
                                         : QStringLiteral("over TLS (%1), the server's certificate verified against %2")
                                               .arg(cipher, r.tlsCa));
    } catch (const plat::DbError& e) {
        plat::Db::close(QStringLiteral("join"));
        why = e.text();
        return false;
    }
    plat::Db::close(QStringLiteral("join"));
    return true;
}

// The settings of `path` with the join's keys, written into a new file beside it (its
// owner's alone until the end), which then takes its place by one rename. False with
// `why` when anything fails; the old file is then as it was.
bool writeSettings(const JoinRequest& r, const QString& path, const QString& unit, gid_t gid, QString& why)
{
    QByteArray pattern = QFile::encodeName(QFileInfo(path).absolutePath() + QStringLiteral("/.Sotrava.conf.XXXXXX"));
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        why = QStringLiteral("%1 cannot be written (run as root, or name another file with --settings)").arg(path);
        return false;
    }
    const QString next = QFile::decodeName(pattern);
    bool ok = true;
    {
        QFile out;
        ok = out.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
        QFile old(path);
        if (ok && old.exists()) ok = old.open(QIODevice::ReadOnly) && out.write(old.readAll()) >= 0;
    }
    const auto set = [&](const char* section, const char* key, const QString& value) {
        ok = ok && Settings::SetIn(next, QString::fromLatin1(section), QString::fromLatin1(key), value);
    };
    const auto remove = [&](const char* section, const char* key) {
        ok = ok && Settings::RemoveIn(next, QString::fromLatin1(section), QString::fromLatin1(key));
    };
    const QString login = common::accounts::loginAccount(r.database);
    set("ServerIp", "ServerIP", r.host);
    set("Database", "SharedUser", login);
    // No password, of any account: each user logs in as themselves. The local account
    // is the one of the address 127.0.0.1; the server is reached over TCP then, never
    // through a local server's socket.
    for (const char* key : {"SharedPassword", "LocalUser", "LocalPassword", "Socket"}) remove("Database", key);
    if (r.host == QLatin1String("127.0.0.1")) set("Database", "LocalUser", login);
    set("Database", "Name", r.database);
    set("Database", "Port", QString::number(r.port));
    set("Database", "Tls", r.tls ? QStringLiteral("yes") : QStringLiteral("no"));
    if (r.tls) set("Database", "TlsCa", QFileInfo(r.tlsCa).absoluteFilePath());
    else remove("Database", "TlsCa");
    if (r.group.isEmpty()) remove("Settings", "Group");
    else set("Settings", "Group", r.group);
    // Second connections (the phone list, the summaries) reach the same server.
    if (ok && Settings::GetIn(next, QStringLiteral("MacId"), QStringLiteral("MacId")).isEmpty())
        set("MacId", "MacId", QStringLiteral("Linux"));
    set("Unit", "UnitCode", unit);
    if (!ok) why = QStringLiteral("%1 cannot be written (run as root, or name another file with --settings)").arg(path);
    const QByteArray file = QFile::encodeName(next);
    if (ok && ((!r.group.isEmpty() && ::chown(file.constData(), uid_t(-1), gid) != 0) ||
               ::chmod(file.constData(), r.group.isEmpty() ? 0644 : 0640) != 0)) {
        ok = false;
        why = QStringLiteral("the owner, group or mode of %1 cannot be set").arg(path);
    }
    if (ok && ::rename(file.constData(), QFile::encodeName(path).constData()) != 0) {
        ok = false;
        why = QStringLiteral("%1 cannot be replaced (run as root, or name another file with --settings)").arg(path);
    }
    if (!ok) ::unlink(file.constData());
    return ok;
}
} // namespace

bool join(const JoinRequest& r, QString& why, QStringList& out)
{
    if (r.host.isEmpty()) {
        why = QStringLiteral("the server (--host) is needed");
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
    if (!tryConnection(r, unit, why, out)) return false;

    if (!makeFolder(QFileInfo(path).absolutePath())) {
        why = QStringLiteral("the folder of %1 cannot be made").arg(path);
        return false;
    }
    if (!writeSettings(r, path, unit, gid, why)) return false;
    out << QStringLiteral("wrote %1 (mode %2): server %3 port %4, database %5, pre-login account %6, unit %7, %8")
               .arg(path, r.group.isEmpty() ? QStringLiteral("0644") : QStringLiteral("0640, group %1").arg(r.group))
               .arg(r.host)
               .arg(r.port)
               .arg(r.database, common::accounts::loginAccount(r.database), unit,
                    r.tls ? QStringLiteral("TLS verified against %1").arg(QFileInfo(r.tlsCa).absoluteFilePath())
                          : QStringLiteral("without TLS"));
    out << QStringLiteral("it holds no password: each user of the program logs in with their own name and password");
    return true;
}

} // namespace setup
