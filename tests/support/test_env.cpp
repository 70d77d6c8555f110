#include "tests/support/test_env.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <QTemporaryDir>
#include <QUuid>
#include <cstdio>
#include <memory>

#include "platform/flex_grid.h"

namespace testenv {
namespace {
std::shared_ptr<plat::ScriptedPrompter> g_prompter;
FakeMainWindow g_main;
// Filled once by tables(); a table created after that is not emptied between tests.
QStringList g_tables;
}

plat::ScriptedPrompter& prompter()
{
    if (!g_prompter) {
        g_prompter = std::make_shared<plat::ScriptedPrompter>();
        // A question no test has prepared for becomes a test failure.
        g_prompter->onUnexpected = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
        plat::setPrompter(g_prompter);
    }
    return *g_prompter;
}

plat::ConnectionParams serverParams()
{
    plat::ConnectionParams p;
    p.socket = qEnvironmentVariable("SOTRAVA_TEST_SOCKET");
    p.user = QStringLiteral("root");
    return p;
}

QString sourcePath(const char* file)
{
    const QString path = QString::fromUtf8(file);
    if (QFileInfo(path).isAbsolute()) return path;
    // For example "../tests/a/b.cpp" becomes "tests/a/b.cpp" below the source folder; a relative
    // path without "tests/" is joined whole.
    const qsizetype at = path.indexOf(QStringLiteral("tests/"));
    return QStringLiteral(SOTRAVA_SOURCE_DIR "/") + (at < 0 ? path : path.mid(at));
}

QString databaseName()
{
    // A program "bill-tests" in mode "clerk" gives "t_bill_tests_clerk". The mode is added before
    // the clean-up, so the whole name keeps to letters, digits and underscores.
    QString n = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (!accountMode().isEmpty()) n += u'_' + accountMode();
    for (QChar& c : n)
        if (!c.isLetterOrNumber()) c = u'_';
    return QStringLiteral("t_") + n;
}

QString accountMode() { return qEnvironmentVariable("SOTRAVA_TEST_ACCOUNT"); }

namespace {
const QString kFixtureConnection = QStringLiteral("test-fixture");
}

plat::Db fixtureDb() { return accountMode().isEmpty() ? plat::Db::shared() : plat::Db(kFixtureConnection); }

void openConnections(bool prepareAccount)
{
    plat::ConnectionParams p = serverParams();
    p.database = databaseName();
    const QString mode = accountMode();
    if (mode.isEmpty()) {
        plat::Db::open(QString::fromLatin1(plat::Db::kSharedName), p);
        return;
    }
    if (mode != QLatin1String("clerk") && mode != QLatin1String("administrator"))
        throw plat::DbError(QStringLiteral("SOTRAVA_TEST_ACCOUNT is clerk, administrator or empty"));
    // The administrator needs a connection name of its own here, because the shared name is opened
    // below for the restricted account.
    plat::Db::open(kFixtureConnection, p);
    // The account's password, for this program and the children it starts.
    if (qEnvironmentVariableIsEmpty("SOTRAVA_TEST_CLERK_PASSWORD"))
        qputenv("SOTRAVA_TEST_CLERK_PASSWORD", QUuid::createUuid().toByteArray(QUuid::WithoutBraces));
    // A child started by a test skips this: the parent has prepared the account, and the child
    // inherits the password through the environment.
    if (prepareAccount) {
        QProcess tool;
        tool.setProcessChannelMode(QProcess::MergedChannels);
        tool.start(qEnvironmentVariable("SOTRAVA_TEST_GRANTS"), {p.socket, p.database, mode});
        // waitForFinished() is also false when the program could not be started. The exit status
        // is tested as well as the code, since the code means nothing after a crash.
        if (!tool.waitForFinished(120000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
            throw plat::DbError(QStringLiteral("the account of the test's code could not be prepared (SOTRAVA_TEST_GRANTS "
                                               "names the program): ") +
                                QString::fromLocal8Bit(tool.readAll()) + tool.errorString());
    }
    // Built from the database name, so each program and mode has an account of its own; the ending
    // is ".clerk" in administrator mode too.
    p.user = p.database + QStringLiteral(".clerk");
    p.password = qEnvironmentVariable("SOTRAVA_TEST_CLERK_PASSWORD");
    plat::Db::open(QString::fromLatin1(plat::Db::kSharedName), p);
}

const QStringList& tables()
{
    if (g_tables.isEmpty()) {
        for (const auto& r : fixtureDb().query(
                 QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = DATABASE() "
                                "AND table_type = 'BASE TABLE' ORDER BY table_name")))
            g_tables << r.text(0);
    }
    return g_tables;
}

void emptyAllTables()
{
    plat::Db db = fixtureDb();
    // DELETE leaves any AUTO_INCREMENT counter where it was, so a test cannot count on ids
    // starting at 1 again.
    for (const QString& t : tables()) db.execRaw(QStringLiteral("DELETE FROM `%1`").arg(t));
}

QString tempFolder()
{
    // Created on the first call and removed when the program exits normally; a child process gets
    // a different folder.
    static QTemporaryDir dir;
    return dir.path();
}

QString workbookPart(const QString& file, const QString& part)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, part});
    // A time-out, a missing unzip and a missing part all give an empty text.
    if (!unzip.waitForFinished(20000)) return {};
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

void click(QAbstractButton* button, bool queued)
{
    const QPoint at = button->rect().center();
    const QPoint global = button->mapToGlobal(at);
    auto press = std::make_unique<QMouseEvent>(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                                               Qt::NoModifier);
    auto release = std::make_unique<QMouseEvent>(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                                                 Qt::NoModifier);
    // postEvent() takes ownership of the events and deletes them after delivery, hence the
    // release(); sendEvent() does not, so there the unique_ptrs free them.
    if (queued) {
        QCoreApplication::postEvent(button, press.release());
        QCoreApplication::postEvent(button, release.release());
    } else {
        QCoreApplication::sendEvent(button, press.get());
        QCoreApplication::sendEvent(button, release.get());
    }
}

void pressKey(QWidget* window, QWidget* box, int key, Qt::KeyboardModifiers held)
{
    QApplication::setActiveWindow(window);
    box->setFocus();
    // Lets the pending activation and focus events run first, so that the key meets the box in its
    // focused state.
    QCoreApplication::processEvents();
    QKeyEvent press(QEvent::KeyPress, key, held);
    QCoreApplication::sendEvent(box, &press);
}

QString pressKeyPickingFirst(QWidget* window, QWidget* box, int key, Qt::KeyboardModifiers held)
{
    QString seen;
    QTimer watch;
    // A modal list keeps pressKey() from returning until it is closed, so the timer reads and
    // closes it from inside the list's own event loop. `watch` is declared after `seen` and so
    // destroyed before it, which keeps the captured reference valid.
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&seen] {
        QWidget* list = QApplication::activeModalWidget();
        auto* grid = list ? list->findChild<plat::FlexGrid*>() : nullptr;
        // The list is not up yet; the next tick looks again.
        if (!grid || !list->isVisible()) return;
        seen = list->windowTitle() + QLatin1Char('|') + grid->textMatrix(0, 1) + QLatin1Char('|') +
               grid->textMatrix(0, 2);
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(list, &esc);
    });
    watch.start();
    pressKey(window, box, key, held);
    return seen;
}

QWidget* FakeMainWindow::showChild(const QString&, const std::function<QWidget*()>& make, bool)
{
    QWidget* w = make();
    children.push_back(w);
    return w;
}

std::optional<QString> FakeMainWindow::askSavePath(const QString&, const QString&, const QString&)
{
    if (savePaths.empty()) {
        ADD_FAILURE() << "unexpected save dialog";
        return std::nullopt;
    }
    // The path is copied out before pop_front() destroys the entry. A queued nullopt stands for a
    // cancelled dialog, whereas an empty queue is a failure.
    const bool chosen = savePaths.front().has_value();
    const QString path = chosen ? *savePaths.front() : QString();
    savePaths.pop_front();
    if (!chosen) return std::nullopt;
    return path;
}

FakeMainWindow& mainWindow() { return g_main; }

void DbTest::SetUp()
{
    emptyAllTables();
    // Server-side names (agent locks, serial runs) belong to the session, not to its
    // rows: an earlier test's names would otherwise outlive the tables it emptied.
    plat::Db::shared().scalar(QStringLiteral("SELECT RELEASE_ALL_LOCKS()"));
    prompter().clear();
    // The object is assigned in place, so pointers to it stay valid while its queue, counters and
    // children start afresh. The child widgets themselves are not deleted.
    g_main = FakeMainWindow();
    plat::setMainWindow(&g_main);
}

void DbTest::TearDown()
{
    EXPECT_TRUE(prompter().answers.empty()) << "answers queued for questions never asked";
    prompter().clear();
}

namespace {
QHash<QString, std::function<int()>>& childEntries()
{
    // A local static, because registrations run during static initialisation, in no fixed order
    // between files; the table is built by whichever comes first.
    static QHash<QString, std::function<int()>> entries;
    return entries;
}
} // namespace

bool registerChildEntry(const QString& name, std::function<int()> entry)
{
    // A second entry of the same name replaces the first. The result lets a static variable's
    // initialiser make the call.
    childEntries().insert(name, std::move(entry));
    return true;
}

QString childEntryName() { return qEnvironmentVariable("SOTRAVA_TEST_CHILD"); }

int runChildEntry(const QString& name)
{
    const auto it = childEntries().constFind(name);
    if (it == childEntries().constEnd()) {
        fprintf(stderr, "no child entry named %s\n", qPrintable(name));
        return 1;
    }
    return it.value()();
}

HaltedChild::HaltedChild(const QString& entry) : process_(std::make_unique<QProcess>())
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SOTRAVA_TEST_CHILD"), entry);
    process_->setProcessEnvironment(env);
    // The child's errors appear among the test's own, while its standard output stays readable
    // here for the HALFWAY line.
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_->start(QCoreApplication::applicationFilePath(), {});
    if (!process_->waitForStarted(20000)) return;
    QElapsedTimer waited;
    waited.start();
    // Also ends when the child exits early, so a failed child does not cost the full two minutes.
    while (connection_.isEmpty() && waited.elapsed() < 120000 && process_->state() == QProcess::Running) {
        process_->waitForReadyRead(1000);
        while (process_->canReadLine()) {
            const QString line = QString::fromUtf8(process_->readLine()).trimmed();
            // "HALFWAY 57" gives "57"; other output of the child is passed over.
            if (line.startsWith(QStringLiteral("HALFWAY "))) connection_ = line.section(u' ', 1);
        }
    }
}

HaltedChild::~HaltedChild()
{
    // Nothing is left to do after a successful kill(); otherwise a child in haltHere() would wait
    // without end.
    if (process_->state() != QProcess::NotRunning) {
        process_->kill();
        process_->waitForFinished(20000);
    }
}

int HaltedChild::rowsWritten() const
{
    // The server answers innodb_trx from a copy it renews at most every tenth of a
    // second, whoever asked last (other test programs share the server): a copy taken
    // before the child's last rows would count too few.
    QThread::msleep(250);
    return fixtureDb()
        .scalar(QStringLiteral("SELECT trx_rows_modified FROM information_schema.innodb_trx "
                               "WHERE trx_mysql_thread_id = ?"),
                {connection_})
        .toInt();
}

bool HaltedChild::kill()
{
    process_->kill();
    // A child that had already ended by itself gives false: only an end by signal counts as
    // CrashExit.
    if (!process_->waitForFinished(20000) || process_->exitStatus() != QProcess::CrashExit) return false;
    auto gone = [this] {
        return fixtureDb()
                   .scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.processlist WHERE id = ?"),
                           {connection_})
                   .toInt() == 0;
    };
    // The server notices the lost connection some time after the process is gone, so its list is
    // polled until the id disappears.
    QElapsedTimer waited;
    waited.start();
    while (!gone() && waited.elapsed() < 60000) QThread::msleep(100);
    return gone();
}

void HaltedChild::haltHere()
{
    // The parent watches the transaction of this id, so the child's work must run on the shared
    // connection.
    const QString id = plat::Db::shared().scalar(QStringLiteral("SELECT CONNECTION_ID()")).toString();
    std::printf("HALFWAY %s\n", qPrintable(id));
    // Output to a pipe is buffered; without the flush the line would stay in the child and the
    // parent would wait in vain.
    std::fflush(stdout);
    for (;;) QThread::sleep(1);
}

} // namespace testenv
