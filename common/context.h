#pragma once
// The login context: who works, where and on what. One record for the whole
// program, created empty at start and never reset (there is no log-out). Only
// start-up, login, the product and scheme choice and Change Unit assign the unit,
// product, scheme and user values; every screen reads them when it acts. The
// shared database connection is plat::Db::shared().
//
// Beside them, the hand-off values through which screens pass a choice to each
// other: the selected-record key and the export requester. (The picker returns its
// pick to the code box that asked for it; a list hands its key to the record screen
// by a call: neither goes through here.)
#include <QString>

namespace mdlSotrava {

struct LoginContext {
    QString CurrentUnitCode;
    /// The workstation's own unit, set once at start-up and kept through Change Unit:
    /// the main window decides its menus from it, and the head-office screens check it.
    QString StartupUnitCode;
    QString CurrentUnitName;
    QString CurrentProductCode;
    QString CurrentSchemeCode;      ///< a scheme combination code, such as "CMB00004"
    QString CurrentUserId;          ///< userdetails.user_id as text
    QString CurrentUserGroupCode;
    QString CurrentUserName;        ///< as typed at login
    bool CurrentUserType = false;   ///< the user's user_type is not 0
    /// Set by start-up when the settings name no account of their own (each user logs
    /// in as a database account of their own, whose password the server checks; there
    /// is no connection before the login, users/accounts.h). Otherwise (a connection
    /// that may read the users' rows itself) login checks the password against userdetails.
    bool ServerChecksPasswords = false;
    QString ServerAddress;
    QString ConnectionMode;
    QString AppVersionCode;

    // Hand-offs.
    QString SelectedRecordKey;
    QString ExportRequester;
};

/// The program's one login context.
LoginContext& ctx();

} // namespace mdlSotrava
