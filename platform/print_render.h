#pragma once
// Reading and drawing print files: the single-byte text the report screens write for
// the line printer, with its printer-mode marks, cut into pages by the form length.
//
// Marks inside the text switch the printer's modes and take no room on paper:
//   "\E" .. "\e"  expanded (double width)
//   "\D" .. "\d"  emphasised (bold, same width)
//   "\C" .. "\c"  condensed (136 columns across the width of 80)
//   "\R"          at the head of pre-printed-form files; by default it does nothing.
// Marks may be run together ("\E\D\C", "\d\e\c") and may close in the middle of a line.
// Modes stay switched across line ends, as on the printer, until their closing mark.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace plat {

struct PrintModes {
    bool expanded = false;
    bool emphasised = false;
    bool condensed = false;
    bool operator==(const PrintModes&) const = default;
};

/// A stretch of text printed in one set of modes.
struct PrintRun {
    QString text;
    PrintModes modes;
    bool operator==(const PrintRun&) const = default;
};

using PrintLine = QList<PrintRun>;
using PrintPage = QList<PrintLine>;

/// What "\R" does: nothing, or put the printer back to normal modes.
enum class ResetMark { Nothing, NormalModes };
/// The configured effect of "\R": setting Print/ResetMark "normal" (or "reset") puts the
/// modes back to normal; anything else, or no setting, does nothing.
ResetMark resetMarkSetting();

/// The runs of one line. `modes` is the printer's state before the line and is left as
/// the state after it. Adjacent text in the same modes forms one run; an empty line or a
/// line of marks only gives no runs. A backslash not starting a mark is text.
PrintLine parsePrintLine(const QString& line, PrintModes& modes, ResetMark reset = ResetMark::Nothing);
/// The text of a line without its marks.
QString stripPrintMarks(const QString& line);

/// Width of one character in columns of normal pitch (80 across the page):
/// 1 normal, 80/136 condensed, twice that when expanded.
double columnsPerChar(const PrintModes& modes);
/// Width of a line in columns of normal pitch.
double printWidth(const PrintLine& line);

/// The lines of a print file's text: CR LF ends a line (a bare LF also does); a line end
/// at the very end starts no further line.
QStringList splitPrintLines(const QString& text);

/// The form length (lines per page) of a print file. The setting section "PrintForms"
/// decides first: key = file name (for bill files also "bll*.prn"). Then the length the
/// file's writer laid its pages out in (`written`, when above 0: it travels with the
/// file). Last, by its file name: "rcpt*.prn" 30, "Ins.prn" 28, "bll*.prn" 36, anything
/// else 72 (names matched case-blind).
int formLength(const QString& fileName, int written = 0);

/// Cuts lines into pages of `formLength` lines. The file carries no form feed: its
/// pages are implied by the line count alone. A last page holding only blank lines
/// (padding that ran past the form) is not printed.
QList<QStringList> cutPages(const QStringList& lines, int formLength);

/// The pages of a print file's bytes (cp1252): lines, cut into pages, marks parsed.
QList<PrintPage> layoutPrintFile(const QByteArray& bytes, int formLength, ResetMark reset = ResetMark::Nothing);

/// Draws pages to a PDF in a monospaced face: the page is the form itself, 8.5 inches
/// wide with 80 columns at ten to the inch across 8 inches, six lines to the inch.
/// Returns false (with the reason in *error) when the file cannot be written.
bool renderPrintPdf(const QList<PrintPage>& pages, int formLength, const QString& pdfPath,
                    const QString& title, QString* error = nullptr);

} // namespace plat
