/*
 * Support for the frame tests: it builds print plans, reads back what was printed and stands in
 * for the spooler. useHarmlessSpooler installs a script as the configured spooler, and that script
 * leaves the path it was given in a note file. waitForSpooled polls for this note and
 * spooledCopyOf compares the file it names with the printed one, so useHarmlessSpooler has to run
 * before the printing that either of them checks.
 */
#include "tests/frames/frames_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include "common/context.h"
#include "platform/db.h"
#include "platform/settings.h"
#include "tests/support/test_env.h"

namespace framestest {

common::PrintPlan rowsPlan(const QString& fileName, const common::PageSetup& page, const QStringList& header,
                           const common::SheetBody& body,
                           std::function<void(common::PrintFile&, const plat::SheetModel&, int row)> write)
{
    common::PrintPlan plan;
    plan.fileName = common::PrintFileName::fixed(fileName);
    plan.page = page;
    plan.order = common::TestOrder::PageTestFirst;
    for (const QString& l : header) plan.header << common::PrintLine::text(l);
    plan.body = body;
    plan.otherKinds.write = std::move(write);
    return plan;
}

namespace {
// Each test's spooler notes into a file of its own: a spooler that an earlier test started
// (detached, it may finish late) never writes into a later test's note.
int spoolerGeneration = 0;
// The path follows the current generation, so the same call names another file once
// useHarmlessSpooler has run again.
QString noteFile() { return QDir(testenv::tempFolder()).filePath(QStringLiteral("spooled-%1.txt").arg(spoolerGeneration)); }
} // namespace

QString dataFile(const QString& name) { return QStringLiteral(SOTRAVA_SOURCE_DIR "/tests/frames/data/") + name; }

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QList<QByteArray> crlfLines(const QByteArray& bytes)
{
    QList<QByteArray> out;
    qsizetype from = 0;
    // A final CR LF adds no empty line: "a\r\n" gives one line, "a\r\n\r\n" gives "a" and an empty
    // one, and empty input gives an empty list.
    while (from < bytes.size()) {
        const qsizetype at = bytes.indexOf("\r\n", from);
        if (at < 0) {
            out << bytes.mid(from);
            break;
        }
        out << bytes.mid(from, at - from);
        from = at + 2;
    }
    return out;
}

void loginForReports()
{
    plat::Db::shared().exec(QStringLiteral("INSERT INTO productmaster (product_code, product_name) VALUES (?, ?)"),
                            {QStringLiteral("VSP"), QStringLiteral("Vesper")});
    auto& c = mdlSotrava::ctx();
    c.CurrentProductCode = QStringLiteral("VSP");
    c.CurrentUnitCode = QStringLiteral("KTM");
    c.CurrentUnitName = QStringLiteral("Kottayam Unit");
}

void useHarmlessSpooler()
{
    // Counts up first, because the script's name and the note path written into it both use the
    // new number.
    ++spoolerGeneration;
    const QString script =
        QDir(testenv::tempFolder()).filePath(QStringLiteral("note-spooler-%1.sh").arg(spoolerGeneration));
    QFile f(script);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        // The script writes to a temporary name made unique by its process id and then renames it,
        // so a test that polls for the note never reads a half-written path.
        f.write("#!/bin/sh\nprintf '%s' \"$1\" > \"$0.$$.tmp\" && mv \"$0.$$.tmp\" \"" + noteFile().toUtf8() + "\"\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    plat::Settings::Set(QStringLiteral("Print"), QStringLiteral("Spooler"), script);
    QFile::remove(noteFile());
}

QString waitForSpooled(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        if (QFile::exists(noteFile())) return QString::fromUtf8(readFile(noteFile()));
        QThread::msleep(20);
    }
    // One last look catches a note that arrived during the final sleep, and lets a wait of 0 ms
    // still find one already there.
    return QFile::exists(noteFile()) ? QString::fromUtf8(readFile(noteFile())) : QString();
}

bool spooledCopyOf(const QString& path, int ms)
{
    const QString spooled = waitForSpooled(ms);
    return !spooled.isEmpty() && spooled != path && QFileInfo(spooled).fileName() == QFileInfo(path).fileName() &&
           readFile(spooled) == readFile(path);
}

} // namespace framestest
