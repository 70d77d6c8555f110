#pragma once
// Whether a text is written as a date, the way a sheet's cells and a print's fields
// hold dates: day, month (digits or the month's three letters) and year joined by "-"
// or "/" ("30-Nov-2026", "30-11-2026", "30/11/26"); blanks around it allowed.
#include <QString>

namespace plat {

bool isDateText(const QString& text);

} // namespace plat
