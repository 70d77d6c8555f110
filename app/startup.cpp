#include "app/startup.h"

#include <QApplication>
#include <QLocale>
#include <QTextStream>

#include "app/frmsplash.h"
#include "common/context.h"
#include "common/dbsettings.h"
#include "platform/messages.h"
#include "platform/settings.h"
#include "users/accounts.h"

namespace mdlSotrava {
namespace {
const QString kSettingSectionVersion = QStringLiteral("Version");

// Start-up reports why it failed on standard error for the installer; the user sees
// the one message. Nothing secret is written: server texts name no password.
void note(const QString& text)
{
    QTextStream err(stderr);
    err << "sotrava: " << text << "\n";
}

// A refusal that trying again does not mend (this machine or its settings must change),
// shown in its own words.
int refused(const QString& text, int exitCode)
{
    note(text);
    plat::MsgBox(text, plat::Buttons::Ok, plat::Icon::Critical);
    return exitCode;
}

int failed(const QString& why)
{
    note(why);
    plat::MsgBox(kConnectFailed, plat::Buttons::Ok, plat::Icon::Information);
    return kExitConnectFailed;
}

const QString kUnitNotSet = QStringLiteral("the workstation's unit (setting Unit/UnitCode) is not set");

QString workstationUnit() { return plat::Settings::Get(QStringLiteral("Unit"), QStringLiteral("UnitCode")).trimmed(); }
} // namespace

QString VersionMessage(const QString& updateAddress)
{
    return QStringLiteral("You are Currently using  Version [") + kAppVersionCode + QStringLiteral("].") +
           QStringLiteral("\n\n") + QStringLiteral("Latest Update is available at '") + updateAddress +
           QStringLiteral("'.");
}

int CheckReleaseAndUnit(const plat::Db& db)
{
    LoginContext& c = ctx();
    const plat::Rows version =
        db.query(QStringLiteral("SELECT version_code FROM versionmaster WHERE pack_code = 'circ' LIMIT 1"));
    if (!version.empty() && !version[0].isNull(0) && version[0].value(0).toString() != kAppVersionCode) {
        plat::MsgBox(VersionMessage(plat::Settings::Get(kSettingSectionVersion, QStringLiteral("UpdateAddress"))),
                     plat::Buttons::Ok, plat::Icon::Information);
        return kExitVersionMismatch;
    }
    // The workstation's own unit is an installation setting.
    const QString unit = workstationUnit();
    if (unit.isEmpty()) return failed(kUnitNotSet);
    const plat::Rows units =
        db.query(QStringLiteral("SELECT unit_code, unit_name FROM unitmaster WHERE unit_code = ?"), {unit});
    if (units.empty())
        return failed(QStringLiteral("the workstation's unit \"%1\" (setting Unit/UnitCode) is not in unitmaster").arg(unit));
    c.CurrentUnitCode = units[0].text(0);
    c.StartupUnitCode = c.CurrentUnitCode;
    c.CurrentUnitName = units[0].text(1);
    return kExitOk;
}

int ConnectionRefused(const plat::DbError& e)
{
    // Neither a library that loses data nor a server that cannot be verified is a
    // server that is down: this machine, the server's certificate or this workstation's
    // settings must change.
    if (dynamic_cast<const plat::ClientLibraryFault*>(&e) || dynamic_cast<const plat::ServerNotVerified*>(&e))
        return refused(e.text(), kExitConnectFailed);
    return failed(e.text());
}

bool UsersLogInAsThemselves(const plat::ConnectionParams& params)
{
    // The pre-login account of an earlier version is never logged in as: the settings
    // of a workstation joined then still name it.
    return params.user.isEmpty() || params.user == common::accounts::loginAccount(params.database);
}

int StartUp(const QString& connectionName, const ConnectionOpener& opener)
{
    LoginContext& c = ctx();
    // Dates are formatted and read by the program itself ("dd-MMM-yyyy", English month
    // names); nothing is written to the operating system's settings. Date boxes follow
    // the program's default locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));

    // Nothing is read or written before the files that hold the database passwords are
    // known to be closed to other users.
    if (const std::optional<QString> unsafe = plat::Settings::unsafeFile()) return refused(*unsafe, kExitUnsafeSettings);

    c.AppVersionCode = kAppVersionCode;
    plat::Settings::Set(kSettingSectionVersion, QStringLiteral("VersionCode"), kAppVersionCode);

    c.ConnectionMode = plat::Settings::Get(QStringLiteral("MacId"), QStringLiteral("MacId"));
    c.ServerAddress = plat::Settings::Get(QStringLiteral("ServerIp"), QStringLiteral("ServerIP"));
    common::signIn({}, {});  // nobody has logged in yet
    const plat::ConnectionParams params = common::connectionFor(c.ServerAddress, 120);
    c.ServerChecksPasswords = UsersLogInAsThemselves(params);
    if (c.ServerChecksPasswords) {
        // No account before the login: the login opens the user's own connection and
        // runs the version check and the unit's look-up over it (CheckReleaseAndUnit).
        plat::Db::close(connectionName);
        if (workstationUnit().isEmpty()) return failed(kUnitNotSet);
        return kExitOk;
    }
    try {
        // An account of the settings (with its password) that may read the users: the
        // program checks the users' passwords itself.
        plat::Db db = opener ? opener(connectionName, params) : plat::Db::open(connectionName, params);
        return CheckReleaseAndUnit(db);
    } catch (const plat::DbError& e) {
        return ConnectionRefused(e);
    }
}

int Main()
{
    QApplication::setQuitOnLastWindowClosed(false);
    const int rc = StartUp();
    if (rc != kExitOk) return rc;
    auto* splash = new frmSplash;
    splash->show();
    return QApplication::exec();
}

} // namespace mdlSotrava
