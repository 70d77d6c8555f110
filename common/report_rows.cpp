#include "common/report_rows.h"

namespace common {

void RowLook::apply(plat::SheetModel& s, int row) const
{
    if (lastCol <= 0) return;
    s.setFont({row, 1, row, lastCol}, font);
    if (textTo > 0 && alignTexts) s.setAlignment({row, 1, row, std::min(textTo, lastCol)}, plat::HAlign::Left);
    const int right = rightTo > 0 ? rightTo : lastCol;
    if (textTo < right) s.setAlignment({row, textTo + 1, row, right}, plat::HAlign::Right);
    const int formatFrom = formatTexts ? 1 : textTo + 1;
    if (!format.isEmpty() && formatFrom <= lastCol) s.setNumberFormat({row, formatFrom, row, lastCol}, format);
    for (const auto& [col, f] : columnFormats) s.setNumberFormat(plat::Range::cell(row, col), f);
    if (border) s.setBorder({row, 1, row, lastCol}, plat::Border::allThin());
}

int RowWriterBase::next(const QString& kind)
{
    ++row_;
    body_.setKind(s_, row_, kind);
    look(kind);
    return row_;
}

int RowWriterBase::next(const QString& kind, const RowLook& look)
{
    ++row_;
    body_.setKind(s_, row_, kind);
    look.apply(s_, row_);
    return row_;
}

int RowWriterBase::plain(const RowLook& look)
{
    ++row_;
    look.apply(s_, row_);
    return row_;
}

int RowWriterBase::blank(const QString& kind)
{
    ++row_;
    body_.setKind(s_, row_, kind);
    return row_;
}

void RowWriterBase::setKind(const QString& kind)
{
    body_.setKind(s_, row_, kind);
    look(kind);
}

void RowWriterBase::look(const QString& kind)
{
    const auto it = looks_.find(kind);
    if (it != looks_.end()) it->second.apply(s_, row_);
}

} // namespace common
