/*
 * Issues a TLS certificate for a database server by driving the openssl program step by step
 * through files in one folder. The names are checked first and turned into the certificate's
 * alternative names; then an authority is created or the one in the folder is reused. A new key
 * and request are signed by that authority and verified under temporary names before they replace
 * the current pair. Each helper reports failure by returning false with a message in `why`, which
 * ends the run at that step.
 */
#include "tools/sotrava-setup/certificate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <arpa/inet.h>

namespace setup {
namespace {
bool isAddress(const QString& name)
{
    const QByteArray text = name.toLatin1();
    // Sixteen bytes hold an IPv6 address, the larger of the two forms; only the parse result
    // matters, the bytes are dropped.
    unsigned char buffer[16];
    return inet_pton(AF_INET, text.constData(), buffer) == 1 || inet_pton(AF_INET6, text.constData(), buffer) == 1;
}

// Runs openssl with an argument list (no shell); false with its own words in `why`.
bool openssl(const QStringList& args, QString& why)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (program.isEmpty()) {
        why = QStringLiteral("openssl is not installed (as root: apt-get install openssl)");
        return false;
    }
    QProcess p;
    // openssl writes its complaints to stderr; merging the channels lets readAll() below put them
    // into `why`.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    // The wait is in milliseconds, so two minutes; it also returns false when the program could
    // not be started. A crash and a non-zero exit code count as failure too.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        why = QStringLiteral("openssl %1 failed: %2").arg(args.value(0), QString::fromLocal8Bit(p.readAll()).trimmed());
        return false;
    }
    return true;
}

// The key arguments of a new key pair: an elliptic-curve key (P-256), which every TLS
// library MariaDB and its clients use takes, and which is made at once.
QStringList newKey(const QString& keyFile)
{
    // -nodes leaves the key unencrypted, so openssl asks for no passphrase and the server can load
    // the key unattended. The file name must stay last, as the value of -keyout; callers append
    // their own options after it.
    return {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
            QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"), QStringLiteral("-keyout"), keyFile};
}
} // namespace

bool validServerName(const QString& name)
{
    if (isAddress(name)) return true;
    // Each label is one letter or digit plus up to 62 more characters, the 63 that DNS allows.
    // Commas and slashes never match, which matters because names are later joined by commas and
    // placed in a /CN= subject.
    static const QRegularExpression host(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]{0,62})(\\.[A-Za-z0-9]([A-Za-z0-9-]{0,62}))*$"));
    return name.size() <= 253 && host.match(name).hasMatch();
}

bool makeCertificate(const CertificateRequest& r, QString& why, QStringList& out)
{
    // The first name is used below as serverNames[0], in both subjects, so an empty list has to
    // stop here.
    if (r.serverNames.isEmpty()) {
        why = QStringLiteral("the server's names are missing (--server-name)");
        return false;
    }
    QStringList alternatives;
    for (const QString& n : r.serverNames) {
        if (!validServerName(n)) {
            why = QStringLiteral("\"%1\" is neither a host name nor an IP address").arg(n);
            return false;
        }
        alternatives << (isAddress(n) ? QStringLiteral("IP:") : QStringLiteral("DNS:")) + n;
    }
    if (!QDir().mkpath(r.folder)) {
        why = QStringLiteral("the folder %1 cannot be made").arg(r.folder);
        return false;
    }
    const QDir dir(r.folder);
    const QString ca = dir.filePath(QStringLiteral("ca.pem")), caKey = dir.filePath(QStringLiteral("ca-key.pem"));
    const QString cert = dir.filePath(QStringLiteral("server-cert.pem")), key = dir.filePath(QStringLiteral("server-key.pem"));
    const QString request = dir.filePath(QStringLiteral("server.csr")), extensions = dir.filePath(QStringLiteral("server.ext"));
    // Runs after success as well as failure; files already renamed or never made are simply not
    // there to remove.
    const auto cleanUp = [&] {
        for (const QString& f : {request, extensions, cert + QStringLiteral(".new"), key + QStringLiteral(".new")})
            QFile::remove(f);
    };

    // Both files or neither may be present: signing needs the pair.
    if (QFileInfo::exists(ca) != QFileInfo::exists(caKey)) {
        why = QStringLiteral("%1 holds one of ca.pem and ca-key.pem without the other; a site with a certificate authority "
                             "of its own signs the server's certificate with it (see README)")
                  .arg(r.folder);
        return false;
    }
    if (!QFileInfo::exists(ca)) {
        if (!openssl(QStringList{QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-new")} + newKey(caKey) +
                         QStringList{QStringLiteral("-out"), ca, QStringLiteral("-days"), QStringLiteral("3650"),
                                     QStringLiteral("-subj"),
                                     QStringLiteral("/CN=Sotrava database certificate authority (%1)").arg(r.serverNames[0]),
                                     QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
                                     QStringLiteral("-addext"), QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")},
                     why))
            return false;
        // The authority's certificate is public and workstations must read it; its key gets no
        // such widening.
        QFile::setPermissions(ca, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        out << QStringLiteral("made the certificate authority %1 (copy it to every workstation) and its key %2 (keep it "
                              "with the administrator: it signs the server's next certificate)")
                   .arg(ca, caKey);
    } else {
        out << QStringLiteral("kept the certificate authority %1").arg(ca);
    }

    // x509 -req takes the certificate's extensions from this file, since it does not copy them
    // from the request by default.
    QFile ext(extensions);
    if (!ext.open(QIODevice::WriteOnly)) {
        why = QStringLiteral("%1 cannot be written").arg(extensions);
        return false;
    }
    ext.write(QStringLiteral("subjectAltName=%1\nbasicConstraints=critical,CA:FALSE\nkeyUsage=critical,digitalSignature\n"
                             "extendedKeyUsage=serverAuth\n")
                  .arg(alternatives.join(u','))
                  .toUtf8());
    // Closing flushes the text to disk before openssl reads the file.
    ext.close();
    // The shift clears the top bit, keeping the serial a positive 63-bit number; it is padded to
    // 16 hex digits, so 0x1ff >> 1 gives "0x00000000000000ff".
    const QString serial = QStringLiteral("0x%1").arg(QRandomGenerator::system()->generate64() >> 1, 16, 16, QLatin1Char('0'));
    // The chain stops at the first failing step, so `why` keeps that step's message. The final
    // verify checks the new certificate against ca.pem while the old pair is still in place.
    const bool made =
        openssl(QStringList{QStringLiteral("req"), QStringLiteral("-new")} + newKey(key + QStringLiteral(".new")) +
                    QStringList{QStringLiteral("-out"), request, QStringLiteral("-subj"),
                                QStringLiteral("/CN=%1").arg(r.serverNames[0])},
                why) &&
        openssl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), request, QStringLiteral("-CA"), ca,
                 QStringLiteral("-CAkey"), caKey, QStringLiteral("-set_serial"), serial, QStringLiteral("-days"),
                 QString::number(r.days), QStringLiteral("-extfile"), extensions, QStringLiteral("-out"),
                 cert + QStringLiteral(".new")},
                why) &&
        openssl({QStringLiteral("verify"), QStringLiteral("-CAfile"), ca, cert + QStringLiteral(".new")}, why);
    if (!made) {
        cleanUp();
        return false;
    }
    // The old certificate and key stay until both new ones are whole.
    QFile::remove(cert);
    QFile::remove(key);
    // QFile::rename does not overwrite an existing file, which is why the old pair is removed
    // first.
    QFile::rename(key + QStringLiteral(".new"), key);
    QFile::rename(cert + QStringLiteral(".new"), cert);
    QFile::setPermissions(cert, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    cleanUp();
    out << QStringLiteral("made the server's certificate %1 for %2, good for %3 days, and its key %4 (readable by its "
                          "owner alone: on the server, give it to the user the server runs as)")
               .arg(cert, r.serverNames.join(QStringLiteral(", ")))
               .arg(r.days)
               .arg(key);
    return true;
}

} // namespace setup
