#pragma once
// Joining a workstation to a shared server: its installation settings written for that
// server and the workstations' account, once a connection through them has been made.
//
// The settings file holds the account's password, so it is written readable by its
// owner and, when a group is named, by that group's members (the program's users), and
// by no one else: mode 0600, or 0640 with the group, never looser at any moment.
#include <QString>
#include <QStringList>

namespace setup {

struct JoinRequest {
    QString host;
    int port = 3306;
    bool tls = true;
    QString tlsCa;         ///< the certificate authority file the server's certificate is checked against
    QString database = QStringLiteral("sotrava");
    QString user;          ///< the workstations' account
    QString password;
    QString unit;          ///< the workstation's unit; empty keeps the file's, or the head office's
    QString group;         ///< the group that may read the file; empty: its owner alone
    QString settingsFile;  ///< the installation's settings file
};

/// Connects as the program will (the account, TLS verified), checks that the database is
/// set up and holds the unit and that the phone list's database answers, then writes
/// the settings. False with `why` (nothing written) when any of it fails; what was done
/// is said on `out`, the password never.
bool join(const JoinRequest& request, QString& why, QStringList& out);

} // namespace setup
