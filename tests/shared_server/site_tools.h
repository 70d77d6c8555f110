#pragma once
// What the shared server's tests run beside the program: the setup tool, the server's
// script and its own client, each as a program of its own.
#include <QProcess>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <unistd.h>

namespace sitetest {

inline QString randomPassword()
{
    return QStringLiteral("pw-%1").arg(QRandomGenerator::system()->generate64(), 0, 36);
}

struct Ran {
    int code = -1;
    QString output;
};

// Runs a program to its end (two minutes at most) with the environment given, without a
// terminal to ask on, so that a tool never waits for a password typed.
inline Ran run(const QString& program, const QStringList& args, const QStringList& env = {})
{
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (const QString& name : e.keys())
        if (name.startsWith(QLatin1String("SOTRAVA_DB_")) || name.startsWith(QLatin1String("SOTRAVA_ADMIN_")) ||
            name.startsWith(QLatin1String("MYSQL_")))
            e.remove(name);
    for (const QString& pair : env) e.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
    p.setProcessEnvironment(e);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setChildProcessModifier([] { ::setsid(); });
    p.start(program, args);
    Ran r;
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished(5000);
        r.output = QStringLiteral("(did not end within two minutes) ");
    }
    r.output += QString::fromLocal8Bit(p.readAll());
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

} // namespace sitetest
