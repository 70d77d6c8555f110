#include "common/report_rows.h"

namespace common {

void RowLook::apply(plat::SheetModel& s, int row) const
{
    if (lastCol <= 0) return;
    s.setFont({row, 1, row, lastCol}, font);
    const auto align = [&](const plat::Range& r, plat::HAlign h) {
        if (hAlignOnly)
            s.setHAlign(r, h);
        else
            s.setAlignment(r, h);
    };
    if (textTo > 0 && alignTexts) align({row, 1, row, std::min(textTo, lastCol)}, plat::HAlign::Left);
    const int right = rightTo > 0 ? rightTo : lastCol;
    if (textTo < right) align({row, textTo + 1, row, right}, plat::HAlign::Right);
    const int formatFrom = formatTexts ? 1 : textTo + 1;
    if (!format.isEmpty() && formatFrom <= lastCol) s.setNumberFormat({row, formatFrom, row, lastCol}, format);
    for (const auto& [col, f] : columnFormats) s.setNumberFormat(plat::Range::cell(row, col), f);
    if (border) s.setBorder({row, 1, row, lastCol}, plat::Border::allThin());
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
    const auto it = looks_.find(kind);
    if (it != looks_.end()) it->second.apply(s_, row_);
}

} // namespace common
