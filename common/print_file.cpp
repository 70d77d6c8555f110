#include "common/print_file.h"

#include <QDir>

#include "common/textproc.h"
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
    header_ = header;
    started_ = true;
    file_ = std::make_unique<QFile>(path_);
    if (!file_->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        failed_ = true;
        return false;
    }
    lineCount_ = 0;
    for (const QString& l : header_) line(l);
    return !failed_;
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
}

bool PrintFile::breakIfFull()
{
    if (lineCount_ <= setup_.breakAfter) return false;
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
    footer(false);
    for (const QString& l : header_) line(l);
}

void PrintFile::footer(bool lastPage)
{
    if (footerOpening_) {
        for (const QString& l : footerOpening_(lastPage)) line(l);
    } else {
        switch (setup_.opening) {
        case FooterOpening::RuleOrEmptyOnLast: line(lastPage ? QString() : rule()); break;
        case FooterOpening::AlwaysRule: line(rule()); break;
        case FooterOpening::None: break;
        }
    }
    line();
    line();
    line(signature());
    // Empty lines up to the page length; a page already longer gets none.
    for (int n = lineCount_; n < setup_.pageLength; ++n) write(QString());
    lineCount_ = 0;
}

PrintResult PrintFile::finish()
{
    if (!failed_ && started_) footer(true);
    return spool();
}

PrintResult PrintFile::spool()
{
    bool ok = started_ && !failed_ && file_ && file_->isOpen();
    if (file_ && file_->isOpen()) {
        if (!file_->flush()) ok = false;
        file_->close();
        if (file_->error() != QFileDevice::NoError) ok = false;
    }
    if (ok) {
        ok = plat::startSpooler(path_);
    }
    if (!ok) {
        failed_ = true;
        return {kCannotPrint};
    }
    return {};
}

QString PrintFile::field(const QString& text, int width, const QString& align)
{
    return mdlSotrava::PadText(text, width, align);
}

QString PrintFile::fixed2(const QString& text)
{
    std::optional<plat::Decimal> d = plat::Decimal::parse(text);
    if (!d) {
        // A grid number shown with digit grouping is still a number.
        QString plain = text;
        plain.remove(QLatin1Char(','));
        if (plain != text && !plain.trimmed().isEmpty()) d = plat::Decimal::parse(plain);
    }
    return d ? d->format(2) : text;
}

QString PrintFile::rule() { return QString(kPageWidth, QLatin1Char('-')); }

QString PrintFile::signature() { return field(kSignatureText, kPageWidth, QStringLiteral("R")); }

} // namespace common
