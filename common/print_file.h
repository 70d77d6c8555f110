#pragma once
// The print-file writer every report shares.
//
// A report prints by writing a plain text file in the application folder (one fixed
// name per report, rewritten by every print) and handing it to the spooler, which
// puts it on paper. The file is single-byte text (cp1252), every line ending in CR LF,
// laid out in pages of a fixed number of lines: a header (given by the report, repeated
// at the top of every page), body lines, and a footer (closing line, two empty lines,
// the signature line) followed by empty lines up to the page length. A body row starts
// a new page when the line count is above the break line.
//
// The printer-mode marks "\E".."\e" (expanded), "\D".."\d" (emphasised) and "\C".."\c"
// (condensed) are written as ordinary characters; the spooler gives them their effect.
// They never count in a field's width: a report builds a line from marks and fields
// (field(), fixed2()) written one after the other.
//
// What each report lays out (its header lines, which grid cells go where) stays in the
// report; the writer only carries what they all share.
//
// The writer shows nothing: finish() and spool() return a PrintResult, and the screen
// that printed shows its message ("File Cannot be Printed.   ").
#include <QFile>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace common {

/// How a page footer opens.
enum class FooterOpening {
    RuleOrEmptyOnLast,  ///< a rule, or an empty line on the last page (most reports)
    AlwaysRule,         ///< a rule on every page, the last one too
    None                ///< no opening line: two empty lines and the signature only
};

struct PageSetup {
    int pageLength = 72;  ///< lines of every page once filled
    int breakAfter = 61;  ///< a row starts a new page when the line count is above this
    FooterOpening opening = FooterOpening::RuleOrEmptyOnLast;
};

/// How a print ended: the file went to the spooler (ok()), or the message the screen
/// shows. It has no bool conversion on purpose: a caller says what it tests.
struct [[nodiscard]] PrintResult {
    QString error;  ///< "" when the file went to the spooler, else "File Cannot be Printed.   "
    bool ok() const { return error.isEmpty(); }
};

/// The default page: 72 lines, a break after 61.
inline constexpr PageSetup kReportPage{72, 61, FooterOpening::RuleOrEmptyOnLast};
/// Bills and ledgers: 36 lines, a break after 28.
inline constexpr PageSetup kBillPage{36, 28, FooterOpening::RuleOrEmptyOnLast};

class PrintFile {
public:
    /// The file `fileName` in the application folder, laid out on `setup` pages.
    explicit PrintFile(const QString& fileName, PageSetup setup = kReportPage);
    ~PrintFile();
    PrintFile(const PrintFile&) = delete;
    PrintFile& operator=(const PrintFile&) = delete;

    /// Opens the file (replacing what it held) and writes the first page's header.
    /// The header is written again at the top of every following page. False when the
    /// file cannot be made (finish() and spool() then report the failure).
    bool start(const QStringList& header);

    /// A body row: breakIfFull(), then the row's lines, all on the same page.
    void row(const QStringList& lines);
    void row(const QString& line) { row(QStringList{line}); }
    /// Ends the page (footer, then the header of a new page) when the line count is
    /// above the break line; true when it did. Reports that test the page before they
    /// look at a row call it themselves and then write the row with line().
    bool breakIfFull();

    /// Writes lines as they come, counted but without the page-break test.
    void line(const QString& text = {});

    /// Ends the page (footer, not the last page) and starts the next with the header.
    void breakPage();
    /// The footer: the opening line(s), two empty lines, the signature line, then
    /// empty lines up to the page length. The line count is 0 afterwards.
    void footer(bool lastPage);
    /// A footer opening of the report's own instead of the page set-up's: the lines
    /// before the two empty lines and the signature (a rule and the page totals, say),
    /// asked for at every footer with whether it closes the last page.
    void setFooterOpening(std::function<QStringList(bool lastPage)> opening) { footerOpening_ = std::move(opening); }

    /// The last page's footer, then spool().
    PrintResult finish();
    /// Closes the file and hands it to the spooler. Any failure since start() (the
    /// file could not be made or written, or the spooler did not start) gives
    /// kCannotPrint; the file is closed either way and nothing is shown.
    PrintResult spool();

    /// Lines written on the current page, the header's included.
    int lineCount() const { return lineCount_; }
    void setLineCount(int n) { lineCount_ = n; }
    /// Full path of the file.
    QString path() const { return path_; }
    bool failed() const { return failed_; }
    const PageSetup& setup() const { return setup_; }

    // Line pieces shared by every layout.

    /// The text cut or padded to `width` ("L" text then blanks, "R" blanks then text, "C" centred).
    static QString field(const QString& text, int width, const QString& align);
    /// A "0.00" field's text: a number written with exactly two decimals, no grouping,
    /// a minus sign before a negative value; a text that is not a number stays as it is
    /// (so an empty cell stays empty).
    static QString fixed2(const QString& text);
    /// A rule of 80 "-".
    static QString rule();
    /// The signature line: "Zoruzoredod Ivorevu   " right-aligned in 80 characters.
    static QString signature();

    /// The message of a failed print, which the screen shows.
    static const QString kCannotPrint;

private:
    void write(const QString& text);

    QString path_;
    PageSetup setup_;
    QStringList header_;
    std::function<QStringList(bool)> footerOpening_;
    std::unique_ptr<QFile> file_;
    int lineCount_ = 0;
    bool failed_ = false;
    bool started_ = false;
};

} // namespace common
