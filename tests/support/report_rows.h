#pragma once
// What report tests compare: a sheet's rows as "cell|cell|...|kind" texts, and print
// files against the expected files of a test folder's data/.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "platform/paths.h"
#include "platform/sheet.h"

namespace testenv {

/// A row of a sheet as "cell|cell|...|kind" over columns 1 to `lastCol` and the kind.
inline QString rowText(const plat::SheetModel& s, int row, int lastCol, int kindCol)
{
    QStringList cells;
    for (int c = 1; c <= lastCol; ++c) cells << s.text(row, c);
    cells << s.text(row, kindCol);
    return cells.join(QLatin1Char('|'));
}

/// The rows from `first` to `last`.
inline QStringList rowsOf(const plat::SheetModel& s, int first, int last, int lastCol, int kindCol)
{
    QStringList out;
    for (int r = first; r <= last; ++r) out << rowText(s, r, lastCol, kindCol);
    return out;
}

inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/// A test's source file (its __FILE__) as a path that exists: a compiler cache may hand
/// the compiler the source's path relative to the build folder, and __FILE__ is then that
/// relative path; it is taken from its "tests/" on, in the source tree (test_env.cpp).
QString sourcePath(const char* file);

/// The file `name` of the data/ folder beside `sourceFile` (a test's __FILE__).
inline QByteArray expectedFile(const char* sourceFile, const QString& name)
{
    return readFile(QFileInfo(sourcePath(sourceFile)).dir().filePath(QStringLiteral("data/") + name));
}

/// A print file of the application folder.
inline QByteArray printedFile(const QString& name) { return readFile(QDir(plat::appFolder()).filePath(name)); }

} // namespace testenv
