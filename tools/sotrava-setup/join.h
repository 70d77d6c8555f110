#pragma once
// Joining a workstation to a shared server: its installation settings written for that
// server, once a connection through them has been made.
//
// A workstation keeps no database account and no password: each user logs in as their
// own account. The server is checked first: by a TLS handshake that verifies its
// certificate (a login by a name no account has, which the server refuses only after
// the handshake), or, with a user of the program named, by that user's login, which
// also finds the program's database and the unit. The settings are written into a file
// of their own beside the old one and put in its place by one rename, so that the
// program never reads half of them.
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
    QString user;          ///< a user of the program whose login checks the server; empty: the TLS handshake alone
    QString password;      ///< that user's password (never written anywhere)
};

/// Checks the server (its TLS certificate; with a user named, that user's login, the
/// database set up and the unit in it), then writes the settings. False with `why`
/// (nothing written) when any of it fails; what was done is said on `out`. In clear
/// (no TLS) a user must be named.
bool join(const JoinRequest& request, QString& why, QStringList& out);

} // namespace setup
