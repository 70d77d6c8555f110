/*
 * Fetches one password from the first source that applies: a named file, then a set environment
 * variable, then the terminal. Once a source is chosen there is no falling back to the next, even
 * when the file cannot be read or the text is empty. Typed input is read from /dev/tty, so
 * standard input and output may be redirected.
 */
#include "tools/sotrava-setup/secrets.h"

#include <QFile>

#include <cstdio>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace setup {
namespace {
// Reads a line from the terminal without echo; nullopt when there is no terminal.
std::optional<QString> askHidden(const QString& prompt)
{
    FILE* tty = fopen("/dev/tty", "r+");
    if (!tty) return std::nullopt;
    const int fd = fileno(tty);
    termios old{};
    if (tcgetattr(fd, &old) != 0) {
        fclose(tty);
        return std::nullopt;
    }
    termios quiet = old;
    // Only the echo flags change, so line editing such as backspace keeps working; ECHONL still
    // shows the final newline, which moves the cursor off the prompt's line.
    quiet.c_lflag &= ~tcflag_t(ECHO);
    quiet.c_lflag |= ECHONL;
    fputs(prompt.toLocal8Bit().constData(), tty);
    fflush(tty);
    // TCSAFLUSH drops input typed ahead but not yet read, so stray keys do not end up in the
    // password.
    tcsetattr(fd, TCSAFLUSH, &quiet);
    std::string line;
    for (int ch; (ch = fgetc(tty)) != EOF && ch != '\n';) line.push_back(char(ch));
    // Must run before fclose, which closes the descriptor that the settings are restored through.
    tcsetattr(fd, TCSAFLUSH, &old);
    fclose(tty);
    QString text = QString::fromLocal8Bit(line.data(), qsizetype(line.size()));
    std::fill(line.begin(), line.end(), '\0');
    return text;
}
} // namespace

bool terminalAvailable()
{
    FILE* tty = fopen("/dev/tty", "r+");
    if (!tty) return false;
    fclose(tty);
    return true;
}

void forget(QString& secret)
{
    secret.fill(u'\0');
    secret.clear();
}

std::optional<QString> readSecret(const SecretSource& source, QString& why)
{
    if (!source.file.isEmpty()) {
        QFile f(source.file);
        if (!f.open(QIODevice::ReadOnly)) {
            why = QStringLiteral("the password file %1 cannot be read (%2)").arg(source.file, f.errorString());
            return std::nullopt;
        }
        // Only line endings are stripped: "abc \r\n" gives "abc " with its blank kept.
        QByteArray line = f.readLine();
        while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
        QString text = QString::fromUtf8(line);
        line.fill('\0');
        return text;
    }
    // A variable set to an empty value counts as set and suppresses the prompt.
    if (source.environment && qEnvironmentVariableIsSet(source.environment))
        return qEnvironmentVariable(source.environment);
    std::optional<QString> typed = askHidden(source.prompt);
    if (!typed) {
        why = QStringLiteral("there is no terminal to ask on (%1); name a password file%2")
                  .arg(source.prompt.trimmed(),
                       source.environment ? QStringLiteral(" or set %1").arg(QString::fromLatin1(source.environment))
                                          : QString());
        return std::nullopt;
    }
    if (source.confirm) {
        std::optional<QString> again = askHidden(QStringLiteral("The same once more: "));
        // A second prompt that fails counts as a mismatch too.
        const bool same = again && *again == *typed;
        if (again) forget(*again);
        if (!same) {
            forget(*typed);
            why = QStringLiteral("the two passwords typed differ");
            return std::nullopt;
        }
    }
    return typed;
}

} // namespace setup
