#pragma once
// Passwords given to sotrava-setup: from a file, from the environment, or typed on the
// terminal without echo. They stay in this process's memory only: never printed, never
// written anywhere but into the one settings file a workstation's join writes.
#include <QString>
#include <optional>

namespace setup {

/// Where one password comes from: the first line of `file` when a file is named, else
/// the environment variable `environment` when it is set, else the terminal (asked
/// with `prompt`, twice when `confirm`, so that a typing slip is caught).
struct SecretSource {
    QString file;
    const char* environment = nullptr;
    QString prompt;
    bool confirm = false;
};

/// The password; nullopt with `why` when the file cannot be read, the two typed ones
/// differ, or there is no terminal to ask on. An empty text is returned as it is.
std::optional<QString> readSecret(const SecretSource& source, QString& why);

/// True when a terminal can be asked (the tool was started from one).
bool terminalAvailable();

/// Overwrites the text (a password no longer needed) before it is let go.
void forget(QString& secret);

} // namespace setup
