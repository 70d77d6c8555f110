#pragma once
// Text, amount and window procedures: fixed-width columns of print files, a rupee
// amount in words for printed receipts, selecting a box's text on focus and
// centring a child window.
#include <QPoint>
#include <QSize>
#include <QString>

#include "platform/decimal.h"

class QLineEdit;
class QWidget;

namespace mdlSotrava {

/// `text` cut to `width` characters and padded with blanks: "L" left-aligned, "R"
/// right-aligned, "C" centred (the odd blank at the end). Any other alignment
/// (letter case counts) gives "", as does a width of 0 or less.
QString PadText(const QString& text, int width, const QString& alignment);

/// The amount in rupees and paise in words with the Indian grouping ("Rupees One
/// Lakhs Five Thousand Only", "Rupees One And Five Paise only", " Fifty Paise only"
/// under one rupee). Rounded to the paisa first; above 99999999.99, or negative: "".
QString AmountInWords(const plat::Decimal& amount);
QString AmountInWords(double amount);

/// Selects the whole text of a box (called when the box gets the focus).
void SelectAllText(QLineEdit* box);

/// Where a window of `window` size sits centred in a client area of `client` size;
/// nothing is clamped, so a larger window gets a negative offset.
QPoint CentredPosition(const QSize& client, const QSize& window);
/// Centres a child window in the main window's client area (through the main
/// window's services; without them, in its parent, or on its screen).
void CentreForm(QWidget* form);
/// Centres a screen (CentreForm) the first time it is shown, as every screen does when it opens.
void CentreOnFirstShow(QWidget* form);

} // namespace mdlSotrava
