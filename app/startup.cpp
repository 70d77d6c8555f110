#include "app/startup.h"

#include <QApplication>
#include <QLocale>
#include <QTextStream>

#include "app/frmsplash.h"
#include "common/accounts.h"
#include "common/context.h"
#include "common/dbsettings.h"
#include "platform/messages.h"
#include "platform/settings.h"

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
} // namespace

QString VersionMessage(const QString& updateAddress)
{
    return QStringLiteral("You are Currently using  Version [") + kAppVersionCode + QStringLiteral("].") +
           QStringLiteral("\n\n") + QStringLiteral("Latest Update is available at '") + updateAddress +
           QStringLiteral("'.");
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
    try {
        plat::Db db = opener ? opener(connectionName, params) : plat::Db::open(connectionName, params);
        // Started on the database's pre-login account, the workstation has no account
        // that may read the users: each user logs in as their own account.
        c.ServerChecksPasswords =
            db.scalar(QStringLiteral("SELECT SUBSTRING_INDEX(CURRENT_USER(), '@', 1)")).toString() ==
            common::accounts::loginAccount(db.handle().databaseName());

        const plat::Rows version = db.query(
            QStringLiteral("SELECT version_code FROM versionmaster WHERE pack_code = 'circ' LIMIT 1"));
        if (!version.empty() && !version[0].isNull(0) && version[0].value(0).toString() != kAppVersionCode) {
            plat::MsgBox(VersionMessage(plat::Settings::Get(kSettingSectionVersion, QStringLiteral("UpdateAddress"))),
                         plat::Buttons::Ok, plat::Icon::Information);
            return kExitVersionMismatch;
        }

        // The workstation's own unit is an installation setting.
        const QString unit = plat::Settings::Get(QStringLiteral("Unit"), QStringLiteral("UnitCode"));
        if (unit.trimmed().isEmpty()) return failed(QStringLiteral("the workstation's unit (setting Unit/UnitCode) is not set"));
        const plat::Rows units = db.query(
            QStringLiteral("SELECT unit_code, unit_name FROM unitmaster WHERE unit_code = ?"), {unit.trimmed()});
        if (units.empty())
            return failed(QStringLiteral("the workstation's unit \"%1\" (setting Unit/UnitCode) is not in unitmaster")
                              .arg(unit.trimmed()));
        c.CurrentUnitCode = units[0].text(0);
        c.StartupUnitCode = c.CurrentUnitCode;
        c.CurrentUnitName = units[0].text(1);
    } catch (const plat::ClientLibraryFault& e) {
        // Not a server that cannot be reached: say what is wrong on this machine.
        return refused(e.text(), kExitConnectFailed);
    } catch (const plat::ServerNotVerified& e) {
        // Nor one that is down: the server's certificate, or this workstation's settings, must change.
        return refused(e.text(), kExitConnectFailed);
    } catch (const plat::DbError& e) {
        return failed(e.text());
    }
    return kExitOk;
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
