#pragma once
// Painting the pages of a slip report (platform/slip_layout.h): onto a PDF, a printer
// or the viewer's screen, all through the one page painter.
#include <QFont>
#include <QString>
#include <functional>

#include "platform/malayalam_face.h"
#include "platform/slip_layout.h"

class QPainter;
class QPrinter;
class QWidget;

namespace plat {

/// The face an item is drawn in, sized in twips (a point is 20 twips): its family, or
/// for Malayalam items the settings' Malayalam face at the scaled size.
QFont slipFont(const SlipFont& font);
/// The same with the Malayalam face already read.
QFont slipFont(const SlipFont& font, const MalayalamFace& face);

/// Draws one page. The painter's units must be twips from the page's top left corner
/// (scale it by the device's dots per inch over 1440 first). Texts are kept inside
/// their rectangles, on one line, centred in their height.
void paintSlipPage(QPainter& painter, const SlipPage& page);

/// Writes every page to a PDF of the layout's page size. False (with the reason in
/// *error) when the file cannot be written.
bool renderSlipsPdf(const SlipDocument& doc, const QString& path, QString* error = nullptr);

/// Draws every page on a printer already set up (the paper's full page is the slip's
/// page). False when the printer cannot be started.
bool printSlips(const SlipDocument& doc, QPrinter& printer);

/// Prints a slip report through the print dialog, one copy; true when it was printed.
/// Tests put a stand-in in place of the dialog (exchangeSlipPrintDialog).
bool printSlipsWithDialog(const SlipDocument& doc, QWidget* parent);

using SlipPrintDialog = std::function<bool(const SlipDocument& doc, QWidget* parent)>;
/// Installs what printSlipsWithDialog does (an empty function restores the print dialog)
/// and gives back the one it replaces.
SlipPrintDialog exchangeSlipPrintDialog(SlipPrintDialog dialog);

} // namespace plat
