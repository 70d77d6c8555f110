/*
 * Splits schema text into single statements and runs them one after another on a connection.
 * applySchema reads each file of the folder whole and passes its text through schemaStatements, so
 * a later file can build on the tables of an earlier one. The first failure ends the run with a
 * DbError; nothing here undoes the statements that ran before it.
 */
#include "platform/schema.h"

#include <QDir>
#include <QFile>

namespace plat {

QStringList schemaStatements(const QString& text)
{
    QStringList out;
    QString current;
    const QStringList lines = text.split(u'\n');
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1String("--"))) continue;
        current += line + u'\n';
        // A semicolon counts only at the end of the trimmed line, so "x; -- note" does not end a
        // statement.
        if (line.endsWith(u';')) {
            current = current.trimmed();
            current.chop(1);
            out << current;
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty()) out << current.trimmed();
    return out;
}

void applySchema(const Db& db, const QString& folder)
{
    QDir dir(folder);
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    // A database without its tables must never pass for one that was set up.
    if (files.isEmpty()) throw DbError(QStringLiteral("No schema files (*.sql) found in %1").arg(QDir::cleanPath(dir.absolutePath())));
    for (const QString& f : files) {
        QFile file(dir.filePath(f));
        if (!file.open(QIODevice::ReadOnly)) throw DbError(QStringLiteral("Cannot read %1").arg(file.fileName()));
        for (const QString& st : schemaStatements(QString::fromUtf8(file.readAll()))) {
            try {
                db.execRaw(st);
            } catch (const DbError& e) {
                throw DbError(QStringLiteral("%1: %2").arg(f, e.text()));
            }
        }
    }
}

} // namespace plat
