#include "platform/spooler.h"

#include "platform/settings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace plat {

namespace {

constexpr qint64 kCopiesKeptDays = 7;

// Removes the copies of earlier hand-offs that are older than the spooler can need.
void removeOldCopies(const QDir& spool)
{
    const QDateTime before = QDateTime::currentDateTime().addDays(-kCopiesKeptDays);
    for (const QFileInfo& f : spool.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (f.lastModified() < before) QDir(f.absoluteFilePath()).removeRecursively();
}

// A copy of the print file, under its own name, in a new folder of its own under the
// spool folder beside it; "" when it cannot be made.
QString spoolerCopy(const QFileInfo& file)
{
    QDir spool(file.absolutePath());
    if (!spool.mkpath(QString::fromLatin1(kSpoolFolder)) || !spool.cd(QString::fromLatin1(kSpoolFolder))) return {};
    removeOldCopies(spool);
    static int handOffs = 0;
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = QStringLiteral("%1-%2-%3").arg(stamp).arg(QCoreApplication::applicationPid()).arg(++handOffs);
        // mkdir fails when the folder exists: each hand-off gets a folder no other has.
        if (!spool.mkdir(name)) continue;
        const QString copy = spool.filePath(name) + u'/' + file.fileName();
        if (QFile::copy(file.absoluteFilePath(), copy)) return copy;
        QDir(spool.filePath(name)).removeRecursively();
        return {};
    }
    return {};
}

} // namespace

QString spoolerProgram()
{
    const QString configured = Settings::Get(QStringLiteral("Print"), QStringLiteral("Spooler")).trimmed();
    if (!configured.isEmpty()) return configured;

    const QString name = QStringLiteral("sotrava-spool");
    const QString here = QCoreApplication::applicationDirPath();
    for (const QString& candidate : {here + u'/' + name, here + QStringLiteral("/../tools/sotrava-spool/") + name}) {
        const QFileInfo fi(candidate);
        if (fi.isFile() && fi.isExecutable()) return QDir::cleanPath(fi.absoluteFilePath());
    }
    return QStandardPaths::findExecutable(name);
}

bool startSpooler(const QString& printFilePath, int formLength)
{
    const QFileInfo file(printFilePath);
    if (printFilePath.isEmpty() || !file.isFile() || !file.isReadable()) return false;
    const QString program = spoolerProgram();
    if (program.isEmpty()) return false;
    const QString copy = spoolerCopy(file);
    if (copy.isEmpty()) return false;

    QProcess spooler;
    spooler.setProgram(program);
    spooler.setArguments({copy});
    spooler.setWorkingDirectory(file.absolutePath());
    // The spooler reads the same settings as this program (printer, form lengths), and
    // learns which print file its copy stands for and the length of its pages.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kSpoolerSettingsEnv), Settings::userFile());
    env.insert(QString::fromLatin1(kSpoolerPrintFileEnv), file.absoluteFilePath());
    if (formLength > 0) env.insert(QString::fromLatin1(kSpoolerFormLengthEnv), QString::number(formLength));
    else env.remove(QString::fromLatin1(kSpoolerFormLengthEnv));
    spooler.setProcessEnvironment(env);
    spooler.setStandardInputFile(QProcess::nullDevice());
    if (spooler.startDetached()) return true;
    QDir(QFileInfo(copy).absolutePath()).removeRecursively();
    return false;
}

} // namespace plat
