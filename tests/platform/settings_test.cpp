#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/settings.h"
#include "tests/support/test_env.h"

using plat::Settings;

TEST(Settings, MissingReadsEmptyAndKeysAreCaseBlind)
{
    EXPECT_EQ(Settings::Get(QStringLiteral("Nothing"), QStringLiteral("Here")), QString());
    Settings::Set(QStringLiteral("ServerIp"), QStringLiteral("ServerIP"), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(Settings::Get(QStringLiteral("serverip"), QStringLiteral("SERVERIP")), QStringLiteral("10.0.0.5"));
    // Writing with another spelling replaces the one value.
    Settings::Set(QStringLiteral("SERVERIP"), QStringLiteral("serverip"), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(Settings::Get(QStringLiteral("ServerIp"), QStringLiteral("ServerIP")), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(QFileInfo(Settings::userFile()).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
}

TEST(Settings, UserFileOverridesTheInstallation)
{
    const QString sys = testenv::tempFolder() + QStringLiteral("/system/Sotrava.conf");
    QDir().mkpath(QFileInfo(sys).absolutePath());
    QFile f(sys);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Database]\nSharedUser=circ\nName=sotrava\n");
    f.close();
    EXPECT_EQ(Settings::Get(QStringLiteral("database"), QStringLiteral("shareduser")), QStringLiteral("circ"));
    Settings::Set(QStringLiteral("Database"), QStringLiteral("Name"), QStringLiteral("other"));
    EXPECT_EQ(Settings::Get(QStringLiteral("Database"), QStringLiteral("Name")), QStringLiteral("other"));
}
