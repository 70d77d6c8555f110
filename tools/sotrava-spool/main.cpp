// The default print spooler: takes one print file, snapshots it at once (the program
// may rewrite the same file for the next copy), leaves its caller at once, and then
// prints the snapshot in the background: the printer-mode marks get their effect and
// the pages, cut by the file's form length, are drawn to a PDF beside the print file
// ("os.prn" gives "os.pdf"). When the setting Print/Printer names a printer, the PDF
// also goes to that printer through lp.
//
// Started by the program's hand-off, it is given a copy of its own of the print file,
// and the environment names the print file the copy stands for (the PDF's place follows
// that file, and the copy is removed once read) and the length of the pages the file
// was written in (SOTRAVA_FORM_LENGTH; the setting section PrintForms may still set
// another, and without either the length goes by the file's name).
//
//   sotrava-spool PRINT-FILE
//
// It shows nothing; faults go to standard error.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "platform/print_render.h"
#include "platform/settings.h"
#include "platform/spooler.h"

namespace {

int fault(const QString& text)
{
    fprintf(stderr, "sotrava-spool: %s\n", qPrintable(text));
    return 1;
}

// The print file named by the argument; the older hand-off put a blank after the path.
QString printFilePath(const QString& arg)
{
    if (QFileInfo::exists(arg)) return arg;
    QString trimmed = arg;
    while (!trimmed.isEmpty() && trimmed.back().isSpace()) trimmed.chop(1);
    return trimmed;
}

// Leaves the caller: the parent returns at once, the child goes on in a session of its own.
bool detach()
{
    fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return false; // cannot fork: print in the foreground instead
    if (pid > 0) _exit(0);
    setsid();
    // The caller may close the other ends of our standard streams.
    std::signal(SIGPIPE, SIG_IGN);
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        if (null > STDERR_FILENO) close(null);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: sotrava-spool PRINT-FILE\n");
        return 2;
    }
    const QString path = QFileInfo(printFilePath(QFile::decodeName(argv[1]))).absoluteFilePath();

    // The snapshot, taken before anything else.
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) return fault(QStringLiteral("cannot read %1").arg(path));
    const QByteArray bytes = in.readAll();
    in.close();
    // A copy of the hand-off's is this spooler's own: read, it is no longer needed.
    const QString standsFor = qEnvironmentVariable(plat::kSpoolerPrintFileEnv);
    if (!standsFor.isEmpty() && QFileInfo(standsFor).absoluteFilePath() != path) {
        QFile::remove(path);
        QDir().rmdir(QFileInfo(path).absolutePath());
    }

    detach();

    // Nothing is ever shown; a GUI application is needed for fonts only.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Sotrava"));
    const QString userSettings = qEnvironmentVariable(plat::kSpoolerSettingsEnv);
    if (!userSettings.isEmpty()) plat::Settings::useFiles(userSettings, QString());

    const QFileInfo file(standsFor.isEmpty() ? path : standsFor);
    // The length the file's pages were written in, as the hand-off tells it.
    const int form = plat::formLength(file.fileName(), qEnvironmentVariableIntValue(plat::kSpoolerFormLengthEnv));
    const QList<plat::PrintPage> pages = plat::layoutPrintFile(bytes, form, plat::resetMarkSetting());
    if (pages.isEmpty()) return fault(QStringLiteral("%1 holds nothing to print").arg(path));

    const QString pdf = file.absolutePath() + u'/' + file.completeBaseName() + QStringLiteral(".pdf");
    // Drawn under a name of its own and renamed when complete: several copies of one
    // print file may be spooled at the same time, and nobody sees half a PDF.
    const QString part = file.absolutePath() + QStringLiteral("/.") + file.completeBaseName() +
                         QStringLiteral(".%1.pdf.part").arg(QCoreApplication::applicationPid());
    QString why;
    if (!plat::renderPrintPdf(pages, form, part, file.fileName(), &why)) {
        QFile::remove(part);
        return fault(why);
    }

    int rc = 0;
    const QString printer = plat::Settings::Get(QStringLiteral("Print"), QStringLiteral("Printer")).trimmed();
    if (!printer.isEmpty()) {
        QProcess lp;
        lp.setProcessChannelMode(QProcess::ForwardedChannels);
        lp.start(QStringLiteral("lp"), {QStringLiteral("-d"), printer, part});
        if (!lp.waitForStarted(30000)) rc = fault(QStringLiteral("cannot start lp: %1").arg(lp.errorString()));
        else if (!lp.waitForFinished(300000) || lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0)
            rc = fault(QStringLiteral("lp could not queue %1 for printer %2").arg(path, printer));
    }
    if (::rename(QFile::encodeName(part).constData(), QFile::encodeName(pdf).constData()) != 0) {
        QFile::remove(part);
        return fault(QStringLiteral("cannot write %1").arg(pdf));
    }
    return rc;
}
