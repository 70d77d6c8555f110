#include "tools/sotrava-setup/join.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <grp.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/rights.h"
#include "platform/db.h"
#include "platform/settings.h"
#include "tools/sotrava-setup/server.h"
#include "users/accounts.h"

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
    p.tls = r.tls;
    p.tlsCa = r.tlsCa;
    p.connectTimeoutSec = 20;
    return p;
}

// The server's answer to a login by a name that no account of the site has (the rule
// makes account names of lower-case letters only): over TLS, the handshake that
// verified the server's certificate comes first, so the server's refusal proves it.
const QString kNoSuchAccount = QStringLiteral("Sotrava-Setup-Join-Check");
constexpr int kErrAccessDenied = 1045;

QString cipherOf(const plat::Db& db)
{
    const plat::Rows tls = db.query(QStringLiteral("SHOW SESSION STATUS LIKE 'Ssl_cipher'"));
    return tls.empty() ? QString() : tls[0].text(1);
}

// The server as the program reaches it, tried once: with a user of the program, that
// user's own account, in the program's database with the unit in it; without one, the
// server's certificate verified by a TLS handshake.
bool tryConnection(const JoinRequest& r, const QString& unit, QString& why, QStringList& out)
{
    const QString name = QStringLiteral("join");
    plat::ConnectionParams p = connectionOf(r);
    try {
        if (r.user.isEmpty()) {
            p.user = kNoSuchAccount;
            try {
                plat::Db::open(name, p);
            } catch (const plat::ServerNotVerified&) {
                throw;
            } catch (const plat::DbError& e) {
                if (e.serverCode() != kErrAccessDenied) throw;
            }
            plat::Db::close(name);
            out << QStringLiteral("reached %1 port %2 over TLS, the server's certificate verified against %3 (the database "
                                  "and the unit are checked at the first login; --user NAME checks them now)")
                       .arg(r.host)
                       .arg(r.port)
                       .arg(r.tlsCa);
            return true;
        }
        p.user = common::accounts::accountName(r.database, r.user);
        p.password = r.password;
        if (p.user.isEmpty()) throw plat::DbError(QStringLiteral("\"%1\" cannot be a user of the program").arg(r.user));
        const plat::Db db = plat::Db::open(name, p);
        common::accounts::enableRole(db, r.database);
        db.execRaw(QStringLiteral("USE ") + common::accounts::sqlIdentifier(r.database));
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM versionmaster WHERE pack_code = 'circ'")).toInt() == 0)
            throw plat::DbError(QStringLiteral("the database \"%1\" is not set up for the program yet (run sotrava-setup "
                                               "on the server first)")
                                    .arg(r.database));
        if (!db.scalar(QStringLiteral("SELECT unit_code FROM unitmaster WHERE unit_code = ?"), {unit}).isValid())
            throw plat::DbError(QStringLiteral("the unit \"%1\" is not in the database; make it first (Master > Unit "
                                               "Master, on a workstation of the head office), or join with --unit of "
                                               "a unit that is there")
                                    .arg(unit));
        const QString cipher = cipherOf(db);
        out << QStringLiteral("logged in to %1 port %2 as %3, %4")
                   .arg(r.host)
                   .arg(r.port)
                   .arg(db.scalar(QStringLiteral("SELECT CURRENT_USER()")).toString(),
                        cipher.isEmpty() ? QStringLiteral("without TLS")
                                         : QStringLiteral("over TLS (%1), the server's certificate verified against %2")
                                               .arg(cipher, r.tlsCa));
    } catch (const plat::DbError& e) {
        plat::Db::close(name);
        why = e.text();
        return false;
    }
    plat::Db::close(name);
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
    set("ServerIp", "ServerIP", r.host);
    // No account and no password: each user logs in as themselves (the pre-login account
    // an earlier version named here is gone). The server is reached over TCP, never
    // through a local server's socket.
    for (const char* key : {"SharedUser", "SharedPassword", "LocalUser", "LocalPassword", "Socket"}) remove("Database", key);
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
    if (!r.tls && r.user.isEmpty()) {
        why = QStringLiteral("without TLS a refused login proves nothing of the server: name a user of the program with "
                             "--user NAME, whose login checks it");
        return false;
    }
    if (!tryConnection(r, unit, why, out)) return false;

    if (!makeFolder(QFileInfo(path).absolutePath())) {
        why = QStringLiteral("the folder of %1 cannot be made").arg(path);
        return false;
    }
    if (!writeSettings(r, path, unit, gid, why)) return false;
    out << QStringLiteral("wrote %1 (mode %2): server %3 port %4, database %5, unit %6, %7")
               .arg(path, r.group.isEmpty() ? QStringLiteral("0644") : QStringLiteral("0640, group %1").arg(r.group))
               .arg(r.host)
               .arg(r.port)
               .arg(r.database, unit,
                    r.tls ? QStringLiteral("TLS verified against %1").arg(QFileInfo(r.tlsCa).absoluteFilePath())
                          : QStringLiteral("without TLS"));
    out << QStringLiteral("it names no account and holds no password: each user of the program logs in with their own "
                          "name and password");
    return true;
}

} // namespace setup
