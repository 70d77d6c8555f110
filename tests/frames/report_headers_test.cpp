// A report computes without a widget in sight: no file that declares a report class (one
// derived from common::Report, directly or through another report class), nor the .cpp
// beside its header, nor a file that defines one of its members, includes, itself or
// through the project's headers it includes, a header of Qt's widgets module. Screens
// live in files of their own.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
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

// The first widget header reached from `file` (a path under the source folder), as the
// chain of includes that reaches it; "" when none.
QString widgetChain(const QString& file, QSet<QString>& seen)
{
    if (seen.contains(file)) return {};
    seen.insert(file);
    const QString text = readText(kSource + u'/' + file);
    static const QString widgets = QLibraryInfo::path(QLibraryInfo::HeadersPath) + QStringLiteral("/QtWidgets/");
    static const QRegularExpression qtInclude(QStringLiteral(R"re(#include\s+<(?:QtWidgets/)?(Q\w+)>)re"));
    for (auto m = qtInclude.globalMatch(text); m.hasNext();) {
        const QString name = m.next().captured(1);
        if (QFileInfo::exists(widgets + name)) return file + QStringLiteral(" <") + name + u'>';
    }
    static const QRegularExpression ownInclude(QStringLiteral(R"re(#include\s+"([^"]+)")re"));
    for (auto m = ownInclude.globalMatch(text); m.hasNext();) {
        const QString chain = widgetChain(m.next().captured(1), seen);
        if (!chain.isEmpty()) return file + QStringLiteral(" -> ") + chain;
    }
    return {};
}

// The program's own sources (not the tests', not a build's), by path under the source
// folder, with their texts.
QHash<QString, QString> programSources()
{
    QHash<QString, QString> out;
    for (QDirIterator it(kSource, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = QDir(kSource).relativeFilePath(it.next());
        if (path.startsWith(QLatin1String("tests/")) || path.startsWith(QLatin1String("build")) ||
            path.startsWith(QLatin1String("bench/")))
            continue;
        out.insert(path, readText(it.filePath()));
    }
    return out;
}

struct ClassDecl {
    QString name;
    QStringList bases;  ///< the public bases' names, namespaces and template arguments left off
    QString file;
};

QList<ClassDecl> classDecls(const QHash<QString, QString>& sources)
{
    static const QRegularExpression decl(
        QStringLiteral(R"re(\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:\s*([^{;]*)\{)re"));
    static const QRegularExpression base(QStringLiteral(R"re(public\s+(?:\w+::)*(\w+))re"));
    QList<ClassDecl> out;
    for (auto f = sources.cbegin(); f != sources.cend(); ++f) {
        for (auto m = decl.globalMatch(f.value()); m.hasNext();) {
            const auto d = m.next();
            ClassDecl c{d.captured(1), {}, f.key()};
            for (auto b = base.globalMatch(d.captured(2)); b.hasNext();) c.bases << b.next().captured(1);
            out << c;
        }
    }
    return out;
}

// The report classes: common::Report and every class derived from one, by name.
QList<ClassDecl> reportClasses(const QList<ClassDecl>& decls)
{
    QSet<QString> reports{QStringLiteral("ReportBase")};
    QList<ClassDecl> out;
    QSet<const ClassDecl*> taken;
    for (bool grew = true; grew;) {
        grew = false;
        for (const ClassDecl& c : decls) {
            if (taken.contains(&c)) continue;
            for (const QString& b : c.bases) {
                if (!reports.contains(b)) continue;
                reports.insert(c.name);
                taken.insert(&c);
                out << c;
                grew = true;
                break;
            }
        }
    }
    return out;
}

TEST(ReportHeaders, NoHeaderDeclaringAReportSeesAWidget)
{
    ASSERT_TRUE(QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::HeadersPath) + QStringLiteral("/QtWidgets/QWidget")))
        << "the widgets module's headers are where Qt says";
    const QHash<QString, QString> sources = programSources();
    const QList<ClassDecl> reportDecls = reportClasses(classDecls(sources));

    // The files to walk: each file declaring a report class, the .cpp beside its header,
    // and every file that defines one of its members (a definition starts its line).
    QSet<QString> files;
    QSet<QString> derived;
    for (const ClassDecl& c : reportDecls) {
        files.insert(c.file);
        if (!c.bases.contains(QStringLiteral("Report")) && c.name != QStringLiteral("Report")) derived.insert(c.name);
        if (c.file.endsWith(QLatin1String(".h"))) {
            const QString cpp = c.file.chopped(2) + QStringLiteral(".cpp");
            if (sources.contains(cpp)) files.insert(cpp);
        }
        const QRegularExpression member(QStringLiteral(R"re(^(?:[\w:<>,*&]+[ \t]+)*%1::~?\w+\s*\()re").arg(c.name),
                                        QRegularExpression::MultilineOption);
        for (auto f = sources.cbegin(); f != sources.cend(); ++f)
            if (member.match(f.value()).hasMatch()) files.insert(f.key());
    }
    int reports = 0;
    for (const QString& f : files)
        if (f.endsWith(QLatin1String(".h"))) ++reports;
    QStringList offenders;
    for (const QString& f : files) {
        QSet<QString> seen;
        const QString chain = widgetChain(f, seen);
        if (!chain.isEmpty()) offenders << chain;
    }
    offenders.sort();
    EXPECT_GT(reports, 20);
    // The walk follows the families: the outstanding lists stand on one base.
    EXPECT_TRUE(derived.contains(QStringLiteral("VesperOutstandingReport")));
    EXPECT_TRUE(files.contains(QStringLiteral("reports/outstanding.cpp")));
    EXPECT_TRUE(offenders.isEmpty()) << offenders.join(u'\n').toStdString();
}

} // namespace
