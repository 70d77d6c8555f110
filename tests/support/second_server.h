#pragma once
// The screens that read over a connection of their own (the monitors, the summaries):
// the workstation's connection mode pointed at the test server, and a screen opened
// from the main window's menu.
#include <gtest/gtest.h>

#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/frmmain.h"
#include "common/report_frame.h"
#include "common/context.h"
#include "platform/settings.h"
#include "tests/support/test_env.h"

namespace testenv {

/// Connection mode "Linux" to 127.0.0.1, through the test server's socket, the test
/// program's database and the shared account.
inline void useSecondServer()
{
    plat::Settings::Set(QStringLiteral("Database"), QStringLiteral("SharedUser"), QStringLiteral("root"));
    plat::Settings::Set(QStringLiteral("Database"), QStringLiteral("LocalUser"), QStringLiteral("root"));
    plat::Settings::Set(QStringLiteral("Database"), QStringLiteral("Socket"), qEnvironmentVariable("SOTRAVA_TEST_SOCKET"));
    plat::Settings::Set(QStringLiteral("Database"), QStringLiteral("Name"), databaseName());
    mdlSotrava::ctx().ConnectionMode = QStringLiteral("Linux");
    mdlSotrava::ctx().ServerAddress = QStringLiteral("127.0.0.1");
}

/// No connection mode, the default database name.
inline void forgetSecondServer()
{
    mdlSotrava::ctx().ConnectionMode.clear();
    plat::Settings::Set(QStringLiteral("Database"), QStringLiteral("Name"), QString());
}

/// The screen of type S that the menu item opened in `m` (nullptr when none).
template <class S>
S* openFromMenu(mdlSotrava::frmMain& m, const QString& item)
{
    m.MenuItem_Click(item);
    S* found = nullptr;
    for (QMdiSubWindow* w : m.mdiArea()->subWindowList())
        if (auto* s = dynamic_cast<S*>(w->widget())) found = s;
    return found;
}

/// Excel of a screen that saves its sheet whatever it holds: a cancelled dialog writes
/// nothing; then the workbook at tempFolder()/`file` holds `text`.
inline void expectExcelSaves(common::ReportFrame& s, const QString& file, const QString& text)
{
    const QString path = tempFolder() + QLatin1Char('/') + file;
    QFile::remove(path);
    mainWindow().savePaths.push_back(std::nullopt);
    s.CmExport_Click();
    EXPECT_FALSE(QFile::exists(path));
    mainWindow().savePaths.push_back(path);
    s.CmExport_Click();
    EXPECT_TRUE(workbookPart(path, QStringLiteral("xl/sharedStrings.xml")).contains(text)) << text.toStdString();
}

} // namespace testenv
