#pragma once
// What every test program shares: its own database (built from db/ when the program
// starts), the scripted prompter, a stand-in for the main window, and a fixture that
// gives each test an empty database.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "platform/db.h"
#include "platform/messages.h"
#include "platform/services.h"

class QAbstractButton;
class QProcess;

namespace testenv {

/// The scripted prompter every test runs with.
plat::ScriptedPrompter& prompter();

/// Connection parameters of the test server (root over its socket), with no database.
plat::ConnectionParams serverParams();
/// The name of this program's database (one of its own for each account mode).
QString databaseName();

/// Whom the code under test works as (SOTRAVA_TEST_ACCOUNT): "" the test server's
/// administrator; "clerk" or "administrator" a user's account of a shared server, whose
/// role holds exactly what the screens' declarations grant (common/write_grants.h), so
/// that a save writing anything undeclared is refused by the server. The program's
/// shared connection (Db::shared(), which the screens use) then logs in as that account,
/// and so does every test that works over it (DbTest::db()), its fixture's rows too; what
/// only the server's administrator may write (the units' own flags, the users) a fixture
/// writes over fixtureDb(), as the tables are emptied before each test.
QString accountMode();
/// The server's administrator on this program's database: the shared connection, or in
/// an account mode a connection of its own.
plat::Db fixtureDb();
/// Opens the shared connection (and in an account mode the fixture's) on this program's
/// database, which must exist; in an account mode `prepareAccount` first gives the
/// account its roles as the declarations grant them. Throws plat::DbError.
void openConnections(bool prepareAccount);
/// Every table of this program's database.
const QStringList& tables();
/// Deletes every row of every table.
void emptyAllTables();
/// A temporary folder of this program (settings, application folder).
QString tempFolder();
/// One part of a written workbook (an .xlsx is a zip file), such as "xl/worksheets/sheet1.xml".
QString workbookPart(const QString& file, const QString& part);

/// A left click on a button as the user makes it (press and release events); `queued`
/// posts the two events instead, for the event loop to deliver later.
void click(QAbstractButton* button, bool queued = false);
/// A real key press (no modifier) on `box` of `window`, made the active window with the
/// box focused, so that shortcuts are matched as for a typed key.
void pressKey(QWidget* window, QWidget* box, int key, Qt::KeyboardModifiers held = Qt::NoModifier);
/// pressKey() of a key that opens a modal list (F1 in a code box): the list is read
/// while it is open and answered with Esc (its first row is picked). Gives its title
/// and the headings of its columns 1 and 2 as "title|heading|heading", "" when no list
/// opened.
QString pressKeyPickingFirst(QWidget* window, QWidget* box, int key, Qt::KeyboardModifiers held = Qt::NoModifier);

/// Stand-in for the main window: counts children, answers the save dialog from a queue.
class FakeMainWindow : public plat::MainWindowServices {
public:
    std::deque<std::optional<QString>> savePaths;
    QString caption;
    QString panels[4];
    int exportMenuPopups = 0;
    std::vector<QWidget*> children;

    QWidget* showChild(const QString& key, const std::function<QWidget*()>& make, bool freshCopy) override;
    int openChildCount() const override { return int(children.size()); }
    std::vector<QWidget*> centred;  ///< each screen centred, as often as it was
    void centre(QWidget* w) override { centred.push_back(w); }
    std::optional<QString> askSavePath(const QString&, const QString&, const QString&) override;
    void popupExportMenu() override { ++exportMenuPopups; }
    void setCaption(const QString& text) override { caption = text; }
    void setStatusPanel(int panel, const QString& text) override
    {
        if (panel >= 1 && panel <= 3) panels[panel] = text;
    }
};
FakeMainWindow& mainWindow();

/// Work a test runs in a process of its own, to end it from outside (a client killed in
/// the middle of a run): the test program started again with SOTRAVA_TEST_CHILD set to
/// an entry's name runs that entry instead of the tests, on the same database (not
/// built anew), and exits with its result. Entries are registered when the program
/// starts (a static registration in the test file).
bool registerChildEntry(const QString& name, std::function<int()> entry);
/// The entry named by SOTRAVA_TEST_CHILD ("" when the program runs its tests).
QString childEntryName();
/// Runs the registered entry of that name (1 when there is none).
int runChildEntry(const QString& name);

/// A child (above) that stops in the middle of its work to be killed from outside: the
/// child calls haltHere(), which prints "HALFWAY" and its connection id and waits for
/// ever; the test starts it, waits for that line, looks at the child's open transaction
/// and kills it (SIGKILL, no clean-up of any kind).
class HaltedChild {
public:
    /// Starts the test program again as the child of that entry and waits (up to two
    /// minutes) until it is halfway; connection() is "" when it never got there.
    explicit HaltedChild(const QString& entry);
    ~HaltedChild();
    HaltedChild(const HaltedChild&) = delete;
    HaltedChild& operator=(const HaltedChild&) = delete;
    /// The child's connection id on the server.
    QString connection() const { return connection_; }
    /// Rows the child's open transaction has changed so far.
    int rowsWritten() const;
    /// Kills the child; true when it ended by the signal and the server dropped its
    /// connection (which rolls its transaction back).
    bool kill();
    /// In the child: tells the parent its connection id and waits to be killed.
    [[noreturn]] static void haltHere();

private:
    std::unique_ptr<QProcess> process_;
    QString connection_;
};

/// Fixture: empty tables, a fresh prompter record, the stand-in main window.
class DbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    plat::Db db() const { return plat::Db::shared(); }
};

} // namespace testenv
