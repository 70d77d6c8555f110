/*
 * Draws laid-out slip pages with Qt, keeping every coordinate and font size in twips and leaving
 * the device's resolution to the painter's scale. The PDF and printer routes each begin a painter
 * on their device and pass it to paintPages, which scales it once and calls paintSlipPage page by
 * page. Printing through the dialog first looks in one static slot for a replacement function and
 * otherwise runs dialogPrint, which ends in printSlips.
 */
#include "platform/slip_render.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <cmath>

#include "platform/malayalam_face.h"
#include "platform/paths.h"

namespace plat {

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kTwipsPerPoint = 20.0;

// Empty until exchangeSlipPrintDialog fills it. The reference gives both the reader and the
// exchanger the same object.
SlipPrintDialog& installedDialog()
{
    static SlipPrintDialog dialog;
    return dialog;
}

QPageSize slipPageSize(const SlipDocument& doc)
{
    const QSize page = doc.pageSize();
    // ExactMatch keeps the layout's own measure instead of snapping to a standard size that is
    // merely close; 11906 twips become about 8.268 inches.
    return QPageSize(QSizeF(page.width() / kTwipsPerInch, page.height() / kTwipsPerInch), QPageSize::Inch,
                     QString(), QPageSize::ExactMatch);
}

// Pages one after the other on a device already started; the painter is scaled to twips.
void paintPages(const SlipDocument& doc, QPainter& painter, QPagedPaintDevice& device, double dotsPerInch)
{
    painter.scale(dotsPerInch / kTwipsPerInch, dotsPerInch / kTwipsPerInch);
    for (int i = 0; i < doc.pageCount(); ++i) {
        // Beginning the painter has already opened the first page, so a call for page 0 would
        // leave a blank sheet in front.
        if (i > 0) device.newPage();
        paintSlipPage(painter, doc.page(i));
    }
}

bool dialogPrint(const SlipDocument& doc, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(doc.name());
    printer.setPageSize(slipPageSize(doc));
    // Puts the origin at the paper's corner, not at the printable area's, since the pieces'
    // positions already include the layout's margins.
    printer.setFullPage(true);
    printer.setCopyCount(1);
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() != QDialog::Accepted) return false;
    return printSlips(doc, printer);
}

} // namespace

QFont slipFont(const SlipFont& font) { return slipFont(font, malayalamFace()); }

QFont slipFont(const SlipFont& font, const MalayalamFace& face)
{
    QString family = font.family;
    double points = font.points;
    if (font.malayalam) {
        family = face.family;
        points *= face.points / kDefaultMalayalamPoints;
    }
    QFont f(family);
    // One painter unit is a twip, so the pixel size is the height in twips: 10 points give 200.
    // The floor of 1 is there because Qt refuses a pixel size of 0.
    f.setPixelSize(qMax(1, int(std::lround(points * kTwipsPerPoint))));
    f.setBold(font.bold);
    // Laid out by the face's own widths, so that a text takes the same room on screen,
    // on paper and in the PDF.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

void paintSlipPage(QPainter& painter, const SlipPage& page)
{
    const MalayalamFace face = malayalamFace(); // read once a page, not once a text
    // The outer save and restore hand the painter back as it came; paintPages relies on that, as
    // it sets its scale only once for all pages.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const SlipPiece& p : page.pieces) {
        switch (p.kind) {
        case SlipItem::Kind::Text: {
            if (p.text.isEmpty()) break;
            // Saved for each text so that its clip does not cut off the pieces after it.
            painter.save();
            painter.setClipRect(p.rect);
            painter.setPen(Qt::black);
            painter.setFont(slipFont(p.font, face));
            // Only the horizontal part of the item's alignment counts; the vertical is always
            // centred.
            const Qt::Alignment horizontal = p.align & Qt::AlignHorizontal_Mask;
            painter.drawText(p.rect, int(horizontal | Qt::AlignVCenter | Qt::TextSingleLine), p.text);
            painter.restore();
            break;
        }
        case SlipItem::Kind::Line:
            painter.setPen(QPen(Qt::black, p.pen, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(p.rect.topLeft(), p.rect.bottomRight());
            break;
        case SlipItem::Kind::Box:
            painter.setPen(QPen(Qt::black, p.pen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(p.rect);
            break;
        }
    }
    painter.restore();
}

bool renderSlipsPdf(const SlipDocument& doc, const QString& path, QString* error)
{
    if (!privateFile(path)) {
        if (error) *error = QStringLiteral("Cannot write %1.").arg(QFileInfo(path).absoluteFilePath());
        return false;
    }
    QPdfWriter writer(path);
    // At 1440 dots per inch a dot is a twip, so the scale in paintPages comes to 1.
    writer.setResolution(int(kTwipsPerInch));
    writer.setTitle(doc.name());
    writer.setCreator(QStringLiteral("Sotrava"));
    writer.setPageLayout(QPageLayout(slipPageSize(doc), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&writer)) {
        if (error) *error = QStringLiteral("Cannot write %1.").arg(QFileInfo(path).absoluteFilePath());
        return false;
    }
    paintPages(doc, painter, writer, kTwipsPerInch);
    return painter.end();
}

bool printSlips(const SlipDocument& doc, QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    // At 600 dots per inch the scale is 600 / 1440, and a width of 11906 twips covers about 4961
    // dots.
    paintPages(doc, painter, printer, printer.resolution());
    return painter.end();
}

bool printSlipsWithDialog(const SlipDocument& doc, QWidget* parent)
{
    const SlipPrintDialog& dialog = installedDialog();
    return dialog ? dialog(doc, parent) : dialogPrint(doc, parent);
}

SlipPrintDialog exchangeSlipPrintDialog(SlipPrintDialog dialog)
{
    // The old function is moved out before the slot is overwritten, so the caller can put it back
    // later.
    SlipPrintDialog old = std::move(installedDialog());
    installedDialog() = std::move(dialog);
    return old;
}

} // namespace plat
