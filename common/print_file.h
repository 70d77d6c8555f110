#pragma once
// The print-file writer every report shares.
//
// A report prints by writing a plain text file in the application folder and handing
// it to the spooler, which puts it on paper. The file is single-byte text (cp1252),
// every line ending in CR LF, laid out in pages of a fixed number of lines: a header
// (given by the report, written at the top of every page), body lines, and a footer
// followed by empty lines up to the page length. A body row starts a new page when the
// line count is above the break line.
//
// Pages and documents. The file counts its pages, and the pages of the document they
// belong to: a file may hold several documents one after the other (the bills of a
// unit, each starting on a page of its own), started by newDocument(). The header may
// depend on the page (startWithHeader()): a bill's second page opens with a
// continuation header that counts the bill's earlier pages.
//
// The footer. By default: an opening line (PageSetup::opening), two empty lines and the
// signature line. setFooterOpening() replaces the opening line (page totals, say);
// setFooter() replaces the whole footer, told how the page ends (a page break, the end
// of a document, the end of the file): "Continued on next page....." on a break, or
// lines after the signature (the payment terms of a bill). A page that holds only its
// header gets no footer at all when the page set-up says so (and is then not filled).
//
// The printer-mode marks "\E".."\e" (expanded), "\D".."\d" (emphasised) and "\C".."\c"
// (condensed) are written as ordinary characters; the spooler gives them their effect.
// They never count in a field's width.
//
// Fields: field() fits a text to its width. An amount wider than its field prints whole,
// never cut; any other text is cut, a code of digits too. A line of several fields is
// laid out by FieldLine (print_field.h), which keeps an amount from touching its
// neighbours.
//
// What each report lays out stays in the report, as data (print_plan.h); the writer
// only carries what they all share.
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
    /// False: a page that holds only its header gets no footer and no fill (a print
    /// without rows is then its header alone).
    bool footerOnHeaderOnlyPage = true;
    /// True: a row starts a new page only when the line count is exactly one above the
    /// break line (a block of lines that carries the count past it leaves the rest of
    /// the page to the rows after it).
    bool breakOnlyAtLine = false;
};

/// How a page ends, as a footer is told. The page set-up's footer treats a document's
/// end as a last page.
enum class PageEnd {
    Break,     ///< the document goes on over the next page
    Document,  ///< the document ends; another starts on the next page
    Last       ///< the last page of the file
};

/// Where the page being written stands.
struct PageInfo {
    int page = 1;      ///< the page of its document, from 1
    int document = 1;  ///< the document of the file, from 1
    int filePage = 1;  ///< the page of the file, from 1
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
    /// The header of a page, asked for at the top of every page.
    using HeaderHook = std::function<QStringList(const PageInfo&)>;
    /// The whole footer of a page (the empty lines that fill the page follow it).
    using FooterHook = std::function<QStringList(PageEnd)>;

    /// The file `fileName` in the application folder, laid out on `setup` pages.
    explicit PrintFile(const QString& fileName, PageSetup setup = kReportPage);
    ~PrintFile();
    PrintFile(const PrintFile&) = delete;
    PrintFile& operator=(const PrintFile&) = delete;

    /// Opens the file (replacing what it held) and writes the first page's header.
    /// The header is written again at the top of every following page. False when the
    /// file cannot be made (finish() and spool() then report the failure).
    bool start(const QStringList& header);
    /// The same with a header that depends on the page (a continuation header).
    bool startWithHeader(HeaderHook header);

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
    /// Ends the document (its footer) and starts the next one on a new page, whose
    /// page count starts again at 1.
    void newDocument();
    /// The footer of a page that ends as `end` says, then empty lines up to the page
    /// length. The line count is 0 afterwards.
    void footer(PageEnd end);
    void footer(bool lastPage) { footer(lastPage ? PageEnd::Last : PageEnd::Break); }
    /// A footer opening of the report's own instead of the page set-up's: the lines
    /// before the two empty lines and the signature (a rule and the page totals, say),
    /// asked for at every footer with whether it closes the last page.
    void setFooterOpening(std::function<QStringList(bool lastPage)> opening) { footerOpening_ = std::move(opening); }
    /// A whole footer of the report's own, told how the page ends (signedFooter() builds
    /// the usual one around lines of the report's own).
    void setFooter(FooterHook footer) { footer_ = std::move(footer); }

    /// The last page's footer, then spool().
    PrintResult finish();
    /// Closes the file and hands it to the spooler. Any failure since start() (the
    /// file could not be made or written, or the spooler did not start) gives
    /// kCannotPrint; the file is closed either way and nothing is shown.
    PrintResult spool();

    /// Lines written on the current page, the header's included.
    int lineCount() const { return lineCount_; }
    /// True while the current page holds its header and nothing else.
    bool headerOnly() const { return bodyLines_ == 0; }
    /// Where the current page stands.
    const PageInfo& pageInfo() const { return page_; }
    /// Full path of the file.
    QString path() const { return path_; }
    bool failed() const { return failed_; }
    const PageSetup& setup() const { return setup_; }

    // Line pieces shared by every layout.

    /// The text fitted to `width` ("L" text then blanks, "R" blanks then text, "C"
    /// centred): a longer text is cut, except an amount, which prints whole.
    static QString field(const QString& text, int width, const QString& align);
    /// True when a text reads as a number as reports show them: a sign, digits (grouped
    /// by commas or not, no leading zero before another digit), a decimal part.
    static bool isNumber(const QString& text);
    /// A "0.00" field's text: a number written with exactly two decimals, no grouping,
    /// a minus sign before a negative value; a text that is not a number stays as it is
    /// (so an empty cell stays empty).
    static QString fixed2(const QString& text);
    /// A rule of 80 "-".
    static QString rule();
    /// The signature line: "Zoruzoredod Ivorevu   " right-aligned in 80 characters.
    static QString signature();
    /// The usual footer around lines of a report's own: `opening`, two empty lines, the
    /// signature line, then `after`.
    static QStringList signedFooter(const QStringList& opening, const QStringList& after = {});

    /// The message of a failed print, which the screen shows.
    static const QString kCannotPrint;

private:
    void write(const QString& text);
    void writeHeader();
    QStringList defaultFooter(PageEnd end) const;

    QString path_;
    PageSetup setup_;
    HeaderHook header_;
    FooterHook footer_;
    std::function<QStringList(bool)> footerOpening_;
    std::unique_ptr<QFile> file_;
    PageInfo page_;
    int lineCount_ = 0;
    int bodyLines_ = 0;
    bool failed_ = false;
    bool started_ = false;
};

} // namespace common
