/*
 * Turns the bytes of a print file into pages of styled runs and draws them to a PDF at
 * line-printer pitch. layoutPrintFile decodes the bytes, splits and cuts the lines, then parses
 * the marks with one PrintModes carried through the whole file; renderPrintPdf draws the result.
 * Both need the same form length, since the first cuts the pages by it and the second sizes the
 * paper by it. Widths are counted in columns of normal pitch, so parsing and drawing agree on
 * where each run starts.
 */
#include "platform/print_render.h"

#include "platform/paths.h"
#include "platform/settings.h"
#include "platform/text.h"

#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace plat {
namespace {

// Columns of normal pitch across the printable width, and condensed characters in it.
constexpr double kNormalColumns = 80.0;
constexpr double kCondensedColumns = 136.0;
// The form: 8 inches printable at ten characters to the inch, a quarter inch each side.
constexpr double kMarginInch = 0.25;
constexpr double kPrintableWidthInch = 8.0;
constexpr double kLinesPerInch = 6.0;

// A line holding only marks is blank too, since marks leave nothing on paper.
bool isBlank(const QString& line)
{
    for (QChar c : stripPrintMarks(line))
        if (!c.isSpace()) return false;
    return true;
}

} // namespace

ResetMark resetMarkSetting()
{
    const QString v = Settings::Get(QStringLiteral("Print"), QStringLiteral("ResetMark")).trimmed();
    if (v.compare(QLatin1String("normal"), Qt::CaseInsensitive) == 0 ||
        v.compare(QLatin1String("reset"), Qt::CaseInsensitive) == 0)
        return ResetMark::NormalModes;
    return ResetMark::Nothing;
}

PrintLine parsePrintLine(const QString& line, PrintModes& modes, ResetMark reset)
{
    PrintLine runs;
    QString pending;
    PrintModes pendingModes = modes;
    // Closes the pending text into a run, joining it to the previous run when the modes are equal.
    // In "a\E\eb" the modes go to expanded and back with no text between, so the result is the
    // single run "ab".
    auto flush = [&] {
        if (pending.isEmpty()) return;
        if (!runs.isEmpty() && runs.last().modes == pendingModes) runs.last().text += pending;
        else runs.append(PrintRun{pending, pendingModes});
        pending.clear();
    };
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == u'\\' && i + 1 < line.size()) {
            const QChar m = line.at(i + 1);
            bool mark = true;
            PrintModes next = modes;
            switch (m.unicode()) {
            case 'E': next.expanded = true; break;
            case 'e': next.expanded = false; break;
            case 'D': next.emphasised = true; break;
            case 'd': next.emphasised = false; break;
            case 'C': next.condensed = true; break;
            case 'c': next.condensed = false; break;
            case 'R':
                // The mark is swallowed under either setting, so "\R" never shows up as text.
                if (reset == ResetMark::NormalModes) next = PrintModes{};
                break;
            // For an unknown letter the backslash is kept as text, and the letter is read as an
            // ordinary character on the next turn.
            default: mark = false;
            }
            if (mark) {
                ++i;
                // A mark that repeats the current state is dropped without splitting the run.
                // Otherwise the text so far must be flushed before pendingModes changes, or it
                // would take on the new modes.
                if (!(next == modes)) {
                    flush();
                    modes = next;
                    pendingModes = modes;
                }
                continue;
            }
        }
        pending += c;
    }
    flush();
    return runs;
}

QString stripPrintMarks(const QString& line)
{
    // Starting from normal modes is enough here: the modes decide how text is divided into runs,
    // not which characters remain.
    PrintModes modes;
    QString out;
    for (const PrintRun& r : parsePrintLine(line, modes)) out += r.text;
    return out;
}

double columnsPerChar(const PrintModes& modes)
{
    // Condensed gives 80/136, about 0.59 of a column. Expanded and condensed together give about
    // 1.18, so 68 such characters fill the 80 columns.
    double w = modes.condensed ? kNormalColumns / kCondensedColumns : 1.0;
    return modes.expanded ? 2.0 * w : w;
}

double printWidth(const PrintLine& line)
{
    double w = 0;
    for (const PrintRun& r : line) w += r.text.size() * columnsPerChar(r.modes);
    return w;
}

QStringList splitPrintLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != u'\n') continue;
        qsizetype end = i;
        // The end > start test keeps an empty first line from reading before the text. "A\r\n\nB"
        // gives "A", "" and "B".
        if (end > start && text.at(end - 1) == u'\r') --end;
        lines.append(text.mid(start, end - start));
        start = i + 1;
    }
    if (start < text.size()) {
        QString last = text.mid(start);
        if (last.endsWith(u'\r')) last.chop(1);
        lines.append(last);
    }
    return lines;
}

int formLength(const QString& fileName, int written)
{
    const QString name = QFileInfo(fileName).fileName();
    const QString lower = name.toLower();
    const bool bill = lower.startsWith(QLatin1String("bll")) && lower.endsWith(QLatin1String(".prn"));

    auto setting = [](const QString& key) {
        bool ok = false;
        const int n = Settings::Get(QStringLiteral("PrintForms"), key).trimmed().toInt(&ok);
        // Zero, a negative number or text that is no number counts as no setting, and the search
        // goes on.
        return ok && n > 0 ? n : 0;
    };
    // The exact file name beats the pattern key. With no settings "bll07.prn" written at 40 lines
    // gives 40; a "bll*.prn" setting of 33 gives 33 instead.
    if (int n = setting(name)) return n;
    if (bill)
        if (int n = setting(QStringLiteral("bll*.prn"))) return n;
    if (written > 0) return written;

    // Every copy of a receipt ("rcpt.prn", "rcpt2.prn" ...) is on the receipt form.
    if (lower.startsWith(QLatin1String("rcpt")) && lower.endsWith(QLatin1String(".prn"))) return 30;
    if (lower == QLatin1String("ins.prn")) return 28;
    if (bill) return 36;
    return 72;
}

QList<QStringList> cutPages(const QStringList& lines, int formLength)
{
    QList<QStringList> pages;
    // A length of 0 would keep the loop below from advancing.
    if (formLength <= 0) formLength = 72;
    for (qsizetype i = 0; i < lines.size(); i += formLength) pages.append(lines.mid(i, formLength));
    // Only trailing pages are dropped; a blank page between printed ones stays. 75 lines on a
    // 36-line form make pages of 36, 36 and 3, and the third goes if its lines are blank. A wholly
    // blank file gives no pages.
    while (!pages.isEmpty() && std::all_of(pages.last().begin(), pages.last().end(), isBlank))
        pages.removeLast();
    return pages;
}

QList<PrintPage> layoutPrintFile(const QByteArray& bytes, int formLength, ResetMark reset)
{
    QList<PrintPage> pages;
    // Declared outside the loops so that a mode left open at the foot of one page still holds on
    // the next.
    PrintModes modes;
    for (const QStringList& lines : cutPages(splitPrintLines(fromCp1252(bytes)), formLength)) {
        PrintPage page;
        for (const QString& line : lines) page.append(parsePrintLine(line, modes, reset));
        pages.append(page);
    }
    return pages;
}

bool renderPrintPdf(const QList<PrintPage>& pages, int formLength, const QString& pdfPath,
                    const QString& title, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    // The same fallback as in cutPages, so the paper fits the pages cut there.
    if (formLength <= 0) formLength = 72;
    // Its user's alone, as the print file it is drawn from.
    if (!privateFile(pdfPath)) return fail(QStringLiteral("cannot write %1").arg(pdfPath));
    QPdfWriter writer(pdfPath);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("sotrava-spool"));
    writer.setResolution(720);
    // A 36-line form is 36/6 + 0.5 = 6.5 inches high and 8.5 inches wide.
    const QSizeF paper(kPrintableWidthInch + 2 * kMarginInch, formLength / kLinesPerInch + 2 * kMarginInch);
    writer.setPageSize(QPageSize(paper, QPageSize::Inch, QStringLiteral("Form %1 lines").arg(formLength),
                                 QPageSize::ExactMatch));
    // The quarter-inch margins are added by hand through left and top, so the writer must add
    // none.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));

    QPainter p;
    if (!p.begin(&writer)) return fail(QStringLiteral("cannot write %1").arg(pdfPath));

    const double dpi = writer.resolution();
    const double column = dpi * kPrintableWidthInch / kNormalColumns;
    const double lineHeight = dpi / kLinesPerInch;
    const double left = dpi * kMarginInch;
    const double top = dpi * kMarginInch;

    QFont normal(QStringLiteral("DejaVu Sans Mono"));
    normal.setStyleHint(QFont::TypeWriter);
    normal.setFixedPitch(true);
    normal.setPointSizeF(11);
    QFont bold = normal;
    bold.setBold(true);
    // Each face's own advance, so every mode can be scaled to its exact pitch.
    const double normalAdvance = QFontMetricsF(normal, &writer).horizontalAdvance(u'M');
    const double boldAdvance = QFontMetricsF(bold, &writer).horizontalAdvance(u'M');
    const double ascent = QFontMetricsF(normal, &writer).ascent();
    const double descent = QFontMetricsF(normal, &writer).descent();
    // Centres the height of the normal face within the line; bold runs share this baseline.
    const double baselineOffset = (lineHeight - (ascent + descent)) / 2 + ascent;

    for (qsizetype n = 0; n < pages.size(); ++n) {
        // The writer already starts with a first page, so a new one is needed only from the second
        // on.
        if (n > 0 && !writer.newPage()) return fail(QStringLiteral("cannot add a page to %1").arg(pdfPath));
        const PrintPage& page = pages[n];
        for (qsizetype l = 0; l < page.size(); ++l) {
            const double baseline = top + l * lineHeight + baselineOffset;
            double x = left;
            for (const PrintRun& run : page[l]) {
                const double pitch = column * columnsPerChar(run.modes);
                // A run of spaces draws nothing but still moves x on below, which keeps later runs
                // in their columns.
                if (!run.text.trimmed().isEmpty()) {
                    const QFont& f = run.modes.emphasised ? bold : normal;
                    const double advance = run.modes.emphasised ? boldAdvance : normalAdvance;
                    p.save();
                    p.setFont(f);
                    // Moving before scaling keeps x in page units. The scale is horizontal only,
                    // so expanded text grows wider but not taller, and each character takes
                    // exactly its pitch: 72 units normal, 144 expanded.
                    p.translate(x, baseline);
                    p.scale(pitch / advance, 1.0);
                    p.drawText(QPointF(0, 0), run.text);
                    p.restore();
                }
                x += pitch * run.text.size();
            }
        }
    }
    if (!p.end()) return fail(QStringLiteral("cannot finish %1").arg(pdfPath));
    return true;
}

} // namespace plat
