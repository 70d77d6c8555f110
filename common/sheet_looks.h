#pragma once
// The looks report sheets share: the colours the reports name, the ARIAL 8 of the data
// rows, the "Book Antiqua" of the title rows, the heading rows' look and right-aligned
// figures.
#include <QColor>
#include <QStringList>

#include "platform/sheet.h"

namespace common::looks {

inline const QColor kNavy{0, 0, 128};
inline const QColor kTeal{0, 128, 128};
inline const QColor kMaroon{128, 0, 0};
inline const QColor kBlue{0, 0, 192};
inline const QColor kRed{192, 0, 0};
inline const QColor kRouteLine{0, 12, 12};
inline const QColor kSilver{192, 192, 192};

plat::CellFont arial8(bool bold = false, const QColor& colour = Qt::black);
/// "Book Antiqua" bold navy of the title rows.
plat::CellFont title(double size);
/// The look of heading cells: ARIAL 8 bold black, thin borders on every cell, a silver fill.
void headings(plat::SheetModel& s, const plat::Range& range);
/// One heading row: the texts from column 1, columns 1 to `lastCol` in the heading look.
void headingRow(plat::SheetModel& s, int row, const QStringList& texts, int lastCol);
/// Right-aligned, vertically centred, not wrapped.
void alignRight(plat::SheetModel& s, const plat::Range& range);

} // namespace common::looks
