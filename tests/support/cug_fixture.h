#pragma once
// A small staff phone directory of the closed user group, in a database of its own
// beside the test database (made from db/cug/), and the settings that point the phone
// list's own connection at it: the server address's socket and the shared account.
#include "common/context.h"
#include "platform/db.h"
#include "platform/paths.h"
#include "platform/schema.h"
#include "platform/settings.h"
#include "tests/support/test_env.h"

namespace testenv {

/// The directory's database name: the test database's name with "_cug".
inline QString cugName() { return databaseName() + QStringLiteral("_cug"); }

/// Makes the directory afresh: three staff units (one with an underscore in its name)
/// and eight entries, of which six are to be printed for provider 2; one department
/// holds a per cent sign. Listed by unit name and name: Babu, Chacko, Hari (Head
/// Office), Anil, Devi (Kottayam), Elsa (Press_Room).
inline void makeCugDirectory()
{
    plat::Db admin = plat::Db::open(QStringLiteral("cug-setup"), serverParams());
    admin.execRaw(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(cugName()));
    admin.execRaw(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci").arg(cugName()));
    admin.execRaw(QStringLiteral("USE `%1`").arg(cugName()));
    plat::applySchema(admin, plat::schemaFolder() + QStringLiteral("/cug"));
    admin.execRaw(QStringLiteral("INSERT INTO hr_unit VALUES (1, 'Kottayam'), (2, 'Head Office'), (3, 'Press_Room')"));
    admin.execRaw(QStringLiteral("INSERT INTO `master` (phoneno, name, dept, unit, `print`, cug_provider) VALUES "
                                 "('9447000001', 'Anil', 'Circulation', 1, 'Y', 2), "
                                 "('9447000002', 'Babu', 'Accounts', 2, 'Y', 2), "
                                 "('9847981234', 'Chacko', 'Editorial', 2, 'Y', 2), "
                                 "('9447000004', 'Devi', '100% Sales', 1, 'Y', 2), "
                                 "('9447000005', 'Elsa', 'Sales', 3, 'Y', 2), "
                                 "('9447000006', 'Faisal', 'Circulation', 1, 'N', 2), "
                                 "('9447000007', 'Gopi', 'Circulation', 1, 'Y', 1), "
                                 "('9447000098', 'Hari', 'Transport', 2, 'Y', 2)"));
    plat::Db::close(QStringLiteral("cug-setup"));
}

inline void dropCugDirectory()
{
    plat::Db admin = plat::Db::open(QStringLiteral("cug-setup"), serverParams());
    admin.execRaw(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(cugName()));
    plat::Db::close(QStringLiteral("cug-setup"));
}

/// Points the phone list's connection at the directory: connection mode "Linux", the
/// server 127.0.0.1 through the test server's socket, the shared account.
inline void useCugDirectory()
{
    plat::Settings::Set(QStringLiteral("Database"), QStringLiteral("SharedUser"), QStringLiteral("root"));
    plat::Settings::Set(QStringLiteral("Database"), QStringLiteral("Socket"), qEnvironmentVariable("SOTRAVA_TEST_SOCKET"));
    plat::Settings::Set(QStringLiteral("Database"), QStringLiteral("CugName"), cugName());
    mdlSotrava::ctx().ConnectionMode = QStringLiteral("Linux");
    mdlSotrava::ctx().ServerAddress = QStringLiteral("127.0.0.1");
}

/// Back to the default directory name.
inline void forgetCugDirectory()
{
    plat::Settings::Set(QStringLiteral("Database"), QStringLiteral("CugName"), QString());
}

} // namespace testenv
