/*
 * Writes a report page by page into a text file and passes it to the spooler. start() opens the
 * file and writes the first header; rows then go through row() or line() down to write(), and
 * finish() closes the last page and spools. Page breaks hang on lineCount_, which line() raises
 * and footer() resets. A failure sets failed_, which stops later writes and turns the final result
 * into kCannotPrint.
 */
#include "common/print_file.h"

#include <QDir>
#include <QRegularExpression>

#include "common/print_field.h"
#include "platform/decimal.h"
#include "platform/paths.h"
#include "platform/spooler.h"
#include "platform/text.h"

namespace common {

const QString PrintFile::kCannotPrint = QStringLiteral("File Cannot be Printed.   ");

namespace {
const QString kSignatureText = QStringLiteral("Zoruzoredod Ivorevu   ");
constexpr int kPageWidth = 80;
} // namespace

PrintFile::PrintFile(const QString& fileName, PageSetup setup)
    : path_(QDir(plat::appFolder()).filePath(plat::cleanFileNamePart(fileName).trimmed())), setup_(setup)
{
}

PrintFile::~PrintFile()
{
    if (file_ && file_->isOpen()) file_->close();
}

bool PrintFile::start(const QStringList& header)
{
    return startWithHeader([header](const PageInfo&) { return header; });
}

bool PrintFile::startWithHeader(HeaderHook header)
{
    header_ = std::move(header);
    started_ = true;
    file_ = std::make_unique<QFile>(path_);
    if (!plat::privateFile(path_) || !file_->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        failed_ = true;
        return false;
    }
    // Reset before the header, whose own lines count towards the page.
    lineCount_ = 0;
    page_ = PageInfo();
    writeHeader();
    return !failed_;
}

void PrintFile::writeHeader()
{
    if (header_)
        for (const QString& l : header_(page_)) line(l);
    // line() has counted the header as body lines; back at 0, headerOnly() is true until the next
    // line.
    bodyLines_ = 0;
}

void PrintFile::write(const QString& text)
{
    if (failed_ || !file_ || !file_->isOpen()) {
        failed_ = true;
        return;
    }
    QByteArray bytes = plat::toCp1252(text);
    bytes += "\r\n";
    if (file_->write(bytes) != bytes.size()) failed_ = true;
}

void PrintFile::line(const QString& text)
{
    write(text);
    ++lineCount_;
    ++bodyLines_;
}

// With breakAfter 61, a row arriving at count 61 still goes on the page and one at 62 starts a new
// page. Under breakOnlyAtLine only 62 breaks: a block that carries the count from 60 to 64 skips
// the break, and later rows stay on that page.
bool PrintFile::breakIfFull()
{
    if (setup_.breakOnlyAtLine ? lineCount_ != setup_.breakAfter + 1 : lineCount_ <= setup_.breakAfter) return false;
    breakPage();
    return true;
}

void PrintFile::row(const QStringList& lines)
{
    breakIfFull();
    for (const QString& l : lines) line(l);
}

void PrintFile::breakPage()
{
    // The footer comes before the counters move, so a footer hook that reads pageInfo() still sees
    // the page being closed.
    footer(PageEnd::Break);
    ++page_.page;
    ++page_.filePage;
    writeHeader();
}

void PrintFile::newDocument()
{
    footer(PageEnd::Document);
    ++page_.document;
    page_.page = 1;
    // Unlike page, filePage runs on through all documents.
    ++page_.filePage;
    writeHeader();
}

QStringList PrintFile::defaultFooter(PageEnd end) const
{
    // A document's end counts as last too, so under RuleOrEmptyOnLast it opens with an empty line,
    // not a rule.
    const bool last = end != PageEnd::Break;
    QStringList opening;
    if (footerOpening_) {
        opening = footerOpening_(last);
    } else {
        switch (setup_.opening) {
        case FooterOpening::RuleOrEmptyOnLast: opening << (last ? QString() : rule()); break;
        case FooterOpening::AlwaysRule: opening << rule(); break;
        case FooterOpening::None: break;
        }
    }
    return signedFooter(opening);
}

void PrintFile::footer(PageEnd end)
{
    if (!setup_.footerOnHeaderOnlyPage && headerOnly()) {
        lineCount_ = 0;
        return;
    }
    for (const QString& l : footer_ ? footer_(end) : defaultFooter(end)) line(l);
    // Empty lines up to the page length; a page already longer gets none.
    for (int n = lineCount_; n < setup_.pageLength; ++n) write(QString());
    lineCount_ = 0;
}

PrintResult PrintFile::finish()
{
    // Without a start() there is no page to close, and spool() then reports the failure.
    if (!failed_ && started_) footer(true);
    return spool();
}

PrintResult PrintFile::spool()
{
    bool ok = started_ && !failed_ && file_ && file_->isOpen();
    if (file_ && file_->isOpen()) {
        if (!file_->flush()) ok = false;
        file_->close();
        // Read after close(), which can itself fail while writing out what is left.
        if (file_->error() != QFileDevice::NoError) ok = false;
    }
    if (ok) {
        ok = plat::startSpooler(path_, setup_.pageLength);  // the spooler cuts its pages by it
    }
    if (!ok) {
        failed_ = true;
        return {kCannotPrint};
    }
    return {};
}

bool PrintFile::isNumber(const QString& text)
{
    // Groups may have two or three digits, so "1,234" and "12,34,567" match; "007", "1,5" and "5."
    // do not, while ".5" does.
    static const QRegularExpression number(
        QStringLiteral("^[-+]?((0|[1-9][0-9]{0,2}(,[0-9]{2,3})+|[1-9][0-9]*)(\\.[0-9]+)?|\\.[0-9]+)$"));
    return number.match(text.trimmed()).hasMatch();
}

QString PrintFile::field(const QString& text, int width, const QString& align)
{
    return fitField(text, width, align, false);
}

QString PrintFile::fixed2(const QString& text)
{
    std::optional<plat::Decimal> d = plat::Decimal::parse(text);
    if (!d) {
        // A grid number shown with digit grouping is still a number.
        QString plain = text;
        plain.remove(QLatin1Char(','));
        // Parsed again only if commas were removed and something is left: "1,234.5" is tried as
        // "1234.5", while "," stays as it is.
        if (plain != text && !plain.trimmed().isEmpty()) d = plat::Decimal::parse(plain);
    }
    return d ? d->format(2) : text;
}

QString PrintFile::rule() { return QString(kPageWidth, QLatin1Char('-')); }

QString PrintFile::signature() { return field(kSignatureText, kPageWidth, QStringLiteral("R")); }

QStringList PrintFile::signedFooter(const QStringList& opening, const QStringList& after)
{
    return opening + QStringList{QString(), QString(), signature()} + after;
}

} // namespace common
