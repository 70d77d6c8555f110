/*
 * These helpers set fonts, borders, fills and alignment on sheet ranges; headingRow writes its
 * texts and then passes the row to headings for the look.
 */
#include "common/sheet_looks.h"

namespace common::looks {

plat::CellFont arial8(bool bold, const QColor& colour) { return {QStringLiteral("ARIAL"), 8, bold, colour}; }

plat::CellFont title(double size) { return {QStringLiteral("Book Antiqua"), size, true, kNavy}; }

void headings(plat::SheetModel& s, const plat::Range& range)
{
    s.setFont(range, arial8(true));
    s.setBorder(range, plat::Border::allThin());
    s.setFill(range, kSilver);
}

void headingRow(plat::SheetModel& s, int row, const QStringList& texts, int lastCol)
{
    // Texts past lastCol are still written but stay unstyled, while columns without a text are
    // styled empty.
    for (int i = 0; i < texts.size(); ++i) s.setText(row, i + 1, texts[i]);
    headings(s, {row, 1, row, lastCol});
}

void alignRight(plat::SheetModel& s, const plat::Range& range)
{
    s.setAlignment(range, plat::HAlign::Right, plat::VAlign::Centre, false);
}

} // namespace common::looks
