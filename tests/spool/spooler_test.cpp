// Handing print files to the spooler, and the default spooler program end to end.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QThread>

#include "platform/settings.h"
#include "platform/spooler.h"
#include "platform/text.h"
#include "tests/support/test_env.h"

using plat::Settings;

namespace {

QString spoolTool()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../tools/sotrava-spool/sotrava-spool"));
}

// A fresh folder of one test.
QString folder(const QString& name)
{
    const QString path = testenv::tempFolder() + QStringLiteral("/spool/") + name;
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    return path;
}

void writeFile(const QString& path, const QByteArray& bytes, bool executable = false)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path);
    f.write(bytes);
    f.close();
    if (executable) f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeUser);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Waits until a file exists and holds something (the spooler runs detached).
bool waitForFile(const QString& path, int timeoutMs = 30000)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        if (QFileInfo(path).size() > 0) return true;
        QThread::msleep(50);
    }
    return false;
}

int pdfPageCount(const QByteArray& pdf)
{
    int n = 0;
    for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0; at = pdf.indexOf("/Type /Page", at + 1))
        if (at + 11 >= pdf.size() || pdf.at(at + 11) != 's') ++n;
    return n;
}

// A report as the print-file writers lay it out: every mark, cp1252, CR LF, `lines` lines.
QByteArray sampleReport(int lines)
{
    QStringList text = {
        QStringLiteral("\\E\\D") + QStringLiteral("SOTRAVA PUBLICATIONS").leftJustified(40) + QStringLiteral("\\e\\d"),
        QStringLiteral("\\E\\C") + QStringLiteral("Outstanding Statement").leftJustified(40) + QStringLiteral("\\e\\c"),
        QStringLiteral("\\E\\D\\C") + QStringLiteral("As on 05-Jan-2026").leftJustified(40) + QStringLiteral("\\e\\d\\c"),
        QString(80, u'-'),
        QStringLiteral("\\D\\C") + QStringLiteral("Code  Name").leftJustified(136) + QStringLiteral("\\d\\c"),
        QStringLiteral("left half \\E\\DTOTAL\\e\\d right half \\Ccondensed note\\c end"),
        QStringLiteral("\\E\\D\\CHead closes backwards\\d\\e\\c caf") + QChar(0xe9) + QStringLiteral(" ") + QChar(0x20ac),
    };
    while (text.size() < lines) text << QStringLiteral("%1  Agent %2").arg(text.size() + 1, 4).arg(text.size()).leftJustified(60) + QStringLiteral("12.50");
    QByteArray bytes;
    for (const QString& l : text) bytes += plat::toCp1252(l) + "\r\n";
    return bytes;
}

// Runs the spooler program on a file the way a shell would, with this program's settings.
bool runTool(const QString& arg, const QString& extraPath = QString())
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(plat::kSpoolerSettingsEnv), Settings::userFile());
    if (!extraPath.isEmpty()) env.insert(QStringLiteral("PATH"), extraPath + u':' + env.value(QStringLiteral("PATH")));
    p.setProcessEnvironment(env);
    p.start(spoolTool(), {arg});
    // It leaves its caller at once and prints in the background.
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

class Spooler : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QFileInfo(spoolTool()).isExecutable()) << qPrintable(spoolTool()); }
    void TearDown() override
    {
        Settings::Set(QStringLiteral("Print"), QStringLiteral("Spooler"), QString());
        Settings::Set(QStringLiteral("Print"), QStringLiteral("Printer"), QString());
        Settings::Set(QStringLiteral("PrintForms"), QStringLiteral("os.prn"), QString());
    }
};

} // namespace

TEST_F(Spooler, RendersEveryPageOfTheFormToAPdfBesideThePrintFile)
{
    const QString dir = folder(QStringLiteral("report"));
    const QString prn = dir + QStringLiteral("/os.prn");
    writeFile(prn, sampleReport(150));
    // The older hand-off put a blank after the path.
    ASSERT_TRUE(runTool(prn + u' '));
    // The program may rewrite the print file for the next copy at once: the spooler
    // prints what the file held when it was started.
    writeFile(prn, "one line\r\n");
    ASSERT_TRUE(waitForFile(dir + QStringLiteral("/os.pdf")));
    EXPECT_EQ(pdfPageCount(readFile(dir + QStringLiteral("/os.pdf"))), 3); // 150 lines at 72 a page
    // The PDF is its user's alone, as the print file it is drawn from.
    EXPECT_EQ(QFileInfo(dir + QStringLiteral("/os.pdf")).permissions() &
                  (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no work files left behind";
}

TEST_F(Spooler, BillsAndFormsFromSettingsUseTheirOwnLength)
{
    const QString dir = folder(QStringLiteral("forms"));
    writeFile(dir + QStringLiteral("/bll12.prn"), sampleReport(100));
    Settings::Set(QStringLiteral("PrintForms"), QStringLiteral("os.prn"), QStringLiteral("50"));
    writeFile(dir + QStringLiteral("/os.prn"), sampleReport(100));
    ASSERT_TRUE(runTool(dir + QStringLiteral("/bll12.prn")));
    ASSERT_TRUE(runTool(dir + QStringLiteral("/os.prn")));
    ASSERT_TRUE(waitForFile(dir + QStringLiteral("/bll12.pdf")));
    ASSERT_TRUE(waitForFile(dir + QStringLiteral("/os.pdf")));
    const QByteArray bill = readFile(dir + QStringLiteral("/bll12.pdf"));
    EXPECT_EQ(pdfPageCount(bill), 3); // 100 lines at 36 a page
    EXPECT_TRUE(bill.contains("/MediaBox [0 0 612.000000 468.000000]"));
    EXPECT_EQ(pdfPageCount(readFile(dir + QStringLiteral("/os.pdf"))), 2); // at 50 a page
}

TEST_F(Spooler, ThePagesAreCutByTheLengthTheFileWasWrittenIn)
{
    // The hand-off tells the length the writer laid the pages out in: "os.prn" of the
    // daily outstanding list on 71-line pages, a second receipt copy on the 30-line form.
    const QString dir = folder(QStringLiteral("written"));
    writeFile(dir + QStringLiteral("/os.prn"), sampleReport(3 * 71));
    writeFile(dir + QStringLiteral("/rcpt2.prn"), sampleReport(60));
    writeFile(dir + QStringLiteral("/rcpt3.prn"), sampleReport(60));
    ASSERT_TRUE(plat::startSpooler(dir + QStringLiteral("/os.prn"), 71));
    ASSERT_TRUE(plat::startSpooler(dir + QStringLiteral("/rcpt2.prn"), 30));
    ASSERT_TRUE(runTool(dir + QStringLiteral("/rcpt3.prn")));  // no length told: by its name
    for (const char* pdf : {"/os.pdf", "/rcpt2.pdf", "/rcpt3.pdf"})
        ASSERT_TRUE(waitForFile(dir + QString::fromLatin1(pdf))) << pdf;
    const QByteArray os = readFile(dir + QStringLiteral("/os.pdf"));
    EXPECT_EQ(pdfPageCount(os), 3);
    EXPECT_TRUE(os.contains("/MediaBox [0 0 612.000000 888.000000]")) << "71 lines of 12 points and the margins";
    EXPECT_EQ(pdfPageCount(readFile(dir + QStringLiteral("/rcpt2.pdf"))), 2);
    EXPECT_EQ(pdfPageCount(readFile(dir + QStringLiteral("/rcpt3.pdf"))), 2);

    // A form length set for the file's name still decides.
    Settings::Set(QStringLiteral("PrintForms"), QStringLiteral("os.prn"), QStringLiteral("50"));
    QFile::remove(dir + QStringLiteral("/os.pdf"));
    ASSERT_TRUE(plat::startSpooler(dir + QStringLiteral("/os.prn"), 71));
    ASSERT_TRUE(waitForFile(dir + QStringLiteral("/os.pdf")));
    EXPECT_EQ(pdfPageCount(readFile(dir + QStringLiteral("/os.pdf"))), 5);  // 213 lines at 50 a page
}

TEST_F(Spooler, ANamedPrinterGetsThePdfThroughLp)
{
    const QString dir = folder(QStringLiteral("printer"));
    const QString bin = dir + QStringLiteral("/bin");
    QDir().mkpath(bin);
    // A stand-in for lp: records its arguments and keeps what it was given.
    writeFile(bin + QStringLiteral("/lp"),
              QStringLiteral("#!/bin/sh\ncp \"$3\" '%1/queued.pdf'\nprintf '%s\\n' \"$@\" > '%1/lp.args'\n")
                  .arg(dir).toUtf8(), true);
    Settings::Set(QStringLiteral("Print"), QStringLiteral("Printer"), QStringLiteral("Office Printer"));
    const QString prn = dir + QStringLiteral("/rcpt.prn");
    writeFile(prn, sampleReport(30));
    ASSERT_TRUE(runTool(prn, bin));
    ASSERT_TRUE(waitForFile(dir + QStringLiteral("/rcpt.pdf")));
    const QStringList args = QString::fromUtf8(readFile(dir + QStringLiteral("/lp.args"))).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(args.size(), 3);
    EXPECT_EQ(args[0], QStringLiteral("-d"));
    EXPECT_EQ(args[1], QStringLiteral("Office Printer"));
    EXPECT_EQ(pdfPageCount(readFile(dir + QStringLiteral("/queued.pdf"))), 1);
    EXPECT_EQ(readFile(dir + QStringLiteral("/queued.pdf")), readFile(dir + QStringLiteral("/rcpt.pdf"))) << "the PDF is kept";
}

TEST_F(Spooler, StartsTheConfiguredProgramDetachedWithThePathAlone)
{
    const QString dir = folder(QStringLiteral("configured"));
    const QString script = dir + QStringLiteral("/record spool");
    writeFile(script, QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '%1/args.part'\nmv '%1/args.part' '%1/args'\n")
                          .arg(dir).toUtf8(), true);
    Settings::Set(QStringLiteral("Print"), QStringLiteral("Spooler"), script);
    // A path with a blank and shell characters reaches the spooler as it is.
    QDir().mkpath(dir + QStringLiteral("/my files"));
    const QString prn = dir + QStringLiteral("/my files/os $(x) 'a'.prn");
    writeFile(prn, "x\r\n");
    EXPECT_EQ(plat::spoolerProgram(), script);
    ASSERT_TRUE(plat::startSpooler(prn));
    ASSERT_TRUE(waitForFile(dir + QStringLiteral("/args")));
    // One argument: the spooler's own copy, under the same name, beside the file.
    const QStringList args = QString::fromUtf8(readFile(dir + QStringLiteral("/args"))).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(args.size(), 2);
    EXPECT_EQ(args[0], QStringLiteral("1"));
    EXPECT_TRUE(args[1].startsWith(dir + QStringLiteral("/my files/spool/"))) << qPrintable(args[1]);
    EXPECT_TRUE(args[1].endsWith(QStringLiteral("/os $(x) 'a'.prn"))) << qPrintable(args[1]);
    EXPECT_EQ(readFile(args[1]), QByteArray("x\r\n"));
}

TEST_F(Spooler, ThePrintWrittenAgainNeverReplacesTheOneNotYetRead)
{
    const QString dir = folder(QStringLiteral("copies"));
    // A slow spooler: it reads its file a moment after it was started, and notes which
    // print file its copy stands for.
    const QString script = dir + QStringLiteral("/slow-spool");
    writeFile(script,
              QStringLiteral("#!/bin/sh\nsleep 1\nn=$(basename \"$(dirname \"$1\")\")\n"
                             "{ cat \"$1\"; printf '%s' \"$SOTRAVA_PRINT_FILE\"; } > '%1/read.'\"$n\".part\n"
                             "mv '%1/read.'\"$n\".part '%1/read.'\"$n\"\n")
                  .arg(dir).toUtf8(),
              true);
    Settings::Set(QStringLiteral("Print"), QStringLiteral("Spooler"), script);
    const QString prn = dir + QStringLiteral("/rpt.prn");
    writeFile(prn, "first print\r\n");
    ASSERT_TRUE(plat::startSpooler(prn));
    writeFile(prn, "second print\r\n");  // the same name, before the spooler has read the first
    ASSERT_TRUE(plat::startSpooler(prn));

    QElapsedTimer t;
    t.start();
    QStringList read;
    while (t.elapsed() < 30000 && read.size() < 2) {
        read = QDir(dir).entryList({QStringLiteral("read.*")}, QDir::Files, QDir::Name);
        read.removeIf([](const QString& n) { return n.endsWith(QStringLiteral(".part")); });
        QThread::msleep(50);
    }
    ASSERT_EQ(read.size(), 2);
    QSet<QByteArray> texts;
    for (const QString& n : read) texts << readFile(dir + u'/' + n);
    const QByteArray original = QFile::encodeName(prn);
    EXPECT_EQ(texts, (QSet<QByteArray>{"first print\r\n" + original, "second print\r\n" + original}));
}

TEST_F(Spooler, FailsWhenThereIsNothingToStart)
{
    const QString dir = folder(QStringLiteral("failing"));
    const QString prn = dir + QStringLiteral("/os.prn");
    EXPECT_FALSE(plat::startSpooler(prn)) << "no print file";
    writeFile(prn, "x\r\n");
    Settings::Set(QStringLiteral("Print"), QStringLiteral("Spooler"), dir + QStringLiteral("/no-such-spooler"));
    EXPECT_FALSE(plat::startSpooler(prn));
}

TEST_F(Spooler, WithoutASettingTheDefaultProgramPrints)
{
    EXPECT_EQ(plat::spoolerProgram(), spoolTool());
    const QString dir = folder(QStringLiteral("default"));
    writeFile(dir + QStringLiteral("/Ins.prn"), sampleReport(56));
    ASSERT_TRUE(plat::startSpooler(dir + QStringLiteral("/Ins.prn")));
    ASSERT_TRUE(waitForFile(dir + QStringLiteral("/Ins.pdf")));
    EXPECT_EQ(pdfPageCount(readFile(dir + QStringLiteral("/Ins.pdf"))), 2); // 56 lines at 28 a page
    // It read its copy and removed it.
    EXPECT_TRUE(QDir(dir + QStringLiteral("/spool")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}
