#pragma once
// What every test program shares: its own database (built from db/ when the program
// starts), the scripted prompter, a stand-in for the main window, and a fixture that
// gives each test an empty database.
#include <gtest/gtest.h>

#include <QPointer>
#include <QString>
#include <QStringList>
#include <deque>
#include <map>
#include <optional>

#include "platform/db.h"
#include "platform/messages.h"
#include "platform/services.h"

namespace testenv {

/// The scripted prompter every test runs with.
plat::ScriptedPrompter& prompter();

/// Connection parameters of the test server (root over its socket), with no database.
plat::ConnectionParams serverParams();
/// The name of this program's database.
QString databaseName();
/// Every table of this program's database.
const QStringList& tables();
/// Deletes every row of every table.
void emptyAllTables();
/// A temporary folder of this program (settings, application folder).
QString tempFolder();
/// One part of a written workbook (an .xlsx is a zip file), such as "xl/worksheets/sheet1.xml".
QString workbookPart(const QString& file, const QString& part);

/// Stand-in for the main window: keeps the children it opened (an open one is handed
/// back again for its key, as the main window brings it forward), answers the save
/// dialog from a queue.
class FakeMainWindow : public plat::MainWindowServices {
public:
    std::deque<std::optional<QString>> savePaths;
    QString caption;
    QString panels[4];
    int exportMenuPopups = 0;
    std::vector<QWidget*> children;
    std::map<QString, QPointer<QWidget>> byKey;

    QWidget* showChild(const QString& key, const std::function<QWidget*()>& make, bool freshCopy) override;
    int openChildCount() const override { return int(children.size()); }
    void centre(QWidget*) override {}
    std::optional<QString> askSavePath(const QString&, const QString&, const QString&) override;
    void popupExportMenu() override { ++exportMenuPopups; }
    void setCaption(const QString& text) override { caption = text; }
    void setStatusPanel(int panel, const QString& text) override
    {
        if (panel >= 1 && panel <= 3) panels[panel] = text;
    }
};
FakeMainWindow& mainWindow();

/// Fixture: empty tables, a fresh prompter record, the stand-in main window.
class DbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    plat::Db db() const { return plat::Db::shared(); }
};

} // namespace testenv
