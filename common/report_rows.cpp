#include "common/report_rows.h"

namespace common {

void RowLook::apply(plat::SheetModel& s, int row) const
{
    if (lastCol <= 0) return;
    s.setFont({row, 1, row, lastCol}, font);
    if (textTo > 0) s.setAlignment({row, 1, row, std::min(textTo, lastCol)}, plat::HAlign::Left);
    if (textTo < lastCol) {
        s.setAlignment({row, textTo + 1, row, lastCol}, plat::HAlign::Right);
        if (!format.isEmpty()) s.setNumberFormat({row, textTo + 1, row, lastCol}, format);
    }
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
