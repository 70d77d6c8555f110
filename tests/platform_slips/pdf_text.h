#pragma once
// Reads back what a PDF written by Qt draws: its pages in order and, on each, the texts
// in the order they are drawn with the face each is set in. Enough of the format for
// Qt's own output (uncompressed objects, Flate-compressed page contents, Type0 fonts
// with a ToUnicode map, glyphs shown with Tj), not a general PDF reader.
#include <QByteArray>
#include <QList>
#include <QSizeF>
#include <QString>

namespace testpdf {

struct DrawnText {
    QString text; ///< the characters of one drawn text, as the font's ToUnicode map gives them
    QString font; ///< the face's name (/BaseFont), e.g. "LiberationSans"
    double size = 0; ///< its size in the page's units (for Qt's PDFs, device pixels)
};

struct Page {
    QSizeF size; ///< the media box, in points
    QList<DrawnText> texts;
    /// Just the texts.
    QStringList strings() const;
};

/// The pages of the PDF file; empty (with a failure recorded) when it cannot be read.
QList<Page> readPdf(const QString& path);

} // namespace testpdf
