#include "platform/spooler.h"

#include "platform/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace plat {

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

bool startSpooler(const QString& printFilePath)
{
    const QFileInfo file(printFilePath);
    if (printFilePath.isEmpty() || !file.isFile() || !file.isReadable()) return false;
    const QString program = spoolerProgram();
    if (program.isEmpty()) return false;

    QProcess spooler;
    spooler.setProgram(program);
    spooler.setArguments({file.absoluteFilePath()});
    spooler.setWorkingDirectory(file.absolutePath());
    // The spooler reads the same settings as this program (printer, form lengths).
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kSpoolerSettingsEnv), Settings::userFile());
    spooler.setProcessEnvironment(env);
    spooler.setStandardInputFile(QProcess::nullDevice());
    return spooler.startDetached();
}

} // namespace plat
