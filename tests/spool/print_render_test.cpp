// Reading print files: marks into styled runs, lines, form lengths, pages.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/print_render.h"
#include "platform/settings.h"
#include "tests/support/test_env.h"

using namespace plat;

namespace {

constexpr PrintModes N{};
constexpr PrintModes E{true, false, false};
constexpr PrintModes D{false, true, false};
constexpr PrintModes C{false, false, true};
constexpr PrintModes ED{true, true, false};
constexpr PrintModes EC{true, false, true};
constexpr PrintModes DC{false, true, true};
constexpr PrintModes EDC{true, true, true};

std::string describe(const PrintLine& runs)
{
    QStringList parts;
    for (const PrintRun& r : runs)
        parts << QStringLiteral("[%1%2%3]'%4'")
                     .arg(r.modes.expanded ? "E" : "", r.modes.emphasised ? "D" : "", r.modes.condensed ? "C" : "", r.text);
    return parts.join(u' ').toStdString();
}

// Page objects of a PDF as Qt writes them (page dictionaries are not compressed).
int pdfPageCount(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray pdf = f.readAll();
    int n = 0;
    for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0; at = pdf.indexOf("/Type /Page", at + 1))
        if (at + 11 >= pdf.size() || pdf.at(at + 11) != 's') ++n;
    return n;
}

class PrintSettings : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (const char* key : {"os.prn", "bll*.prn", "bll7.prn", "rcpt.prn"})
            Settings::Set(QStringLiteral("PrintForms"), QString::fromLatin1(key), QString());
        Settings::Set(QStringLiteral("Print"), QStringLiteral("ResetMark"), QString());
    }
};

} // namespace

TEST(PrintMarks, LinesBecomeRunsInTheirModes)
{
    struct Case {
        const char* line;
        PrintLine runs;
        QString plain;
        double width; // in columns of normal pitch
    };
    const double c = 80.0 / 136.0;
    const QList<Case> cases = {
        {"plain text", {{"plain text", N}}, "plain text", 10},
        {"", {}, "", 0},
        {"\\E\\D\\e\\d", {}, "", 0},
        {"\\E\\DSOTRAVA\\e\\d", {{"SOTRAVA", ED}}, "SOTRAVA", 14},
        {"\\E\\CTitle\\e\\c", {{"Title", EC}}, "Title", 5 * 2 * c},
        {"\\E\\D\\CHead\\e\\d\\c", {{"Head", EDC}}, "Head", 4 * 2 * c},
        // Closing in another order than opening, and more than was open.
        {"\\E\\D\\Cab\\d\\e\\ccd", {{"ab", EDC}, {"cd", N}}, "abcd", 2 * 2 * c + 2},
        {"\\D\\CHeading\\d\\c", {{"Heading", DC}}, "Heading", 7 * c},
        // Closing in the middle of a line: a split layout.
        {"left \\E\\DBIG\\e\\d right \\Csmall\\c end",
         {{"left ", N}, {"BIG", ED}, {" right ", N}, {"small", C}, {" end", N}},
         "left BIG right small end", 5 + 6 + 7 + 5 * c + 4},
        {"a\\Db\\dc", {{"a", N}, {"b", D}, {"c", N}}, "abc", 3},
        {"\\Cx\\E y", {{"x", C}, {" y", EC}}, "x y", c + 2 * 2 * c},
        // Closing and opening the same mode again continues one run.
        {"\\Dab\\d\\Dcd\\d", {{"abcd", D}}, "abcd", 4},
        // A backslash that starts no mark is text; so is a last lone backslash.
        {"C:\\path\\x \\", {{"C:\\path\\x \\", N}}, "C:\\path\\x \\", 11},
        // No escape exists: a backslash before a mark is text, the mark still a mark.
        {"\\\\Ex", {{"\\", N}, {"x", E}}, "\\x", 3},
        // "\R" at the head of a pre-printed-form file prints nothing.
        {"\\R\\E12,500.00\\e", {{"12,500.00", E}}, "12,500.00", 18},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        PrintModes modes;
        const PrintLine runs = parsePrintLine(QString::fromLatin1(k.line), modes);
        EXPECT_EQ(describe(runs), describe(k.runs));
        EXPECT_EQ(stripPrintMarks(QString::fromLatin1(k.line)).toStdString(), k.plain.toStdString());
        EXPECT_NEAR(printWidth(runs), k.width, 1e-9);
    }
}

TEST(PrintMarks, WidthsFitTheLayoutsOfTheReports)
{
    // A heading of 136 characters in emphasised condensed, a detail of 80 in normal
    // pitch and a title of 40 in expanded all span the same 80 columns.
    PrintModes m;
    EXPECT_NEAR(printWidth(parsePrintLine(QStringLiteral("\\D\\C") + QString(136, u'x') + QStringLiteral("\\d\\c"), m)), 80, 1e-9);
    EXPECT_NEAR(printWidth(parsePrintLine(QString(80, u'-'), m)), 80, 1e-9);
    EXPECT_NEAR(printWidth(parsePrintLine(QStringLiteral("\\E\\D") + QString(40, u'x') + QStringLiteral("\\e\\d"), m)), 80, 1e-9);
    EXPECT_EQ(m, N);
}

TEST(PrintMarks, ModesCarryAcrossLineEnds)
{
    PrintModes modes;
    EXPECT_EQ(describe(parsePrintLine(QStringLiteral("\\E\\DTitle"), modes)), describe({{"Title", ED}}));
    EXPECT_EQ(modes, ED);
    EXPECT_EQ(describe(parsePrintLine(QStringLiteral("more\\e\\d rest"), modes)),
              describe({{"more", ED}, {" rest", N}}));
    EXPECT_EQ(modes, N);
}

TEST_F(PrintSettings, ResetMarkDoesNothingUnlessConfigured)
{
    PrintModes modes = EC;
    EXPECT_EQ(resetMarkSetting(), ResetMark::Nothing);
    EXPECT_EQ(describe(parsePrintLine(QStringLiteral("\\Rx"), modes, resetMarkSetting())), describe({{"x", EC}}));

    Settings::Set(QStringLiteral("Print"), QStringLiteral("ResetMark"), QStringLiteral("Normal"));
    ASSERT_EQ(resetMarkSetting(), ResetMark::NormalModes);
    modes = EC;
    EXPECT_EQ(describe(parsePrintLine(QStringLiteral("a\\Rb"), modes, resetMarkSetting())),
              describe({{"a", EC}, {"b", N}}));
}

TEST(PrintFile, LinesEndAtCrLfOrLf)
{
    struct Case {
        QString text;
        QStringList lines;
    };
    const QList<Case> cases = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"a\r\n\r\n", {"a", ""}},
        {"\r\n", {""}},
        {"a\r\nb\r", {"a", "b"}},
    };
    for (const Case& k : cases) EXPECT_EQ(splitPrintLines(k.text), k.lines) << qPrintable(k.text);
}

TEST(PrintFile, DecodesTheSingleByteCodePage)
{
    const QList<PrintPage> pages = layoutPrintFile(QByteArray("caf\xe9 \x80 5.00\r\n"), 72);
    ASSERT_EQ(pages.size(), 1);
    ASSERT_EQ(pages[0].size(), 1);
    EXPECT_EQ(pages[0][0].value(0).text, QString::fromUtf8("café € 5.00"));
}

TEST_F(PrintSettings, FormLengthByFileName)
{
    const QList<std::pair<QString, int>> defaults = {
        {"rcpt.prn", 30}, {"RCPT.PRN", 30}, {"rcpt2.prn", 30},  {"Ins.prn", 28},    {"bll.prn", 36},
        {"bll12.prn", 36}, {"/home/u/Sotrava/bll65535.prn", 36}, {"os.prn", 72},
        {"dlist.prn", 72}, {"21.prn", 72},   {"bll.txt", 72},
    };
    for (const auto& [name, lines] : defaults) EXPECT_EQ(formLength(name), lines) << qPrintable(name);

    Settings::Set(QStringLiteral("PrintForms"), QStringLiteral("os.prn"), QStringLiteral("71"));
    Settings::Set(QStringLiteral("PrintForms"), QStringLiteral("bll*.prn"), QStringLiteral("30"));
    Settings::Set(QStringLiteral("PrintForms"), QStringLiteral("bll7.prn"), QStringLiteral("40"));
    Settings::Set(QStringLiteral("PrintForms"), QStringLiteral("rcpt.prn"), QStringLiteral("none"));
    EXPECT_EQ(formLength(QStringLiteral("/x/os.prn")), 71);
    EXPECT_EQ(formLength(QStringLiteral("bll3.prn")), 30);
    EXPECT_EQ(formLength(QStringLiteral("bll7.prn")), 40);
    EXPECT_EQ(formLength(QStringLiteral("rcpt.prn")), 30); // not a number: the table holds
    EXPECT_EQ(formLength(QStringLiteral("rpt.prn")), 72);
    // The length the file was written in comes before the name's, after the settings.
    EXPECT_EQ(formLength(QStringLiteral("rpt.prn"), 71), 71);
    EXPECT_EQ(formLength(QStringLiteral("rps.prn"), 74), 74);
    EXPECT_EQ(formLength(QStringLiteral("os.prn"), 72), 71);
    EXPECT_EQ(formLength(QStringLiteral("bll3.prn"), 36), 30);
}

TEST(PrintFile, PagesAreCutByTheFormLength)
{
    auto numbered = [](int n) {
        QStringList lines;
        for (int i = 1; i <= n; ++i) lines << QStringLiteral("line %1").arg(i);
        return lines;
    };
    auto sizes = [](const QList<QStringList>& pages) {
        QList<qsizetype> s;
        for (const QStringList& p : pages) s << p.size();
        return s;
    };
    EXPECT_EQ(sizes(cutPages(numbered(150), 72)), (QList<qsizetype>{72, 72, 6}));
    EXPECT_EQ(sizes(cutPages(numbered(144), 72)), (QList<qsizetype>{72, 72}));
    EXPECT_EQ(sizes(cutPages(numbered(100), 36)), (QList<qsizetype>{36, 36, 28}));
    EXPECT_EQ(sizes(cutPages(numbered(30), 30)), (QList<qsizetype>{30}));
    EXPECT_EQ(sizes(cutPages({}, 72)), (QList<qsizetype>{}));
    const QList<QStringList> pages = cutPages(numbered(150), 72);
    EXPECT_EQ(pages[1].first(), QStringLiteral("line 73"));
    EXPECT_EQ(pages[2].last(), QStringLiteral("line 150"));

    // A one-page report of 74 lines on a form of 72: the two padding lines past the
    // form (blank, or holding marks only) make no page of their own; text there does.
    QStringList padded = numbered(72);
    padded << QString() << QStringLiteral("\\e\\d  ");
    EXPECT_EQ(sizes(cutPages(padded, 72)), (QList<qsizetype>{72}));
    padded << QStringLiteral("Zoruzoredod Ivorevu   ");
    EXPECT_EQ(sizes(cutPages(padded, 72)), (QList<qsizetype>{72, 3}));
}

TEST(PrintFile, RenderedPdfHasOnePageObjectPerPageOnAFormSizedPage)
{
    QByteArray text;
    for (int i = 1; i <= 100; ++i) text += QStringLiteral("\\D%1\\d \\Cbill line\\c\r\n").arg(i).toLatin1();
    const QList<PrintPage> pages = layoutPrintFile(text, 36);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(pages[2].size(), 28);
    EXPECT_EQ(describe(pages[1][0]), describe({{"37", D}, {" ", N}, {"bill line", C}}));

    const QString pdf = testenv::tempFolder() + QStringLiteral("/render/bll1.pdf");
    QDir().mkpath(testenv::tempFolder() + QStringLiteral("/render"));
    QString why;
    ASSERT_TRUE(renderPrintPdf(pages, 36, pdf, QStringLiteral("bll1.prn"), &why)) << qPrintable(why);
    EXPECT_EQ(pdfPageCount(pdf), 3);
    // 8.5 inches wide; 36 lines at six to the inch plus two quarter-inch margins.
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("/MediaBox [0 0 612.000000 468.000000]"));

    EXPECT_FALSE(renderPrintPdf(pages, 36, QStringLiteral("/nonexistent-folder/x.pdf"), QString(), &why));
    EXPECT_FALSE(why.isEmpty());
}
