/*
 * Checks how settings are looked up, overridden and edited. Get and Set find their files
 * themselves, while GetIn, SetIn and RemoveIn work on the path they are given. Where the spelling
 * or the starting content matters, the test writes the file by hand under the temporary folder and
 * then reads it back through Settings.
 */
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
    // The mask keeps just the read bits of group and others, and both must be off. It is checked
    // after the two writes, so it covers the file as Set left it.
    EXPECT_EQ(QFileInfo(Settings::userFile()).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
}

TEST(Settings, UserFileOverridesTheInstallation)
{
    const QString sys = testenv::tempFolder() + QStringLiteral("/system/Sotrava.conf");
    QDir().mkpath(QFileInfo(sys).absolutePath());
    QFile f(sys);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Database]\nSharedUser=circ\nName=sotrava\n");
    // Closing flushes the text to disk before Settings reads the file by its own means.
    f.close();
    // The value comes from the file just written, although section and key are spelled there with
    // capitals.
    EXPECT_EQ(Settings::Get(QStringLiteral("database"), QStringLiteral("shareduser")), QStringLiteral("circ"));
    // The installation's file still says sotrava for this key; the value set here must win over
    // it.
    Settings::Set(QStringLiteral("Database"), QStringLiteral("Name"), QStringLiteral("other"));
    EXPECT_EQ(Settings::Get(QStringLiteral("Database"), QStringLiteral("Name")), QStringLiteral("other"));
}

TEST(Settings, OneFileIsReadAndWrittenByItself)
{
    const QString path = testenv::tempFolder() + QStringLiteral("/one/Sotrava.conf");
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[database]\nshareduser=old\nSocket=/run/db.sock\n[Print]\nSpooler=lp\n");
    f.close();
    // Keys matched as Get matches them: the one spelling stays, written over.
    EXPECT_TRUE(Settings::SetIn(path, QStringLiteral("Database"), QStringLiteral("SharedUser"), QStringLiteral("circ")));
    EXPECT_TRUE(Settings::RemoveIn(path, QStringLiteral("DATABASE"), QStringLiteral("socket")));
    // Removing a key that is not there counts as success.
    EXPECT_TRUE(Settings::RemoveIn(path, QStringLiteral("Database"), QStringLiteral("NeverThere")));
    EXPECT_EQ(Settings::GetIn(path, QStringLiteral("Database"), QStringLiteral("SharedUser")), QStringLiteral("circ"));
    EXPECT_EQ(Settings::GetIn(path, QStringLiteral("Database"), QStringLiteral("Socket")), QString());
    // A section that no call touched has to survive the rewriting of the file.
    EXPECT_EQ(Settings::GetIn(path, QStringLiteral("print"), QStringLiteral("spooler")), QStringLiteral("lp"));
    QFile back(path);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(back.readAll());
    // The raw text is searched because GetIn returns one value and could not reveal a second copy.
    // The starting text holds no "circ", so the single match is the one SetIn wrote.
    EXPECT_EQ(text.count(QStringLiteral("circ")), 1) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Socket"), Qt::CaseInsensitive)) << text.toStdString();
}
