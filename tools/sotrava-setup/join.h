#pragma once
// Joining a workstation to a shared server: its installation settings written for that
// server, once a connection through them has been made.
//
// A workstation keeps no database password: it starts on the database's pre-login
// account, which has none and may change no row, and each user then logs in as their
// own account. The settings are written into a file of their own beside the old one and
// put in its place by one rename, so that the program never reads half of them.
#include <QString>
#include <QStringList>

namespace setup {

struct JoinRequest {
    QString host;
    int port = 3306;
    bool tls = true;
    QString tlsCa;         ///< the certificate authority file the server's certificate is checked against
    QString database = QStringLiteral("sotrava");
    QString unit;          ///< the workstation's unit; empty keeps the file's, or the head office's
    QString group;         ///< the group that may read the file (mode 0640); empty: everyone (0644)
    QString settingsFile;  ///< the installation's settings file
};

/// Connects as the program will (the pre-login account, TLS verified), checks that the
/// database is set up and holds the unit, then writes the settings. False with `why`
/// (nothing written) when any of it fails; what was done is said on `out`.
bool join(const JoinRequest& request, QString& why, QStringList& out);

} // namespace setup
