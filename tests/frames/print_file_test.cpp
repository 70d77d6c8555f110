// The print-file writer on its own: pages, footers, fill, code page, failures.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <sys/stat.h>

#include "common/print_field.h"
#include "common/print_file.h"
#include "common/print_plan.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "platform/sheet.h"
#include "platform/slip_render.h"
#include "tests/frames/frames_support.h"
#include "tests/platform_slips/example_slip.h"
#include "tests/support/test_env.h"

using common::FooterOpening;
using common::PageSetup;
using common::PrintFile;

namespace {

class PrintFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testenv::prompter().clear();
        framestest::useHarmlessSpooler();
        QFile::remove(QDir(plat::appFolder()).filePath(QStringLiteral("w.prn")));
    }
    void TearDown() override { testenv::prompter().clear(); }
};

TEST_F(PrintFileTest, TwoPagesMatchTheExpectedFile)
{
    PrintFile out(QStringLiteral("w.prn"), PageSetup{14, 8, FooterOpening::RuleOrEmptyOnLast});
    ASSERT_TRUE(out.start({QStringLiteral("Two Page Title"), PrintFile::rule()}));
    for (int i = 1; i <= 8; ++i) out.row(QStringLiteral("row %1").arg(i));
    EXPECT_EQ(out.lineCount(), 3);
    ASSERT_TRUE(out.finish().ok());
    EXPECT_EQ(framestest::readFile(out.path()), framestest::readFile(framestest::dataFile("writer_two_pages.prn")));
    EXPECT_TRUE(testenv::prompter().shown.empty());
    EXPECT_TRUE(framestest::spooledCopyOf(out.path()));
}

TEST_F(PrintFileTest, FooterOpeningsAndFill)
{
    struct Case {
        FooterOpening opening;
        int bodyLines;
        QStringList footerStart;  // the lines after the body, up to the signature
        int totalLines;
    };
    const QString rule = PrintFile::rule();
    const std::vector<Case> cases = {
        {FooterOpening::RuleOrEmptyOnLast, 2, {QString(), QString(), QString()}, 20},
        {FooterOpening::AlwaysRule, 2, {rule, QString(), QString()}, 20},
        {FooterOpening::None, 2, {QString(), QString()}, 20},
        // A page already longer than its length gets no fill line.
        {FooterOpening::RuleOrEmptyOnLast, 25, {QString(), QString(), QString()}, 30},
    };
    for (const Case& c : cases) {
        PrintFile out(QStringLiteral("w.prn"), PageSetup{20, 100, c.opening});
        ASSERT_TRUE(out.start({QStringLiteral("H")}));
        for (int i = 0; i < c.bodyLines; ++i) out.line(QStringLiteral("b"));
        ASSERT_TRUE(out.finish().ok());
        const QByteArray bytes = framestest::readFile(out.path());
        ASSERT_TRUE(bytes.endsWith("\r\n"));
        const QList<QByteArray> lines = framestest::crlfLines(bytes);
        EXPECT_EQ(lines.size(), c.totalLines) << int(c.opening) << " " << c.bodyLines;
        int at = 1 + c.bodyLines;
        for (const QString& expected : c.footerStart) EXPECT_EQ(lines.value(at++), expected.toLatin1());
        EXPECT_EQ(lines.value(at), PrintFile::signature().toLatin1());
        for (int i = at + 1; i < lines.size(); ++i) EXPECT_EQ(lines[i], "");
    }
}

TEST_F(PrintFileTest, AFooterOpeningOfTheReportsOwn)
{
    // Page totals in the footer: a rule, the running total and a rule on a full page;
    // a rule and two empty lines on the last. The page stays 12 lines long.
    PrintFile out(QStringLiteral("w.prn"), PageSetup{12, 4, FooterOpening::RuleOrEmptyOnLast});
    int total = 0;
    out.setFooterOpening([&total](bool lastPage) {
        if (lastPage) return QStringList{PrintFile::rule(), QString(), QString()};
        return QStringList{PrintFile::rule(), QStringLiteral("Page Total %1").arg(total), PrintFile::rule()};
    });
    ASSERT_TRUE(out.start({QStringLiteral("H")}));
    for (int i = 1; i <= 6; ++i) {
        out.row(QString::number(i));
        total += i;
    }
    ASSERT_TRUE(out.finish().ok());
    const QList<QByteArray> lines = framestest::crlfLines(framestest::readFile(out.path()));
    ASSERT_EQ(lines.size(), 24);
    const QByteArray rule = PrintFile::rule().toLatin1();
    // Page 1: the header, rows 1 to 4, the footer (the total counts the rows written so far).
    EXPECT_EQ(lines.mid(4, 4), (QList<QByteArray>{"4", rule, "Page Total 10", rule}));
    EXPECT_EQ(lines.value(10), PrintFile::signature().toLatin1());
    // Page 2: the header, rows 5 and 6, the last footer.
    EXPECT_EQ(lines.mid(12, 6), (QList<QByteArray>{"H", "5", "6", rule, "", ""}));
    EXPECT_EQ(lines.value(20), PrintFile::signature().toLatin1());
}

TEST_F(PrintFileTest, AWholeFooterByHowThePageEnds)
{
    // A page break, a document's end and the file's end each get their own footer, the
    // last with lines after the signature; a page that holds only its header gets none.
    PrintFile out(QStringLiteral("w.prn"), PageSetup{10, 3, FooterOpening::AlwaysRule, false});
    out.setFooter([](common::PageEnd end) {
        switch (end) {
        case common::PageEnd::Break: return QStringList{QStringLiteral("Continued on next page.....")};
        case common::PageEnd::Document: return PrintFile::signedFooter({QStringLiteral("end of document")});
        case common::PageEnd::Last: break;
        }
        return PrintFile::signedFooter({PrintFile::rule()}, {QStringLiteral("terms")});
    });
    ASSERT_TRUE(out.start({QStringLiteral("H")}));
    for (const char* row : {"a", "b", "c", "d"}) out.row(QString::fromLatin1(row));  // d opens page 2
    out.newDocument();
    out.breakPage();  // page 3 holds its header only: no footer, no fill
    out.row(QStringLiteral("e"));
    ASSERT_TRUE(out.finish().ok());
    const QByteArray sig = PrintFile::signature().toLatin1();
    const QByteArray rule = PrintFile::rule().toLatin1();
    const QList<QByteArray> expected = {
        "H", "a", "b", "c", "Continued on next page.....", "", "", "", "", "",  // page 1
        "H", "d", "end of document", "", "", sig, "", "", "", "",              // page 2
        "H",                                                                     // page 3
        "H", "e", rule, "", "", sig, "terms", "", "", "",                       // page 4
    };
    EXPECT_EQ(framestest::crlfLines(framestest::readFile(out.path())), expected);
}

TEST_F(PrintFileTest, AHeaderPerPageCountsTheDocumentsPages)
{
    // The header is asked for at the top of every page with the page of its document,
    // the document and the page of the file; a new document counts its pages from 1.
    PrintFile out(QStringLiteral("w.prn"), PageSetup{8, 2, FooterOpening::None});
    ASSERT_TRUE(out.startWithHeader([](const common::PageInfo& p) {
        return QStringList{QStringLiteral("page %1 of document %2, sheet %3").arg(p.page).arg(p.document).arg(p.filePage)};
    }));
    out.row(QStringLiteral("a"));
    out.row(QStringLiteral("b"));
    out.row(QStringLiteral("c"));  // a new page
    out.newDocument();
    out.row(QStringLiteral("d"));
    out.breakPage();
    EXPECT_EQ(out.pageInfo().page, 2);
    EXPECT_EQ(out.pageInfo().document, 2);
    EXPECT_EQ(out.pageInfo().filePage, 4);
    ASSERT_TRUE(out.finish().ok());
    QList<QByteArray> headers;
    for (const QByteArray& l : framestest::crlfLines(framestest::readFile(out.path())))
        if (l.startsWith("page")) headers << l;
    EXPECT_EQ(headers, (QList<QByteArray>{"page 1 of document 1, sheet 1", "page 2 of document 1, sheet 2",
                                          "page 1 of document 2, sheet 3", "page 2 of document 2, sheet 4"}));
}

TEST_F(PrintFileTest, BlockRowStaysOnOnePageAndBreakComesBeforeTheRow)
{
    // Break after 5: a three-line block started at count 5 runs to 8 on the same page.
    PrintFile out(QStringLiteral("w.prn"), PageSetup{12, 5, FooterOpening::RuleOrEmptyOnLast});
    ASSERT_TRUE(out.start({QStringLiteral("H1"), QStringLiteral("H2")}));
    out.row(QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});  // 2 -> 5
    out.row(QStringList{QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("f")});  // 5 -> 8
    EXPECT_EQ(out.lineCount(), 8);
    EXPECT_TRUE(out.breakIfFull());
    EXPECT_EQ(out.lineCount(), 2);
    EXPECT_FALSE(out.breakIfFull());
    ASSERT_TRUE(out.finish().ok());
    const QList<QByteArray> lines = framestest::crlfLines(framestest::readFile(out.path()));
    // Page 1: 8 lines and the footer's 4, no fill beyond 12; page 2 starts with the header.
    EXPECT_EQ(lines.value(7), "f");
    EXPECT_EQ(lines.value(8), PrintFile::rule().toLatin1());
    EXPECT_EQ(lines.value(12), "H1");
    EXPECT_EQ(lines.size(), 24);
}

TEST_F(PrintFileTest, WritesCp1252AndCrLf)
{
    PrintFile out(QStringLiteral("w.prn"));
    ASSERT_TRUE(out.start({QStringLiteral("Caf\u00e9 \u20ac5")}));
    ASSERT_TRUE(out.finish().ok());
    const QByteArray bytes = framestest::readFile(out.path());
    EXPECT_TRUE(bytes.startsWith(QByteArray("Caf\xe9 \x80" "5\r\n")));
    EXPECT_EQ(bytes.count("\r\n"), 72);
    EXPECT_EQ(bytes.count('\n'), 72);
}

TEST_F(PrintFileTest, FieldsAndAmounts)
{
    const std::vector<std::pair<QString, QString>> amounts = {
        {"12.5", "12.50"}, {"-3", "-3.00"}, {"0", "0.00"}, {"2.675", "2.68"}, {"-2.675", "-2.68"},
        {"1,234.5", "1234.50"}, {"", ""}, {"Total", "Total"}, {"Rs. 5", "Rs. 5"}, {" 7 ", "7.00"},
    };
    for (const auto& [in, out] : amounts) EXPECT_EQ(PrintFile::fixed2(in), out) << qPrintable(in);
    // An amount wider than its field prints whole, never with digits cut; the blanks
    // around it give way before a digit does; a date too. A text is cut, and so is a
    // code or voucher number of digits unless the caller says it is a number.
    const std::vector<std::tuple<QString, int, QString, bool, QString>> fields = {
        {"123456.78", 8, "R", false, "123456.78"}, {"123456.78", 9, "R", false, "123456.78"},
        {"-1234", 4, "L", true, "-1234"},          {"-1234", 4, "L", false, "-123"},
        {"1,23,456", 6, "R", false, "1,23,456"},   {"12.50", 8, "R", false, "   12.50"},
        {"Grand Total", 5, "L", false, "Grand"},   {"Grand Total", 5, "L", true, "Grand"},
        {"007123", 4, "L", false, "0071"},         {"03-Jan-2010", 10, "L", false, "03-Jan-2010"},
        {"12 ", 2, "R", false, "12"},              {"1234567890", 8, "L", false, "12345678"},
        {"1234567890", 8, "L", true, "1234567890"}, {" 1234.50 ", 7, "R", false, "1234.50"},
        {" 1234.50 ", 8, "L", false, "1234.50 "},  {"1234567.50", 6, "C", false, "1234567.50"},
        {" 03-12-2026", 8, "R", false, "03-12-2026"}, {"03/12/26", 6, "L", false, "03/12/26"},
        {"03-Dec-2026", 12, "R", false, " 03-Dec-2026"}, {"A03-Dec-2026", 10, "L", false, "A03-Dec-20"},
    };
    for (const auto& [text, width, align, number, out] : fields)
        EXPECT_EQ(common::fitField(text, width, align, number), out) << qPrintable(text) << " in " << width;
    EXPECT_EQ(PrintFile::field(QStringLiteral("1234567890"), 8, QStringLiteral("L")), QStringLiteral("12345678"));
    EXPECT_EQ(PrintFile::field(QStringLiteral("1234567.50"), 8, QStringLiteral("L")), QStringLiteral("1234567.50"));
    // In a print plan: a number cell or a "0.00" field is a number; digits kept as text
    // (a code) are cut, unless the layout marks the field whole (a document number).
    plat::SheetModel sheet;
    sheet.setNumber(1, 1, 123456789);
    sheet.setText(1, 2, QStringLiteral("123456789"));
    sheet.setText(1, 3, QStringLiteral("1234567"));
    EXPECT_EQ((common::Field{1, 8}.text(sheet, 1)), QStringLiteral("123456789"));
    EXPECT_EQ((common::Field{2, 8}.text(sheet, 1)), QStringLiteral("12345678"));
    EXPECT_EQ(common::wholeTexts({{2, 8}}, {2}).value(0).text(sheet, 1), QStringLiteral("123456789"));
    EXPECT_EQ((common::Field{3, 8, common::Align::Right, common::FieldFormat::Fixed2}.text(sheet, 1)),
              QStringLiteral("1234567.00"));
    EXPECT_EQ(PrintFile::field(QString(), 3, QStringLiteral("L")), QStringLiteral("   "));
    EXPECT_EQ(PrintFile::rule(), QString(80, u'-'));
    EXPECT_EQ(PrintFile::signature().size(), 80);
    EXPECT_TRUE(PrintFile::signature().endsWith(QStringLiteral("Zoruzoredod Ivorevu   ")));
}

// A line's fields at their columns: an amount never prints as stars or loses a digit,
// never touches the text beside it, and the line grows only by what the amount needs;
// headings keep a blank between them the same way, each whole unless the layout cuts
// it. A piece is a field ("L", "R", "C"; `number` as a number cell; `heading` 1 a
// heading, 2 one the layout cuts to its field), blanks ("") or marks ("M").
TEST(FieldLineTest, AmountsTakeTheRoomTheyNeed)
{
    struct Piece {
        const char* text;
        int width;
        const char* align;
        bool number = false;
        int heading = 0;
    };
    struct Case {
        const char* what;
        std::vector<Piece> pieces;
        const char* out;
    };
    const std::vector<Case> cases = {
        {"fits", {{"A001", 6, "L"}, {"1234.50", 10, "R"}}, "A001     1234.50"},
        {"exactly fills after blanks", {{"Raman", 8, "L"}, {"1234.50", 7, "R"}}, "Raman   1234.50"},
        {"exactly fills after a full text", {{"Raman", 5, "L"}, {"1234.50", 7, "R"}}, "Raman 1234.50"},
        {"exactly fills, a full text after", {{"1234.50", 7, "L"}, {"Raman", 5, "L"}}, "1234.50 Raman"},
        {"two adjacent full fields", {{"940706.00", 10, "R"}, {"1084863.00", 10, "R"}}, " 940706.00 1084863.00"},
        {"two full fields of number cells",
         {{"12345678", 8, "R", true}, {"87654321", 8, "R", true}},
         "12345678 87654321"},
        {"one wider, into the blanks before it",
         {{"Grand Total", 15, "L"}, {"1913653.00", 8, "R"}},
         "Grand Total  1913653.00"},
        {"one wider, across an empty field",
         {{"Net", 3, "L"}, {"", 4, "R"}, {"1913653.00", 8, "R"}},
         "Net  1913653.00"},
        {"one wider, the line grows", {{"Grand Total", 12, "L"}, {"1913653.00", 8, "R"}}, "Grand Total 1913653.00"},
        {"one wider at the line's start", {{"1913653.00", 8, "R"}, {"12.00", 10, "R"}}, "1913653.00   12.00"},
        {"one wider pushes a full one, the next goes back to its column",
         {{"1913653.00", 8, "R"}, {"1084863.00", 10, "R"}, {"5.00", 6, "R"}, {"7.00", 10, "R"}},
         "1913653.00 1084863.00 5.00    7.00"},
        {"negative amounts",
         {{"Net", 4, "L"}, {"-1913653.00", 8, "R"}, {"-1,084,863", 9, "R"}},
         "Net -1913653.00 -1,084,863"},
        {"left aligned, wider, into the next field's blanks",
         {{"1234567.50", 6, "L"}, {"12.00", 10, "R"}},
         "1234567.50 12.00"},
        {"left aligned, wider, the next pushed", {{"1234567.50", 6, "L"}, {"12.00", 8, "R"}}, "1234567.50 12.00"},
        {"right aligned, wider, after a right-aligned one",
         {{"10.00", 10, "R"}, {"12345678.50", 10, "R"}, {"20.00", 10, "R"}},
         "     10.00 12345678.50   20.00"},
        {"centred, wider", {{"ab", 2, "L"}, {"1234567.50", 6, "C"}, {"cd", 2, "L"}}, "ab 1234567.50 cd"},
        {"texts keep their cuts and may touch", {{"Grand Total", 5, "L"}, {"ABCDEF", 4, "L"}}, "GrandABCD"},
        {"a code of digits is cut", {{"007123", 4, "L"}, {"12.00", 6, "R"}}, "0071 12.00"},
        {"a number cell of digits is whole", {{"123456789", 4, "L", true}, {"Name", 4, "L"}}, "123456789 Name"},
        {"blanks of the layout give room",
         {{"12.00", 5, "R"}, {"", 3, ""}, {"1234567.50", 6, "R"}, {"", 2, ""}, {"x", 1, "L"}},
         "12.00 1234567.50 x"},
        {"marks take no room",
         {{"\\C", 0, "M"}, {"Grand Total", 12, "L"}, {"\\D", 0, "M"}, {"1913653.00", 8, "R"}, {"\\d", 0, "M"},
          {"940706.00", 9, "R"}, {"\\c", 0, "M"}},
         "\\CGrand Total \\D1913653.00\\d 940706.00\\c"},
        {"headings a blank apart, each whole",
         {{"Cheque", 10, "R", false, 1}, {"Collectable", 10, "R", false, 1}, {"Collectable", 10, "R", false, 1}},
         "    Cheque Collectable Collectable"},
        {"a wide heading reaches into the blanks before it",
         {{"Journals", 9, "R", false, 1}, {"", 10, "R", false, 1}, {"Dishonoured", 10, "R", false, 1}},
         " Journals         Dishonoured"},
        {"a heading the layout cuts keeps its cut, a blank apart",
         {{"Balance", 10, "R", false, 1}, {"Contribution", 10, "R", false, 2}, {"Contribution", 10, "R", false, 2},
          {"Short", 10, "R", false, 1}},
         "   Balance Contributi Contributi   Short"},
        {"headings that fill their fields",
         {{"Spons", 6, "R", false, 1}, {"Free", 4, "R", false, 1}, {"Bonus", 5, "R", false, 1}, {"Total", 6, "R", false, 1}},
         " Spons Free Bonus Total"},
        {"no amount wider: the layout as it is",
         {{"\\C", 0, "M"}, {"1", 8, "L"}, {"A001", 10, "L"}, {"Raman", 23, "L"}, {"1,235", 10, "R"}, {"\\c", 0, "M"}},
         "\\C1       A001      Raman                       1,235\\c"},
    };
    for (const Case& c : cases) {
        common::FieldLine line;
        for (const Piece& p : c.pieces) {
            const QString text = QString::fromLatin1(p.text), align = QString::fromLatin1(p.align);
            if (align == QLatin1String("M"))
                line.marks(text);
            else if (align.isEmpty())
                line.blanks(p.width);
            else if (p.heading > 0)
                line.heading(text, p.width, align, p.heading == 2);
            else
                line.field(text, p.width, align, p.number);
        }
        EXPECT_EQ(line.text(), QString::fromLatin1(c.out)) << c.what;
        EXPECT_FALSE(line.text().contains(u'*')) << c.what;
    }
}

TEST_F(PrintFileTest, SpoolerThatCannotStart)
{
    plat::Settings::Set(QStringLiteral("Print"), QStringLiteral("Spooler"), QStringLiteral("/nonexistent/spooler"));
    PrintFile out(QStringLiteral("w.prn"));
    ASSERT_TRUE(out.start({QStringLiteral("H")}));
    const common::PrintResult printed = out.finish();
    EXPECT_FALSE(printed.ok());
    EXPECT_EQ(printed.error, QStringLiteral("File Cannot be Printed.   "));
    EXPECT_TRUE(testenv::prompter().shown.empty()) << "the screen that printed shows it";
    // The file itself is complete and closed.
    EXPECT_EQ(framestest::readFile(out.path()).count("\r\n"), 72);
}

TEST_F(PrintFileTest, ThePageLengthGoesToTheSpoolerWithTheFile)
{
    // A spooler that notes the length of the pages it is told.
    const QString note = QDir(testenv::tempFolder()).filePath(QStringLiteral("form-length.txt"));
    const QString script = QDir(testenv::tempFolder()).filePath(QStringLiteral("form-spooler.sh"));
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("#!/bin/sh\nprintf '%s' \"$SOTRAVA_FORM_LENGTH\" > \"$0.$$.tmp\" && mv \"$0.$$.tmp\" \"" + note.toUtf8() +
            "\"\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    plat::Settings::Set(QStringLiteral("Print"), QStringLiteral("Spooler"), script);
    for (const int length : {71, 30}) {
        QFile::remove(note);
        PrintFile out(QStringLiteral("w.prn"), PageSetup{length, length - 11, FooterOpening::RuleOrEmptyOnLast});
        ASSERT_TRUE(out.start({QStringLiteral("H")}));
        ASSERT_TRUE(out.finish().ok());
        for (int waited = 0; waited < 10000 && !QFile::exists(note); waited += 20) QThread::msleep(20);
        EXPECT_EQ(framestest::readFile(note), QByteArray::number(length));
    }
}

TEST_F(PrintFileTest, FileThatCannotBeMade)
{
    const QString blocked = QDir(plat::appFolder()).filePath(QStringLiteral("blocked.prn"));
    QDir().mkpath(blocked);  // a folder where the file should go
    PrintFile out(QStringLiteral("blocked.prn"));
    EXPECT_FALSE(out.start({QStringLiteral("H")}));
    out.row(QStringLiteral("x"));
    EXPECT_EQ(out.finish().error, QStringLiteral("File Cannot be Printed.   "));
    EXPECT_TRUE(testenv::prompter().shown.empty());
    EXPECT_TRUE(framestest::waitForSpooled(300).isEmpty()) << "the spooler must not start";
    QDir(blocked).removeRecursively();
}

} // namespace

namespace {
int modeOf(const QString& path)
{
    struct stat st{};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}
} // namespace

// The application folder and what the program writes in it are the user's alone: no
// other user of the computer reads a receipt's print file, its PDF or an export, also
// where an earlier version left the folder and a file open to everyone.
TEST_F(PrintFileTest, TheApplicationFolderAndItsFilesAreTheUsersAlone)
{
    const QFile::Permissions shared = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    const QFile::Permissions folderOpen = shared | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    const int owner = 0600, folderAlone = 0700;
    const QString app = plat::appFolder();
    const QString exports = app + QStringLiteral("/Excel Files");
    QDir().mkpath(exports);
    ASSERT_TRUE(QFile::setPermissions(app, folderOpen));
    ASSERT_TRUE(QFile::setPermissions(exports, folderOpen));
    const QString prn = QDir(app).filePath(QStringLiteral("w.prn"));
    {
        QFile old(prn);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an earlier receipt\r\n");
    }
    ASSERT_TRUE(QFile::setPermissions(prn, shared));

    EXPECT_EQ(modeOf(plat::appFolder()), folderAlone);
    EXPECT_EQ(modeOf(plat::exportFolder()), folderAlone);
    PrintFile out(QStringLiteral("w.prn"), PageSetup{14, 8, FooterOpening::RuleOrEmptyOnLast});
    ASSERT_TRUE(out.start({QStringLiteral("Receipt")}));
    out.row(QStringLiteral("a line"));
    ASSERT_TRUE(out.finish().ok());
    EXPECT_EQ(modeOf(out.path()), owner);

    plat::SheetModel sheet;
    sheet.setText(1, 1, QStringLiteral("an export"));
    const QString workbook = plat::exportFolder() + QStringLiteral("/receipts.xlsx");
    QFile::remove(workbook);
    QString error;
    ASSERT_TRUE(sheet.saveWorkbook(workbook, &error)) << error.toStdString();
    EXPECT_EQ(modeOf(workbook), owner);

    const QString pdf = QDir(app).filePath(QStringLiteral("slips.pdf"));
    QFile::remove(pdf);
    ASSERT_TRUE(plat::renderSlipsPdf(plat::SlipDocument(testslip::exampleSlip(), testslip::twoSlips()), pdf, &error))
        << error.toStdString();
    EXPECT_EQ(modeOf(pdf), owner);
    QFile::remove(workbook);
    QFile::remove(pdf);
}
