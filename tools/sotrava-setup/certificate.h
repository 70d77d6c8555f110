#pragma once
// A database server's certificate for a site without a certificate authority of its
// own, made with openssl: a certificate authority of the site's own (ca.pem, the file
// every workstation checks the server against; ca-key.pem, its key, kept by the
// administrator alone), and the server's certificate (server-cert.pem) signed by it for
// the names and addresses the workstations reach the server by, with its key
// (server-key.pem). A folder that holds the authority already keeps it: only the
// server's certificate is made anew (new names, a renewal), and the workstations keep
// their ca.pem.
#include <QString>
#include <QStringList>

namespace setup {

struct CertificateRequest {
    QString folder;
    QStringList serverNames;  ///< host names (DNS) and IP addresses; the first is the certificate's name too
    int days = 1825;          ///< how long the server's certificate holds (the authority: ten years)
};

/// True when `name` can stand in a certificate: an IP address, or a host name of
/// letters, digits, '-' and '.'.
bool validServerName(const QString& name);

/// Makes the files; false with `why` when openssl fails or is missing. What was made
/// is said on `out`, line by line.
bool makeCertificate(const CertificateRequest& request, QString& why, QStringList& out);

} // namespace setup
