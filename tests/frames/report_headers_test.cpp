// A report computes without a widget in sight: no header that declares a report class
// includes, itself or through the project's headers it includes, a header of Qt's
// widgets module. Screens live in headers of their own.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QSet>

namespace {

const QString kSource = QStringLiteral(SOTRAVA_SOURCE_DIR);

QString readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The first widget header reached from `header` (a path under the source folder), as the
// chain of includes that reaches it; "" when none.
QString widgetChain(const QString& header, QSet<QString>& seen)
{
    if (seen.contains(header)) return {};
    seen.insert(header);
    const QString text = readText(kSource + u'/' + header);
    static const QString widgets = QLibraryInfo::path(QLibraryInfo::HeadersPath) + QStringLiteral("/QtWidgets/");
    static const QRegularExpression qtInclude(QStringLiteral(R"re(#include\s+<(Q\w+)>)re"));
    for (auto m = qtInclude.globalMatch(text); m.hasNext();) {
        const QString name = m.next().captured(1);
        if (QFileInfo::exists(widgets + name)) return header + QStringLiteral(" <") + name + u'>';
    }
    static const QRegularExpression ownInclude(QStringLiteral(R"re(#include\s+"([^"]+)")re"));
    for (auto m = ownInclude.globalMatch(text); m.hasNext();) {
        const QString chain = widgetChain(m.next().captured(1), seen);
        if (!chain.isEmpty()) return header + QStringLiteral(" -> ") + chain;
    }
    return {};
}

TEST(ReportHeaders, NoHeaderDeclaringAReportSeesAWidget)
{
    ASSERT_TRUE(QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::HeadersPath) + QStringLiteral("/QtWidgets/QWidget")))
        << "the widgets module's headers are where Qt says";
    static const QRegularExpression reportClass(
        QStringLiteral(R"re(class\s+\w+\s*(final\s*)?:\s*public\s+(common::)?Report<)re"));
    int reports = 0;
    QStringList offenders;
    for (QDirIterator it(kSource, {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = QDir(kSource).relativeFilePath(it.next());
        if (path.startsWith(QLatin1String("tests/")) || path.startsWith(QLatin1String("build"))) continue;
        if (!reportClass.match(readText(it.filePath())).hasMatch()) continue;
        ++reports;
        QSet<QString> seen;
        const QString chain = widgetChain(path, seen);
        if (!chain.isEmpty()) offenders << chain;
    }
    EXPECT_GT(reports, 20);
    EXPECT_TRUE(offenders.isEmpty()) << offenders.join(u'\n').toStdString();
}

} // namespace
