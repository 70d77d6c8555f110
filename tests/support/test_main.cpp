// The main of every test program: offscreen Qt, settings and application folder in a
// temporary folder, the scripted prompter, and a database of this program's own,
// created anew from db/ on the test server that ./test starts.
#include <QDir>

#include "platform/application.h"
#include "platform/paths.h"
#include "platform/schema.h"
#include "platform/settings.h"
#include "tests/support/test_env.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    plat::Application app(argc, argv); // the program's own event dispatch, last resort included
    QApplication::setApplicationName(QStringLiteral("Sotrava"));
    ::testing::InitGoogleTest(&argc, argv);

    const QString tmp = testenv::tempFolder();
    plat::Settings::useFiles(tmp + QStringLiteral("/user/Sotrava.conf"), tmp + QStringLiteral("/system/Sotrava.conf"));
    plat::setAppFolder(tmp + QStringLiteral("/app"));
    testenv::prompter();

    if (qEnvironmentVariableIsEmpty("SOTRAVA_TEST_SOCKET")) {
        fprintf(stderr, "SOTRAVA_TEST_SOCKET is not set: run the tests through ./test, which starts the test server.\n");
        return 1;
    }
    try {
        const QString name = testenv::databaseName();
        // A child of a test works on the database its parent built.
        if (const QString child = testenv::childEntryName(); !child.isEmpty()) {
            testenv::openConnections(false);
            return testenv::runChildEntry(child);
        }
        {
            plat::Db admin = plat::Db::open(QStringLiteral("test-admin"), testenv::serverParams());
            admin.execRaw(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name));
            admin.execRaw(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci").arg(name));
        }
        plat::Db::close(QStringLiteral("test-admin"));
        {
            plat::ConnectionParams p = testenv::serverParams();
            p.database = name;
            plat::applySchema(plat::Db::open(QStringLiteral("test-admin"), p), plat::schemaFolder());
        }
        plat::Db::close(QStringLiteral("test-admin"));
        testenv::openConnections(true);
    } catch (const plat::DbError& e) {
        fprintf(stderr, "test database: %s\n", qPrintable(e.text()));
        return 1;
    }
    return RUN_ALL_TESTS();
}
