#pragma once
// The print layer's field rule. A field is a text fitted to a width: blanks fill it, a
// longer text is cut. An amount is never cut: one too wide for its field prints as a
// row of "*" of the field's width. An amount is a number cell of a sheet, a field that
// formats its cell "0.00", or a text written as an amount (a number with a decimal
// part or digit grouping). A run of digits alone may as well be a code, a voucher, a
// receipt or a cheque number: it is cut like any other text.
#include <QString>

namespace common {

/// True when a text is written as an amount: a number (PrintFile::isNumber()) with a
/// decimal part or digit grouping.
bool isAmountText(const QString& text);

/// `text` fitted to `width` ("L", "R" or "C"); `number`: the text is a number whatever
/// it looks like (any PrintFile::isNumber() text then prints as "*" when too wide).
QString fitField(const QString& text, int width, const QString& align, bool number);

} // namespace common
