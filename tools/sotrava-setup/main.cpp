// Prepares a workstation's database: creates the database when missing, applies the
// schema files (adding only what is missing; the phone list's database "cug" too),
// writes the rows start-up needs on a new database (the head-office unit, the version
// row, the products, the number series and a first administrator), and points the
// user's settings at the private server when asked to.
//
//   sotrava-setup --socket PATH [--database NAME] [--write-settings]
//
// The first administrator's name comes from SOTRAVA_ADMIN_USER (default "admin"), the
// password from SOTRAVA_ADMIN_PASSWORD or, when that is not set, from the terminal
// (asked once, without echo). Nothing is asked when the database has users already.
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <string>
#include <termios.h>
#include <unistd.h>

#include "app/bootstrap.h"
#include "common/rights.h"
#include "platform/db.h"
#include "platform/paths.h"
#include "platform/schema.h"
#include "platform/settings.h"

namespace {
// Reads a line from the terminal without echo; nullopt when there is no terminal.
std::optional<QString> askHidden(const char* prompt)
{
    FILE* tty = fopen("/dev/tty", "r+");
    if (!tty) return std::nullopt;
    const int fd = fileno(tty);
    termios old{};
    if (tcgetattr(fd, &old) != 0) {
        fclose(tty);
        return std::nullopt;
    }
    termios quiet = old;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    quiet.c_lflag |= ECHONL;
    fputs(prompt, tty);
    fflush(tty);
    tcsetattr(fd, TCSAFLUSH, &quiet);
    std::string line;
    for (int ch; (ch = fgetc(tty)) != EOF && ch != '\n';) line.push_back(char(ch));
    tcsetattr(fd, TCSAFLUSH, &old);
    fclose(tty);
    QString text = QString::fromStdString(line);
    std::fill(line.begin(), line.end(), '\0');
    return text;
}
} // namespace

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
        // The closed-user-group phone list lives in a database of its own beside it.
        admin.execRaw(QStringLiteral("CREATE DATABASE IF NOT EXISTS `cug` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci"));
        admin.execRaw(QStringLiteral("USE `cug`"));
        plat::applySchema(admin, plat::schemaFolder() + QStringLiteral("/cug"));
        admin.execRaw(QStringLiteral("USE `%1`").arg(database));
        plat::applySchema(admin, plat::schemaFolder());

        QString adminName = qEnvironmentVariable("SOTRAVA_ADMIN_USER").trimmed();
        if (adminName.isEmpty()) adminName = QStringLiteral("admin");
        QString password;
        if (mdlSotrava::NeedsFirstAdministrator(admin)) {
            if (qEnvironmentVariableIsSet("SOTRAVA_ADMIN_PASSWORD")) {
                password = qEnvironmentVariable("SOTRAVA_ADMIN_PASSWORD");
            } else {
                const QString prompt = QStringLiteral("Password of the first administrator \"%1\": ").arg(adminName);
                const auto typed = askHidden(prompt.toLocal8Bit().constData());
                if (!typed) {
                    err << "sotrava-setup: the database has no user yet; set SOTRAVA_ADMIN_PASSWORD (and "
                           "SOTRAVA_ADMIN_USER) or run on a terminal\n";
                    return 1;
                }
                password = *typed;
            }
        }
        mdlSotrava::SeedStartupRows(admin, adminName, password);
        password.fill(u'\0');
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
        // Screens that open a second connection (the phone list, summaries) reach this
        // server the way the main connection does.
        if (plat::Settings::Get(QStringLiteral("MacId"), QStringLiteral("MacId")).isEmpty())
            plat::Settings::Set(QStringLiteral("MacId"), QStringLiteral("MacId"), QStringLiteral("Linux"));
        if (plat::Settings::Get(QStringLiteral("Unit"), QStringLiteral("UnitCode")).isEmpty())
            plat::Settings::Set(QStringLiteral("Unit"), QStringLiteral("UnitCode"), mdlSotrava::kHeadOfficeUnit);
    }
    return 0;
}
