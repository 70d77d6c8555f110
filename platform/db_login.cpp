// The login of an account: over TLS with the server's certificate and name checked,
// and the new password of an account whose password has expired.
#include "platform/db_login.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace plat {
namespace detail {
namespace {
// TLS with the server's certificate and name checked. Qt's driver passes a certificate
// authority on (SSL_CA), which checks the signature alone, and has no option for the
// check of the name; the client library (MariaDB Connector/C 3.3) takes its options as
// a connection string in place of the host ("key=value;...", the keys of its option
// files, a value in braces with "}" written "}}"), and then checks both during the TLS
// handshake, before the account's password is used, and refuses a server without TLS.
QString tlsHost(const ConnectionParams& p)
{
    const auto braced = [](QString v) { return u'{' + v.replace(u'}', QStringLiteral("}}")) + u'}'; };
    return QStringLiteral("host=%1;port=%2;ssl-ca=%3;ssl-verify-server-cert=1;ssl-enforce=1")
        .arg(braced(p.host))
        .arg(p.port)
        .arg(braced(p.tlsCa));
}

QString serverNamed(const ConnectionParams& p)
{
    return QStringLiteral("The database server %1 (port %2)").arg(p.host).arg(p.port);
}

// The certificate authority's file is read by the client library at the handshake; a
// file that is missing or unreadable is told as such, not as a handshake failure.
void checkAuthorityFile(const ConnectionParams& p)
{
    if (p.tlsCa.trimmed().isEmpty())
        throw ServerNotVerified(serverNamed(p) + QStringLiteral(
            " is to be reached over a secure (TLS) connection, but no certificate authority file is named to check its "
            "certificate against. Ask the system administrator to name the file in this workstation's settings."));
    if (!QFileInfo(p.tlsCa).isFile() || !QFileInfo(p.tlsCa).isReadable())
        throw ServerNotVerified(serverNamed(p) + QStringLiteral(
            " is to be reached over a secure (TLS) connection, but the certificate authority file %1, against which its "
            "certificate is checked, cannot be read. Ask the system administrator to install it there.")
                                                      .arg(p.tlsCa));
}

// A TLS handshake the client library refused (its error 2026): the certificate did not
// verify, or the server offers no TLS.
ServerNotVerified notVerified(const ConnectionParams& p, const QString& why)
{
    return ServerNotVerified(serverNamed(p) + QStringLiteral(
        " was refused: no secure (TLS) connection could be made to it with a certificate that proves it is that "
        "server, signed by the certificate authority of %1 (%2). The program works only with a server it can verify. "
        "Ask the system administrator to check the server's certificate and this workstation's settings.")
                                                  .arg(p.tlsCa, why));
}
} // namespace

PasswordExpired expired(const ConnectionParams& p, const DbError& e)
{
    const bool renewable = e.serverCode() == kErrMustChangePassword;
    return PasswordExpired(
        QStringLiteral("The password of the account %1 on %2 has expired and must be changed%3.")
            .arg(p.user, serverNamed(p),
                 renewable ? QString()
                           : QStringLiteral(", but the server ends such a login at once (its setting "
                                            "disconnect_on_expired_password is on); ask the system administrator to "
                                            "turn it off")),
        e.serverCode(), renewable);
}

void openHandle(const QString& connectionName, const ConnectionParams& p, const QString& database)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), connectionName);
    db.setDatabaseName(database);
    db.setUserName(p.user);
    db.setPassword(p.password);
    QStringList opts{QStringLiteral("CLIENT_FOUND_ROWS"),
                     QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1").arg(p.connectTimeoutSec)};
    const bool tls = p.tls && p.socket.isEmpty();
    if (!p.socket.isEmpty()) {
        opts << QStringLiteral("UNIX_SOCKET=%1").arg(p.socket);
        db.setHostName(QStringLiteral("localhost"));
    } else {
        if (tls) checkAuthorityFile(p);
        db.setHostName(tls ? tlsHost(p) : p.host);
        db.setPort(p.port);
    }
    db.setConnectOptions(opts.join(u';'));
    db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!db.open()) {
        const QSqlError e = db.lastError();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        if (tls && e.nativeErrorCode() == QLatin1String("2026")) throw notVerified(p, errorText(e));
        throw serverError(e);
    }
}
} // namespace detail

void Db::renewExpiredPassword(const ConnectionParams& p, const QString& newPasswordHash)
{
    // The hash goes into the statement's text: it holds nothing but its own characters.
    static const QRegularExpression hashShape(QStringLiteral("^\\*[0-9A-F]{40}$"));
    if (!hashShape.match(newPasswordHash).hasMatch())
        throw DbError(QStringLiteral("The new password could not be prepared for the server."));
    const QString name = QStringLiteral("renew-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    // No database: until the new password is set the server takes nothing else.
    detail::openHandle(name, p, QString());
    QString why;
    int code = 0;
    {
        QSqlQuery q(QSqlDatabase::database(name, false));
        if (!q.exec(QStringLiteral("SET PASSWORD = '%1'").arg(newPasswordHash))) {
            const DbError e = detail::serverError(q.lastError());
            why = e.serverText();
            code = e.serverCode();
        }
    }
    close(name);
    if (!why.isEmpty()) throw DbError(why, code);
}

} // namespace plat
