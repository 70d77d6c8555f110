/*
 * Starts report rows and formats them, leaving the cell values to the caller. The methods that
 * start a row advance the shared counter first, because the kind and the look both go to the row
 * it names. A look is then laid on in layers, later ones overriding earlier ones.
 */
#include "common/report_rows.h"

namespace common {

void RowLook::apply(plat::SheetModel& s, int row) const
{
    // Leaves before the single-column formats and alignments too, so those need lastCol set.
    if (lastCol <= 0 || lastCol < firstCol) return;
    const int from = std::max(1, firstCol);
    s.setFont({row, from, row, lastCol}, font);
    if (boldTo >= from) {
        plat::CellFont bold = font;
        bold.bold = true;
        s.setFont({row, from, row, std::min(boldTo, lastCol)}, bold);
    }
    const auto align = [&](const plat::Range& r, plat::HAlign h) {
        if (hAlignOnly)
            s.setHAlign(r, h);
        else
            s.setAlignment(r, h);
    };
    if (textTo >= from && alignTexts) align({row, from, row, std::min(textTo, lastCol)}, plat::HAlign::Left);
    const int right = rightTo > 0 ? rightTo : lastCol;
    // With textTo 3, firstCol 1 and lastCol 8, columns 1 to 3 go left and 4 to 8 right; with
    // firstCol 5 nothing goes left and figures start at 5.
    const int figuresFrom = std::max(textTo + 1, from);
    if (alignFigures && figuresFrom <= right) align({row, figuresFrom, row, right}, plat::HAlign::Right);
    const int formatFrom = formatTexts ? from : figuresFrom;
    if (!format.isEmpty() && formatFrom <= lastCol) s.setNumberFormat({row, formatFrom, row, lastCol}, format);
    for (const auto& [col, f] : columnFormats) s.setNumberFormat(plat::Range::cell(row, col), f);
    if (border) s.setBorder({row, from, row, lastCol}, plat::Border::allThin());
    if (fill.isValid()) s.setFill({row, from, row, lastCol}, fill);
    for (const Aligned& a : alignments) s.setAlignment({row, a.from, row, a.to}, a.align);
}

void RowWriterBase::apply(const RowLook& look)
{
    look.apply(s_, row_);
    // Runs last, so the table's formats win over the look's own.
    if (look.tableLooks && tableLooks_) tableLooks_(s_, row_);
}

int RowWriterBase::next(const QString& kind)
{
    ++row_;
    writeKind(kind);
    look(kind);
    return row_;
}

int RowWriterBase::next(const QString& kind, const RowLook& look)
{
    ++row_;
    writeKind(kind);
    apply(look);
    return row_;
}

int RowWriterBase::plain(const RowLook& look)
{
    ++row_;
    // Bypasses the writer's apply(), so tableLooks has no effect here.
    look.apply(s_, row_);
    return row_;
}

int RowWriterBase::blank(const QString& kind)
{
    ++row_;
    writeKind(kind);
    return row_;
}

void RowWriterBase::setKind(const QString& kind)
{
    writeKind(kind);
    look(kind);
}

void RowWriterBase::look(const QString& kind)
{
    // find() keeps an unknown kind from adding an empty look.
    const auto it = looks_.find(kind);
    if (it != looks_.end()) apply(it->second);
}

} // namespace common
