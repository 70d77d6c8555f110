/*
 * Works out how to reach the database server and, for second connections, opens one. connectionFor
 * builds the base parameters from the settings store; accountConnection and secondConnectionFor
 * call it and then overwrite what differs for them. signIn fills one record shared by the whole
 * process, and connectionFor reads it last, so parameters built before a login keep the settings'
 * account. openSecondConnection turns a missing server or a database error into a text for its
 * caller.
 */
#include "common/dbsettings.h"

#include "platform/settings.h"

namespace common {
using plat::Settings;

namespace {
struct SignedIn {
    QString account;
    QString password;
};
SignedIn& signedIn()
{
    // Created at the first call, so it exists even if another static object's constructor asks for
    // it.
    static SignedIn s;
    return s;
}
} // namespace

void signIn(const QString& account, const QString& password)
{
    signedIn().password.fill(u'\0');
    signedIn() = SignedIn{account, password};
}

QString signedInAccount() { return signedIn().account; }

plat::ConnectionParams accountConnection(const QString& serverAddress, const QString& account, const QString& password,
                                         int connectTimeoutSec)
{
    // The user and password set by connectionFor, a signed-in account's included, are replaced
    // below, so a login can try other credentials without touching the record.
    plat::ConnectionParams p = connectionFor(serverAddress, connectTimeoutSec);
    p.user = account;
    p.password = password;
    return p;
}

plat::ConnectionParams connectionFor(const QString& serverAddress, int connectTimeoutSec)
{
    plat::ConnectionParams p;
    // An exact text match: "localhost" counts as remote, takes the shared account and gets no
    // socket.
    const bool local = serverAddress == QLatin1String("127.0.0.1");
    p.host = serverAddress;
    p.user = Settings::Get(QStringLiteral("Database"), local ? QStringLiteral("LocalUser") : QStringLiteral("SharedUser"));
    p.password = Settings::Get(QStringLiteral("Database"),
                               local ? QStringLiteral("LocalPassword") : QStringLiteral("SharedPassword"));
    p.database = Settings::Get(QStringLiteral("Database"), QStringLiteral("Name"));
    if (p.database.isEmpty()) p.database = QStringLiteral("sotrava");
    bool ok = false;
    int port = Settings::Get(QStringLiteral("Database"), QStringLiteral("Port")).toInt(&ok);
    // "3307" gives 3307; a blank, "abc", "0" or "-5" gives 3306.
    p.port = ok && port > 0 ? port : 3306;
    if (local) p.socket = Settings::Get(QStringLiteral("Database"), QStringLiteral("Socket"));
    p.connectTimeoutSec = connectTimeoutSec;
    p.tls = tlsAsked(Settings::Get(QStringLiteral("Database"), QStringLiteral("Tls")));
    p.tlsCa = Settings::Get(QStringLiteral("Database"), QStringLiteral("TlsCa"));
    // Must follow the settings' account, which it overrides; host, socket and TLS stay as set.
    if (!signedIn().account.isEmpty()) {
        p.user = signedIn().account;
        p.password = signedIn().password;
    }
    return p;
}

bool tlsAsked(const QString& setting)
{
    static const QStringList off{QString(), QStringLiteral("0"), QStringLiteral("no"), QStringLiteral("false"),
                                 QStringLiteral("off")};
    // " No " becomes "no" and turns TLS off; a setting of blanks trims to the empty entry and does
    // the same.
    return !off.contains(setting.trimmed().toLower());
}

std::optional<plat::ConnectionParams> secondConnectionFor(const QString& connectionMode, const QString& serverAddress)
{
    QString address;
    if (connectionMode == QLatin1String("Linux"))
        address = serverAddress;
    else if (connectionMode == QLatin1String("LinuxLan"))
        address = Settings::Get(QStringLiteral("Database"), QStringLiteral("LanServerAddress"));
    else
        return std::nullopt;
    // Second connections always use the shared account.
    plat::ConnectionParams p = connectionFor(QStringLiteral("-"), 120);
    // The "-" only kept connectionFor from choosing the local account, so the real host is put in
    // here, and the socket it skipped is added below for a local address.
    p.host = address;
    if (address == QLatin1String("127.0.0.1"))
        p.socket = Settings::Get(QStringLiteral("Database"), QStringLiteral("Socket"));
    return p;
}

QString noSecondServerText(const QString& connectionMode)
{
    return QStringLiteral("The summary's own connection is not set up for this workstation (connection mode \"") +
           connectionMode + QStringLiteral("\").   ");
}

std::unique_ptr<plat::OwnConnection> openSecondConnection(const QString& connectionMode, const QString& serverAddress,
                                                          const std::function<void(const QString&)>& tell)
{
    const std::optional<plat::ConnectionParams> params = secondConnectionFor(connectionMode, serverAddress);
    if (!params) {
        tell(noSecondServerText(connectionMode));
        return nullptr;
    }
    try {
        return std::make_unique<plat::OwnConnection>(*params);
    } catch (const plat::DbError& e) {
        tell(e.text());
        return nullptr;
    }
}

} // namespace common
