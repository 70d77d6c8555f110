// Prepares a workstation's database: creates the database when missing, applies the
// schema files (adding only what is missing), and points the user's settings at the
// private server when asked to.
//
//   sotrava-setup --socket PATH [--database NAME] [--write-settings]
#include <QCoreApplication>
#include <QTextStream>

#include "platform/db.h"
#include "platform/paths.h"
#include "platform/schema.h"
#include "platform/settings.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Sotrava"));
    QTextStream err(stderr);
    QString socket, database = QStringLiteral("sotrava");
    bool writeSettings = false;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--socket") && i + 1 < args.size()) socket = args[++i];
        else if (args[i] == QLatin1String("--database") && i + 1 < args.size()) database = args[++i];
        else if (args[i] == QLatin1String("--write-settings")) writeSettings = true;
        else {
            err << "usage: sotrava-setup --socket PATH [--database NAME] [--write-settings]\n";
            return 2;
        }
    }
    if (socket.isEmpty()) {
        err << "sotrava-setup: --socket is required\n";
        return 2;
    }
    for (QChar c : database)
        if (!c.isLetterOrNumber() && c != u'_') {
            err << "sotrava-setup: a database name takes letters, digits and '_' only\n";
            return 2;
        }
    try {
        plat::ConnectionParams p;
        p.socket = socket;
        p.user = QStringLiteral("root");
        plat::Db admin = plat::Db::open(QStringLiteral("setup"), p);
        admin.execRaw(QStringLiteral("CREATE DATABASE IF NOT EXISTS `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci").arg(database));
        admin.execRaw(QStringLiteral("USE `%1`").arg(database));
        plat::applySchema(admin, plat::schemaFolder());
        plat::Db::close(QStringLiteral("setup"));
    } catch (const plat::DbError& e) {
        err << "sotrava-setup: " << e.text() << "\n";
        return 1;
    }
    if (writeSettings) {
        plat::Settings::Set(QStringLiteral("ServerIp"), QStringLiteral("ServerIP"), QStringLiteral("127.0.0.1"));
        plat::Settings::Set(QStringLiteral("Database"), QStringLiteral("Socket"), socket);
        plat::Settings::Set(QStringLiteral("Database"), QStringLiteral("Name"), database);
        if (plat::Settings::Get(QStringLiteral("Database"), QStringLiteral("LocalUser")).isEmpty())
            plat::Settings::Set(QStringLiteral("Database"), QStringLiteral("LocalUser"), QStringLiteral("root"));
    }
    return 0;
}
